/*
 * Judges whether a decoded save tree survives being written and read again, and stops the program
 * when it does not. CheckSavesAgain writes the tree in each of the eight encodings, reads the
 * package back and hands both trees to ExpectSameTree, which compares their packed texts exactly
 * and their store scroll position within a rounding allowance. A mismatch ends in Fail, so a check
 * that returns has passed. ScratchFolder and OverwriteFile serve loaders that take a path instead
 * of bytes.
 */
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "persistence/DataEncoderSequence.h"
#include "persistence/DataPacker.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick::fuzz {

namespace {

constexpr const char* EMAIL = "player@example.com";

// The packed text of a tree with its one float set aside, so every other field compares exactly.
std::string PackWithoutFloat(const AllGameSaveData& tree) {
    AllGameSaveData copy = tree;
    // The copy shares the UI record with the original; give it one of its own before changing it.
    auto misc = tree._gameSpecificData._miscUISaveData ? std::make_shared<MiscUISaveData>(
                                                             *tree._gameSpecificData._miscUISaveData)
                                                       : std::make_shared<MiscUISaveData>();
    // Zeroed on both sides, the float adds the same text to each and is left to SameFloat. A tree
    // without a UI record is packed with a default one, so a missing record and a default record
    // compare as equal.
    misc->_storeScrollerXNormalizedPosition = 0.0f;
    copy._gameSpecificData._miscUISaveData = std::move(misc);
    return DataPacker::Pack(copy);
}

// A missing UI record counts as position 0, in line with the default record PackWithoutFloat packs
// for it.
float ScrollPosition(const AllGameSaveData& tree) {
    const auto& misc = tree._gameSpecificData._miscUISaveData;
    return misc ? misc->_storeScrollerXNormalizedPosition : 0.0f;
}

bool SameFloat(float expected, float actual) {
    // Every form writes a value that is not finite as 0, and no reader takes one.
    if (!std::isfinite(expected)) return actual == 0.0f;
    if (!std::isfinite(actual)) return false;
    // Seven significant digits, then the nearest float: well within a millionth.
    const double difference = std::fabs(static_cast<double>(expected) - static_cast<double>(actual));
    // For an expected 500 the relative part allows 0.0005. The absolute part matters only next to
    // zero: the smallest floats lie about 1.4e-45 apart, so for 1e-42 a millionth would be less
    // than one step.
    return difference <= 1e-6 * std::fabs(static_cast<double>(expected)) + 1e-44;
}

}  // namespace

// Aborting instead of throwing keeps a caller's catch block from swallowing the fault. No
// destructors run either, so a scratch folder stays on disk after a fault.
void Fail(const std::string& what) {
    std::fprintf(stderr, "\nFUZZ FAULT: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Stops at the first byte outside 0x20 to 0x7e, which rules out tabs and line breaks too, and
// reports its value and position with the whole message escaped.
void ExpectPrintableMessage(const std::exception& error, const std::string& where) {
    const std::string_view message = error.what();
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c < 0x20 || c >= 0x7f) {
            std::string shown;
            for (const char ch : message) {
                // Unsigned, so that byte 0xe9 is shown as \xe9; a negative char would be widened
                // and print as ffffffe9.
                const auto b = static_cast<unsigned char>(ch);
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", b);
                shown += b >= 0x20 && b < 0x7f ? std::string(1, ch) : std::string(escaped);
            }
            Fail(where + ": the message holds byte " + std::to_string(c) + " at " + std::to_string(i) + ": " + shown);
        }
    }
}

const DeploymentSettings& ShippedSettings() {
    static const DeploymentSettings settings;
    return settings;
}

ScratchFolder::ScratchFolder(std::string_view purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("bramblewick-fuzz-" + std::string(purpose) + "-XXXXXX"))
                              .string();
    // mkdtemp writes the chosen name over the six X characters in place, so it needs the string's
    // own buffer, and the path can be kept only after the call.
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder from " + pattern);
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::filesystem::remove_all(_path, ignored);
}

void OverwriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may reach the disk only now and a full disk
    // would show up here.
    out.close();
    if (!out) Fail("cannot write " + file.string());
}

void ExpectSameTree(const AllGameSaveData& expected, const AllGameSaveData& actual, const std::string& form) {
    const std::string expectedText = PackWithoutFloat(expected);
    const std::string actualText = PackWithoutFloat(actual);
    if (expectedText != actualText) {
        Fail(form + " reads back another tree:\n  saved " + expectedText + "\n  read  " + actualText);
    }
    const float expectedFloat = ScrollPosition(expected);
    const float actualFloat = ScrollPosition(actual);
    if (!SameFloat(expectedFloat, actualFloat)) {
        Fail(form + " reads back the scroll position " + std::to_string(actualFloat) + " for " +
             std::to_string(expectedFloat));
    }
}

void CheckSavesAgain(const AllGameSaveData& tree) {
    for (uint32_t encoding = 0; encoding < 8; ++encoding) {
        const std::string form = "a save in encoding " + std::to_string(encoding);
        const DataStoreProperties switches = CustomDataEncoderSequence::EncodingTypeToProperties(encoding);
        std::string package;
        try {
            package = PackageSaveDataFormatter::SerializeToJson(tree, switches, EMAIL, ShippedSettings());
        } catch (const std::exception& e) {
            Fail(form + " cannot be written: " + e.what());
        }
        AllGameSaveData back;
        // The package was written by the formatter itself, so any exception is a fault here, even
        // the SaveDataDecodeError that entry points accept for raw input.
        try {
            back = PackageSaveDataFormatter::DeserializeFromJson(package, ShippedSettings());
        } catch (const std::exception& e) {
            Fail(form + " does not read back (" + e.what() + "):\n  " + package);
        }
        ExpectSameTree(tree, back, form);
    }
}

}  // namespace bramblewick::fuzz
