// Potion crafting (three different plants make one potion) and equipment crafting (ores and animals make a
// piece whose level band comes from the materials and whose level from the character).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/game_state.h"

namespace mochuan {

class Game;

/// Three different plants that make one potion.
struct PotionRecipe {
    std::array<std::string_view, 3> plants;
    std::string_view potion;
};

/// Ores or animals that make one piece of a kind in a level band.
struct EquipRecipe {
    std::array<std::string_view, 3> materials;  // an empty name: the recipe needs an empty input
    std::string_view leixing;
    float lo, hi;  // the level band
};

/// The potion recipes, in the order 制作药剂 tries them; what the page 制作 tells the player.
std::span<const PotionRecipe> PotionRecipes();

/// The equipment recipes, in the order 制作装备 tries them.
std::span<const EquipRecipe> EquipRecipes();

/// Txt_zhiyao changed: anything but a number becomes "0"; a number above the smallest input count falls to
/// it (an empty input counts 0).
void ClampPotionQuantity(GameState& s, std::string_view text);

/// 制作药剂: makes as many potions as Txt_zhiyao says, one recipe match at a time; a repetition whose
/// inputs no longer form a recipe does nothing.
void MakePotions(GameState& s);

/// One potion `name` into the result slot, one plant from each input; false, using nothing, while the
/// result slot holds another potion ("请先将其它类型药剂取走！").
bool MakePotion(GameState& s, std::string_view name);

/// Whether the three names are the plants of the three inputs, in any order.
bool PotionRecipeMatches(const GameState& s, const std::array<std::string_view, 3>& plants);

/// 制作装备: one attempt with the first recipe the inputs form; the piece is named "自制" and its kind.
void CraftEquipment(Game& game);

/// Whether each name is the `mingzi` of one of the inputs, an empty name matching an empty input.
bool EquipRecipeMatches(const GameState& s, const std::array<std::string_view, 3>& materials);

}  // namespace mochuan
