// The simulator's subcommands. Each adds itself to the command line and sets the exit code when it runs.
#pragma once

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// `new`: creates a new game as the creation window would and prints its state.
void AddNewCommand(CLI::App& app, int& exit_code);
/// `inspect`: loads a save and prints its state.
void AddInspectCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
