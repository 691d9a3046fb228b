// What the simulator's commands that play a saved game share: making the game and loading its save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/game.h"

namespace mochuan::sim {

/// A game on `data_dir` whose draws come from `seed`, or from the system when there is none.
std::unique_ptr<Game> MakeSimGame(const std::string& data_dir, std::optional<uint64_t> seed);

/// Loads `save/save.sv` and sets up the game as the window does after a load. A clear one-line error when
/// there is no save or it cannot be read.
std::optional<std::string> LoadForPlay(Game& game);

/// Ends play as closing the window does (the working slots hand their items back to the backpack, then the
/// game is saved, with the disk writes of the autosave turned back on); an error text on failure.
std::optional<std::string> SaveAfterPlay(Game& game);

}  // namespace mochuan::sim
