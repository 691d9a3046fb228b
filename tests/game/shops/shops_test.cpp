// The three shops: their tables, the description and quantity boxes, and buying.
#include <gtest/gtest.h>

#include "controls/control_table.h"
#include "controls/control_view.h"
#include "core/item_catalogue.h"
#include "game/combat/fight_fixture.h"
#include "shops/shops.h"

namespace mochuan::testing {
namespace {

// Each test starts from the character NewCharacter(1) makes. The control-table test sends through
// `game` and reads its results back from `s`, so the two see one state.
class ShopTest : public FightTest {
  protected:
    ShopTest() { NewCharacter(1); }

    // Runs the text through the shop's quantity box as if typed. What the box keeps lands both in
    // `shop_quantity` and in the box's caption, as the quantity test checks.
    void ShopType(Shop shop, std::string_view text) { CheckQuantityText(s, shop, text); }
    // The `true` flag makes the icon click a buy; with `false` the click only writes the ware's
    // text into the shop's description box.
    void ShopBuy(Shop shop, int k) { ShopIconClicked(s, shop, k, true); }
    // Fills every open empty backpack slot but `leave`.
    void ShopFillBackpack(int leave) {
        for (int j = 0; j <= s.inventory.beibao_last; ++j) {
            // `leave` counts down only on empty slots, because `&&` skips the decrement on full
            // ones. With empties at 2, 3 and 4 and `leave` 1, slot 2 stays free and slots 3 and 4
            // are filled.
            if (s.inventory.beibao[static_cast<size_t>(j)].empty() && leave-- <= 0) {
                s.inventory.beibao[static_cast<size_t>(j)] = BuildItemRecord("废矿石");
                s.inventory.beibao_count[static_cast<size_t>(j)] = 1;
            }
        }
    }
    std::string ShopCaption(std::string_view name) const {
        const auto v = ViewControl(s, name);
        // "(none)" stands for a control that is not shown or has no caption, so it never matches a
        // real empty caption such as the one 0 gold shows.
        return v && v->caption ? *v->caption : "(none)";
    }
};

// The tables are the jinbi, shengwang and yuanbao shops. Description and quantity boxes are
// indexed 0, 1 and 2 in that order, so `(2)` is the yuanbao shop.
TEST_F(ShopTest, EveryStartFillsTheThreeTables) {
    ASSERT_EQ(s.session.jinbi_shangdian.size(), 12u);
    ASSERT_EQ(s.session.shengwang_shangdian.size(), 3u);
    ASSERT_EQ(s.session.yuanbao_shangdian.size(), 6u);
    const ItemRecord& row = s.session.jinbi_shangdian[3];
    EXPECT_EQ(row.mingzi, "低级攻击药剂");
    EXPECT_EQ(row.shoujia, 50);
    EXPECT_EQ(row.miaoshu, "低级攻击药剂,使用后增加人物10%的攻击伤害。售价50金币。");
    // A shop row is not a full catalogue item; the bought item comes from BuildItemRecord, as the
    // buy test compares.
    EXPECT_TRUE(row.leixing.empty()) << "a shop row holds only name, price and text";
    EXPECT_EQ(s.session.yuanbao_shangdian[4].miaoshu, "BOSS挑战卷，挑战BOOS必备物品。售价1000元宝。");
    // Every ware is an item of the catalogue, with a picture.
    for (int shop = 0; shop < kShopCount; ++shop) {
        for (int k = 0; k < Shops()[static_cast<size_t>(shop)].icons; ++k) {
            const std::string name = ControlName(Shops()[static_cast<size_t>(shop)].icon, k);
            EXPECT_NE(ViewControl(s, name)->picture, "") << name;
        }
    }
    EXPECT_EQ(ShopCaption("Txt_jinbibuy"), "0");
    EXPECT_EQ(ShopCaption("Txt_shangdianmiaoshu(2)"), kShopDescriptionStart);
}

TEST_F(ShopTest, ALeftClickShowsTheWaresTextInItsShopsBox) {
    ShopIconClicked(s, Shop::Shengwang, 2, false);
    EXPECT_EQ(s.screen.shop_description[1], "高级强化石，用于装备6-8星强化。售价200声望。");
    EXPECT_EQ(s.screen.shop_description[0], kShopDescriptionStart);
    ShopIconClicked(s, Shop::Shengwang, 5, false);  // an icon without a ware
    EXPECT_EQ(s.screen.shop_description[1], "左键点击图标查看描述");
}

TEST_F(ShopTest, TheQuantityBoxKeepsFiniteNumbersOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"3", "3"},     {"2.7", "2.7"}, {" 12 ", " 12 "}, {"+4", "+4"},  {"-1", "-1"},
        {"1e3", "1e3"}, {"abc", "0"},   {"", "0"},        {"inf", "0"},  {"nan", "0"},
        {"1e400", "0"}, {"3x", "0"},    {"+-3", "0"},     {"0x10", "0"}, {"1,5", "0"},
    };
    for (const auto& [typed, kept] : cases) {
        ShopType(Shop::Yuanbao, typed);
        EXPECT_EQ(s.screen.shop_quantity[2], kept) << typed;
        EXPECT_EQ(ShopCaption("Txt_yuanbaobuy"), kept) << typed;
    }
}

