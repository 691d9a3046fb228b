// The one message window of the game: every notice and refusal, and the backpack-slot purchase question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mochuan {

struct GameState;

/// The two modes of the message dialog, told apart in the game by the OK button's caption.
enum class DialogMode : uint8_t { Message, SlotPurchase };

/// The one message window: a notice, a refusal, or the backpack-slot purchase question.
struct DialogState {
    bool visible = false;
    DialogMode mode = DialogMode::Message;
    std::string text;

    /// Caption of the OK button: "确定" for a message, "解锁" for a slot purchase.
    [[nodiscard]] const char* ok_caption() const { return mode == DialogMode::Message ? "确定" : "解锁"; }
};

/// Shows a notice or refusal in the message dialog (mode "确定"); replaces any text already shown.
void ShowMessage(GameState& s, std::string text);

/// Hides the dialog; its text and mode stay as they were.
void CloseDialog(GameState& s);

/// A note of the program to the player in the battle log (where it keeps its files, a save that failed).
void NoteToPlayer(GameState& s, std::string_view note);

}  // namespace mochuan
