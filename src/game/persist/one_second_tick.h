// The always-running one-second tick: floors, filler values, potion cooldown, autosave and backup.
#pragma once

namespace mochuan {

class Game;

/// The work of `Timer1`, once a second for the whole run.
void OneSecondTick(Game& game);

}  // namespace mochuan
