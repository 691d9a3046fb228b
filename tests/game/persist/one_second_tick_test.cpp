/*
 * Tests the once-a-second tick, run either through the game clock (`advance(1000)` per second) or
 * by calling `OneSecondTick` directly, on a game whose files live in a fresh scratch folder. The
 * fixture gives each test its own folder and a new character. `RunAndWatch` reads the save and
 * backup bytes after every tick and records the ticks at which they changed. The tests cover the
 * autosave and backup schedule, how write failures are reported, the floor on values below one,
 * the deferred filler refresh, the potion cooldown and the exit guard.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "core/floors.h"
#include "core/stats.h"
#include "flow/lifecycle.h"
#include "flow/second_tick.h"
#include "flow/timers.h"
#include "helpers/persist_states.h"
#include "persist/atomic_file.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

using testing::GameIn;
using testing::ScratchDir;

// The read's ok flag is dropped, so a save or backup that does not exist yet compares as whatever
// bytes a failed read carries, and its first appearance counts as a change.
std::vector<uint8_t> BytesOrEmpty(const std::filesystem::path& p) {
    return ReadWholeFile(p).bytes;
}

// `dir` is declared before `game`, so the folder exists when the game is built and is removed only
// after the game is destroyed.
class OneSecondTickTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::unique_ptr<Game> game = GameIn(dir.path());

    // A character is created before any tick so that an autosave has a state to write.
    void SetUp() override { testing_states::NewCharacter(game->state, 1, 1); }

    // Runs `ticks` one-second ticks through the clock and returns the ticks after which each file changed.
    std::pair<std::vector<int>, std::vector<int>> RunAndWatch(int ticks) {
        // Each tick's bytes are compared with the previous tick's, starting from the files as they
        // were before tick 1.
        std::vector<int> saves, backups;
        std::vector<uint8_t> save = BytesOrEmpty(SaveFilePath(*game)),
                             backup = BytesOrEmpty(BackupFilePath(*game));
        for (int t = 1; t <= ticks; ++t) {
            game->advance(1000);
            std::vector<uint8_t> now_save = BytesOrEmpty(SaveFilePath(*game));
            std::vector<uint8_t> now_backup = BytesOrEmpty(BackupFilePath(*game));
            if (now_save != save) saves.push_back(t);
            if (now_backup != backup) {
                backups.push_back(t);
                // A backup is taken on a tick without a save, so it must match `save.sv` as last
                // written; at tick 60 that is the tick-30 save.
                EXPECT_EQ(now_backup, now_save) << "the backup is a copy of save.sv, tick " << t;
            }
            save = std::move(now_save);
            backup = std::move(now_backup);
        }
        return {saves, backups};
    }
};

// The counter runs from 1 to 60: the save comes at 30, and at 60 the backup is taken and the
// counter resets to 0. At tick 150, 150 mod 60 = 30, which gives the third save and a final
// counter of 30.
TEST_F(OneSecondTickTest, SavesAt30And90And150AndBacksUpAt60And120) {
    const auto [saves, backups] = RunAndWatch(150);
    EXPECT_EQ(saves, (std::vector<int>{30, 90, 150}));
    EXPECT_EQ(backups, (std::vector<int>{60, 120}));
    EXPECT_EQ(game->state.session.autosave_ticks, 30);
    EXPECT_TRUE(game->state.session.persist_error.empty()) << game->state.session.persist_error;
}

TEST_F(OneSecondTickTest, WithoutFileWritingTheCountersStillRun) {
    // With writing off, the counter still cycles, but no save folder is ever created.
    game->settings.write_files = false;
    const auto [saves, backups] = RunAndWatch(150);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(backups.empty());
    EXPECT_FALSE(std::filesystem::exists(game->save_dir()));
    EXPECT_EQ(game->state.session.autosave_ticks, 30);
}

TEST_F(OneSecondTickTest, AFailedAutosaveIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(SaveGame(*game).ok);
    const auto old = BytesOrEmpty(SaveFilePath(*game));
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::path blocker = SaveFilePath(*game);
    blocker += ".tmp";
    std::filesystem::create_directory(blocker);
    game->state.character.jinbi = 777;
    // The flags are cleared so that a `kLog` bit seen afterwards can only come from the failed
    // save's report.
    game->state.dirty_flags = 0;
    // 29 makes this very tick the autosave tick.
    game->state.session.autosave_ticks = 29;
    OneSecondTick(*game);
    // `rfind(prefix, 0) == 0` holds only when the error text begins with the prefix.
    EXPECT_EQ(game->state.session.persist_error.rfind("自动存档失败：", 0), 0u)
        << game->state.session.persist_error;
    // The player reads it in the battle log.
    EXPECT_NE(game->state.dirty_flags & dirty::kLog, 0u);
    EXPECT_NE(game->state.screen.battle_log.text().find(game->state.session.persist_error),
              std::string::npos);
    EXPECT_EQ(BytesOrEmpty(SaveFilePath(*game)), old);
    // The counter advances to 30 even though the save failed, and the saving guard is released.
    EXPECT_EQ(game->state.session.autosave_ticks, 30);
    EXPECT_FALSE(game->state.session.cundang_zhong);
}

TEST_F(OneSecondTickTest, AFailedBackupIsReported) {
    // 59 makes this tick the backup tick. The counter still returns to 0 even though the copy
    // fails.
    game->state.session.autosave_ticks = 59;  // no save.sv yet: nothing to copy
    OneSecondTick(*game);
    EXPECT_EQ(game->state.session.persist_error.rfind("备份存档失败：", 0), 0u)
        << game->state.session.persist_error;
    EXPECT_EQ(game->state.session.autosave_ticks, 0);
    EXPECT_FALSE(std::filesystem::exists(BackupFilePath(*game)));
}

struct FloorCase {
    float before;
    float after;
};

// Zero, just below one and negative values are all raised to `kFloorValue`, values of one or more
// are left alone, and reputation is not floored at all.
TEST_F(OneSecondTickTest, FloorsRaiseValuesBelowOne) {
    const FloorCase cases[] = {
        {0, kFloorValue}, {0.999f, kFloorValue}, {-5, kFloorValue}, {1, 1}, {2.5f, 2.5f}};
    game->settings.write_files = false;
    for (const FloorCase& c : cases) {
        GameState& s = game->state;
        s.character.jinbi = s.character.yuanbao = s.character.dengji = s.character.jingyan_now = c.before;
        s.character.shengwang = 0;
        OneSecondTick(*game);
        EXPECT_EQ(s.character.jinbi, c.after) << c.before;
        EXPECT_EQ(s.character.yuanbao, c.after) << c.before;
        EXPECT_EQ(s.character.dengji, c.after) << c.before;
        EXPECT_EQ(s.character.jingyan_now, c.after) << c.before;
        EXPECT_EQ(s.character.shengwang, 0) << "reputation has no floor";
    }
    // Gold set to 0 is floored by the tick, and formatting the floored value gives empty text.
    game->state.character.jinbi = 0;
    OneSecondTick(*game);
    EXPECT_EQ(FormatHash(game->state.character.jinbi), "") << "the gold labels show an empty text";
}

TEST_F(OneSecondTickTest, FillerRefreshDrawsSeventyOneValuesThenCopiesCurrentValues) {
    std::vector<double> draws;
    // Each cell gets a distinct draw; for example, cell 0 draws 0.005 and is expected to hold
    // 0.005 × 1e7 = 50000.
    for (int k = 0; k < kFillerCount; ++k) draws.push_back((k + 0.5) / 100.0);
    auto scripted = std::make_unique<ScriptedRandom>(draws);
    // The raw pointer is taken before ownership moves into the game, so the test can still ask how
    // many draws remain.
    ScriptedRandom* script = scripted.get();
    game->set_filler_rng(std::move(scripted));
    game->settings.write_files = false;

    GameState& s = game->state;
    s.character.dengji = 11;
    s.character.jingyan_now = 12;
    s.character.zhaojia = 13;
    s.character.shengming_now = 14;
    s.character.neili = 15;
    s.character.tizhi = 16;
    s.character.minjie = 17;
    s.character.ronglianzhi = 18;
    s.stats.waifang = 19;
    s.character.shengwang = 20;
    s.stats.pugong = 21;
    s.stats.neifang = 22;
    s.stats.waigong = 23;
    s.character.tili_now = 24;
    s.stats.neigong = 25;
    s.inventory.guajiyao_count = {30, 31, 32, 33};
    const uint64_t fight_draws = game->rng().draws();
    OneSecondTick(*game);
    // The tick only marks a refresh as pending; `SettleFillers` is what consumes the draws.
    SettleFillers(*game);
    EXPECT_EQ(script->remaining(), 0u);
    EXPECT_EQ(game->rng().draws(), fight_draws) << "the fights' generator is not touched";

    // The copies in the order the rule makes them, each value set above; a later copy into a cell wins.
    const float dengji = 11, jingyan = 12, zhaojia = 13, shengming = 14, neili = 15, tizhi = 16, minjie = 17,
                ronglian = 18, waifang = 19, shengwang = 20, pugong = 21, neifang = 22, waigong = 23,
                tili = 24, neigong = 25, yao0 = 30, yao1 = 31, yao2 = 32, yao3 = 33;
    // Entries are applied in order, so a later one overwrites an earlier one: cell 27 ends as
    // pugong, not zhaojia; cell 62 as shengming, not tizhi; cell 65 as tili, not neili.
    const std::pair<std::vector<int>, float> copies[] = {
        {{30, 31, 32, 33, 34, 35}, dengji},
        {{36, 37, 38, 39, 40}, jingyan},
        {{2}, zhaojia},
        {{21}, shengming},
        {{12, 22, 27, 28}, zhaojia},
        {{15, 16, 25, 3, 7, 65}, neili},
        {{62, 52, 58, 59, 61, 70}, tizhi},
        {{1, 0, 4}, minjie},
        {{5}, ronglian},
        {{6}, shengming},
        {{10}, waifang},
        {{9}, shengwang},
        {{11}, yao2},
        {{14}, pugong},
        {{18}, yao1},
        {{19, 20}, yao2},
        {{23}, yao1},
        {{24}, minjie},
        {{26, 27}, pugong},
        {{29}, neifang},
        {{41}, waifang},
        {{42}, yao0},
        {{43}, shengming},
        {{45}, waigong},
        {{47}, yao0},
        {{49}, yao1},
        {{50}, yao3},
        {{54}, neifang},
        {{53}, shengwang},
        {{55, 56}, yao0},
        {{57}, zhaojia},
        {{60}, yao3},
        {{63}, tili},
        {{62}, shengming},
        {{65}, tili},
        {{66}, minjie},
        {{67}, tili},
        {{68}, minjie},
        {{69}, neigong},
    };
    // Cells named in no list, cell 8 among them, keep their draw scaled by 1e7 and narrowed to
    // float.
    std::array<float, kFillerCount> expected{};
    for (int k = 0; k < kFillerCount; ++k)
        expected[static_cast<size_t>(k)] = static_cast<float>(draws[static_cast<size_t>(k)] * 1e7);
    for (const auto& [cells, value] : copies) {
        for (const int cell : cells) expected[static_cast<size_t>(cell)] = value;
    }
    for (int k = 0; k < kFillerCount; ++k)
        EXPECT_EQ(s.filler[static_cast<size_t>(k)], expected[static_cast<size_t>(k)]) << "filler " << k;
}

TEST_F(OneSecondTickTest, RefreshesBetweenTwoLooksLeaveTheLastOnesDrawsAndPassOverTheRest) {
    // Three refreshes, then a look: the cells left random hold the third refresh's draws (cell 8 is one of
    // them), and the source has passed over all 213 draws.
    std::vector<double> draws;
    for (int refresh = 0; refresh < 3; ++refresh) {
        // Refresh r fills cell k with (r·100 + k + 0.5)/1000, which keeps the three refreshes
        // apart. The extra 0.999 at the end must stay unread.
        for (int k = 0; k < kFillerCount; ++k) draws.push_back((refresh * 100 + k + 0.5) / 1000.0);
    }
    draws.push_back(0.999);
    auto scripted = std::make_unique<ScriptedRandom>(draws);
    ScriptedRandom* script = scripted.get();
    game->set_filler_rng(std::move(scripted));
    game->settings.write_files = false;
    for (int t = 0; t < 3; ++t) OneSecondTick(*game);
    EXPECT_EQ(script->remaining(), draws.size()) << "nothing is drawn before the state is looked at";
    SettleFillers(*game);
    // One look consumes all three pending refreshes, 3 × 71 draws, leaving only the final 0.999.
    EXPECT_EQ(script->remaining(), 1u);
    // Draw index 2·71 + 8 = 150 is (200 + 8 + 0.5)/1000 = 0.2085, so cell 8 holds 2085000.
    EXPECT_EQ(game->state.filler[8], static_cast<float>(draws[2 * kFillerCount + 8] * 1e7));
    SettleFillers(*game);
    EXPECT_EQ(script->remaining(), 1u) << "a second look draws nothing";

    // Through the clock: a minute in one call ends with the fillers and the source where a second at a time
    // leaves them.
    GameSettings settings;
    settings.write_files = false;
    // Both games start from seed 3, so any difference can only come from how the minute is split.
    auto whole = MakeGame(std::make_unique<SeededRandom>(3), settings);
    auto by_seconds = MakeGame(std::make_unique<SeededRandom>(3), settings);
    whole->advance(60'000);
    for (int t = 0; t < 60; ++t) by_seconds->advance(1000);
    EXPECT_EQ(whole->state.filler, by_seconds->state.filler);
    // 60 refreshes of 71 draws each is 4260 draws. Comparing `next()` on both sources then shows
    // they sit at the same position.
    EXPECT_EQ(whole->filler_rng().draws(), 60u * kFillerCount);
    EXPECT_EQ(whole->filler_rng().next(), by_seconds->filler_rng().next());
}

// The count reads 1, then 2; on the third tick the cooldown ends and the count returns to 0.
TEST_F(OneSecondTickTest, PotionCooldownLastsThreeTicks) {
    game->settings.write_files = false;
    game->state.fight.chiyao_lengque = true;
    game->state.fight.chiyao_ticks = 0;
    for (int tick = 1; tick <= 2; ++tick) {
        OneSecondTick(*game);
        EXPECT_TRUE(game->state.fight.chiyao_lengque) << tick;
        EXPECT_EQ(game->state.fight.chiyao_ticks, tick);
    }
    OneSecondTick(*game);
    EXPECT_FALSE(game->state.fight.chiyao_lengque);
    EXPECT_EQ(game->state.fight.chiyao_ticks, 0);
    OneSecondTick(*game);
    EXPECT_EQ(game->state.fight.chiyao_ticks, 0) << "no cooldown, no count";
}

TEST_F(OneSecondTickTest, ExitIsRefusedDuringASaveOrLoadAndSavesOtherwise) {
    // Each session flag is tried in turn through a pointer to member: first the saving guard, then
    // the loading guard.
    for (bool Session::*guard : {&Session::cundang_zhong, &Session::dudang_zhong}) {
        game->state.session.*guard = true;
        EXPECT_TRUE(SaveOrLoadInProgress(game->state.session));
        const PersistResult r = CloseGame(*game);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(game->state.screen.dialog.text, "正在进行存读档操作，请稍后再试！");
        EXPECT_TRUE(game->state.screen.dialog.visible);
        EXPECT_FALSE(std::filesystem::exists(SaveFilePath(*game)));
        game->state.session.*guard = false;
        // The dialog is reset so that the next pass and the final close start with it hidden.
        game->state.screen.dialog = DialogState{};
    }
    game->state.character.jinbi = 4242;
    ASSERT_TRUE(CloseGame(*game).ok);
    EXPECT_FALSE(game->state.screen.dialog.visible);
    // A fresh game on the same folder loads the file written by `CloseGame`.
    auto next_start = GameIn(dir.path());
    ASSERT_TRUE(LoadGame(*next_start).ok);
    EXPECT_EQ(next_start->state.character.jinbi, 4242) << "closing loses nothing";
}

}  // namespace
}  // namespace mochuan
