#include "idle/entry_actions.h"

namespace mochuan {

// Placeholders until the dungeon and boss entry land: the automatic rules of the idle timer already call
// them and pay their fee only when they return true.
bool EnterDungeon(Game& /*game*/) {
    return false;
}

bool ChallengeBoss(Game& /*game*/) {
    return false;
}

}  // namespace mochuan
