#include "core/dialog.h"

#include "core/game_state.h"

namespace mochuan {

void ShowMessage(GameState& s, std::string text) {
    s.dialog.text = std::move(text);
    s.dialog.mode = DialogMode::Message;
    s.dialog.visible = true;
    s.touch(dirty::kDialog);
}

void CloseDialog(GameState& s) {
    s.dialog.visible = false;
    s.touch(dirty::kDialog);
}

void NoteToPlayer(GameState& s, std::string_view note) {
    LogNote(s.battle_log, note);
    s.touch(dirty::kLog);
}

}  // namespace mochuan
