/*
 * Registers the tongji subcommand, which runs the designers' statistics calculators without any
 * save: CharacterTongji on a fresh GameState with the chosen martial path, MonsterTongji at the
 * monster level, or both. The options live in a shared Options object that CLI11 fills before the
 * callback runs. The callback draws from one SeededRandom and prints each result's boxes as JSON.
 */
#include "tongji.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/number_text.h"
#include "engine/random.h"
#include "world/tongji.h"

namespace mochuan::sim {
namespace {

nlohmann::json Boxes(const TongjiBoxes& boxes, std::string_view suffix) {
    nlohmann::json j = nlohmann::json::object();
    for (size_t k = 0; k < boxes.size(); ++k)
        j[std::string(kTongjiBoxNames[k]) + std::string(suffix)] = static_cast<int64_t>(boxes[k]);
    return j;
}

// The calculators' tables have whole levels only: 1.5 is refused, not read as 1.
const CLI::Validator kWholeLevel(
    [](std::string& text) -> std::string {
        // An empty string accepts the text; anything that is not a whole number in int range is
        // refused here, before Range checks the bounds.
        return WholeNumberIn(text, INT_MIN, INT_MAX) ? std::string() : "must be a whole number";
    },
    "WHOLE");

}  // namespace

void AddTongjiCommand(CLI::App& app, int& exit_code) {
    struct Options {
        float dengji = 1;
        float dengji2 = 1;
        int gongfa = 1;
        std::optional<uint64_t> seed;
        bool character = false;
        bool monster = false;
    };
    // Held by shared_ptr so the fields the options are bound to outlive this function; the
    // callback keeps its own reference.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("tongji",
                                       "the designers' calculator (统计): averages of 2000 samples of a "
                                       "character of level --dengji in eight 神话 "
                                       "pieces of level --dengji2 (人物统计), and of a model monster of "
                                       "level --dengji2 (怪物统计), as JSON. "
                                       "No save is read or written.");
    cmd->add_option("--dengji", o->dengji, "人物等级: the character's level")
        ->required()
        ->check(kWholeLevel)
        ->check(CLI::Range(1, kTongjiMaxLevel));
    cmd->add_option("--dengji2", o->dengji2, "怪物等级: the monster's and the equipment's level")
        ->required()
        ->check(kWholeLevel)
        ->check(CLI::Range(1, kTongjiMaxLevel2));
    cmd->add_option("--gongfa", o->gongfa, "the character's martial path: 1 普功, 2 外功, 3 内功, 4 内外兼修")
        ->check(CLI::Range(1, 4));
    cmd->add_option("--seed", o->seed, "seed of the calculator's random draws");
    auto* character = cmd->add_flag("--character", o->character, "only 人物统计");
    // --monster excludes --character; giving neither runs both calculators.
    cmd->add_flag("--monster", o->monster, "only 怪物统计")->excludes(character);
    cmd->callback([o, &exit_code] {
        // Both calculators share this one generator, so when both run, the monster's draws follow
        // the character's.
        SeededRandom rng(o->seed ? *o->seed : SystemSeed());
        nlohmann::json out = nlohmann::json::object();
        const bool both = !o->character && !o->monster;
        if (both || o->character) {
            // A character of that path as a new game makes it; the calculator works on its own copy.
            GameState s;
            s.character.gongfa = static_cast<uint8_t>(o->gongfa);
            out["character"] = Boxes(CharacterTongji(s, rng, o->dengji, o->dengji2), "");
        }
        if (both || o->monster) out["monster"] = Boxes(MonsterTongji(rng, o->dengji2), "2");
        std::cout << out.dump(2) << "\n";
        exit_code = 0;
    });
}

}  // namespace mochuan::sim
