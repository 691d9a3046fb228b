/*
 * Tests the idle loop on a new level-1 character: the start and stop toggle and its refusal
 * without a map, the wave size read at each start, the HP threshold text box, the idle check boxes
 * and the two timers that saving them switches, the timed HP potion, and the loot tick that sells
 * or smelts the ticked qualities. The fixtures build on FightTest, which owns `s` and `game`.
 * Timed behaviour is driven through `game.advance` in milliseconds, and ScriptedRandom supplies
 * the smelting draws.
 */
#include <gtest/gtest.h>

#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "game/combat/fight_fixture.h"
#include "idle/idle_loop.h"
#include "idle/idle_loot.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

class IdleTest : public FightTest {
  protected:
    // Every test starts from NewCharacter(1) with no map chosen, so a test that needs a fight
    // calls SelectMap first.
    IdleTest() { NewCharacter(1); }
};

TEST_F(IdleTest, StartingWithoutAMapIsRefused) {
    // With no map chosen, the toggle only shows the dialog: idling stays off and Tim_zhandou never
    // starts.
    ToggleIdle(game);
    EXPECT_TRUE(s.screen.dialog.visible);
    EXPECT_EQ(s.screen.dialog.text, "请先选择一个地图！");
    EXPECT_FALSE(s.fight.guaji_zhong);
    EXPECT_EQ(IdleButtonCaption(s.fight), "开始挂机");
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou));
}

TEST_F(IdleTest, StartAndStop) {
    SelectMap(game, 0);
    EXPECT_TRUE(SetWaveSize(game, 3));
    ToggleIdle(game);
    EXPECT_EQ(IdleButtonCaption(s.fight), "停止挂机");
    EXPECT_EQ(s.fight.guaiwu_count, 3);
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou));

    // A monster, its display caption, the wave count and the dungeon battle timer are dirtied
    // here, so the stop below can be shown to reset each of them.
    s.fight.guaiwu[1].shengming_now = 20;
    s.screen.guaiwu_display[1].caption = "王书之(lv1)";
    s.fight.fuben_boshu = 7;
    game.clock.start(TimerId::Tim_zhandou_fuben);
    ToggleIdle(game);
    EXPECT_EQ(IdleButtonCaption(s.fight), "开始挂机");
    for (TimerId t : {TimerId::Tim_zhandou, TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss}) {
        EXPECT_FALSE(game.clock.enabled(t));
    }
    // Stopping zeroes the dungeon wave count and puts log_ticks back to 100.
    EXPECT_EQ(s.fight.fuben_boshu, 0);
    EXPECT_EQ(s.fight.log_ticks, 100);
    EXPECT_EQ(s.fight.guaiwu[1], MonsterRecord{});
    EXPECT_TRUE(s.screen.guaiwu_display[1].caption.empty());
}

TEST_F(IdleTest, WaveSizeIsReadWhenIdlingStarts) {
    SelectMap(game, 0);
    // Sizes 0 and 4 are refused and leave shuaguai at 0, yet the first start still fights one
    // monster.
    EXPECT_FALSE(SetWaveSize(game, 0));
    EXPECT_FALSE(SetWaveSize(game, 4));
    EXPECT_EQ(s.fight.shuaguai, 0);
    ToggleIdle(game);
    EXPECT_EQ(s.fight.guaiwu_count, 1);
    // Changing the size while idling has no effect until the toggle is pressed twice to restart.
    SetWaveSize(game, 2);
    EXPECT_EQ(s.fight.guaiwu_count, 1);  // only the next start reads it
    ToggleIdle(game);
    ToggleIdle(game);
    EXPECT_EQ(s.fight.guaiwu_count, 2);
}

TEST_F(IdleTest, ThresholdBoxKeepsTwoCharactersAndWipesWhatIsNotANumber) {
    const std::pair<const char*, const char*> table[] = {
        {"80", "80"}, {"8", "8"},   {"", ""},     {"8a", ""}, {"abc", ""}, {"123", "12"},
        {"-5", "-5"}, {".5", ".5"}, {"5.", "5."}, {"..", ""}, {"满", ""},  {"9 ", ""},
    };
    // Each row pairs the typed text with what the box keeps. A third character is cut, so "123"
    // becomes "12". Text that is not a number, such as "8a", "..", "满" or "9 ", is wiped to empty.
    // A sign, or a point at either end, still counts as a number.
    for (const auto& [typed, kept] : table) EXPECT_EQ(SetHpThresholdText(game, typed), kept) << typed;
}

TEST_F(IdleTest, ChecksByControlNameOrCaption) {
    // A box is found by its control name or by its caption, and an unknown caption yields an empty
    // result.
    EXPECT_EQ(IdleCheckFromName("Chk_Boss"), IdleCheck::Boss);
    EXPECT_EQ(IdleCheckFromName("使用攻击药剂"), IdleCheck::Gongjiyao);
    EXPECT_EQ(IdleCheckFromName("神话装备"), IdleCheck::Shenhua);
    EXPECT_FALSE(IdleCheckFromName("自动吃饭"));
    SetIdleCheck(game, IdleCheck::Jingliang, true);
    // The 精良 box is stored as pinzhi[2].
    EXPECT_TRUE(s.screen.guaji_shezhi.pinzhi[2]);
    EXPECT_TRUE(IdleCheckOn(s, IdleCheck::Jingliang));
    SetIdleCheck(game, IdleCheck::Fangyuyao, true);
    EXPECT_TRUE(s.screen.guaji_shezhi.fangyuyao);  // potion boxes act at once, without saving
}

