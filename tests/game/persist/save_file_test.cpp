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

using testing::GameIn;
using testing::SavedText;
using testing::ScratchDir;

std::vector<uint8_t> FileContents(const std::filesystem::path& p) {
    const FileBytes f = ReadWholeFile(p);
    EXPECT_TRUE(f.ok) << f.error;
    return f.bytes;
}

void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Enciphers a plain UTF-8 save text the way the game does, so that a test can damage the text first.
std::vector<uint8_t> Encipher(const std::string& utf8, std::string_view key = "qorvatlenk") {
    GbkBytes gbk = EncodeGbk(utf8);
    EXPECT_TRUE(gbk.ok) << gbk.error;
    Rc4Apply(gbk.bytes, key);
    return gbk.bytes;
}

// The records of a save text, split at line ends outside quotes.
std::vector<std::string> Records(const std::string& text) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text.compare(i, 2, "\r\n") == 0) {
            out.push_back({});
            ++i;
            continue;
        }
        out.back() += text[i];
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

std::string Join(const std::vector<std::string>& records, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < records.size(); ++i) out += records[i] + "\r\n";
    return out;
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Every saved field, listed on its own (not through the file's row table), compared exactly.
void ExpectSavedFieldsEqual(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.gongfa, b.gongfa);
    ASSERT_EQ(a.beibao_last, b.beibao_last);
    for (size_t i = 0; i <= a.beibao_last; ++i) {
        EXPECT_EQ(a.beibao[i], b.beibao[i]) << "beibao " << i;
        EXPECT_TRUE(SameBits(a.beibao_count[i], b.beibao_count[i])) << "beibao_count " << i;
    }
    for (size_t i = 0; i < a.cangku.size(); ++i) {
        EXPECT_EQ(a.cangku[i], b.cangku[i]) << "cangku " << i;
        EXPECT_TRUE(SameBits(a.cangku_count[i], b.cangku_count[i])) << "cangku_count " << i;
    }
    for (size_t i = 0; i < kSavedEquipSlots; ++i)
        EXPECT_EQ(a.zhuangbei[i], b.zhuangbei[i]) << "zhuangbei " << i;
    for (size_t i = 0; i < a.guajiyao.size(); ++i) {
        EXPECT_EQ(a.guajiyao[i], b.guajiyao[i]) << "guajiyao " << i;
        EXPECT_TRUE(SameBits(a.guajiyao_count[i], b.guajiyao_count[i]));
    }
    for (size_t i = 0; i < a.jineng.size(); ++i) {
        EXPECT_TRUE(SameBits(a.jineng[i].dengji, b.jineng[i].dengji)) << "jineng " << i;
        EXPECT_TRUE(SameBits(a.jineng[i].shulian, b.jineng[i].shulian)) << "jineng " << i;
        EXPECT_TRUE(SameBits(a.jineng[i].shulian_max, b.jineng[i].shulian_max)) << "jineng " << i;
    }
    for (size_t m = 1; m < a.ditu_jiesuo.size(); ++m)
        EXPECT_EQ(a.ditu_jiesuo[m], b.ditu_jiesuo[m]) << "map " << m;
    EXPECT_EQ(a.tiandi_kaihuang, b.tiandi_kaihuang);
    EXPECT_EQ(a.kuangshan_kaishan, b.kuangshan_kaishan);
    EXPECT_EQ(a.siyang_kaiquan, b.siyang_kaiquan);
    EXPECT_EQ(a.fuben_lengque_shi, b.fuben_lengque_shi);
    EXPECT_EQ(a.fuben_lengque_fen, b.fuben_lengque_fen);
    EXPECT_EQ(a.fuben_lengque_miao, b.fuben_lengque_miao);
    EXPECT_EQ(a.boss_lengque_shi, b.boss_lengque_shi);
    EXPECT_EQ(a.boss_lengque_fen, b.boss_lengque_fen);
    EXPECT_EQ(a.boss_lengque_miao, b.boss_lengque_miao);
    const float GameState::*singles[] = {&GameState::dengji,
                                         &GameState::jingyan_now,
                                         &GameState::jingyan_max,
                                         &GameState::shengming_now,
                                         &GameState::shengming_max,
                                         &GameState::tili_now,
                                         &GameState::tili_max,
                                         &GameState::shengwang,
                                         &GameState::jinbi,
                                         &GameState::yuanbao,
                                         &GameState::zhaojia,
                                         &GameState::neili,
                                         &GameState::tizhi,
                                         &GameState::minjie,
                                         &GameState::ronglianzhi,
                                         &GameState::shengli_cishu,
                                         &GameState::boss_cishu,
                                         &GameState::fuben_cishu,
                                         &GameState::qianghua_chenggong_cishu,
                                         &GameState::qianghua_shibai_cishu,
                                         &GameState::ronglian_cishu,
                                         &GameState::zhizhuang_cishu,
                                         &GameState::zhiyao_cishu,
                                         &GameState::shengwang_leiji};
    for (const auto field : singles)
        EXPECT_TRUE(SameBits(a.*field, b.*field)) << a.*field << " vs " << b.*field;
    for (size_t k = 1; k <= 10; ++k) {
        EXPECT_EQ(a.chengjiu_jieduan[k], b.chengjiu_jieduan[k]) << "line " << k;
        // Tiers the file holds: 1..10 of every line, 11..15 of all but lines 1 and 7, 11..14 of line
        // 1, 16..25 of 2.
        for (size_t t = 1; t <= 25; ++t) {
            const bool saved = t <= 10 || (t <= 15 && k != 1 && k != 7) || (k == 1 && t <= 14) || k == 2;
            if (saved) {
                EXPECT_EQ(a.chengjiu_lingqu[k][t], b.chengjiu_lingqu[k][t]) << k << "," << t;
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

class SaveFileTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    std::unique_ptr<Game> game = GameIn(dir.path());
    std::filesystem::path save_sv() const { return SaveFilePath(*game); }
};

TEST_F(SaveFileTest, SaveThenLoadReproducesEverySavedField) {
    testing_states::StockedGame(game->state, 11, 3);
    ASSERT_TRUE(game->state.beibao[30].miaoshu.find('\n') != std::string::npos);
    ASSERT_TRUE(game->state.beibao[50].empty());
    const PersistResult saved = SaveGame(*game);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_FALSE(game->state.cundang_zhong);

    auto other = GameIn(dir.path(), 99);
    const PersistResult loaded = LoadGame(*other);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_FALSE(loaded.file_missing);
    EXPECT_FALSE(other->state.dudang_zhong);
    ExpectSavedFieldsEqual(game->state, other->state);
    // An emptied equipment slot keeps its True kind flag through the file; an unused backpack slot its False.
    EXPECT_FALSE(other->state.beibao[50].is_equipment);
}

TEST_F(SaveFileTest, EmptiedEquipmentSlotIsWrittenAsEquipment) {
    testing_states::NewCharacter(game->state, 3, 1);
    ClearEquipmentSlot(game->state, 2);
    ASSERT_TRUE(SaveGame(*game).ok);
    auto other = GameIn(dir.path());
    ASSERT_TRUE(LoadGame(*other).ok);
    EXPECT_TRUE(other->state.zhuangbei[2].is_equipment);
    EXPECT_FALSE(other->state.zhuangbei[3].is_equipment);
}

TEST_F(SaveFileTest, NewGameFileIs546LinesOfCodePage936) {
    testing_states::NewCharacter(game->state, 8, 4);
    ASSERT_TRUE(SaveGame(*game).ok);
    std::vector<uint8_t> bytes = FileContents(save_sv());
    Rc4Apply(bytes, "qorvatlenk");
    const GbkText text = DecodeGbk(bytes);
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(Records(text.utf8).size(), 546u);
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
    EXPECT_FALSE(std::filesystem::exists("/tmp/temp.tm"));
}

TEST_F(SaveFileTest, TwoSavesOfAnUnchangedGameAreIdentical) {
    testing_states::StockedGame(game->state, 4, 2);
    ASSERT_TRUE(SaveGame(*game).ok);
    const auto first = FileContents(save_sv());
    ASSERT_TRUE(SaveGame(*game).ok);
    EXPECT_EQ(FileContents(save_sv()), first);
    // The file is the cipher over the plain text: same length, no header.
    std::string plain;
    ASSERT_TRUE(WriteSaveText(game->state, plain).ok);
    EXPECT_EQ(first.size(), EncodeGbk(plain).bytes.size());
}

TEST_F(SaveFileTest, SaveCreatesTheSaveFolderAndReportsAFolderItCannotMake) {
    ASSERT_FALSE(std::filesystem::exists(game->save_dir()));
    EXPECT_TRUE(SaveGame(*game).ok);
    EXPECT_TRUE(std::filesystem::exists(save_sv()));

    WriteBytes(dir.path() / "blocker", {'x'});
    auto blocked = GameIn(dir.path() / "blocker");
    const PersistResult r = SaveGame(*blocked);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(blocked->state.cundang_zhong);
}

struct BrokenFile {
    const char* what;
    // Turns the good plain text into the bytes of save.sv.
    std::vector<uint8_t> (*make)(const std::string& plain);
    const char* message_part;
};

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
constexpr size_t kRow26 = 525;  // the primaries, gold and level

const BrokenFile kBrokenFiles[] = {
    {"truncated file",
     [](const std::string& plain) {
         auto b = Encipher(plain);
         b.resize(b.size() / 2);
         return b;
     },
     "已损坏"},
    {"random bytes",
     [](const std::string&) {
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
         GbkBytes gbk = EncodeGbk(plain);
         gbk.bytes.push_back(0xB1);
         Rc4Apply(gbk.bytes, "qorvatlenk");
         return gbk.bytes;
     },
     "不完整"},
    {"empty file", [](const std::string&) { return std::vector<uint8_t>{}; }, "save.sv 是空的"},
};

TEST_F(SaveFileTest, BrokenFilesAreRefusedAndChangeNothing) {
    GameState on_disk;
    testing_states::NewCharacter(on_disk, 1, 2);
    std::string plain;
    ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
    ASSERT_EQ(Records(plain).size(), 546u);

    testing_states::StockedGame(game->state, 6, 4);
    game->clock.start(TimerId::Tim_zhandou);
    game->state.guaiwu[1].shengming_now = 30;
    const std::string before = SavedText(game->state);

    for (const BrokenFile& c : kBrokenFiles) {
        const std::vector<uint8_t> bytes = c.make(plain);
        WriteBytes(save_sv(), bytes);
        const PersistResult r = LoadGame(*game);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.message_part), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what << ": one line";
        EXPECT_EQ(SavedText(game->state), before) << c.what;
        EXPECT_TRUE(game->clock.enabled(TimerId::Tim_zhandou)) << c.what;
        EXPECT_EQ(game->state.guaiwu[1].shengming_now, 30) << c.what;
        EXPECT_FALSE(game->state.dudang_zhong) << c.what;
        EXPECT_EQ(FileContents(save_sv()), bytes) << c.what << ": the broken file stays";
    }
}

TEST_F(SaveFileTest, MissingSaveReadsNothingAndRebuilds) {
    testing_states::StockedGame(game->state, 6, 4);
    game->state.beibao_jiesuo.fill(false);
    game->clock.start(TimerId::Tim_zhandou);
    const ItemRecord plant = game->state.beibao[30];
    const PersistResult r = LoadGame(*game);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.file_missing);
    EXPECT_EQ(game->state.beibao[30], plant);
    EXPECT_EQ(game->state.jinbi, 123456789.0f);
    EXPECT_TRUE(game->state.beibao_jiesuo[75]);
    EXPECT_FALSE(game->state.beibao_jiesuo[76]);
    EXPECT_FALSE(game->clock.enabled(TimerId::Tim_zhandou));
    EXPECT_FALSE(std::filesystem::exists(save_sv())) << "a load never writes";
}

TEST_F(SaveFileTest, FileEndingAfterRow27LoadsAndKeepsTheAchievements) {
    GameState on_disk;
    testing_states::StockedGame(on_disk, 3, 1);
    on_disk.shengming_now = 999.5f;
    std::string plain;
    ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
    const auto records = Records(plain);
    const size_t row27_end = records.size() - 19;  // rows 28..33 take 19 lines

    testing_states::NewCharacter(game->state, 9, 2);
    game->state.chengjiu_jieduan[3] = 7;
    game->state.shengli_cishu = 4242;
    game->state.chengjiu_lingqu[2][20] = true;
    WriteBytes(save_sv(), Encipher(Join(records, row27_end)));
    const PersistResult r = LoadGame(*game);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game->state.shengming_now, 999.5f);
    EXPECT_EQ(game->state.jinbi, on_disk.jinbi);
    EXPECT_EQ(game->state.chengjiu_jieduan[3], 7);
    EXPECT_EQ(game->state.shengli_cishu, 4242);
    EXPECT_TRUE(game->state.chengjiu_lingqu[2][20]);
}

