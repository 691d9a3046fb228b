// What a won fight can drop on each map: the equipment sets, the quality bands and the stackable drops.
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

inline constexpr std::array<EquipmentSet, kMapCount> kEquipmentSets = {{
    {{"新手武器", "新手项链", "新手手镯", "新手戒指", "新手头盔", "新手衣服", "新手护腿", "新手鞋子"},
     {"行走江湖，杀人必备", "囊中羞涩，换钱充饥", "囊中羞涩，换钱充饥", "囊中羞涩，换钱充饥",
      "行走江湖，防人必备", "行走江湖，防人必备", "行走江湖，防人必备", "行走江湖，防止脚气"}},
    {{"勇士朴刀", "勇士项链", "勇士手镯", "勇士戒指", "勇士头巾", "勇士布衣", "勇士护腿", "勇士鞋子"},
     SameForAll("洪教主仙福永享，寿与天齐")},
    {{"无欲锏", "无欲项链", "无欲手镯", "无欲戒指", "无欲头盔", "无欲棉衣", "无欲护腿", "无欲鞋子"},
     SameForAll("欲望啊，我拿什么成全你")},
    {{"崆峒长刃", "崆峒项链", "崆峒手镯", "崆峒戒指", "崆峒头盔", "崆峒棉衣", "崆峒护腿", "崆峒鞋子"},
     SameForAll("崆峒八门，出奇制胜")},
    {{"圣火刀", "圣火项链", "圣火手镯", "圣火戒指", "圣火盔", "圣火衣", "圣火护腿", "圣火靴"},
     {"焚我残躯，熊熊圣火", "生亦何欢，死亦何苦", "为善除恶，惟光明故", "喜乐悲愁，皆归尘土",
      "万事为民，不图私我", "怜我世人，忧患实多", "焚我残躯，熊熊圣火", "怜我世人，忧患实多"}},
    {{"逍遥剑", "逍遥链", "逍遥镯", "逍遥戒", "逍遥帽", "逍遥铠", "逍遥腿", "逍遥靴"},
     SameForAll("功在人在，功消人亡")},
    {{"青城长刀", "青城项链", "青城手镯", "青城戒指", "青城头盔", "青城铠甲", "青城绑腿", "青城长靴"},
     SameForAll("守无致虚，万化归一，一归虚无")},
    {{"衡山大刀", "衡山坠", "衡山手镯", "衡山戒指", "衡山金盔", "衡山衣", "衡山绑腿", "衡山武靴"},
     SameForAll("苍天一声笑，笑中有江湖")},
    {{"西夏长剑", "西夏之心", "西夏手镯", "西夏皇戒", "西夏钢盔", "西夏锦衣", "西夏墨腿", "西夏碧靴"},
     SameForAll("神秘的国度，神秘的人")},
    {{"西岳短剑", "西岳吊坠", "西岳手镯", "西岳蓝戒", "西岳钢盔", "西岳彩衣", "西岳彩腿", "西岳黑靴"},
     SameForAll("正合奇胜，险中求胜")},
    {{"峨眉弯刺", "峨眉吊坠", "峨眉手镯", "峨眉女戒", "峨眉护额", "峨眉淑锦", "峨眉护腿", "峨眉棉靴"},
     SameForAll("一树开五花，五花八叶扶")},
    {{"武当长刃", "武当吊坠", "武当手镯", "武当男戒", "武当金盔", "武当长衫", "武当护腿", "武当棉靴"},
     SameForAll("道可道，非常道，名可名，非常名")},
    {{"八袋重刀", "八袋吊坠", "八袋手镯", "八袋戒指", "八袋头盔", "八袋重铠", "八袋护腿", "八袋锦靴"},
     SameForAll("亦邪亦正，打狗降龙")},
    {{"佛缘刀", "佛缘坠", "佛缘镯", "佛缘戒", "佛缘盔", "佛缘衣", "佛缘腿", "佛缘靴"},
     SameForAll("施主，你与我佛有缘，阿弥陀佛")},
}};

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

constexpr QualityBands MapBands(double top) {
    return {{{{0, top, 7, 6}, {41, 150, 5, 4}, {201, 1000, 3, 3}, {1001, 3000, 2, 2}}}, 1, 1};
}

/// Quality bands of a normal victory's equipment, q = r·10000, by map index.
inline constexpr std::array<QualityBands, kMapCount> kNormalQualityBands = {{
    {{{{1, 30, 7, 6}, {201, 500, 5, 5}, {1001, 3000, 4, 3}, {4001, 7000, 2, 2}}}, 1, 1},  // 尚武村
    MapBands(20),                                                                         // 神龙教
    MapBands(15),                                                                         // 恒山派
    MapBands(15),                                                                         // 崆峒派
    MapBands(15),                                                                         // 明教
    MapBands(15),                                                                         // 逍遥派
    MapBands(15),                                                                         // 青城派
    MapBands(15),                                                                         // 衡山派
    MapBands(15),                                                                         // 一品堂
    MapBands(15),                                                                         // 华山派
    MapBands(20),                                                                         // 峨眉派
    MapBands(30),                                                                         // 武当派
    MapBands(40),                                                                         // 丐帮
    MapBands(40),                                                                         // 少林派
}};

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

/// Quality bands of a dungeon victory's equipment, q = r·10000: 尚武村 first, then every other map.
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
