// A power cut after any single file operation of a save leaves a folder that starts as the game before the
// save or the game after it: save.sv, its side record, the working slots, the plots and offline play
// together. The file layer in memory records every operation and keeps only what was synced.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>

#include "controls/control_table.h"
#include "core/item_catalogue.h"
#include "flow/idle_run.h"
#include "flow/lifecycle.h"
#include "flow/second_tick.h"
#include "flow/timers.h"
#include "helpers/power_cut_files.h"
#include "persist/save_file.h"
#include "production/plots.h"
#include "state_json.h"

namespace mochuan {
namespace {

constexpr const char* kRoot = "/power";
constexpr int64_t kWallClock = 1'800'000'000;

std::unique_ptr<Game> PowerCutGame() {
    GameSettings settings;
    settings.data_dir = kRoot;
    settings.wall_clock = [] { return kWallClock + 3600; };
    return MakeGame(std::make_unique<SeededRandom>(3), settings);
}

// What a start makes of the folder: nothing when it holds no game, else the state as loaded, with the
// offline play it allows.
std::string StartOf(testing::PowerCutFiles& files) {
    ScopedFileLayer layer(files);
    auto game = PowerCutGame();
    if (!ReadFlagFile(game->save_dir()) && files.Read(SaveFilePath(*game), kMaxSaveBytes).missing)
        return "no game";
    const PersistResult loaded = ContinueGame(*game);
    if (!loaded || loaded.file_missing) return "broken: " + loaded.error;
    nlohmann::json j = StateToJson(*game);
    j["offline_seconds_due"] = game->state.session.offline_due.seconds;
    return j.dump(1);
}

// A character with plots running and waiting, every working slot filled, idling with offline play on.
void BusyGame(Game& game) {
    GameState& s = game.state;
    ASSERT_TRUE(NewGame(game, 2));
    s.character.dengji = 40;
    s.character.tili_now = s.character.tili_max = 100;
    for (auto& producer : s.plots) {
        for (Plot& plot : producer) plot.opened = true;
    }
    StartProduction(game, Producer::Farm, 0);
    StartProduction(game, Producer::Mine, 2);
    PlotAt(s, Producer::Mine, 2).countdown = {0, 0, 1};
    s.workbench.qianghua_zhuangbei = s.inventory.beibao[0];
    s.inventory.beibao[0] = ItemRecord{};
    s.inventory.beibao_count[0] = 0;
    s.workbench.xingyunshi = BuildItemRecord("低级幸运石");
    s.workbench.xingyunshi_count = 50;
    s.workbench.zhiyao[0] = BuildItemRecord("小麦");
    s.workbench.zhiyao_count[0] = 50;
    s.workbench.zhizhuang[2] = BuildItemRecord("精铁矿");
    s.workbench.zhizhuang_count[2] = 3;
    s.workbench.chengyao = BuildItemRecord("低级生命药剂");
    s.workbench.chengyao_count = 7;
    ASSERT_FALSE(ClickControl(game, "Cmd_guajishezhi"));  // 离线挂机 sits in the window 挂机设置
    ASSERT_FALSE(ClickControl(game, "Chk_lixian"));
    ASSERT_FALSE(SendControl(game, "Frm_guajishezhi", ControlEvent::Close));
    ASSERT_FALSE(BeginIdling(game, IdlePlan{"尚武村", 2, {}}));
}

struct CutCase {
    const char* name;
    std::function<void(Game&)> before;  // the game as it stands, saved and synced
    std::function<void(Game&)> act;     // the operations that a cut interrupts
};

TEST(PowerCut, EveryCutOfASaveStartsAsTheGameBeforeOrAfter) {
    const CutCase cases[] = {
        {"a new character", [](Game&) {}, [](Game& g) { ASSERT_TRUE(NewGame(g, 1)); }},
        {"a save with running plots, filled working slots and offline play", BusyGame,
         [](Game& g) {
             g.advance(1000);  // the countdowns move on
             g.state.workbench.zhiyao_count[0] = 20;
             g.state.inventory.beibao_count[3] = 4;
             ASSERT_TRUE(SaveGame(g));
         }},
        {"the minute's backup and history, then a close", BusyGame,
         [](Game& g) {
             g.state.session.autosave_ticks = 59;
             OneSecondTick(g);  // backup and the history's copy
             g.state.workbench.chengyao_count = 9;
             ASSERT_TRUE(CloseGame(g));
         }},
    };
    size_t cuts = 0, states = 0;
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::PowerCutFiles files({kRoot});
        auto game = PowerCutGame();
        {
            ScopedFileLayer layer(files);
            c.before(*game);
        }
        files.SyncEverything();
        const std::string before = StartOf(files);
        files.StartRecording();
        {
            ScopedFileLayer layer(files);
            c.act(*game);
        }
        testing::PowerCutFiles after_files = files;
        after_files.SyncEverything();
        const std::string after = StartOf(after_files);
        ASSERT_NE(before, after);
        ASSERT_GT(files.Operations(), 4u);
        for (size_t k = 0; k <= files.Operations(); ++k) {
            ++cuts;
            for (testing::PowerCutFiles& image : files.ImagesAfter(k)) {
                ++states;
                const std::string start = StartOf(image);
                EXPECT_TRUE(start == before || start == after)
                    << "cut after operation " << k << " of " << files.Operations() << ": "
                    << start.substr(0, 400);
                // What has returned is on the disk: a cut after the last operation loses nothing.
                if (k == files.Operations()) {
                    EXPECT_TRUE(start == after) << "a finished save is not durable";
                }
            }
        }
    }
    std::cout << "[ explored ] " << cuts << " cut points, " << states << " folder states\n";
}

}  // namespace
}  // namespace mochuan
