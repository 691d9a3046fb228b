// The flows of the save history and of carrying a save to another computer: restoring a copy, exporting
// the current game and importing a file. Each puts the current game into the history before it replaces
// it, and loads through `LoadGameFrom`, so a restored game is rebuilt like any loaded one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "persist/persist_result.h"

namespace mochuan {

/// One copy as the restore list shows it, read from its own file.
struct HistoryEntry {
    std::string name;
    int64_t time = 0;
    bool ok = false;
    std::string error;  // why the copy cannot be read, when it cannot
    float dengji = 0;
    float jinbi = 0;
    /// The furthest map the copy has unlocked: the file does not keep the map being played.
    std::string map;
};

/// Every copy read from its file, newest first.
std::vector<HistoryEntry> ReadHistory(const Game& game);

/// Whether the file at `path` reads as a whole game (a file far longer than any save is refused before it
/// is read); the reason when it does not. Reads nothing into the game and writes nothing.
PersistResult CheckSaveFile(const Game& game, const std::filesystem::path& path);

/// Puts the game as it stands into the history, with its side record (the bytes a save would write now).
PersistResult KeepCurrentGameInHistory(Game& game);

/// Restores the history's copy `name`: refused while a save or load runs, for a name that is not in the
/// history and for a copy that does not decode, each leaving everything as it was; otherwise the current
/// game goes into the history first, then the copy is loaded. The next save writes it to save.sv.
PersistResult RestoreFromHistory(Game& game, std::string_view name);

/// Restores the history's copy `name` in place of a save.sv that cannot be read: there is no current game to
/// keep, so the copy, once checked, is loaded as it is. The next save writes it to save.sv.
PersistResult RestoreOverLostSave(Game& game, std::string_view name);

/// Saves the game, so that save.sv is current, and copies save.sv to `target` (atomically), with its side
/// record beside it (`CompanionRecordPath`).
PersistResult ExportSave(Game& game, const std::filesystem::path& target);

/// Loads the save file `source` from another place: refused, changing nothing, while a save or load runs
/// and for a file that does not decode as a whole game (`CheckSaveFile`); otherwise the current game goes
/// into the history first, then the file is loaded with the record beside it when it matches. The next save
/// writes it to save.sv.
PersistResult ImportSave(Game& game, const std::filesystem::path& source);

// The menu items 恢复存档, 导出存档 and 导入存档 as the player uses them: the window chooses the copy or the
// file and asks the question these give; the flows run the operation and tell the player how it went, a
// refusal in the dialog and a success in the battle log.

/// The question before restoring the copy that the list shows as made at `time`.
std::string RestoreQuestion(std::string_view time);

/// The menu 恢复存档, once the player said yes: `RestoreFromHistory` of copy `name`, made at `time` as the
/// list shows it.
PersistResult RestoreByHand(Game& game, std::string_view name, std::string_view time);

/// The menu 导出存档, once the file is chosen: `ExportSave` to `target`.
PersistResult ExportByHand(Game& game, const std::filesystem::path& target);

/// The check of the menu 导入存档 before its question: `CheckSaveFile`, so that a file that is no save is
/// refused at once and nothing changes.
PersistResult CheckImportByHand(Game& game, const std::filesystem::path& source);

/// The question before importing `source`.
std::string ImportQuestion(const std::filesystem::path& source);

/// The menu 导入存档, once the player said yes: `ImportSave` of `source`.
PersistResult ImportByHand(Game& game, const std::filesystem::path& source);

}  // namespace mochuan
