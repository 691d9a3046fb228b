// Loading a save: what a file that ends early or holds bad values gives, and what a load rebuilds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/lifecycle.h"
#include "helpers/persist_states.h"
#include "inventory/backpack.h"
#include "persist/save_file.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

using testing::Encipher;
using testing::GameIn;
using testing::Join;
using testing::Records;
using testing::ScratchDir;
using testing::WriteBytes;

// Each test gets its own ScratchDir, and GameIn builds a Game over that directory's path.
class SaveLoadTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::unique_ptr<Game> game = GameIn(dir.path());
    // This is where the game reads and writes its save. Tests plant crafted files here or check
    // that none was created.
    std::filesystem::path save_sv() const { return SaveFilePath(*game); }
};

// A load starts again from a fresh game rather than patching the running one. jinbi returns to its
// saved value, and a field the file lacks, such as equipment slot 8 or a reached mark, falls back
// to empty or false instead of keeping what play set.
TEST_F(SaveLoadTest, LoadBuildsAFreshGameFromTheFileAndItsRecord) {
    ASSERT_TRUE(NewGame(*game, 2).ok);
    GameState& s = game->state;
    // The state right after NewGame is what the file must hold, so this copy serves as the
    // expected value after the load.
    const GameState saved = s;
    // What play changed since the save, in fields the file holds and in fields it does not.
    s.character.jinbi = 7;
    s.inventory.zhuangbei[8].mingzi = "号令";  // a slot the file does not hold
    s.achievements.chengjiu_dacheng[2][3] = true;
    ASSERT_TRUE(LoadGame(*game).ok);
    EXPECT_EQ(s.character.jinbi, saved.character.jinbi);
    EXPECT_EQ(s.inventory.zhuangbei[8].mingzi, "");
    EXPECT_FALSE(s.achievements.chengjiu_dacheng[2][3]);
}

// With no file, LoadGame still reports ok, sets file_missing and rebuilds what a load always
// rebuilds. Items and jinbi stay as stocked, slots up to 75 are unlocked again while 76 stays
// locked, the fight timer stops, and nothing is written.
TEST_F(SaveLoadTest, MissingSaveReadsNothingAndRebuilds) {
    testing_states::StockedGame(game->state, 6, 4);
    // Every unlock flag is cleared first, so any open slot after the load must have been reopened
    // by the load itself.
    game->state.inventory.beibao_jiesuo.fill(false);
    // The fight timer is started here so that its being off afterwards can only come from the
    // load.
    game->clock.start(TimerId::Tim_zhandou);
    const ItemRecord plant = game->state.inventory.beibao[30];
    const PersistResult r = LoadGame(*game);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.file_missing);
    EXPECT_EQ(game->state.inventory.beibao[30], plant);
    EXPECT_EQ(game->state.character.jinbi, 123456789.0f);
    EXPECT_TRUE(game->state.inventory.beibao_jiesuo[75]);
    EXPECT_FALSE(game->state.inventory.beibao_jiesuo[76]);
    EXPECT_FALSE(game->clock.enabled(TimerId::Tim_zhandou));
    EXPECT_FALSE(std::filesystem::exists(save_sv())) << "a load never writes";
}

// The file stops after row 27. Values up to row 27 (shengming_now, jinbi) come from the file. The
// achievement values that live in rows 28 and later keep what the running game held (7, 4242,
// true) rather than being reset.
TEST_F(SaveLoadTest, FileEndingAfterRow27LoadsAndKeepsTheAchievements) {
    GameState on_disk;
    testing_states::StockedGame(on_disk, 3, 1);
    on_disk.character.shengming_now = 999.5f;
    std::string plain;
    ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
    const auto records = Records(plain);
    // Join takes the first row27_end records. With N records, that drops the last 19, which are
    // rows 28 to 33.
    const size_t row27_end = records.size() - 19;  // rows 28..33 take 19 lines

    // The pre-load character and achievement values differ from on_disk's, so any of them that
    // survive were not read from the file.
    testing_states::NewCharacter(game->state, 9, 2);
    game->state.achievements.chengjiu_jieduan[3] = 7;
    game->state.achievements.shengli_cishu = 4242;
    game->state.achievements.chengjiu_lingqu[2][20] = true;
    // The text is enciphered before it is written as raw bytes, so LoadGame reads it the way it
    // reads a real save.
    WriteBytes(save_sv(), Encipher(Join(records, row27_end)));
    const PersistResult r = LoadGame(*game);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game->state.character.shengming_now, 999.5f);
    EXPECT_EQ(game->state.character.jinbi, on_disk.character.jinbi);
    EXPECT_EQ(game->state.achievements.chengjiu_jieduan[3], 7);
    EXPECT_EQ(game->state.achievements.shengli_cishu, 4242);
    EXPECT_TRUE(game->state.achievements.chengjiu_lingqu[2][20]);
}

