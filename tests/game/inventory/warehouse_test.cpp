/*
 * Tests moving stacks between the backpack and the warehouse, sorting the backpack, and buying
 * backpack slots. The Warehouse fixture's Store and TakeOut open the menu before pressing its
 * button, so the same selection checks apply as for the backpack menu. A move tops up a stack of
 * the same name to 99999 and puts the rest in the first empty slot, or it refuses and moves
 * nothing. MoveStack applies the same splitting within a single store.
 */
#include <gtest/gtest.h>

#include "core/dialog.h"
#include "hand_fixture.h"
#include "inventory/stack_mover.h"
#include "inventory/warehouse.h"

namespace mochuan::testing {
namespace {

// Adds warehouse-side helpers. Store and TakeOut each open the menu first, because the buttons act
// only on a slot selected by a release.
class Warehouse : public HandTest {
  protected:
    void PutStored(int i, std::string_view name, float count) {
        s.inventory.cangku[static_cast<size_t>(i)] = BuildItemRecord(name);
        s.inventory.cangku_count[static_cast<size_t>(i)] = count;
    }
    void Store(int i) {
        Menu(i);
        StoreSelected(s);
    }
    void TakeOut(int i) {
        ReleaseWarehouseSlot(s, i, true);
        TakeOutSelected(s);
    }
};

// 30 units onto 99990: 9 fill slot 1 to 99999, and the other 21 go into slot 2, the first empty
// slot after slot 0's apples.
TEST_F(Warehouse, StoringOntoAFullishStackFillsItAndPutsTheRestIntoAnEmptySlot) {
    PutStored(0, "苹果", 1);
    PutStored(1, "小麦", 99990);
    Put(3, "小麦", 30);
    Store(3);
    EXPECT_EQ(s.inventory.cangku_count[1], 99999);
    EXPECT_EQ(s.inventory.cangku[2].mingzi, "小麦");
    EXPECT_EQ(s.inventory.cangku_count[2], 21);
    EXPECT_TRUE(At(3).empty());
    EXPECT_FALSE(s.screen.youjian_visible);
}

// Every slot is taken, so the 21 units left after topping up slot 5 have nowhere to go. The whole
// store is refused, and slot 5 is not part-filled.
TEST_F(Warehouse, AFullWarehouseRefusesAndNothingMoves) {
    for (int i = 0; i < kWarehouseSlots; ++i) PutStored(i, "废矿石", 1);
    PutStored(5, "小麦", 99990);
    Put(3, "小麦", 30);
    Store(3);
    EXPECT_EQ(s.screen.dialog.text, "仓库已满，请清理");
    EXPECT_EQ(Count(3), 30);
    EXPECT_EQ(s.inventory.cangku_count[5], 99990);
    // A later stack of the same name that takes all of it is used.
    PutStored(9, "小麦", 10);
    Store(3);
    EXPECT_TRUE(At(3).empty());
    // The second store goes through: all 30 units fit into slot 9's stack, taking it from 10 to
    // 40.
    EXPECT_EQ(s.inventory.cangku_count[9], 40);
}

// 10 units onto 99995: 4 top up slot 0, and 6 start a new stack in slot 1. The emptied warehouse
// slot gets its own small cleared count, and the take-out button is hidden.
TEST_F(Warehouse, TakingOutMergesStacksButNeverEquipment) {
    Put(0, "小麦", 99995);
    PutStored(4, "小麦", 10);
    TakeOut(4);
    EXPECT_EQ(Count(0), 99999);
    EXPECT_EQ(At(1).mingzi, "小麦");
    EXPECT_EQ(Count(1), 6);
    EXPECT_TRUE(s.inventory.cangku[4].empty());
    EXPECT_EQ(s.inventory.cangku_count[4], 0.00000101f);
    EXPECT_FALSE(s.screen.quchu_visible);

    PutPiece(2, Piece("头盔"));
    s.inventory.cangku[7] = Piece("头盔");
    s.inventory.cangku_count[7] = 1;
    // A helmet never merges with the one in slot 2; it takes the first empty slot, 3, with its
    // count hidden.
    TakeOut(7);
    EXPECT_EQ(At(3).leixing, "头盔");
    EXPECT_EQ(Count(3), 1);
    EXPECT_FALSE(BackpackCountVisible(s.inventory, 3));
}

TEST_F(Warehouse, TakingOutIntoAFullBackpackIsRefused) {
    FillBackpack();
    PutStored(0, "小麦", 3);
    // Over a full backpack the take-out is refused, and the warehouse keeps its 3 units.
    TakeOut(0);
    EXPECT_EQ(s.screen.dialog.text, "背包已满，请清理");
    EXPECT_EQ(s.inventory.cangku_count[0], 3);
    // The first stack of the name that would overflow ends the search: a later one that has room is not used.
    Put(3, "小麦", 99990);
    Put(9, "小麦", 10);
    PutStored(0, "小麦", 30);
    // The message is reset before the second attempt, so the text checked below comes from that
    // attempt alone.
    ShowMessage(s, "");
    TakeOut(0);
    EXPECT_EQ(s.screen.dialog.text, "背包已满，请清理");
    EXPECT_EQ(s.inventory.cangku_count[0], 30);
    EXPECT_EQ(Count(3), 99990);
    EXPECT_EQ(Count(9), 10);
    // The take-out buttons act only on what they were shown for.
    ReleaseWarehouseSlot(s, 0, true);
    PutStored(0, "苹果", 1);
    ClearBackpackSlot(s, 9);
    TakeOutSelected(s);
    EXPECT_EQ(s.inventory.cangku[0].mingzi, "苹果");
    EXPECT_TRUE(At(9).empty());
}

TEST(StackMover, StacksAboveTheLimitSplitAndARestThatFindsNoRoomMovesNothing) {
    GameState s;
    s.inventory.beibao_last = 2;
    const ItemRecord wheat = BuildItemRecord("小麦");
    s.inventory.beibao[0] = wheat;
    s.inventory.beibao_count[0] = 99990;
    // With three open slots, 150000 wheat onto 99990: 9 fill slot 0, 99999 fill slot 1, and the
    // remaining 50992 go to slot 2.
    ASSERT_TRUE(MoveStack(s, Store::Backpack, wheat, 150000));
    EXPECT_EQ(s.inventory.beibao_count[0], 99999);
    EXPECT_EQ(s.inventory.beibao_count[1], 99999);
    EXPECT_EQ(s.inventory.beibao_count[2], 150000 - 9 - 99999);
    // An apple finds no free slot, so MoveStack returns false and slot 2 keeps its wheat.
    EXPECT_FALSE(MoveStack(s, Store::Backpack, BuildItemRecord("苹果"), 1));
    EXPECT_EQ(s.inventory.beibao[2].mingzi, "小麦");
}

TEST_F(Warehouse, SortingMergesEqualStacksAndGroupsByKind) {
    Put(0, "精铁矿", 4);
    PutPiece(1, Piece("武器"));
    Put(2, "低级生命药剂", 2);
    Put(3, "精铁矿", 5);
    s.inventory.beibao[4].leixing = "奇物";  // a kind of no group
    s.inventory.beibao[4].mingzi = "怪石";
    s.inventory.beibao_count[4] = 1;
    Put(5, "副本挑战卷", 1);
    s.inventory.beibao[6].leixing = "材料";  // no item of the game is of this group yet
    s.inventory.beibao[6].mingzi = "兽皮";
    s.inventory.beibao_count[6] = 1;
    Put(7, "鸡", 1);
    Put(8, "突如其来", 1);
    Put(10, "小麦", 1);
    Put(59, "低级生命药剂", 99998);  // the last open slot merges too
    // Equal stacks merge before grouping. The two 精铁矿 stacks (4 + 5) become one of 9, and the
    // potion stacks (2 + 99998) fill one stack to 99999 and leave 1 in a second stack. Groups then
    // follow the order in expected, with kinds of no group last, and slot 10 onward is empty.
    SortBackpack(s);
    // Every group in its place, none next to the one it follows in the backpack.
    const char* expected[] = {"武器·10", "低级生命药剂", "低级生命药剂", "小麦",       "鸡",
                              "兽皮",    "精铁矿",       "突如其来",     "副本挑战卷", "怪石"};
    for (size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(At(static_cast<int>(k)).mingzi, expected[k]) << k;
    EXPECT_EQ(Count(1), 99999);
    EXPECT_EQ(Count(2), 1);
    EXPECT_EQ(Count(6), 9);
    EXPECT_TRUE(At(10).empty());
}

TEST_F(Warehouse, SlotsAreBoughtInOrderAtRisingPrices) {
    s.character.yuanbao = 30;
    // Three purchases from 30 ingots cost 5, 10 and 15. Each raises beibao_last by one (59 to 62)
    // and unlocks that slot.
    for (const float price : {5.0f, 10.0f, 15.0f}) {
        const float before = s.character.yuanbao;
        OfferSlotPurchase(s);
        PressDialogOk(s);
        EXPECT_EQ(s.character.yuanbao, before - price);
        EXPECT_FALSE(s.screen.dialog.visible);
    }
    EXPECT_EQ(s.inventory.beibao_last, 62);
    EXPECT_TRUE(s.inventory.beibao_jiesuo[62]);
    EXPECT_FALSE(s.inventory.beibao_jiesuo[63]);

    // This time OK turns the dialog into a shortage message whose button only closes it.
    OfferSlotPurchase(s);  // 20 ingots needed, none left
    PressDialogOk(s);
    EXPECT_TRUE(s.screen.dialog.visible);
    EXPECT_EQ(s.screen.dialog.text, "元宝不足！");
    EXPECT_STREQ(s.screen.dialog.ok_caption(), "确定");
    PressDialogOk(s);  // now only closes
    EXPECT_FALSE(s.screen.dialog.visible);
    EXPECT_EQ(s.inventory.beibao_last, 62);
    EXPECT_EQ(s.character.yuanbao, 0);
}

// At beibao_last 118, the last slot, 119, costs 300. Once it is bought, pressing OK on a stale
// offer sells nothing and charges nothing, leaving 700 ingots.
TEST_F(Warehouse, NoSlotIsSoldOnceAllAreOpen) {
    s.character.yuanbao = 1000;
    s.inventory.beibao_last = 118;
    OfferSlotPurchase(s);
    EXPECT_EQ(s.screen.dialog.text, "你需要花费 300 元宝\n解锁一格背包吗？");
    PressDialogOk(s);
    EXPECT_EQ(s.inventory.beibao_last, 119);
    OfferSlotPurchase(s);  // a dialog left open, say across a load
    PressDialogOk(s);
    EXPECT_EQ(s.inventory.beibao_last, 119);
    EXPECT_EQ(s.character.yuanbao, 700);
}

}  // namespace
}  // namespace mochuan::testing
