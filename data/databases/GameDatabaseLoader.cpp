#include "data/databases/GameDatabaseLoader.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/databases/DatabaseJsonReader.h"
#include "platform/files/RegularFile.h"

#ifndef BRAMBLEWICK_ASSETS_DIR
#define BRAMBLEWICK_ASSETS_DIR "assets"
#endif

namespace bramblewick {

namespace {

std::filesystem::path& AssetsRoot() {
    static std::filesystem::path root = BRAMBLEWICK_ASSETS_DIR;
    return root;
}

}  // namespace

void GameDatabaseLoaderBase::SetAssetsRoot(std::filesystem::path root) { AssetsRoot() = std::move(root); }

std::filesystem::path GameDatabaseLoaderBase::GetAssetsRoot() { return AssetsRoot(); }

bool GameDatabaseLoaderBase::IsSafeResourcePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    // No root, no drive or scheme, no escapes: the path can only name something inside the folder.
    if (resourcePath.front() == '/') return false;
    if (resourcePath.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= resourcePath.size()) {
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        const std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path GameDatabaseLoaderBase::ResolveResourcePath(std::string_view resourcePath,
                                                                  std::string_view extension) {
    if (!IsSafeResourcePath(resourcePath)) {
        throw DatabaseLoadError("\"" + std::string(resourcePath) +
                                "\" is not a resource path inside the assets folder");
    }
    return AssetsRoot() / (std::string(resourcePath) + std::string(extension));
}

void GameDatabaseLoaderBase::LoadDocument(const std::string& resourcePath,
                                          const std::function<void(const nlohmann::json&)>& readRecord) {
    const std::filesystem::path file = ResolveResourcePath(resourcePath, ".json");
    const std::string fileName = resourcePath + ".json";

    std::string text;
    try {
        text = ReadRegularFile(file, MAX_DATABASE_FILE_BYTES);
    } catch (const FileReadError& error) {
        throw DatabaseLoadError(fileName + ": cannot be read: " + error.what());
    }

    nlohmann::json document;
    try {
        // Designers may leave comments in the data files.
        document = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& error) {
        // A syntax error, or a number too large for any type (out_of_range.406).
        throw DatabaseLoadError(fileName + ": malformed JSON: " + error.what());
    }

    try {
        readRecord(document);
    } catch (const database_json::MemberError& error) {
        throw DatabaseLoadError(fileName + ": " + error.what());
    }
}

}  // namespace bramblewick
