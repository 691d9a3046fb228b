// The always-running one-second tick's own chores: floors, filler values, potion cooldown and the count that
// makes the autosave and the backup due (flow/second_tick.h does those); and the save and load guard.
#pragma once

#include "core/game_state.h"
#include "persist/persist_result.h"

namespace mochuan {

class Game;

/// The refusal while a save or a load is in progress.
inline constexpr const char* kBusyMessage = "正在进行存读档操作，请稍后再试！";

/// The value that gold, ingots, level and experience are raised to when they fall below 1.
inline constexpr float kFloorValue = 0.00000102f;

/// Ticks of the potion-drinking cooldown.
inline constexpr int16_t kPotionCooldownTicks = 3;

/// What the count of one second makes due.
struct SecondDuties {
    bool save = false;  // the autosave: `autosave_ticks` was 29 before its increment (ticks 30, 90, 150, ...)
    bool backup = false;  // the backup: the count reached 60 (ticks 60, 120, ...) and starts again
};

/// The chores of `Timer1`'s second, in this order: floors, filler refresh (71 draws of `filler_rng`, most
/// cells then overwritten with current values), potion cooldown, then the autosave count; says what it made
/// due.
///
/// The refresh's draws for the cells that stay random are left to `SettleFillers`, which the end of
/// `Game::advance` and every save run: until then those cells hold an earlier refresh's values.
SecondDuties OneSecondChores(Game& game);

/// Draws the cells that stay random for the refreshes still due (`Game::filler_refreshes_due`): the draws of
/// all but the last are passed over, so the filler source ends where drawing every refresh would leave it.
void SettleFillers(Game& game);

/// Whether a save or a load is running (`cundang_zhong` or `dudang_zhong`).
bool SaveOrLoadInProgress(const Session& session);

}  // namespace mochuan
