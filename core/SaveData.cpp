#include "core/SaveData.h"

#include "core/MergeElementDescriptors.h"
#include "base/GameTime.h"

namespace bramblewick {

GameUserSaveData::GameUserSaveData() : _gameOriginTimeStamp(GameTime::GetTimestampMiliseconds()) {}

void MergeElementRuntimeSaveData::LoadDescriptor(const MergeElementDescriptors& descriptorsDB) {
    _mergeElementDescriptor =
        descriptorsDB.GetDescriptorByLevel(static_cast<MergeElementDescriptor::Type>(_type), _descriptorLevel);
}

}  // namespace bramblewick