// A value from row 27 on that is missing or cannot be read leaves the game's current value, while
// good values around it still load. Extra cells at the end of a row are ignored.
TEST_F(SaveLoadTest, FromRow27OnABadOrMissingValueKeepsItsValue) {
    GameState on_disk;
    testing_states::StockedGame(on_disk, 3, 1);
    std::string plain;
    ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
    auto records = Records(plain);
    // The last 20 records are row 27 (one line) and rows 28 to 33 (19 lines), so this index is row
    // 27.
    const size_t row27 = records.size() - 20;
    const size_t row28 = row27 + 1;
    const size_t row29 = row27 + 2;
    records[row27] = records[row27].substr(0, records[row27].find(','));  // only shengming_now is left
    // Cell k sets chengjiu_jieduan[k+1]. "1" sets [1] to 1, "oops" leaves [2] at 9, "#TRUE#" is
    // the wrong kind and leaves [3] at 9, "4" sets [4], and [6] has no cell, so it stays 9.
    records[row28] = "1,oops,#TRUE#,4,5";                                 // a bad value, a wrong kind, short
    records[row29] += ",17,18";                                           // extra values are ignored

    testing_states::NewCharacter(game->state, 9, 2);
    // jingyan_max sits in row 27 after the cut, so reading 321 afterwards shows that a missing
    // value keeps the game's own value.
    game->state.character.jingyan_max = 321;
    game->state.achievements.chengjiu_jieduan.fill(9);
    WriteBytes(save_sv(), Encipher(Join(records, records.size())));
    const PersistResult r = LoadGame(*game);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game->state.character.shengming_now, on_disk.character.shengming_now);
    EXPECT_EQ(game->state.character.jingyan_max, 321);
    // Row 27's ronglianzhi is gone, so row 25's copy stands.
    EXPECT_EQ(game->state.character.ronglianzhi, on_disk.character.ronglianzhi);
    EXPECT_EQ(game->state.achievements.chengjiu_jieduan[1], 1);
    EXPECT_EQ(game->state.achievements.chengjiu_jieduan[2], 9);
    EXPECT_EQ(game->state.achievements.chengjiu_jieduan[3], 9);
    EXPECT_EQ(game->state.achievements.chengjiu_jieduan[4], 4);
    EXPECT_EQ(game->state.achievements.chengjiu_jieduan[6], 9);
    EXPECT_EQ(game->state.achievements.shengwang_leiji, on_disk.achievements.shengwang_leiji);
}

// One case: the dungeon and boss cooldowns as hours, minutes and seconds on disk, and whether
// Tim_fuben and Tim_Boss should run after the load.
struct CooldownCase {
    int16_t fuben[3];
    int16_t boss[3];
    bool tim_fuben;
    bool tim_boss;
};

