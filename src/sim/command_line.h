// The simulator's whole command line, apart from main(), so that the tests run it in their own process.
#pragma once

namespace mochuan::sim {

/// Parses the arguments, runs the subcommand they name and returns the program's exit code.
int RunCommandLine(int argc, char** argv);

}  // namespace mochuan::sim
