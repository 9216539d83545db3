// The database files below assets/Data, read through the loader the game starts with.
#include <cmath>
#include <filesystem>
#include <string>

#include "core/MergeElementDescriptor.h"
#include "core/MergeElementDescriptors.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"
#include "data/databases/DataBase.h"
#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick::fuzz {

namespace {

// An assets folder whose six database files are one file under six names, so writing the input
// once puts it before every reader.
class DatabaseFolder {
public:
    DatabaseFolder() : _folder("database") {
        const std::filesystem::path data = _folder.Path() / "Data";
        std::filesystem::create_directories(data);
        _file = ResourceFile<GlobalSettingsDB>();
        OverwriteFile(_file, "{}");
        LinkAs<MergeElementsDescriptorsDB>();
        LinkAs<LevelsDB>();
        LinkAs<LevelsResourcesDB>();
        LinkAs<SkillTreeDB>();
        LinkAs<MiscGameplayDB>();
    }

    void Write(std::string_view bytes) const {
        GameDatabaseLoaderBase::SetAssetsRoot(_folder.Path());
        OverwriteFile(_file, bytes);
    }

private:
    template <class T>
    std::filesystem::path ResourceFile() const {
        return _folder.Path() / (T::GetDatabasePath() + ".json");
    }
    template <class T>
    void LinkAs() const {
        std::filesystem::create_hard_link(_file, ResourceFile<T>());
    }

    ScratchFolder _folder;
    std::filesystem::path _file;
};

// Open fault, replayed by FuzzReproducers.DISABLED_OpenFaults (reproducers/database/): the
// descriptors convert the hard-currency cost of every level, factor times level, to an int without a
// range check, so a factor beyond about 3.6e7 is undefined behaviour. Until that is fixed such files
// skip the descriptors and the fuzzer keeps looking at everything else.
bool HardCurrencyCostsFit(const MergeElementDescriptorGeneral& general) {
    const double highest = static_cast<double>(general._purchaseHCCostIncreaseFactor) * CoreConstants::MAX_LEVELS;
    return std::fabs(highest) < 2147483647.0;
}

// A record, or nothing when the loader refused the file as it should.
template <class T, class Use>
void LoadAndUse(Use&& use) {
    T record;
    try {
        record = GameDatabaseLoader<T>::Load();
    } catch (const DatabaseLoadError&) {
        return;
    } catch (const std::exception& e) {
        Fail("loading " + T::GetDatabasePath() + " failed with an error other than DatabaseLoadError: " + e.what());
    }
    use(record);
}

}  // namespace

int FuzzDatabase(const uint8_t* data, std::size_t size) {
    static const DatabaseFolder folder;
    folder.Write(AsText(data, size));

    LoadAndUse<GlobalSettingsDB>([](const GlobalSettingsDB&) {});
    // The core builds the element descriptors from these straight after loading.
    LoadAndUse<MergeElementsDescriptorsDB>([](const MergeElementsDescriptorsDB& record) {
        if (!HardCurrencyCostsFit(record._data._generalProperties)) return;
        MergeElementDescriptors descriptors;
        descriptors.Init(record._data._generalProperties);
    });
    LoadAndUse<LevelsDB>([](const LevelsDB&) {});
    LoadAndUse<LevelsResourcesDB>([](LevelsResourcesDB& record) { record.ParseData(); });
    LoadAndUse<SkillTreeDB>([](const SkillTreeDB& record) {
        for (const SkillPerk& perk : record._skillTreeDB._skillTreeDB) {
            if (record.GetSkillTreeById(perk._id) == nullptr) Fail("a loaded perk cannot be found by its id");
        }
    });
    LoadAndUse<MiscGameplayDB>([](const MiscGameplayDB&) {});
    return 0;
}

}  // namespace bramblewick::fuzz
