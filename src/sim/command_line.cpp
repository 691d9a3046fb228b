/*
 * Builds the simulator's command line, where each Add…Command registers one subcommand that sets
 * the shared exit_code when its callback runs.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>

#include "campaign.h"
#include "commands.h"
#include "history.h"
#include "maps_command.h"
#include "run.h"
#include "script.h"
#include "tongji.h"

namespace mochuan::sim {

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"mochuan-sim: the game without a window"};
    // Exactly one subcommand must be named; CLI11 rejects none or two.
    app.require_subcommand(1);
    int exit_code = 0;
    AddNewCommand(app, exit_code);
    AddInspectCommand(app, exit_code);
    AddScriptCommand(app, exit_code);
    AddRunCommand(app, exit_code);
    AddTongjiCommand(app, exit_code);
    AddHistoryCommand(app, exit_code);
    AddRestoreCommand(app, exit_code);
    AddMapsCommand(app, exit_code);
    AddCampaignCommands(app, exit_code);
    // On a parse error CLI11_PARSE returns its own exit code, so exit_code is only returned after
    // a callback ran.
    CLI11_PARSE(app, argc, argv);
    return exit_code;
}

}  // namespace mochuan::sim
