// `mochuan-sim script`: plays player commands, one a line, named after the game's operations.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// The words of one script line after the command's name.
using ScriptArgs = std::vector<std::string>;

/// One command a script may use. Later subsystems add their rows to the table in script.cpp.
struct ScriptCommand {
    std::string_view name;
    std::string_view usage;  // e.g. "SetWaveSize 1|2|3"
    std::string_view help;
    /// What is wrong with the arguments, or an empty text when they are good.
    std::string (*check)(const ScriptArgs& args);
    void (*run)(Game& game, const ScriptArgs& args);
};

/// Every command a script may use.
std::span<const ScriptCommand> ScriptCommands();

/// One checked line of a script.
struct ScriptStep {
    int line = 0;
    const ScriptCommand* command = nullptr;
    ScriptArgs args;
};

/// The first bad line of a script.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// Reads a whole script: blank lines and lines starting with '#' are skipped; every other line is a command
/// and its arguments, separated by blanks. An unknown command or a bad argument gives the first error and
/// no steps.
std::vector<ScriptStep> ParseScript(std::istream& in, std::optional<ScriptError>& error);

/// Plays the steps in order.
void RunScript(Game& game, const std::vector<ScriptStep>& steps);

/// Registers `script --data-dir DIR [--seed S] FILE` (FILE "-" reads standard input).
void AddScriptCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
