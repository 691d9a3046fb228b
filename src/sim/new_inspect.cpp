/*
 * Registers the `new` and `inspect` subcommands. Each one holds the save folder, builds a
 * simulated game from shared options and prints the game's state as JSON. `new` holds the folder
 * with true, creates a character on the chosen martial path through NewGame and reports a failed
 * save. `inspect` holds it with false, loads through ContinueGame and treats a missing save file
 * as an error; its printed state also carries the side record and the offline seconds due. Options
 * live in shared pointers so the callbacks, which run after parsing, still see the parsed values;
 * every failure prints to standard error and sets exit_code to 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "flow/lifecycle.h"
#include "flow/side_record.h"
#include "persist/save_file.h"
#include "sim_game.h"
#include "state_json.h"

namespace mochuan::sim {
namespace {

// `seeded` records whether --seed was given at all, since a seed of 0 is a valid value and cannot
// mark its absence.
struct CommonOptions {
    std::string data_dir;
    uint64_t seed = 0;
    bool seeded = false;
};

// A seed reaches MakeSimGame only when `seeded` is set; otherwise it gets nullopt.
std::unique_ptr<Game> MakeGame(const CommonOptions& o) {
    return MakeSimGame(o.data_dir, o.seeded ? std::optional<uint64_t>(o.seed) : std::nullopt);
}

void AddDataDir(CLI::App& cmd, CommonOptions& o) {
    cmd.add_option("--data-dir", o.data_dir, "folder that holds save/")->required();
}

}  // namespace

void AddNewCommand(CLI::App& app, int& exit_code) {
    auto opts = std::make_shared<CommonOptions>();
    // Shared like `opts` so the callback reads the parsed value; the 1 only matters before
    // parsing, since --gongfa is required.
    auto gongfa = std::make_shared<int>(1);
    CLI::App* cmd = app.add_subcommand("new", "create a new character, save it and print its state as JSON");
    cmd->add_option("--gongfa", *gongfa, "martial path: 1 普功, 2 外功, 3 内功, 4 内外兼修")
        ->required()
        ->check(CLI::Range(1, 4));
    AddDataDir(*cmd, *opts);
    // `each` runs once per given value, so `seeded` turns true even for --seed 0.
    cmd->add_option("--seed", opts->seed, "seed of the game's random draws")
        ->each([opts](const std::string&) { opts->seeded = true; });
    cmd->callback([opts, gongfa, &exit_code] {
        const HeldSaveFolder held(opts->data_dir, true);
        if (held.refused()) {
            std::cerr << "mochuan-sim: " << held.error() << "\n";
            exit_code = 1;
            return;
        }
        // The game is built only after the hold succeeded, so nothing is loaded or written while
        // the folder is refused.
        auto game = MakeGame(*opts);
        // The cast cannot narrow: CLI::Range has already limited the path to 1..4.
        const PersistResult saved = NewGame(*game, static_cast<uint8_t>(*gongfa));
        if (!saved) {
            std::cerr << "mochuan-sim: " << saved.error << "\n";
            exit_code = 1;
            return;
        }
        std::cout << StateToJson(*game).dump(2) << "\n";
    });
}

void AddInspectCommand(CLI::App& app, int& exit_code) {
    auto opts = std::make_shared<CommonOptions>();
    CLI::App* cmd = app.add_subcommand(
        "inspect", "load DIR/save/save.sv as a start does and print its state and side record as JSON");
    AddDataDir(*cmd, *opts);
    cmd->callback([opts, &exit_code] {
        opts->seeded = true;  // inspecting draws nothing
        // Held even to read: a start may write the flag file, and a save going on beside it could take the
        // record away between save.sv and its reading.
        const HeldSaveFolder held(opts->data_dir, false);
        if (held.refused()) {
            std::cerr << "mochuan-sim: " << held.error() << "\n";
            exit_code = 1;
            return;
        }
        auto game = MakeGame(*opts);
        std::optional<SideRecord> record;
        // `record` stays empty when the load yields no side record, and is then printed as JSON
        // null.
        const PersistResult loaded = ContinueGame(*game, &record);
        // A load that succeeded but found no file still fails here: the message then names the
        // expected save path, while a failed load prints its own error.
        if (!loaded || loaded.file_missing) {
            std::cerr << "mochuan-sim: "
                      << (loaded ? "no save file at " + SaveFilePath(*game).string() : loaded.error) << "\n";
            exit_code = 1;
            return;
        }
        nlohmann::json out = StateToJson(*game);
        // Everything a restart brings back beyond save.sv, as the record of this save holds it.
        out["side_record"] = record ? SideRecordJson(*record) : nlohmann::json(nullptr);
        out["offline_seconds_due"] = game->state.session.offline_due.seconds;
        std::cout << out.dump(2) << "\n";
    });
}

}  // namespace mochuan::sim
