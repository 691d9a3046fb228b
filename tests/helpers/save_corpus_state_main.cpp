// mochuan_save_corpus_state DATA_DIR WALL_CLOCK: prints what the current game starts a corpus folder as, the
// expected.json beside its save/ (scripts/make_save_corpus.sh writes it with this).
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string_view>

#include "helpers/save_corpus.h"

int main(int argc, char** argv) {
    int64_t wall_clock = 0;
    const std::string_view clock = argc == 3 ? argv[2] : "";
    if (argc != 3 ||
        std::from_chars(clock.data(), clock.data() + clock.size(), wall_clock).ec != std::errc()) {
        std::cerr << "usage: mochuan_save_corpus_state DATA_DIR WALL_CLOCK (seconds since 1970)\n";
        return 2;
    }
    const nlohmann::json loaded = mochuan::testing::StartedSaveJson(argv[1], wall_clock);
    if (loaded.contains("error")) {
        std::cerr << "mochuan_save_corpus_state: " << loaded["error"].get<std::string>() << "\n";
        return 1;
    }
    std::cout << nlohmann::json{{"wall_clock", wall_clock}, {"loaded", loaded}}.dump() << "\n";
    return 0;
}
