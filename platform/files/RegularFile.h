#pragma once
// Reading a file: settings, data records, texts, pictures, sounds, fonts.
//
// The file is opened without blocking and must be a regular file no larger than the caller's
// limit. A named pipe, a device or a folder at the name, or a file that is too large or grows
// past the limit while it is read, fails at once with a message that names the file and why,
// instead of hanging the game or filling its memory.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace bramblewick {

class FileReadError : public std::runtime_error {
public:
    enum class Reason { NotFound, CannotOpen, NotRegular, TooLarge, CannotRead };

    FileReadError(Reason reason, std::filesystem::path path, const std::string& why);

    Reason GetReason() const { return _reason; }
    const std::filesystem::path& GetPath() const { return _path; }

private:
    Reason _reason;
    std::filesystem::path _path;
};

// The whole content; throws FileReadError ("<file>: not a regular file (a named pipe)", "<file>:
// larger than 65536 bytes", "<file>: cannot be opened (Permission denied)", ...).
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Nothing when no file exists at the path; every other failure throws as ReadRegularFile does.
std::optional<std::string> ReadRegularFileIfPresent(const std::filesystem::path& path, std::size_t maxBytes);

// For readers that take a file piece by piece as they need it (sound decoders, fonts): the same
// checks on opening as ReadRegularFile, then the open file, which its reader reads as its format
// says.
struct FileStreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileStream = std::unique_ptr<std::FILE, FileStreamCloser>;
FileStream OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace bramblewick
