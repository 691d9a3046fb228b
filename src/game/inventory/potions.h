// What the potions of the idle slots do.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/items.h"

namespace mochuan {

/// Idle potion slots.
inline constexpr int kHpPotionSlot = 0;
inline constexpr int kAttackPotionSlot = 1;
inline constexpr int kDefencePotionSlot = 2;
inline constexpr int kExperiencePotionSlot = 3;

struct PotionEffect {
    ItemId potion;
    double factor;
};

/// The character's damage of one blow is multiplied by this.
inline constexpr std::array<PotionEffect, 3> kAttackPotions = {
    {{ItemId::DijiGongjiYaoji, 1.1}, {ItemId::ZhongjiGongjiYaoji, 1.2}, {ItemId::GaojiGongjiYaoji, 1.3}}};
/// The damage the character takes from one blow is multiplied by this.
inline constexpr std::array<PotionEffect, 3> kDefencePotions = {
    {{ItemId::DijiFangyuYaoji, 0.9}, {ItemId::ZhongjiFangyuYaoji, 0.8}, {ItemId::GaojiFangyuYaoji, 0.7}}};
/// A victory's experience is multiplied by this.
inline constexpr std::array<PotionEffect, 3> kExperiencePotions = {
    {{ItemId::DijiJingyanYaoji, 1.1}, {ItemId::ZhongjiJingyanYaoji, 1.2}, {ItemId::GaojiJingyanYaoji, 1.3}}};
/// This share of the maximum HP is restored.
inline constexpr std::array<PotionEffect, 3> kHealthPotions = {{{ItemId::DijiShengmingYaoji, 0.1},
                                                                {ItemId::ZhongjiShengmingYaoji, 0.2},
                                                                {ItemId::GaojiShengmingYaoji, 0.3}}};

/// The factor of the potion called `name`, or `otherwise` for a name not in the table.
inline double PotionFactor(std::span<const PotionEffect> table, std::string_view name, double otherwise) {
    for (const PotionEffect& p : table) {
        if (ItemName(p.potion) == name) return p.factor;
    }
    return otherwise;
}

}  // namespace mochuan
