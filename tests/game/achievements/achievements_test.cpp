/*
 * Tests the achievement lines through AchievementCaption, ClaimAchievement and the counter and
 * frame captions, on the HandTest fixture's state `s`. Each claim pays the current tier of one row
 * and moves the row on to its next tier. The tests check captions, dialog texts, ingots, gold,
 * items in the backpack, and the row's flags and stage. The row number passed to these functions
 * is one less than the index used in chengjiu_jieduan and chengjiu_lingqu: row 0 writes index 1,
 * row 2 writes index 3 and row 6 writes index 7.
 */
#include <gtest/gtest.h>

#include <utility>

#include "achievements/achievements.h"
#include "game/inventory/hand_fixture.h"

namespace mochuan::testing {
namespace {

using Achievements = HandTest;

// Level 25 reaches the tiers for level 10 and level 20 but not level 30. The first two claims pay
// 1000 and then 2000 ingots, 3000 in all. The third claim is refused and changes nothing.
TEST_F(Achievements, LevelTiersPayIngotsOneAClickInOrder) {
    s.character.dengji = 25;
    s.character.yuanbao = 0;
    EXPECT_EQ(AchievementCaption(s, 0), "角色达到10级");
    ClaimAchievement(s, 0);
    EXPECT_EQ(s.character.yuanbao, 1000);
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得1000元宝");
    EXPECT_EQ(AchievementCaption(s, 0), "角色达到20级");
    ClaimAchievement(s, 0);
    EXPECT_EQ(s.character.yuanbao, 3000);
    ClaimAchievement(s, 0);
    EXPECT_EQ(s.screen.dialog.text, "未达到要求！");
    EXPECT_EQ(s.character.yuanbao, 3000);
    EXPECT_EQ(AchievementCaption(s, 0), "角色达到30级");
    // After two paid tiers the stage is 3, and the flag of the second tier is set.
    EXPECT_TRUE(s.achievements.chengjiu_lingqu[1][2]);
    EXPECT_EQ(s.achievements.chengjiu_jieduan[1], 3);
}

TEST_F(Achievements, CaptionsOfEveryRowBeforeTheFirstClaimAndTheThresholds) {
    const char* captions[] = {"角色达到10级",  "胜利18888次",   "战胜BOSS 20次", "胜利2000次",
                              "强化成功100次", "强化失败300次", "熔炼制作20次",  "制作药剂1000次",
                              "制作装备300次", "获得声望1000"};
    // The row number is streamed into the message, so a failure names the row that failed.
    for (int r = 0; r < kAchievementRows; ++r) EXPECT_EQ(AchievementCaption(s, r), captions[r]) << r;
    // The victories line needs 18888 wins for tier 1 and 56664 for tier 2.
    s.achievements.shengli_cishu = 18887;
    // One win short of the threshold: the claim is refused.
    ClaimAchievement(s, 1);
    EXPECT_EQ(s.screen.dialog.text, "未达到要求！");
    s.achievements.shengli_cishu = 18888;
    ClaimAchievement(s, 1);
    EXPECT_EQ(AchievementCaption(s, 1), "胜利56664次");
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得288元宝");
}

// The counts follow a triangular rule: tier n of the dungeon row needs 2000·n(n+1)/2. For example,
// 2000·66 reaches tier 11, since 1+2+…+11 = 66.
TEST_F(Achievements, DungeonBooksFollowThePathAndItemRewardsNeedAnEmptySlot) {
    s.character.gongfa = 3;
    s.achievements.fuben_cishu = 2000 * 66;  // tier 11 reached
    ClaimAchievement(s, 3);
    // The first claim pays tier 1 at 2t books, which is 2. With gongfa 3 the book is 气绝天下.
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得气绝天下*2");
    EXPECT_EQ(At(0).mingzi, "气绝天下");
    EXPECT_EQ(Count(0), 2);
    // The brackets of tiers 1-5 (2t books), 6-10 (t) and 11-15 (Int(t / 1.5)) on both sides of their edges.
    const std::pair<int, const char*> edges[] = {{5, "恭喜你获得气绝天下*10"},
                                                 {6, "恭喜你获得金刀快斩*6"},
                                                 {10, "恭喜你获得金刀快斩*10"},
                                                 {11, "恭喜你获得勇冠四海*7"}};
    // `tier` is the tier of the claim made next. The inner loop claims until `tier` reaches the
    // edge, so the message checked belongs to the tier just below the edge. Trace: claims for
    // tiers 2 to 5 give 2·5 = 10 books. The one claim for tier 6 gives 6. Claims for tiers 7 to 10
    // give 10. The claim for tier 11 gives Int(11 / 1.5) = 7.
    int tier = 1;
    for (const auto& [edge, message] : edges) {
        for (; tier < edge; ++tier) ClaimAchievement(s, 3);
        EXPECT_EQ(s.screen.dialog.text, message) << edge;
    }

    // With the backpack full, the boss row's first tier (20 wins) is refused and its flag stays
    // unset. Once slot 30 is cleared, the same claim pays 40 stones.
    FillBackpack();
    s.achievements.boss_cishu = 20;
    ClaimAchievement(s, 2);
    EXPECT_EQ(s.screen.dialog.text, "背包已满！");
    EXPECT_FALSE(s.achievements.chengjiu_lingqu[3][1]);
    ClearBackpackSlot(s, 30);
    ClaimAchievement(s, 2);
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得低级强化石*40");
    EXPECT_TRUE(s.achievements.chengjiu_lingqu[3][1]);
}

TEST_F(Achievements, ALineWithEveryTierClaimedSaysSo) {
    // Smelting needs 20·n(n+1)/2 for tier n, and 20·55 reaches tier 10. Each claim gets a freshly
    // cleared backpack slot, because item rewards need an empty one.
    s.achievements.ronglian_cishu = 20 * 55;  // all ten smelting tiers
    for (int k = 0; k < 10; ++k) {
        ClearBackpackSlot(s, k);
        ClaimAchievement(s, 6);
    }
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得敏捷果实*10");
    EXPECT_EQ(AchievementCaption(s, 6), "已领取所有奖励");
    // An eleventh claim is refused with its own message, and the stage stays at 10.
    ClaimAchievement(s, 6);
    EXPECT_EQ(s.screen.dialog.text, "做人要厚道！");
    EXPECT_EQ(s.achievements.chengjiu_jieduan[7], 10);

    // A tier beyond the line's last, from a damaged save, stands for the last one.
    s.achievements.chengjiu_jieduan[7] = 3000;
    EXPECT_EQ(AchievementCaption(s, 6), "已领取所有奖励");
    // The refused claim also writes the stage back down to 10.
    ClaimAchievement(s, 6);
    EXPECT_EQ(s.screen.dialog.text, "做人要厚道！");
    EXPECT_EQ(s.achievements.chengjiu_jieduan[7], 10);
    s.achievements.chengjiu_jieduan[1] = 3000;  // the level line: its first tier claimed, its last not yet
    s.achievements.chengjiu_lingqu[1][1] = true;
    s.character.dengji = 140;
    // At level 140, the stage of 3000 stands for the level row's last tier, which pays 14000
    // ingots.
    ClaimAchievement(s, 0);
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得14000元宝");
}

// Making equipment 300 times pays 30000000 gold. Making potions 1000 times adds 10000000 more,
// 40000000 in all.
TEST_F(Achievements, EquipmentAndPotionLinesPayGoldAndSitInTheirRows) {
    s.character.jinbi = 0;
    s.achievements.zhizhuang_cishu = 300;
    ClaimAchievement(s, 8);
    EXPECT_EQ(s.character.jinbi, 30000000);
    EXPECT_EQ(s.screen.dialog.text, "恭喜你获得30000000金币");
    s.achievements.zhiyao_cishu = 1000;
    ClaimAchievement(s, 7);
    EXPECT_EQ(s.character.jinbi, 40000000);
    EXPECT_EQ(AchievementCounter(s, 7), s.achievements.zhiyao_cishu);
    EXPECT_STREQ(AchievementCounterCaption(7), "目前制药次数：");
    EXPECT_STREQ(AchievementFrameCaption(8), "制做装备");
    // Row 0, the level row, has an empty counter caption.
    EXPECT_STREQ(AchievementCounterCaption(0), "");
}

}  // namespace
}  // namespace mochuan::testing
