/*
 * Lists and restores a data folder's save history for the `history` and `restore` subcommands.
 * Both callbacks hold the save folder before they build a game, and keep holding it until they
 * finish. `history` turns each entry that ReadHistory returns into JSON and prints the array.
 * `restore` first loads the current game and then restores the named copy, either over that game
 * or over the lost save. It then saves, writes the flag file and prints the state. Every failure
 * is written to stderr and sets exit code 1.
 */
#include "history.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/history_flow.h"
#include "flow/lifecycle.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "sim_game.h"
#include "state_json.h"

namespace mochuan::sim {
namespace {

struct HistoryOptions {
    std::string data_dir;
    std::string name;
};

// Restoring draws nothing; the seed only fixes the fillers.
std::unique_ptr<Game> MakeQuietGame(const std::string& data_dir) {
    return MakeSimGame(data_dir, 0);
}

}  // namespace

// Both the readable time and the raw seconds are kept, so the entries can be shown and compared.
// An entry whose file could not be read carries its error in place of dengji, jinbi and map.
nlohmann::json HistoryToJson(const Game& game) {
    nlohmann::json out = nlohmann::json::array();
    for (const HistoryEntry& e : ReadHistory(game)) {
        nlohmann::json j{{"name", e.name}, {"time", HistoryTimeText(e.time)}, {"seconds", e.time}};
        if (e.ok) {
            j["dengji"] = SingleForJson(e.dengji);
            j["jinbi"] = SingleForJson(e.jinbi);
            j["map"] = e.map;
        } else {
            j["error"] = e.error;
        }
        out.push_back(std::move(j));
    }
    return out;
}

void AddHistoryCommand(CLI::App& app, int& exit_code) {
    // The options sit in a shared_ptr so that they outlive this function and are still valid when
    // CLI11 runs the callback after parsing.
    auto o = std::make_shared<HistoryOptions>();
    CLI::App* cmd =
        app.add_subcommand("history", "list the copies of DIR/save/history as JSON, newest first");
    cmd->add_option("--data-dir", o->data_dir, "folder that holds save/")->required();
    cmd->callback([o, &exit_code] {
        // Held to read too: the minute's care of the history removes copies while it runs.
        const HeldSaveFolder held(o->data_dir, false);
        if (held.refused()) {
            std::cerr << "mochuan-sim: " << held.error() << "\n";
            exit_code = 1;
            return;
        }
        std::cout << HistoryToJson(*MakeQuietGame(o->data_dir)).dump(2) << "\n";
    });
}

void AddRestoreCommand(CLI::App& app, int& exit_code) {
    auto o = std::make_shared<HistoryOptions>();
    CLI::App* cmd = app.add_subcommand(
        "restore", "put the current game into the history, restore the copy NAME, save and print its state");
    cmd->add_option("--data-dir", o->data_dir, "folder that holds save/")->required();
    cmd->add_option("name", o->name, "a copy's name as `history` lists it, e.g. 20261213-054800.sv")
        ->required();
    cmd->callback([o, &exit_code] {
        auto fail = [&exit_code](const std::string& message) {
            std::cerr << "mochuan-sim: " << message << "\n";
            exit_code = 1;
        };
        const HeldSaveFolder held(o->data_dir, false);
        // `return fail(...)` compiles because fail returns void, so each step can report and stop
        // in one line.
        if (held.refused()) return fail(held.error());
        auto game = MakeQuietGame(o->data_dir);
        PersistResult restored;
        // A current save that fails to load is only warned about. The restore then goes over the
        // lost save, and nothing is put into the history.
        if (auto problem = LoadForPlay(*game)) {
            std::cerr << "mochuan-sim: " << *problem << "; there is no current game to keep\n";
            restored = RestoreOverLostSave(*game, o->name);
        } else {
            restored = RestoreFromHistory(*game, o->name);
        }
        if (!restored) return fail(restored.error);
        // The restored copy lives only in memory until this save, and the flag file is written
        // only after the save succeeds.
        if (auto problem = SaveAfterPlay(*game)) return fail(*problem);
        if (const PersistResult flag = WriteFlagFile(game->save_dir()); !flag) return fail(flag.error);
        std::cout << StateToJson(*game).dump(2) << "\n";
    });
}

}  // namespace mochuan::sim
