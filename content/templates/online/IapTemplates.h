#pragma once
// Registers the gem shop popup by resource path.
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

void RegisterIapTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
