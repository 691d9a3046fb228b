// Enhancement as a player plays it through the simulator's script: a level-40 weapon and the lucky stones
// into their slots through the item menu, one press of 装备强化, the result's first blink.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "flow/lifecycle.h"
#include "game/persist/persist_test_support.h"
#include "helpers/equipment.h"
#include "persist/save_file.h"
#include "sim/sim_fixture.h"

namespace mochuan {
namespace {

class EnhancementScriptTest : public SimCommandsTest {
  protected:
    nlohmann::json Play(const std::string& data, const std::string& lines) {
        const Outcome o = Sim("script --seed 5 --data-dir " + data + " -", lines);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return o.exit_code == 0 ? o.json() : nlohmann::json::object();
    }
    static nlohmann::json Control(const nlohmann::json& j, const std::string& name) {
        return j["controls"].value(name, nlohmann::json::object());
    }
};

TEST_F(EnhancementScriptTest, APieceIsEnhancedOnceByClicks) {
    const std::string data = NewGame("forge");
    {
        auto game = testing::GameIn(data);
        ASSERT_TRUE(ContinueGame(*game).ok);
        ItemRecord sword = testing_states::Equipment("武器", "青锋剑", "完美", 40);
        sword.pugong = 100;
        game->state.inventory.beibao[20] = sword;
        game->state.inventory.beibao_count[20] = 1;
        ASSERT_TRUE(SaveGame(*game).ok);
    }
    // A new game holds 高级幸运石 × 9 in slot 4 and 低级强化石 × 9 in slot 5.
    nlohmann::json j = Play(data,
                            "RightClick pic_beibao 20\nClick Cmd_shiyong\n"
                            "RightClick pic_beibao 4\nClick Cmd_shiyong\n"
                            "Click Command2 1\nadvance 0.08\n");
    EXPECT_EQ(j["qianghua_zhuangbei"]["mingzi"], "青锋剑");
    EXPECT_FALSE(Control(j, "Pic_qianghua")["picture"].get<std::string>().empty());
    EXPECT_TRUE(j["beibao"][20]["leixing"].get<std::string>().empty());
    const nlohmann::json result = Control(j, "Label1(41)");
    const bool success = result["caption"] == "强化成功";
    ASSERT_TRUE(success || result["caption"] == "强化失败") << result;
    EXPECT_EQ(result["visible"], true);  // the first tick of the blink
    EXPECT_EQ(result["colour"], success ? "#008000" : "#ff0000");
    EXPECT_EQ(Control(j, "Label1(45)")["caption"], success ? "1星" : "0星");
    EXPECT_NEAR(j["qianghua_zhuangbei"]["pugong"].get<double>(), success ? 115 : 100, 1e-3);
    EXPECT_EQ(Control(j, "Lab_beibao(5)")["caption"], "8");
    EXPECT_EQ(Control(j, "Lab_xingyunshi")["caption"], "8");
    EXPECT_EQ(Control(j, "Lab_chengjiumiaoshu(4)")["caption"], success ? "1" : "0");
    EXPECT_EQ(Control(j, "Lab_chengjiumiaoshu(5)")["caption"], success ? "0" : "1");

    // The end of play saved the piece and the stones where they lie, with the stars and the counters.
    j = Play(data, "");
    EXPECT_EQ(j["qianghua_zhuangbei"]["mingzi"], "青锋剑");
    EXPECT_EQ(j["qianghua_zhuangbei"]["qianghua"], success ? 1 : 0);
    EXPECT_EQ(j["xingyunshi"]["mingzi"], "高级幸运石");
    EXPECT_EQ(j[success ? "qianghua_chenggong_cishu" : "qianghua_shibai_cishu"].get<float>(), 1.0000001f);
}

}  // namespace
}  // namespace mochuan
