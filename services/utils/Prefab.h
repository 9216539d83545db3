#pragma once
// A reference to an object template, as a layout sets it on a component: the template's resource
// path. Empty means none was set.
#include <string>
#include <utility>

namespace bramblewick {

struct Prefab {
    Prefab() = default;
    explicit Prefab(std::string resourcePath) : _resourcePath(std::move(resourcePath)) {}

    bool IsSet() const { return !_resourcePath.empty(); }
    const std::string& GetResourcePath() const { return _resourcePath; }

    std::string _resourcePath;
};

}  // namespace bramblewick
