// Which fight is on: idling on the chosen map, a dungeon run or a boss challenge, each with its battle timer.
// Here rather than beside the idle button because the wave builders and the fights end a run through it.
#pragma once

namespace mochuan {

class Game;

/// Whether a dungeon run or a boss challenge is being fought (its battle timer runs).
bool SpecialFightRunning(const Game& game);

/// Starts normal fighting with the chosen number of monsters a wave; the first tick builds the wave. The
/// end of a dungeon run and a lost boss fight return to idling through this.
void StartIdling(Game& game);

/// Stops every battle timer, resets the dungeon wave and the log counter (the next tick clears the log) and
/// empties the monster slots; the idle button reads "开始挂机" again.
void StopFighting(Game& game);

/// Out of every fight and of idling, without touching the log: battle timers stopped, the dungeon's wave
/// counter at 0, monster slots empty. A load starts so.
void LeaveEveryFight(Game& game);

}  // namespace mochuan
