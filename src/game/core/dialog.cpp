/*
 * Shows and hides the message dialog and writes program notes to the battle log. Each change marks
 * its dirty area so the window repaints it.
 */
#include "core/dialog.h"

#include "core/game_state.h"

namespace mochuan {

void ShowMessage(GameState& s, std::string text) {
    s.screen.dialog.text = std::move(text);
    s.screen.dialog.mode = DialogMode::Message;
    s.screen.dialog.visible = true;
    s.touch(dirty::kDialog);
}

void CloseDialog(GameState& s) {
    s.screen.dialog.visible = false;
    s.touch(dirty::kDialog);
}

void NoteToPlayer(GameState& s, std::string_view note) {
    LogNote(s.screen.battle_log, note);
    s.touch(dirty::kLog);
}

}  // namespace mochuan
