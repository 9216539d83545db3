/*
 * Carries out one command of the save tool in three steps: parse the arguments, load the settings,
 * then decode, check or encode one file. Each step has its own try block in Run, so the place
 * where an exception is caught decides the exit code. The commands report failure by throwing;
 * results go to `out` and messages to `err`.
 */
#include "persistence/SaveTool.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/DataEncoderSequence.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveTreeJson.h"
#include "platform/files/RegularFile.h"

namespace bramblewick::SaveTool {

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_BAD_FILE = 1;
constexpr int EXIT_USAGE = 2;

// The steps are the bits 1, 2 and 4, so this is 7 and each number from 0 to 7 is a valid choice of
// steps.
constexpr uint32_t ALL_ENCODING_STEPS = CustomDataEncoderSequence::DataPacker | CustomDataEncoderSequence::Compress |
                                        CustomDataEncoderSequence::Encrypt;

constexpr const char* USAGE =
    "usage: bramblewick-save decode [--settings FILE] SAVE\n"
    "       bramblewick-save encode --encoding N [--email E] [--settings FILE] TREE.json\n"
    "         (N: 0 to 7, the sum of 1 packed, 2 compressed, 4 encrypted)\n"
    "       bramblewick-save check [--settings FILE] SAVE\n";

struct Options {
    std::string command;
    std::optional<std::string> settingsPath;
    // Empty means not given, which differs from 0, a valid choice of no steps.
    std::optional<uint32_t> encoding;
    std::string email = PackageSaveDataFormatter::NO_EMAIL;
    std::string file;
};

class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command comes first; options and the file may follow in any order. An option only encode
// knows ends in the unknown option error for the other commands, as in `check --email x`.
Options ParseArgs(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("no command given");
    Options options;
    options.command = args[0];
    if (options.command != "decode" && options.command != "encode" && options.command != "check") {
        throw UsageError("unknown command \"" + SaveDataDecodeError::Printable(options.command) + "\"");
    }
    std::set<std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A second value would silently replace the first.
        if (arg.starts_with("--") && !given.insert(arg).second) {
            throw UsageError(SaveDataDecodeError::Printable(arg) + " is given more than once");
        }
        // Takes the next argument and moves `i` onto it, so the loop does not look at it again;
        // whatever it begins with, it is the value.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--settings") {
            options.settingsPath = value();
        } else if (arg == "--email" && options.command == "encode") {
            options.email = value();
        } else if (arg == "--encoding" && options.command == "encode") {
            const std::string& text = value();
            uint32_t encoding = 0;
            // from_chars stops at the first character that is no digit and takes no sign for an
            // unsigned type, so `3x` fails by `ptr`, `-1` by `ec` and `8` by the range.
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), encoding);
            // Only the three steps' bits: another bit would be dropped without a word (99 wrote 3).
            if (ec != std::errc() || ptr != text.data() + text.size() || encoding > ALL_ENCODING_STEPS) {
                throw UsageError("--encoding needs a whole number from 0 to " + std::to_string(ALL_ENCODING_STEPS) +
                                 " (the sum of 1 packed, 2 compressed, 4 encrypted), not \"" +
                                 SaveDataDecodeError::Printable(text) + "\"");
            }
            options.encoding = encoding;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("unknown option " + SaveDataDecodeError::Printable(arg));
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            throw UsageError("more than one file given");
        }
    }
    if (options.file.empty()) throw UsageError("no file given");
    if (options.command == "encode" && !options.encoding) throw UsageError("encode needs --encoding N");
    return options;
}

// A settings file named on the command line must load. Without one the shipped file is used if it
// is there, else the built-in defaults; with `ec` a failed check counts as not there instead of
// throwing.
DeploymentSettings LoadSettings(const Options& options) {
    if (options.settingsPath) return DeploymentSettings::LoadFromFile(*options.settingsPath);
    const std::filesystem::path shipped = DeploymentSettings::GetDefaultPath();
    std::error_code ec;
    if (std::filesystem::exists(shipped, ec)) return DeploymentSettings::LoadFromFile(shipped);
    return DeploymentSettings();
}

// Turns a read failure into a SaveDataDecodeError of step File, so Run reports it in the same form
// as a save that does not decode.
std::string ReadFile(const std::string& path, std::size_t maxBytes) {
    try {
        return ReadRegularFile(path, maxBytes);
    } catch (const FileReadError& e) {
        throw SaveDataDecodeError(DecodeStep::File, SaveDataDecodeError::Printable(e.what()));
    }
}

int Decode(const Options& options, const DeploymentSettings& settings, std::ostream& out) {
    const AllGameSaveData tree =
        PackageSaveDataFormatter::DeserializeFromJson(ReadFile(options.file, settings._maxSaveFileBytes), settings);
    // The tree is complete before anything is printed, so a failed decode writes nothing to `out`.
    // -1 puts the JSON on one line, and `replace` writes U+FFFD for bytes that are not UTF-8,
    // where the default would throw.
    out << SaveTreeJson::ToJson(tree).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return EXIT_OK;
}

int Check(const Options& options, const DeploymentSettings& settings, std::ostream& out) {
    const std::string text = ReadFile(options.file, settings._maxSaveFileBytes);
    // The tree is thrown away: what counts is that decoding did not throw.
    PackageSaveDataFormatter::DeserializeFromJson(text, settings);
    out << SaveDataDecodeError::Printable(options.file) << ": decodes (encondingType "
        << PackageSaveDataFormatter::ReadBase(text).encondingType << ")\n";
    return EXIT_OK;
}

int Encode(const Options& options, const DeploymentSettings& settings, std::ostream& out) {
    const std::string text = ReadFile(options.file, settings._maxSaveFileBytes);
    const AllGameSaveData tree = SaveTreeJson::FromJsonText(text, "the tree");
    const DataStoreProperties switches = CustomDataEncoderSequence::EncodingTypeToProperties(*options.encoding);
    out << PackageSaveDataFormatter::SerializeToJson(tree, switches, options.email, settings) << "\n";
    return EXIT_OK;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = ParseArgs(args);
    } catch (const UsageError& e) {
        err << "bramblewick-save: " << e.what() << "\n" << USAGE;
        return EXIT_USAGE;
    }
    DeploymentSettings settings;
    try {
        settings = LoadSettings(options);
    } catch (const std::exception& e) {
        err << "bramblewick-save: settings: " << SaveDataDecodeError::Printable(e.what()) << "\n";
        return EXIT_USAGE;
    }
    try {
        if (options.command == "decode") return Decode(options, settings, out);
        if (options.command == "check") return Check(options, settings, out);
        return Encode(options, settings, out);
    } catch (const SaveDataDecodeError& e) {
        // Listed before the general handler because this type also knows which step failed. Both
        // handlers go on to EXIT_BAD_FILE below.
        err << SaveDataDecodeError::Printable(options.file) << ": " << SaveDataDecodeError::StepName(e.GetStep())
            << " failed: " << SaveDataDecodeError::Printable(e.GetReason()) << "\n";
    } catch (const std::exception& e) {
        err << SaveDataDecodeError::Printable(options.file) << ": " << SaveDataDecodeError::Printable(e.what()) << "\n";
    }
    return EXIT_BAD_FILE;
}

}  // namespace bramblewick::SaveTool
