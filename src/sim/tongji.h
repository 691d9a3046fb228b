// `mochuan-sim tongji`: the designers' balancing calculator, without touching any game.
#pragma once

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// Registers `tongji --dengji L --dengji2 M [--gongfa N] [--seed S] [--character|--monster]`.
void AddTongjiCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
