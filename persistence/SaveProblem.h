#pragma once
// Something about the player's save that the player may need to hear about.
#include <string>

namespace bramblewick {

struct SaveProblem {
    enum class Kind {
        WriteFailed,     // the save could not be written; the previous file is kept
        FileMovedAside,  // a save file could not be decoded and was renamed; it was not deleted
        DeleteFailed,    // a save file exists but could not be removed
        FileUnreadable,  // a save file exists but could not be opened or read; it was left where it is and
                         // is not written over
        NotKept,         // the save was written where the game runs, but the copy that keeps it (the page's
                         // browser storage) failed: it is lost with the page; the next save tries again
    };

    Kind _kind = Kind::WriteFailed;
    // The file concerned; for FileMovedAside, where the damaged file now is.
    std::string _filePath;
    // What went wrong, for support; it never contains the encryption key.
    std::string _detail;
    // FileMovedAside: the previous save (the backup) was loaded in its place.
    bool _restoredFromBackup = false;
    // WriteFailed: a later save tries again; false for the save made as the game closes.
    bool _willRetry = true;
};

}  // namespace bramblewick
