#include "flow/second_tick.h"

#include "core/dialog.h"
#include "core/floors.h"
#include "flow/save_flow.h"
#include "inventory/potion_cooldown.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "progress/progress_log.h"

namespace mochuan {
namespace {

void Report(GameState& s, const PersistResult& result, const char* what) {
    if (result.ok) return;
    s.session.persist_error = what + result.error;
    NoteToPlayer(s, s.session.persist_error);
}

// The chores of `Timer1`'s second, in this order: floors, filler refresh, potion cooldown, then the count
// toward the autosave and the backup.
SecondDuties OneSecondChores(Game& game) {
    ApplyFloors(game.state);
    RefreshFillers(game);
    RunPotionCooldown(game.state);
    return CountSecond(game.state.session);
}

}  // namespace

void OneSecondTick(Game& game) {
    GameState& s = game.state;
    const SecondDuties due = OneSecondChores(game);
    if (game.settings.write_files) {
        if (due.save) Report(s, SaveGame(game), "自动存档失败：");
        if (due.backup) {
            const PersistResult backup = BackupSaveFile(game);
            Report(s, backup, "备份存档失败：");
            // The history copies the same save.sv that the backup has just found sound.
            if (backup) Report(s, KeepHistory(game), "存档历史未更新：");
        }
    }
    ProgressSecondTick(game);
}

}  // namespace mochuan
