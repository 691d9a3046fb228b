// The save history: names that sort by time, the bands as the wall clock passes through them, copies only of
// saves that decode, and restore, export and import, each keeping the current game first.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/item_catalogue.h"
#include "flow/history_flow.h"
#include "flow/lifecycle.h"
#include "persist/atomic_file.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

using testing::GameIn;
using testing::ScratchDir;

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDayLength = 24 * kHour;

// Midnight UTC, where the history sweeps start.
int64_t Midnight() {
    return *HistoryTime("20261201-000000.sv");
}

// A game in `dir` whose wall clock the test sets.
struct DrivenGame {
    explicit DrivenGame(const std::filesystem::path& dir) : game(GameIn(dir)) {
        game->settings.wall_clock = [this] { return now; };
    }
    std::unique_ptr<Game> game;
    int64_t now = Midnight();
};

void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<uint8_t> HistoryFileBytes(const std::filesystem::path& p) {
    const FileBytes f = ReadWholeFile(p);
    EXPECT_TRUE(f.ok) << f.error;
    return f.bytes;
}

// Every file under `dir`, with its bytes.
std::map<std::filesystem::path, std::vector<uint8_t>> FolderBytes(const std::filesystem::path& dir) {
    std::map<std::filesystem::path, std::vector<uint8_t>> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) out[e.path()] = HistoryFileBytes(e.path());
    }
    return out;
}

