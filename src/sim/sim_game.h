// What the simulator's commands that play a saved game share: making the game and loading its save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/game.h"

namespace mochuan {
class InstanceLock;
}  // namespace mochuan

namespace mochuan::sim {

/// The save folder of `data_dir` held for the length of a command, as the window holds it: while the window
/// or another simulator has it, the command is refused before it reads or writes anything there. Once held,
/// what a crash left half-written in the folder is removed. A folder that does not exist is made only for
/// `make_folder` (the command `new`); without it there is no save to guard, and nothing is locked or made.
class HeldSaveFolder {
  public:
    HeldSaveFolder(const std::string& data_dir, bool make_folder);
    ~HeldSaveFolder();
    HeldSaveFolder(const HeldSaveFolder&) = delete;
    HeldSaveFolder& operator=(const HeldSaveFolder&) = delete;

    /// Whether the command must stop at once; `error()` says why, in one line.
    [[nodiscard]] bool refused() const { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    std::unique_ptr<InstanceLock> lock_;
    std::string error_;
};

/// A game on `data_dir` whose draws come from `seed`, or from the system when there is none.
std::unique_ptr<Game> MakeSimGame(const std::string& data_dir, std::optional<uint64_t> seed);

/// Loads `save/save.sv` and sets up the game as the window does after a load. A clear one-line error when
/// there is no save or it cannot be read.
std::optional<std::string> LoadForPlay(Game& game);

/// Ends play as closing the window does (the working slots hand their items back to the backpack, then the
/// game is saved, with the disk writes of the autosave turned back on); an error text on failure.
std::optional<std::string> SaveAfterPlay(Game& game);

}  // namespace mochuan::sim
