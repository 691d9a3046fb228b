// `mochuan-sim run`: idles a saved character on one map for a stretch of game time.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "flow/idle_run.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// What a run plays: the save, the map, the game time, the seed, the wave size and the idle settings; and how
/// many runs of consecutive seeds in how many threads (`--seeds`, `--jobs`; 0 for one run, or the cores).
struct RunOptions {
    std::string data_dir;
    std::string map;
    int64_t seconds = 0;
    std::optional<uint64_t> seed;
    int wave_size = 1;
    std::optional<std::string> hp_threshold;
    bool attack_potion = false, defence_potion = false, exp_potion = false;
    bool auto_dungeon = false, auto_boss = false;
    std::vector<std::string> sell, smelt;
    int seeds = 0;
    int jobs = 0;
};

/// Sets up the idle settings, the wave size and the map of `o` as the player would and starts idling; an
/// error when the game refuses (a bad threshold or quality word, a locked map).
std::optional<std::string> StartRun(Game& game, const RunOptions& o);

/// Adds the idle settings as options of `cmd`: `--hp-threshold T`, `--use-attack-potion`, … `--auto-boss`.
void AddIdleSettingOptions(CLI::App& cmd, RunOptions& o);

/// The summary of a run: victories, defeats, dungeon waves and bosses won, maps opened, experience and
/// gold gained, items dropped by quality, enhancements, levels.
nlohmann::json RunSummary(const Game& game, const RunStart& start, int64_t seconds);

/// Registers `run --data-dir DIR --map NAME --seconds N [--seed S] [--wave-size 1|2|3]` with the idle
/// settings as options.
void AddRunCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
