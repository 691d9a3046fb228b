// Entering a dungeon run and challenging the boss: the actions of the two entry buttons.
#pragma once

namespace mochuan {

class Game;

/// The click on "进入副本". Dungeon runs are not part of this build yet: it refuses, changes nothing and
/// returns false. Returns true when a run starts.
bool EnterDungeon(Game& game);

/// The click on "挑战BOSS". Boss challenges are not part of this build yet: it refuses, changes nothing
/// and returns false. Returns true when a challenge starts.
bool ChallengeBoss(Game& game);

/// After a load: the dungeon countdown `Tim_fuben` runs again when the dungeon clock's parts sum above 1
/// (one second in all does not restart it), the boss countdown `Tim_Boss` when the boss clock's sum above 0;
/// a running countdown shows on its button, which is then not ready.
void RestartCooldownCountdowns(Game& game);

}  // namespace mochuan
