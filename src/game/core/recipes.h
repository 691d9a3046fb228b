// The crafting recipes: three plants make a potion; ores or animals make a piece of equipment. Crafting
// tries them, and each material's description lists the ones that use it.
#pragma once

#include <array>
#include <span>
#include <string>

#include "core/items.h"
#include "core/kinds.h"

namespace mochuan {

/// Three different plants that make one potion.
struct PotionRecipe {
    std::array<ItemId, 3> plants;
    ItemId potion;
};

/// Two or three ores or animals that make one piece of a kind in a level band. A two-material recipe needs
/// the third input empty.
struct EquipRecipe {
    std::array<ItemId, 3> materials;
    uint8_t count;  // materials used, 2 or 3
    EquipKind kind;
    float lo, hi;  // the level band
};

/// The materials a recipe uses.
inline std::span<const ItemId> Materials(const EquipRecipe& recipe) {
    return {recipe.materials.data(), recipe.count};
}

/// The potion recipes, in the order 制作药剂 tries them.
std::span<const PotionRecipe> PotionRecipes();

/// The equipment recipes, in the order 制作装备 tries them.
std::span<const EquipRecipe> EquipRecipes();

/// The recipes that use a material, one line each after a line feed, as its description lists them
/// ("\n小麦+生姜+土豆=低级生命药剂..."); empty for an item no recipe uses.
std::string RecipeLines(ItemId material);

}  // namespace mochuan
