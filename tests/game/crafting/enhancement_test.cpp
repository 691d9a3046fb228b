// Enhancement: the refusals, one draw an attempt against the band's rate plus the lucky stone's bonus, the
// stones used whatever the outcome, growth and the floors at 0, 3 and 6 stars, and the result's blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/control_view.h"
#include "core/item_catalogue.h"
#include "crafting/enhancement.h"
#include "crafting/working_slots.h"
#include "game/combat/fight_fixture.h"
#include "helpers/equipment.h"
#include "inventory/backpack.h"

namespace mochuan::testing {
namespace {

// The three constants also index the stone names in PutStones, so they must stay 0, 1 and 2 in
// grade order.
constexpr int kLow = 0, kMid = 1, kHigh = 2;  // the backpack slots of the three stones

class EnhancementTest : public FightTest {
  protected:
    EnhancementTest() {
        game.clock.stop(TimerId::Timer1);  // only the blink's timer runs here
        s.inventory.beibao_last = 59;
        UnlockBackpackSlots(s);
        // Every slot is emptied first so no other stone can satisfy a check; the refusal test
        // relies on this when it clears only the three stone slots.
        for (int i = 0; i < kBackpackSlots; ++i) ClearBackpackSlot(s, i);
        PutStones();
    }
    // Five stones of each grade in backpack slots kLow, kMid, kHigh.
    void PutStones() {
        const char* stones[] = {"低级强化石", "中级强化石", "高级强化石"};
        for (int i : {kLow, kMid, kHigh}) {
            s.inventory.beibao[static_cast<size_t>(i)] = BuildItemRecord(stones[i]);
            s.inventory.beibao_count[static_cast<size_t>(i)] = 5;
        }
    }
    // A level-40 piece of `leixing` with every stat at 100, in the enhancement slot.
    ItemRecord& PutPiece(std::string_view leixing, float stars = 0) {
        // The piece is written straight into the workbench slot and a reference to it is returned,
        // so a caller sees every change EnhanceEquipment makes to it.
        ItemRecord& p = s.workbench.qianghua_zhuangbei;
        p = testing_states::Equipment(leixing, "试炼" + std::string(leixing), "神话", 40);
        p.qianghua = stars;
        // Every test gets the same base of 100, so a grown stat reads as 100 times its factor.
        for (float ItemRecord::*f : kAllStats) p.*f = 100;
        return p;
    }
    void PutLucky(std::string_view name, float count) {
        s.workbench.xingyunshi = BuildItemRecord(name);
        s.workbench.xingyunshi_count = count;
    }
    float Stones(int slot) const { return s.inventory.beibao_count[static_cast<size_t>(slot)]; }
    ControlValue Result() const { return ViewControl(s, "Label1(41)").value_or(ControlValue{}); }

    // The same seventeen member pointers set the stats in PutPiece and decide, in the per-kind
    // test, which stats must have grown and which must still be 100.
    static constexpr float ItemRecord::*kAllStats[] = {
        &ItemRecord::shengming, &ItemRecord::zhaojia, &ItemRecord::neili,    &ItemRecord::tizhi,
        &ItemRecord::minjie,    &ItemRecord::pugong,  &ItemRecord::waigong,  &ItemRecord::neigong,
        &ItemRecord::mingzhong, &ItemRecord::baoji,   &ItemRecord::baoshang, &ItemRecord::pufang,
        &ItemRecord::waifang,   &ItemRecord::neifang, &ItemRecord::shanbi,   &ItemRecord::kangbao,
        &ItemRecord::jianshang,
    };
};

// The refusals come in turn: no piece, then nine stars, then a missing stone grade. None may use a
// stone or a lucky stone, draw, count a failure or start the blink.
TEST_F(EnhancementTest, RefusalsComeInOrderDrawNothingAndUseNothing) {
    // With an empty script any draw at all would throw out_of_range, and draws() must stay 0.
    ScriptedRandom& rng = Script({});
    EnhanceEquipment(game);
    EXPECT_EQ(s.screen.dialog.text, "请放入装备！");

    // At nine stars the stone is never looked for: no 背包中缺少 although none is left.
    PutPiece("武器", 9);
    for (int i : {kLow, kMid, kHigh}) ClearBackpackSlot(s, i);
    EnhanceEquipment(game);
    EXPECT_EQ(s.screen.dialog.text, "已达到强化上限！");

    // Four stars is in the band that needs the middle stone; the five low stones in slot 10 must
    // neither stand in for it nor be taken.
    PutPiece("武器", 4);
    s.inventory.beibao[10] = BuildItemRecord("低级强化石");
    s.inventory.beibao_count[10] = 5;
    PutLucky("高级幸运石", 2);
    EnhanceEquipment(game);
    EXPECT_EQ(s.screen.dialog.text, "背包中缺少中级强化石");
    EXPECT_EQ(Stones(10), 5);
    EXPECT_EQ(s.workbench.xingyunshi_count, 2);
    EXPECT_EQ(s.workbench.qianghua_zhuangbei.qianghua, 4);
    EXPECT_EQ(s.achievements.qianghua_shibai_cishu, 0);
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_qianghua));
    EXPECT_EQ(rng.draws(), 0u);
}

