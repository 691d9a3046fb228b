// Many seeds at once (`run --seeds`) and where to idle (`maps`): the spread of each figure across runs, the
// runs themselves as single runs of those seeds give them, whatever the number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/lifecycle.h"
#include "game/persist/persist_test_support.h"
#include "maps_command.h"
#include "persist/save_file.h"
#include "seeds.h"
#include "sim_fixture.h"
#include "world/maps.h"

namespace mochuan {
namespace {

using nlohmann::json;

TEST(SummarizeRuns, EachFigureGetsItsMeanQuantilesAndRangeInTheSummariesShape) {
    // Five runs whose figures are known: victories 3, 1, 10, 2, 4 (sorted 1 2 3 4 10).
    std::vector<json> runs;
    for (const int v : {3, 1, 10, 2, 4}) {
        json opened = json::array();
        if (v > 3) opened.push_back("神龙教");
        runs.push_back(
            {{"victories", v}, {"equipment_dropped", {{"普通", 2 * v}}}, {"maps_unlocked", opened}});
    }
    const json s = sim::SummarizeRuns(runs);
    const json& v = s["victories"];
    EXPECT_DOUBLE_EQ(v["mean"], 4.0);
    EXPECT_DOUBLE_EQ(v["min"], 1.0);
    EXPECT_DOUBLE_EQ(v["max"], 10.0);
    EXPECT_DOUBLE_EQ(v["p50"], 3.0);
    EXPECT_DOUBLE_EQ(v["p10"], 1.4);  // rank 0.4: between 1 and 2
    EXPECT_DOUBLE_EQ(v["p90"], 7.6);  // rank 3.6: between 4 and 10
    EXPECT_DOUBLE_EQ(s["equipment_dropped"]["普通"]["mean"], 8.0);
    EXPECT_DOUBLE_EQ(s["maps_unlocked"]["mean"], 0.4);  // a list counts its entries
    EXPECT_DOUBLE_EQ(s["maps_unlocked"]["max"], 1.0);
}

TEST(SummarizeRuns, AFigureSomeRunsCannotWorkOutIsSpreadOverTheOthers) {
    // The hours to the next level are null in a run without experience at its end: first, in the middle, or
    // in every run.
    const std::vector<json> runs = {{{"hours", nullptr}, {"never", nullptr}},
                                    {{"hours", 4.0}, {"never", nullptr}},
                                    {{"hours", nullptr}, {"never", nullptr}},
                                    {{"hours", 2.0}, {"never", nullptr}}};
    const json s = sim::SummarizeRuns(runs);
    EXPECT_DOUBLE_EQ(s["hours"]["mean"], 3.0);
    EXPECT_DOUBLE_EQ(s["hours"]["min"], 2.0);
    EXPECT_EQ(s["hours"]["runs_without"], 2);
    EXPECT_TRUE(s["never"].is_null());
    EXPECT_FALSE(sim::SummarizeRuns({runs[1], runs[3]})["hours"].contains("runs_without"));
}

TEST(SummarizeRuns, QuantilesOfOneAndOfNone) {
    EXPECT_DOUBLE_EQ(sim::Quantile({7}, 0.9), 7.0);
    EXPECT_DOUBLE_EQ(sim::Quantile({}, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(sim::Quantile({1, 2}, 1.0), 2.0);
}

TEST(MapYield, FiguresPerHourAndTheChanceOfDying) {
    // Two runs of two hours: one never dies, the other dies three times in 12 fights.
    const std::vector<json> runs = {
        {{"experience_gained", 100.0}, {"gold_gained", 40.0}, {"victories", 10}, {"defeats", 0}},
        {{"experience_gained", 300.0}, {"gold_gained", -8.0}, {"victories", 9}, {"defeats", 3}},
    };
    const sim::MapYield y = sim::YieldOf("神龙教", runs, 2);
    EXPECT_EQ(y.runs, 2);
    EXPECT_DOUBLE_EQ(y.experience_per_hour, 100.0);
    EXPECT_DOUBLE_EQ(y.gold_per_hour, 8.0);
    EXPECT_DOUBLE_EQ(y.victories_per_hour, 4.75);
    EXPECT_DOUBLE_EQ(y.defeats_per_hour, 0.75);
    EXPECT_DOUBLE_EQ(y.death_chance, 0.5);
    EXPECT_DOUBLE_EQ(y.defeats_per_fight, 3.0 / 22.0);
}

class ManySeedsTest : public SimCommandsTest {
  protected:
    // A character with the starter weapon worn and 神龙教 opened too, written with the library.
    std::string TwoMapsCharacter() {
        const std::string data = NewGame("two_maps");
        auto game = testing::GameIn(data);
        EXPECT_TRUE(ContinueGame(*game).ok);
        game->state.world.ditu_jiesuo[1] = true;
        EXPECT_TRUE(SaveGame(*game).ok);
        EXPECT_EQ(Sim("script --seed 1 --data-dir " + data + " -", "DoubleClick pic_beibao 0\n").exit_code,
                  0);
        return data;
    }
    json Run(const std::string& args) {
        const Outcome o = Sim("run " + args);
        EXPECT_EQ(o.exit_code, 0) << o.err;
        return o.exit_code == 0 ? o.json() : json::object();
    }
};

TEST_F(ManySeedsTest, EachSeedPlaysAsItsSingleRunAndTheThreadsChangeNothing) {
    const std::string data = TwoMapsCharacter();
    const std::string settings = " --map 尚武村 --seconds 900 --wave-size 2 --auto-sell 普通";
    const json one_thread = Run("--data-dir " + data + settings + " --seeds 3 --seed 40 --jobs 1");
    EXPECT_EQ(Run("--data-dir " + data + settings + " --seeds 3 --seed 40 --jobs 3"), one_thread);
    // Played again on the same save: the runs saved nothing.
    EXPECT_EQ(Run("--data-dir " + data + settings + " --seeds 3 --seed 40 --jobs 2"), one_thread);
    ASSERT_EQ(one_thread["runs"].size(), 3u);
    EXPECT_EQ(one_thread["first_seed"], 40);

    // Each seed's figures are those of a single run of that seed, on a copy of the save (a single run saves).
    std::vector<double> victories;
    for (int k = 0; k < 3; ++k) {
        const fs::path copy = dir_ / ("single" + std::to_string(k));
        fs::copy(data, copy, fs::copy_options::recursive);
        const json single =
            Run("--data-dir " + copy.string() + settings + " --seed " + std::to_string(40 + k));
        json seeded = one_thread["runs"][static_cast<size_t>(k)];
        EXPECT_EQ(seeded["seed"], 40 + k);
        seeded.erase("seed");
        EXPECT_EQ(seeded, single["summary"]) << "seed " << 40 + k;
        victories.push_back(single["summary"]["victories"].get<double>());
    }
    const json& v = one_thread["summary"]["victories"];
    EXPECT_DOUBLE_EQ(v["mean"], (victories[0] + victories[1] + victories[2]) / 3);
    std::sort(victories.begin(), victories.end());
    EXPECT_DOUBLE_EQ(v["min"], victories[0]);
    EXPECT_DOUBLE_EQ(v["p50"], victories[1]);
    EXPECT_DOUBLE_EQ(v["max"], victories[2]);
}

TEST_F(ManySeedsTest, MapsPlaysEveryUnlockedMapBestFirst) {
    const std::string data = TwoMapsCharacter();
    const Outcome o =
        Sim("maps --data-dir " + data + " --hours 0.25 --seeds 3 --seed 9 --wave-size 1 --json --jobs 2");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    const json j = o.json();
    ASSERT_EQ(j["maps"].size(), 2u);
    EXPECT_NE(o.err.find("2/2"), std::string::npos) << o.err;  // progress on standard error
    double best = 1e300;
    std::vector<std::string> seen;
    for (const json& row : j["maps"]) {
        const std::string map = row["map"];
        seen.push_back(map);
        EXPECT_LE(row["experience_per_hour"].get<double>(), best) << "best map first";
        best = row["experience_per_hour"].get<double>();
        // The row is what the same seeds give through run --seeds, per hour.
        const json runs = Run("--data-dir " + data + " --map " + map +
                              " --seconds 900 --wave-size 1 --seeds 3 --seed 9")["runs"];
        const sim::MapYield y = sim::YieldOf(map, runs.get<std::vector<json>>(), 0.25);
        EXPECT_DOUBLE_EQ(row["experience_per_hour"], y.experience_per_hour) << map;
        EXPECT_DOUBLE_EQ(row["gold_per_hour"], y.gold_per_hour) << map;
        EXPECT_DOUBLE_EQ(row["victories_per_hour"], y.victories_per_hour) << map;
        EXPECT_DOUBLE_EQ(row["defeats_per_hour"], y.defeats_per_hour) << map;
        EXPECT_DOUBLE_EQ(row["death_chance"], y.death_chance) << map;
        if (map == kMaps[0].name) {
            EXPECT_GT(y.victories_per_hour, 0);
        }
    }
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> open = {std::string(kMaps[0].name), std::string(kMaps[1].name)};
    std::sort(open.begin(), open.end());
    EXPECT_EQ(seen, open);

    // The table: a heading and one line a map, in the same order.
    const Outcome table = Sim("maps --data-dir " + data + " --hours 0.25 --seeds 3 --seed 9 --jobs 1");
    ASSERT_EQ(table.exit_code, 0) << table.err;
    const size_t first = table.out.find(j["maps"][0]["map"].get<std::string>());
    const size_t second = table.out.find(j["maps"][1]["map"].get<std::string>());
    EXPECT_TRUE(table.out.starts_with("map"));
    EXPECT_LT(first, second);
    EXPECT_NE(second, std::string::npos);

    // A length of play that cannot be rounded into seconds is refused before anything plays.
    for (const char* hours : {"0", "1e300", "nan"}) {
        const Outcome refused = Sim("maps --data-dir " + data + " --hours " + hours + " --seeds 1");
        EXPECT_NE(refused.exit_code, 0) << hours;
        EXPECT_NE(refused.err.find("--hours"), std::string::npos) << refused.err;
    }
}

}  // namespace
}  // namespace mochuan
