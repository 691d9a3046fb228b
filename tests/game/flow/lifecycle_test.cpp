/*
 * Checks that a new character starts with fixed values and a starter backpack, that a start-up
 * names the skills and computes statistics, and how loading, exiting and closing by hand behave.
 * The fixture saves a new game in a scratch folder and leaves it idling with the fight timer
 * running, so each fixture test begins from a live, saved game. Tests change the state, call
 * LoadByHand, ExitGame or CloseGame, then compare with what was saved, sometimes reading the save
 * back through a second game opened on the same folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/persist/persist_test_support.h"

#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "core/stats.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "idle/idle_loop.h"
#include "inventory/backpack.h"
#include "persist/save_file.h"
#include "world/maps.h"

namespace mochuan {
namespace {

TEST(NewGame, StartingValuesAndStarterBackpack) {
    // Each gongfa from 1 to 4 gets a fresh state and the same scripted draws, so only the gongfa
    // field may differ between rounds.
    for (uint8_t gongfa = 1; gongfa <= 4; ++gongfa) {
        GameState s;
        // Starter weapon: 17 attribute draws, the count (7..7), then seven distinct picks.
        std::vector<double> draws(17, 0.5);
        draws.push_back(0.3);
        // The seven draws run from 0.5/14 ≈ 0.036 to 12.5/14 ≈ 0.893, two fourteenths apart, so no
        // two share a fourteenth of [0, 1).
        for (int k = 0; k < 7; ++k) draws.push_back((k * 2 + 0.5) / 14);
        ScriptedRandom rng(draws);
        SetUpNewCharacter(s, rng, gongfa);
        // Zero left proves the setup took exactly 17 + 1 + 7 = 25 draws, no more and no fewer.
        EXPECT_EQ(rng.remaining(), 0u);

        EXPECT_EQ(s.character.gongfa, gongfa);
        // The odd fractional tails are compared with exact float equality, so the stored values
        // must match bit for bit.
        EXPECT_EQ(s.character.dengji, 1.000101f);
        EXPECT_EQ(s.character.jingyan_now, 0.000101f);
        EXPECT_EQ(s.character.jingyan_max, 100.001f);
        EXPECT_EQ(s.character.shengming_now, 100.0001f);
        EXPECT_EQ(s.character.tili_max, 100.0001f);
        EXPECT_EQ(s.character.shengwang, 0.000101f);
        EXPECT_EQ(s.character.jinbi, 1000000);
        EXPECT_EQ(s.character.yuanbao, 5000);
        EXPECT_EQ(s.character.minjie, 5.000101f);
        // Slots 0 to 59 are unlocked; slot 60 is the first locked one.
        EXPECT_EQ(s.inventory.beibao_last, 59);
        EXPECT_TRUE(s.inventory.beibao_jiesuo[59]);
        EXPECT_FALSE(s.inventory.beibao_jiesuo[60]);
        EXPECT_TRUE(s.session.game_started);
        for (const SkillRecord& sk : s.skills.jineng) {
            EXPECT_EQ(sk.dengji, 0);
            EXPECT_EQ(sk.shulian_max, 5);
        }

        const ItemRecord& weapon = s.inventory.beibao[0];
        EXPECT_EQ(weapon.mingzi, "新手武器");
        EXPECT_EQ(weapon.leixing, "武器");
        EXPECT_EQ(weapon.pinzhi, "神话");
        EXPECT_EQ(weapon.dengji, 5);  // 5 × 1.000101
        EXPECT_EQ(weapon.pugong, 8);  // Int(0.8·5.000505 + 1.4·5.000505·0.5 + 1) = Int(8.5004)
        EXPECT_EQ(s.inventory.beibao_count[0], 1);
        EXPECT_TRUE(s.inventory.beibao[1].empty());
        // The stacks fill slots 2 to 9 in this order, leaving slot 1 empty after the weapon and
        // slot 10 empty after them.
        const std::pair<const char*, float> stacks[] = {
            {"低级幸运石", 9}, {"中级幸运石", 9}, {"高级幸运石", 9},  {"低级强化石", 9},
            {"中级强化石", 9}, {"高级强化石", 9}, {"副本挑战卷", 10}, {"BOSS挑战卷", 10}};
        for (size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(s.inventory.beibao[k + 2], BuildItemRecord(stacks[k].first));
            EXPECT_EQ(s.inventory.beibao_count[k + 2], stacks[k].second);
        }
        EXPECT_TRUE(s.inventory.beibao[10].empty());
    }
}

TEST(StartUp, NamesSkillsAndComputesStatistics) {
    // Seed 1 makes the start-up draws repeatable between runs.
    Game game(std::make_unique<SeededRandom>(1), GameTimers());
    SetUpNewCharacter(game.state, game.rng(), 4);
    StartUp(game);
    EXPECT_EQ(game.state.skills.jineng[0].mingzi, "突如其来");
    EXPECT_EQ(game.state.skills.jineng[15].mingzi, "怒发冲冠");
    EXPECT_EQ(game.state.skills.jineng[3].gongfa, 1);
    EXPECT_EQ(game.state.skills.jineng[4].gongfa, 2);
    EXPECT_EQ(game.state.skills.jineng[12].gongfa, 4);
    // 5.000101 is the starting minjie: 13.55 + 3.55 × 5.000101 ≈ 31.30036, and the 1e-4 tolerance
    // absorbs float rounding.
    EXPECT_NEAR(game.state.stats.waigong, 13.55 + 3.55 * 5.000101, 1e-4);
    EXPECT_EQ(game.state.fight.guaiwu_count, 1);
    EXPECT_EQ(GongfaOf(4).label, "内外兼修");
}

// A new game saved in a scratch folder, idling on 尚武村 with three monsters a wave.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(NewGame(*game, 1).ok);
        SelectMap(*game, 0);
        SetWaveSize(*game, 3);
        ToggleIdle(*game);
        // Five seconds of clock lets idling start the fight timer, which the next line requires
        // before any test runs.
        game->advance(5000);
        ASSERT_TRUE(game->clock.enabled(TimerId::Tim_zhandou));
    }
    // Members initialise in declaration order: the folder must exist before the game built in it,
    // and s binds to that game's state, so it comes last.
    testing::ScratchDir dir;
    std::unique_ptr<Game> game = testing::GameIn(dir.path());
    GameState& s = game->state;
};

TEST_F(LifecycleTest, ANewGameIsSavedFlaggedAndStartedUp) {
    EXPECT_TRUE(ReadFlagFile(game->save_dir()));
    EXPECT_TRUE(std::filesystem::exists(SaveFilePath(*game)));
    EXPECT_EQ(s.skills.jineng[8].mingzi, "金刀快斩");
}

TEST_F(LifecycleTest, LoadingByHandRunsTheStepsOfAStart) {
    s.character.jinbi = 5;
    LoadByHand(*game);
    EXPECT_FALSE(s.screen.dialog.visible);
    // Selected data are restored from the file, while the fight-related state is rebuilt, as the
    // lines below check.
    EXPECT_EQ(s.character.jinbi, 1000000) << "the saved game is back";
    // Out of the fight, with the first wave size chosen and the skills named.
    EXPECT_FALSE(s.fight.guaji_zhong);
    EXPECT_FALSE(game->clock.enabled(TimerId::Tim_zhandou));
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "");
    EXPECT_EQ(s.fight.shuaguai, 0);
    EXPECT_EQ(s.fight.guaiwu_count, 1);
    EXPECT_EQ(s.skills.jineng[15].mingzi, "怒发冲冠");
    EXPECT_EQ(s.fight.ditu_mingcheng, "尚武村") << "the chosen map is kept";
}

TEST_F(LifecycleTest, LoadingByHandReportsWhatStopsIt) {
    // While a save or load is in progress the load is refused with a dialog, and idling carries on
    // untouched.
    s.session.cundang_zhong = true;
    LoadByHand(*game);
    EXPECT_EQ(s.screen.dialog.text, "正在进行存读档操作，请稍后再试！");
    EXPECT_TRUE(s.fight.guaji_zhong);
    s.session.cundang_zhong = false;

    std::filesystem::remove(SaveFilePath(*game));
    s.character.jinbi = 5;
    LoadByHand(*game);
    // With the file gone nothing is read, yet the rebuild still runs, so idling stops.
    EXPECT_EQ(s.screen.dialog.text, "找不到存档文件 save/save.sv");
    EXPECT_EQ(s.character.jinbi, 5) << "nothing was read";
    EXPECT_FALSE(s.fight.guaji_zhong) << "the rebuild runs as after every load";
}

TEST_F(LifecycleTest, ExitAsksTheWindowToCloseAndClosingSaves) {
    s.session.dudang_zhong = true;
    // ExitGame only sets exit_requested; the save happens in CloseGame, which clears the request
    // again.
    ExitGame(*game);
    EXPECT_FALSE(s.session.exit_requested);
    EXPECT_EQ(s.screen.dialog.text, "正在进行存读档操作，请稍后再试！");
    s.session.dudang_zhong = false;
    ExitGame(*game);
    EXPECT_TRUE(s.session.exit_requested);
    s.character.jinbi = 4242;
    ASSERT_TRUE(CloseGame(*game).ok);
    EXPECT_FALSE(s.session.exit_requested);
    // A second game on the same folder shows the close wrote jinbi 4242 and that continuing marks
    // the game started.
    auto next = testing::GameIn(dir.path());
    ASSERT_TRUE(ContinueGame(*next).ok);
    EXPECT_EQ(next->state.character.jinbi, 4242);
    EXPECT_TRUE(next->state.session.game_started);
}

TEST_F(LifecycleTest, ALoadEmptiesTheWorkingSlotsSoNothingIsCopied) {
    // Saved with the stones in the backpack, then moved into the lucky-stone slot and the menu left open.
    ASSERT_EQ(s.inventory.beibao[2].mingzi, "低级幸运石");
    s.workbench.xingyunshi = s.inventory.beibao[2];
    s.workbench.xingyunshi_count = s.inventory.beibao_count[2];
    ClearBackpackSlot(s, 2);
    // Slot 0 is not cleared, so the weapon sits in both places until the load empties the working
    // slot.
    s.workbench.qianghua_zhuangbei = s.inventory.beibao[0];
    s.screen.youjian_visible = true;
    LoadByHand(*game);
    EXPECT_EQ(s.inventory.beibao[2].mingzi, "低级幸运石");
    EXPECT_TRUE(s.workbench.xingyunshi.empty());
    EXPECT_EQ(s.workbench.xingyunshi_count, 0);
    EXPECT_TRUE(s.workbench.qianghua_zhuangbei.empty());
    EXPECT_FALSE(s.screen.youjian_visible);
}

TEST_F(LifecycleTest, ClosingKeepsTheWorkingSlotsWithTheSaveEvenWithAFullBackpack) {
    s.workbench.zhiyao[1] = BuildItemRecord("西瓜");
    s.workbench.zhiyao_count[1] = 12;
    s.workbench.qianghua_zhuangbei = s.inventory.beibao[0];
    ClearBackpackSlot(s, 0);
    // Every empty slot up to beibao_last, inclusive, is filled, so the backpack has no room left
    // for the working slots' items.
    for (int i = 0; i <= s.inventory.beibao_last; ++i) {
        if (s.inventory.beibao[static_cast<size_t>(i)].empty()) {
            s.inventory.beibao[static_cast<size_t>(i)] = BuildItemRecord("废矿石");
            s.inventory.beibao_count[static_cast<size_t>(i)] = 1;
        }
    }
    const std::string log_before = s.screen.battle_log.text();
    ASSERT_TRUE(CloseGame(*game).ok);
    EXPECT_EQ(s.screen.battle_log.text(), log_before);  // nothing to report: nothing was dropped
    auto next = testing::GameIn(dir.path());
    ASSERT_TRUE(ContinueGame(*next).ok);
    const GameState& n = next->state;
    EXPECT_EQ(n.workbench.qianghua_zhuangbei, s.workbench.qianghua_zhuangbei);
    EXPECT_EQ(n.workbench.zhiyao[1].mingzi, "西瓜");
    EXPECT_EQ(n.workbench.zhiyao_count[1], 12);
    // Slot 0 was cleared above and then filled by the loop, so after reloading it holds 废矿石 rather
    // than the weapon.
    EXPECT_EQ(n.inventory.beibao[0].mingzi, "废矿石");
}

}  // namespace
}  // namespace mochuan
