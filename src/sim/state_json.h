// The game state as JSON: every saved variable under its own name, the derived statistics and the dialog.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/game.h"

namespace mochuan {

/// A Single as the double with the same shortest decimal form, so the JSON shows 1.000101, not 1.00010097.
double SingleForJson(float v);

nlohmann::json ToJson(const ItemRecord& r);
nlohmann::json ToJson(const SkillRecord& r);
nlohmann::json ToJson(const MonsterRecord& r);

/// What the rules show on the window's controls, by control name ("Lab_jinbi(0)": {"caption": …}).
nlohmann::json ControlsToJson(const GameState& s);

/// The whole state of a game.
nlohmann::json StateToJson(const Game& game);

}  // namespace mochuan
