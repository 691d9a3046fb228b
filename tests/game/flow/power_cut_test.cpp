// A power cut after any single file operation of a save leaves a folder that starts as the game before the
// save or the game after it: save.sv, its side record, the working slots, the plots and offline play
// together; and a history in which every copy restores, with its record, to the game it was. The file layer
// in memory records every operation and keeps only what was synced.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "controls/control_table.h"
#include "core/item_catalogue.h"
#include "flow/history_flow.h"
#include "flow/idle_run.h"
#include "flow/lifecycle.h"
#include "flow/saved_start.h"
#include "flow/second_tick.h"
#include "flow/side_record.h"
#include "flow/side_record_progress.h"
#include "flow/timers.h"
#include "helpers/power_cut_files.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "production/plots.h"
#include "progress/progress_log.h"
#include "state_json.h"

namespace mochuan {
namespace {

constexpr const char* kRoot = "/power";
constexpr int64_t kWallClock = 1'800'000'000;
// The wall clock of every start and every act: on the hour.
constexpr int64_t kPowerCutNow = kWallClock + 3600;
// The wall clock of the games of this test; the history names its copies by it.
int64_t power_cut_clock = kPowerCutNow;

std::unique_ptr<Game> PowerCutGame() {
    GameSettings settings;
    settings.data_dir = kRoot;
    settings.wall_clock = [] { return power_cut_clock; };
    return MakeGame(std::make_unique<SeededRandom>(3), settings);
}

// What a start makes of the folder: nothing when it holds no game, else the state as loaded, with the
// offline play it allows.
std::string StartOf(testing::PowerCutFiles& files) {
    ScopedFileLayer layer(files);
    auto game = PowerCutGame();
    RemoveLeftoverTemporaryFiles(*game);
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

// A busy game, saved, with four copies in its history, each of a game of its own (the working slots, the
// plots and the chart move on between them), made 8 days, 3 h 50 min, 3 h 40 min and 30 min before now. The
// next copy drops the first (older than a week) and the second (an older copy of the same hour).
void BusyGameWithHistory(Game& game) {
    power_cut_clock = kPowerCutNow - 8 * 24 * 3600;
    BusyGame(game);
    game.settings.write_files = false;  // no autosave, backup or history of its own meanwhile
    float count = 10;
    for (const int64_t ago : {8 * 24 * 3600, 3 * 3600 + 50 * 60, 3 * 3600 + 40 * 60, 30 * 60}) {
        power_cut_clock = kPowerCutNow - ago;
        game.advance(120'000);
        game.state.workbench.chengyao_count = ++count;
        ASSERT_TRUE(KeepCurrentGameInHistory(game));
    }
    power_cut_clock = kPowerCutNow;
    game.advance(60'000);
    game.settings.write_files = true;
    ASSERT_TRUE(SaveGame(game));
}

// What restoring each copy of the history brings back: the game as loaded, its chart included, or why not.
// A restore reads only the copy and its record, so folders that hold the same pair share one restore.
std::map<std::string, std::string> RestoresOf(testing::PowerCutFiles& files) {
    static std::map<std::string, std::string> known;
    ScopedFileLayer layer(files);
    std::map<std::string, std::string> restores;
    for (const std::string& name : ListHistoryNames(*PowerCutGame())) {
        auto game = PowerCutGame();
        const std::filesystem::path copy = HistoryDir(*game) / name;
        const FileBytes bytes = files.Read(copy, kMaxSaveBytes);
        const FileBytes record = files.Read(CompanionRecordPath(copy), kMaxSideRecordBytes);
        if (record.missing) {
            restores[name] = "a copy without its record";
            continue;
        }
        const std::string key = name + '\n' + std::string(bytes.bytes.begin(), bytes.bytes.end()) + '\n' +
                                std::string(record.bytes.begin(), record.bytes.end());
        if (const auto it = known.find(key); it != known.end()) {
            restores[name] = it->second;
            continue;
        }
        std::string& restored = restores[name];
        if (const PersistResult r = RestoreFromHistory(*game, name); !r) {
            restored = "not restored: " + r.error;
        } else {
            nlohmann::json j = StateToJson(*game);
            j["progress"] = ProgressJson(game->state.progress, 0);
            restored = j.dump(1);
        }
        known[key] = restored;
    }
    return restores;
}

struct CutCase {
    const char* name;
    std::function<void(Game&)> before;  // the game as it stands, saved and synced
    std::function<void(Game&)> act;     // the operations that a cut interrupts
    bool history = false;               // whether the history's copies are checked too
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
        {"the minute's backup and a history that thins, then a close", BusyGameWithHistory,
         [](Game& g) {
             g.state.session.autosave_ticks = 59;
             OneSecondTick(g);
             ASSERT_TRUE(g.state.session.persist_error.empty()) << g.state.session.persist_error;
             g.state.workbench.chengyao_count = 2;
             ASSERT_TRUE(CloseGame(g));
         },
         true},
    };
    size_t cuts = 0, states = 0;
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        power_cut_clock = kPowerCutNow;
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
        // Each copy that either side lists, as it restores; the copies on both sides are kept by the act.
        std::map<std::string, std::string> copies, kept;
        if (c.history) {
            testing::PowerCutFiles before_files = files.ImagesAfter(0).front();  // synced before the act
            copies = RestoresOf(before_files);
            for (auto& [name, restored] : RestoresOf(after_files)) {
                if (copies.contains(name)) kept[name] = restored;
                copies[name] = restored;
            }
            ASSERT_EQ(kept.size(), 2u) << "the thinning keeps two of the four copies";
            ASSERT_EQ(copies.size(), 5u) << "two dropped, one added";
            // Each a game of its own, with its working slots (a copy taken without its record has them
            // empty).
            std::set<std::string> games;
            for (const auto& [name, restored] : copies) {
                ASSERT_EQ(restored.front(), '{') << name << ": " << restored;
                EXPECT_GT(nlohmann::json::parse(restored)["chengyao_count"].get<double>(), 10) << name;
                games.insert(restored);
            }
            ASSERT_EQ(games.size(), copies.size());
        }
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
                if (!c.history) continue;
                const std::map<std::string, std::string> restores = RestoresOf(image);
                for (const auto& [name, restored] : restores) {
                    const auto known = copies.find(name);
                    EXPECT_TRUE(known != copies.end() && known->second == restored)
                        << "cut after operation " << k << ": the copy " << name << " restores as "
                        << restored.substr(0, 200);
                }
                for (const auto& [name, restored] : kept) {
                    EXPECT_TRUE(restores.contains(name)) << "cut after operation " << k << " lost " << name;
                }
            }
        }
    }
    std::cout << "[ explored ] " << cuts << " cut points, " << states << " folder states\n";
}

}  // namespace
}  // namespace mochuan
