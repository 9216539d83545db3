#pragma once
// File access for one player's save: which file, and how it is written, read and removed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramblewick {

// A save that could not be written; the previous file is still in place.
class SaveWriteError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A save file that is there but cannot be opened or read: no permission, a folder or a pipe at its
// name, a loop of links, an input/output error. Nothing says its content is damaged, so it is left
// where it is and never written over.
class SaveFileUnreadableError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class SaveFileVersion { Current, Backup };

class ISaveData {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "default_user";

    explicit ISaveData(std::filesystem::path saveFolder) : _saveFolder(std::move(saveFolder)) {}
    virtual ~ISaveData() = default;

    virtual std::string GetFileExtension() const = 0;
    // Replaces the whole file; a failure leaves the previous one untouched. Throws SaveWriteError.
    virtual void Save(const std::string& data) = 0;
    // The whole file; none when there is no file. A file that is there but cannot be opened or read
    // throws SaveFileUnreadableError; one larger than any save throws SaveDataDecodeError (step File).
    virtual std::optional<std::string> Load() = 0;
    // Removes the file and its backup; false, with nothing changed, when neither is there. A backup
    // alone is the player's save as far as loading goes, so it counts.
    virtual bool Delete() = 0;

    // The copy of the save before the last one, kept in case the last one turns out damaged. Throws
    // as Load does.
    virtual std::optional<std::string> LoadBackup() = 0;
    // Renames a damaged file so that its name says so; returns its new path. Never deletes it.
    virtual std::filesystem::path MoveAside(SaveFileVersion version, uint64_t timestamp) = 0;

    void SetFileName(std::string fileName) { _fileName = std::move(fileName); }
    // The player's name with the extension, as the cloud copy is named: "default_user.json" or
    // the e-mail address followed by ".json".
    std::string GetFileName() const;
    // The name of the local file: the same for every ordinary address, with any character that
    // could lead out of the save folder encoded.
    std::string GetLocalFileName() const;
    static std::string GetDefaultFileName() { return DEFAULT_FILE_NAME; }
    std::string GetSaveDataFilePath() const;
    std::filesystem::path GetSaveFilePath(SaveFileVersion version) const;

    const std::filesystem::path& GetSaveFolder() const { return _saveFolder; }
    void SetSaveFolder(std::filesystem::path saveFolder) { _saveFolder = std::move(saveFolder); }

    // $XDG_DATA_HOME/Bramblewick, else ~/.local/share/Bramblewick, else ./Bramblewick.
    static std::filesystem::path GetDefaultSaveFolder();
    // Percent-encodes '%', path separators, ':', control and non-ASCII bytes, the characters no
    // desktop file system allows, and a leading or trailing '.'; a very long result is shortened
    // with a hash of the whole name, so two names never meet.
    static std::string EncodeFileName(std::string_view name);

    std::string _fileName;

protected:
    std::filesystem::path _saveFolder;
};

}  // namespace bramblewick
