#include "run.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "engine/random.h"
#include "flow/idle_run.h"
#include "idle/idle_loop.h"
#include "progress/progress_log.h"
#include "seeds.h"
#include "sim_game.h"
#include "state_json.h"
#include "world/maps.h"

namespace mochuan::sim {
namespace {

// The log shows the lines since its last clear, and a fight clears it every hundred ticks: a run keeps the
// log only for its last stretch, longer than that.
constexpr int64_t kLogTailSeconds = 300;

// The quality boxes named by quality words: 普通..天赐 sell, 完美..神话 smelt.
std::optional<std::string> TickQualities(IdleSettings& g, const std::vector<std::string>& words, bool smelt) {
    for (const std::string& word : words) {
        const auto q = QualityFromWord(word);
        const bool smeltable = q && *q >= Quality::Wanmei;
        if (!q || smeltable != smelt) {
            return "--auto-" + std::string(smelt ? "smelt" : "sell") + ": " + word + " is not one of " +
                   (smelt ? "完美, 传说, 神话" : "普通, 优秀, 精良, 天赐");
        }
        SetIdleCheck(g, static_cast<IdleCheck>(static_cast<int>(IdleCheck::Putong) + static_cast<int>(*q)),
                     true);
    }
    return std::nullopt;
}

// The options as the plan of where and how to idle; the idle settings start from those the game holds.
std::optional<std::string> PlanOf(const Game& game, const RunOptions& o, IdlePlan& plan) {
    plan.map = o.map;
    plan.wave_size = o.wave_size;
    IdleSettings& g = plan.settings;
    g = game.state.screen.guaji_shezhi;
    if (o.hp_threshold) {
        g.shengming_text = *o.hp_threshold;
        g.shengming = true;
    }
    g.gongjiyao = g.gongjiyao || o.attack_potion;
    g.fangyuyao = g.fangyuyao || o.defence_potion;
    g.jingyanyao = g.jingyanyao || o.exp_potion;
    g.fuben = g.fuben || o.auto_dungeon;
    g.boss = g.boss || o.auto_boss;
    if (auto e = TickQualities(g, o.sell, false)) return e;
    if (auto e = TickQualities(g, o.smelt, true)) return e;
    return std::nullopt;
}

// Plays `seconds` of game time with the log kept only for the last stretch. False when the log lacks lines
// then: no clear came in that stretch (the fights stopped), and the run must be played again in full.
bool PlayKeepingLastLines(Game& game, int64_t seconds) {
    const int64_t tail = std::min(seconds, kLogTailSeconds);
    game.state.screen.battle_log.set_kept(false);
    PlayIdleTime(game, seconds - tail);
    game.state.screen.battle_log.set_kept(true);
    PlayIdleTime(game, tail);
    return game.state.screen.battle_log.complete();
}

}  // namespace

std::optional<std::string> StartRun(Game& game, const RunOptions& o) {
    IdlePlan plan;
    if (auto problem = PlanOf(game, o, plan)) return problem;
    return BeginIdling(game, plan);
}

void AddIdleSettingOptions(CLI::App& cmd, RunOptions& o) {
    cmd.add_option("--hp-threshold", o.hp_threshold, "drink an HP potion below this percentage (当生命<)");
    cmd.add_flag("--use-attack-potion", o.attack_potion, "使用攻击药剂");
    cmd.add_flag("--use-defence-potion", o.defence_potion, "使用防御药剂");
    cmd.add_flag("--use-exp-potion", o.exp_potion, "使用经验药剂");
    cmd.add_flag("--auto-dungeon", o.auto_dungeon, "自动副本");
    cmd.add_flag("--auto-boss", o.auto_boss, "自动Boss");
    cmd.add_option("--auto-sell", o.sell, "sell equipment of these qualities (普通 优秀 精良 天赐)")
        ->delimiter(',');
    cmd.add_option("--auto-smelt", o.smelt, "smelt equipment of these qualities (完美 传说 神话)")
        ->delimiter(',');
}

nlohmann::json RunSummary(const Game& game, const RunStart& start, int64_t seconds) {
    const GameState& s = game.state;
    const FightTally& t = s.session.tally;
    nlohmann::json by_quality = nlohmann::json::object();
    for (size_t q = 0; q < kQualities.size(); ++q) {
        by_quality[std::string(kQualities[q].word)] = t.equipment[q] - start.tally.equipment[q];
    }
    nlohmann::json opened = nlohmann::json::array();
    for (size_t k = 0; k < kMaps.size(); ++k) {
        if (s.world.ditu_jiesuo[k] && !start.ditu_jiesuo[k]) opened.push_back(std::string(kMaps[k].name));
    }
    // The counters grow by a hair more than 1 an event: rounded, the growth counts whole events.
    auto growth = [](float now, float before) {
        return static_cast<int64_t>(std::floor(static_cast<double>(now) - static_cast<double>(before) + 0.5));
    };
    const ProgressRates rates = RatesOf(s);
    return nlohmann::json{
        {"seconds", seconds},
        {"victories", t.victories - start.tally.victories},
        {"defeats", t.defeats - start.tally.defeats},
        {"dungeons_won", t.dungeon_victories - start.tally.dungeon_victories},
        {"bosses_won", t.boss_victories - start.tally.boss_victories},
        {"maps_unlocked", opened},
        {"enhancements",
         {{"successes", growth(s.achievements.qianghua_chenggong_cishu, start.qianghua_chenggong_cishu)},
          {"failures", growth(s.achievements.qianghua_shibai_cishu, start.qianghua_shibai_cishu)}}},
        {"experience_gained", t.jingyan - start.tally.jingyan},
        {"gold_from_victories", t.jinbi - start.tally.jinbi},
        {"gold_gained", static_cast<double>(s.character.jinbi) - start.jinbi},
        {"equipment_dropped", by_quality},
        {"stackables_dropped", t.stackables - start.tally.stackables},
        {"drops_lost_to_full_backpack", t.lost - start.tally.lost},
        {"level_start", static_cast<int>(start.dengji)},
        {"level_reached", static_cast<int>(s.character.dengji)},
        // The battle frame's figures at the end: the last ten minutes of game time.
        {"experience_per_hour", rates.jingyan_per_hour},
        {"gold_per_hour", rates.jinbi_per_hour},
        {"hours_to_next_level",
         rates.hours_to_next_level ? nlohmann::json(*rates.hours_to_next_level) : nlohmann::json(nullptr)},
    };
}

void AddRunCommand(CLI::App& app, int& exit_code) {
    auto o = std::make_shared<RunOptions>();
    CLI::App* cmd = app.add_subcommand(
        "run",
        "load a save, idle on a map for N seconds of game time, save, and print the state with a summary");
    cmd->add_option("--data-dir", o->data_dir, "folder that holds save/")->required();
    cmd->add_option("--map", o->map, "the map to idle on, e.g. 尚武村")->required();
    cmd->add_option("--seconds", o->seconds, "seconds of game time")
        ->required()
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--seed", o->seed, "seed of the game's random draws");
    cmd->add_option("--wave-size", o->wave_size, "monsters a wave (刷怪数量)")->check(CLI::Range(1, 3));
    AddIdleSettingOptions(*cmd, *o);
    cmd->add_option("--seeds", o->seeds,
                    "play N runs with seeds S, S+1, … and print the spread of their figures, saving nothing")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--jobs", o->jobs, "threads for --seeds (the number of cores by default)")
        ->check(CLI::PositiveNumber);
    cmd->callback([o, &exit_code] {
        auto fail = [&exit_code](const std::string& message) {
            std::cerr << "mochuan-sim: " << message << "\n";
            exit_code = 1;
        };
        // Held by the runs of many seeds too, which save nothing: the start of a load may write the flag
        // file.
        const HeldSaveFolder held(o->data_dir, false);
        if (held.refused()) return fail(held.error());
        if (o->seeds > 0) return RunManySeeds(*o, exit_code);
        const uint64_t seed = o->seed ? *o->seed : SystemSeed();
        std::unique_ptr<Game> game;
        RunStart start;
        // Muted at first; played again with the whole log kept in the rare run whose last stretch lacks
        // lines. The autosave keeps its rhythm but not its disk writes.
        for (const bool muted : {true, false}) {
            game = MakeSimGame(o->data_dir, seed);
            if (auto problem = LoadForPlay(*game)) return fail(*problem);
            if (auto problem = StartRun(*game, *o)) return fail(*problem);
            start = RunStartOf(*game);
            if (!muted) {
                PlayIdleTime(*game, o->seconds);
                break;
            }
            if (PlayKeepingLastLines(*game, o->seconds)) break;
        }
        nlohmann::json out = StateToJson(*game);
        out["summary"] = RunSummary(*game, start, o->seconds);
        if (auto problem = SaveAfterPlay(*game)) return fail(*problem);
        std::cout << out.dump(2) << "\n";
    });
}

}  // namespace mochuan::sim
