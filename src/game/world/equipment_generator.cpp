/*
 * Builds a random piece of equipment at the level of monster slot 0. GenerateEquipment draws one
 * value for each of the seventeen bonuses in the fixed order of kRollOrder. AssembleEquipment then
 * draws the extra-attribute count, writes the kind's main attributes and picks that many different
 * extras from the bonuses that are not main. The draws come in a set order, so reordering either
 * table changes what a given sequence of draws produces.
 */
#include "world/equipment_generator.h"

#include <array>
#include <cmath>
#include <optional>

#include "core/kinds.h"

namespace mochuan {
namespace {

// The seventeen bonuses in the order of the extra-attribute pool.
// clang-format off
constexpr std::array<Bonus, kBonusCount> kPoolOrder = {
    Bonus::Zhaojia, Bonus::Neili, Bonus::Tizhi, Bonus::Minjie, Bonus::Pugong, Bonus::Waigong, Bonus::Neigong,
    Bonus::Pufang, Bonus::Waifang, Bonus::Neifang, Bonus::Mingzhong, Bonus::Baoji, Bonus::Baoshang,
    Bonus::Shanbi, Bonus::Kangbao, Bonus::Jianshang, Bonus::Shengming};
// clang-format on

// Value = Int(low·L + span·L·r + 1).
struct Roll {
    Bonus bonus;
    double low, span;
};

// The order in which the attributes take their draws.
// clang-format off
constexpr std::array<Roll, kBonusCount> kRollOrder = {{
    {Bonus::Baoji, 0.6, 1.2},     {Bonus::Baoshang, 0.8, 1.4},  {Bonus::Jianshang, 0.8, 1.4},
    {Bonus::Kangbao, 0.8, 1.4},   {Bonus::Mingzhong, 0.8, 1.4}, {Bonus::Minjie, 0.3, 0.4},
    {Bonus::Neifang, 0.8, 1.4},   {Bonus::Neigong, 0.8, 1.4},   {Bonus::Neili, 0.3, 0.4},
    {Bonus::Pufang, 0.8, 1.4},    {Bonus::Pugong, 0.8, 1.4},    {Bonus::Shanbi, 0.8, 1.1},
    {Bonus::Tizhi, 0.3, 0.4},     {Bonus::Waifang, 0.8, 1.4},   {Bonus::Waigong, 0.8, 1.4},
    {Bonus::Zhaojia, 0.3, 0.4},   {Bonus::Shengming, 4.8, 4.8},
}};
// clang-format on

}  // namespace

ItemRecord GenerateEquipment(const Fight& fight, Random& rng, std::string_view leixing, uint8_t hi,
                             uint8_t lo) {
    const double level = fight.guaiwu[0].dengji;

    std::array<float, kBonusCount> value{};  // by Bonus
    for (const Roll& roll : kRollOrder) {
        // Every bonus takes a draw even when it ends up unused, so seventeen draws always come
        // before AssembleEquipment.
        const double r = rng.next();
        double v;
        if (roll.bonus == Bonus::Shengming) {
            v = std::floor(8 * level * 0.6 + 8 * level * r * 0.6 + 1);
        } else {
            // Crit at level 50 with r = 0.5 gives floor(0.6·50 + 1.2·50·0.5 + 1) = floor(61) = 61.
            v = std::floor(roll.low * level + roll.span * level * r + 1);
        }
        value[static_cast<size_t>(roll.bonus)] = static_cast<float>(v);
    }
    return AssembleEquipment(rng, leixing, hi, lo, level, value);
}

ItemRecord AssembleEquipment(Random& rng, std::string_view leixing, uint8_t hi, uint8_t lo, double level,
                             const std::array<float, kBonusCount>& value) {
    // With lo 4, hi 5 and r = 0.7 this gives floor(2·0.7 + 4) = 5.
    const int n = static_cast<int>(std::floor((hi - lo + 1) * rng.next() + lo));

    ItemRecord item;
    item.leixing = std::string(leixing);
    item.is_equipment = true;
    item.qianghua = 0;
    std::array<Bonus, kBonusCount> pool{};
    int pool_size = 0;
    // A word that names no kind leaves the pool empty, so the piece gets no main or extra
    // attributes, though the count still sets its quality.
    if (const auto kind = EquipKindFromWord(leixing)) {
        std::array<bool, kBonusCount> is_main{};
        for (const std::optional<Bonus>& main : KindInfo(*kind).main) {
            if (!main) continue;
            item.*BonusMember(*main) = value[static_cast<size_t>(*main)];
            is_main[static_cast<size_t>(*main)] = true;
        }
        for (Bonus b : kPoolOrder) {
            if (!is_main[static_cast<size_t>(b)]) pool[static_cast<size_t>(pool_size++)] = b;
        }
    }
    // Level 40.5 becomes 40 and 41.5 becomes 42; the result is then clamped to the 0..255 range of
    // the level byte.
    const double rounded = std::nearbyint(level);  // halves to even
    item.dengji = static_cast<uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);

    // Pick n different entries of the pool; a taken entry is drawn again. n never exceeds the pool.
    std::array<bool, kBonusCount> taken{};
    // Capping at the pool size stops the retry loop below from running forever once every entry is
    // taken.
    const int picks = pool_size == 0 ? 0 : (n < pool_size ? n : pool_size);
    for (int p = 0; p < picks; ++p) {
        int entry;
        do {
            entry = static_cast<int>(std::floor(pool_size * rng.next()));
        } while (taken[static_cast<size_t>(entry)]);
        taken[static_cast<size_t>(entry)] = true;
        const Bonus b = pool[static_cast<size_t>(entry)];
        item.*BonusMember(b) = value[static_cast<size_t>(b)];
        // Only the picked extras add to the price; main attributes do not.
        item.jiage += value[static_cast<size_t>(b)];
    }
    // A count outside 1..7 leaves the quality at the record's default.
    if (n >= 1 && n <= 7) item.pinzhi = std::string(QualityWord(static_cast<Quality>(n - 1)));
    return item;
}

}  // namespace mochuan
