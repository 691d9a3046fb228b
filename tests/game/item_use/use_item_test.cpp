/*
 * Tests what using a backpack item does to the game state, through the `HandTest` fixture's state
 * `s`. Each test puts stacks into backpack slots with `Put` or `PutPiece`, selects and uses one
 * through `Use`, then checks the character, the idle-potion slots, the workbench, the skills, the
 * backpack and the dialog. The last test walks the whole catalogue through
 * `DoubleClickBackpackSlot` instead of the menu.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

#include "core/dialog.h"
#include "core/items.h"
#include "game/inventory/hand_fixture.h"
#include "item_use/use_item.h"

namespace mochuan::testing {
namespace {

class UseItem : public HandTest {
  protected:
    // Selects slot `i` through `Menu` first, because `UseSelectedItem` acts on whichever slot is
    // selected.
    void Use(int i) {
        Menu(i);
        UseSelectedItem(s);
    }
};

// Seven jars pay 7 × 1000 = 7000 in one use and empty their slot. One stamina potion of two lifts
// 98 only to the maximum of 100.
TEST_F(UseItem, AJarStackPaysAllAtOnceAndStaminaStopsAtItsMaximum) {
    s.character.jinbi = 0;
    Put(2, "一罐金币", 7);
    Use(2);
    EXPECT_EQ(s.character.jinbi, 7000);
    EXPECT_EQ(s.screen.dialog.text, "获得7000金币");
    EXPECT_TRUE(At(2).empty());

    s.character.tili_max = 100;
    s.character.tili_now = 98;
    Put(3, "体力药剂", 2);
    Use(3);
    EXPECT_EQ(s.character.tili_now, 100);
    EXPECT_EQ(Count(3), 1);
    EXPECT_FALSE(s.screen.youjian_visible);
}

// A life potion lands in idle slot 0 and an experience potion in slot 3. A second stack of the
// same grade merges, 5 + 3 = 8. Another grade swaps: slot 0 takes 中级 × 2, and backpack slot 6
// receives the old 低级 × 8.
TEST_F(UseItem, IdlePotionsFillTheirSlotMergeAndSwapGrades) {
    Put(4, "低级生命药剂", 5);
    Use(4);
    EXPECT_EQ(s.inventory.guajiyao[0].mingzi, "低级生命药剂");
    EXPECT_EQ(s.inventory.guajiyao_count[0], 5);
    EXPECT_TRUE(At(4).empty());

    Put(5, "低级生命药剂", 3);
    Use(5);
    EXPECT_EQ(s.inventory.guajiyao_count[0], 8);
    EXPECT_TRUE(At(5).empty());

    Put(6, "中级生命药剂", 2);
    Use(6);
    EXPECT_EQ(s.inventory.guajiyao[0].mingzi, "中级生命药剂");
    EXPECT_EQ(s.inventory.guajiyao_count[0], 2);
    EXPECT_EQ(At(6).mingzi, "低级生命药剂");
    EXPECT_EQ(Count(6), 8);

    Put(7, "高级经验药剂", 1);
    Use(7);
    EXPECT_EQ(s.inventory.guajiyao[3].mingzi, "高级经验药剂");
}

TEST_F(UseItem, AMergeFillsASlotToTheLimitAndTellsOfTheRest) {
    // Onto 99990: nine fill the slot exactly and say nothing; ten leave one behind and say so.
    const struct {
        float added;
        float left;
        const char* message;
    } cases[] = {
        {9, 0, ""}, {10, 1, "已放满99999个，余下1个留在背包"}, {30, 21, "已放满99999个，余下21个留在背包"}};
    for (const auto& c : cases) {
        // Clears the message before each case, so the empty-message case sees only its own use.
        ShowMessage(s, "");
        // Resets the idle slot every round, because the previous case left it full.
        s.inventory.guajiyao[1] = BuildItemRecord("低级攻击药剂");
        s.inventory.guajiyao_count[1] = 99990;
        Put(8, "低级攻击药剂", c.added);
        Use(8);
        EXPECT_EQ(s.inventory.guajiyao_count[1], 99999) << c.added;
        EXPECT_EQ(At(8).empty(), c.left == 0) << c.added;
        if (c.left > 0) {
            EXPECT_EQ(Count(8), c.left) << c.added;
        }
        EXPECT_EQ(s.screen.dialog.text, c.message) << c.added;
    }

    // The lucky-stone slot follows the same limit: 99998 has room for 1 of 5, so 4 stay in the
    // backpack.
    s.workbench.xingyunshi = BuildItemRecord("低级幸运石");
    s.workbench.xingyunshi_count = 99998;
    Put(9, "低级幸运石", 5);
    Use(9);
    EXPECT_EQ(s.workbench.xingyunshi_count, 99999);
    EXPECT_EQ(Count(9), 4);
    EXPECT_EQ(s.screen.dialog.text, "已放满99999个，余下4个留在背包");
}

TEST_F(UseItem, APotionSlotWithACountBelowOneIsEmpty) {
    // A fight drank the last potion and left its record behind.
    s.inventory.guajiyao[0] = BuildItemRecord("高级生命药剂");
    // A count of 0 makes the slot empty even with a record in it, so the new stack replaces it
    // without a swap.
    s.inventory.guajiyao_count[0] = 0;
    Put(3, "低级生命药剂", 4);
    Use(3);
    EXPECT_EQ(s.inventory.guajiyao[0].mingzi, "低级生命药剂");
    EXPECT_EQ(s.inventory.guajiyao_count[0], 4);
    EXPECT_TRUE(At(3).empty());  // no phantom 高级生命药剂 swapped into the backpack

    // One potion left is a stack all the same: another grade swaps with it.
    s.inventory.guajiyao_count[0] = 1;
    Put(4, "中级生命药剂", 2);
    Use(4);
    EXPECT_EQ(s.inventory.guajiyao[0].mingzi, "中级生命药剂");
    EXPECT_EQ(At(4).mingzi, "低级生命药剂");
    EXPECT_EQ(Count(4), 1);
}

// Level 34 is refused and level 35 accepted. The third piece is refused because the slot is
// already taken, even at level 50.
TEST_F(UseItem, EquipmentGoesIntoTheEnhancementSlotFromLevelThirtyFive) {
    PutPiece(1, Piece("武器", 34));
    Use(1);
    EXPECT_EQ(s.screen.dialog.text, "只有35级以上的装备才能强化！");
    EXPECT_FALSE(At(1).empty());
    PutPiece(2, Piece("武器", 35));
    Use(2);
    EXPECT_EQ(s.workbench.qianghua_zhuangbei.dengji, 35);
    EXPECT_TRUE(At(2).empty());
    PutPiece(3, Piece("戒指", 50));
    Use(3);
    EXPECT_EQ(s.screen.dialog.text, "强化栏里已有装备！");
    EXPECT_FALSE(At(3).empty());
}

TEST_F(UseItem, CraftingInputsTakeOneStackOfAKindInOrder) {
    Put(0, "西瓜", 3);
    Put(1, "西瓜", 2);
    Put(2, "小麦", 1);
    Put(3, "生姜", 1);
    Put(4, "土豆", 1);
    Put(5, "精铁矿", 6);
    Use(0);
    // The second 西瓜 stack is refused with a message, because a kind already in an input is not
    // taken again.
    Use(1);
    EXPECT_EQ(s.screen.dialog.text, "已放入同类物品！");
    EXPECT_EQ(Count(1), 2);
    Use(2);
    Use(3);
    // Resets the dialog so the visibility check below covers only this use.
    s.screen.dialog = DialogState{};
    Use(4);  // the three inputs are full: nothing, silently
    EXPECT_FALSE(s.screen.dialog.visible);
    EXPECT_EQ(Count(4), 1);
    EXPECT_EQ(s.workbench.zhiyao[0].mingzi, "西瓜");
    EXPECT_EQ(s.workbench.zhiyao_count[0], 3);
    EXPECT_EQ(s.workbench.zhiyao[2].mingzi, "生姜");
    // 精铁矿 goes to `zhizhuang[0]`, whole stack and count, not to the `zhiyao` inputs.
    Use(5);
    EXPECT_EQ(s.workbench.zhizhuang[0].mingzi, "精铁矿");
    EXPECT_EQ(s.workbench.zhizhuang_count[0], 6);
}

TEST_F(UseItem, LuckyStonesOfOneKindOnlyAndFruitsRaiseAPrimary) {
    Put(0, "中级幸运石", 2);
    Put(1, "低级幸运石", 2);
    Use(0);
    EXPECT_EQ(s.workbench.xingyunshi_count, 2);
    // A second kind of lucky stone is refused while the slot holds another kind, and its stack
    // stays whole.
    Use(1);
    EXPECT_EQ(s.screen.dialog.text, "已有其他种类幸运石！");
    EXPECT_EQ(Count(1), 2);

    // Each fruit raises its own primary by one and no other.
    const std::pair<const char*, float Character::*> fruits[] = {{"敏捷果实", &Character::minjie},
                                                                 {"体质果实", &Character::tizhi},
                                                                 {"内力果实", &Character::neili},
                                                                 {"招架果实", &Character::zhaojia}};
    for (const auto& [fruit, raised] : fruits) {
        // A full copy of the state before each fruit, so that every primary can be compared with
        // its own earlier value.
        const GameState before = s;
        Put(2, fruit, 2);
        Use(2);
        for (const auto& [other, primary] : fruits)
            EXPECT_EQ(s.character.*primary, before.character.*primary + (primary == raised ? 1 : 0))
                << fruit << " " << other;
        EXPECT_EQ(Count(2), 1) << fruit;
        if (raised == &Character::zhaojia) {
            EXPECT_GT(s.stats.pugong, before.stats.pugong);  // derived statistics follow
        }
    }
}

TEST_F(UseItem, SkillBooksTeachTheirOwnPathOnly) {
    Put(0, "突如其来", 6);
    // Five uses of six books leave level 1 with the `shulian` and `shulian_max` shown, and one
    // book in the slot.
    for (int k = 0; k < 5; ++k) Use(0);
    EXPECT_EQ(s.skills.jineng[0].dengji, 1);
    EXPECT_FLOAT_EQ(s.skills.jineng[0].shulian, 0.00000101f);
    EXPECT_EQ(s.skills.jineng[0].shulian_max, 20);
    EXPECT_EQ(Count(0), 1);
    Use(0);  // the last book empties its slot
    EXPECT_TRUE(At(0).empty());

    Put(1, "力劈华山", 1);  // a 外功 book for a 普功 character
    Use(1);
    EXPECT_EQ(s.screen.dialog.text, "功法类型不符，不能学习！");
    EXPECT_EQ(Count(1), 1);

    // A level of 10.000001 is taken as at the cap, so the book is refused.
    s.skills.jineng[2].dengji = 10.000001f;
    Put(2, "流云回风", 1);
    Use(2);
    EXPECT_EQ(s.screen.dialog.text, "技能等级已达上限，无法学习！");
    EXPECT_EQ(Count(2), 1);
}

// Neither stack is consumed and no dialog opens.
TEST_F(UseItem, OtherItemsAreNotUsed) {
    Put(0, "低级强化石", 3);
    Put(1, "偷金鼠", 1);
    Use(0);
    Use(1);
    EXPECT_EQ(Count(0), 3);
    EXPECT_EQ(Count(1), 1);
    EXPECT_FALSE(s.screen.dialog.visible);
}

// The double click and 使用 share one table of uses by role: across the whole catalogue, a double click
// takes one unit of the HP and stamina potions and of a jar of gold, and leaves every other stack whole.
TEST_F(UseItem, ADoubleClickUsesOnlyWhatIsDrunkOrOpened) {
    const std::set<std::string_view> used = {"低级生命药剂", "中级生命药剂", "高级生命药剂", "体力药剂",
                                             "一罐金币"};
    // Both maxima are set to 100 and both current values reset to 10 each round, so HP and stamina
    // potions always have room to act.
    s.character.shengming_max = s.character.tili_max = 100;
    for (size_t k = 0; k < kItemCount; ++k) {
        const std::string_view name = ItemName(static_cast<ItemId>(k));
        SCOPED_TRACE(name);
        s.character.shengming_now = s.character.tili_now = 10;
        // Cleared each round so that what one item's use leaves behind does not change the next
        // item's outcome.
        s.fight.chiyao_lengque = false;
        Put(0, name, 2);
        DoubleClickBackpackSlot(s, 0);
        EXPECT_EQ(At(0).mingzi, name);
        EXPECT_EQ(Count(0), used.contains(name) ? 1 : 2);
    }
}

}  // namespace
}  // namespace mochuan::testing
