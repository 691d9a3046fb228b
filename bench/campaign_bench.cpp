// How long the campaign takes: a new character played by the campaign policy for seven game days, one seed,
// with the invariants checked as `mochuan-sim campaign` checks them; and the parts that cost most.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "campaign.h"
#include "flow/game_clone.h"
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

// One iteration is a whole thirty-day campaign of path 1, one seed: one of the 64 of the campaign that
// `mochuan-sim campaign --gongfa 1 --days 30 --seeds 64` plays, half of them on each of two cores.
void BM_CampaignThirtyDays(benchmark::State& state) {
    sim::CampaignSetup setup;
    setup.days = 30;
    int level = 0;
    for (auto _ : state) {
        auto game = sim::NewCampaignGame(setup.gongfa, 1);
        level = sim::PlayCampaign(*game, setup, 1)["level_reached"].get<int>();
    }
    state.counters["level_reached"] = level;
}
BENCHMARK(BM_CampaignThirtyDays)->Iterations(2)->Unit(benchmark::kMillisecond);

// One iteration is one look of the policy at a character five days into its campaign, each rule once, on a
// copy of the same game set back before each look: what the policy costs a game minute. A first look has
// made the estimates, crafted and claimed, so that the looks measured are of the common minute.
void BM_PolicyLook(benchmark::State& state) {
    sim::CampaignSetup setup;
    setup.days = 5;
    auto game = sim::NewCampaignGame(setup.gongfa, 1);
    sim::PlayCampaign(*game, setup, 1);
    auto copy = CloneGame(*game, std::make_unique<SeededRandom>(1));
    auto set_back = [&] { ResetClone(*copy, *game, std::make_unique<SeededRandom>(1)); };
    sim::CampaignPolicy policy(setup.policy, 1);
    std::vector<sim::CampaignEvent> events;
    set_back();
    policy.Act(*copy, events);
    for (auto _ : state) {
        state.PauseTiming();
        set_back();
        events.clear();
        state.ResumeTiming();
        policy.Act(*copy, events);
    }
}
BENCHMARK(BM_PolicyLook)->Unit(benchmark::kMicrosecond);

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
