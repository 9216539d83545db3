#pragma once
// The checks between a save file and its cloud copy. The cloud must never hold a save that cannot
// be downloaded or decoded again, and bytes from the cloud that cannot be decoded must never replace
// a good local save.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/SaveData.h"

namespace bramblewick {

class PersistencySystemBase;

class CloudSaveFiles {
public:
    // The current player's save file as it is on disk, when it exists, fits maxBytes and decodes;
    // none otherwise, with the reason (for the debug log) in `reason`, and `tooLarge` set when the
    // reason is the size.
    static std::optional<std::string> ReadLocalSaveForUpload(PersistencySystemBase& persistency, std::size_t maxBytes,
                                                             std::string& reason, bool* tooLarge = nullptr);
    // The save in downloaded bytes. Bytes that do not decode are kept aside in a file beside the
    // player's save and count as no save at all.
    static std::optional<AllGameSaveData> DecodeRemoteSave(PersistencySystemBase& persistency, std::string_view bytes);
    // Writes the bytes to a new file named after the player's save, never over an existing file or
    // through a link; returns its path, or an empty path when it could not be written.
    static std::filesystem::path KeepAside(PersistencySystemBase& persistency, std::string_view bytes);
};

}  // namespace bramblewick
