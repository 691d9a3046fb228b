// A whole seeded day of idling, held against the state the same day gave when its data file was written:
// making the simulator faster must not change one rule, one draw or one line of the log it shows. A change
// meant to change the game pins the days anew with scripts/pin_long_runs.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sim_fixture.h"

namespace mochuan {
namespace {

struct LongRun {
    const char* data_file;  // below tests/data/long_runs
    const char* gongfa;
    const char* before;  // a script played before the run, or nothing
    const char* run;
};

class LongRunTest : public SimCommandsTest, public ::testing::WithParamInterface<LongRun> {};

TEST_P(LongRunTest, ADayEndsInTheStateItAlwaysGave) {
    const LongRun& c = GetParam();
    const std::string data = (dir_ / "hero").string();
    ASSERT_EQ(Sim("new --seed 7 --gongfa " + std::string(c.gongfa) + " --data-dir " + data).exit_code, 0);
    if (*c.before != 0) {
        ASSERT_EQ(Sim("script --seed 1 --data-dir " + data + " -", c.before).exit_code, 0);
    }
    const Outcome o = Sim("run --data-dir " + data + " " + c.run);
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const fs::path data_file = fs::path(MOCHUAN_TEST_DATA) / "long_runs" / c.data_file;
    const nlohmann::json played = o.json();
    if (std::getenv("MOCHUAN_PIN_LONG_RUNS") != nullptr) {
        // scripts/pin_long_runs.sh: the day as it plays now becomes the day it must give.
        std::ofstream(data_file, std::ios::binary | std::ios::trunc) << played.dump(2) << "\n";
        GTEST_SKIP() << "pinned " << data_file;
    }
    const nlohmann::json expected = nlohmann::json::parse(ReadFile(data_file));
    // Field by field, so that a failure names what changed.
    for (const auto& [key, value] : expected.items())
        EXPECT_EQ(played.value(key, nlohmann::json()), value) << key;
    EXPECT_EQ(played.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Days, LongRunTest,
    ::testing::Values(
        // The starter weapon worn, waves of three: mostly defeats, drops sold as they come.
        LongRun{"pugong_waves_of_three.json", "1", "DoubleClick pic_beibao 0\n",
                "--map 尚武村 --seconds 86400 --seed 11 --wave-size 3 --auto-sell 普通,优秀,精良 "
                "--hp-threshold 50"},
        // Every idle setting on: potions, automatic dungeon and boss, selling and smelting, a full backpack.
        LongRun{"neigong_every_setting.json", "3", "",
                "--map 尚武村 --seconds 86400 --seed 12 --wave-size 2 --auto-sell 普通,优秀 --auto-smelt "
                "完美,传说,神话 "
                "--auto-dungeon --auto-boss --use-exp-potion --use-attack-potion --use-defence-potion"}));

}  // namespace
}  // namespace mochuan
