// Saves two different games in turn, for ever, into DATA_DIR/save/save.sv. The crash-safety test kills it at
// random moments and checks that save.sv always loads as one of the two. Writes one byte to standard output
// once its first save is complete.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "flow/save_flow.h"
#include "flow/timers.h"
#include "helpers/persist_states.h"
#include "persist/save_file.h"

int main(int argc, char** argv) {
    using namespace mochuan;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    GameSettings settings;
    settings.data_dir = argv[1];
    Game a(std::make_unique<SeededRandom>(1), GameTimers(), settings);
    Game b(std::make_unique<SeededRandom>(2), GameTimers(), settings);
    testing_states::SaveLoopGames(a.state, b.state);
    for (unsigned long n = 0;; ++n) {
        const PersistResult r = SaveGame(n % 2 == 0 ? b : a);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            return 1;
        }
        if (n == 0) {
            const char ready = 'r';
            if (::write(STDOUT_FILENO, &ready, 1) != 1) return 1;
        }
    }
}
