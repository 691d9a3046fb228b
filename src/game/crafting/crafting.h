// Potion crafting (three different plants make one potion) and equipment crafting (ores and animals make a
// piece whose level band comes from the materials and whose level from the character).
#pragma once

#include <array>
#include <string_view>

#include "core/game_state.h"
#include "core/recipes.h"

namespace mochuan {

class Game;

/// Txt_zhiyao changed: anything but a number becomes "0"; a number above the smallest input count falls to
/// it (an empty input counts 0).
void ClampPotionQuantity(GameState& s, std::string_view text);

/// 制作药剂: makes as many potions as Txt_zhiyao says, one recipe match at a time; a repetition whose
/// inputs no longer form a recipe does nothing.
void MakePotions(GameState& s);

/// One `potion` into the result slot, one plant from each input; false, using nothing, while the result
/// slot holds another potion ("请先将其它类型药剂取走！").
bool MakePotion(GameState& s, ItemId potion);

/// Whether the three plants are those of the three inputs, in any order.
bool PotionRecipeMatches(const Workbench& workbench, const std::array<ItemId, 3>& plants);

/// 制作装备: one attempt with the first recipe the inputs form; the piece is named "自制" and its kind.
void CraftEquipment(Game& game);

/// Whether the recipe's materials are in the inputs, in any order, and the inputs left over are empty.
bool EquipRecipeMatches(const Workbench& workbench, const EquipRecipe& recipe);

}  // namespace mochuan
