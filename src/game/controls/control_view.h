// One view of the texts: every caption, label, bar width and tick that the rules set, computed from the
// state by the game's control names ("Lab_jinbi(0)", "lab_shengming", "Cmd_kaishiguaji"). The window shows
// these; the simulator prints them as `controls`. No caption is assembled anywhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace mochuan {

/// What the rules set on one control. Only the properties the rules set are present.
struct ControlValue {
    std::string name;                    // "Lab_jinbi(0)", with the index of an indexed control
    std::optional<std::string> caption;  // the caption of a label or button, the text of a text box
    std::optional<int> width;            // the width of a bar in the game's twips ...
    int full = 0;                        // ... out of this width when full
    std::optional<bool> visible;
    std::optional<bool> value;           // a check box or option button is ticked
    std::optional<uint32_t> colour;      // 0xRRGGBB: a button's back colour, a label's text colour
    std::optional<std::string> picture;  // the picture's path as the game names it

    bool operator==(const ControlValue&) const = default;
};

/// Full width of the battle frame's HP bar in twips (the character panel's bars are `kPanelBarTwips`
/// wide, a monster's `kMonsterBarFull`).
inline constexpr int kHeroBarFull = 1175;

/// The controls of the given dirty areas (`dirty::kAll` for every control, the fixed texts included), in
/// the order of the window's areas.
std::vector<ControlValue> ViewControls(const GameState& s, dirty::Areas areas = dirty::kAll);

/// The value of one control, as `ViewControls` computes it; none for a name the rules set nothing on.
std::optional<ControlValue> ViewControl(const GameState& s, std::string_view name);

}  // namespace mochuan
