/*
 * Smelting turns a backpack item into ronglianzhi, and the exchange turns 10000 ronglianzhi into
 * one prize; every random draw is scripted so each outcome is pinned. An exchange takes a fruit
 * draw, a kind draw and a row draw b = draw × 100000, then a path draw for the two books and, for
 * a piece of equipment, the draws PieceDraws builds. The fixture starts a new character and hands
 * slots to the smelting menu through Smelt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_catalogue.h"
#include "crafting/smelting.h"
#include "game/combat/fight_fixture.h"
#include "helpers/equipment.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"

namespace mochuan::testing {
namespace {

class SmeltingTest : public FightTest {
  protected:
    SmeltingTest() { NewCharacter(1); }
    void Smelt(int i) {
        ReleaseBackpackSlot(s, i, true);
        SmeltFromBackpack(game);
    }
    ItemRecord SmeltPiece(const char* pinzhi, uint8_t dengji) {
        return testing_states::Equipment("戒指", "戒指", pinzhi, dengji);
    }
    // Draws of a crafted piece with `picks` extra attributes: 17 candidates at `r`, the count, the picks.
    static std::vector<double> PieceDraws(double r, int picks, int pool) {
        std::vector<double> d(17, r);
        d.push_back(0.0);
        for (int p = 0; p < picks; ++p) d.push_back((p + 0.5) / pool);
        return d;
    }
};

// A 精良 piece is refused and stays; a level-25 神话 piece takes one draw and gives 15 ronglianzhi and
// 95 yuanbao from zero; three 流云回风 add 6000 and leave as a whole stack; anything else stays and
// youjian_visible stays false.
TEST_F(SmeltingTest, TheMenuSmeltsGoodPiecesAndWholeStacksOfBooks) {
    s.character.ronglianzhi = 0;
    s.character.yuanbao = 0;
    s.inventory.beibao[20] = SmeltPiece("精良", 40);
    Script({});
    Smelt(20);
    EXPECT_EQ(s.screen.dialog.text, "只有完美以上品质的才能熔炼！");
    EXPECT_FALSE(s.inventory.beibao[20].empty());

    s.inventory.beibao[21] = SmeltPiece("神话", 25);
    ScriptedRandom& rng = Script({0.5});
    Smelt(21);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.character.ronglianzhi, 15);
    EXPECT_FLOAT_EQ(s.character.yuanbao, 95);
    EXPECT_TRUE(s.inventory.beibao[21].empty());

    s.inventory.beibao[22] = BuildItemRecord("流云回风");
    s.inventory.beibao_count[22] = 3;
    Smelt(22);
    EXPECT_EQ(s.character.ronglianzhi, 6015);
    EXPECT_TRUE(s.inventory.beibao[22].empty());

    s.inventory.beibao[23] = BuildItemRecord("小麦");  // anything else stays
    s.inventory.beibao_count[23] = 2;
    Smelt(23);
    EXPECT_EQ(s.inventory.beibao_count[23], 2);
    EXPECT_FALSE(s.screen.youjian_visible);
}

// Both draws are taken before either refusal, at 9999 ronglianzhi or with the prize slot still
// full, and neither refusal spends ronglianzhi or counts an exchange.
TEST_F(SmeltingTest, TheExchangeDrawsAFruitAndAKindEvenWhenItRefuses) {
    s.character.ronglianzhi = 9999;
    ScriptedRandom& a = Script({0.1, 0.2});
    ExchangeSmeltingPoints(game);
    EXPECT_EQ(a.remaining(), 0u);
    EXPECT_EQ(s.screen.dialog.text, "熔炼值不足10000！");
    EXPECT_EQ(s.character.ronglianzhi, 9999);

    s.character.ronglianzhi = 20000;
    s.workbench.ronglian_wupin = BuildItemRecord("低级强化石");
    ScriptedRandom& b = Script({0.1, 0.2});
    ExchangeSmeltingPoints(game);
    EXPECT_EQ(b.remaining(), 0u);
    EXPECT_EQ(s.screen.dialog.text, "请先取走物品！");
    EXPECT_EQ(s.character.ronglianzhi, 20000);
    EXPECT_EQ(s.achievements.ronglian_cishu, 0);
}

TEST_F(SmeltingTest, ExchangeRowsAtTheirBoundsAndInTheGaps) {
    struct Case {
        double b;
        std::string mingzi;  // empty: a piece of equipment
        const char* pinzhi;
    };
    // Pairs such as 10 and 10.5 or 37400 and 37400.5 put b at a row's upper bound and just past
    // it: the bound still belongs to the row, and the gap between rows gives equipment.
    const Case cases[] = {
        {0, "体质果实", "神话"},       {10, "体质果实", "神话"},      {10.5, "", "精良"},
        {11, "低级幸运石", "精良"},    {5000, "低级幸运石", "精良"},  {90001, "低级幸运石", "精良"},
        {92000.5, "", "精良"},         {94000, "中级幸运石", "完美"}, {9000, "高级幸运石", "传说"},
        {29001, "高级强化石", "传说"}, {36001, "金刀快斩", "完美"},   {37400, "亘古无双", "完美"},
        {37400.5, "", "精良"},         {58001, "", "天赐"},           {80000, "", "完美"},
        {83000, "", "精良"},           {85000, "", "传说"},           {88001, "", "神话"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        s.character.ronglianzhi = 10000;
        s.workbench.ronglian_wupin = ItemRecord{};
        // The fruit draw picks 体质果实, the kind draw 项链 (16 extra attributes in its pool).
        std::vector<double> draws = {0.75, 0.125, c.b / 100000};
        if (c.mingzi == "金刀快斩" || c.mingzi == "亘古无双")
            draws.push_back(0.5);  // the book among four paths
        if (c.mingzi.empty()) {
            // The number of extra attributes rises with quality, from 3 for 精良 to 7 in the last
            // branch, which only 神话 rows reach here.
            const int picks = c.pinzhi == std::string("精良")   ? 3
                              : c.pinzhi == std::string("天赐") ? 4
                              : c.pinzhi == std::string("完美") ? 5
                              : c.pinzhi == std::string("传说") ? 6
                                                                : 7;
            const std::vector<double> piece = PieceDraws(0.5, picks, 16);
            draws.insert(draws.end(), piece.begin(), piece.end());
        }
        ScriptedRandom& rng = Script(draws);
        ExchangeSmeltingPoints(game);
        EXPECT_EQ(rng.remaining(), 0u);
        // Every exchange here costs all 10000 ronglianzhi, whatever it gives.
        EXPECT_EQ(s.character.ronglianzhi, 0);
        if (c.mingzi.empty()) {
            EXPECT_EQ(s.workbench.ronglian_wupin.mingzi, "熔炼装备");
            EXPECT_EQ(s.workbench.ronglian_wupin.leixing, "项链");
            EXPECT_EQ(s.workbench.ronglian_wupin.miaoshu, "用熔炼值换来的，好开森。");
        } else {
            EXPECT_EQ(s.workbench.ronglian_wupin.mingzi, c.mingzi);
        }
        EXPECT_EQ(s.workbench.ronglian_wupin.pinzhi, c.pinzhi);
    }
    EXPECT_FLOAT_EQ(s.achievements.ronglian_cishu, 18 * 1.0000001f);
}

// b = 89000 gives a 神话 weapon drawing seven extras from a pool of 14; with candidate draws of
// 0.999, zhaojia is int(60 × 0.3 + 60 × 0.999 × 0.3 + 1) = int(36.982) = 36.
TEST_F(SmeltingTest, AMythicWeaponOfALevelSixtyCharacter) {
    s.character.dengji = 60;
    s.character.ronglianzhi = 10000;
    std::vector<double> draws = {0.0, 0.0, 0.89};  // 武器, b = 89000
    const std::vector<double> piece = PieceDraws(0.999, 7, 14);
    draws.insert(draws.end(), piece.begin(), piece.end());
    Script(draws);
    ExchangeSmeltingPoints(game);
    const ItemRecord& w = s.workbench.ronglian_wupin;
    EXPECT_EQ(w.leixing, "武器");
    EXPECT_EQ(w.pinzhi, "神话");
    EXPECT_EQ(w.dengji, 60);
    for (float main : {w.pugong, w.waigong, w.neigong}) {
        // Each of the three main stats must fall within [109, 152) for this level-60 weapon.
        EXPECT_GE(main, 109);
        EXPECT_LT(main, 152);
    }
    // Seven of the fourteen extras, and the price is their sum.
    const float extras[] = {w.zhaojia,   w.neili, w.tizhi,    w.minjie, w.pufang,  w.waifang,   w.neifang,
                            w.mingzhong, w.baoji, w.baoshang, w.shanbi, w.kangbao, w.jianshang, w.shengming};
    float sum = 0;
    int chosen = 0;
    for (float v : extras) {
        sum += v;
        chosen += v != 0;
    }
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(w.jiage, sum);
    EXPECT_EQ(w.shengming, 0);  // 0.5/14 .. 6.5/14 picks the first seven: no 生命
    EXPECT_EQ(w.zhaojia, static_cast<float>(static_cast<int>(60 * 0.3 + 60 * 0.999 * 0.3 + 1)));
}

}  // namespace
}  // namespace mochuan::testing