TEST_F(ShopTest, ABuyPaysForTheWholeUnitsAndOpensANewSlot) {
    s.character.jinbi = 6000;
    // Only whole units are bought: 3.9 buys 3 at 2000 each, exactly the 6000 held.
    ShopType(Shop::Jinbi, "3.9");
    ShopBuy(Shop::Jinbi, 10);  // 中级经验药剂, 2000 each
    EXPECT_EQ(s.character.jinbi, 0);
    EXPECT_EQ(ShopCaption("Lab_jinbi(0)"), "");  // 0 shows as an empty text
    const ItemRecord expected = BuildItemRecord("中级经验药剂");
    EXPECT_EQ(s.inventory.beibao[1], expected);
    // Counts are stored as 3.00000101f rather than exactly 3, while the caption shows the whole
    // "3".
    EXPECT_EQ(s.inventory.beibao_count[1], 3.00000101f);
    EXPECT_EQ(ShopCaption("Lab_beibao(1)"), "3");
    EXPECT_FALSE(s.screen.dialog.visible);

    // The same ware again: a second slot, no stacking.
    s.character.yuanbao = 10;
    ShopType(Shop::Yuanbao, "1");
    ShopBuy(Shop::Yuanbao, 0);
    ShopBuy(Shop::Yuanbao, 0);
    // Slot 1 was filled above, and for this character the next free slots are 10 and 11. Two buys
    // at 4 yuanbao each take 10 down to 2.
    EXPECT_EQ(s.inventory.beibao[10].mingzi, "体力药剂");
    EXPECT_EQ(s.inventory.beibao[11].mingzi, "体力药剂");
    EXPECT_EQ(s.inventory.beibao_count[10], s.inventory.beibao_count[11]);
    EXPECT_EQ(s.character.yuanbao, 2);
}