TEST_F(IdleTest, SavingTheSettingsSwitchesTheTwoTimers) {
    struct Case {
        IdleCheck box;
        bool guaji1, guaji2;
    };
    // The HP, dungeon and boss boxes run Tim_guaji1. The quality boxes run Tim_guaji2. The attack
    // potion box runs neither timer.
    const Case cases[] = {{IdleCheck::Shengming, true, false}, {IdleCheck::Fuben, true, false},
                          {IdleCheck::Boss, true, false},      {IdleCheck::Putong, false, true},
                          {IdleCheck::Shenhua, false, true},   {IdleCheck::Gongjiyao, false, false}};
    for (const Case c : cases) {
        OpenIdleSettings(game);
        EXPECT_TRUE(s.screen.guaji_shezhi.visible);
        SetIdleCheck(game, c.box, true);
        ApplyIdleSettings(game);
        EXPECT_FALSE(s.screen.guaji_shezhi.visible);
        EXPECT_EQ(game.clock.enabled(TimerId::Tim_guaji1), c.guaji1);
        EXPECT_EQ(game.clock.enabled(TimerId::Tim_guaji2), c.guaji2);
        SetIdleCheck(game, c.box, false);
        ApplyIdleSettings(game);  // every box clear: both stop
        EXPECT_FALSE(game.clock.enabled(TimerId::Tim_guaji1));
        EXPECT_FALSE(game.clock.enabled(TimerId::Tim_guaji2));
    }
}

class HpPotionTest : public IdleTest {
  protected:
    HpPotionTest() {
        // Max HP is 1000, and two 中级生命药剂 sit in idle potion slot 0. The HP box is saved, so
        // Tim_guaji1 runs.
        s.character.shengming_max = 1000;
        s.inventory.guajiyao[0] = BuildItemRecord("中级生命药剂");
        s.inventory.guajiyao_count[0] = 2;
        SetIdleCheck(game, IdleCheck::Shengming, true);
        ApplyIdleSettings(game);
    }
};

TEST_F(HpPotionTest, DrinksOneBelowTheThresholdUpToTheMaximum) {
    // 790 of 1000 is 79%, below the threshold. One 2-second advance drinks a potion, which heals
    // 200 here, giving 990.
    s.character.shengming_now = 790;  // 79 %
    game.advance(2000);
    EXPECT_EQ(s.character.shengming_now, 990);
    EXPECT_EQ(s.inventory.guajiyao_count[0], 1);
    game.advance(2000);  // 99 %: no potion
    EXPECT_EQ(s.inventory.guajiyao_count[0], 1);
    s.character.shengming_now = 700;
    game.advance(2000);
    EXPECT_EQ(s.character.shengming_now, 900);
    EXPECT_EQ(s.inventory.guajiyao_count[0], 0);  // the last one empties the slot
    EXPECT_TRUE(s.inventory.guajiyao[0].empty());
    s.inventory.guajiyao[0] = BuildItemRecord("高级生命药剂");
    s.inventory.guajiyao_count[0] = 1;
    // A 高级 potion taken at 750 would overshoot, but the result stops at the 1000 maximum.
    s.character.shengming_now = 750;
    game.advance(2000);
    EXPECT_EQ(s.character.shengming_now, 1000);  // capped at the maximum
}

TEST_F(HpPotionTest, ThresholdTextDecides) {
    struct Case {
        const char* text;
        float hp;
        bool drinks;
    };
    // A threshold of 80 drinks at 799 but not at 800, so HP must be strictly below it. Empty text
    // and "-5" never drink, even at 1 HP. "+9" and "9." both act as 9. ".9" does not drink at 1
    // HP.
    for (const Case c : {Case{"80", 800, false}, Case{"80", 799, true}, Case{"5", 49, true},
                         Case{"5", 50, false}, Case{"", 1, false}, Case{"-5", 1, false}, Case{"+9", 89, true},
                         Case{"+9", 90, false}, Case{"9.", 89, true}, Case{".9", 1, false}}) {
        SCOPED_TRACE(c.text);
        SetHpThresholdText(game, c.text);
        s.character.shengming_now = c.hp;
        // The count is refilled to 2 in every case, so a single drink shows as 1.
        s.inventory.guajiyao_count[0] = 2;
        IdlePotionAndChallengeTick(game);
        EXPECT_EQ(s.inventory.guajiyao_count[0], c.drinks ? 1 : 2);
    }
}

