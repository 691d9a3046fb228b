// The simulator's history and restore commands on a data folder, as a player would use them from a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sim_fixture.h"

namespace mochuan {
namespace {

// Uses SimCommandsTest's scratch folder and command runner under a name of its own.
class SimHistoryTest : public SimCommandsTest {};

TEST_F(SimHistoryTest, HistoryListsTheCopiesAndRestoreKeepsTheCurrentGameFirst) {
    const std::string data = NewGame("h");
    const fs::path save = fs::path(data) / "save";
    Outcome o = Sim("history --data-dir " + data);
    ASSERT_EQ(o.exit_code, 0) << o.err;
    // A new character has no history copies yet, so the list is an empty array.
    EXPECT_EQ(o.json(), nlohmann::json::array());

    // The new character as a copy of the history; then play on and gain levels.
    const std::string copy = "20261201-000000.sv";
    // The copy is placed into save/history by hand. history then reads the time field from the
    // copy's file name.
    fs::create_directories(save / "history");
    fs::copy_file(save / "save.sv", save / "history" / copy);
    // An hour of play raises the level above 2, so the current game now differs from the copy.
    ASSERT_EQ(Sim("run --seed 3 --data-dir " + data + " --map 尚武村 --seconds 3600").exit_code, 0);
    const float played_level = Sim("inspect --data-dir " + data).json()["dengji"].get<float>();
    ASSERT_GT(played_level, 2);

    o = Sim("history --data-dir " + data);
    ASSERT_EQ(o.exit_code, 0) << o.err;
    ASSERT_EQ(o.json().size(), 1u);
    const nlohmann::json listed = o.json()[0];
    EXPECT_EQ(listed["name"], copy);
    EXPECT_EQ(listed["time"], "2026-12-01 00:00:00");
    EXPECT_EQ(listed["dengji"], 1.000101);
    EXPECT_EQ(listed["jinbi"], 1000000);
    EXPECT_EQ(listed["map"], "尚武村");

    // Restoring puts the copy's level 1.000101 back. Before that, the played game is kept as a
    // second history entry, and that entry still has the played level.
    o = Sim("restore --data-dir " + data + " " + copy);
    ASSERT_EQ(o.exit_code, 0) << o.err;
    EXPECT_EQ(o.json()["dengji"], 1.000101);
    EXPECT_EQ(Sim("inspect --data-dir " + data).json()["dengji"], 1.000101);
    const nlohmann::json after = Sim("history --data-dir " + data).json();
    ASSERT_EQ(after.size(), 2u);
    for (const nlohmann::json& entry : after) {
        if (entry["name"] != copy) {
            EXPECT_EQ(entry["dengji"].get<float>(), played_level);
        }
    }
}

TEST_F(SimHistoryTest, RestoreRefusesANameThatIsNotInTheHistory) {
    const std::string data = NewGame("r");
    const fs::path save = fs::path(data) / "save";
    fs::create_directories(save / "history");
    fs::copy_file(save / "save.sv", save / "history" / "20261201-000000.sv");
    const std::string before = ReadFile(save / "save.sv");
    // Five names are each refused with exit code 1. Some reach outside the history folder, one
    // names the live save, one names a copy that does not exist, and one is an absolute path.
    // After every attempt, save.sv and the single history entry must be unchanged.
    for (const std::string name :
         {"../save.sv", "save.sv", "20261201-000001.sv", "../history/20261201-000000.sv", "/etc/passwd"}) {
        const Outcome o = Sim("restore --data-dir " + data + " " + name);
        EXPECT_EQ(o.exit_code, 1) << name;
        EXPECT_NE(o.err.find("存档历史中没有"), std::string::npos) << o.err;
        EXPECT_EQ(ReadFile(save / "save.sv"), before) << name;
        EXPECT_EQ(Sim("history --data-dir " + data).json().size(), 1u) << name;
    }
}

// With save.sv unreadable there is no current game to keep: a whole copy becomes the game, a damaged one is
// refused and leaves the folder as it was.
TEST_F(SimHistoryTest, RestoreOverAnUnreadableSaveTakesOnlyAWholeCopy) {
    const std::string data = NewGame("lost");
    const fs::path save = fs::path(data) / "save";
    fs::create_directories(save / "history");
    fs::copy_file(save / "save.sv", save / "history" / "20261201-000000.sv");
    {
        std::ofstream(save / "history" / "20261201-001000.sv", std::ios::binary) << "damaged";
        std::ofstream(save / "save.sv", std::ios::binary | std::ios::trunc) << "lost";
    }
    // A damaged copy is refused even though save.sv can no longer be read, and the lost save is
    // left exactly as it was.
    Outcome o = Sim("restore --data-dir " + data + " 20261201-001000.sv");
    EXPECT_EQ(o.exit_code, 1);
    EXPECT_NE(o.err.find("不是完整的存档"), std::string::npos) << o.err;
    EXPECT_EQ(ReadFile(save / "save.sv"), "lost");

    // A whole copy is accepted. Standard error notes that there was no current game to keep, and
    // save.ini exists afterwards.
    o = Sim("restore --data-dir " + data + " 20261201-000000.sv");
    ASSERT_EQ(o.exit_code, 0) << o.err;
    EXPECT_NE(o.err.find("there is no current game to keep"), std::string::npos) << o.err;
    EXPECT_EQ(Sim("inspect --data-dir " + data).json()["dengji"], 1.000101);
    EXPECT_TRUE(fs::exists(save / "save.ini"));
}

}  // namespace
}  // namespace mochuan
