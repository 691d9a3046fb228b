// The start of a saved game with its fall-back: when save.sv cannot be read the game names the problem and
// offers the backup save/备份.sv. The unreadable file is never overwritten by a new game; once the backup is
// taken it is kept aside as save.sv.bad before the next save replaces it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game.h"

namespace mochuan {

/// The first step of every start once the folder's lock is held (the window's and the simulator's): removes
/// the temporary files that a crash in the middle of a write left in the save folder and its history.
void RemoveLeftoverTemporaryFiles(const Game& game);

/// How the start of a saved game goes on.
struct SavedStart {
    enum class Next : uint8_t {
        Play,         // save.sv is loaded
        OfferBackup,  // save.sv cannot be read: ask `text`; a yes goes on with `StartFromBackup`
        Stop,         // save.sv cannot be read and there is no backup: tell `text`, and the start ends
    };
    Next next = Next::Play;
    std::string text;
};

/// The start of a saved game: `ContinueGame`, and when save.sv is missing or cannot be read, the question
/// that names the problem and offers the backup, or the last word when there is no backup either.
SavedStart StartSavedGame(Game& game);

/// What taking the backup came to.
struct BackupStart {
    bool ok = false;
    /// When not ok: why the backup cannot be read either, which ends the start. When ok: a note for the
    /// player about the unreadable file kept aside, or why it could not be (a file far longer than any save
    /// is not kept); empty when there was none to keep.
    std::string text;
};

/// The answer yes to `StartSavedGame`'s question: loads save/备份.sv (`LoadGameFrom`) and keeps the
/// unreadable save.sv aside as save.sv.bad.
BackupStart StartFromBackup(Game& game);

}  // namespace mochuan
