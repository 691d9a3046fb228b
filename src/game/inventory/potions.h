// What the potions of the idle slots do.
#pragma once

#include <optional>
#include <string_view>

#include "core/items.h"

namespace mochuan {

/// Idle potion slots.
inline constexpr int kHpPotionSlot = 0;
inline constexpr int kAttackPotionSlot = 1;
inline constexpr int kDefencePotionSlot = 2;
inline constexpr int kExperiencePotionSlot = 3;

/// The amount of the potion called `name` (its row's `use.amount`: a factor, or the share of HP it
/// restores) when it is a potion of `role`, or `otherwise` for any other name.
inline double PotionFactor(ItemRole role, std::string_view name, double otherwise) {
    const std::optional<ItemId> id = ItemIdOf(name);
    if (!id) return otherwise;
    const ItemUse& use = Item(*id).use;
    return use.role == role ? use.amount : otherwise;
}

}  // namespace mochuan
