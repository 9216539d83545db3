#pragma once
// What the fuzzed entry points share: turning bytes into text, stopping loudly on a fault, a scratch
// folder for the loaders that read files, and the check that a decoded save survives being saved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/SaveData.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick::fuzz {

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// A fault in the code under test: says what went wrong and aborts, which the fuzzer and the corpus
// tests both report.
[[noreturn]] void Fail(const std::string& what);

// Error messages about outside input end up in logs and on the support staff's terminal: they must
// hold printable ASCII only, whatever bytes the input had.
void ExpectPrintableMessage(const std::exception& error, const std::string& where);

// The settings a shipped game reads saves with: the shipped key and size limits.
const DeploymentSettings& ShippedSettings();

// A folder of its own below the system's temporary folder, made on first use and removed at exit.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Replaces the file's content in place (the file keeps its identity, so hard links see it too).
void OverwriteFile(const std::filesystem::path& file, std::string_view bytes);

// Saves a decoded tree in each of the eight encodings and reads every package back: each must decode
// to the same tree. Floats are allowed the rounding of their 7-digit text, and a float that is not
// finite comes back from every form as 0.
void CheckSavesAgain(const AllGameSaveData& tree);
// The check for one tree read back from a form.
void ExpectSameTree(const AllGameSaveData& expected, const AllGameSaveData& actual, const std::string& form);

}  // namespace bramblewick::fuzz
