// The slow idle timer: selling and smelting dropped equipment by quality.
#pragma once

#include "core/game_state.h"
#include "engine/random.h"

namespace mochuan {

class Game;

/// `Tim_guaji2`: in slot order, sells the backpack's equipment of the ticked qualities 普通..天赐 for its
/// `jiage` and smelts that of the ticked qualities 完美..神话; other items stay where they are.
void IdleLootTick(Game& game);

/// The yield of smelting one piece of equipment: smelting points by quality, and for items above level 24
/// a chance of ingots. 完美 and 传说 draw r1 (the chance) and, when it succeeds above level 24, r2 (the
/// amount); 神话 draws only r2, and only above level 24. Returns false for the other qualities.
bool ApplySmeltYield(GameState& s, Random& rng, const ItemRecord& item);

}  // namespace mochuan
