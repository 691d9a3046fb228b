/*
 * Tests potion making and equipment crafting on the workbench through CraftingTest, a FightTest
 * fixture that starts a path-1 character and fills input slots with catalogue records. Equipment
 * crafting takes its random numbers from a script built by PressDraws, which fixes the quality and
 * the attribute picks, and several tests check that the script is used up exactly. The cases cover
 * quantity limits, full and occupied result slots, failed presses, level bands, the edges of each
 * quality bracket, and every recipe line written in a material's description.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "crafting/crafting.h"
#include "crafting/working_slots.h"
#include "game/combat/fight_fixture.h"

namespace mochuan::testing {
namespace {

class CraftingTest : public FightTest {
  protected:
    CraftingTest() { NewCharacter(1); }
    // Plant fills potion input slot j, and Material below fills equipment material slot j, each
    // with a catalogue record and a count.
    void Plant(int j, const char* name, float count) {
        s.workbench.zhiyao[static_cast<size_t>(j)] = BuildItemRecord(name);
        s.workbench.zhiyao_count[static_cast<size_t>(j)] = count;
    }
    void Material(int j, const char* name, float count) {
        s.workbench.zhizhuang[static_cast<size_t>(j)] = BuildItemRecord(name);
        s.workbench.zhizhuang_count[static_cast<size_t>(j)] = count;
    }
    // The draws of one press: the quality draw, then a crafted piece with `picks` extra attributes.
    static std::vector<double> PressDraws(double d, int picks, int pool) {
        // A failed press uses only the quality draw. A success also uses seventeen draws of 0.5, a
        // zero, and then one draw per pick at the middle of the p-th of pool equal bands: 4 picks
        // of 16 give 0.03125, 0.09375, 0.15625 and 0.21875.
        std::vector<double> draws = {d};
        if (picks == 0) return draws;
        draws.insert(draws.end(), 17, 0.5);
        draws.push_back(0.0);
        for (int p = 0; p < picks; ++p) draws.push_back((p + 0.5) / pool);
        return draws;
    }
};

TEST_F(CraftingTest, TheQuantityFallsToTheSmallestInputAndABatchUsesOnePlantOfEachAPotion) {
    Plant(0, "小麦", 5);
    Plant(1, "生姜", 3);
    Plant(2, "土豆", 9);
    // Only a whole part above the smallest input falls; the smallest may lie in any input, the last too.
    const std::tuple<float, const char*, const char*> clamps[] = {
        {9, "10", "3"}, {9, "3.5", "3.5"}, {9, "4", "3"}, {9, "2.5", "2.5"}, {9, "abc", "0"}, {2, "10", "2"},
    };
    // The inputs hold 5, 3 and the last count. "10" and "4" fall to 3, while "3.5" and "2.5" stay
    // because their whole part is not above 3. Text that is not a number shows 0, and with the
    // last input at 2 the quantity falls to 2.
    for (const auto& [last, typed, shown] : clamps) {
        s.workbench.zhiyao_count[2] = last;
        ClampPotionQuantity(s, typed);
        EXPECT_EQ(s.screen.zhiyao_text, shown) << typed;
    }
    s.workbench.zhiyao_count[2] = 9;
    ClampPotionQuantity(s, "3");
    // Each potion uses one of each input: 5 → 2, 3 → 0 (which empties 生姜's slot) and 9 → 6. The
    // potion count rises by 1.0000001 per potion.
    MakePotions(s);
    EXPECT_EQ(s.workbench.chengyao.mingzi, "低级生命药剂");
    EXPECT_EQ(static_cast<int>(s.workbench.chengyao_count), 3);
    EXPECT_EQ(s.workbench.zhiyao_count[0], 2);
    EXPECT_TRUE(s.workbench.zhiyao[1].empty());
    EXPECT_EQ(s.workbench.zhiyao_count[2], 6);
    EXPECT_FLOAT_EQ(s.achievements.zhiyao_cishu, 3 * 1.0000001f);

    ClampPotionQuantity(s, "1");  // two inputs left: no recipe, nothing happens
    MakePotions(s);
    EXPECT_EQ(static_cast<int>(s.workbench.chengyao_count), 3);
}

TEST_F(CraftingTest, ABatchStopsWhenTheResultHoldsAFullSlot) {
    Plant(0, "小麦", 50);
    Plant(1, "生姜", 50);
    Plant(2, "土豆", 50);
    s.workbench.chengyao = BuildItemRecord("低级生命药剂");
    // The result is two short of 99999, so only two of the nine asked for are made.
    s.workbench.chengyao_count = 99997;
    s.screen.zhiyao_text = "9";
    MakePotions(s);
    EXPECT_EQ(static_cast<int>(s.workbench.chengyao_count), 99999);
    EXPECT_EQ(s.workbench.zhiyao_count[0], 48);
}

TEST_F(CraftingTest, RecipesMatchInAnySlotOrderAndTheResultKeepsOneKind) {
    Plant(0, "松子", 4);
    Plant(1, "西瓜", 4);
    Plant(2, "土豆", 4);
    s.screen.zhiyao_text = "1";
    MakePotions(s);
    EXPECT_EQ(s.workbench.chengyao.mingzi, "低级经验药剂");

    // A different potion already in the result refuses the batch, leaving the inputs at 3 from the
    // first batch and the result unchanged.
    s.workbench.chengyao = BuildItemRecord("低级攻击药剂");
    s.workbench.chengyao_count = 2;
    s.screen.zhiyao_text = "2";
    MakePotions(s);
    EXPECT_EQ(s.screen.dialog.text, "请先将其它类型药剂取走！");
    EXPECT_EQ(s.workbench.zhiyao_count[0], 3);
    EXPECT_EQ(s.workbench.chengyao_count, 2);
}

TEST_F(CraftingTest, TwoMaterialRecipesNeedAnEmptyInput) {
    Material(0, "铅锡矿", 2);
    Material(2, "精铁矿", 2);
    // Slots 0 and 2 with slot 1 empty make a necklace. d = 50 falls in 41–65, which gives four
    // attributes.
    s.character.dengji = 25;                             // below the band: the piece is of its lowest level
    ScriptedRandom& a = Script(PressDraws(0.5, 4, 16));  // d = 50: 天赐
    CraftEquipment(game);
    EXPECT_EQ(a.remaining(), 0u);
    EXPECT_EQ(s.workbench.chengzhuang.leixing, "项链");
    EXPECT_EQ(s.workbench.chengzhuang.mingzi, "自制项链");
    EXPECT_EQ(s.workbench.chengzhuang.miaoshu, "自制项链");
    EXPECT_EQ(s.workbench.chengzhuang.pinzhi, "天赐");
    EXPECT_EQ(s.workbench.chengzhuang.dengji, 30);

    TakeCraftedEquipment(s);
    // The first press left one of each earlier material, so this press empties all three slots.
    // Level 60 is above the weapon's band, which caps the piece at 49.
    Material(1, "精金矿", 1);  // the same two with 精金矿 make a weapon
    s.character.dengji = 60;
    Script(PressDraws(0.82, 7, 14));  // d = 82: 神话
    CraftEquipment(game);
    EXPECT_EQ(s.workbench.chengzhuang.leixing, "武器");
    EXPECT_EQ(s.workbench.chengzhuang.pinzhi, "神话");
    EXPECT_EQ(s.workbench.chengzhuang.dengji, 49);
    EXPECT_TRUE(s.workbench.zhizhuang[0].empty() && s.workbench.zhizhuang[1].empty() &&
                s.workbench.zhizhuang[2].empty());
    EXPECT_FLOAT_EQ(s.achievements.zhizhuang_cishu, 2 * 1.0000001f);
}

TEST_F(CraftingTest, AFailedPressUsesTheMaterialsAndAFullResultSlotRefuses) {
    // d = 0 and d = 96 fall outside every bracket, so the press fails but still uses one of each
    // material: 3 → 2. Each round reloads the materials.
    for (const double d : {0.0, 0.96}) {
        SCOPED_TRACE(d);
        Material(0, "羊驼", 3);
        Material(1, "独角兽", 3);
        Material(2, "麒麟", 3);
        s.screen.dialog = DialogState{};
        ClearEquipResult(s);
        Script(PressDraws(d, 0, 0));
        CraftEquipment(game);
        EXPECT_EQ(s.screen.dialog.text, "制作失败！");
        EXPECT_TRUE(s.workbench.chengzhuang.empty());
        EXPECT_EQ(s.workbench.zhizhuang_count[1], 2);
    }
    s.workbench.chengzhuang = BuildItemRecord("小麦");
    s.workbench.chengzhuang.leixing = "衣服";
    s.workbench.chengzhuang.is_equipment = true;
    // An equipment piece in the result slot refuses the press before any draw, and the materials
    // stay at 2.
    Script({});
    CraftEquipment(game);
    EXPECT_EQ(s.screen.dialog.text, "请先将装备取走！");
    EXPECT_EQ(s.workbench.zhizhuang_count[1], 2);

    // A character above the band gets its top level.
    ClearEquipResult(s);
    s.character.dengji = 150;
    Script(PressDraws(0.3, 3, 16));
    CraftEquipment(game);
    EXPECT_EQ(s.workbench.chengzhuang.leixing, "衣服");
    EXPECT_EQ(s.workbench.chengzhuang.dengji, 140);
}

TEST_F(CraftingTest, TheQualityDrawAtEveryEdgeOfItsBrackets) {
    // d = Int(r × 100); a piece of quality q draws q attributes from the 16 a necklace has besides its main.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 3},  {40, 3}, {41, 4}, {65, 4},
                                         {66, 5}, {75, 5}, {76, 6}, {80, 6}, {81, 7},
                                         {82, 7}, {83, 3}, {95, 3}, {96, 0}, {99, 0}};
    // (d + 0.5) / 100 sits mid-band, so Int(r × 100) = d. The brackets are 1–40 three, 41–65 four,
    // 66–75 five, 76–80 six, 81–82 seven and 83–95 three again, while 0 and 96–99 fail. Count q
    // reads as quality word q − 1.
    for (const auto& [d, quality] : cases) {
        SCOPED_TRACE(d);
        Material(0, "精铁矿", 1);
        Material(1, "铅锡矿", 1);
        ClearEquipResult(s);
        s.screen.dialog = DialogState{};
        ScriptedRandom& rng = Script(PressDraws((d + 0.5) / 100, quality, 16));
        CraftEquipment(game);
        EXPECT_EQ(rng.remaining(), 0u);
        if (quality == 0) {
            EXPECT_EQ(s.screen.dialog.text, "制作失败！");
            EXPECT_TRUE(s.workbench.chengzhuang.empty());
        } else {
            EXPECT_EQ(s.workbench.chengzhuang.pinzhi, QualityWord(static_cast<Quality>(quality - 1)));
        }
    }
}

TEST_F(CraftingTest, NoRecipeNoAttempt) {
    Material(0, "精铁矿", 1);
    Material(1, "鸡", 1);
    Script({});
    CraftEquipment(game);
    // Materials with no recipe keep their counts, add nothing to the crafted count and leave the
    // result empty.
    EXPECT_EQ(s.workbench.zhizhuang_count[0], 1);
    EXPECT_EQ(s.achievements.zhizhuang_cishu, 0);
    EXPECT_TRUE(s.workbench.chengzhuang.empty());
}

// Every recipe line in a material's description makes what it says: three lines under each of the 36
// plants, ores and animals, each tried in the crafting slots (ores are written without 矿/石 in the lines).
TEST_F(CraftingTest, EveryRecipeInADescriptionMakesWhatItSays) {
    const std::vector<std::string> materials = {
        "小麦",   "生姜",   "土豆",   "桃子",   "苹果",   "西瓜",   "芒果",   "香蕉",   "葡萄",
        "哈密瓜", "猕猴桃", "松子",   "精铁矿", "铅锡矿", "精金矿", "水银矿", "黄晶矿", "紫晶矿",
        "翡翠矿", "蓝宝石", "琥珀矿", "天外石", "空晶石", "孔雀石", "鸡",     "牛",     "羊",
        "乌龟",   "穿山甲", "大象",   "犀牛",   "鹿",     "棕熊",   "羊驼",   "独角兽", "麒麟"};
    // Maps a word in a recipe line to a listed material, adding the 矿 or 石 that lines leave out.
    // An unknown word gives an empty string, which the assertion below rejects.
    auto full_name = [&](const std::string& word) {
        for (const std::string& m : materials) {
            if (m == word || m == word + "矿" || m == word + "石") return m;
        }
        return std::string();
    };
    size_t lines = 0;
    for (const std::string& material : materials) {
        const std::string text = BuildItemRecord(material).miaoshu;
        size_t at = text.find('\n');
        ASSERT_NE(at, std::string::npos) << material;
        while (at != std::string::npos) {
            const size_t next = text.find('\n', at + 1);
            // When there is no later newline, npos as the length takes the rest of the text.
            const std::string line = text.substr(at + 1, next == std::string::npos ? next : next - at - 1);
            at = next;
            SCOPED_TRACE(material + ": " + line);
            ++lines;
            const size_t eq = line.find('=');
            ASSERT_NE(eq, std::string::npos);
            std::vector<std::string> inputs;
            for (size_t from = 0; from < eq;) {
                // Capping at '=' ends the last input there, since no '+' follows it.
                const size_t plus = std::min(line.find('+', from), eq);
                inputs.push_back(full_name(line.substr(from, plus - from)));
                ASSERT_FALSE(inputs.back().empty());
                from = plus + 1;
            }
            EXPECT_NE(std::find(inputs.begin(), inputs.end(), material), inputs.end());
            const std::string made = line.substr(eq + 1);
            // The result and material slots are cleared for each line, so an earlier line's result
            // cannot refuse or mix with this one.
            s.workbench.chengyao = {};
            s.workbench.chengyao_count = 0;
            s.workbench.chengzhuang = {};
            s.workbench.zhizhuang = {};
            s.workbench.zhizhuang_count = {};
            // Plant lines go through potion making with three inputs. Ore and animal lines go
            // through crafting with d = 50 and check the kind of the piece made.
            if (BuildItemRecord(material).leixing == "植物") {
                ASSERT_EQ(inputs.size(), 3u);
                for (int j = 0; j < 3; ++j) Plant(j, inputs[static_cast<size_t>(j)].c_str(), 1);
                s.screen.zhiyao_text = "1";
                MakePotions(s);
                EXPECT_EQ(s.workbench.chengyao.mingzi, made);
            } else {
                for (size_t j = 0; j < inputs.size(); ++j)
                    Material(static_cast<int>(j), inputs[j].c_str(), 1);
                Script(PressDraws(0.5, 4, 16));
                CraftEquipment(game);
                EXPECT_EQ(s.workbench.chengzhuang.leixing, made);
            }
        }
    }
    EXPECT_EQ(lines, 3 * materials.size());
}

}  // namespace
}  // namespace mochuan::testing
