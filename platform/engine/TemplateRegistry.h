#pragma once
// Object templates ("prefabs") by resource path: each is code that builds a fresh object tree.
// Building one gives a detached tree (no Awake yet); instantiating hands it to the world. A path
// without a template fails with MissingTemplate naming it, and nothing is left behind; neither
// is anything when a builder throws.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace bramblewick {

class MissingTemplate : public std::runtime_error {
public:
    explicit MissingTemplate(std::string_view path);
};

class TemplateRegistry {
public:
    // Fills the root it is given (named after the last part of the path) with its tree.
    using Builder = std::function<void(GameObject& root)>;

    void Register(std::string resourcePath, Builder builder);
    bool Has(std::string_view resourcePath) const;
    std::vector<std::string> GetPaths() const;
    // A fresh detached tree; throws MissingTemplate or InvalidResourcePath.
    std::unique_ptr<GameObject> Build(std::string_view resourcePath) const;

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace bramblewick
