#include "tools/sim/Simulation.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "core/GameCore.h"
#include "core/LevelUpRewards.h"
#include "core/OfflineEarningsController.h"
#include "base/GameTime.h"
#include "data/databases/DataBase.h"
#include "tools/sim/SimContentCheck.h"
#include "tools/sim/SimPlayer.h"

namespace bramblewick {

namespace {

constexpr double HOUR_MS = 3600.0 * 1000.0;
constexpr double DAY_MS = 24.0 * HOUR_MS;
// Enough points on the chart to see every stretch, few enough to keep the files small.
constexpr double SAMPLES_PER_RUN = 3000.0;
constexpr double MIN_SAMPLE_INTERVAL_MS = 60.0 * 1000.0;

// The --data folder is an assets folder holding Data/, or that Data folder itself.
std::filesystem::path AssetsRootFor(const std::string& dataDir) {
    std::filesystem::path dir = std::filesystem::absolute(dataDir).lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();  // a trailing separator
    if (std::filesystem::is_directory(dir / "Data")) return dir;
    if (std::filesystem::is_directory(dir) && dir.filename() == "Data") return dir.parent_path();
    throw std::invalid_argument("--data " + dataDir + ": no Data folder with the database files there");
}

// Loads the databases from another assets folder and puts the previous folder back afterwards.
DataBase LoadDatabases(const std::string& dataDir) {
    const std::filesystem::path previous = GameDatabaseLoaderBase::GetAssetsRoot();
    if (!dataDir.empty()) GameDatabaseLoaderBase::SetAssetsRoot(AssetsRootFor(dataDir));
    DataBase database;
    try {
        database.Load();
    } catch (...) {
        GameDatabaseLoaderBase::SetAssetsRoot(previous);
        throw;
    }
    GameDatabaseLoaderBase::SetAssetsRoot(previous);
    return database;
}

// The wall clock of the simulated calendar, for the offline earnings' time stamps. Restores the
// system clock when the run ends, however it ends.
class CalendarClock {
public:
    CalendarClock() {
        GameTime::SetWallClockOverride([this] { return Simulation::EPOCH_MS + _calendarMs; });
    }
    ~CalendarClock() { GameTime::SetWallClockOverride({}); }
    CalendarClock(const CalendarClock&) = delete;
    CalendarClock& operator=(const CalendarClock&) = delete;