struct Attempt {
    float stars;
    const char* lucky;  // "" for an empty lucky-stone slot
    double r;
    int stone;  // the backpack slot of the stone it needs
    float stars_after;
};

// Each pair puts r one ten-thousandth below the rate and exactly at it, so success needs r
// strictly below rate plus bonus: at 0 stars with a 高级幸运石, 0.4399 < 0.35 + 0.09 gains a star and
// 0.44 does not. Failures drop 2 to 1 and 5 to 4, but 0 and 3 stay and 7 falls only to 6.
TEST_F(EnhancementTest, OneDrawAgainstTheBandsRatePlusTheLuckyBonus) {
    const Attempt cases[] = {
        {0, "", 0.3499, kLow, 1},
        {0, "", 0.35, kLow, 0},  // 35 %
        {0, "高级幸运石", 0.4399, kLow, 1},
        {0, "高级幸运石", 0.44, kLow, 0},  // 35 + 9
        {2, "低级幸运石", 0.3799, kLow, 3},
        {2, "低级幸运石", 0.38, kLow, 1},  // 35 + 3
        {3, "", 0.1199, kMid, 4},
        {3, "", 0.12, kMid, 3},  // 12 %, a floor
        {5, "中级幸运石", 0.1799, kMid, 6},
        {5, "中级幸运石", 0.18, kMid, 4},  // 12 + 6
        {6, "", 0.0299, kHigh, 7},
        {6, "", 0.03, kHigh, 6},  // 3 %, a floor
        {7, "高级幸运石", 0.1199, kHigh, 8},
        {7, "高级幸运石", 0.12, kHigh, 6},  // 3 + 9
        {8, "", 0.0299, kHigh, 9},
    };
    for (const Attempt& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars << "星 " << c.lucky << " r=" << c.r);
        PutPiece("头盔", c.stars);
        // The stones are refilled each round so before[] is always five of each and only the
        // band's stone may drop by one.
        PutStones();
        if (*c.lucky != '\0') PutLucky(c.lucky, 3);
        const float before[] = {Stones(kLow), Stones(kMid), Stones(kHigh)};
        const float successes = s.achievements.qianghua_chenggong_cishu,
                    failures = s.achievements.qianghua_shibai_cishu;
        // A single scripted value: a second draw would throw, and remaining() of 0 shows the first
        // one was taken.
        ScriptedRandom& rng = Script({c.r});

        EnhanceEquipment(game);
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(s.workbench.qianghua_zhuangbei.qianghua, c.stars_after);
        const bool success = c.stars_after > c.stars;
        EXPECT_EQ(s.screen.qianghua_jieguo, success ? "强化成功" : "强化失败");
        EXPECT_GT(success ? s.achievements.qianghua_chenggong_cishu : s.achievements.qianghua_shibai_cishu,
                  success ? successes : failures);
        EXPECT_EQ(success ? s.achievements.qianghua_shibai_cishu : s.achievements.qianghua_chenggong_cishu,
                  success ? failures : successes);
        for (int i : {kLow, kMid, kHigh})
            EXPECT_EQ(Stones(i), before[i] - (i == c.stone ? 1 : 0)) << "stone " << i;
        if (*c.lucky != '\0') {
            EXPECT_EQ(s.workbench.xingyunshi_count, 2);
        }
        // Emptying the lucky slot keeps a bonus from carrying into a following row that has none.
        ClearLuckySlot(s);
    }
}

// Draw 0.0 succeeds and 0.99 fails at one star, which drops to zero stars and undoes the growth:
// pugong 100 to 115 and back, waigong 40 to 46 and back, while zhaojia never moves.
TEST_F(EnhancementTest, AWeaponGrowsBy15PercentAndShrinksBackOnAFailureAtOneStar) {
    ItemRecord& w = PutPiece("武器");
    w.waigong = 40;
    Script({0.0, 0.99});
    EnhanceEquipment(game);
    EXPECT_FLOAT_EQ(w.pugong, 115);
    EXPECT_FLOAT_EQ(w.waigong, 46);
    EXPECT_FLOAT_EQ(w.neigong, 115);
    EXPECT_EQ(w.qianghua, 1);
    EnhanceEquipment(game);
    EXPECT_FLOAT_EQ(w.pugong, 100);
    EXPECT_FLOAT_EQ(w.waigong, 40);
    EXPECT_EQ(w.qianghua, 0);
    EXPECT_EQ(w.zhaojia, 100);
    // One attempt leaves each counter at exactly 1.0000001f, not 1, and that value is pinned.
    EXPECT_EQ(s.achievements.qianghua_chenggong_cishu, 1.0000001f);
    EXPECT_EQ(s.achievements.qianghua_shibai_cishu, 1.0000001f);
    EXPECT_EQ(Stones(kLow), 3);
}