class LootTest : public IdleTest {
  protected:
    // Slot 0 is cleared because it holds the starter weapon, which would otherwise be sold or
    // smelted with the 神话 pieces.
    LootTest() { ClearBackpackSlot(s, 0); }  // the starter weapon is 神话
    // Puts a piece of equipment of quality q (1..7) and level L into backpack slot i.
    void PutPiece(int i, int quality, uint8_t level, float jiage = 12) {
        ItemRecord item;
        item.leixing = "戒指";
        item.is_equipment = true;
        item.mingzi = "新手戒指";
        // The quality is 1-based and indexes kQualities. jiage is the price that a sale adds to
        // jinbi.
        item.pinzhi = std::string(kQualities[static_cast<size_t>(quality - 1)].word);
        item.dengji = level;
        item.jiage = jiage;
        s.inventory.beibao[static_cast<size_t>(i)] = item;
        s.inventory.beibao_count[static_cast<size_t>(i)] = 1;
    }
};

TEST_F(LootTest, SellsOnlyTheTickedQualitiesWithinThreeSeconds) {
    // The first and the last open slot are looked at; 天赐 is the last quality sold, not smelted.
    PutPiece(0, 1, 5, 37);
    // Slot 21 holds quality 2 (优秀), which is not ticked. The first slot sells for 37 and the last
    // for 11, so gold rises by 48 and the smelting points are unchanged.
    PutPiece(21, 2, 5, 50);
    PutPiece(s.inventory.beibao_last, 4, 5, 11);
    SetIdleCheck(game, IdleCheck::Putong, true);
    SetIdleCheck(game, IdleCheck::Tianci, true);
    ApplyIdleSettings(game);
    const float gold = s.character.jinbi;
    const float points = s.character.ronglianzhi;
    game.advance(3000);
    EXPECT_EQ(s.character.jinbi, gold + 37 + 11);
    EXPECT_EQ(s.character.ronglianzhi, points);
    EXPECT_TRUE(s.inventory.beibao[0].empty());
    EXPECT_EQ(s.inventory.beibao_count[0], kClearedBackpackCount);
    EXPECT_TRUE(s.inventory.beibao[s.inventory.beibao_last].empty());
    EXPECT_EQ(s.inventory.beibao[21].pinzhi, "优秀");
    // Slot 2 holds 低级幸运石. It is not equipment, so it stays.
    EXPECT_EQ(s.inventory.beibao[2].mingzi, "低级幸运石");  // not equipment: stays
}

struct SmeltCase {
    int quality;
    uint8_t level;
    // These are the exact random values the tick must consume, in order. `points` is the expected
    // smelting value, and ingots_lo/ingots_hi bound the yuanbao gained.
    std::vector<double> draws;
    float points;
    double ingots_lo, ingots_hi;
};

TEST_F(LootTest, SmeltingYields) {
    // Both 神话 level-25 cases fit 90 plus ten times the draw: 0.0 gives 90 and 0.999 gives 99.99.
    // For 完美, a first draw of 0.29 passes its chance and 0.5 then gives 50, while 0.3 fails. For
    // quality 6, 0.49 passes and 1/3 gives 70, while 0.5 fails.
    const SmeltCase cases[] = {
        {7, 25, {0.0}, 15, 90, 90},
        {7, 25, {0.999}, 15, 99.99, 100},
        {7, 24, {}, 15, 0, 0},  // 神话 of level 24: no ingots and no draw
        {5, 25, {0.29, 0.5}, 5, 50, 50},
        {5, 25, {0.3}, 5, 0, 0},
        {5, 24, {0.0}, 5, 0, 0},  // 完美 draws its chance whatever the level
        {6, 60, {0.49, 1.0 / 3}, 10, 70, 70},
        {6, 60, {0.5}, 10, 0, 0},
    };
    for (const SmeltCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + " level " + std::to_string(c.level));
        s.character.ronglianzhi = 0;
        s.character.yuanbao = 0;
        PutPiece(30, c.quality, c.level);
        // Quality q maps to the box q-1 places after Putong, which relies on the seven quality
        // boxes sitting in order in IdleCheck.
        SetIdleCheck(game, static_cast<IdleCheck>(static_cast<int>(IdleCheck::Putong) + c.quality - 1), true);
        ScriptedRandom& rng = Script(c.draws);
        IdleLootTick(game);
        // Nothing left in the script proves that every scripted draw was used.
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(s.character.ronglianzhi, c.points);
        EXPECT_GE(s.character.yuanbao, c.ingots_lo - 1e-3);
        EXPECT_LE(s.character.yuanbao, c.ingots_hi + 1e-3);
        EXPECT_TRUE(s.inventory.beibao[30].empty());
    }
}

TEST_F(IdleTest, ClearIdlePotionSlotEmptiesRecordAndCount) {
    s.inventory.guajiyao[2] = BuildItemRecord("低级防御药剂");
    // Even a fractional count of 0.5 is cleared to 0, and the record is reset to a default
    // ItemRecord.
    s.inventory.guajiyao_count[2] = 0.5f;
    ClearIdlePotionSlot(s, 2);
    EXPECT_EQ(s.inventory.guajiyao[2], ItemRecord{});
    EXPECT_EQ(s.inventory.guajiyao_count[2], 0);
}

}  // namespace
}  // namespace mochuan::testing
