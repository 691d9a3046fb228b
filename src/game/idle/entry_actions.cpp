#include "idle/entry_actions.h"

#include "engine/game.h"

namespace mochuan {

// Placeholders until the dungeon and boss entry land: the automatic rules of the idle timer already call
// them and pay their fee only when they return true.
bool EnterDungeon(Game& /*game*/) {
    return false;
}

bool ChallengeBoss(Game& /*game*/) {
    return false;
}

void RestartCooldownCountdowns(Game& game) {
    GameState& s = game.state;
    if (s.fuben_lengque_shi + s.fuben_lengque_fen + s.fuben_lengque_miao > 1) {
        game.clock.start(TimerId::Tim_fuben);
        s.fuben_ready = false;
    }
    if (s.boss_lengque_shi + s.boss_lengque_fen + s.boss_lengque_miao > 0) {
        game.clock.start(TimerId::Tim_Boss);
        s.boss_ready = false;
    }
    s.touch(dirty::kMaps);
}

}  // namespace mochuan
