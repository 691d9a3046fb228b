// mochuan-sim: the game without a window, for players and designers who ask how a character progresses.
#include "command_line.h"

int main(int argc, char** argv) {
    return mochuan::sim::RunCommandLine(argc, argv);
}
