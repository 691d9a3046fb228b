/*
 * Tests the save file end to end: a game state is saved, loaded into a second game in the same
 * folder, and compared field by field. Other tests pin down the file itself: 546 CR LF records in
 * code page 936, enciphered with RC4 at the same length, the same bytes on every save of an
 * unchanged game, and only the save and its side record left in the folder. A table of broken
 * files checks that each refused load names its fault on one line and leaves the game and the
 * broken file untouched. The backup, the flag file and the codec's refusal of an empty key are
 * tested last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <string>
#include <vector>

#include "flow/lifecycle.h"
#include "helpers/persist_states.h"
#include "inventory/backpack.h"
#include "persist/atomic_file.h"
#include "persist/gbk.h"
#include "persist/rc4.h"
#include "persist/save_file.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

using testing::Encipher;
using testing::FileContents;
using testing::GameIn;
using testing::Join;
using testing::Records;
using testing::SameBits;
using testing::SavedText;
using testing::ScratchDir;
using testing::WriteBytes;

// Every saved field, listed on its own (not through the file's row table), compared exactly.
void ExpectSavedFieldsEqual(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.character.gongfa, b.character.gongfa);
    // ASSERT rather than EXPECT because the loop below reads both backpacks up to a's beibao_last,
    // which is only valid if b loaded the same count.
    ASSERT_EQ(a.inventory.beibao_last, b.inventory.beibao_last);
    // beibao_last is an inclusive index, hence <=; with beibao_last 59 the loop compares 60 slots.
    for (size_t i = 0; i <= a.inventory.beibao_last; ++i) {
        EXPECT_EQ(a.inventory.beibao[i], b.inventory.beibao[i]) << "beibao " << i;
        EXPECT_TRUE(SameBits(a.inventory.beibao_count[i], b.inventory.beibao_count[i]))
            << "beibao_count " << i;
    }
    for (size_t i = 0; i < a.inventory.cangku.size(); ++i) {
        EXPECT_EQ(a.inventory.cangku[i], b.inventory.cangku[i]) << "cangku " << i;
        EXPECT_TRUE(SameBits(a.inventory.cangku_count[i], b.inventory.cangku_count[i]))
            << "cangku_count " << i;
    }
    // Only the first kSavedEquipSlots equipment slots are in the file, so later slots are not
    // compared.
    for (size_t i = 0; i < kSavedEquipSlots; ++i)
        EXPECT_EQ(a.inventory.zhuangbei[i], b.inventory.zhuangbei[i]) << "zhuangbei " << i;
    for (size_t i = 0; i < a.inventory.guajiyao.size(); ++i) {
        EXPECT_EQ(a.inventory.guajiyao[i], b.inventory.guajiyao[i]) << "guajiyao " << i;
        EXPECT_TRUE(SameBits(a.inventory.guajiyao_count[i], b.inventory.guajiyao_count[i]));
    }
    for (size_t i = 0; i < a.skills.jineng.size(); ++i) {
        EXPECT_TRUE(SameBits(a.skills.jineng[i].dengji, b.skills.jineng[i].dengji)) << "jineng " << i;
        EXPECT_TRUE(SameBits(a.skills.jineng[i].shulian, b.skills.jineng[i].shulian)) << "jineng " << i;
        EXPECT_TRUE(SameBits(a.skills.jineng[i].shulian_max, b.skills.jineng[i].shulian_max))
            << "jineng " << i;
    }
    // Map index 0 is not compared; unlock flags are checked from map 1 upward.
    for (size_t m = 1; m < a.world.ditu_jiesuo.size(); ++m)
        EXPECT_EQ(a.world.ditu_jiesuo[m], b.world.ditu_jiesuo[m]) << "map " << m;
    for (size_t k = 0; k < a.plots.size(); ++k) {
        for (size_t i = 0; i < kPlotCount; ++i) EXPECT_EQ(a.plots[k][i].opened, b.plots[k][i].opened);
    }
    EXPECT_EQ(a.cooldowns.fuben.shi, b.cooldowns.fuben.shi);
    EXPECT_EQ(a.cooldowns.fuben.fen, b.cooldowns.fuben.fen);
    EXPECT_EQ(a.cooldowns.fuben.miao, b.cooldowns.fuben.miao);
    EXPECT_EQ(a.cooldowns.boss.shi, b.cooldowns.boss.shi);
    EXPECT_EQ(a.cooldowns.boss.fen, b.cooldowns.boss.fen);
    EXPECT_EQ(a.cooldowns.boss.miao, b.cooldowns.boss.miao);
    // Pointers to members let one loop check every float field of the character and print both
    // values on failure; a new saved Character float has to be added to this list to be covered.
    const float Character::*character[] = {
        &Character::dengji,        &Character::jingyan_now,   &Character::jingyan_max,
        &Character::shengming_now, &Character::shengming_max, &Character::tili_now,
        &Character::tili_max,      &Character::shengwang,     &Character::jinbi,
        &Character::yuanbao,       &Character::zhaojia,       &Character::neili,
        &Character::tizhi,         &Character::minjie,        &Character::ronglianzhi};
    for (const auto field : character) {
        EXPECT_TRUE(SameBits(a.character.*field, b.character.*field))
            << a.character.*field << " vs " << b.character.*field;
    }
    const float Achievements::*counts[] = {
        &Achievements::shengli_cishu,         &Achievements::boss_cishu,
        &Achievements::fuben_cishu,           &Achievements::qianghua_chenggong_cishu,
        &Achievements::qianghua_shibai_cishu, &Achievements::ronglian_cishu,
        &Achievements::zhizhuang_cishu,       &Achievements::zhiyao_cishu,
        &Achievements::shengwang_leiji};
    for (const auto field : counts) {
        EXPECT_TRUE(SameBits(a.achievements.*field, b.achievements.*field))
            << a.achievements.*field << " vs " << b.achievements.*field;
    }
    // Achievement lines are indexed 1..10; index 0 is not compared.
    for (size_t k = 1; k <= 10; ++k) {
        EXPECT_EQ(a.achievements.chengjiu_jieduan[k], b.achievements.chengjiu_jieduan[k]) << "line " << k;
        // Tiers the file holds: 1..10 of every line, 11..15 of all but lines 1 and 7, 11..14 of line
        // 1, 16..25 of 2.
        for (size_t t = 1; t <= 25; ++t) {
            const bool saved = t <= 10 || (t <= 15 && k != 1 && k != 7) || (k == 1 && t <= 14) || k == 2;
            if (saved) {
                EXPECT_EQ(a.achievements.chengjiu_lingqu[k][t], b.achievements.chengjiu_lingqu[k][t])
                    << k << "," << t;
            }
        }
    }
    // The file carries filler cells 0..50 except 48.
    for (size_t k = 0; k <= 50; ++k) {
        if (k != 48) {
            EXPECT_TRUE(SameBits(a.filler[k], b.filler[k])) << "filler " << k;
        }
    }
}

// Each test gets a fresh scratch folder and a Game rooted in it; save_sv is the path SaveGame and
// LoadGame use for that game.
class SaveFileTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::unique_ptr<Game> game = GameIn(dir.path());
    std::filesystem::path save_sv() const { return SaveFilePath(*game); }
};

TEST_F(SaveFileTest, SaveThenLoadReproducesEverySavedField) {
    testing_states::StockedGame(game->state, 11, 3);
    // The stocked game must hold a description with a line break at slot 30 and an empty slot 50,
    // so the round trip covers both cases.
    ASSERT_TRUE(game->state.inventory.beibao[30].miaoshu.find('\n') != std::string::npos);
    ASSERT_TRUE(game->state.inventory.beibao[50].empty());
    const PersistResult saved = SaveGame(*game);
    ASSERT_TRUE(saved.ok) << saved.error;
    // The session's saving flag must be cleared once SaveGame returns.
    EXPECT_FALSE(game->state.session.cundang_zhong);

    // The second game shares the folder, so it loads the file just written rather than a save of
    // its own.
    auto other = GameIn(dir.path(), 99);
    const PersistResult loaded = LoadGame(*other);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_FALSE(loaded.file_missing);
    // The loading flag must likewise be cleared once LoadGame returns.
    EXPECT_FALSE(other->state.session.dudang_zhong);
    ExpectSavedFieldsEqual(game->state, other->state);
    // An emptied equipment slot keeps its True kind flag through the file; an unused backpack slot its False.
    EXPECT_FALSE(other->state.inventory.beibao[50].is_equipment);
}

TEST_F(SaveFileTest, EmptiedEquipmentSlotIsWrittenAsEquipment) {
    testing_states::NewCharacter(game->state, 3, 1);
    // The slot emptied by ClearEquipmentSlot must come back flagged as equipment, while slot 3,
    // which the test leaves alone, loads with the flag false.
    ClearEquipmentSlot(game->state, 2);
    ASSERT_TRUE(SaveGame(*game).ok);
    auto other = GameIn(dir.path());
    ASSERT_TRUE(LoadGame(*other).ok);
    EXPECT_TRUE(other->state.inventory.zhuangbei[2].is_equipment);
    EXPECT_FALSE(other->state.inventory.zhuangbei[3].is_equipment);
}

TEST_F(SaveFileTest, NewGameFileIs546LinesOfCodePage936) {
    testing_states::NewCharacter(game->state, 8, 4);
    ASSERT_TRUE(SaveGame(*game).ok);
    std::vector<uint8_t> bytes = FileContents(save_sv());
    // The file is deciphered in place with the game's key, then decoded from code page 936 to
    // UTF-8 before its records are counted.
    Rc4Apply(bytes, "qorvatlenk");
    const GbkText text = DecodeGbk(bytes);
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(Records(text.utf8).size(), 546u);
    // Counts every LF and those preceded by CR; equal counts mean there is no bare LF, and a final
    // LF means the last record is terminated too.
    size_t crlf = 0, lf = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lf;
            if (i > 0 && bytes[i - 1] == '\r') ++crlf;
        }
    }
    EXPECT_EQ(crlf, 546u);
    EXPECT_EQ(lf, crlf) << "every line ends in CR LF";
    EXPECT_EQ(bytes.back(), '\n');
    // Chinese names are two bytes each in code page 936: the file is not UTF-8.
    const GbkBytes name = EncodeGbk("低级幸运石");
    // Finding the GBK encoding of an item name among the deciphered bytes shows names are stored
    // in code page 936.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), name.bytes.begin(), name.bytes.end()), bytes.end());
}

TEST_F(SaveFileTest, NoPlainTextOrTemporaryFileIsLeft) {
    testing_states::NewCharacter(game->state, 8, 4);
    ASSERT_TRUE(SaveGame(*game).ok);
    ASSERT_TRUE(LoadGame(*game).ok);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(game->save_dir()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    // Only the save and its side record.
    const std::string record =
        SideRecordPath(game->save_dir(), SaveFingerprint(ReadWholeFile(save_sv()).bytes)).filename();
    EXPECT_EQ(names, (std::vector<std::string>{"save.sv", record}));
    // No temporary file may remain at this fixed path either.
    EXPECT_FALSE(std::filesystem::exists("/tmp/temp.tm"));
}

TEST_F(SaveFileTest, TwoSavesOfAnUnchangedGameAreIdentical) {
    testing_states::StockedGame(game->state, 4, 2);
    ASSERT_TRUE(SaveGame(*game).ok);
    const auto first = FileContents(save_sv());
    ASSERT_TRUE(SaveGame(*game).ok);
    // An unchanged game must give a byte-for-byte identical file.
    EXPECT_EQ(FileContents(save_sv()), first);
    // The file is the cipher over the plain text: same length, no header.
    std::string plain;
    // WriteSaveText gives the plain text; its GBK length matching the file's length shows the
    // cipher keeps length and adds nothing.
    ASSERT_TRUE(WriteSaveText(game->state, plain).ok);
    EXPECT_EQ(first.size(), EncodeGbk(plain).bytes.size());
}

TEST_F(SaveFileTest, SaveCreatesTheSaveFolderAndReportsAFolderItCannotMake) {
    ASSERT_FALSE(std::filesystem::exists(game->save_dir()));
    EXPECT_TRUE(SaveGame(*game).ok);
    EXPECT_TRUE(std::filesystem::exists(save_sv()));

    // A regular file stands where the second game's folder would be made, so creating the save
    // folder under it must fail.
    WriteBytes(dir.path() / "blocker", {'x'});
    auto blocked = GameIn(dir.path() / "blocker");
    const PersistResult r = SaveGame(*blocked);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // A failed save must still clear the saving flag.
    EXPECT_FALSE(blocked->state.session.cundang_zhong);
}

// what labels the case in failure output; message_part is a substring the load error must contain.
struct BrokenFile {
    const char* what;
    // Turns the good plain text into the bytes of save.sv.
    std::vector<uint8_t> (*make)(const std::string& plain);
    const char* message_part;
};

// Replaces the 0-based field-th comma-separated value of one record and rejoins all records.
// Example: record "1,2,3", field 1, value "x": start moves just past the first comma, end is the
// next comma, giving "1,x,3"; for the last field end is npos and the rest of the record is
// replaced.
std::string ReplaceField(const std::string& plain, size_t record, size_t field, const std::string& value) {
    std::vector<std::string> records = Records(plain);
    std::string& r = records[record];
    size_t start = 0;
    for (size_t k = 0; k < field; ++k) start = r.find(',', start) + 1;
    const size_t end = r.find(',', start);
    r.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
    return Join(records, records.size());
}

// Record indexes (0-based) of a file with beibao_last = 59.
constexpr size_t kRow24 = 523;  // the dungeon clock and ingots
// Indexes are 0-based while the error messages count rows from 1, so record 525 is reported as row
// 526.
constexpr size_t kRow26 = 525;  // the primaries, gold and level

const BrokenFile kBrokenFiles[] = {
    {"truncated file",
     [](const std::string& plain) {
         auto b = Encipher(plain);
         // Halving the enciphered bytes cuts the text in the middle of a record.
         b.resize(b.size() / 2);
         return b;
     },
     "已损坏"},
    {"random bytes",
     [](const std::string&) {
         // A fixed seed gives the same bytes on every run.
         SeededRandom r(42);
         std::vector<uint8_t> b(20000);
         for (auto& x : b) x = static_cast<uint8_t>(r.next() * 256);
         return b;
     },
     "已损坏"},
    {"enciphered with another key", [](const std::string& plain) { return Encipher(plain, "another"); },
     "已损坏"},
    {"non-number where gold stands",
     [](const std::string& plain) { return Encipher(ReplaceField(plain, kRow26, 6, "abc")); },
     "第 526 行第 7 个值“abc”不是数字"},
    {"text where a Single stands",
     [](const std::string& plain) { return Encipher(ReplaceField(plain, kRow26, 0, "\"5\"")); },
     "第 526 行第 1 个值“5”不是数字"},
    {"short row 24",
     [](const std::string& plain) {
         auto records = Records(plain);
         // Erasing from the last comma drops the final value of row 24, leaving 7 of its 8.
         records[kRow24].erase(records[kRow24].rfind(','));
         return Encipher(Join(records, records.size()));
     },
     "第 524 行只有 7 个值，应有 8 个"},
    {"long row 1", [](const std::string& plain) { return Encipher("9," + plain); },
     "第 1 行有 7 个值，应有 6 个"},
    {"file ends in the backpack rows",
     [](const std::string& plain) { return Encipher(Join(Records(plain), 100)); },
     "文件提前结束，缺少第 101 行"},
    {"file ends after row 25",
     [](const std::string& plain) { return Encipher(Join(Records(plain), kRow26)); }, "缺少第 526 行"},
    {"backpack of 201 slots",
     [](const std::string& plain) { return Encipher(ReplaceField(plain, 0, 3, "200")); },
     "背包格数 200 超出 0..119"},
    {"Byte out of range", [](const std::string& plain) { return Encipher(ReplaceField(plain, 2, 2, "300")); },
     "第 3 行第 3 个值“300”超出范围"},
    {"not a Boolean", [](const std::string& plain) { return Encipher(ReplaceField(plain, 1, 0, "#MAYBE#")); },
     "不是 #TRUE# 或 #FALSE#"},
    {"unquoted text", [](const std::string& plain) { return Encipher(ReplaceField(plain, 62, 2, "武器")); },
     "不是带引号的文本"},
    {"lead byte cut off at the end",
     [](const std::string& plain) {
         // A lone lead byte after the last record has no trail byte; enciphering it with the
         // game's key means only the GBK decode can reject it.
         GbkBytes gbk = EncodeGbk(plain);
         gbk.bytes.push_back(0xB1);
         Rc4Apply(gbk.bytes, "qorvatlenk");
         return gbk.bytes;
     },
     "不完整"},
    {"empty file", [](const std::string&) { return std::vector<uint8_t>{}; }, "save.sv 是空的"},
};

TEST_F(SaveFileTest, BrokenFilesAreRefusedAndChangeNothing) {
    // on_disk only supplies the good plain text each broken file starts from; it differs from
    // game's state, so a load that applied even part of a file would show in the checks.
    GameState on_disk;
    testing_states::NewCharacter(on_disk, 1, 2);
    std::string plain;
    ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
    ASSERT_EQ(Records(plain).size(), 546u);

    testing_states::StockedGame(game->state, 6, 4);
    // A running combat timer and a changed monster's health lie outside the saved text, so
    // checking them shows a refused load resets nothing else in the game.
    game->clock.start(TimerId::Tim_zhandou);
    game->state.fight.guaiwu[1].shengming_now = 30;
    const std::string before = SavedText(game->state);

    // Each case overwrites save.sv and loads into the same game, so a case that changed state
    // would also fail every later case.
    for (const BrokenFile& c : kBrokenFiles) {
        const std::vector<uint8_t> bytes = c.make(plain);
        WriteBytes(save_sv(), bytes);
        const PersistResult r = LoadGame(*game);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.message_part), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what << ": one line";
        EXPECT_EQ(SavedText(game->state), before) << c.what;
        EXPECT_TRUE(game->clock.enabled(TimerId::Tim_zhandou)) << c.what;
        EXPECT_EQ(game->state.fight.guaiwu[1].shengming_now, 30) << c.what;
        EXPECT_FALSE(game->state.session.dudang_zhong) << c.what;
        EXPECT_EQ(FileContents(save_sv()), bytes) << c.what << ": the broken file stays";
    }
}

TEST_F(SaveFileTest, BackupCopiesAGoodSaveAndNeverReplacesItWithABadOne) {
    testing_states::StockedGame(game->state, 5, 2);
    ASSERT_TRUE(SaveGame(*game).ok);
    // The backup must equal save.sv byte for byte.
    ASSERT_TRUE(BackupSaveFile(*game).ok);
    const auto good = FileContents(save_sv());
    EXPECT_EQ(FileContents(BackupFilePath(*game)), good);
    EXPECT_TRUE(BackupFilePath(*game).filename().u8string() == u8"备份.sv");

    // Three bytes that do not decode: the backup must be refused and the earlier good copy kept.
    WriteBytes(save_sv(), {1, 2, 3});
    const PersistResult broken = BackupSaveFile(*game);
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("备份未更新"), std::string::npos) << broken.error;
    EXPECT_EQ(FileContents(BackupFilePath(*game)), good);

    // A missing save is refused the same way.
    std::filesystem::remove(save_sv());
    EXPECT_FALSE(BackupSaveFile(*game).ok);
    EXPECT_EQ(FileContents(BackupFilePath(*game)), good);

    // The backup loads as the game it copied.
    auto other = GameIn(dir.path());
    // LoadGameFrom reads the given path instead of save.sv.
    const PersistResult r = LoadGameFrom(*other, BackupFilePath(*game));
    ASSERT_TRUE(r.ok) << r.error;
    ExpectSavedFieldsEqual(game->state, other->state);
}

TEST_F(SaveFileTest, FlagFile) {
    const auto save_dir = game->save_dir();
    // An absent flag file reads as false.
    EXPECT_FALSE(ReadFlagFile(save_dir));
    ASSERT_TRUE(WriteFlagFile(save_dir).ok);
    EXPECT_EQ(FileContents(FlagFilePath(save_dir)),
              (std::vector<uint8_t>{'#', 'T', 'R', 'U', 'E', '#', '\r', '\n'}));
    EXPECT_TRUE(ReadFlagFile(save_dir));
    // Only the exact marker counts: #FALSE#, an empty file, TRUE without the hashes and other text
    // all read false, while the marker without CR LF still reads true.
    for (const std::string text : {"#FALSE#\r\n", "", "TRUE", "garbage\r\n"}) {
        WriteBytes(FlagFilePath(save_dir), {text.begin(), text.end()});
        EXPECT_FALSE(ReadFlagFile(save_dir)) << text;
    }
    WriteBytes(FlagFilePath(save_dir), {'#', 'T', 'R', 'U', 'E', '#'});
    EXPECT_TRUE(ReadFlagFile(save_dir)) << "no line end";
}

// Encoding and decoding both report failure for an empty key, whatever the state or bytes.
TEST(SaveFileCodec, EmptyKeyIsRefused) {
    GameState s;
    std::vector<uint8_t> out;
    EXPECT_FALSE(EncodeSaveFile(s, "", out).ok);
    EXPECT_FALSE(DecodeSaveFile(std::vector<uint8_t>{1, 2}, "", s).ok);
}

}  // namespace
}  // namespace mochuan
