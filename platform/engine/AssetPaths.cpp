#include "platform/engine/AssetPaths.h"

#include "platform/files/ResourcePath.h"

#include <system_error>

namespace bramblewick {

InvalidResourcePath::InvalidResourcePath(const std::string& path)
    : std::runtime_error("resource path '" + path +
                         "' is not allowed: it must be relative and stay inside the assets") {}

bool AssetPaths::IsSafe(std::string_view path) { return IsSafeResourcePath(path); }

void AssetPaths::Check(std::string_view resourcePath) {
    if (!IsSafe(resourcePath)) throw InvalidResourcePath(std::string(resourcePath));
}

namespace {

// A pipe or a device at a resource's name is found like a file, so that its reader refuses it with
// the reason (a reader never opens one); only folders are passed over.
bool IsEntryForFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::optional<std::filesystem::path> AssetPaths::Resolve(
    std::string_view resourcePath, const std::vector<std::string>& extensions) const {
    Check(resourcePath);
    for (const auto& root : _roots) {
        const std::filesystem::path base = root / std::filesystem::path(std::string(resourcePath));
        if (IsEntryForFile(base)) return base;
        for (const auto& ext : extensions) {
            std::filesystem::path withExt = base;
            withExt += ext;
            if (IsEntryForFile(withExt)) return withExt;
        }
    }
    return std::nullopt;
}

std::string AssetPaths::DescribeRoots() const {
    if (_roots.empty()) return "(no asset roots set)";
    std::string text;
    for (const auto& root : _roots) {
        if (!text.empty()) text += ", ";
        text += root.string();
    }
    return text;
}

}  // namespace bramblewick
