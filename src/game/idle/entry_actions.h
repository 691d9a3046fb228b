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

}  // namespace mochuan
