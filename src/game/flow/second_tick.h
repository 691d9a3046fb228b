// Timer1's second as a whole: the chores, the autosave and the backup with the save history's care, and the
// minutes of the progress figures.
#pragma once

#include "engine/game.h"

namespace mochuan {

/// The work of `Timer1`, once a second for the whole run: floors, filler refresh and potion cooldown
/// (`OneSecondChores`), the autosave (ticks 30, 90, 150, ...), the backup (ticks 60, 120, ...) and after a
/// good backup the save history's care (`KeepHistory`), then the progress figures' minute. With
/// `settings.write_files` off the counters run but nothing touches the disk. A failed autosave or backup
/// leaves the old files, keeps its message in `persist_error` and notes it in the battle log.
void OneSecondTick(Game& game);

}  // namespace mochuan
