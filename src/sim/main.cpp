// mochuan-sim: the game without a window, for players and designers who ask how a character progresses.
#include <CLI/CLI.hpp>

#include "campaign.h"
#include "commands.h"
#include "history.h"
#include "maps_command.h"
#include "run.h"
#include "script.h"
#include "tongji.h"

int main(int argc, char** argv) {
    CLI::App app{"mochuan-sim: the game without a window"};
    app.require_subcommand(1);
    int exit_code = 0;
    mochuan::sim::AddNewCommand(app, exit_code);
    mochuan::sim::AddInspectCommand(app, exit_code);
    mochuan::sim::AddScriptCommand(app, exit_code);
    mochuan::sim::AddRunCommand(app, exit_code);
    mochuan::sim::AddTongjiCommand(app, exit_code);
    mochuan::sim::AddHistoryCommand(app, exit_code);
    mochuan::sim::AddRestoreCommand(app, exit_code);
    mochuan::sim::AddMapsCommand(app, exit_code);
    mochuan::sim::AddCampaignCommands(app, exit_code);
    CLI11_PARSE(app, argc, argv);
    return exit_code;
}