TEST(SaveHistoryNames, SortByTimeAndReadBack) {
    EXPECT_EQ(HistoryName(0), "19700101-000000.sv");
    EXPECT_EQ(HistoryName(Midnight() - 1), "20261130-235959.sv");
    EXPECT_EQ(HistoryTimeText(Midnight() + 5 * kHour + 48 * kMinute), "2026-12-01 05:48:00");
    // A leap day, and a stretch of times whose names sort as the times do.
    EXPECT_EQ(HistoryTime("20280229-120000.sv"), *HistoryTime("20280301-000000.sv") - 12 * kHour);
    std::vector<std::string> names;
    for (int64_t t = Midnight() - 400 * kDayLength; t < Midnight() + 400 * kDayLength; t += 7 * kHour + 13) {
        names.push_back(HistoryName(t));
        EXPECT_EQ(HistoryTime(names.back()), t) << names.back();
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(SaveHistoryNames, OnlyACopysNameIsACopy) {
    for (const char* name : {"../20261201-000000.sv", "history/20261201-000000.sv", "20261201-000000.sv.tmp",
                             "20261301-000000.sv", "20260431-000000.sv", "20261201-240000.sv", "save.sv",
                             "..", "", "20261201_000000.sv", "2026120-0000000.sv"}) {
        EXPECT_FALSE(HistoryTime(name)) << name;
    }
}

// A week and a day of play, a minute at a time, with the copies the history would hold after each minute.
TEST(SaveHistoryBands, KeepTheirCopiesAsTheClockPassesThroughThem) {
    const int64_t start = Midnight();
    std::vector<int64_t> kept;
    for (int64_t now = start + kMinute; now <= start + 8 * kDayLength; now += kMinute) {
        if (!HistoryCopyDue(kept, now)) continue;
        kept.push_back(now);
        for (const int64_t t : HistoryCopiesToDrop(kept, now)) std::erase(kept, t);

        ASSERT_EQ(kept.back(), now);
        ASSERT_LE(kept.size(), 13u + 23u + 7u);
        // Each band holds the newest copy of each slot it covers, and nothing is older than a week.
        for (size_t b = 0; b < kHistoryBands.size(); ++b) {
            const int64_t lo = b == 0 ? 0 : kHistoryBands[b - 1].max_age, hi = kHistoryBands[b].max_age;
            const int64_t slot = kHistoryBands[b].slot;
            std::vector<int64_t> slots;
            for (const int64_t t : kept) {
                ASSERT_LT(now - t, kHistoryBands.back().max_age);
                if (now - t >= lo && now - t < hi) slots.push_back(t / slot);
            }
            ASSERT_TRUE(std::adjacent_find(slots.begin(), slots.end()) == slots.end()) << "band " << b;
            // Every slot wholly inside the band since play began keeps a copy.
            for (int64_t k = std::max((start + slot - 1) / slot, (now - hi) / slot + 1);
                 (k + 1) * slot <= now - lo; ++k) {
                ASSERT_NE(std::find(slots.begin(), slots.end(), k), slots.end())
                    << "band " << b << " slot " << k;
            }
        }
    }
    // The bands now, at midnight: a copy every 10 minutes for 2 hours, the newest of each hour for the rest
    // of the day, the newest of each day for the week. The hour that straddles the 2-hour edge keeps, in the
    // older band, the copy on the edge, which has just left the first band.
    const int64_t now = start + 8 * kDayLength;
    std::vector<int64_t> ages;
    for (const int64_t t : kept) ages.push_back(now - t);
    std::sort(ages.begin(), ages.end());
    std::vector<int64_t> expected;
    for (int64_t a = 0; a < 2 * kHour; a += 10 * kMinute) expected.push_back(a);
    expected.push_back(2 * kHour);
    for (int64_t a = 2 * kHour + 10 * kMinute; a < kDayLength; a += kHour) expected.push_back(a);
    for (int64_t a = kDayLength + 10 * kMinute; a < 7 * kDayLength; a += kDayLength) expected.push_back(a);
    EXPECT_EQ(ages, expected);
}

// The game's own minute: the backup, then the history, as the clock of the game and the wall clock run.
TEST(SaveHistoryBands, TheGamesMinuteCopiesSaveSvIntoTheBands) {
    ScratchDir dir;
    DrivenGame g(dir.path());
    Game& game = *g.game;
    ASSERT_TRUE(NewGame(game, 1).ok);
    const int64_t start = g.now;
    game.settings.wall_clock = [&] { return start + game.clock.now() / 1000; };
    game.advance(150 * kMinute * 1000);

    // The backups at 60 s, 120 s, …: the first of each 10-minute slot copies (60 s, 600 s, 1200 s, …). After
    // 150 minutes the four copies no longer in the last 2 hours share an hour, and only its newest stays.
    std::vector<std::string> expected;
    for (int64_t k = 3; k <= 15; ++k) expected.push_back(HistoryName(start + 600 * k));
    EXPECT_EQ(ListHistoryNames(game), expected);
    for (const HistoryEntry& e : ReadHistory(game)) EXPECT_TRUE(e.ok) << e.name << ": " << e.error;
    EXPECT_EQ(HistoryFileBytes(HistoryDir(game) / expected.back()), HistoryFileBytes(BackupFilePath(game)));
}

TEST(SaveHistoryCopies, ADamagedSaveIsNeverCopiedAndTheOlderCopiesStay) {
    ScratchDir dir;
    DrivenGame g(dir.path());
    Game& game = *g.game;
    ASSERT_TRUE(NewGame(game, 1).ok);
    ASSERT_TRUE(KeepHistory(game).ok);
    const std::vector<std::string> before = ListHistoryNames(game);
    ASSERT_EQ(before.size(), 1u);

    std::vector<uint8_t> good = HistoryFileBytes(SaveFilePath(game));
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<uint8_t> scrambled = good;
    for (size_t i = scrambled.size() / 3; i < scrambled.size() / 3 + 64; ++i) scrambled[i] ^= 0x5a;
    for (const std::vector<uint8_t>& damaged : {cut, scrambled, std::vector<uint8_t>{}}) {
        // Days later the one copy would be thinned away, but a save that does not decode changes nothing.
        g.now += 9 * kDayLength;
        ASSERT_TRUE(WriteFileAtomically(SaveFilePath(game), damaged).ok);
        EXPECT_FALSE(KeepHistory(game).ok);
        EXPECT_FALSE(AddToHistory(game, damaged).ok);
        EXPECT_EQ(ListHistoryNames(game), before);
    }
}

TEST(SaveHistoryRestore, PutsTheCurrentGameIntoTheHistoryFirst) {
    ScratchDir dir;
    DrivenGame g(dir.path());
    Game& game = *g.game;
    ASSERT_TRUE(NewGame(game, 1).ok);
    const float old_level = game.state.character.dengji;
    ASSERT_TRUE(KeepHistory(game).ok);
    const std::string old_copy = ListHistoryNames(game).front();

    // Play on: a higher level and more gold, then restore the older copy a minute later.
    game.state.character.dengji = 12.000101f;
    game.state.character.jinbi = 4321;
    g.now += kMinute;
    const PersistResult restored = RestoreFromHistory(game, old_copy);
    ASSERT_TRUE(restored.ok) << restored.error;
    EXPECT_EQ(game.state.character.dengji, old_level);

    const std::vector<HistoryEntry> entries = ReadHistory(game);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, HistoryName(g.now));
    EXPECT_EQ(entries[0].dengji, 12.000101f);
    EXPECT_EQ(entries[0].jinbi, 4321);
    EXPECT_EQ(entries[1].name, old_copy);

    // Restoring in the same second as a copy was made keeps both: the new one takes the next free second.
    g.now = *HistoryTime(old_copy);
    ASSERT_TRUE(RestoreFromHistory(game, old_copy).ok);
    EXPECT_EQ(ListHistoryNames(game).size(), 3u);
    EXPECT_EQ(ListHistoryNames(game)[0], old_copy);
}

TEST(SaveHistoryRestore, RefusesANameThatIsNotACopyAndChangesNothing) {
    ScratchDir dir;
    DrivenGame g(dir.path());
    Game& game = *g.game;
    ASSERT_TRUE(NewGame(game, 1).ok);
    ASSERT_TRUE(KeepHistory(game).ok);
    WriteRaw(HistoryDir(game) / "20261201-000100.sv", "not a save");
    const std::vector<std::string> before = ListHistoryNames(game);
    game.state.character.jinbi = 777;
    for (const char* name : {"../save.sv", "save.sv", "20250101-000000.sv", "../history/20261201-000000.sv",
                             "", "20261201-000100.sv"}) {
        g.now += kMinute;
        EXPECT_FALSE(RestoreFromHistory(game, name).ok) << name;
        EXPECT_EQ(ListHistoryNames(game), before) << name;
        EXPECT_EQ(game.state.character.jinbi, 777) << name;
    }
}

TEST(SaveHistoryCarry, ExportWritesTheCurrentGameAndImportTakesOnlyAWholeGame) {
    ScratchDir dir;
    DrivenGame here(dir.path() / "here");
    DrivenGame there(dir.path() / "there");
    ASSERT_TRUE(NewGame(*here.game, 2).ok);
    ASSERT_TRUE(NewGame(*there.game, 3).ok);
    there.game->state.character.jinbi = 98765;
    const std::filesystem::path carried = dir.path() / "carried.sv";
    ASSERT_TRUE(ExportSave(*there.game, carried).ok);
    EXPECT_EQ(HistoryFileBytes(carried), HistoryFileBytes(SaveFilePath(*there.game)));

    Game& game = *here.game;
    const std::filesystem::path bad = dir.path() / "bad.sv";
    WriteRaw(bad, "\x01\x02 a file that is no save");
    // Far longer than any save (sparse, so it costs no disk): refused before it is read.
    const std::filesystem::path huge = dir.path() / "huge.sv";
    WriteRaw(huge, "");
    std::filesystem::resize_file(huge, 300u << 20);
    const std::map<std::filesystem::path, std::vector<uint8_t>> folder = FolderBytes(game.save_dir());
    for (const std::filesystem::path& refused : {bad, huge, dir.path() / "missing.sv"}) {
        const PersistResult r = ImportSave(game, refused);
        EXPECT_FALSE(r.ok) << refused;
        EXPECT_NE(r.error, "") << refused;
        EXPECT_EQ(FolderBytes(game.save_dir()), folder) << refused << ": a refused import writes nothing";
        EXPECT_EQ(game.state.character.gongfa, 2);
    }
    EXPECT_EQ(ImportSave(game, huge).error, "文件 huge.sv 太大，不是存档");

    const PersistResult imported = ImportSave(game, carried);
    ASSERT_TRUE(imported.ok) << imported.error;
    EXPECT_EQ(game.state.character.gongfa, 3);
    EXPECT_EQ(game.state.character.jinbi, 98765);
    const std::vector<HistoryEntry> kept = ReadHistory(game);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].ok);
    EXPECT_EQ(kept[0].map, "尚武村");
}

