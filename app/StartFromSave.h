#pragma once
// `--start-from SAVE`: a new data folder begins with a copy of a given save file, so that any stage
// of the game can be looked at without playing up to it.
#include <filesystem>
#include <string>

#include "persistence/DeploymentSettings.h"

namespace bramblewick {

// Copies `save` into `dataFolder` as the save the game opens there (the one of nobody signed in).
// The file is decoded first with the deployment settings, and only a file that decodes is copied,
// byte for byte. Refused, with nothing written and the reason in `problem`: a file that cannot be
// read or does not decode, and a data folder that already holds that save or its backup (it is
// left as it is; the player's progress is never written over).
bool StartFromSave(const std::filesystem::path& save, const std::filesystem::path& dataFolder,
                   const DeploymentSettings& settings, std::string& problem);

}  // namespace bramblewick
