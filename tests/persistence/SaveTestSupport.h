#pragma once
// Shared fixtures of the persistence tests: a temporary folder, a fixed wall clock and a tree with
// every saved field away from its default.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SaveData.h"
#include "persistence/SaveTreeJson.h"
#include "base/GameTime.h"

namespace bramblewick::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-persist-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// The wall clock stands still at a chosen time until moved; the real clock comes back afterwards.
class FixedWallClock {
public:
    explicit FixedWallClock(double nowMs) : _now(std::make_shared<double>(nowMs)) {
        auto now = _now;
        GameTime::SetWallClockOverride([now] { return *now; });
    }
    ~FixedWallClock() { GameTime::SetWallClockOverride(nullptr); }
    FixedWallClock(const FixedWallClock&) = delete;
    FixedWallClock& operator=(const FixedWallClock&) = delete;
    void Set(double nowMs) { *_now = nowMs; }
    void Advance(double ms) { *_now += ms; }

private:
    std::shared_ptr<double> _now;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every saved field away from its default, lists of several entries, a scroll position that needs
// seven digits and a points amount beyond one level.
inline AllGameSaveData RichTree() {
    AllGameSaveData t;
    t._gameSettings = GameSettingsSaveData{false, true, 14};
    t._gameUserData._gameOriginTimeStamp = 1700000000123ULL;
    t._gameUserData._gamePlayTime = 987654321ULL;
    GameSpecificSaveData& g = t._gameSpecificData;
    g._nextElementId._nextId = 4242;
    g._mergeElementsRuntime._playerLevel = 17;
    for (int i = 0; i < 12; ++i) {
        MergeElementRuntimeSaveData e;
        if (i % 3 != 1) {
            e._type = i % 4 == 0 ? 1 : 0;
            e._id = 100 + static_cast<uint64_t>(i);
            e._descriptorLevel = i % 4 == 0 ? 2 : i;
            e._currentState = i % 7;
        }
        g._mergeElementsRuntime._elements.push_back(e);
    }
    g._arena._currentCapacity = 11;
    for (int i = 0; i < 60; ++i) g._storeSaveData._amountPurchases.push_back(i < 20 ? 20 - i : 0);
    g._sofCurrency._currentAmount = LInt(999999999999999ULL, 5);
    g._hardCurrency._currentAmount = 37;
    g._skilPoints._currentAmount = 3;
    g._skilPoints._unlockedSkillTreeNodes = {4, 1, 7};
    g._offlineEarningsSaveData._lastSaveDataTimeStamp = 1700000555000ULL;
    *g._miscUISaveData = MiscUISaveData{true, 1.0f / 3.0f, true, false};
    return t;
}

// Two trees are the same save when their JSON forms are: it names every saved field.
inline std::string TreeText(const AllGameSaveData& tree) { return SaveTreeJson::ToJson(tree).dump(); }

}  // namespace bramblewick::test
