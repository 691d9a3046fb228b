#include <gtest/gtest.h>

#include "core/item_picture.h"
#include "core/stats.h"

namespace mochuan {
namespace {

GameState Character(uint8_t gongfa) {
    GameState s;
    s.gongfa = gongfa;
    s.dengji = 1.000101f;
    s.zhaojia = s.neili = s.tizhi = s.minjie = 5.000101f;
    return s;
}

TEST(RecomputeStats, NewPugongCharacter) {
    GameState s = Character(1);
    RecomputeStats(s);
    EXPECT_FLOAT_EQ(s.shengming_max, 100.00505f);
    EXPECT_FLOAT_EQ(s.pugong, static_cast<float>(9.85 + 6.15 * static_cast<double>(5.000101f)));
    EXPECT_NEAR(s.pugong, 40.6006, 1e-4);
    EXPECT_NEAR(s.pufang, 33.6005, 1e-4);
    EXPECT_NEAR(s.mingzhong, 45.5009, 1e-4);
    const StatsPanel p = ShowStats(s);
    EXPECT_EQ(p.pugong, "40");
    EXPECT_EQ(p.pufang, "33");
    EXPECT_EQ(p.mingzhong, "45");
}

// One statistic per path, checked against its formula: the table must not mix up columns or primaries.
TEST(RecomputeStats, EachPathUsesItsOwnColumn) {
    struct Case {
        uint8_t gongfa;
        float GameState::*stat;
        double expected;  // with Z=1, N=2, T=3, M=4
    };
    const Case cases[] = {
        {1, &GameState::pugong, 9.85 + 6.15 * 1},        {2, &GameState::waigong, 9.85 + 5.55 * 3},
        {3, &GameState::neigong, 9.85 + 4.95 * 2},       {4, &GameState::baoshang, 4.85 * 2 + 4.85 * 3},
        {2, &GameState::mingzhong, 2.85 * 1 + 9.25 * 4}, {3, &GameState::baoji, 2.95 * 3 + 7.55 * 4},
        {4, &GameState::waifang, 5.85 + 4.55 * 3},       {1, &GameState::jianshang, 1.15 * 2 + 3.25 * 3},
        {3, &GameState::pufang, 3.85 + 3.41 * 1},        {4, &GameState::kangbao, 2.15 * 3 + 3.55 * 4},
        {1, &GameState::shanbi, 1.55 * 1 + 3.55 * 4},    {2, &GameState::neifang, 3.85 + 3.05 * 2},
    };
    for (const Case& c : cases) {
        GameState s;
        s.gongfa = c.gongfa;
        s.zhaojia = 1;
        s.neili = 2;
        s.tizhi = 3;
        s.minjie = 4;
        RecomputeStats(s);
        EXPECT_FLOAT_EQ(s.*c.stat, static_cast<float>(c.expected)) << "path " << int(c.gongfa);
    }
}

TEST(RecomputeStats, WornEquipmentAddsItsBonusesAndSlotsEightAndNineAreIgnored) {
    GameState s = Character(2);
    RecomputeStats(s);
    const float bare_pugong = s.pugong;
    const float bare_hp = s.shengming_max;
    s.zhuangbei[0].pugong = 100;
    s.zhuangbei[5].shengming = 30;
    s.zhuangbei[8].pugong = 1000;  // nothing ever goes there, and it never counts
    RecomputeStats(s);
    EXPECT_FLOAT_EQ(s.pugong, bare_pugong + 100);
    EXPECT_FLOAT_EQ(s.shengming_max, bare_hp + 30);
    s.zhuangbei = {};
    RecomputeStats(s);
    EXPECT_FLOAT_EQ(s.pugong, bare_pugong);
}

TEST(RecomputeStats, UnknownPathLeavesStatisticsAlone) {
    GameState s = Character(0);
    s.pugong = 7;
    RecomputeStats(s);
    EXPECT_EQ(s.pugong, 7);
    EXPECT_FLOAT_EQ(s.shengming_max, 100.00505f);
}

TEST(ShowStats, HashPatternAndBars) {
    EXPECT_EQ(FormatHash(0.9), "");
    EXPECT_EQ(FormatHash(0.00000102), "");
    EXPECT_EQ(FormatHash(1000000.0), "1000000");
    EXPECT_EQ(FormatHash(45.99), "45");
    EXPECT_EQ(BarWidth(50, 100, kPanelBarTwips), 985);
    EXPECT_EQ(BarWidth(150, 100, kPanelBarTwips), 2955);  // unclamped
    EXPECT_EQ(BarWidth(1, 0, kPanelBarTwips), 0);

    GameState s = Character(1);
    s.shengming_now = 50;
    s.shengming_max = 100;
    s.jinbi = 0.5f;
    s.dengji = 0.00000102f;
    const StatsPanel p = ShowStats(s);
    EXPECT_EQ(p.shengming, "50/100");
    EXPECT_EQ(p.shengming_bar, 985);  // Int(50 / 100 × 1970) twips
    EXPECT_EQ(p.jinbi, "");
    EXPECT_EQ(p.dengji, "0");  // the level is plain decimal, never empty
}

TEST(ItemPicturePath, KindsAndLevelBands) {
    struct Case {
        bool is_equipment;
        const char* leixing;
        const char* mingzi;
        uint8_t dengji;
        const char* expected;
    };
    const Case cases[] = {
        {true, "武器", "", 9, "\\pic\\item\\武器\\1.jpg"},
        {true, "武器", "", 10, "\\pic\\item\\武器\\10.jpg"},
        {true, "鞋子", "", 59, "\\pic\\item\\鞋子\\50.jpg"},
        {true, "衣服", "", 0, "\\pic\\item\\衣服\\1.jpg"},
        {false, "药剂", "低级生命药剂", 1, "\\pic\\item\\药剂\\低级生命药剂.jpg"},
        {false, "杂物", "BOSS挑战卷", 1, "\\pic\\item\\杂物\\BOSS挑战卷.jpg"},
        {false, "技能书", "流云回风", 1, "\\pic\\jineng\\2.jpg"},
        {false, "技能书", "无名秘籍", 1, ""},
        {false, "", "什么", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemPicturePath(c.is_equipment, c.leixing, c.mingzi, c.dengji), c.expected)
            << c.leixing << c.mingzi;
    }
}

}  // namespace
}  // namespace mochuan
