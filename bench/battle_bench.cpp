// How fast the game plays itself: game seconds per wall second of normal idling with the battle log on,
// and bare battle ticks, for waves of one and of three monsters.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/battle_tick.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "idle/idle_loop.h"
#include "inventory/equipment_slots.h"
#include "world/maps.h"

namespace mochuan {
namespace {

// A new 普功 character with the starter weapon worn, idling on 尚武村; the autosave keeps its rhythm but does
// not write.
std::unique_ptr<Game> IdlingGame(int wave_size) {
    GameSettings settings;
    settings.data_dir = "/nonexistent";
    settings.write_files = false;
    auto game = MakeGame(std::make_unique<SeededRandom>(20261212), settings);
    SetUpNewCharacter(game->state, game->rng(), 1);
    StartUp(*game);
    EquipFromBackpack(game->state, 0, 0);
    SetWaveSize(*game, wave_size);
    SelectMap(*game, 0);
    ToggleIdle(*game);
    game->advance(600 * 1000);  // past the first levels, with a full backpack: the steady state of long runs
    return game;
}

// One iteration is one second of game time through the clock: the one-second tick and a battle tick.
void BM_GameSeconds(benchmark::State& state) {
    auto game = IdlingGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game->advance(1000);
        benchmark::DoNotOptimize(game->state.character.shengming_now);
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["log_lines"] = static_cast<double>(game->state.screen.battle_log.line_count());
}
BENCHMARK(BM_GameSeconds)->Arg(1)->Arg(3)->ArgName("wave");

// One iteration is one battle tick, fired directly.
void BM_BattleTicks(benchmark::State& state) {
    auto game = IdlingGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NormalBattleTick(*game);
        benchmark::DoNotOptimize(game->state.character.shengming_now);
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleTicks)->Arg(1)->Arg(3)->ArgName("wave");

// A whole game day per iteration with the battle log kept, as the window plays it: at most 43 ms for waves
// of three, two million game seconds a wall second.
void BM_GameDay(benchmark::State& state) {
    auto game = IdlingGame(static_cast<int>(state.range(0)));
    for (auto _ : state) game->advance(86400LL * 1000);
    state.SetItemsProcessed(state.iterations() * 86400);
}
BENCHMARK(BM_GameDay)->Arg(1)->Arg(3)->ArgName("wave")->Unit(benchmark::kMillisecond);

// A whole game day per iteration with the log muted, as `mochuan-sim run` plays all but its last minutes and
// `run --seeds` and `maps` play every run: five million game seconds a wall second, at most 17 ms a day.
void BM_GameDayWithoutLog(benchmark::State& state) {
    auto game = IdlingGame(static_cast<int>(state.range(0)));
    game->state.screen.battle_log.set_kept(false);
    for (auto _ : state) game->advance(86400LL * 1000);
    state.SetItemsProcessed(state.iterations() * 86400);
}
BENCHMARK(BM_GameDayWithoutLog)->Arg(1)->Arg(3)->ArgName("wave")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mochuan
