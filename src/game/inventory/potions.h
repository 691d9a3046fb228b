// What the potions of the idle slots do, recognised by the item's name.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace mochuan {

/// Idle potion slots.
inline constexpr int kHpPotionSlot = 0;
inline constexpr int kAttackPotionSlot = 1;
inline constexpr int kDefencePotionSlot = 2;
inline constexpr int kExperiencePotionSlot = 3;

struct PotionEffect {
    std::string_view name;
    double factor;
};

/// The character's damage of one blow is multiplied by this.
inline constexpr std::array<PotionEffect, 3> kAttackPotions = {
    {{"低级攻击药剂", 1.1}, {"中级攻击药剂", 1.2}, {"高级攻击药剂", 1.3}}};
/// The damage the character takes from one blow is multiplied by this.
inline constexpr std::array<PotionEffect, 3> kDefencePotions = {
    {{"低级防御药剂", 0.9}, {"中级防御药剂", 0.8}, {"高级防御药剂", 0.7}}};
/// A victory's experience is multiplied by this.
inline constexpr std::array<PotionEffect, 3> kExperiencePotions = {
    {{"低级经验药剂", 1.1}, {"中级经验药剂", 1.2}, {"高级经验药剂", 1.3}}};
/// This share of the maximum HP is restored.
inline constexpr std::array<PotionEffect, 3> kHealthPotions = {
    {{"低级生命药剂", 0.1}, {"中级生命药剂", 0.2}, {"高级生命药剂", 0.3}}};

/// The factor of the potion called `name`, or `otherwise` for a name not in the table.
constexpr double PotionFactor(std::span<const PotionEffect> table, std::string_view name, double otherwise) {
    for (const PotionEffect& p : table) {
        if (p.name == name) return p.factor;
    }
    return otherwise;
}

}  // namespace mochuan