TEST_F(SaveFileTest, FromRow27OnABadOrMissingValueKeepsItsValue) {
    GameState on_disk;
    testing_states::StockedGame(on_disk, 3, 1);
    std::string plain;
    ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
    auto records = Records(plain);
    const size_t row27 = records.size() - 20;
    const size_t row28 = row27 + 1;
    const size_t row29 = row27 + 2;
    records[row27] = records[row27].substr(0, records[row27].find(','));  // only shengming_now is left
    records[row28] = "1,oops,#TRUE#,4,5";                                 // a bad value, a wrong kind, short
    records[row29] += ",17,18";                                           // extra values are ignored

    testing_states::NewCharacter(game->state, 9, 2);
    game->state.jingyan_max = 321;
    game->state.chengjiu_jieduan.fill(9);
    WriteBytes(save_sv(), Encipher(Join(records, records.size())));
    const PersistResult r = LoadGame(*game);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(game->state.shengming_now, on_disk.shengming_now);
    EXPECT_EQ(game->state.jingyan_max, 321);
    // Row 27's ronglianzhi is gone, so row 25's copy stands.
    EXPECT_EQ(game->state.ronglianzhi, on_disk.ronglianzhi);
    EXPECT_EQ(game->state.chengjiu_jieduan[1], 1);
    EXPECT_EQ(game->state.chengjiu_jieduan[2], 9);
    EXPECT_EQ(game->state.chengjiu_jieduan[3], 9);
    EXPECT_EQ(game->state.chengjiu_jieduan[4], 4);
    EXPECT_EQ(game->state.chengjiu_jieduan[6], 9);
    EXPECT_EQ(game->state.shengwang_leiji, on_disk.shengwang_leiji);
}