// Each kind is enhanced once from zero stars with draw 0.0; its listed stats must equal 100 times
// its factor cast to float, and every other stat must stay 100.
TEST_F(EnhancementTest, EachKindGrowsItsOwnMainStatsOnly) {
    struct Kind {
        const char* leixing;
        std::vector<float ItemRecord::*> grown;
        double factor;
    };
    const Kind kinds[] = {
        {"武器", {&ItemRecord::pugong, &ItemRecord::waigong, &ItemRecord::neigong}, 1.15},
        {"项链", {&ItemRecord::mingzhong}, 1.11},
        {"手镯", {&ItemRecord::baoji}, 1.13},
        {"戒指", {&ItemRecord::baoshang}, 1.13},
        {"头盔", {&ItemRecord::kangbao}, 1.12},
        {"衣服", {&ItemRecord::pufang, &ItemRecord::waifang, &ItemRecord::neifang}, 1.15},
        {"护腿", {&ItemRecord::jianshang}, 1.12},
        {"鞋子", {&ItemRecord::shanbi}, 1.11},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.leixing);
        const ItemRecord& p = PutPiece(k.leixing);
        PutStones();
        Script({0.0});
        EnhanceEquipment(game);
        for (float ItemRecord::*f : kAllStats) {
            const bool grown = std::find(k.grown.begin(), k.grown.end(), f) != k.grown.end();
            EXPECT_EQ(p.*f, grown ? static_cast<float>(100 * k.factor) : 100.0f);
        }
        EXPECT_EQ(p.dengji, 40);
        EXPECT_EQ(p.pinzhi, "神话");
    }
}

// Three stars is a floor, so the failed attempt must leave the record equal to the copy taken
// before it, while one middle stone and one of the two lucky stones are still used.
TEST_F(EnhancementTest, AFailureAtThreeStarsKeepsTheStatsButUsesBothStonesAndCounts) {
    const ItemRecord before = PutPiece("衣服", 3);
    PutLucky("中级幸运石", 2);
    Script({0.99});
    EnhanceEquipment(game);
    EXPECT_EQ(s.workbench.qianghua_zhuangbei, before);
    EXPECT_EQ(Stones(kMid), 4);
    EXPECT_EQ(s.workbench.xingyunshi_count, 1);
    EXPECT_EQ(s.achievements.qianghua_shibai_cishu, 1.0000001f);
    EXPECT_EQ(s.screen.qianghua_jieguo, "强化失败");
}

TEST_F(EnhancementTest, TheLastLuckyStoneEmptiesItsSlotAndTheNextAttemptHasNoBonus) {
    PutPiece("鞋子");
    PutLucky("高级幸运石", 1);
    Script({0.99, 0.36});  // 0.36 would succeed with the 9 points of a 高级幸运石
    EnhanceEquipment(game);
    EXPECT_TRUE(s.workbench.xingyunshi.empty());
    EXPECT_EQ(s.workbench.xingyunshi_count, 0);
    EnhanceEquipment(game);
    EXPECT_EQ(s.screen.qianghua_jieguo, "强化失败");
    EXPECT_TRUE(s.workbench.xingyunshi.empty());
    EXPECT_EQ(s.workbench.xingyunshi_count, 0);
    EXPECT_EQ(Stones(kLow), 3);
}

// A result starts an 80 ms blink: four ticks toggle it shown, hidden, shown, hidden, then the
// timer stops and later time changes nothing.
TEST_F(EnhancementTest, TheResultBlinksShownHiddenShownHiddenThenTheTimerStops) {
    PutPiece("戒指");
    Script({0.0, 0.99, 0.99});
    EnhanceEquipment(game);
    EXPECT_EQ(Result().caption, "强化成功");
    EXPECT_EQ(Result().colour, kEnhanceSuccessColour);
    EXPECT_EQ(game.clock.interval(TimerId::Tim_qianghua), 80);
    const bool pattern[] = {true, false, true, false};
    for (bool shown : pattern) {
        ASSERT_TRUE(game.clock.enabled(TimerId::Tim_qianghua));
        game.advance(80);
        EXPECT_EQ(Result().visible, shown);
    }
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_qianghua));
    game.advance(800);
    EXPECT_EQ(Result().visible, false);

    // A new attempt two ticks into a blink goes on counting: it shows once more and ends two ticks later.
    EnhanceEquipment(game);
    EXPECT_EQ(Result().colour, kEnhanceFailureColour);
    game.advance(160);
    EXPECT_EQ(Result().visible, false);
    EnhanceEquipment(game);
    EXPECT_EQ(Result().caption, "强化失败");
    // Tick three of the shared count shows the label; tick four hides it and stops the timer.
    game.advance(80);
    EXPECT_EQ(Result().visible, true);
    game.advance(80);
    EXPECT_EQ(Result().visible, false);
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_qianghua));
}

}  // namespace
}  // namespace mochuan::testing
