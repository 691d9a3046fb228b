// `mochuan-sim history` and `mochuan-sim restore`: the save history of a data folder, listed and restored.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/game.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// The history's copies, newest first, each read from its file: `name`, `time` (UTC), `seconds` since the
/// epoch, and `dengji`, `jinbi` and `map` (the furthest unlocked map), or `error` for a copy that cannot be
/// read.
nlohmann::json HistoryToJson(const Game& game);

/// Registers `history --data-dir DIR`.
void AddHistoryCommand(CLI::App& app, int& exit_code);

/// Registers `restore --data-dir DIR NAME`.
void AddRestoreCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