struct CooldownCase {
    int16_t fuben[3];
    int16_t boss[3];
    bool tim_fuben;
    bool tim_boss;
};

TEST_F(SaveFileTest, LoadRestartsTheCooldownCountdownsAndLeavesEveryFight) {
    const CooldownCase cases[] = {
        {{0, 1, 0}, {0, 0, 0}, false, false},  // a sum of 1 is not above 1
        {{0, 0, 1}, {0, 0, 1}, false, true},   // the boss one restarts at one second
        {{0, 0, 2}, {0, 0, 0}, true, false},  {{1, 0, 0}, {0, 15, 0}, false, true},
        {{0, 9, 59}, {1, 0, 0}, true, true},
    };
    for (const CooldownCase& c : cases) {
        GameState on_disk;
        testing_states::NewCharacter(on_disk, 1, 1);
        on_disk.fuben_lengque_shi = c.fuben[0];
        on_disk.fuben_lengque_fen = c.fuben[1];
        on_disk.fuben_lengque_miao = c.fuben[2];
        on_disk.boss_lengque_shi = c.boss[0];
        on_disk.boss_lengque_fen = c.boss[1];
        on_disk.boss_lengque_miao = c.boss[2];
        std::string plain;
        ASSERT_TRUE(WriteSaveText(on_disk, plain).ok);
        WriteBytes(save_sv(), Encipher(plain));

        auto g = GameIn(dir.path());
        for (const TimerId id : {TimerId::Tim_zhandou, TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss,
                                 TimerId::Tim_zhongzhi2, TimerId::Tim_siyang0})
            g->clock.start(id);
        g->state.guaiwu_count = 3;
        g->state.fuben_boshu = 12;  // a dungeon run was going on
        g->state.shuaguai = 2;
        g->state.guaji_zhong = true;
        g->state.guaiwu[2].shengming_now = 50;
        g->state.guaiwu_display[2].caption = "王书之(lv7)";
        g->state.tiandi_zhuangtai[1] = 2;
        g->state.kuangshan_zhuangtai[3] = 1;
        g->state.dirty_flags = 0;
        ASSERT_TRUE(LoadGame(*g).ok);
        EXPECT_EQ(g->clock.enabled(TimerId::Tim_fuben), c.tim_fuben) << c.fuben[1] << ":" << c.fuben[2];
        EXPECT_EQ(g->clock.enabled(TimerId::Tim_Boss), c.tim_boss) << c.boss[1] << ":" << c.boss[2];
        for (const TimerId id : {TimerId::Tim_zhandou, TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss,
                                 TimerId::Tim_zhongzhi2, TimerId::Tim_siyang0})
            EXPECT_FALSE(g->clock.enabled(id));
        EXPECT_TRUE(g->clock.enabled(TimerId::Timer1));
        EXPECT_EQ(g->state.fuben_ready, !c.tim_fuben);
        EXPECT_EQ(g->state.boss_ready, !c.tim_boss);
        EXPECT_EQ(g->state.guaiwu_count, 1);
        EXPECT_EQ(g->state.fuben_boshu, 0) << "the next run starts at wave 1";
        EXPECT_EQ(g->state.shuaguai, 0);
        EXPECT_FALSE(g->state.guaji_zhong) << "the idle button reads 开始挂机";
        for (const MonsterRecord& m : g->state.guaiwu) EXPECT_EQ(m, MonsterRecord{});
        EXPECT_TRUE(g->state.guaiwu_display[2].caption.empty());
        EXPECT_EQ(g->state.tiandi_zhuangtai[1], 0);
        EXPECT_EQ(g->state.kuangshan_zhuangtai[3], 0);
        EXPECT_EQ(g->state.dirty_flags, dirty::kAll);
        EXPECT_GT(g->state.pugong, 0) << "statistics recomputed";
    }
}

