#pragma once
// Registers the account popup's layout by its resource path.
namespace bramblewick {

class TemplateRegistry;

void RegisterSignInTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
