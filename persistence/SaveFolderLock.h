#pragma once
// One game per save folder. Two games writing the same save would each overwrite the other's
// progress without a word, so a game holds an advisory lock on a file in its folder for as long as
// it runs. The system drops the lock when the process ends, however it ends, so a crash never locks
// the player out.
#include <filesystem>
#include <string>

namespace bramblewick {

class SaveFolderLock {
public:
    static constexpr const char* LOCK_FILE_NAME = "bramblewick.lock";

    SaveFolderLock() = default;
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Takes the lock of `folder` (which must exist) until Release or destruction. False, with a
    // message for the player in `problem`, when another game holds it. A folder where the lock file
    // can neither be created nor opened is one no other game could lock either: that is no refusal
    // (the saves will tell whether the folder can be written); `problem` then says why no lock is held.
    bool Acquire(const std::filesystem::path& folder, std::string& problem);
    void Release();
    bool IsHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace bramblewick
