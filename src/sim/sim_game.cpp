#include "sim_game.h"
#include "flow/timers.h"

#include "flow/lifecycle.h"
#include "persist/save_file.h"

namespace mochuan::sim {

std::unique_ptr<Game> MakeSimGame(const std::string& data_dir, std::optional<uint64_t> seed) {
    const uint64_t s = seed ? *seed : SystemSeed();
    GameSettings settings;
    settings.data_dir = data_dir;
    settings.filler_seed = s ^ 0x9e3779b97f4a7c15ULL;  // the fillers draw apart from the fights
    return MakeGame(std::make_unique<SeededRandom>(s), settings);
}

std::optional<std::string> LoadForPlay(Game& game) {
    const PersistResult loaded = ContinueGame(game);
    if (!loaded) return loaded.error;
    if (loaded.file_missing) return "no save file at " + SaveFilePath(game).string();
    return std::nullopt;
}

std::optional<std::string> SaveAfterPlay(Game& game) {
    game.settings.write_files = true;
    // As the window closes: one save, working slots and all.
    const PersistResult saved = CloseGame(game);
    if (!saved) return saved.error;
    return std::nullopt;
}

}  // namespace mochuan::sim
