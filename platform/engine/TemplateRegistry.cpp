/*
 * Maps checked resource paths to builder functions and runs one on a new detached root for each
 * Build call. Register must come before Build for a path, and the registry keeps no hold on the
 * trees it returns.
 */
#include "platform/engine/TemplateRegistry.h"

#include "platform/engine/AssetPaths.h"

namespace bramblewick {

MissingTemplate::MissingTemplate(std::string_view path)
    : std::runtime_error("no template at resource path '" + std::string(path) + "'") {}

void TemplateRegistry::Register(std::string resourcePath, Builder builder) {
    AssetPaths::Check(resourcePath);
    // Registering a path again replaces its earlier builder.
    _builders[std::move(resourcePath)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view resourcePath) const {
    return _builders.find(resourcePath) != _builders.end();
}

std::vector<std::string> TemplateRegistry::GetPaths() const {
    std::vector<std::string> paths;
    // The map is ordered, so the paths come out sorted.
    for (const auto& [path, builder] : _builders) paths.push_back(path);
    return paths;
}

std::unique_ptr<GameObject> TemplateRegistry::Build(std::string_view resourcePath) const {
    AssetPaths::Check(resourcePath);
    auto it = _builders.find(resourcePath);
    if (it == _builders.end()) throw MissingTemplate(resourcePath);
    // The root takes the last path segment as its name: "ui/Panel" gives "Panel", and a path
    // without a slash is used whole.
    const std::size_t slash = resourcePath.rfind('/');
    auto root = GameObject::CreateDetached(
        std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1)));
    it->second(*root);  // if this throws, the half-built tree goes with the unique_ptr
    return root;
}

}  // namespace bramblewick
