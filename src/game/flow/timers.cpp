/*
 * Builds the game's timer table once, at compile time, from kTimerRows. Each row puts a handler
 * and an interval in the slot at its TimerId's index. MakeGame gives each new Game that shared
 * table, the settle function and a win-chance hook of its own.
 */
#include "flow/timers.h"

#include "combat/battle_tick.h"
#include "combat/special_fights.h"
#include "crafting/enhancement.h"
#include "flow/second_tick.h"
#include "flow/win_chance.h"
#include "idle/entry_actions.h"
#include "idle/idle_loop.h"
#include "idle/idle_loot.h"
#include "persist/one_second_tick.h"
#include "production/plots.h"

namespace mochuan {
namespace {

struct TimerRow {
    TimerId id;
    TimerHandler work;
    // Rows that give no interval fire every second.
    int32_t interval = 1000;  // milliseconds
};

// One row a timer: what it does (each handler lives in its subsystem's folder) and how often.
constexpr TimerRow kTimerRows[] = {
    {TimerId::Timer1, OneSecondTick},
    {TimerId::Tim_zhandou, NormalBattleTick},
    {TimerId::Tim_zhandou_fuben, DungeonBattleTick},
    {TimerId::Tim_zhandou_Boss, BossBattleTick},
    {TimerId::Tim_guaji1, IdlePotionAndChallengeTick, 2000},
    {TimerId::Tim_guaji2, IdleLootTick, 3000},
    {TimerId::Tim_fuben, DungeonCountdownTick},
    {TimerId::Tim_Boss, BossCountdownTick},
    {TimerId::Tim_qianghua, EnhanceBlinkTick, 80},
    {TimerId::Tim_zhongzhi0, PlotTimerTick<Producer::Farm, 0>},
    {TimerId::Tim_zhongzhi1, PlotTimerTick<Producer::Farm, 1>},
    {TimerId::Tim_zhongzhi2, PlotTimerTick<Producer::Farm, 2>},
    {TimerId::Tim_zhongzhi3, PlotTimerTick<Producer::Farm, 3>},
    {TimerId::Tim_caikuang0, PlotTimerTick<Producer::Mine, 0>},
    {TimerId::Tim_caikuang1, PlotTimerTick<Producer::Mine, 1>},
    {TimerId::Tim_caikuang2, PlotTimerTick<Producer::Mine, 2>},
    {TimerId::Tim_caikuang3, PlotTimerTick<Producer::Mine, 3>},
    {TimerId::Tim_siyang0, PlotTimerTick<Producer::Ranch, 0>},
    {TimerId::Tim_siyang1, PlotTimerTick<Producer::Ranch, 1>},
    {TimerId::Tim_siyang2, PlotTimerTick<Producer::Ranch, 2>},
    {TimerId::Tim_siyang3, PlotTimerTick<Producer::Ranch, 3>},
};

constexpr TimerTable Compose() {
    TimerTable table{};
    // A TimerId with no row keeps the table's value-initialized entry; an id listed twice keeps
    // its later row.
    for (const TimerRow& row : kTimerRows) table[static_cast<size_t>(row.id)] = {row.work, row.interval};
    return table;
}

// Built at compile time; GameTimers hands every game a reference to this single table.
constexpr TimerTable kGameTimers = Compose();

}  // namespace

const TimerTable& GameTimers() {
    return kGameTimers;
}

std::unique_ptr<Game> MakeGame(std::unique_ptr<Random> rng, GameSettings settings) {
    // The game is built with the timers first; the settle function and the hook are then set on
    // it. InstallWinChanceHook gives each game a memo of its own.
    auto game = std::make_unique<Game>(std::move(rng), GameTimers(), std::move(settings));
    game->set_settle(SettleFillers);
    InstallWinChanceHook(*game);
    return game;
}

}  // namespace mochuan
