// Smelting: good equipment and skill books become smelting points, and 10000 points buy one random item or a
// new piece of the character's level from the exchange.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/game_state.h"
#include "engine/random.h"

namespace mochuan {

class Game;

/// The points one exchange costs.
inline constexpr float kExchangePoints = 10000;

/// The yield of smelting one piece of equipment: 5, 10 or 15 points for 完美, 传说 and 神话, and above level
/// 24 a chance of ingots. 完美 and 传说 draw r1 (the chance) whatever the level and, when it succeeds above
/// level 24, r2 (the amount); 神话 draws only the amount, and only above level 24. Returns false, changing
/// nothing, for the other qualities.
bool SmeltItem(GameState& s, Random& rng, const ItemRecord& item);

/// 熔炼 of the item menu: smelts the selected piece ("只有完美以上品质的才能熔炼！" below 完美) or the whole
/// stack of skill books (2000 points a book); anything else stays.
void SmeltFromBackpack(Game& game);

/// 熔炼 of the exchange: draws a fruit and a kind on every click, then spends 10000 points for one item
/// drawn from the exchange's table into the result slot ("熔炼值不足10000！", "请先取走物品！").
void ExchangeSmeltingPoints(Game& game);

/// A new piece of `leixing` at `level` with between `lo` and `hi` extra attributes (1 <= lo <= hi <= 7),
/// as the exchange and equipment crafting make them: 17 candidate draws, the count, then the picks. Name
/// and description are left to the caller.
ItemRecord GenerateCraftedEquipment(Random& rng, std::string_view leixing, uint8_t hi, uint8_t lo,
                                    float level);

}  // namespace mochuan
