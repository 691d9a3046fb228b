#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "controls/control_table.h"
#include "controls/control_view.h"
#include "engine/random.h"
#include "game/combat/fight_fixture.h"
#include "world/tongji.h"

namespace mochuan {
namespace {

TEST(Tongji, TheModelMonsterOfLevelOneAndItsDrawsInRecordOrder) {
    // Twelve draws a sample; all at 0.5 make every sample the same.
    ScriptedRandom rng(std::vector<double>(12 * kTongjiSamples, 0.5));
    const TongjiBoxes m = MonsterTongji(rng, 1);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(m[0], 15000);
    const double attack = 3.5 + 4;  // B at level 1
    EXPECT_EQ(m[1], std::floor(attack * 0.8 + attack * 0.2 * 0.5 + 20));
    EXPECT_EQ(m[4], std::floor(25 * 0.8 + 25 * 0.2 * 0.5 + 1350));  // 命中
    EXPECT_EQ(m[10], std::floor(59 * 0.8 + 59 * 0.2 * 0.5 + 500));  // 闪避
}

TEST(Tongji, ASecondRunStartsFromTheFirstAverageAndThePlayersGameIsUntouched) {
    GameState s;
    s.character.gongfa = 1;
    s.character.dengji = 7;
    s.inventory.zhuangbei[0].leixing = "武器";
    s.inventory.zhuangbei[0].mingzi = "心爱的剑";
    const GameState before = s;
    SeededRandom rng(5);
    const TongjiBoxes first = CharacterTongji(s, rng, 50, 50);
    EXPECT_GT(first[0], 0);
    const TongjiBoxes second = CharacterTongji(s, rng, 50, 50, first);
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_GE(second[k], first[k] * 0.95) << k;  // close to the first, not double it
        EXPECT_LE(second[k], first[k] * 1.05 + 1) << k;
    }
    EXPECT_EQ(s.character.dengji, before.character.dengji);
    EXPECT_EQ(s.inventory.zhuangbei[0].mingzi, "心爱的剑");
    EXPECT_EQ(s.character.zhaojia, before.character.zhaojia);
}

// The window 统计 played through its controls: its own draws, the boxes as accumulators, and a player's
// game left exactly as it was (the game's source of chance here holds no draws at all).
class TongjiWindowTest : public testing::FightTest {};

TEST_F(TongjiWindowTest, CalculatorsRunOnTheirOwnDrawsAndLeaveThePlayersGameAlone) {
    NewCharacter(1);
    const GameState before = s;
    auto play = [&](std::string_view name, ControlEvent e, std::string_view text = {}) {
        const auto problem = SendControl(game, name, e, -1, text);
        ASSERT_FALSE(problem) << *problem;
    };
    auto box = [&](std::string_view name) { return ViewControl(s, name).value().caption.value_or("?"); };
    OpenTongji(s);

    play("Frm_tongji.T_dengji", ControlEvent::TextChanged, "50");
    play("Frm_tongji.T_dengji2", ControlEvent::TextChanged, "4x");  // not a level: the box keeps "1"
    EXPECT_EQ(box("Frm_tongji.T_dengji2"), "1");
    play("Frm_tongji.Command2", ControlEvent::Click);
    EXPECT_EQ(box("Frm_tongji.T_shengming2"), "15000");
    play("Frm_tongji.Command1", ControlEvent::Click);
    const double pugong = std::stod(box("Frm_tongji.T_pugong"));
    EXPECT_GT(pugong, 0);

    // An empty box runs nothing; a level beyond the table is read as its last.
    play("Frm_tongji.T_dengji", ControlEvent::TextChanged, "");
    play("Frm_tongji.Command1", ControlEvent::Click);
    EXPECT_EQ(std::stod(box("Frm_tongji.T_pugong")), pugong);
    play("Frm_tongji.T_dengji", ControlEvent::TextChanged, "999");
    play("Frm_tongji.Command1", ControlEvent::Click);
    EXPECT_GT(std::stod(box("Frm_tongji.T_pugong")), pugong);
    // After a run the boxes show the levels computed, at the ends of the tables and one step beyond.
    const std::tuple<const char*, const char*, const char*, const char*> levels[] = {
        {"Frm_tongji.T_dengji", "Frm_tongji.Command1", "140", "140"},
        {"Frm_tongji.T_dengji", "Frm_tongji.Command1", "141", "140"},
        {"Frm_tongji.T_dengji", "Frm_tongji.Command1", "0", "1"},
        {"Frm_tongji.T_dengji2", "Frm_tongji.Command2", "255", "255"},
        {"Frm_tongji.T_dengji2", "Frm_tongji.Command2", "256", "255"},
        {"Frm_tongji.T_dengji2", "Frm_tongji.Command1", "999", "255"},
    };
    for (const auto& [level_box, run, typed, used] : levels) {
        play(level_box, ControlEvent::TextChanged, typed);
        play(run, ControlEvent::Click);
        EXPECT_EQ(box(level_box), used) << level_box << " " << typed;
    }

    EXPECT_EQ(s.character.dengji, before.character.dengji);
    EXPECT_EQ(s.character.zhaojia, before.character.zhaojia);
    EXPECT_EQ(s.character.yuanbao, before.character.yuanbao);
    for (size_t w = 0; w < s.inventory.zhuangbei.size(); ++w)
        EXPECT_EQ(s.inventory.zhuangbei[w].mingzi, before.inventory.zhuangbei[w].mingzi);
    EXPECT_EQ(game.rng().draws(), 0u);
}

}  // namespace
}  // namespace mochuan
