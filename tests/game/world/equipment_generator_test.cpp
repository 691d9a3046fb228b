#include <gtest/gtest.h>

#include <vector>

#include "world/equipment_generator.h"

namespace mochuan {
namespace {

GameState AtLevel(float level) {
    GameState s;
    s.guaiwu[0].dengji = level;
    return s;
}

// The seventeen attribute draws come first, in the fixed order baoji, baoshang, jianshang, kangbao,
// mingzhong, minjie, neifang, neigong, neili, pufang, pugong, shanbi, tizhi, waifang, waigong, zhaojia,
// shengming; then the count; then one draw per pick (and per repeated pick).
std::vector<double> Draws(std::vector<double> attributes, double count, std::vector<double> picks) {
    attributes.push_back(count);
    attributes.insert(attributes.end(), picks.begin(), picks.end());
    return attributes;
}

TEST(GenerateEquipment, RingWithTwoExtrasTakesDrawsInOrder) {
    // baoshang (2nd draw) at r = 0.5; every other attribute at r = 0.25.
    std::vector<double> attrs(17, 0.25);
    attrs[1] = 0.5;
    // Pool of a 戒指: zhaojia, neili, tizhi, minjie, pugong, waigong, neigong, pufang, waifang, neifang,
    // mingzhong, baoji, shanbi, kangbao, jianshang, shengming. Entry 1 = neili, entry 15 = shengming.
    ScriptedRandom rng(Draws(attrs, 0.0, {1.5 / 16, 1.2 / 16, 15.5 / 16}));
    const GameState s = AtLevel(50);
    const ItemRecord item = GenerateEquipment(s, rng, "戒指", 2, 2);
    EXPECT_EQ(rng.remaining(), 0u);  // the repeated entry 1 cost one more draw
    EXPECT_EQ(item.leixing, "戒指");
    EXPECT_TRUE(item.is_equipment);
    EXPECT_EQ(item.pinzhi, "优秀");
    EXPECT_EQ(item.dengji, 50);
    EXPECT_EQ(item.baoshang, 76);    // Int(0.8·50 + 1.4·50·0.5 + 1)
    EXPECT_EQ(item.neili, 21);       // Int(0.3·50 + 0.4·50·0.25 + 1)
    EXPECT_EQ(item.shengming, 301);  // Int(4.8·50 + 4.8·50·0.25 + 1)
    EXPECT_EQ(item.jiage, 21 + 301);
    EXPECT_EQ(item.tizhi, 0);
    EXPECT_EQ(item.baoji, 0);
    EXPECT_TRUE(item.mingzi.empty());
    EXPECT_EQ(item.qianghua, 0);
}

TEST(GenerateEquipment, MythicWeaponHasSevenDistinctExtrasNeverItsMainAttributes) {
    // Pool of a 武器 (14): zhaojia, neili, tizhi, minjie, pufang, waifang, neifang, mingzhong, baoji,
    // baoshang, shanbi, kangbao, jianshang, shengming.
    const std::vector<double> picks = {0.0,      0.0,      3.5 / 14,  13.5 / 14, 3.5 / 14,
                                       8.5 / 14, 4.5 / 14, 10.5 / 14, 12.5 / 14};
    ScriptedRandom rng(Draws(std::vector<double>(17, 0.0), 0.99, picks));
    const GameState s = AtLevel(37);
    const ItemRecord item = GenerateEquipment(s, rng, "武器", 7, 7);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(item.pinzhi, "神话");
    EXPECT_EQ(item.dengji, 37);
    // Main attributes at r = 0: Int(0.8·37 + 1).
    EXPECT_EQ(item.pugong, 30);
    EXPECT_EQ(item.waigong, 30);
    EXPECT_EQ(item.neigong, 30);
    const float picked[] = {item.zhaojia, item.minjie, item.shengming, item.baoji,
                            item.pufang,  item.shanbi, item.jianshang};
    for (float v : picked) EXPECT_GT(v, 0);
    EXPECT_EQ(item.neili, 0);
    EXPECT_EQ(item.waifang, 0);
    EXPECT_EQ(item.jiage, item.zhaojia + item.minjie + item.shengming + item.baoji + item.pufang +
                              item.shanbi + item.jianshang);
}

TEST(GenerateEquipment, ArmourNeverRollsItsDefencesAsExtras) {
    for (int k = 0; k < 14; ++k) {
        ScriptedRandom rng(Draws(std::vector<double>(17, 0.5), 0.0, {(k + 0.5) / 14}));
        const GameState s = AtLevel(20);
        const ItemRecord item = GenerateEquipment(s, rng, "衣服", 1, 1);
        EXPECT_EQ(item.pinzhi, "普通");
        // pufang, waifang, neifang are main: all equal to the same r = 0.5 roll, never doubled.
        EXPECT_EQ(item.pufang, 31);  // Int(0.8·20 + 1.4·20·0.5 + 1)
        EXPECT_EQ(item.waifang, 31);
        EXPECT_EQ(item.neifang, 31);
        EXPECT_GT(item.jiage, 0);
        EXPECT_LT(item.jiage, item.pufang + 200);  // the one extra's value only
    }
}

TEST(GenerateEquipment, LevelZeroRollsOnesAndLevelsRoundHalfToEven) {
    {
        ScriptedRandom rng(Draws(std::vector<double>(17, 0.9), 0.0, {0.0}));
        const GameState s = AtLevel(0);
        const ItemRecord item = GenerateEquipment(s, rng, "项链", 1, 1);
        EXPECT_EQ(item.dengji, 0);
        EXPECT_EQ(item.mingzhong, 1);
        EXPECT_EQ(item.zhaojia, 1);  // entry 0 of the pool
        EXPECT_EQ(item.jiage, 1);
    }
    const std::pair<float, int> levels[] = {{37.5f, 38}, {36.5f, 36}, {5.000505f, 5}, {9.6f, 10}};
    for (auto [level, expected] : levels) {
        ScriptedRandom rng(Draws(std::vector<double>(17, 0.5), 0.0, {0.0}));
        const GameState s = AtLevel(level);
        EXPECT_EQ(GenerateEquipment(s, rng, "鞋子", 1, 1).dengji, expected) << level;
    }
}

TEST(GenerateEquipment, CountIsDrawnBetweenLowAndHigh) {
    const std::pair<double, const char*> cases[] = {{0.0, "普通"}, {0.5, "天赐"}, {0.999, "神话"}};
    for (auto [r, quality] : cases) {
        ScriptedRandom rng(
            Draws(std::vector<double>(17, 0.5), r, {0.01, 0.11, 0.21, 0.31, 0.41, 0.51, 0.61}));
        const GameState s = AtLevel(10);
        EXPECT_EQ(GenerateEquipment(s, rng, "头盔", 7, 1).pinzhi, std::string(quality)) << r;
    }
}

}  // namespace
}  // namespace mochuan