    double _calendarMs = 0.0;
};

SimSample TakeSample(GameCore& core, double calendarMs, SimSample::Event event) {
    SimSample sample;
    sample._gameHours = calendarMs / HOUR_MS;
    sample._playerLevel = core.GetElementsController().GetPlayerLevel();
    sample._points = core.GetSoftCurrencyController().GetAmount();
    sample._productionPerSecond = core.GetElementsController().GetProductionPerSecond();
    sample._hardCurrency = core.GetHardCurrencyController().GetAmount();
    sample._skillPoints = core.GetSkillPointsController().GetAmount();
    sample._event = event;
    return sample;
}

}  // namespace

SimResult Simulation::Run() {
    const DataBase database = LoadDatabases(_options._dataDir);
    _contentProblems = CheckGameContent(database);

    SimResult result;
    result._seed = _options._seed;
    result._awayHours = _options._awayHours;
    CalendarClock clock;

    GameCore core;
    core.GetFactoryFreeMergeElements().SetRandomSeed(_options._seed);
    core.Init(database._mergeElementsDescriptorsDB._data, database._skillTree._skillTreeDB);
    core.GetSoftCurrencyController().AddAmount(LInt(TUTORIAL_POINTS));

    // The tutorial counts as finished from the start, so every return is paid.
    OfflineEarningsSaveData lastSeen;
    OfflineEarningsController offline(database._miscGameplayDB._offlineEarningsDB);
    offline.SetTutorialFinishedQuery([] { return true; });
    uint64_t offlinePayments = 0;
    offline.SetShowScreens([&offlinePayments](const RewardList&, int) { ++offlinePayments; });

    int32_t recordedLevel = -1;
    auto recordLevels = [&] {
        const int32_t level = core.GetElementsController().GetPlayerLevel();
        for (; recordedLevel < level; ++recordedLevel) {
            const auto index = static_cast<size_t>(recordedLevel + 1);
            result._levelReachedHours[index] = clock._calendarMs / HOUR_MS;
            result._perksAtLevel[index] =
                static_cast<int32_t>(core.GetSkillPointsController().GetUnlockedSkills().size());
        }
    };
    bool leveledUp = false;
    SimPlayer player(core, [&](const MergeResult& merge) {
        LevelUpRewards::GiveLevelUpRewardList(core, merge, database._levelsDB._levelUpRewardDB);
        leveledUp = true;
    });

    const double totalMs = _options._hours * HOUR_MS;
    const double awayMs = _options._awayHours * HOUR_MS;
    const double tickMs = 1000.0 / _options._ticksPerSecond;
    const double sampleIntervalMs = std::max(MIN_SAMPLE_INTERVAL_MS, totalMs / SAMPLES_PER_RUN);
    double playMs = 0.0;  // game time actually played: the core only ticks while the game runs
    double nextDecisionMs = 0.0;
    double nextSampleMs = 0.0;
    uint64_t ticks = 0;

    const auto wallStart = std::chrono::steady_clock::now();
    for (double dayStart = 0.0; clock._calendarMs < totalMs; dayStart += DAY_MS) {
        const double playEnd = awayMs > 0.0 ? std::min(dayStart + DAY_MS - awayMs, totalMs) : totalMs;
        // Ticks are counted from the start of the stretch so that rounding never piles up.
        const double stretchStart = clock._calendarMs;
        for (uint64_t tick = 1; clock._calendarMs < playEnd; ++tick) {
            core.Update(tickMs);
            ++ticks;
            clock._calendarMs = stretchStart + static_cast<double>(tick) * tickMs;
            playMs += tickMs;
            if (playMs >= nextDecisionMs) {
                nextDecisionMs += DECISION_INTERVAL_MS;
                player.Act(playMs);
                recordLevels();
                if (leveledUp) {
                    result._samples.push_back(TakeSample(core, clock._calendarMs, SimSample::Event::LevelUp));
                    leveledUp = false;
                }
            }
            if (clock._calendarMs >= nextSampleMs) {
                result._samples.push_back(TakeSample(core, clock._calendarMs, SimSample::Event::None));
                nextSampleMs += sampleIntervalMs;
            }
        }
        // The last tick may end a hair past the stretch; the calendar keeps the exact hour.
        clock._calendarMs = std::max(stretchStart, playEnd);
        if (clock._calendarMs >= totalMs) break;

        // Away: the game is closed, nothing ticks; coming back pays for the time away.
        player.FinishAnimations();
        lastSeen = offline.GetSaveData();
        result._samples.push_back(TakeSample(core, clock._calendarMs, SimSample::Event::None));
        const double awayStart = clock._calendarMs;
        const double returnMs = dayStart + DAY_MS;
        clock._calendarMs = std::min(returnMs, totalMs);
        result._awayPeriods.push_back({awayStart / HOUR_MS, clock._calendarMs / HOUR_MS});
        nextSampleMs = std::max(nextSampleMs, clock._calendarMs);
        if (returnMs > totalMs) break;
        // The balance stands still while away; the payment comes on top when the player returns.
        result._samples.push_back(TakeSample(core, clock._calendarMs, SimSample::Event::None));
        // The next start loads the quit save and pays for the time since it.
        offline.LoadFromSaveData(lastSeen);
        offline.CheckOfflineEarnings();
        // A fresh start of the game draws a new wait for the next free gift.
        core.GetFactoryFreeMergeElements().ResetTimerToNextGift();
        recordLevels();
        result._samples.push_back(TakeSample(core, clock._calendarMs, SimSample::Event::OfflineEarnings));
    }
    result._wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    result._samples.push_back(TakeSample(core, clock._calendarMs, SimSample::Event::None));
    result._gameHours = clock._calendarMs / HOUR_MS;
    result._playerLevel = core.GetElementsController().GetPlayerLevel();
    result._points = core.GetSoftCurrencyController().GetAmount();
    result._hardCurrency = core.GetHardCurrencyController().GetAmount();
    result._skillPoints = core.GetSkillPointsController().GetAmount();
    result._ticks = ticks;
    result._activity = player.GetActivity();
    result._activity._offlinePayments = offlinePayments;
    result._perksUnlocked = static_cast<int32_t>(core.GetSkillPointsController().GetUnlockedSkills().size());
    result._perksInTree = static_cast<int32_t>(database._skillTree._skillTreeDB._skillTreeDB.size());
    result._warehouseCapacity = core.GetElementsController().GetCapacity();
    result._arenaCapacity = core.GetArenaController().GetCapacity();
    return result;
}

}  // namespace bramblewick
