#include "app/AssetRoots.h"

#include <system_error>

namespace bramblewick {

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : resolved;
}

AssetRoots Beside(const fs::path& base) { return {Resolved(base / "assets"), Resolved(base / "assets-gen"), true}; }

}  // namespace

AssetRoots FindAssetRoots(const fs::path& programFolder, const AssetRoots& buildTree) {
    if (programFolder.empty()) return {buildTree.data, buildTree.generated, false};
    std::error_code ec;
    const fs::path share = programFolder / ".." / "share" / "bramblewick";
    // A layout counts as there once anything of it is: the program's own folder with either
    // folder in it, or share/bramblewick at all.
    const bool ownThere = fs::exists(programFolder / "assets", ec) || fs::exists(programFolder / "assets-gen", ec);
    const bool shareThere = fs::exists(share, ec);
    for (const fs::path& base : {programFolder, share}) {
        if (fs::is_directory(base / "assets" / "Data", ec) && fs::is_directory(base / "assets-gen", ec)) return Beside(base);
    }
    if (ownThere) return Beside(programFolder);
    if (shareThere) return Beside(share);
    return {buildTree.data, buildTree.generated, false};
}

}  // namespace bramblewick
