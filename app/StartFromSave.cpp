/*
 * Copies a save into a data folder behind a chain of checks: the kind of file, its size, a full
 * read, a trial decode, and a destination without a save. Each check that fails fills `problem`
 * and returns false before Save is reached. Play calls this with the folder lock already held and
 * the deployment settings loaded, since both the size limit and the decoding depend on those
 * settings.
 */
#include "app/StartFromSave.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "persistence/GameDataPackageLoader.h"
#include "persistence/ISaveData.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& path) { return SaveDataDecodeError::Printable(path.string()); }

}  // namespace

bool StartFromSave(const fs::path& save, const fs::path& dataFolder, const DeploymentSettings& settings,
                   std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(save, ec)) {
        problem = Shown(save) + " is not a save file that can be read; nothing was copied";
        return false;
    }
    const std::uintmax_t size = fs::file_size(save, ec);
    if (ec) {
        problem = Shown(save) + " cannot be read (" + SaveDataDecodeError::Printable(ec.message()) + "); nothing was copied";
        return false;
    }
    // Checked before the read, so that an oversized file is not pulled into memory. A file of
    // exactly the limit passes.
    if (size > settings._maxSaveFileBytes) {
        problem = Shown(save) + " is larger than any save (" + std::to_string(size) + " bytes, at most " +
                  std::to_string(settings._maxSaveFileBytes) + "); nothing was copied";
        return false;
    }
    // Binary mode keeps line ends untouched, as the copy must match byte for byte.
    std::ifstream in(save, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened sets the fail bit without the end-of-file bit and is refused
    // here.
    if (!in && !in.eof()) {
        problem = Shown(save) + " cannot be read; nothing was copied";
        return false;
    }
    try {
        // The decoded result is dropped: this is only a trial, and the original text is what gets
        // saved.
        PackageSaveDataFormatter::DeserializeFromJson(text, settings);
    } catch (const SaveDataDecodeError& error) {
        problem = Shown(save) + " is not a save this game can open: its " +
                  std::string(SaveDataDecodeError::StepName(error.GetStep())) +
                  " step fails (" + SaveDataDecodeError::Printable(error.GetReason()) + "); nothing was copied";
        return false;
    }

    GameDataPackageLoader package(dataFolder, settings._maxSaveFileBytes);
    ISaveData& saver = package.GetDataSaver();
    for (const SaveFileVersion version : {SaveFileVersion::Current, SaveFileVersion::Backup}) {
        const fs::path existing = saver.GetSaveFilePath(version);
        // symlink_status does not follow links, so even a link whose target is gone counts as
        // something in the way.
        const fs::file_type type = fs::symlink_status(existing, ec).type();
        if (type == fs::file_type::not_found) continue;
        // An unclear answer is refused like an existing save, because going on could overwrite
        // one.
        if (type == fs::file_type::none || type == fs::file_type::unknown) {
            problem = "cannot tell whether the data folder holds a save (" + Shown(existing) + ": " +
                      SaveDataDecodeError::Printable(ec.message()) + "); nothing was copied";
        } else {
            problem = "the data folder already holds a save (" + Shown(existing) +
                      "); it is left as it is and nothing was copied. Give --start-from a new data folder "
                      "(--data-dir DIR), or move that save away first";
        }
        return false;
    }
    try {
        // Only SaveWriteError becomes a `problem` text; any other exception goes on to the caller.
        saver.Save(text);
    } catch (const SaveWriteError& error) {
        problem = "the copy of " + Shown(save) + " could not be written into the data folder (" +
                  SaveDataDecodeError::Printable(error.what()) + ")";
        return false;
    }
    return true;
}

}  // namespace bramblewick
