// The wait after drinking an HP potion: a second potion is refused until it ends, three ticks of the
// one-second tick later.
#pragma once

#include <cstdint>

#include "core/game_state.h"

namespace mochuan {

/// Ticks of the potion-drinking cooldown.
inline constexpr int16_t kPotionCooldownTicks = 3;

/// One tick of the cooldown, when one runs: it ends on the third.
void RunPotionCooldown(GameState& s);

}  // namespace mochuan
