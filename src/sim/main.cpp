#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"mochuan-sim: the game without a window"};
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
