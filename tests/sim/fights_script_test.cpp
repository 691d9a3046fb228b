// A strong character's dungeon run and boss challenge as a player plays them through the simulator's
// script: the buttons 进入副本 and 挑战BOSS, their countdowns across saves, the end of the run, the next map.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/lifecycle.h"
#include "game/persist/persist_test_support.h"
#include "persist/save_file.h"
#include "sim_fixture.h"

namespace mochuan {
namespace {

// Runs the simulator's script command on a data folder and reads back its JSON, with helpers that
// look up a button's caption or an exact battle-log line.
class FightsScriptTest : public SimCommandsTest {
  protected:
    // A character far above 尚武村, written with the library.
    std::string StrongCharacter(const std::string& name) {
        // The new folder is loaded, given level 30 and four attributes at 600, and saved back, so
        // every script starts from that saved character.
        const std::string data = NewGame(name);
        auto game = testing::GameIn(data);
        EXPECT_TRUE(ContinueGame(*game).ok);
        GameState& s = game->state;
        s.character.dengji = 30;
        s.character.zhaojia = s.character.neili = s.character.tizhi = s.character.minjie = 600;
        EXPECT_TRUE(SaveGame(*game).ok);
        return data;
    }
    nlohmann::json PlayFights(const std::string& data, const std::string& lines) {
        // The script comes through standard input ("-") with a fixed seed, so each call in a test
        // plays the same fights. A failed run gives an empty object instead of its output being
        // parsed.
        const Outcome o = Sim("script --seed 5 --data-dir " + data + " -", lines);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return o.exit_code == 0 ? o.json() : nlohmann::json::object();
    }
    static std::string ButtonCaption(const nlohmann::json& j, const std::string& control) {
        // A control without a caption reads as "?", which no expected caption equals.
        return j["controls"][control].value("caption", "?");
    }
    static bool Logged(const nlohmann::json& j, const std::string& line) {
        // Only a whole line equal to the text counts, not a part of one.
        for (const auto& l : j["battle_log"]) {
            if (l == line) return true;
        }
        return false;
    }
};

TEST_F(FightsScriptTest, BeatingTheBossOfShangwucunOpensShenlongjiao) {
    const std::string data = StrongCharacter("boss");
    nlohmann::json j = PlayFights(data, "Click Cmd_shangwucun\nClick Cmd_tiaozhanBoss\nadvance 5\n");
    EXPECT_TRUE(Logged(j, "【系统】:恭喜您挑战Boss成功！"));
    EXPECT_NEAR(j["boss_cishu"].get<double>(), 1, 1e-5);
    EXPECT_EQ(j["ditu_jiesuo"][0], true);  // maps 1..13
    EXPECT_EQ(j["controls"]["Cmd_shenlongjiao"]["visible"], true);
    EXPECT_EQ(j["tim_zhandou_boss"], false);
    EXPECT_EQ(j["guaji"]["caption"], "停止挂机") << "normal idling goes on";
    EXPECT_EQ(ButtonCaption(j, "Cmd_tiaozhanBoss"), "00:14:55");

    j = PlayFights(data, "Click Cmd_shenlongjiao\n");
    EXPECT_EQ(j["ditu_mingcheng"], "神龙教");
    EXPECT_EQ(j["dialog"]["visible"], false);
}

TEST_F(FightsScriptTest, DungeonCountdownReadsOnTheButtonAcrossSaves) {
    const std::string data = StrongCharacter("countdown");
    nlohmann::json j = PlayFights(data, "Click Cmd_shangwucun\nClick Cmd_jinrufuben\n");
    EXPECT_EQ(ButtonCaption(j, "Cmd_jinrufuben"), "00:10:00");
    EXPECT_EQ(j["tim_zhandou_fuben"], true);
    EXPECT_EQ(j["tim_fuben"], true);
    // Each call plays on the same folder, so this one starts from the countdown the previous
    // script left and reads 00:09:59 one second on.
    j = PlayFights(data, "advance 1\n");  // the load restarts the countdown
    EXPECT_EQ(ButtonCaption(j, "Cmd_jinrufuben"), "00:09:59");
    // 600 more seconds, 601 after the click, take the countdown past its ten minutes, so the
    // caption and the timer reset.
    j = PlayFights(data, "advance 600\n");
    EXPECT_EQ(ButtonCaption(j, "Cmd_jinrufuben"), "进入副本");
    EXPECT_EQ(j["tim_fuben"], false);
}

// The first normal tick after a run clears the log, so the run is played to its very last second, which is
// found from when the dungeon's battle timer stops: not before 20 waves of two monsters are fought.
TEST_F(FightsScriptTest, DungeonRunsItsTwentyWavesAndEnds) {
    const std::string start = StrongCharacter("start");
    auto run_for = [&](int seconds) {
        const fs::path copy = dir_ / ("run" + std::to_string(seconds));
        fs::remove_all(copy);
        // Each length plays on a fresh copy of the same start, so no run carries on from an
        // earlier one.
        fs::copy(start, copy, fs::copy_options::recursive);
        return PlayFights(copy.string(), "Click Cmd_shangwucun\nClick Cmd_jinrufuben\nadvance " +
                                             std::to_string(seconds) + "\n");
    };
    int going = 20 * 3, over = 120;
    ASSERT_EQ(run_for(going)["tim_zhandou_fuben"], true);
    ASSERT_EQ(run_for(over)["tim_zhandou_fuben"], false);
    // The search keeps the battle timer running at going and stopped at over. For example, 60 and
    // 120 try 90 and move one end to it, until over is going + 1: the first second with the timer
    // stopped.
    while (over - going > 1) {
        const int mid = (going + over) / 2;
        (run_for(mid)["tim_zhandou_fuben"] == true ? going : over) = mid;
    }
    const nlohmann::json before = run_for(going);
    EXPECT_EQ(before["fuben_boshu"], 20);
    const nlohmann::json j = run_for(over);
    EXPECT_EQ(j["battle_log"].back(), "【战斗】:副本战斗结束！");
    EXPECT_TRUE(Logged(j, "【战斗】:副本战斗开始！"));
    EXPECT_NEAR(j["fuben_cishu"].get<double>(), 20, 1e-4) << "every wave won";
    EXPECT_EQ(j["fuben_boshu"], 0);
    EXPECT_EQ(j["guaji"]["caption"], "停止挂机");
}

TEST_F(FightsScriptTest, RunWithAutomaticDungeonAndBossReportsThem) {
    const std::string data = StrongCharacter("auto");
    const Outcome o =
        Sim("run --data-dir " + data +
            " --map 尚武村 --seconds 1800 --seed 2 --auto-dungeon --auto-boss --auto-sell 普通,优秀");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const nlohmann::json j = o.json();
    const nlohmann::json& sum = j["summary"];
    EXPECT_GE(sum["bosses_won"].get<int>(), 1);
    // The summary's counts must match the cumulative counters, which are read as doubles and so
    // are rounded first.
    EXPECT_EQ(sum["bosses_won"].get<double>(), std::round(j["boss_cishu"].get<double>()));
    EXPECT_GE(sum["dungeons_won"].get<int>(), 20);
    EXPECT_EQ(sum["dungeons_won"].get<double>(), std::round(j["fuben_cishu"].get<double>()));
    EXPECT_EQ(sum["maps_unlocked"], nlohmann::json::array({"神龙教"}));
    EXPECT_EQ(sum["enhancements"], nlohmann::json::parse(R"({"successes": 0, "failures": 0})"));
    EXPECT_LT(sum["gold_gained"].get<double>(), sum["gold_from_victories"].get<double>()) << "the fees";
}

}  // namespace
}  // namespace mochuan
