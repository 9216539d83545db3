/*
 * Guards both directions between a player's save file and its cloud copy. Before an upload the
 * local file is read, measured and decoded as a trial; after a download the bytes are decoded, and
 * those that fail are written to a separate file. Problems are returned as empty values, with a
 * reason or a message on the error stream.
 */
#include "online/CloudSaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "persistence/PersistencySystem.h"
#include "base/GameTime.h"

namespace bramblewick {

// Returns the very bytes that passed the trial decoding, so the upload matches what was checked. A
// file of exactly maxBytes still passes.
std::optional<std::string> CloudSaveFiles::ReadLocalSaveForUpload(PersistencySystemBase& persistency,
                                                                  std::size_t maxBytes, std::string& reason,
                                                                  bool* tooLarge) {
    if (tooLarge != nullptr) *tooLarge = false;
    std::optional<std::string> bytes;
    try {
        bytes = persistency._gameDataPackage.GetDataSaver().Load();
    } catch (const std::exception& e) {
        reason = std::string("the save file cannot be read: ") + e.what();
        return std::nullopt;
    }
    if (!bytes) {
        reason = "there is no save file";
        return std::nullopt;
    }
    if (bytes->size() > maxBytes) {
        if (tooLarge != nullptr) *tooLarge = true;
        // Uploading it would leave a cloud copy that no download accepts.
        reason = "the save file has " + std::to_string(bytes->size()) + " bytes, more than the cloud limit of " +
                 std::to_string(maxBytes);
        return std::nullopt;
    }
    try {
        (void)persistency.GetDataFromBuffer(*bytes);
    } catch (const std::exception& e) {
        reason = std::string("the save file does not decode: ") + e.what();
        return std::nullopt;
    }
    return bytes;
}

std::optional<AllGameSaveData> CloudSaveFiles::DecodeRemoteSave(PersistencySystemBase& persistency,
                                                                std::string_view bytes) {
    try {
        return persistency.GetDataFromBuffer(bytes);
    } catch (const std::exception& e) {
        // Kept before giving up, so the undecodable bytes are not lost if the cloud copy is
        // replaced later.
        const std::filesystem::path kept = KeepAside(persistency, bytes);
        std::cerr << "The cloud save does not decode (" << e.what() << "); "
                  << (kept.empty() ? std::string("it could not be kept") : "kept as " + kept.string())
                  << "; the local save stays" << std::endl;
        return std::nullopt;
    }
}

std::filesystem::path CloudSaveFiles::KeepAside(PersistencySystemBase& persistency, std::string_view bytes) {
    const std::string base = persistency._gameDataPackage.GetDataSaver().GetSaveFilePath(SaveFileVersion::Current).string() +
                             ".cloud-unreadable-" + std::to_string(GameTime::GetTimestampMiliseconds());
    // A taken name moves on to the next: the base name first, then "-1" up to "-99". Any other
    // error ends the search.
    for (int n = 0; n < 100; ++n) {
        const std::filesystem::path path = n == 0 ? base : base + "-" + std::to_string(n);
        // O_CREAT with O_EXCL fails if the name exists, even as a link. Mode 0600 limits the file
        // to its owner.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        std::size_t written = 0;
        bool failed = false;
        while (written < bytes.size()) {
            // A write may accept only part of the bytes, so each round continues after those
            // already written.
            const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (count < 0) {
                if (errno == EINTR) continue;
                failed = true;
                break;
            }
            written += static_cast<std::size_t>(count);
        }
        // close stands first so that it runs even after a failed write; its own error also counts.
        failed = (::close(fd) != 0) || failed;
        if (failed) {
            std::error_code ec;
            // Removes the incomplete file; the error code form does not throw if that fails.
            std::filesystem::remove(path, ec);
            return {};
        }
        return path;
    }
    return {};
}

}  // namespace bramblewick
