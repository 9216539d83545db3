#pragma once
// Resource paths ("Images/Gameplay_store/store_egg") resolve against a list of asset roots: the
// repository's assets/ and the build's generated assets-gen/, searched in order. A resource path
// comes from data, so it may never leave the roots: absolute paths, "..", backslashes and drive
// letters are refused.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bramblewick {

class InvalidResourcePath : public std::runtime_error {
public:
    explicit InvalidResourcePath(const std::string& path);
};

class AssetPaths {
public:
    // The one rule for resource paths (platform/files/ResourcePath.h).
    static bool IsSafe(std::string_view resourcePath);
    // Throws InvalidResourcePath unless IsSafe.
    static void Check(std::string_view resourcePath);

    void SetRoots(std::vector<std::filesystem::path> roots) { _roots = std::move(roots); }
    void AddRoot(std::filesystem::path root) { _roots.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& GetRoots() const { return _roots; }

    // The first existing file for the path, tried as given and then with each extension added
    // (".png", ...); empty when none exists. Anything but a folder counts as existing: a pipe or
    // a device at the name is handed to the reader, which refuses it naming why. Throws on an
    // unsafe path.
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                 const std::vector<std::string>& extensions = {}) const;
    // The roots as text for messages.
    std::string DescribeRoots() const;

private:
    std::vector<std::filesystem::path> _roots;
};

}  // namespace bramblewick
