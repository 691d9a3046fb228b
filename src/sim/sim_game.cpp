/*
 * Shared set-up for the simulator commands that play a save: guarding the save folder with an
 * instance lock, making seeded games, and loading and saving them through the same lifecycle calls
 * as the window. A command holds a HeldSaveFolder first, then makes its game with MakeSimGame,
 * calls LoadForPlay before playing and SaveAfterPlay at the end.
 */
#include "sim_game.h"
#include "flow/timers.h"

#include "flow/lifecycle.h"
#include "flow/saved_start.h"
#include "persist/file_layer.h"
#include "persist/instance_lock.h"
#include "persist/save_file.h"

namespace mochuan::sim {

HeldSaveFolder::HeldSaveFolder(const std::string& data_dir, bool make_folder) {
    GameSettings settings;
    settings.data_dir = data_dir;
    // The game is built only to learn the save folder of data_dir; its seed plays no part.
    const auto game = MakeGame(std::make_unique<SeededRandom>(0), settings);
    // Without make_folder, a missing folder leaves both lock_ and error_ empty, so refused() is
    // false.
    if (!make_folder && !Files().IsDir(game->save_dir())) return;
    lock_ = std::make_unique<InstanceLock>(game->save_dir());
    if (lock_->status() == InstanceLock::Status::HeldElsewhere) {
        error_ = "the save folder " + game->save_dir().string() +
                 " is in use by the game or another mochuan-sim (" + kAlreadyRunningText + ")";
    } else if (!lock_->acquired()) {
        error_ = lock_->error();
    } else {
        RemoveLeftoverTemporaryFiles(*game);
    }
}

HeldSaveFolder::~HeldSaveFolder() = default;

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
    // Set before CloseGame so that its save is written to disk.
    game.settings.write_files = true;
    // As the window closes: one save, working slots and all.
    const PersistResult saved = CloseGame(game);
    if (!saved) return saved.error;
    return std::nullopt;
}

}  // namespace mochuan::sim
