#include "persist/one_second_tick.h"

#include "engine/game.h"

namespace mochuan {

void OneSecondTick(Game& game) { ++game.state.autosave_ticks; }

}  // namespace mochuan
