// The plots' running state: running plots and waiting products come back with the save they were written
// with, from its side record or, for a save of an older version, from the old side file; a missing, damaged
// or foreign old side file leaves every plot idle.
#include "flow/side_record_plots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flow/lifecycle.h"
#include "game/persist/persist_test_support.h"
#include "helpers/persist_states.h"
#include "persist/atomic_file.h"
#include "persist/save_file.h"
#include "production/plots.h"

namespace mochuan::testing {
namespace {

class PlotFileTest : public ::testing::Test {
  protected:
    PlotFileTest() : game(GameIn(dir.path())) {
        testing_states::NewCharacter(game->state, 1, 1);
        game->settings.write_files = false;  // no autosave while the countdowns run
        GameState& s = game->state;
        s.character.dengji = 99;
        s.character.tili_now = 100;
        for (auto& producer : s.plots) {
            for (Plot& plot : producer) plot.opened = true;
        }
        // Farm 0 runs at 00:08:59, mine 1 waits to be harvested, ranch 3 was sped up to its last seconds.
        StartProduction(*game, Producer::Farm, 0);
        StartProduction(*game, Producer::Mine, 1);
        StartProduction(*game, Producer::Ranch, 3);
        PlotAt(s, Producer::Mine, 1).countdown.fen = 0;
        PlotAt(s, Producer::Ranch, 3).countdown.fen = 3;
        game->advance(61 * 1000);
        SpeedUpOrHarvest(*game, Producer::Ranch, 3);
    }

    // A game loaded from the folder, as the next start loads it.
    std::unique_ptr<Game> Restarted() {
        auto next = GameIn(dir.path());
        next->settings.write_files = false;
        EXPECT_TRUE(LoadGame(*next).ok);
        return next;
    }
    // The folder as an older version left it: save.sv with the plots' old side file and no side record.
    std::string OldSideText() {
        const std::vector<uint8_t> save = ReadWholeFile(SaveFilePath(*game)).bytes;
        std::filesystem::remove(SideRecordPath(game->save_dir(), SaveFingerprint(save)));
        const std::string text = PlotFileText(*game, SaveFingerprint(save));
        WriteSide(text);
        return text;
    }
    void WriteSide(const std::string& text) {
        std::ofstream(PlotFilePath(game->save_dir()), std::ios::binary) << text;
    }
    static void ExpectAllIdle(Game& g, const std::string& why) {
        for (int k = 0; k < kProducerCount; ++k) {
            const auto p = static_cast<Producer>(k);
            for (int i = 0; i < kPlotCount; ++i) {
                EXPECT_FALSE(PlotRunning(g, p, i)) << why;
                EXPECT_EQ(PlotAt(g.state, p, i).zhuangtai, 0) << why;
                EXPECT_EQ(PlotCountdownText(g.state, p, i), "00:00:00") << why;
                EXPECT_NE(PlotHarvestCaption(g.state, p, i), "加速") << why;
            }
        }
    }

    ScratchDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(PlotFileTest, RunningPlotsAndWaitingProductsComeBackAfterARestart) {
    ASSERT_TRUE(SaveGame(*game).ok);
    auto next = Restarted();
    GameState& s = next->state;
    EXPECT_TRUE(PlotRunning(*next, Producer::Farm, 0));
    EXPECT_EQ(PlotCountdownText(s, Producer::Farm, 0), "00:08:59");
    EXPECT_EQ(PlotHarvestCaption(s, Producer::Farm, 0), "加速");
    EXPECT_FALSE(PlotRunning(*next, Producer::Mine, 1));
    EXPECT_NE(PlotAt(s, Producer::Mine, 1).zhuangtai, 0);
    EXPECT_EQ(PlotHarvestCaption(s, Producer::Mine, 1), "收矿");
    EXPECT_TRUE(PlotRunning(*next, Producer::Ranch, 3));
    EXPECT_EQ(PlotCountdownText(s, Producer::Ranch, 3), "00:00:00");
    EXPECT_EQ(PlotHarvestCaption(s, Producer::Ranch, 3), "出栏");
    EXPECT_FALSE(PlotRunning(*next, Producer::Farm, 1));

    next->advance(1000);
    EXPECT_EQ(PlotCountdownText(s, Producer::Farm, 0), "00:08:58");
    EXPECT_NE(PlotAt(s, Producer::Ranch, 3).zhuangtai, 0);
    // A product brought back is harvested as any other.
    SpeedUpOrHarvest(*next, Producer::Mine, 1);
    EXPECT_EQ(PlotAt(s, Producer::Mine, 1).zhuangtai, 0);
    EXPECT_EQ(s.screen.dialog.text, "矿石已放入背包");
}

TEST_F(PlotFileTest, AnOlderVersionsSideFileIsReadOnce) {
    ASSERT_TRUE(SaveGame(*game).ok);
    OldSideText();
    auto next = Restarted();
    EXPECT_TRUE(PlotRunning(*next, Producer::Farm, 0));
    EXPECT_EQ(PlotCountdownText(next->state, Producer::Farm, 0), "00:08:59");
    EXPECT_NE(PlotAt(next->state, Producer::Mine, 1).zhuangtai, 0);
    // The next save moves it into the side record and removes the old file.
    ASSERT_TRUE(SaveGame(*next).ok);
    EXPECT_FALSE(std::filesystem::exists(PlotFilePath(game->save_dir())));
    EXPECT_TRUE(PlotRunning(*Restarted(), Producer::Farm, 0));
}

TEST_F(PlotFileTest, AMissingDamagedOrForeignOldSideFileLeavesEveryPlotIdle) {
    ASSERT_TRUE(SaveGame(*game).ok);
    const std::string good = OldSideText();
    ASSERT_NE(good.find("tiandi 0 running 0 8 59 1\n"), std::string::npos) << good;
    const struct {
        const char* why;
        std::string from, to;  // replaced in the good text; an empty `from` removes the file
    } cases[] = {
        {"no side file", "", ""},
        {"another save's fingerprint", "save ", "save f"},
        {"a clock part above 59", "0 8 59 1", "0 8 60 1"},
        {"a negative clock part", "0 8 59 1", "0 -8 59 1"},
        {"a plot index out of range", "tiandi 0", "tiandi 4"},
        {"an unknown producer", "tiandi 0", "yutang 0"},
        {"an unknown state", "tiandi 0 running", "tiandi 0 growing"},
        {"a word too many", "0 8 59 1\n", "0 8 59 1 1\n"},
        {"a waiting product reading 加速", "kuangshan 1 ready 0 0 0 0", "kuangshan 1 ready 0 0 0 1"},
        {"the same plot twice", "tiandi 0 running 0 8 59 1\n",
         "tiandi 0 running 0 8 59 1\ntiandi 0 ready 0 0 0 0\n"},
        {"a wrong header", "mochuan-plots 1", "mochuan-plots 2"},
        {"a file cut short", "", "cut"},
    };
    for (const auto& c : cases) {
        if (c.from.empty() && c.to.empty()) {
            std::filesystem::remove(PlotFilePath(game->save_dir()));
        } else if (c.from.empty()) {
            WriteSide(good.substr(0, good.size() - 3));
        } else {
            std::string text = good;
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.why;
            WriteSide(text.replace(at, c.from.size(), c.to));
        }
        auto next = Restarted();
        ExpectAllIdle(*next, c.why);
    }
}

TEST_F(PlotFileTest, OnlyOpenedPlotsAreRestored) {
    // A save that names farm plot 0 closed beside a side file that has it running: the line is passed over,
    // the rest is taken.
    PlotAt(game->state, Producer::Farm, 0).opened = false;
    ASSERT_TRUE(SaveGame(*game).ok);
    ASSERT_NE(OldSideText().find("tiandi 0 running"), std::string::npos);
    auto next = Restarted();
    EXPECT_FALSE(PlotRunning(*next, Producer::Farm, 0));
    EXPECT_EQ(PlotCountdownText(next->state, Producer::Farm, 0), "00:00:00");
    EXPECT_TRUE(PlotRunning(*next, Producer::Ranch, 3));
}

}  // namespace
}  // namespace mochuan::testing
