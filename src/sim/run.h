// `mochuan-sim run`: idles a saved character on one map for a stretch of game time.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/game.h"
#include "flow/idle_run.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// The summary of a run: victories, defeats, dungeon waves and bosses won, maps opened, experience and
/// gold gained, items dropped by quality, enhancements, levels.
nlohmann::json RunSummary(const Game& game, const RunStart& start, int64_t seconds);

/// Registers `run --data-dir DIR --map NAME --seconds N [--seed S] [--wave-size 1|2|3]` with the idle
/// settings as options.
void AddRunCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
