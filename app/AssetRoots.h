#pragma once
// Where the program finds what it reads at start: the shipped records, texts and settings
// (assets/) and the pictures and sounds our generators made (assets-gen/).
#include <filesystem>

namespace bramblewick {

struct AssetRoots {
    std::filesystem::path data;       // the shipped records, texts and settings
    std::filesystem::path generated;  // the pictures and sounds our generators made
    bool installed = false;           // found beside the program rather than in the build tree
};

// An installed game keeps both folders beside the program: in its own folder (a copied folder) or
// in share/bramblewick next to the bin/ folder it runs from (cmake --install, the package). A
// complete layout there is used as found. A layout that is there but lacks a folder is still the
// one used, so that a broken installation says what it misses instead of quietly reading the
// source tree and build folder it was made from, which an installed game must never depend on.
// Only a program with nothing of either layout beside it (one run from its build folder) reads
// `buildTree`.
AssetRoots FindAssetRoots(const std::filesystem::path& programFolder, const AssetRoots& buildTree);

}  // namespace bramblewick