TEST_F(ShopTest, RefusalsSpendNothing) {
    struct Case {
        Shop shop;
        int k;
        std::string_view quantity;
        float currency;
        int empty_slots;
        std::string_view message;  // empty: nothing at all happens
    };
    const Case cases[] = {
        {Shop::Jinbi, 10, "3", 5999.9f, 5, "金币不足！"},
        {Shop::Shengwang, 1, "2", 199, 5, "声望不足！"},
        {Shop::Yuanbao, 5, "10", 9.99f, 5, "元宝不足！"},
        {Shop::Yuanbao, 5, "1", 100, 0, "背包已满！"},
        {Shop::Yuanbao, 5, "100000", 100000, 1, "背包已满！"},  // two stacks, one slot
        {Shop::Jinbi, 0, "0.9", 100, 5, ""},
        {Shop::Jinbi, 0, "-3", 100, 5, ""},
        {Shop::Jinbi, 0, "abc", 100, 5, ""},
    };
    const GameState fresh = s;
    for (const Case& c : cases) {
        // Each case restarts from the unfilled state, so the slots and currency one case fills or
        // sets never reach the next.
        s = fresh;
        ShopFillBackpack(c.empty_slots);
        // A pointer to member picks that shop's currency field on the character, so one line sets
        // jinbi, shengwang or yuanbao.
        s.character.*ShopOf(c.shop).currency = c.currency;
        ShopType(c.shop, c.quantity);
        const auto before = s.inventory.beibao;
        ShopBuy(c.shop, c.k);
        EXPECT_EQ(s.character.*ShopOf(c.shop).currency, c.currency) << c.message;
        EXPECT_EQ(s.inventory.beibao, before) << c.message;
        EXPECT_EQ(s.screen.dialog.visible, !c.message.empty()) << c.quantity;
        if (!c.message.empty()) {
            EXPECT_EQ(s.screen.dialog.text, c.message);
        }
    }
}

TEST_F(ShopTest, MoreThanAStackGoesIntoSeveralSlots) {
    s.character.yuanbao = 250000;
    ShopType(Shop::Yuanbao, "200001");
    ShopBuy(Shop::Yuanbao, 5);  // 一罐金币, 1 each
    // 200001 at 1 yuanbao each leaves 49999 of the 250000.
    EXPECT_EQ(s.character.yuanbao, 49999);
    EXPECT_EQ(s.inventory.beibao_count[1], 99999);
    EXPECT_EQ(s.inventory.beibao_count[10], 99999);
    // 200001 splits into full stacks of 99999 in slots 1 and 10, and the remaining 3 in slot 11;
    // slot 12 stays empty.
    EXPECT_EQ(s.inventory.beibao_count[11], 3.00000101f);
    for (size_t j : {1u, 10u, 11u}) EXPECT_EQ(s.inventory.beibao[j].mingzi, "一罐金币");
    EXPECT_TRUE(s.inventory.beibao[12].empty());
}

TEST_F(ShopTest, SpendingReputationLeavesTheAchievementTotal) {
    s.character.shengwang = 1000;
    s.achievements.shengwang_leiji = 5000;
    ShopType(Shop::Shengwang, "2");
    ShopBuy(Shop::Shengwang, 2);
    // Two 高级强化石 at 200 reputation each take 1000 down to 600.
    EXPECT_EQ(s.character.shengwang, 600);
    EXPECT_EQ(s.achievements.shengwang_leiji, 5000);
    EXPECT_EQ(ShopCaption("lab_shengwang"), "600");
    EXPECT_EQ(s.inventory.beibao[1].mingzi, "高级强化石");
}

TEST_F(ShopTest, TheControlTablePlaysTheShops) {
    for (auto [name, event, index, text] :
         std::initializer_list<std::tuple<std::string_view, ControlEvent, int, std::string_view>>{
             {"Txt_jinbibuy", ControlEvent::TextChanged, -1, "3"},
             {"Pic_jinbi", ControlEvent::RightClick, 4, ""},
             {"Pic_yuanbao", ControlEvent::Click, 3, ""},
         }) {
        const auto problem = SendControl(game, name, event, index, text);
        ASSERT_FALSE(problem) << *problem;
    }
    // Both gold labels show the same balance after 3 of ware 4 are paid for.
    EXPECT_EQ(ShopCaption("Lab_jinbi(0)"), "999640");
    EXPECT_EQ(ShopCaption("Lab_jinbi(1)"), "999640");
    EXPECT_EQ(s.inventory.beibao[1].mingzi, "中级攻击药剂");
    EXPECT_EQ(ShopCaption("Txt_shangdianmiaoshu(2)"), "副本挑战卷，挑战副本必备物品。售价500元宝。");
    // SendControl returns a problem here, so the test expects a non-empty result.
    EXPECT_TRUE(SendControl(game, "Pic_shengwang", ControlEvent::Click, 3)) << "three icons only";
}

}  // namespace
}  // namespace mochuan::testing
