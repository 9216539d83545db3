#pragma once
// Replacing a small file that only its owner may read (a session's refresh token, a store's
// ledger), so that a reader finds the old file or the new one, never a part of either: a fresh
// temporary file beside it (never one, or a link, that someone else put at that name), owner-only
// whatever the umask, written whole and made to last, then renamed over the file.
#include <filesystem>
#include <string>

namespace bramblewick {

enum class PrivateFileResult {
    Written,
    NotCreated,  // the temporary file could not be made; errno says why
    NotWritten,  // it was made but could not be filled, flushed or renamed; nothing is left behind
};

PrivateFileResult ReplacePrivateFile(const std::filesystem::path& path, const std::string& text);

}  // namespace bramblewick
