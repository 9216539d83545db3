#pragma once
// A save package in a ".json" file. A save never leaves a broken file behind: the new content goes
// to a temporary file in the same folder, is flushed to the disk and then renamed over the old
// file, whose previous content stays as "<name>.json.bak".
#include <cstddef>

#include "persistence/DeploymentSettings.h"
#include "persistence/ISaveData.h"

namespace bramblewick {

class SaveDataJson final : public ISaveData {
public:
    explicit SaveDataJson(std::filesystem::path saveFolder,
                          std::size_t maxFileBytes = DeploymentSettings::DEFAULT_MAX_SAVE_BYTES)
        : ISaveData(std::move(saveFolder)), _maxFileBytes(maxFileBytes) {}

    std::string GetFileExtension() const override { return "json"; }
    void Save(const std::string& data) override;
    std::optional<std::string> Load() override;
    bool Delete() override;
    std::optional<std::string> LoadBackup() override;
    std::filesystem::path MoveAside(SaveFileVersion version, uint64_t timestamp) override;

    void SetMaxFileBytes(std::size_t maxFileBytes) { _maxFileBytes = maxFileBytes; }

private:
    std::optional<std::string> Read(const std::filesystem::path& path) const;

    std::size_t _maxFileBytes;
};

}  // namespace bramblewick
