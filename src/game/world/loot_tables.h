// What a won fight can drop: the parts of the maps' equipment sets and quality bands, and the stackable
// drops of each kind of fight.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game_state.h"
#include "core/items.h"
#include "core/kinds.h"

namespace mochuan {

/// Equipment kinds in the order of the type draw, which is the kinds' own order.
inline constexpr const std::array<std::string_view, 8>& kDropKinds = kEquipKindWords;

/// The set a map's equipment drops belong to: names and descriptions by kind.
struct EquipmentSet {
    std::array<std::string_view, 8> names;
    std::array<std::string_view, 8> descriptions;
};

constexpr std::array<std::string_view, 8> SameForAll(std::string_view d) {
    return {d, d, d, d, d, d, d, d};
}

/// A roll q inside [q_lo, q_hi] (inclusive) gives lo..hi extra attributes, which is the quality.
struct QualityBand {
    double q_lo, q_hi;
    uint8_t hi, lo;
};

/// Bands tested in order; a roll in none of them (the gaps included) gives `otherwise`.
struct QualityBands {
    std::array<QualityBand, 4> bands;
    uint8_t otherwise_hi, otherwise_lo;
};

/// The usual bands of a normal victory, the best of which ends at `top`.
constexpr QualityBands MapBands(double top) {
    return {{{{0, top, 7, 6}, {41, 150, 5, 4}, {201, 1000, 3, 3}, {1001, 3000, 2, 2}}}, 1, 1};
}

/// One stackable drop roll: the item and its chance in per mille for level bands 1, 2, 3.
struct StackDrop {
    std::array<ItemId, 3> items;
    std::array<int16_t, 3> chances;
};

constexpr StackDrop SameItemDrop(ItemId item, int16_t c1, int16_t c2, int16_t c3) {
    return {{item, item, item}, {c1, c2, c3}};
}

/// The five rolls of a normal victory, in order.
inline constexpr std::array<StackDrop, 5> kNormalStackDrops = {{
    SameItemDrop(ItemId::DijiShengmingYaoji, 700, 600, 500),
    SameItemDrop(ItemId::ZhongjiShengmingYaoji, 0, 600, 500),
    SameItemDrop(ItemId::GaojiShengmingYaoji, 0, 0, 500),
    SameItemDrop(ItemId::FubenTiaozhanjuan, 3, 3, 3),
    SameItemDrop(ItemId::DijiQianghuashi, 5, 5, 5),
}};

/// Quality bands of a dungeon victory's equipment, q = r·10000: 尚武村's, and those of every other map.
inline constexpr QualityBands kDungeonQualityBandsShangwucun = {
    {{{1, 100, 7, 7}, {201, 500, 6, 5}, {1001, 3000, 4, 4}, {4001, 7000, 3, 3}}}, 2, 2};
inline constexpr QualityBands kDungeonQualityBands = {
    {{{0, 40, 7, 7}, {41, 150, 6, 6}, {201, 1000, 5, 5}, {1001, 3000, 4, 4}}}, 3, 1};

/// Quality bands of a boss victory's equipment, the same on every map; the roll is q = r·100.
inline constexpr QualityBands kBossQualityBands = {
    {{{1, 10, 7, 7}, {11, 30, 6, 6}, {31, 60, 5, 5}, {61, 80, 4, 4}}}, 3, 3};

/// A group of up to three stackable rolls made in turn, the whole group `times` times over.
struct DropGroup {
    uint8_t times;
    uint8_t count;  // rolls in the group
    std::array<StackDrop, 3> rolls;
};

constexpr DropGroup OnceDrop(StackDrop drop) {
    return {1, 1, {drop, {}, {}}};
}

// A skill book of the dungeon's list: the book of skill `index`.
constexpr DropGroup SkillBookDrop(size_t index, int16_t c1, int16_t c2, int16_t c3) {
    return OnceDrop(SameItemDrop(SkillBookOf(index), c1, c2, c3));
}

/// The stackable drops of the dungeon's last wave, in order; the sixteen skill books by skill index.
inline constexpr std::array<DropGroup, 22> kDungeonStackDrops = {{
    {51,
     1,
     {{{{ItemId::DijiShengmingYaoji, ItemId::ZhongjiShengmingYaoji, ItemId::GaojiShengmingYaoji},
        {800, 700, 600}}}}},
    {21,
     1,
     {{{{ItemId::DijiGongjiYaoji, ItemId::ZhongjiGongjiYaoji, ItemId::GaojiGongjiYaoji}, {200, 200, 200}}}}},
    OnceDrop(SameItemDrop(ItemId::ZhongjiQianghuashi, 50, 100, 150)),
    OnceDrop(SameItemDrop(ItemId::DijiXingyunshi, 20, 30, 40)),
    OnceDrop(SameItemDrop(ItemId::BossTiaozhanjuan, 100, 100, 100)),
    SkillBookDrop(0, 100, 100, 100),
    SkillBookDrop(1, 50, 100, 100),
    SkillBookDrop(2, 20, 20, 100),
    SkillBookDrop(3, 20, 20, 100),
    SkillBookDrop(4, 100, 100, 100),
    SkillBookDrop(5, 20, 100, 100),
    SkillBookDrop(6, 20, 20, 100),
    SkillBookDrop(7, 20, 20, 100),
    SkillBookDrop(8, 100, 100, 100),
    SkillBookDrop(9, 50, 100, 100),
    SkillBookDrop(10, 20, 20, 100),
    SkillBookDrop(11, 20, 20, 100),
    SkillBookDrop(12, 100, 100, 100),
    SkillBookDrop(13, 50, 100, 100),
    SkillBookDrop(14, 20, 20, 100),
    SkillBookDrop(15, 20, 20, 100),
    OnceDrop(SameItemDrop(ItemId::TiliYaoji, 30, 50, 80)),
}};

// The three potions of one kind as a boss drops them: low in every band, middle from band 2, high in band 3.
constexpr DropGroup BossPotionDrops(uint8_t times, ItemId low, ItemId middle, ItemId high,
                                    std::array<int16_t, 3> low_chances, std::array<int16_t, 2> middle_chances,
                                    int16_t high_chance) {
    return {times,
            3,
            {SameItemDrop(low, low_chances[0], low_chances[1], low_chances[2]),
             SameItemDrop(middle, 0, middle_chances[0], middle_chances[1]),
             SameItemDrop(high, 0, 0, high_chance)}};
}

/// The stackable drops of a boss victory, in order.
inline constexpr std::array<DropGroup, 12> kBossStackDrops = {{
    BossPotionDrops(6, ItemId::DijiShengmingYaoji, ItemId::ZhongjiShengmingYaoji, ItemId::GaojiShengmingYaoji,
                    {900, 800, 700}, {700, 600}, 500),
    BossPotionDrops(6, ItemId::DijiGongjiYaoji, ItemId::ZhongjiGongjiYaoji, ItemId::GaojiGongjiYaoji,
                    {500, 500, 500}, {500, 500}, 500),
    BossPotionDrops(6, ItemId::DijiFangyuYaoji, ItemId::ZhongjiFangyuYaoji, ItemId::GaojiFangyuYaoji,
                    {500, 500, 500}, {500, 500}, 500),
    BossPotionDrops(5, ItemId::DijiJingyanYaoji, ItemId::ZhongjiJingyanYaoji, ItemId::GaojiJingyanYaoji,
                    {500, 500, 500}, {500, 500}, 500),
    OnceDrop(SameItemDrop(ItemId::TiliYaoji, 150, 200, 250)),
    OnceDrop(SameItemDrop(ItemId::ZhaojiaGuoshi, 0, 0, 2)),
    OnceDrop(SameItemDrop(ItemId::NeiliGuoshi, 0, 0, 2)),
    OnceDrop(SameItemDrop(ItemId::TizhiGuoshi, 0, 0, 2)),
    OnceDrop(SameItemDrop(ItemId::DijiQianghuashi, 150, 100, 150)),
    OnceDrop(SameItemDrop(ItemId::ZhongjiQianghuashi, 100, 150, 150)),
    OnceDrop(SameItemDrop(ItemId::GaojiQianghuashi, 0, 0, 150)),
    OnceDrop(SameItemDrop(ItemId::ZhongjiXingyunshi, 20, 30, 50)),
}};

}  // namespace mochuan
