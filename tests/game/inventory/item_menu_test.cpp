/*
 * Tests the backpack item menu and double clicks on the HandTest fixture. A right release on a
 * filled slot opens the menu and records beibao_selected, and the menu buttons then act on that
 * slot. A button acts only while the menu is open and the slot still holds what it held when the
 * menu opened; otherwise it just closes the menu. Double clicks use or wear an item directly:
 * potions heal under a cooldown, stamina potions and gold jars are used one unit at a time, and
 * equipment moves to the worn slot of its kind and back.
 */
#include <gtest/gtest.h>

#include <utility>

#include "hand_fixture.h"
#include "inventory/equipment_slots.h"
#include "inventory/item_menu.h"
#include "inventory/warehouse.h"
#include "item_use/use_item.h"

namespace mochuan::testing {
namespace {

using ItemMenu = HandTest;

// The menu opens only on a right release over a filled slot. Releasing on empty slot 6 closes it
// but keeps slot 5 selected. The use button reads 使用 for a stack and 强化 for equipment.
TEST_F(ItemMenu, RightReleaseOpensTheMenuOnAFilledSlotAndAnyReleaseClosesIt) {
    Put(5, "小麦", 3);
    ReleaseBackpackSlot(s, 5, false);  // the left button shows the card only
    EXPECT_FALSE(s.screen.youjian_visible);
    Menu(5);
    EXPECT_TRUE(s.screen.youjian_visible);
    EXPECT_EQ(s.screen.beibao_selected, 5);
    EXPECT_STREQ(UseButtonCaption(s), "使用");
    Menu(6);  // an empty slot: the menu closes and nothing is selected anew
    EXPECT_FALSE(s.screen.youjian_visible);
    EXPECT_EQ(s.screen.beibao_selected, 5);
    PutPiece(7, Piece("武器"));
    Menu(7);
    EXPECT_STREQ(UseButtonCaption(s), "强化");
}

// 100 + 20 × 5 = 200 gold. Selling closes the menu and empties the slot at once.
TEST_F(ItemMenu, SellingPaysTheWholeStackWithoutAsking) {
    Put(4, "小麦", 20.0000101f);  // 5 gold each; the fraction of a count is not paid
    s.character.jinbi = 100;
    Menu(4);
    SellSelected(s);
    EXPECT_EQ(s.character.jinbi, 200);
    EXPECT_TRUE(At(4).empty());
    EXPECT_FALSE(s.screen.youjian_visible);
}

// The stack is replaced after the menu opened, so the sale only closes the menu and pays nothing.
// A second SellSelected, with the menu now shut, changes nothing either.
TEST_F(ItemMenu, AnActionOnASlotThatChangedSinceTheMenuOpenedOnlyClosesIt) {
    Put(4, "小麦", 20);
    s.character.jinbi = 100;
    Menu(4);
    // The idle loop sells the stack and a drop lands in the freed slot before the player clicks 卖出.
    Put(4, "苹果", 1);
    SellSelected(s);
    EXPECT_EQ(s.character.jinbi, 100);
    EXPECT_EQ(At(4).mingzi, "苹果");
    EXPECT_FALSE(s.screen.youjian_visible);
    // And with the menu closed no button acts at all.
    SellSelected(s);
    EXPECT_EQ(s.character.jinbi, 100);
}

// With beibao_last at 60, a release on locked slot 100 offers the next slot, 61. The text quotes
// 10, that slot's price, and not a price tied to slot 100.
TEST_F(ItemMenu, ALockedSlotOffersTheNextSlotAtItsPrice) {
    s.inventory.beibao_last = 60;
    UnlockBackpackSlots(s);
    ReleaseBackpackSlot(s, 100, true);
    EXPECT_TRUE(s.screen.dialog.visible);
    EXPECT_EQ(s.screen.dialog.mode, DialogMode::SlotPurchase);
    EXPECT_STREQ(s.screen.dialog.ok_caption(), "解锁");
    EXPECT_EQ(s.screen.dialog.text, "你需要花费 10 元宝\n解锁一格背包吗？");
}

// A low potion raises HP from 50 to 70 of a 200 maximum, uses one unit, starts the cooldown and
// records the slot. A second click during the cooldown shows a message and uses nothing.
TEST_F(ItemMenu, HealthPotionsHealByTheirShareWithAThreeSecondCooldown) {
    s.character.shengming_max = 200;
    s.character.shengming_now = 50;
    Put(9, "低级生命药剂", 3);
    DoubleClickBackpackSlot(s, 9);
    EXPECT_EQ(s.character.shengming_now, 70);
    EXPECT_EQ(Count(9), 2);
    EXPECT_TRUE(s.fight.chiyao_lengque);
    EXPECT_EQ(s.fight.chiyao_slot, 9);
    EXPECT_EQ(PotionLineTwips(s), kPotionLineTwips);

    DoubleClickBackpackSlot(s, 9);
    EXPECT_EQ(s.screen.dialog.text, "药剂冷却中...");
    EXPECT_EQ(s.character.shengming_now, 70);
    EXPECT_EQ(Count(9), 2);

    s.fight.chiyao_lengque = false;  // the one-second tick ends the cooldown after three ticks
    Put(10, "高级生命药剂", 1);
    s.character.shengming_now = 190;
    // At 190 HP the high potion stops at 200, and using its last unit empties the slot.
    DoubleClickBackpackSlot(s, 10);
    EXPECT_EQ(s.character.shengming_now, 200);  // never above the maximum
    EXPECT_TRUE(At(10).empty());
}

// Stamina tops up from 98 to 100 without starting the potion cooldown. A gold jar adds 1000 (5 to
// 1005) and uses one of seven, and wheat stays at 2.
TEST_F(ItemMenu, StaminaPotionsAndJarsOfGoldAreUsedOneAtATime) {
    s.character.tili_max = 100;
    s.character.tili_now = 98;
    Put(3, "体力药剂", 1);
    DoubleClickBackpackSlot(s, 3);
    EXPECT_EQ(s.character.tili_now, 100);
    EXPECT_TRUE(At(3).empty());
    EXPECT_FALSE(s.fight.chiyao_lengque);

    s.character.jinbi = 5;
    Put(4, "一罐金币", 7);
    DoubleClickBackpackSlot(s, 4);
    EXPECT_EQ(s.character.jinbi, 1005);
    EXPECT_EQ(Count(4), 6);

    Put(5, "小麦", 2);  // anything else is not used up
    DoubleClickBackpackSlot(s, 5);
    EXPECT_EQ(Count(5), 2);
}

TEST_F(ItemMenu, DoubleClicksOnLockedOrEmptySlotsUseNothingButCapHp) {
    // Taking off a +500 HP piece leaves HP above the new maximum until something caps it.
    s.character.tili_max = 100;
    s.character.tili_now = 10;
    s.character.shengming_max = 200;
    // Each double click on empty slot 2 caps shengming_now at shengming_max: 700 and 200.5 fall to
    // 200, while 199.5 is left alone.
    for (const auto& [now, capped] : {std::pair{700.0f, 200.0f}, {200.5f, 200.0f}, {199.5f, 199.5f}}) {
        s.character.shengming_now = now;
        DoubleClickBackpackSlot(s, 2);
        EXPECT_EQ(s.character.shengming_now, capped) << now;
    }
    EXPECT_TRUE(At(2).empty());

    s.character.shengming_now = 700;
    s.inventory.beibao[80] = BuildItemRecord("体力药剂");  // beyond beibao_last
    s.inventory.beibao_count[80] = 3;
    // Slot 80 lies past beibao_last 59, so its stamina potion is not used. HP is still capped, but
    // tili_now and the count stay as they were.
    DoubleClickBackpackSlot(s, 80);
    EXPECT_EQ(s.character.shengming_now, 200);
    EXPECT_EQ(s.inventory.beibao_count[80], 3);
    EXPECT_EQ(s.character.tili_now, 10);
}

// Wearing moves the weapon from slot 0 into zhuangbei[0] and adds its 10 招架, so 普攻 rises by 10 ×
// 6.15 = 61.5 plus the weapon's 8. Taking it off puts it back in slot 0 with a hidden count of 1
// and restores both values.
TEST_F(ItemMenu, WearingAndTakingOffMoveThePrimariesAndRestoreThemExactly) {
    const float zhaojia = s.character.zhaojia;
    const float pugong = s.stats.pugong;
    PutPiece(0, Piece("武器", 10, 10, 8));
    DoubleClickBackpackSlot(s, 0);
    EXPECT_TRUE(At(0).empty());
    EXPECT_EQ(s.inventory.zhuangbei[0].leixing, "武器");
    EXPECT_EQ(s.character.zhaojia, zhaojia + 10);
    // A 普功 character gains 6.15 普攻 a point of 招架, and the weapon's own.
    EXPECT_NEAR(s.stats.pugong, pugong + 61.5f + 8, 1e-3);

    TakeOffEquipment(s, 0);
    EXPECT_EQ(At(0).leixing, "武器");
    EXPECT_EQ(Count(0), 1);
    EXPECT_FALSE(BackpackCountVisible(s.inventory, 0));
    EXPECT_TRUE(s.inventory.zhuangbei[0].empty());
    // The emptied worn slot stays flagged as equipment, as a cleared equipment slot does.
    EXPECT_TRUE(s.inventory.zhuangbei[0].is_equipment);
    EXPECT_FLOAT_EQ(s.character.zhaojia, zhaojia);
    EXPECT_NEAR(s.stats.pugong, pugong, 1e-3);
}

// A ring worn from slot 4 into worn slot 3 is replaced, through the menu, by a level 20 ring from
// slot 6. The old ring lands in slot 6, 招架 loses 3 and gains 1, and swap_item is left empty.
TEST_F(ItemMenu, WearingOverAWornPieceSwapsItIntoTheSameBackpackSlot) {
    PutPiece(4, Piece("戒指", 10, 3));
    EquipFromBackpack(s, 3, 4);
    const float zhaojia = s.character.zhaojia;
    PutPiece(6, Piece("戒指", 20, 1));
    Menu(6);
    EquipSelected(s);
    EXPECT_EQ(s.inventory.zhuangbei[3].dengji, 20);
    EXPECT_EQ(At(6).dengji, 10);
    EXPECT_EQ(Count(6), 1);
    EXPECT_FLOAT_EQ(s.character.zhaojia, zhaojia - 3 + 1);
    EXPECT_TRUE(s.screen.swap_item.empty());
}

TEST_F(ItemMenu, EveryKindIsWornInItsOwnSlot) {
    // Kinds are listed in worn-slot order, so the kind at index k must land in zhuangbei[k]. Slot
    // 10 is reused each time because wearing empties it.
    const char* kinds[] = {"武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子"};
    for (size_t slot = 0; slot < std::size(kinds); ++slot) {
        PutPiece(10, Piece(kinds[slot]));
        DoubleClickBackpackSlot(s, 10);
        EXPECT_EQ(s.inventory.zhuangbei[slot].leixing, kinds[slot]);
        EXPECT_TRUE(At(10).empty()) << kinds[slot];
    }
    EXPECT_FALSE(EquipSlotOf("药剂"));
}

// Equip on a stack only closes the menu: the count and every worn slot stay unchanged.
TEST_F(ItemMenu, EquipFromTheMenuOnAStackOnlyClosesTheMenu) {
    Put(2, "小麦", 4);
    Menu(2);
    EquipSelected(s);
    EXPECT_FALSE(s.screen.youjian_visible);
    EXPECT_EQ(Count(2), 4);
    for (const ItemRecord& worn : s.inventory.zhuangbei) EXPECT_TRUE(worn.empty());
}

// Boots are worn into slot 7 and then every open slot is filled, so taking them off finds no room.
// A message shows, and both the boots and 招架 stay where they were.
TEST_F(ItemMenu, TakingOffIntoAFullBackpackIsRefused) {
    PutPiece(0, Piece("鞋子"));
    EquipFromBackpack(s, 7, 0);
    FillBackpack();
    const float zhaojia = s.character.zhaojia;
    TakeOffEquipment(s, 7);
    EXPECT_EQ(s.screen.dialog.text, "背包已满，请清理背包");
    EXPECT_EQ(s.inventory.zhuangbei[7].leixing, "鞋子");
    EXPECT_EQ(s.character.zhaojia, zhaojia);
}

}  // namespace
}  // namespace mochuan::testing