TEST_F(SaveFileTest, LoadRebuildsUnlockedSlotsAndEmptiesSlotsAboveTheLastOne) {
    testing_states::NewCharacter(game->state, 2, 3);
    ASSERT_TRUE(SaveGame(*game).ok);
    // A running game with more slots open and an item in slot 100, then 读档 of the smaller save.
    game->state.beibao_last = 119;
    game->state.beibao_jiesuo.fill(true);
    game->state.beibao[100] = BuildItemRecord("小麦");
    game->state.beibao_count[100] = 5;
    ASSERT_TRUE(LoadGame(*game).ok);
    EXPECT_EQ(game->state.beibao_last, 59);
    EXPECT_TRUE(game->state.beibao_jiesuo[59]);
    EXPECT_FALSE(game->state.beibao_jiesuo[60]);
    EXPECT_FALSE(game->state.beibao_jiesuo[119]);
    EXPECT_TRUE(game->state.beibao[100].empty());
    EXPECT_LT(game->state.beibao_count[100], 1);
}

TEST_F(SaveFileTest, BackupCopiesAGoodSaveAndNeverReplacesItWithABadOne) {
    testing_states::StockedGame(game->state, 5, 2);
    ASSERT_TRUE(SaveGame(*game).ok);
    ASSERT_TRUE(BackupSaveFile(*game).ok);
    const auto good = FileContents(save_sv());
    EXPECT_EQ(FileContents(BackupFilePath(*game)), good);
    EXPECT_TRUE(BackupFilePath(*game).filename().u8string() == u8"备份.sv");

    WriteBytes(save_sv(), {1, 2, 3});
    const PersistResult broken = BackupSaveFile(*game);
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("备份未更新"), std::string::npos) << broken.error;
    EXPECT_EQ(FileContents(BackupFilePath(*game)), good);

    std::filesystem::remove(save_sv());
    EXPECT_FALSE(BackupSaveFile(*game).ok);
    EXPECT_EQ(FileContents(BackupFilePath(*game)), good);

    // The backup loads as the game it copied.
    auto other = GameIn(dir.path());
    const PersistResult r = LoadGameFrom(*other, BackupFilePath(*game));
    ASSERT_TRUE(r.ok) << r.error;
    ExpectSavedFieldsEqual(game->state, other->state);
}

