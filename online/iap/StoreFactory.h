#pragma once
// The store a run sells through, as the deployment settings name it: the test store, or none at
// all (the default), in which case the gem shop sells nothing and never pays anything.
#include <filesystem>
#include <memory>

#include "platform/store/IStore.h"

namespace bramblewick {

struct DeploymentSettings;

// ledgerFile: where the test store keeps the transactions the game has not finished.
std::shared_ptr<IStore> MakeStore(const DeploymentSettings& deployment, const std::filesystem::path& ledgerFile);

}  // namespace bramblewick
