// A new character's first hour as a player plays it through the simulator's script: the weapon worn, potions
// bought and drunk, a stack sold, stored and taken back, the backpack sorted, a slot bought, a skill learnt.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/item_catalogue.h"
#include "flow/lifecycle.h"
#include "game/persist/persist_test_support.h"
#include "helpers/equipment.h"
#include "inventory/backpack.h"
#include "persist/save_file.h"
#include "sim/sim_fixture.h"

namespace mochuan {
namespace {

class PlayerScriptTest : public SimCommandsTest {
  protected:
    // Plays `lines` on the game in `data` and gives the printed state.
    nlohmann::json Play(const std::string& data, const std::string& lines) {
        const Outcome o = Sim("script --seed 1 --data-dir " + data + " -", lines);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return o.exit_code == 0 ? o.json() : nlohmann::json::object();
    }
    static int SlotOf(const nlohmann::json& j, const std::string& mingzi) {
        for (size_t i = 0; i < j["beibao"].size(); ++i) {
            if (j["beibao"][i]["mingzi"] == mingzi) return static_cast<int>(i);
        }
        return -1;
    }
    static std::string Caption(const nlohmann::json& j, const std::string& control) {
        return j["controls"][control].value("caption", "?");
    }
};

TEST_F(PlayerScriptTest, ANewCharactersFirstSteps) {
    const std::string data = NewGame("hero");
    {
        // Skill books drop only in dungeons: five are written into the save.
        auto game = testing::GameIn(data);
        ASSERT_TRUE(ContinueGame(*game).ok);
        game->state.inventory.beibao[20] = BuildItemRecord("突如其来");
        game->state.inventory.beibao_count[20] = 5;
        ASSERT_TRUE(SaveGame(*game).ok);
    }

    nlohmann::json j = Play(data, "Click pic_beibao 0\n");
    const double pugong = j["stats"]["pugong"];
    const nlohmann::json weapon = j["beibao"][0];
    j = Play(data, "DoubleClick pic_beibao 0\n");
    EXPECT_EQ(j["zhuangbei"][0]["mingzi"], "新手武器");
    EXPECT_TRUE(j["beibao"][0]["leixing"].get<std::string>().empty());
    // A 普功 character's 普攻 rises by the weapon's own and 6.15 a point of its 招架.
    EXPECT_NEAR(j["stats"]["pugong"].get<double>(),
                pugong + weapon["pugong"].get<double>() + 6.15 * weapon["zhaojia"].get<double>(), 1e-3);
    EXPECT_EQ(Caption(j, "Lab_pugong"), std::to_string(static_cast<int>(j["stats"]["pugong"].get<double>())));

    j = Play(data, "Type Txt_jinbibuy 3\nRightClick Pic_jinbi 0\n");
    const int potions = SlotOf(j, "低级生命药剂");
    ASSERT_GE(potions, 0);
    EXPECT_EQ(j["beibao_count"][potions].get<float>(), 3.00000101f);
    EXPECT_EQ(Caption(j, "Lab_jinbi(0)"), "999850");
    EXPECT_EQ(Caption(j, "Txt_jinbibuy"), "3");

    j = Play(data, "DoubleClick pic_beibao " + std::to_string(potions) + "\n");
    EXPECT_EQ(Caption(j, "Lab_beibao(" + std::to_string(potions) + ")"), "2");
    EXPECT_EQ(j["chiyao_lengque"], true);

    j = Play(data, "RightClick pic_beibao 5\nClick Cmd_maichu\n");  // 低级强化石 × 9 at 20 gold
    EXPECT_EQ(Caption(j, "Lab_jinbi(0)"), "1000030");
    EXPECT_TRUE(j["beibao"][5]["leixing"].get<std::string>().empty());

    j = Play(data, "RightClick pic_beibao 6\nClick Cmd_cuncangku\n");
    EXPECT_EQ(j["cangku"][0]["mingzi"], "中级强化石");
    EXPECT_EQ(Caption(j, "Lab_cangku(0)"), "9");
    j = Play(data, "RightClick Pic_cangku 0\nClick Cmd_quchu\n");
    EXPECT_TRUE(j["cangku"][0]["leixing"].get<std::string>().empty());
    EXPECT_EQ(j["beibao"][SlotOf(j, "中级强化石")]["mingzi"], "中级强化石");

    j = Play(data, "Click Cmd_zhengli\n");
    EXPECT_EQ(j["beibao"][0]["mingzi"], "低级生命药剂");  // no equipment left in the backpack: 药剂 first
    EXPECT_EQ(j["beibao"][1]["leixing"], "矿石");

    j = Play(data, "Click pic_beibao 60\nClick OKButton\n");
    EXPECT_EQ(j["beibao_last"], 60);
    EXPECT_EQ(Caption(j, "Lab_yuanbao(0)"), "4995");

    const std::string books = std::to_string(SlotOf(j, "突如其来"));
    std::string reading;
    for (int k = 0; k < 5; ++k) reading += "RightClick pic_beibao " + books + "\nClick Cmd_shiyong\n";
    j = Play(data, reading + "Click Pic_jineng 0\n");
    EXPECT_EQ(j["jineng"][0]["dengji"], 1);
    EXPECT_EQ(Caption(j, "Lab_jineng(0)"), "1");
    EXPECT_EQ(SlotOf(j, "突如其来"), -1);
    EXPECT_EQ(j["zhandoujineng"][0]["mingzi"], "突如其来");
    EXPECT_EQ(Caption(j, "Lab_zhandoujineng(0)"), "1");

    // Wearing its weapon, the character now wins fights of three monsters on 尚武村.
    const Outcome run = Sim("run --data-dir " + data + " --map 尚武村 --seconds 3600 --wave-size 3 --seed 3");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_GT(run.json()["summary"]["victories"].get<int>(), 0);
}

TEST_F(PlayerScriptTest, SmeltingAndTheExchangeByClicks) {
    const std::string data = NewGame("smith");
    {
        auto game = testing::GameIn(data);
        ASSERT_TRUE(ContinueGame(*game).ok);
        game->state.inventory.beibao[20] = testing_states::Equipment("戒指", "神话戒指", "神话", 20);
        game->state.inventory.beibao_count[20] = 1;
        game->state.character.ronglianzhi = 10000;
        ASSERT_TRUE(SaveGame(*game).ok);
    }
    nlohmann::json j = Play(data, "RightClick pic_beibao 20\nClick Command1\nClick Cmd_ronglian\n");
    EXPECT_TRUE(j["beibao"][20]["leixing"].get<std::string>().empty());
    EXPECT_EQ(Caption(j, "Lab_ronglian"), "15");
    EXPECT_EQ(j["ronglian_cishu"].get<float>(), 1.0000001f);
    const std::string prize = j["ronglian_wupin"]["mingzi"];
    ASSERT_FALSE(prize.empty());
    EXPECT_FALSE(j["controls"]["Pic_ronglian"]["picture"].get<std::string>().empty());

    // The save keeps the result slot: the next play finds the prize where the last one left it.
    j = Play(data, "RightClick pic_beibao 20\nClick Command1\n");  // an empty slot: the menu stays shut
    EXPECT_EQ(j["youjian_visible"], false);
    EXPECT_EQ(j["ronglian_wupin"]["mingzi"], prize);
    EXPECT_EQ(SlotOf(j, prize), -1);
}

TEST_F(PlayerScriptTest, CraftingAndAchievementsByClicks) {
    const std::string data = NewGame("crafter");
    {
        auto game = testing::GameIn(data);
        ASSERT_TRUE(ContinueGame(*game).ok);
        GameState& s = game->state;
        const std::pair<const char*, float> stacks[] = {
            {"小麦", 5}, {"生姜", 3}, {"土豆", 9}, {"精铁矿", 1}, {"铅锡矿", 1}};
        int slot = 20;
        for (const auto& [name, count] : stacks) {
            s.inventory.beibao[static_cast<size_t>(slot)] = BuildItemRecord(name);
            s.inventory.beibao_count[static_cast<size_t>(slot++)] = count;
        }
        s.character.dengji = 12;
        ASSERT_TRUE(SaveGame(*game).ok);
    }
    std::string lines;
    for (int slot = 20; slot < 25; ++slot)
        lines += "RightClick pic_beibao " + std::to_string(slot) + "\nClick Cmd_shiyong\n";
    lines += "Type Txt_zhiyao 10\nClick Cmd_zhiyao\nClick Cmd_zhizhuang\nClick Cmd_chengjiu 0\n";
    nlohmann::json j = Play(data, lines);
    EXPECT_EQ(Caption(j, "Txt_zhiyao"), "3");  // the smallest input
    EXPECT_EQ(j["chengyao"]["mingzi"], "低级生命药剂");
    EXPECT_EQ(Caption(j, "Lab_chengyao"), "3");
    EXPECT_EQ(Caption(j, "Lab_zhiyao(0)"), "2");
    EXPECT_EQ(j["zhiyao"][1]["leixing"], "");
    EXPECT_EQ(Caption(j, "Lab_chengjiumiaoshu(7)"), "3");
    EXPECT_EQ(Caption(j, "Lab_chengjiumiaoshu(8)"), "1");  // one press, made or failed
    EXPECT_EQ(Caption(j, "Lab_chengjiu(0)"), "角色达到20级");
    EXPECT_EQ(Caption(j, "Lab_yuanbao(0)"), "6000");

    // The save kept the potions and what else the slots held where they lie.
    j = Play(data, "");
    EXPECT_EQ(j["chengyao"]["mingzi"], "低级生命药剂");
    EXPECT_EQ(Caption(j, "Lab_chengyao"), "3");
    EXPECT_EQ(Caption(j, "Lab_zhiyao(0)"), "2");
    EXPECT_EQ(SlotOf(j, "低级生命药剂"), -1);
}

}  // namespace
}  // namespace mochuan
