#include "world/fight_switch.h"

#include "engine/game.h"
#include "world/monster_waves.h"

namespace mochuan {

bool SpecialFightRunning(const Game& game) {
    return game.clock.enabled(TimerId::Tim_zhandou_fuben) || game.clock.enabled(TimerId::Tim_zhandou_Boss);
}

void StartIdling(Game& game) {
    GameState& s = game.state;
    s.fight.guaji_zhong = true;
    s.fight.guaiwu_count = static_cast<uint8_t>(s.fight.shuaguai + 1);
    game.clock.start(TimerId::Tim_zhandou);
    s.touch(dirty::kMaps);
}

void StopFighting(Game& game) {
    GameState& s = game.state;
    LeaveEveryFight(game);
    s.fight.log_ticks = 100;  // the next tick clears the log
}

void LeaveEveryFight(Game& game) {
    GameState& s = game.state;
    s.fight.guaji_zhong = false;
    game.clock.stop(TimerId::Tim_zhandou);
    game.clock.stop(TimerId::Tim_zhandou_fuben);
    game.clock.stop(TimerId::Tim_zhandou_Boss);
    // The save does not keep the wave counter: a run left by a load would make the next one start mid-way.
    s.fight.fuben_boshu = 0;
    for (int i = 0; i < kMonsterSlots; ++i) ClearMonsterSlot(s, i);
    s.touch(dirty::kMaps);
}

}  // namespace mochuan
