// One gameplay tick of a busy board: a 36-slot warehouse full of creatures, 16 of them producing
// under a speed and a points booster. Reported per tick; compare medians.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameCore.h"
#include "base/Messenger.h"

namespace bramblewick {
namespace {

constexpr int32_t WAREHOUSE_SLOTS = 36;
constexpr int32_t PRODUCING = 16;
constexpr double FRAME_MS = 16.6;

Data BenchData() {
    Data data;
    data._warehouseProperties._defaultCapacity = WAREHOUSE_SLOTS;
    data._arenaProperties._defaultCapacity = PRODUCING;
    // Boosters that outlast any run, so every producing element stays boosted throughout.
    BoostersType speed;
    speed._boosterType = BoostersType::Speed;
    speed._booster = {{0, 50.0f, 1.0e9f}};
    BoostersType points;
    points._boosterType = BoostersType::Points;
    points._booster = {{0, 25.0f, 1.0e9f}};
    data._boosters._boosters = {speed, points};
    data._factoryFreeMergeElementsData._elementTypesProbability = {{MergeElementDescriptor::Element, 100.0f}};
    return data;
}

void BM_GameCoreUpdate_BusyWarehouse(benchmark::State& state) {
    Messenger::Cleanup();
    auto core = std::make_unique<GameCore>();
    core->Init(BenchData(), SkillTree{});
    core->GetFactoryFreeMergeElements().SetRandomSeed(1);
    MergeElementsController& warehouse = core->GetElementsController();
    for (int32_t slot = 0; slot < WAREHOUSE_SLOTS; ++slot) {
        auto element = warehouse.AddGameElementAt(MergeElementDescriptor::Element, slot % 40, slot);
        if (slot % 2 == 0 && slot / 2 < PRODUCING) {
            element->SetState(MergeElementRuntime::Producing);
            element->ActivateBooster(BoostersType::Speed, 0);
            element->ActivateBooster(BoostersType::Points, 0);
        } else {
            element->SetState(MergeElementRuntime::Idle);
        }
    }
    for (auto _ : state) {
        core->Update(FRAME_MS);
    }
    benchmark::DoNotOptimize(core->GetSoftCurrencyController().GetAmount());
    state.SetItemsProcessed(state.iterations());
    core.reset();
    Messenger::Cleanup();
}
BENCHMARK(BM_GameCoreUpdate_BusyWarehouse)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace bramblewick

BENCHMARK_MAIN();
