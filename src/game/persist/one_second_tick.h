// What the always-running one-second tick does for the save file: the filler values and the count that makes
// the autosave and the backup due (flow/second_tick.h runs the second's chores in order); and the save and
// load guard.
#pragma once

#include "core/game_state.h"
#include "persist/persist_result.h"

namespace mochuan {

class Game;

/// The refusal while a save or a load is in progress.
inline constexpr const char* kBusyMessage = "正在进行存读档操作，请稍后再试！";

/// What the count of one second makes due.
struct SecondDuties {
    bool save = false;  // the autosave: `autosave_ticks` was 29 before its increment (ticks 30, 90, 150, ...)
    bool backup = false;  // the backup: the count reached 60 (ticks 60, 120, ...) and starts again
};

/// The filler refresh of one second: 71 draws of `filler_rng`, most cells then overwritten with current
/// values. The draws for the cells that stay random are left to `SettleFillers`, which the end of
/// `Game::advance` and every save run: until then those cells hold an earlier refresh's values.
void RefreshFillers(Game& game);

/// Counts one second toward the autosave and the backup, and says what it made due.
SecondDuties CountSecond(Session& session);

/// Draws the cells that stay random for the refreshes still due (`Game::filler_refreshes_due`): the draws of
/// all but the last are passed over, so the filler source ends where drawing every refresh would leave it.
void SettleFillers(Game& game);

/// Whether a save or a load is running (`cundang_zhong` or `dudang_zhong`).
bool SaveOrLoadInProgress(const Session& session);

}  // namespace mochuan
