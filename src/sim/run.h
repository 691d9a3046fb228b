// `mochuan-sim run`: idles a saved character on one map for a stretch of game time.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"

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

/// The idle settings of `o` set as the player sets them in 挂机设置; an error text for a bad one.
std::optional<std::string> ApplyOptions(Game& game, const RunOptions& o);

/// Chooses the wave size and the map `o.map` and starts idling as the player would; an error when the game
/// refuses.
std::optional<std::string> ChooseMapAndIdle(Game& game, const RunOptions& o);

/// Adds the idle settings as options of `cmd`: `--hp-threshold T`, `--use-attack-potion`, … `--auto-boss`.
void AddIdleSettingOptions(CLI::App& cmd, RunOptions& o);

/// What a run achieved: fights, experience, gold, drops and levels between `start` and now.
struct RunStart {
    float dengji = 0;
    float jinbi = 0;
    FightTally tally{};
    std::array<bool, kMapCount> ditu_jiesuo{};
    float qianghua_chenggong_cishu = 0;
    float qianghua_shibai_cishu = 0;
};

/// What a run starts from in `game`.
RunStart RunStartOf(const Game& game);

/// The summary of a run: victories, defeats, dungeon waves and bosses won, maps opened, experience and
/// gold gained, items dropped by quality, enhancements, levels.
nlohmann::json RunSummary(const Game& game, const RunStart& start, int64_t seconds);

/// Registers `run --data-dir DIR --map NAME --seconds N [--seed S] [--wave-size 1|2|3]` with the idle
/// settings as options.
void AddRunCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
