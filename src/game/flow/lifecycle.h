// The flows that cross every subsystem: a new game, continuing a saved one, loading and saving by hand, and
// closing. Each is one function that names its steps in order. What a start restores beyond save.sv (plots,
// working slots, offline play, progress) comes back from the side record (flow/side_record.h).
#pragma once

#include <filesystem>
#include <optional>

#include "engine/game.h"
#include "flow/save_flow.h"
#include "flow/side_record.h"
#include "persist/persist_result.h"

namespace mochuan {

/// Fills the state of a new character of path `gongfa` (1..4) with its starter backpack; no files.
/// Draws the starter weapon: 17 attribute values, the quality count, then seven picks.
void SetUpNewCharacter(GameState& s, Random& rng, uint8_t gongfa);

/// The set-up that ends every start, new or loaded: skill names and paths, the shop tables, the statistics,
/// the first wave size with one monster a wave, and a full repaint.
void StartUp(Game& game);

/// What a load rebuilds because save.sv does not keep it: empty working slots (the side record fills them
/// next; a slot that kept its stack across a load would copy it), a closed item menu,
/// unlocked backpack slots from `beibao_last`, idle
/// production plots, the cooldown countdowns (`Tim_fuben` when the dungeon clock's parts sum above 1,
/// `Tim_Boss` above 0; a started countdown makes its button not ready), and no fight and no idling.
void RebuildAfterLoad(Game& game);

/// A new game of the chosen `gongfa`: the new character, the save at once, the flag file after it, then
/// `StartUp`, with a new progress log. The game is set up even when a file cannot be written; the result says
/// so.
PersistResult NewGame(Game& game, uint8_t gongfa);

/// Loads a save file: reads it (`ReadSaveFile`), then `RebuildAfterLoad`, the side record written with
/// that save (`FindSideRecord`: working slots, running plots and waiting products, offline options and
/// progress samples; without it the slots stay empty, every plot idle and the progress log starts anew),
/// and `StartUp`. The record taken is given in `record`. A file that cannot be read leaves the game as it
/// was; a missing one reads nothing, rebuilds, and says `file_missing`.
PersistResult LoadGameFrom(Game& game, const std::filesystem::path& path,
                           std::optional<SideRecord>* record = nullptr);

/// `LoadGameFrom` on save.sv.
PersistResult LoadGame(Game& game);

/// The start of a saved game: the flag file into `game_started`, then `LoadGame` (a save that loads without
/// its flag file gets it written again), then the offline play
/// due by its side record (`offline_due`, played by `PlayOfflineProgress`). The record taken is given in
/// `record`.
PersistResult ContinueGame(Game& game, std::optional<SideRecord>* record = nullptr);

/// The menu 存档: refused while a save or load runs; a failed save shows its reason in the dialog, a good one
/// says so in the battle log.
void SaveByHand(Game& game);

/// The menu 读档: refused while a save or load runs; otherwise `LoadGame`, the load of a start without its
/// offline play. An unreadable file shows its reason in the dialog and changes nothing; a missing one reads
/// nothing, is rebuilt from like every load, and the dialog says that the file is missing; a good one says
/// in the battle log how far back it went.
void LoadByHand(Game& game);

/// The close check of the main window: refused with "正在进行存读档操作，请稍后再试！" in the dialog while a
/// save or load runs; otherwise the game is saved, working slots included, so closing loses nothing. The
/// window closes only when the result is ok (on a failed save it may ask the player).
PersistResult CloseGame(Game& game);

/// The menu 退出: refused like the close check while a save or load runs; otherwise asks the window to
/// close (`exit_requested`), which then runs `CloseGame`.
void ExitGame(Game& game);

}  // namespace mochuan
