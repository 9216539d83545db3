/*
 * Turns a resource path into a parsed JSON document and hands it to a reader supplied by the
 * caller. LoadDocument resolves the path below the shared assets root, reads the file with a size
 * limit, parses it and runs the reader, and converts the errors of each stage into a
 * DatabaseLoadError that starts with the file name. The root is one setting for the whole program,
 * so it must be set before the first load that depends on it.
 */
#include "data/databases/GameDatabaseLoader.h"
#include "platform/files/ResourcePath.h"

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

// A function-local static is created on first use, so the root is ready even if another file's
// static initializer asks for it.
std::filesystem::path& AssetsRoot() {
    static std::filesystem::path root = BRAMBLEWICK_ASSETS_DIR;
    return root;
}

}  // namespace

void GameDatabaseLoaderBase::SetAssetsRoot(std::filesystem::path root) { AssetsRoot() = std::move(root); }

std::filesystem::path GameDatabaseLoaderBase::GetAssetsRoot() { return AssetsRoot(); }

bool GameDatabaseLoaderBase::IsSafeResourcePath(std::string_view resourcePath) {
    // The namespace is spelled out because the bare name would find this member first and call
    // itself without end.
    return bramblewick::IsSafeResourcePath(resourcePath);
}

std::filesystem::path GameDatabaseLoaderBase::ResolveResourcePath(std::string_view resourcePath,
                                                                  std::string_view extension) {
    if (!IsSafeResourcePath(resourcePath)) {
        throw DatabaseLoadError("\"" + std::string(resourcePath) +
                                "\" is not a resource path inside the assets folder");
    }
    // The extension is appended, not substituted, so a dot inside the resource name survives:
    // "a.b" becomes "a.b.json".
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