// Per the cases, the dungeon timer restarts only when shi+fen+miao exceeds 1: {1,0,0} and {0,1,0}
// stay off while {0,0,2} runs. The boss timer restarts on any non-zero field. Each ready flag is
// the opposite of its timer.
TEST_F(SaveLoadTest, LoadRestartsTheCooldownCountdownsAndLeavesEveryFight) {
    const CooldownCase cases[] = {
        {{0, 1, 0}, {0, 0, 0}, false, false},  // a sum of 1 is not above 1
        {{0, 0, 1}, {0, 0, 1}, false, true},   // the boss one restarts at one second
        {{0, 0, 2}, {0, 0, 0}, true, false},  {{1, 0, 0}, {0, 15, 0}, false, true},
        {{0, 9, 59}, {1, 0, 0}, true, true},
    };
    for (const CooldownCase& c : cases) {
        GameState on_disk;
        testing_states::NewCharacter(on_disk, 1, 1);
        on_disk.cooldowns.fuben.shi = c.fuben[0];
        on_disk.cooldowns.fuben.fen = c.fuben[1];
        on_disk.cooldowns.fuben.miao = c.fuben[2];
        on_disk.cooldowns.boss.shi = c.boss[0];
        on_disk.cooldowns.boss.fen = c.boss[1];
        on_disk.cooldowns.boss.miao = c.boss[2];
        std::string plain;
        ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
        WriteBytes(save_sv(), Encipher(plain));

        // A new game per case over the same directory reads only the file just written, without
        // any state carried over from the previous case.
        auto g = GameIn(dir.path());
        // These five timers are started so the assertions below can show the load stops every one
        // of them.
        for (const TimerId id : {TimerId::Tim_zhandou, TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss,
                                 TimerId::Tim_zhongzhi2, TimerId::Tim_siyang0})
            g->clock.start(id);
        // A fight in progress is staged here. The load must reset it to one monster, wave 0, no
        // wave counter, idling off, empty monster records and cleared captions.
        g->state.fight.guaiwu_count = 3;
        g->state.fight.fuben_boshu = 12;  // a dungeon run was going on
        g->state.fight.shuaguai = 2;
        g->state.fight.guaji_zhong = true;
        g->state.fight.guaiwu[2].shengming_now = 50;
        g->state.screen.guaiwu_display[2].caption = "王书之(lv7)";
        g->state.plots[0][1].zhuangtai = 2;
        g->state.plots[1][3].zhuangtai = 1;
        // The dirty flags are cleared first, so kAll afterwards can only have been set by the
        // load.
        g->state.dirty_flags = 0;
        ASSERT_TRUE(LoadGame(*g).ok);
        EXPECT_EQ(g->clock.enabled(TimerId::Tim_fuben), c.tim_fuben) << c.fuben[1] << ":" << c.fuben[2];
        EXPECT_EQ(g->clock.enabled(TimerId::Tim_Boss), c.tim_boss) << c.boss[1] << ":" << c.boss[2];
        for (const TimerId id : {TimerId::Tim_zhandou, TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss,
                                 TimerId::Tim_zhongzhi2, TimerId::Tim_siyang0})
            EXPECT_FALSE(g->clock.enabled(id));
        EXPECT_TRUE(g->clock.enabled(TimerId::Timer1));
        EXPECT_EQ(g->state.fight.fuben_ready, !c.tim_fuben);
        EXPECT_EQ(g->state.fight.boss_ready, !c.tim_boss);
        EXPECT_EQ(g->state.fight.guaiwu_count, 1);
        EXPECT_EQ(g->state.fight.fuben_boshu, 0) << "the next run starts at wave 1";
        EXPECT_EQ(g->state.fight.shuaguai, 0);
        EXPECT_FALSE(g->state.fight.guaji_zhong) << "the idle button reads 开始挂机";
        for (const MonsterRecord& m : g->state.fight.guaiwu) EXPECT_EQ(m, MonsterRecord{});
        EXPECT_TRUE(g->state.screen.guaiwu_display[2].caption.empty());
        EXPECT_EQ(g->state.plots[0][1].zhuangtai, 0);
        EXPECT_EQ(g->state.plots[1][3].zhuangtai, 0);
        EXPECT_EQ(g->state.dirty_flags, dirty::kAll);
        EXPECT_GT(g->state.stats.pugong, 0) << "statistics recomputed";
    }
}

// beibao_last is restored from the file, which here gives 59. Slots 0 to 59 are unlocked and 60 to
// 119 are locked, and slot 100, which lies above the last slot, is emptied along with its count.
TEST_F(SaveLoadTest, LoadRebuildsUnlockedSlotsAndEmptiesSlotsAboveTheLastOne) {
    testing_states::NewCharacter(game->state, 2, 3);
    ASSERT_TRUE(SaveGame(*game).ok);
    // A running game with more slots open and an item in slot 100, then 读档 of the smaller save.
    game->state.inventory.beibao_last = 119;
    game->state.inventory.beibao_jiesuo.fill(true);
    game->state.inventory.beibao[100] = BuildItemRecord("小麦");
    game->state.inventory.beibao_count[100] = 5;
    ASSERT_TRUE(LoadGame(*game).ok);
    EXPECT_EQ(game->state.inventory.beibao_last, 59);
    EXPECT_TRUE(game->state.inventory.beibao_jiesuo[59]);
    EXPECT_FALSE(game->state.inventory.beibao_jiesuo[60]);
    EXPECT_FALSE(game->state.inventory.beibao_jiesuo[119]);
    EXPECT_TRUE(game->state.inventory.beibao[100].empty());
    EXPECT_LT(game->state.inventory.beibao_count[100], 1);
}

}  // namespace
}  // namespace mochuan
