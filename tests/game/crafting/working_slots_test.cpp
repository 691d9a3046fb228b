/*
 * Things leave the workbench slots for the backpack: a crafting stack first tops up the first
 * stack of its name to 99999 and the rest opens a new slot, lucky stones open a stack of their
 * own, and a piece goes to a free slot. When the backpack cannot take an item, it stays where it
 * was and a message is shown.
 */
#include <gtest/gtest.h>

#include "core/dialog.h"
#include "crafting/working_slots.h"
#include "game/inventory/hand_fixture.h"

namespace mochuan::testing {
namespace {

using WorkingSlots = HandTest;

TEST_F(WorkingSlots, TheEnhancementSlotGivesItsPieceBackOrKeepsItWhenTheBackpackIsFull) {
    s.workbench.qianghua_zhuangbei = Piece("武器", 40);
    Put(0, "小麦", 1);
    TakeBackEnhanceItem(s);
    EXPECT_EQ(At(1).dengji, 40);
    EXPECT_TRUE(s.workbench.qianghua_zhuangbei.empty());
    EXPECT_TRUE(s.workbench.qianghua_zhuangbei.is_equipment);

    s.workbench.qianghua_zhuangbei = Piece("衣服", 50);
    FillBackpack();
    TakeBackEnhanceItem(s);
    EXPECT_EQ(s.screen.dialog.text, "背包已满！");
    EXPECT_EQ(s.workbench.qianghua_zhuangbei.dengji, 50);
}

// The five lucky stones open slot 1 instead of joining the three already in slot 0.
TEST_F(WorkingSlots, LuckyStonesComeBackAsTheirOwnStack) {
    Put(0, "低级幸运石", 3);
    s.workbench.xingyunshi = BuildItemRecord("低级幸运石");
    s.workbench.xingyunshi_count = 5;
    TakeBackLuckyStones(s);
    EXPECT_EQ(Count(0), 3);
    EXPECT_EQ(At(1).mingzi, "低级幸运石");
    EXPECT_EQ(Count(1), 5);
    EXPECT_TRUE(s.workbench.xingyunshi.empty());
    EXPECT_EQ(s.workbench.xingyunshi_count, 0);
}

TEST_F(WorkingSlots, CraftingStacksMergeIntoTheBackpackAndTheSmeltedItemJoinsItsStack) {
    Put(0, "西瓜", 99990);
    s.workbench.zhiyao[2] = BuildItemRecord("西瓜");
    s.workbench.zhiyao_count[2] = 20;
    ReturnPotionInput(s, 2);
    // 20 on top of 99990 fills slot 0 to 99999 and the other 11 start slot 1.
    EXPECT_EQ(Count(0), 99999);
    EXPECT_EQ(At(1).mingzi, "西瓜");
    EXPECT_EQ(Count(1), 11);
    EXPECT_TRUE(s.workbench.zhiyao[2].empty());

    s.workbench.ronglian_wupin = BuildItemRecord("西瓜");
    TakeSmeltedItem(s);
    // The smelted 西瓜 joins slot 1, since slot 0 is full.
    EXPECT_FLOAT_EQ(Count(1), 12);
    EXPECT_TRUE(s.workbench.ronglian_wupin.empty());

    s.workbench.chengzhuang = Piece("鞋子", 30);
    FillBackpack();
    TakeCraftedEquipment(s);
    EXPECT_EQ(s.screen.dialog.text, "背包已满，请清理");
    EXPECT_EQ(s.workbench.chengzhuang.dengji, 30);
    s.workbench.chengyao = BuildItemRecord("低级生命药剂");
    s.workbench.chengyao_count = 4;
    ReturnPotionResult(s);
    EXPECT_EQ(s.workbench.chengyao_count, 4);
    // Into a full backpack the first stack of the name that would overflow ends the search: slot 1 has room
    // for the ten, but nothing moves.
    s.inventory.beibao_count[0] = 99995;
    s.workbench.zhiyao[0] = BuildItemRecord("西瓜");
    s.workbench.zhiyao_count[0] = 10;
    // Clearing the dialog first shows that the message below comes from this call, not the earlier
    // refusal.
    ShowMessage(s, "");
    ReturnPotionInput(s, 0);
    EXPECT_EQ(s.screen.dialog.text, "背包已满，请清理");
    EXPECT_EQ(s.workbench.zhiyao_count[0], 10);
    EXPECT_EQ(Count(0), 99995);
    EXPECT_FLOAT_EQ(Count(1), 12);
}

}  // namespace
}  // namespace mochuan::testing