// Every way back to a saved game brings the working slots back as they were saved: a potion input, the piece
// in the enhancement slot and the lucky stones beside it.
TEST(SaveHistoryCarry, EveryWayBackBringsTheWorkingSlotsBack) {
    enum class Way { kLoadByHand, kRestore, kImport };
    for (const Way way : {Way::kLoadByHand, Way::kRestore, Way::kImport}) {
        SCOPED_TRACE(static_cast<int>(way));
        ScratchDir dir;
        DrivenGame g(dir.path() / "game");
        Game& game = *g.game;
        GameState& s = game.state;
        ASSERT_TRUE(NewGame(game, 1).ok);
        s.workbench.zhiyao[0] = BuildItemRecord("小麦");
        s.workbench.zhiyao_count[0] = 50;
        s.workbench.qianghua_zhuangbei = s.inventory.beibao[0];
        s.workbench.qianghua_zhuangbei.qianghua = 7;
        s.workbench.xingyunshi = BuildItemRecord("低级幸运石");
        s.workbench.xingyunshi_count = 3;
        const GameState saved = s;

        std::string copy;
        const std::filesystem::path carried = dir.path() / "carried.sv";
        switch (way) {
            case Way::kLoadByHand:
                SaveByHand(game);
                break;
            case Way::kRestore:
                ASSERT_TRUE(KeepCurrentGameInHistory(game).ok);
                copy = ListHistoryNames(game).front();
                break;
            case Way::kImport:
                ASSERT_TRUE(ExportSave(game, carried).ok);
                break;
        }
        s.workbench.zhiyao[0] = {};
        s.workbench.zhiyao_count[0] = 0;
        s.workbench.qianghua_zhuangbei = {};
        s.workbench.xingyunshi = {};
        s.workbench.xingyunshi_count = 0;
        g.now += kMinute;
        switch (way) {
            case Way::kLoadByHand:
                LoadByHand(game);
                break;
            case Way::kRestore:
                ASSERT_TRUE(RestoreFromHistory(game, copy).ok);
                break;
            case Way::kImport:
                ASSERT_TRUE(ImportSave(game, carried).ok);
                break;
        }
        EXPECT_EQ(s.workbench.zhiyao[0], saved.workbench.zhiyao[0]);
        EXPECT_EQ(s.workbench.zhiyao_count[0], 50);
        EXPECT_EQ(s.workbench.qianghua_zhuangbei, saved.workbench.qianghua_zhuangbei);
        EXPECT_EQ(s.workbench.xingyunshi, saved.workbench.xingyunshi);
        EXPECT_EQ(s.workbench.xingyunshi_count, 3);
    }
}

}  // namespace
}  // namespace mochuan
