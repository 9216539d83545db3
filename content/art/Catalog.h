#pragma once
// Every picture the game reads, by resource path, and the generator that writes them all.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/art/Image.h"

namespace bramblewick::art {

struct Asset {
    std::string path;  // under the output folder, e.g. "Images/UI/button_green.png"
    int width = 0;
    int height = 0;
    int slice = 0;     // 9-slice border in pixels; 0 when the picture is not meant to stretch
    std::function<Image()> draw;
};

// Every picture except the creature layers, which come from DrawCreature.
std::vector<Asset> CatalogAssets();

std::string MonsterPath(int level, const std::string& layer);  // layer: "body", "eyes_open", ...
std::string StorePath(int level);
std::string StoreLockedPath(int level);

struct GenerationReport {
    std::vector<std::string> files;  // relative paths, sorted
};

// Draws and writes everything, the manifest and the two contact sheets, using the given number of
// threads (0: one per core). Throws on a write failure.
GenerationReport GenerateAll(const std::filesystem::path& outDir, unsigned threads = 0);

}  // namespace bramblewick::art
