// The one table of the player's controls: every button, box, slot and menu item the player can use, by the
// name the game gives it, with the events it takes and the operation each event runs. The window wires its
// widgets to these rows by name; `mochuan-sim script` plays the same rows with Click, RightClick,
// DoubleClick, MouseMove, Type and Close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mochuan {

class Game;

/// What the player does to a control.
enum class ControlEvent : uint8_t { Click, RightClick, DoubleClick, MouseMove, TextChanged, Close };
inline constexpr size_t kControlEventCount = 6;

/// The window, dialog or frame a control lives on. A control of one that is hidden does nothing.
enum class ControlWindow : uint8_t {
    Main,          // Frm_main, always shown to the rules (the boss key only hides it from the player)
    ItemMenu,      // the backpack's menu Fram_youjian
    TakeOut,       // the warehouse's buttons 取出 and 取消
    Dialog,        // the message dialog
    IdleSettings,  // Frm_guajishezhi 挂机设置
    Tongji,        // Frm_tongji 统计
};

struct GameState;

/// Whether `window` is shown in `s`.
bool ControlWindowShown(const GameState& s, ControlWindow window);

/// The event's verb in scripts: "Click", "RightClick", "DoubleClick", "MouseMove", "Type", "Close".
std::string_view EventVerb(ControlEvent event);
/// The event of a script verb.
std::optional<ControlEvent> EventFromVerb(std::string_view verb);

/// One event as the player makes it: the index of an indexed control, and the new text of a text box.
struct ControlInput {
    int index = -1;
    std::string_view text;
};

/// The operation an event runs. `arg` is the row's own value (the map of a map button, the box of a check
/// box), `in` what the player did.
using ControlHandler = void (*)(Game& game, int arg, const ControlInput& in);

/// One control of the game.
struct ControlRow {
    std::string_view name;  // as the game names it: "Cmd_kaishiguaji", "pic_beibao", "存档"
    int first = -1;         // the index range of an indexed control ("Opt_shuaguai(0..2)"); -1 when single
    int last = -1;
    int arg = 0;
    ControlWindow window = ControlWindow::Main;
    /// The events the control takes, by `ControlEvent`. An event taken without a handler changes no rule:
    /// the window only shows or hides a card for it.
    std::array<bool, kControlEventCount> takes{};
    std::array<ControlHandler, kControlEventCount> on{};
    std::string_view help;  // what the control is, for the simulator's help

    [[nodiscard]] bool indexed() const { return first >= 0; }
    [[nodiscard]] bool Takes(ControlEvent e) const { return takes[static_cast<size_t>(e)]; }
    [[nodiscard]] ControlHandler Handler(ControlEvent e) const { return on[static_cast<size_t>(e)]; }
};

/// Every control, in the order of the window's areas.
std::span<const ControlRow> Controls();

/// The row of a control name, or null.
const ControlRow* FindControl(std::string_view name);

/// The name of control `row` with index `index` as the window and the view write it: "Opt_shuaguai(2)",
/// or just the name of a single control.
std::string ControlName(std::string_view name, int index = -1);

/// Splits "Opt_shuaguai(2)" into the name and the index; a name without an index gives index -1.
std::pair<std::string_view, int> SplitControlName(std::string_view full);

/// Whether `event` on `name` with `index` can be played; the reason when it cannot (an unknown control, an
/// event it does not take, an index missing, out of range, or given to a single control).
[[nodiscard]] std::optional<std::string> CheckControlEvent(std::string_view name, ControlEvent event,
                                                           int index);

/// Plays one event through the table; returns the reason when it cannot be played, and then changes nothing.
/// An event on a control of a hidden window is played and does nothing.
[[nodiscard]] std::optional<std::string> SendControl(Game& game, std::string_view name, ControlEvent event,
                                                     int index = -1, std::string_view text = {});

/// `SendControl` with a click.
[[nodiscard]] inline std::optional<std::string> ClickControl(Game& game, std::string_view name,
                                                             int index = -1) {
    return SendControl(game, name, ControlEvent::Click, index);
}

/// `SendControl` for a program's own presses (the simulator's player, a script checked before it runs, a
/// widget wired from its row): their names and indices come from the table, so a refusal is a fault of the
/// program, never of the player, and throws `std::logic_error` with the reason.
void Press(Game& game, std::string_view name, ControlEvent event, int index = -1, std::string_view text = {});

/// `Press` with a click.
inline void PressClick(Game& game, std::string_view name, int index = -1) {
    Press(game, name, ControlEvent::Click, index);
}

}  // namespace mochuan
