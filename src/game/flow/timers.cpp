#include "flow/timers.h"

#include "combat/battle_tick.h"
#include "combat/special_fights.h"
#include "crafting/enhancement.h"
#include "idle/entry_actions.h"
#include "idle/idle_loop.h"
#include "idle/idle_loot.h"
#include "persist/one_second_tick.h"

namespace mochuan {
namespace {

struct TimerRow {
    TimerId id;
    TimerHandler work;
};

// One row a timer; each handler lives in its subsystem's folder.
constexpr TimerRow kTimerRows[] = {
    {TimerId::Timer1, OneSecondTick},
    {TimerId::Tim_zhandou, NormalBattleTick},
    {TimerId::Tim_zhandou_fuben, DungeonBattleTick},
    {TimerId::Tim_zhandou_Boss, BossBattleTick},
    {TimerId::Tim_guaji1, IdlePotionAndChallengeTick},
    {TimerId::Tim_guaji2, IdleLootTick},
    {TimerId::Tim_fuben, DungeonCountdownTick},
    {TimerId::Tim_Boss, BossCountdownTick},
    {TimerId::Tim_qianghua, EnhanceBlinkTick},
};

constexpr TimerTable Compose() {
    TimerTable table{};
    for (const TimerRow& row : kTimerRows) table[static_cast<size_t>(row.id)] = row.work;
    return table;
}

constexpr TimerTable kGameTimers = Compose();

}  // namespace

const TimerTable& GameTimers() {
    return kGameTimers;
}

std::unique_ptr<Game> MakeGame(std::unique_ptr<Random> rng, GameSettings settings) {
    return std::make_unique<Game>(std::move(rng), GameTimers(), std::move(settings));
}

}  // namespace mochuan
