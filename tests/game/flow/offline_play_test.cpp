// Offline play replays the closed time exactly as `mochuan-sim run` plays it, and plays nothing without
// cause.
#include "flow/offline_play.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "controls/control_table.h"
#include "flow/lifecycle.h"
#include "flow/side_record.h"
#include "offline/offline_options.h"
#include "persist/save_file.h"
#include "sim/sim_fixture.h"
#include "sim_game.h"
#include "state_json.h"

namespace mochuan {
namespace {

constexpr int64_t kSavedAt = 1'800'000'000;

class OfflinePlayTest : public SimCommandsTest {
  protected:
    // The game of `data` left as a player closes it: idling by `plan`, offline play on with a cap of `cap`
    // hours, saved when the wall clock read kSavedAt.
    void CloseIdling(const std::string& data, const IdlePlan& plan, int cap) {
        auto game = sim::MakeSimGame(data, 1);
        game->settings.wall_clock = [] { return kSavedAt; };
        ASSERT_TRUE(ContinueGame(*game));
        ASSERT_FALSE(BeginIdling(*game, plan));
        ASSERT_FALSE(ClickControl(*game, "Cmd_guajishezhi"));  // the two boxes sit in the window 挂机设置
        ASSERT_FALSE(ClickControl(*game, "Chk_lixian"));
        ASSERT_FALSE(SendControl(*game, "Txt_lixian", ControlEvent::TextChanged, -1, std::to_string(cap)));
        ASSERT_EQ(game->state.offline.cap_hours, cap);
        ASSERT_FALSE(SendControl(*game, "Frm_guajishezhi", ControlEvent::Close));
        game->advance(95'000);  // an autosave or two on the way: the last save is what counts
        ASSERT_TRUE(CloseGame(*game));
    }
    // A start of the game of `data` with the wall clock at `now` and draws from `seed`.
    std::unique_ptr<Game> Start(const std::string& data, int64_t now, uint64_t seed) {
        auto game = sim::MakeSimGame(data, seed);
        game->settings.wall_clock = [now] { return now; };
        const PersistResult loaded = ContinueGame(*game);
        EXPECT_TRUE(loaded) << loaded.error;
        return game;
    }
    // The side record of the save.sv of `data`.
    fs::path RecordFile(const std::string& data) {
        const fs::path dir = fs::path(data) / "save";
        const std::string save = ReadFile(dir / "save.sv");
        return SideRecordPath(
            dir, SaveFingerprint(std::span(reinterpret_cast<const uint8_t*>(save.data()), save.size())));
    }
};

struct ReplayCase {
    const char* name;
    int wave_size;
    std::function<void(IdleSettings&)> settings;
    const char* run_flags;  // the same settings as options of `mochuan-sim run`
    int64_t away;           // seconds the game was closed
    int cap;                // hours
    int64_t played;         // seconds offline play plays
};

TEST_F(OfflinePlayTest, TheClosedTimePlaysExactlyAsTheSimulatorRunsIt) {
    const ReplayCase cases[] = {
        {"two a wave, HP potions, selling", 2,
         [](IdleSettings& g) {
             g.shengming = true;
             g.shengming_text = "50";
             g.pinzhi[0] = g.pinzhi[1] = true;
         },
         "--hp-threshold 50 --auto-sell 普通,优秀", 5400, 12, 5400},
        {"one a wave, dungeons and bosses, capped", 1,
         [](IdleSettings& g) {
             g.fuben = g.boss = true;
             g.pinzhi[5] = true;
         },
         "--auto-dungeon --auto-boss --auto-smelt 传说", 9 * 3600, 2, 2 * 3600},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = NewGame(std::string("offline_") + std::to_string(c.wave_size));
        IdlePlan plan{"尚武村", c.wave_size, {}};
        c.settings(plan.settings);
        CloseIdling(data, plan, c.cap);
        const std::string twin = data + "_run";
        fs::copy(data, twin, fs::copy_options::recursive);

        auto game = Start(data, kSavedAt + c.away, 5);
        const OfflineOutcome outcome = PlayOfflineProgress(*game);
        EXPECT_EQ(outcome.seconds, c.played);

        const Outcome run =
            Sim("run --data-dir " + twin + " --map 尚武村 --seed 5 --wave-size " +
                std::to_string(c.wave_size) + " --seconds " + std::to_string(c.played) + " " + c.run_flags);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        nlohmann::json expected = run.json();
        ASSERT_GT(expected["summary"]["victories"].get<int>(), 0);
        expected.erase("summary");
        const nlohmann::json played = StateToJson(*game);
        EXPECT_EQ(played, expected) << nlohmann::json::diff(expected, played).dump(1);
    }
}

struct NothingCase {
    const char* name;
    int64_t now;
    std::function<void(const fs::path& record_file)> change;  // what differs from a sound record
};

TEST_F(OfflinePlayTest, NothingPlaysWithoutASoundRecordOrWhenTheClockWentBack) {
    auto edit = [](const std::function<void(SideRecord&)>& change) {
        return [change](const fs::path& file) {
            std::string why;
            std::optional<SideRecord> r = ParseSideRecord(ReadFile(file), why);
            ASSERT_TRUE(r) << why;
            change(*r);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << SideRecordText(*r);
        };
    };
    const NothingCase cases[] = {
        {"the clock went backwards", kSavedAt - 3600, [](const fs::path&) {}},
        {"no time passed", kSavedAt, [](const fs::path&) {}},
        {"no side record", kSavedAt + 3600, [](const fs::path& f) { fs::remove(f); }},
        {"a damaged side record", kSavedAt + 3600,
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << "{\"lixian_guaji\": tr";
         }},
        {"offline play off", kSavedAt + 3600, edit([](SideRecord& r) { r.offline.options.enabled = false; })},
        {"idling was off", kSavedAt + 3600, edit([](SideRecord& r) { r.offline.guaji_zhong = false; })},
        {"the record of another save", kSavedAt + 3600, edit([](SideRecord& r) { ++r.save_fingerprint; })},
    };
    const std::string data = NewGame("offline_nothing");
    CloseIdling(data, IdlePlan{"尚武村", 2, {}}, 12);
    const fs::path record = RecordFile(data);
    const std::string sound = ReadFile(record);
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(record, std::ios::binary | std::ios::trunc) << sound;
        c.change(record);
        auto game = Start(data, c.now, 5);
        const OfflineOutcome outcome = PlayOfflineProgress(*game);
        EXPECT_EQ(outcome.seconds, 0);
        EXPECT_EQ(game->clock.now(), 0);
        EXPECT_EQ(game->state.session.tally.victories, 0u);
        EXPECT_FALSE(game->state.fight.guaji_zhong);
    }
}

// The least win chance of the automatic challenges lives beside the save, like offline play: a restart
// keeps it, and a record written before it existed still loads, with the box clear.
TEST_F(OfflinePlayTest, TheLeastWinChanceIsKeptAcrossARestartAndAnOlderRecordLoadsWithoutIt) {
    const std::string data = NewGame("win_chance_floor");
    {
        auto game = Start(data, kSavedAt, 1);
        ASSERT_FALSE(ClickControl(*game, "Cmd_guajishezhi"));
        ASSERT_FALSE(ClickControl(*game, "Chk_lixian"));
        ASSERT_FALSE(ClickControl(*game, "Chk_shenglv"));
        ASSERT_FALSE(SendControl(*game, "Txt_shenglv", ControlEvent::TextChanged, -1, "45"));
        ASSERT_TRUE(CloseGame(*game));
    }
    auto kept = Start(data, kSavedAt, 2);
    EXPECT_TRUE(kept->state.shenglv_xiaxian.enabled);
    EXPECT_EQ(kept->state.shenglv_xiaxian.percent, 45);

    const fs::path record = RecordFile(data);
    nlohmann::json old = nlohmann::json::parse(ReadFile(record));
    ASSERT_EQ(old["offline"].erase("shenglv_xiaxian"), 1u);
    std::ofstream(record, std::ios::binary | std::ios::trunc) << old.dump() << "\n";
    auto older = Start(data, kSavedAt, 3);
    EXPECT_TRUE(older->state.offline.enabled) << "the record was taken";
    EXPECT_FALSE(older->state.shenglv_xiaxian.enabled);
    EXPECT_EQ(older->state.shenglv_xiaxian.percent, 60);
}

TEST(OfflineCapBox, TakesWholeHoursOfOneToNinetyNineAndKeepsTheCapOtherwise) {
    const std::pair<const char*, int> cases[] = {{"6", 6},    {"24", 24}, {"99", 99}, {"0", 12},  {"", 12},
                                                 {"100", 12}, {"-3", 12}, {"2x", 12}, {"1.5", 12}};
    for (const auto& [text, cap] : cases) {
        GameState s;
        TypeOfflineCap(s, text);
        EXPECT_EQ(s.offline.cap_hours, cap) << text;
    }
}

}  // namespace
}  // namespace mochuan
