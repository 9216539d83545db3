// A save of a late game: a 36-slot warehouse full of creatures and boosters, every store level
// bought, perks unlocked. Measures what a save costs in the frame that saves (collecting the records
// and encoding them) and what a load costs (decoding and handing the records to the controllers),
// for every encoding; file writing aside. Each run also reports the package size in bytes.
// The encoding and decoding alone are timed too, for comparison with another implementation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameCore.h"
#include "core/OfflineEarningsController.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/GamePersistencySystem.h"
#include "persistence/PackageSaveData.h"
#include "base/Messenger.h"

namespace bramblewick {
namespace {

constexpr int32_t WAREHOUSE_SLOTS = 36;
constexpr int32_t PURCHASES_PER_LEVEL = 12;

class BenchGameSystems final : public IGameSystems {
public:
    BenchGameSystems() { ResetToFreshCore(); }
    GameCore& GetCoreGameplay() override { return *_core; }
    OfflineEarningsController& GetOfflineEarningsController() override { return _offlineEarnings; }
    void ResetToFreshCore() override {
        _core.reset();
        Data data;
        data._warehouseProperties._defaultCapacity = WAREHOUSE_SLOTS;
        _core = std::make_unique<GameCore>();
        _core->Init(data, SkillTree{});
    }

private:
    std::unique_ptr<GameCore> _core;
    OfflineEarningsController _offlineEarnings;
};

// The shared late-game state; built once.
struct LateGame {
    LateGame() {
        Messenger::Cleanup();
        GameCore& core = systems.GetCoreGameplay();
        MergeElementsController& warehouse = core.GetElementsController();
        for (int32_t slot = 0; slot < WAREHOUSE_SLOTS; ++slot) {
            const bool booster = slot % 9 == 8;
            auto element =
                warehouse.AddGameElementAt(booster ? MergeElementDescriptor::Speed : MergeElementDescriptor::Element,
                                           booster ? slot % 5 : 20 + slot, slot);
            element->SetState(static_cast<MergeElementRuntime::State>(slot % 7));
        }
        Store& store = core.GetStore();
        for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level)
            store.SetMergeCost(level, PURCHASES_PER_LEVEL);
        core.GetSoftCurrencyController().AddAmount(LInt(123456789012345ULL, 9));
        core.GetHardCurrencyController().AddAmount(250);
        core.GetSkillPointsController().AddAmount(4);
        persistency.SetGameSystems(&systems);
        persistency.SetData(AllGameSaveData());
        persistency.SystemsToData();
        persistency.GetData()->_gameSpecificData._skilPoints._unlockedSkillTreeNodes = {1, 2, 3, 4, 5, 6, 7, 8};
    }

    BenchGameSystems systems;
    GamePersistencySystem persistency;
    DeploymentSettings settings;
};

LateGame& Game() {
    static LateGame game;
    return game;
}

void BM_SystemsToDataAndEncode(benchmark::State& state) {
    LateGame& game = Game();
    const DataStoreProperties switches =
        CustomDataEncoderSequence::EncodingTypeToProperties(static_cast<uint32_t>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        game.persistency.SystemsToData();
        const std::string package =
            PackageSaveDataFormatter::SerializeToJson(*game.persistency.GetData(), switches, "no email", game.settings);
        size = package.size();
        benchmark::DoNotOptimize(package.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_DecodeAndDataToSystems(benchmark::State& state) {
    LateGame& game = Game();
    game.persistency.SystemsToData();
    const std::string package = PackageSaveDataFormatter::SerializeToJson(
        *game.persistency.GetData(),
        CustomDataEncoderSequence::EncodingTypeToProperties(static_cast<uint32_t>(state.range(0))), "no email",
        game.settings);
    for (auto _ : state) {
        game.persistency.SetData(PackageSaveDataFormatter::DeserializeFromJson(package, game.settings));
        game.persistency.DataToSystems();
    }
    state.counters["bytes"] = static_cast<double>(package.size());
}

std::string PackageOf(LateGame& game, int64_t encoding) {
    game.persistency.SystemsToData();
    return PackageSaveDataFormatter::SerializeToJson(
        *game.persistency.GetData(), CustomDataEncoderSequence::EncodingTypeToProperties(static_cast<uint32_t>(encoding)),
        "no email", game.settings);
}

// The encoding and the decoding alone, the halves another program can be compared with: with
// BRAMBLEWICK_BENCH_SAVE_PACKAGES=<folder> the packages timed here are written there as
// package-<encoding>.json, for a peer to work on the very same bytes.
void BM_EncodeOnly(benchmark::State& state) {
    LateGame& game = Game();
    game.persistency.SystemsToData();
    const DataStoreProperties switches =
        CustomDataEncoderSequence::EncodingTypeToProperties(static_cast<uint32_t>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string package =
            PackageSaveDataFormatter::SerializeToJson(*game.persistency.GetData(), switches, "no email", game.settings);
        size = package.size();
        benchmark::DoNotOptimize(package.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_DecodeOnly(benchmark::State& state) {
    LateGame& game = Game();
    const std::string package = PackageOf(game, state.range(0));
    if (const char* folder = std::getenv("BRAMBLEWICK_BENCH_SAVE_PACKAGES"); folder != nullptr && *folder != '\0') {
        std::ofstream(std::filesystem::path(folder) / ("package-" + std::to_string(state.range(0)) + ".json"),
                      std::ios::binary)
            << package;
    }
    for (auto _ : state) {
        AllGameSaveData tree = PackageSaveDataFormatter::DeserializeFromJson(package, game.settings);
        benchmark::DoNotOptimize(&tree);
    }
    state.counters["bytes"] = static_cast<double>(package.size());
}

void BM_DataToSystemsOnly(benchmark::State& state) {
    LateGame& game = Game();
    game.persistency.SystemsToData();
    for (auto _ : state) game.persistency.DataToSystems();
}

BENCHMARK(BM_SystemsToDataAndEncode)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAndDataToSystems)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeOnly)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeOnly)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataToSystemsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bramblewick

BENCHMARK_MAIN();
