#pragma once
// Registers the popup frame, the message popups and the menu screens by resource path.
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

void RegisterUiTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
