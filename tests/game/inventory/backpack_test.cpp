/*
 * Tests the backpack helpers on a state whose slots 0 to 59 are open: clearing each kind of slot,
 * stacking units until a stack is full and then opening a new one, never searching locked slots,
 * and placing equipment in the first empty slot. OpenBackpack and Sword build the fixed inputs
 * that every test starts from.
 */
#include <gtest/gtest.h>

#include "core/item_catalogue.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

// Opens slots 0 through 59, sixty in all, by setting both beibao_last and each beibao_jiesuo flag.
// Every other slot stays locked, which is what puts slot 70 out of reach below.
GameState OpenBackpack() {
    GameState s;
    s.inventory.beibao_last = 59;
    for (int i = 0; i <= 59; ++i) s.inventory.beibao_jiesuo[static_cast<size_t>(i)] = true;
    return s;
}

// A bare equipment record with only its kind, flag, name and pugong set. Each call gives an equal
// record, so tests can compare slots against Sword() by value.
ItemRecord Sword() {
    ItemRecord r;
    r.leixing = "武器";
    r.is_equipment = true;
    r.mingzi = "剑";
    r.pugong = 10;
    return r;
}

TEST(Backpack, ClearingLeavesTheGameValues) {
    GameState s = OpenBackpack();
    s.inventory.beibao[4] = Sword();
    s.inventory.beibao_count[4] = 1;
    s.inventory.cangku[2] = Sword();
    s.inventory.zhuangbei[0] = Sword();
    s.screen.swap_item = Sword();
    // All four places are filled before any is cleared, so each expectation below tells a cleared
    // slot from one that was never touched.
    ClearBackpackSlot(s, 4);
    ClearWarehouseSlot(s, 2);
    ClearEquipmentSlot(s, 0);
    ClearSwapItem(s);
    EXPECT_EQ(s.inventory.beibao[4], ItemRecord{});
    // A cleared backpack count is this small nonzero value rather than 0, and the warehouse uses a
    // different one. The slot's unlock flag is left as it was.
    EXPECT_EQ(s.inventory.beibao_count[4], 0.0000101f);
    EXPECT_TRUE(s.inventory.beibao_jiesuo[4]);
    EXPECT_EQ(s.inventory.cangku[2], ItemRecord{});
    EXPECT_EQ(s.inventory.cangku_count[2], 0.00000101f);
    // Clearing an equipment slot keeps is_equipment set, so the cleared slot equals a default
    // record with only that flag on.
    ItemRecord cleared_equipment;
    cleared_equipment.is_equipment = true;
    EXPECT_EQ(s.inventory.zhuangbei[0], cleared_equipment);
    EXPECT_EQ(s.screen.swap_item, ItemRecord{});
}

TEST(Backpack, UnitsStackUntilTheLimitThenOpenANewSlot) {
    // A unit given by its record, and by its id, whose record is built only for a new stack.
    const ItemRecord potion = BuildItemRecord("低级生命药剂");
    // The same steps run twice, once placing by record and once by ItemId, and both must give the
    // same slots and counts.
    for (const bool by_id : {false, true}) {
        SCOPED_TRACE(by_id ? "by id" : "by record");
        auto place = [&](GameState& s) {
            return by_id ? PlaceUnit(s, ItemId::DijiShengmingYaoji) : PlaceUnit(s, potion);
        };
        GameState s = OpenBackpack();
        // Slots 0 to 6 hold swords, slot 3 is then emptied, and slot 7 holds 5 potions. The first
        // unit must therefore join slot 7 (5 to 6) rather than take the earlier empty slot 3.
        for (int i = 0; i < 7; ++i) s.inventory.beibao[static_cast<size_t>(i)] = Sword();
        s.inventory.beibao[3] = ItemRecord{};
        s.inventory.beibao[7] = potion;
        s.inventory.beibao_count[7] = 5;
        ASSERT_TRUE(place(s));
        EXPECT_EQ(s.inventory.beibao_count[7], 6);

        // At 99999, slot 7 takes no more units, so the next one opens a new stack in slot 3, the
        // first empty slot, and slot 7 is left at 99999.
        s.inventory.beibao_count[7] = 99999;
        ClearBackpackSlot(s, 3);
        ASSERT_TRUE(place(s));
        EXPECT_EQ(s.inventory.beibao[3], potion);
        // A new stack's count is 1 plus the same small fraction a cleared slot holds, yet it
        // truncates to 1 for display.
        EXPECT_FLOAT_EQ(s.inventory.beibao_count[3], 1.0000101f);
        EXPECT_EQ(static_cast<int>(s.inventory.beibao_count[3]), 1);  // the label shows "1"
        EXPECT_TRUE(BackpackCountVisible(s.inventory, 3));
        EXPECT_EQ(s.inventory.beibao_count[7], 99999);
    }
}

TEST(Backpack, LockedSlotsAreNeverSearched) {
    // All sixty open slots hold swords, and a wheat record sits at slot 70 past beibao_last. Any
    // search that read beyond the open range would find that record, so every search and placement
    // here must fail.
    GameState s = OpenBackpack();
    for (int i = 0; i <= 59; ++i) s.inventory.beibao[static_cast<size_t>(i)] = Sword();
    s.inventory.beibao[70] = BuildItemRecord("小麦");  // beyond beibao_last: locked
    EXPECT_FALSE(FindEmptySlot(s.inventory));
    EXPECT_FALSE(FindStack(s.inventory, "小麦"));
    EXPECT_FALSE(PlaceUnit(s, BuildItemRecord("小麦")));
    EXPECT_FALSE(PlaceEquipment(s, Sword()));
}

TEST(Backpack, EquipmentTakesTheFirstEmptySlotAndShowsNoCount) {
    // Slot 0 holds wheat, so the sword goes into slot 1. Its count is 1 but hidden; the stack in
    // slot 0 shows its count, and empty slot 2 shows none.
    GameState s = OpenBackpack();
    s.inventory.beibao[0] = BuildItemRecord("小麦");
    ASSERT_TRUE(PlaceEquipment(s, Sword()));
    EXPECT_EQ(s.inventory.beibao[1], Sword());
    EXPECT_EQ(s.inventory.beibao_count[1], 1);
    EXPECT_FALSE(BackpackCountVisible(s.inventory, 1));
    EXPECT_TRUE(BackpackCountVisible(s.inventory, 0));
    EXPECT_FALSE(BackpackCountVisible(s.inventory, 2));
}

}  // namespace
}  // namespace mochuan
