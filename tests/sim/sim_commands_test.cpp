// The simulator's script and run commands, driven as a player would use them from a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "sim_fixture.h"

namespace mochuan {
namespace {

// The first script asks to idle before any map is chosen. The game refuses through its own dialog,
// not as a script error, so the command still exits 0 and the idle button keeps its start caption.
TEST_F(SimCommandsTest, ScriptRefusesIdlingWithoutAMapThenFights) {
    const std::string data = NewGame("a");
    Outcome o = Sim("script --seed 1 --data-dir " + data + " -", "ToggleIdle\n");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    nlohmann::json j = o.json();
    EXPECT_EQ(j["dialog"]["text"], "请先选择一个地图！");
    EXPECT_EQ(j["dialog"]["visible"], true);
    EXPECT_EQ(j["guaji"]["caption"], "开始挂机");

    // This script reuses the folder the first one played on. It also shows that a line starting
    // with # and a blank line are both skipped, and that advance lets game time pass so fights can
    // happen.
    o = Sim("script --seed 1 --data-dir " + data + " -",
            "# a short fight\nSelectMap 尚武村\nToggleIdle\n\nadvance 5\n");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    j = o.json();
    EXPECT_EQ(j["ditu_mingcheng"], "尚武村");
    EXPECT_EQ(j["guaji"]["caption"], "停止挂机");
    ASSERT_FALSE(j["battle_log"].empty());
    int fight_lines = 0;
    // Each log line adds 1 when it carries the battle prefix and 0 when it does not, because the
    // bool converts to an int.
    for (const auto& line : j["battle_log"]) fight_lines += line.get<std::string>().starts_with("【战斗】:");
    EXPECT_GT(fight_lines, 0);
    bool named = false;
    // A monster slot with an empty caption is passed over. Every named one must show its level as
    // (lv…) at the end and take its picture from the 尚武村 monster folder, and at least one must be
    // named.
    for (const auto& m : j["guaiwu"]) {
        const std::string caption = m["caption"];
        if (caption.empty()) continue;
        named = true;
        EXPECT_TRUE(caption.ends_with(")")) << caption;
        EXPECT_NE(caption.find("(lv"), std::string::npos) << caption;
        EXPECT_TRUE(m["picture"].get<std::string>().starts_with("\\pic\\monster\\尚武村\\"));
    }
    EXPECT_TRUE(named);
}

// Script words drive the form by control name: Click takes an optional index for a control array
// as a separate word, and Type takes the text after the name.
TEST_F(SimCommandsTest, AScriptOfClicksAndTypingPlaysAndPrintsTheControls) {
    const std::string data = NewGame("clicks");
    const Outcome o = Sim("script --seed 5 --data-dir " + data + " -",
                          "Click Cmd_shangwucun\nClick Opt_shuaguai 2\nClick Cmd_kaishiguaji\n"
                          "Click Cmd_guajishezhi\nType Txt_shengming 45\nClick Chk_shengming\n"
                          "Click Cmd_guajibaocun\nadvance 20\n");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const nlohmann::json j = o.json();
    // The controls object is keyed by control name, and a member of a control array is written as
    // name(index).
    const nlohmann::json& c = j["controls"];
    EXPECT_EQ(c["Cmd_kaishiguaji"]["caption"], "停止挂机");
    EXPECT_EQ(c["Opt_shuaguai(2)"]["value"], true);
    EXPECT_EQ(c["Txt_shengming"]["caption"], "45");
    EXPECT_EQ(c["Chk_shengming"]["value"], true);
    // After Cmd_guajishezhi opened the idle settings and Cmd_guajibaocun saved them,
    // Frm_guajishezhi must be hidden again.
    EXPECT_EQ(c["Frm_guajishezhi"]["visible"], false);
    EXPECT_EQ(c["Lab_ditumingcheng(1)"]["caption"], "尚武村");
    EXPECT_EQ(c["Cmd_shangwucun"]["colour"], "#ff0000");
    // The two Lab_jinbi labels must agree, so both gold displays show the same amount.
    EXPECT_EQ(c["Lab_jinbi(0)"]["caption"], c["Lab_jinbi(1)"]["caption"]);
    EXPECT_EQ(c["lab_shengming_now"]["full"], 1970);
    // Option 2 of Opt_shuaguai was chosen, and the wave has three monsters.
    EXPECT_EQ(j["guaiwu_count"], 3);
    EXPECT_EQ(j["guaji"]["tim_guaji1"], true);
    // The twenty seconds advanced must leave log_ticks above zero.
    EXPECT_GT(j["log_ticks"].get<int>(), 0);

    // The same controls by their inline index, and 退出 ends the script: later lines are not played.
    const Outcome exit = Sim("script --seed 5 --data-dir " + data + " -",
                             "Click Opt_shuaguai(1)\nClick 退出\nClick Opt_shuaguai(2)\n");
    // The index can also be written inline, as Opt_shuaguai(1). Once 退出 is clicked, the later
    // click on option 2 never plays, so option 1 stays chosen and the exit code is still 0.
    ASSERT_EQ(exit.exit_code, 0) << exit.err;
    EXPECT_EQ(exit.json()["controls"]["Opt_shuaguai(1)"]["value"], true);
}

TEST_F(SimCommandsTest, AScriptBuysInTheShopsAndUsesTheSkillPage) {
    const std::string data = NewGame("shop");
    const Outcome o =
        Sim("script --seed 5 --data-dir " + data + " -",
            "Type Txt_jinbibuy 3\nRightClick Pic_jinbi 4\nClick Pic_jinbi 0\nType Txt_yuanbaobuy inf\n"
            "RightClick Pic_zhandoujineng 1\nClick Pic_jineng 0\nMouseMove Pic_jineng 2\n");
    // RightClick on Pic_jinbi 4 buys the quantity typed into Txt_jinbibuy. A new character has
    // 1000000 gold, and 3 × 120 = 360 taken from it leaves the 999640 shown. The three potions end
    // up in backpack slot 1.
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const nlohmann::json j = o.json();
    const nlohmann::json& c = j["controls"];
    EXPECT_EQ(c["Txt_jinbibuy"]["caption"], "3");
    // Typing inf into Txt_yuanbaobuy leaves its caption at 0, so text that is not a count is not
    // kept as typed.
    EXPECT_EQ(c["Txt_yuanbaobuy"]["caption"], "0");
    EXPECT_EQ(c["Lab_jinbi(0)"]["caption"], "999640");  // three 中级攻击药剂 at 120
    EXPECT_EQ(j["beibao"][1]["mingzi"], "中级攻击药剂");
    EXPECT_EQ(c["Lab_beibao(1)"]["caption"], "3");
    // Txt_shangdianmiaoshu(0) must hold the description of the item under Pic_jinbi 0, the one the
    // script clicked.
    EXPECT_EQ(c["Txt_shangdianmiaoshu(0)"]["caption"], "低级生命药剂，使用后增加人物10%的生命。售价50金币。");
    // shop_quantity[0] must follow the text typed into Txt_jinbibuy.
    EXPECT_EQ(j["shop_quantity"][0], "3");
    EXPECT_EQ(c["Pic_jinbi(4)"]["picture"], "\\pic\\item\\药剂\\中级攻击药剂.jpg");

    // A new character has learnt nothing; the card of a skill shows its first level ahead.
    EXPECT_EQ(j["dialog"]["text"], "未学习此技能");
    // The battle-skill list keeps its two entries even though nothing has been learnt, and the
    // second one has an empty name and label.
    ASSERT_EQ(j["zhandoujineng"].size(), 2u);
    EXPECT_EQ(j["zhandoujineng"][1]["mingzi"], "");
    EXPECT_EQ(c["Lab_zhandoujineng(1)"]["caption"], "");
    EXPECT_EQ(c["Lab_jineng(3)"]["caption"], "0");
    // MouseMove over Pic_jineng 2 fills the skill card with skill 2: its proficiency shows 0/5,
    // there is no effect yet, and Lab_xiayiji describes level 1. The last check ties that label to
    // jineng[2].xiayiji.
    EXPECT_EQ(c["Lab_jinengmingcheng"]["caption"], "流云回风");
    EXPECT_EQ(c["Lab_shulian"]["caption"], "0/5");
    EXPECT_EQ(c["Lab_jinengxiaoguo"]["caption"], "无");
    EXPECT_EQ(c["Lab_xiayiji"]["caption"], "等级 1，对对方全体造成 90%的伤害。触发概率 30%。");
    EXPECT_EQ(j["jineng"][2]["xiayiji"], c["Lab_xiayiji"]["caption"]);
}

TEST_F(SimCommandsTest, BadScriptLinesStopWithTheLineNumberAndSaveNothing) {
    const std::string data = NewGame("b");
    const std::string saved = ReadFile(fs::path(data) / "save" / "save.sv");
    const std::pair<const char*, const char*> cases[] = {
        {"SelectMap 尚武村\nSetWaveSize 4\nadvance 5\n", "line 2"},
        {"Fly\n", "line 1: unknown command \"Fly\""},
        {"SelectMap 桃花岛\n", "line 1"},
        {"ToggleIdle\n\n# x\nadvance soon\n", "line 4"},
        {"SetIdleCheck 使用攻击药剂 maybe\n", "line 1"},
        {"ToggleIdle now\n", "line 1"},
        {"advance 1\nClick Opt_shuaguai 3\n", "line 2: Click index 3 of \"Opt_shuaguai\" is outside 0..2"},
        {"DoubleClick Cmd_kaishiguaji\n", "does not take DoubleClick"},
        {"Type Txt_shengming 5 6\n", "a word too many"},
        {"Click Cmd_nowhere\n", "\"Cmd_nowhere\" is not a control"},
    };
    // Every case runs against the same folder. Each must fail, print nothing on standard output
    // and report its message on standard error.
    for (const auto& [script, message] : cases) {
        const Outcome o = Sim("script --data-dir " + data + " -", script);
        EXPECT_NE(o.exit_code, 0) << script;
        EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
    // The save is compared once, after all ten cases. It must match byte for byte, even for the
    // cases that had already played valid lines such as SelectMap or advance 1 before they failed.
    EXPECT_EQ(ReadFile(fs::path(data) / "save" / "save.sv"), saved);
}

TEST_F(SimCommandsTest, ScriptSavesWhatItPlayed) {
    const std::string data = NewGame("c");
    // The script is read from a file whose lines end in CR LF, so those line ends must be
    // accepted.
    std::ofstream(dir_ / "play.txt") << "SetWaveSize 2\r\nSelectMap 尚武村\r\nToggleIdle\r\nadvance 120\r\n";
    const Outcome o = Sim("script --seed 4 --data-dir " + data + " " + (dir_ / "play.txt").string());
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const Outcome inspected = Sim("inspect --data-dir " + data);
    ASSERT_EQ(inspected.exit_code, 0) << inspected.err;
    // inspect reads what was saved in the folder, so a matching shengli_cishu shows the script
    // saved the state it played. A guaiwu_count of 2 follows from SetWaveSize 2.
    EXPECT_EQ(inspected.json()["shengli_cishu"], o.json()["shengli_cishu"]);
    EXPECT_GT(o.json()["shengli_cishu"].get<double>(), 0);
    EXPECT_EQ(o.json()["guaiwu_count"], 2);
}

TEST_F(SimCommandsTest, AnHourOn尚武村LevelsUpEarnsAndDropsTheSameForTheSameSeed) {
    // Both folders get a character made with the same seed, and each plays the same hour in its
    // own folder. Their printed output must then be identical.
    const std::string first = NewGame("d1");
    const std::string second = NewGame("d2");
    const std::string args = " --map 尚武村 --seconds 3600 --seed 3";
    const Outcome a = Sim("run --data-dir " + first + args);
    const Outcome b = Sim("run --data-dir " + second + args);
    ASSERT_EQ(a.exit_code, 0) << a.err;
    ASSERT_EQ(b.exit_code, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const nlohmann::json summary = a.json()["summary"];
    EXPECT_GT(summary["level_reached"].get<int>(), summary["level_start"].get<int>());
    EXPECT_GT(summary["gold_gained"].get<double>(), 0);
    int equipment = 0;
    // Equipment drops are summed over every quality, and stackable drops are added before the test
    // that anything dropped at all.
    for (const auto& [quality, n] : summary["equipment_dropped"].items()) equipment += n.get<int>();
    EXPECT_GT(equipment + summary["stackables_dropped"].get<int>(), 0);
    EXPECT_GT(summary["victories"].get<int>(), 0);
    // The run saved once at its end.
    const Outcome inspected = Sim("inspect --data-dir " + first);
    ASSERT_EQ(inspected.exit_code, 0) << inspected.err;
    EXPECT_EQ(inspected.json()["dengji"], a.json()["dengji"]);
}

// This pins the balance: forty minutes of a new 普功 character on 尚武村, selling and smelting by quality,
// give exactly these fights, rewards, drops and end state. A change that moves it on purpose updates the pin
// and says why in its commit message.
TEST_F(SimCommandsTest, FortyMinutesOn尚武村GiveThePinnedResult) {
    const std::string data = NewGame("pin");
    const Outcome o = Sim("run --data-dir " + data +
                          " --map 尚武村 --seconds 2400 --seed 3 --wave-size 1 --auto-sell 普通,优秀,精良 "
                          "--auto-smelt 完美");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const nlohmann::json j = o.json();
    // The whole summary is compared as one JSON value, so a field that is added, lost or changed
    // fails the test. The dump printed on failure gives the new figures.
    EXPECT_EQ(j["summary"], nlohmann::json::parse(R"({
        "seconds": 2400, "victories": 455, "defeats": 262, "dungeons_won": 0, "bosses_won": 0,
        "maps_unlocked": [], "enhancements": {"successes": 0, "failures": 0},
        "experience_gained": 2669.0468805893943, "gold_from_victories": 13357.999389648438,
        "gold_gained": 16808.9375,
        "equipment_dropped": {"普通": 186, "优秀": 113, "精良": 49, "天赐": 31, "完美": 11, "传说": 0,
                              "神话": 1},
        "stackables_dropped": 323, "drops_lost_to_full_backpack": 0,
        "level_start": 1, "level_reached": 6,
        "experience_per_hour": 5671.171874999999, "gold_per_hour": 37819.5,
        "hours_to_next_level": 0.2439578210453087})"))
        << j["summary"].dump();

    // End-state values must equal the printed numbers exactly, including their tails. For example,
    // jinbi is the starting 1000000 plus the 16808.94 gold_gained.
    EXPECT_EQ(j["dengji"], 6.000101);
    EXPECT_EQ(j["jinbi"], 1016808.94);
    EXPECT_EQ(j["jingyan_now"], 586.5869);
    EXPECT_EQ(j["jingyan_max"], 1970.1136);
    EXPECT_EQ(j["shengming_now"], 204.00507);
    EXPECT_EQ(j["shengming_max"], 350.00507);
    EXPECT_EQ(j["ronglianzhi"], 55.0);
    EXPECT_EQ(j["shengli_cishu"], 455.00006);
    EXPECT_EQ(j["zhaojia"], 30.000101);
    EXPECT_EQ(j["minjie"], 15.000101);

    // One expected backpack slot: the item's name, quality, level and price, plus the count held
    // in beibao_count at the same index.
    struct Slot {
        const char* mingzi;
        const char* pinzhi;
        int dengji;
        double jiage, count;
    };
    // Fourteen slots are checked in order. Slots 10 and 24 are then compared as whole items after
    // the loop.
    const Slot first_slots[] = {
        {"新手武器", "神话", 5, 34, 1},     {"低级生命药剂", "普通", 1, 10, 317},
        {"低级幸运石", "精良", 30, 100, 9}, {"中级幸运石", "完美", 60, 150, 9},
        {"高级幸运石", "传说", 90, 200, 9}, {"低级强化石", "精良", 1, 20, 15},
        {"中级强化石", "完美", 1, 40, 9},   {"高级强化石", "传说", 1, 50, 9},
        {"副本挑战卷", "完美", 1, 10, 10},  {"BOSS挑战卷", "传说", 1, 10, 10},
        {"新手鞋子", "天赐", 1, 6, 1},      {"新手武器", "天赐", 1, 14, 1},
        {"新手项链", "天赐", 1, 12, 1},     {"新手鞋子", "天赐", 1, 12, 1},
    };
    for (size_t i = 0; i < std::size(first_slots); ++i) {
        const Slot& want = first_slots[i];
        const nlohmann::json& got = j["beibao"][i];
        EXPECT_EQ(got["mingzi"], want.mingzi) << "slot " << i;
        EXPECT_EQ(got["pinzhi"], want.pinzhi) << "slot " << i;
        EXPECT_EQ(got["dengji"], want.dengji) << "slot " << i;
        EXPECT_EQ(got["jiage"], want.jiage) << "slot " << i;
        EXPECT_EQ(j["beibao_count"][i], want.count) << "slot " << i;
    }
    // The first drop kept, and the one 神话 drop, field by field.
    EXPECT_EQ(j["beibao"][10], nlohmann::json::parse(R"({
        "leixing": "鞋子", "is_equipment": true, "mingzi": "新手鞋子", "pinzhi": "天赐",
        "miaoshu": "行走江湖，防止脚气", "dengji": 1, "qianghua": 0, "shoujia": 0, "jiage": 6,
        "reserved1": 0, "reserved2": 0, "shengming": 0, "zhaojia": 1, "neili": 0, "tizhi": 0, "minjie": 0,
        "pugong": 0, "waigong": 0, "neigong": 0, "mingzhong": 0, "baoji": 1, "baoshang": 0, "pufang": 0,
        "waifang": 0, "neifang": 2, "shanbi": 2, "kangbao": 2, "jianshang": 0})"))
        << j["beibao"][10].dump();
    EXPECT_EQ(j["beibao"][24], nlohmann::json::parse(R"({
        "leixing": "鞋子", "is_equipment": true, "mingzi": "新手鞋子", "pinzhi": "神话",
        "miaoshu": "行走江湖，防止脚气", "dengji": 4, "qianghua": 0, "shoujia": 0, "jiage": 50,
        "reserved1": 0, "reserved2": 0, "shengming": 20, "zhaojia": 2, "neili": 2, "tizhi": 0, "minjie": 0,
        "pugong": 0, "waigong": 0, "neigong": 9, "mingzhong": 0, "baoji": 3, "baoshang": 0, "pufang": 0,
        "waifang": 7, "neifang": 0, "shanbi": 7, "kangbao": 7, "jianshang": 0})"))
        << j["beibao"][24].dump();
}

TEST_F(SimCommandsTest, TongjiAveragesWithoutAnyGame) {
    // tongji needs no data folder. With neither side flag it reports both the character and the
    // monster. --monster alone drops the character, and asking for both sides by flag is refused.
    const Outcome both = Sim("tongji --dengji 1 --dengji2 1 --seed 3");
    ASSERT_EQ(both.exit_code, 0) << both.err;
    EXPECT_EQ(both.json()["monster"]["T_shengming2"], 15000);
    EXPECT_GT(both.json()["character"]["T_pugong"].get<int>(), 0);
    const Outcome monster = Sim("tongji --dengji 1 --dengji2 1 --seed 3 --monster");
    ASSERT_EQ(monster.exit_code, 0) << monster.err;
    EXPECT_FALSE(monster.json().contains("character"));
    EXPECT_NE(Sim("tongji --dengji 1 --dengji2 1 --character --monster").exit_code, 0);
    // A level is a whole number within its table.
    const std::tuple<const char*, const char*> refused[] = {
        {"--dengji 1.5 --dengji2 1", "must be a whole number"},
        {"--dengji 1 --dengji2 2.5", "must be a whole number"},
        {"--dengji 141 --dengji2 1", "not in range"},
        {"--dengji 0 --dengji2 1", "not in range"},
        {"--dengji 1 --dengji2 256", "not in range"},
    };
    // Each refused level pair must exit non-zero and name the rule it broke. A fraction is not a
    // whole number, and 0, 141 and 256 fall outside the tables.
    for (const auto& [levels, message] : refused) {
        const Outcome o = Sim("tongji --monster " + std::string(levels));
        EXPECT_NE(o.exit_code, 0) << levels;
        EXPECT_NE(o.err.find(message), std::string::npos) << levels << ": " << o.err;
    }
    // The top of each range, 140 and 255, is accepted, so both bounds are inclusive.
    EXPECT_EQ(Sim("tongji --dengji 140 --dengji2 255 --monster").exit_code, 0);
}

TEST_F(SimCommandsTest, RunRefusesALockedMapAndBadSettings) {
    const std::string data = NewGame("e");
    // A locked map is refused with the game's own message. An auto-sell quality of 神话 and a
    // threshold of 8x must also be refused.
    Outcome o = Sim("run --data-dir " + data + " --map 神龙教 --seconds 10");
    EXPECT_NE(o.exit_code, 0);
    EXPECT_NE(o.err.find("请先打败尚武村BOSS！"), std::string::npos) << o.err;
    o = Sim("run --data-dir " + data + " --map 尚武村 --seconds 10 --auto-sell 神话");
    EXPECT_NE(o.exit_code, 0);
    o = Sim("run --data-dir " + data + " --map 尚武村 --seconds 10 --hp-threshold 8x");
    EXPECT_NE(o.exit_code, 0);
    o = Sim("run --data-dir " + data +
            " --map 尚武村 --seconds 30 --seed 2 --hp-threshold 50 --auto-sell 普通,优秀 "
            "--auto-smelt 完美 --use-attack-potion --wave-size 2");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    // The accepted flags become the idle form's state. The threshold sets Chk_shengming and its
    // text to 50, the sell, smelt and potion flags tick their boxes, both idle timers run and the
    // wave size is 2.
    const nlohmann::json g = o.json()["guaji"];
    EXPECT_EQ(g["checks"]["Chk_shengming"], true);
    EXPECT_EQ(g["checks"]["Chk_youxiu"], true);
    EXPECT_EQ(g["checks"]["Chk_wanmei"], true);
    EXPECT_EQ(g["checks"]["Chk_gongjiyao"], true);
    EXPECT_EQ(g["shengming_text"], "50");
    EXPECT_EQ(g["tim_guaji1"], true);
    EXPECT_EQ(g["tim_guaji2"], true);
    EXPECT_EQ(g["wave_size"], 2);
}

}  // namespace
}  // namespace mochuan