TEST_F(SaveFileTest, FlagFile) {
    const auto save_dir = game->save_dir();
    EXPECT_FALSE(ReadFlagFile(save_dir));
    ASSERT_TRUE(WriteFlagFile(save_dir).ok);
    EXPECT_EQ(FileContents(FlagFilePath(save_dir)),
              (std::vector<uint8_t>{'#', 'T', 'R', 'U', 'E', '#', '\r', '\n'}));
    EXPECT_TRUE(ReadFlagFile(save_dir));
    for (const std::string text : {"#FALSE#\r\n", "", "TRUE", "garbage\r\n"}) {
        WriteBytes(FlagFilePath(save_dir), {text.begin(), text.end()});
        EXPECT_FALSE(ReadFlagFile(save_dir)) << text;
    }
    WriteBytes(FlagFilePath(save_dir), {'#', 'T', 'R', 'U', 'E', '#'});
    EXPECT_TRUE(ReadFlagFile(save_dir)) << "no line end";
}

TEST(SaveFileCodec, EmptyKeyIsRefused) {
    GameState s;
    std::vector<uint8_t> out;
    EXPECT_FALSE(EncodeSaveFile(s, "", out).ok);
    EXPECT_FALSE(DecodeSaveFile(std::vector<uint8_t>{1, 2}, "", s).ok);
}

}  // namespace
}  // namespace mochuan
