// A farm plot as a player works it through the simulator's script, across restarts of the simulator: opened
// and planted, grown, harvested, its plants crafted into potions, and an achievement claimed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "flow/lifecycle.h"
#include "game/persist/persist_test_support.h"
#include "persist/save_file.h"
#include "sim/sim_fixture.h"

namespace mochuan {
namespace {

class ProductionScriptTest : public SimCommandsTest {
  protected:
    // A level-15 character with exactly the gold farm plot 0 costs, written with the library.
    std::string Farmer(const std::string& name) {
        const std::string data = NewGame(name);
        auto game = testing::GameIn(data);
        EXPECT_TRUE(ContinueGame(*game).ok);
        game->state.character.dengji = 15;
        game->state.character.jinbi = 100000;
        EXPECT_TRUE(SaveGame(*game).ok);
        return data;
    }
    nlohmann::json Play(const std::string& data, const std::string& lines) {
        const Outcome o = Sim("script --seed 3 --data-dir " + data + " -", lines);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return o.exit_code == 0 ? o.json() : nlohmann::json::object();
    }
    static std::string Caption(const nlohmann::json& j, const std::string& control) {
        return j["controls"][control].value("caption", "?");
    }
    static int SlotOf(const nlohmann::json& j, const std::string& mingzi) {
        for (size_t i = 0; i < j["beibao"].size(); ++i) {
            if (j["beibao"][i]["mingzi"] == mingzi) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(ProductionScriptTest, AFarmPlotFromOpeningToPotions) {
    const std::string data = Farmer("farmer");
    // 开荒 takes all the gold; 种植 answers the right button as well.
    nlohmann::json j = Play(data, "Click Cmd_zhongzhi 0\nRightClick Cmd_zhongzhi 0\n");
    EXPECT_EQ(j["tiandi_kaihuang"][0], true);
    EXPECT_EQ(Caption(j, "Lab_jinbi(0)"), "");
    EXPECT_EQ(Caption(j, "Cmd_zhongzhi(0)"), "种植");
    EXPECT_EQ(Caption(j, "Cmd_shouhuo(0)"), "加速");
    EXPECT_EQ(Caption(j, "Lab_zhongzhitime(0)"), "00:10:00");
    EXPECT_EQ(j["controls"]["Img_tiandi(0)"]["picture"], "\\pic\\produce\\空地.jpg");
    EXPECT_EQ(j["tim_zhongzhi"][0], true);
    EXPECT_EQ(j["tiandi_fen"][0], 10);

    // The plot runs on after the simulator ended and started again.
    j = Play(data, "advance 1\n");
    EXPECT_EQ(Caption(j, "Lab_zhongzhitime(0)"), "00:09:59");
    EXPECT_EQ(j["tim_zhongzhi"][0], true);

    j = Play(data, "advance 599\n");
    EXPECT_EQ(Caption(j, "Lab_zhongzhitime(0)"), "00:00:00");
    EXPECT_EQ(j["tiandi_zhuangtai"][0], false);
    j = Play(data, "advance 1\n");
    EXPECT_EQ(j["tiandi_zhuangtai"][0], true);
    EXPECT_EQ(j["tim_zhongzhi"][0], false);
    EXPECT_EQ(Caption(j, "Cmd_shouhuo(0)"), "收获");

    j = Play(data, "Click Cmd_shouhuo 0\n");
    EXPECT_EQ(j["dialog"]["text"], "产品已放入背包");
    EXPECT_EQ(j["tiandi_zhuangtai"][0], false);
    int plants = 0;
    std::string into_inputs;
    for (const char* name : {"小麦", "生姜", "土豆"}) {
        const int slot = SlotOf(j, name);
        ASSERT_GE(slot, 0) << name;
        plants += static_cast<int>(j["beibao_count"][slot].get<double>());
        into_inputs += "RightClick pic_beibao " + std::to_string(slot) + "\nClick Cmd_shiyong\n";
    }
    EXPECT_EQ(plants, 151);

    j = Play(data, into_inputs + "Type Txt_zhiyao 1\nClick Cmd_zhiyao\nClick Cmd_chengjiu 0\n");
    EXPECT_EQ(j["chengyao"]["mingzi"], "低级生命药剂");
    EXPECT_EQ(Caption(j, "Lab_chengyao"), "1");
    EXPECT_EQ(Caption(j, "Lab_chengjiu(0)"), "角色达到20级");  // level 10 was claimed
    EXPECT_EQ(Caption(j, "Lab_yuanbao(0)"), "6000");
}

}  // namespace
}  // namespace mochuan
