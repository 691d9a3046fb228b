// How long the campaign takes: a new character played by the campaign policy for seven game days, one seed,
// with the invariants checked as `mochuan-sim campaign` checks them; and the parts that cost most.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "campaign.h"
#include "flow/win_chance.h"

namespace mochuan {
namespace {

// One iteration is a whole seven-day campaign of one path, one seed.
void BM_CampaignSevenDays(benchmark::State& state) {
    sim::CampaignSetup setup;
    setup.gongfa = static_cast<int>(state.range(0));
    setup.days = 7;
    setup.save_check_hours = static_cast<int>(state.range(1));
    int level = 0;
    for (auto _ : state) {
        auto game = sim::NewCampaignGame(setup.gongfa, 1);
        const nlohmann::json run = sim::PlayCampaign(*game, setup, 1);
        level = run["level_reached"].get<int>();
    }
    state.counters["level_reached"] = level;
}
BENCHMARK(BM_CampaignSevenDays)
    ->Args({1, 1})
    ->Args({1, 6})
    ->Args({4, 1})
    ->ArgNames({"gongfa", "save_check_hours"})
    ->Unit(benchmark::kMillisecond);

// One iteration is every invariant of a character a day into its campaign, the save's round trip included.
void BM_Invariants(benchmark::State& state) {
    sim::CampaignSetup setup;
    setup.days = 1;
    auto game = sim::NewCampaignGame(1, 1);
    sim::PlayCampaign(*game, setup, 1);
    const bool with_save = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(sim::BrokenInvariant(*game, with_save));
}
BENCHMARK(BM_Invariants)->Arg(0)->Arg(1)->ArgName("with_save")->Unit(benchmark::kMicrosecond);

// One iteration is one win-chance estimate as the policy makes it: 16 boss fights or 4 dungeon runs.
void BM_WinChance(benchmark::State& state) {
    sim::CampaignSetup setup;
    setup.days = 1;
    auto game = sim::NewCampaignGame(1, 1);
    sim::PlayCampaign(*game, setup, 1);
    const bool boss = state.range(0) != 0;
    uint64_t seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            EstimateWinChance(*game, boss ? Challenge::Boss : Challenge::Dungeon, 1, boss ? 16 : 4, ++seed));
    }
}
BENCHMARK(BM_WinChance)->Arg(1)->Arg(0)->ArgName("boss")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mochuan
