#pragma once
// Loads the game's static data records from JSON files below the assets folder.
//
// A record lives at <assets root>/<resource path>.json. A member absent from the file keeps the
// record's default and an unknown member is ignored, so a file only needs what it changes. A file
// that is missing, is not a regular file, is too large, is not JSON, or has a member of the wrong
// type or outside its allowed range stops the load with a DatabaseLoadError that names the file
// and the member: the game cannot run without its data.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace bramblewick {

class DatabaseLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameDatabaseLoaderBase {
public:
    // The shipped records are a few kilobytes; anything near this is not a record.
    static constexpr std::size_t MAX_DATABASE_FILE_BYTES = 1024 * 1024;

    // The folder that resource paths are relative to. Defaults to the source tree's assets folder;
    // the installed game and the tools point it elsewhere at start-up.
    static void SetAssetsRoot(std::filesystem::path root);
    static std::filesystem::path GetAssetsRoot();

    // The one rule for resource paths (platform/files/ResourcePath.h).
    static bool IsSafeResourcePath(std::string_view resourcePath);
    // The file of a resource; throws DatabaseLoadError for a path that is not safe.
    static std::filesystem::path ResolveResourcePath(std::string_view resourcePath, std::string_view extension);

protected:
    // Reads and parses the resource's JSON file and hands the document to readRecord. Every
    // failure, the reader's included, comes out as a DatabaseLoadError naming the file.
    static void LoadDocument(const std::string& resourcePath,
                             const std::function<void(const nlohmann::json&)>& readRecord);
};

// The common base of the database records: T provides a static GetDatabasePath(), and a
// ReadDatabaseRecord(const nlohmann::json&, T&) overload found next to T fills it.
template <class T>
class GameDatabaseLoader : public GameDatabaseLoaderBase {
public:
    static T Load() {
        T record;
        LoadDocument(T::GetDatabasePath(), [&record](const nlohmann::json& document) {
            ReadDatabaseRecord(document, record);
        });
        return record;
    }
};

}  // namespace bramblewick
