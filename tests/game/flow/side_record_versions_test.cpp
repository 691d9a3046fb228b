// The side record across versions: every version reads what it knows of every other, one bad entry costs only
// itself, items and maps are known by keys that outlive a rename, and a newer version's record is never
// destroyed by an older program.
#include <gtest/gtest.h>

#include "game/persist/persist_test_support.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/item_catalogue.h"
#include "flow/lifecycle.h"
#include "flow/save_flow.h"
#include "flow/side_record.h"
#include "helpers/persist_states.h"
#include "idle/idle_loop.h"
#include "persist/file_layer.h"
#include "persist/save_file.h"
#include "saved/stable_keys.h"

namespace mochuan {
namespace {

using nlohmann::json;

std::string TextOf(const std::filesystem::path& p) {
    const std::vector<uint8_t> bytes = testing::FileContents(p);
    return {bytes.begin(), bytes.end()};
}

// A record of every part: running and waiting plots, catalogue items and a piece in the working slots, a
// map, offline options and progress samples.
SideRecord FullRecord() {
    SideRecord r;
    r.save_fingerprint = 0x0123456789abcdefULL;
    r.offline.saved_at = 1'800'000'000;
    r.offline.options = {true, 30};
    r.offline.guaji_zhong = true;
    r.offline.ditu_mingcheng = "神龙教";
    r.offline.wave_size = 3;
    SetIdleCheck(r.offline.guaji_shezhi, IdleCheck::Boss, true);
    r.offline.guaji_shezhi.shengming_text = "50";
    r.offline.shenglv_xiaxian = {true, 70};
    r.plots = {{0, 1, true, {0, 12, 30}, true}, {1, 0, false, {}, false}, {2, 3, true, {1, 0, 5}, false}};
    r.workbench.assign(11, {});
    r.workbench[0] = {testing_states::DistinctRecord(3, true), 0};  // the piece being enhanced
    r.workbench[1] = {BuildItemRecord(ItemId::DijiXingyunshi), 4};  // lucky stones
    r.workbench[3] = {BuildItemRecord(ItemId::Xiaomai), 17};        // a potion input
    r.workbench[4] = {BuildItemRecord(ItemId::Shengjiang), 2};
    for (int64_t m = 0; m < 5; ++m) {
        r.progress.hours.push_back(
            {m * 60, 2.000101f + static_cast<float>(m), 100.5 * static_cast<double>(m), 7});
        r.progress.minutes.push_back({400 + m, 9.5f, 1e4 + static_cast<double>(m), 1e6});
    }
    r.progress.minute = 404;
    r.progress.jingyan_before = 12345.25;
    return r;
}

SideRecord Parsed(const std::string& text) {
    std::string why;
    std::optional<SideRecord> r = ParseSideRecord(text, why);
    EXPECT_TRUE(r) << why;
    return r.value_or(SideRecord{});
}

struct EditCase {
    const char* name;
    std::function<void(json&)> edit;            // what another version (or damage) did to the text
    std::function<void(SideRecord&)> expected;  // what is then taken, against the record as written
    const char* skipped;                        // the place named in the battle log's line, or none
};

TEST(SideRecordVersions, EveryVersionReadsWhatItKnowsAndSkipsOnlyWhatItCannot) {
    const SideRecord full = FullRecord();
    const std::string text = SideRecordText(full);
    auto none = [](SideRecord&) {};
    const EditCase cases[] = {
        {"as written", [](json&) {}, none, nullptr},
        {"a newer version with fields of its own everywhere",
         [](json& j) {
             j["version"] = kSideRecordVersion + 1;
             j["weather"] = "rain";
             j["offline"]["autopilot"] = {{"on", true}};
             j["plots"][0]["fertiliser"] = 3;
             j["workbench"]["Pic_qianghua"]["item"]["gems"] = json::array({1, 2});
             j["workbench"]["Pic_new_slot"] = {{"count", 1}};
             j["progress"]["minutes"][0].push_back(17.5);
             j["progress"]["hours_per_map"] = json::object();
         },
         none, nullptr},
        {"the first version: no keys for items and maps",
         [](json& j) {
             j["version"] = 1;
             j["offline"].erase("ditu");
             for (auto& [slot, content] : j["workbench"].items()) content["item"].erase("id");
         },
         none, nullptr},
        {"progress samples without hours", [](json& j) { j["progress"].erase("hours"); },
         [](SideRecord& r) { r.progress.hours.clear(); }, nullptr},
        {"a map this version does not know, by key",
         [](json& j) {
             j["offline"]["ditu"] = "penglaidao";
             j["offline"]["ditu_mingcheng"] = "蓬莱岛";
         },
         [](SideRecord& r) { r.offline.ditu_mingcheng.clear(); }, "offline.ditu"},
        {"a map this version does not know, by name (first version)",
         [](json& j) {
             j["offline"].erase("ditu");
             j["offline"]["ditu_mingcheng"] = "蓬莱岛";
         },
         [](SideRecord& r) { r.offline.ditu_mingcheng.clear(); }, "offline.ditu"},
        {"a renamed map is found by its key", [](json& j) { j["offline"]["ditu_mingcheng"] = "神龙岛"; },
         none, nullptr},
        {"an item this version does not know",
         [](json& j) {
             j["workbench"]["Pic_xingyunshi"]["item"]["id"] = "chaoji_xingyunshi";
             j["workbench"]["Pic_xingyunshi"]["item"]["mingzi"] = "超级幸运石";
         },
         [](SideRecord& r) { r.workbench[1] = {}; }, "workbench.Pic_xingyunshi.item"},
        {"an item renamed by a later version keeps its key",
         [](json& j) { j["workbench"]["Pic_xingyunshi"]["item"]["mingzi"] = "初级幸运石"; }, none, nullptr},
        {"an item whose fields differ from this version's",
         [](json& j) {
             auto& item = j["workbench"]["Pic_qianghua"]["item"];
             item.erase("reserved2");
             item["lustre"] = 9;
         },
         [](SideRecord& r) { r.workbench[0].item.reserved2 = 0; }, nullptr},
        {"a value of the wrong kind in one plot", [](json& j) { j["plots"][1]["running"] = "yes"; },
         [](SideRecord& r) { r.plots.erase(r.plots.begin() + 1); }, "plots[1]"},
        {"a plot named twice", [](json& j) { j["plots"].push_back(j["plots"][0]); }, none, "plots[3]"},
        {"an option out of range",
         [](json& j) {
             j["offline"]["wave_size"] = 9;
             j["offline"]["shenglv_xiaxian"]["percent"] = 150;
         },
         [](SideRecord& r) {
             r.offline.wave_size = 1;
             r.offline.shenglv_xiaxian.percent = 60;
         },
         "offline.wave_size"},
        {"a stack too large for its slot", [](json& j) { j["workbench"]["Pic_zhiyao(0)"]["count"] = 1e9; },
         [](SideRecord& r) { r.workbench[3] = {}; }, "workbench.Pic_zhiyao(0)"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        json j = json::parse(text);
        c.edit(j);
        const SideRecord got = Parsed(j.dump());
        SideRecord want = full;
        c.expected(want);
        EXPECT_EQ(SideRecordText(got), SideRecordText(want));
        if (c.skipped == nullptr) {
            EXPECT_TRUE(got.skipped.empty()) << got.skipped.front();
        } else {
            ASSERT_FALSE(got.skipped.empty());
            EXPECT_TRUE(got.skipped.front().starts_with(c.skipped)) << got.skipped.front();
        }
    }
}

TEST(SideRecordVersions, OnlyWhatSaysWhatItIsAndWhoseItIsIsRefusedWhole) {
    const std::string text = SideRecordText(FullRecord());
    const std::pair<const char*, std::function<void(json&)>> refused[] = {
        {"another format", [](json& j) { j["format"] = "someone-else"; }},
        {"no version", [](json& j) { j.erase("version"); }},
        {"no save", [](json& j) { j.erase("save"); }},
        {"a save that is no fingerprint", [](json& j) { j["save"] = "zz"; }},
    };
    for (const auto& [name, edit] : refused) {
        SCOPED_TRACE(name);
        json j = json::parse(text);
        edit(j);
        std::string why;
        EXPECT_FALSE(ParseSideRecord(j.dump(), why));
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    EXPECT_FALSE(ParseSideRecord(text.substr(0, text.size() / 2), why));
}

TEST(SideRecordVersions, ItemsAndMapsHaveKeysThatNameThemBothWays) {
    for (size_t i = 0; i < kItemCount; ++i) {
        const auto id = static_cast<ItemId>(i);
        EXPECT_EQ(ItemOfKey(ItemKey(id)), id) << ItemName(id);
    }
    for (int k = 0; k < kMapCount; ++k) EXPECT_EQ(MapOfKey(MapKey(k)), k);
    // Released keys never change: a few pinned here, as the first release with keys wrote them.
    EXPECT_EQ(ItemKey(ItemId::DijiXingyunshi), "diji_xingyunshi");
    EXPECT_EQ(ItemKey(ItemId::Turuqilai), "turuqilai");
    EXPECT_EQ(MapKey(0), "shangwucun");
    EXPECT_EQ(MapKey(13), "shaolinpai");
}

// A saved part as two versions of this program would describe it: version N, and N + 1 with one more field.
struct TestPart {
    int gold = 0;
    int gems = 7;  // added at N + 1; a record of N takes this default
};
constexpr int kN = 4;
const std::array<SavedField<TestPart>, 1> kPartAtN = {{{"gold", &TestPart::gold}}};
const std::array<SavedField<TestPart>, 2> kPartAtN1 = {
    {{"gold", &TestPart::gold}, {"gems", &TestPart::gems, kN + 1}}};

TEST(SideRecordVersions, AFieldAddedInTheNextVersionRehearsed) {
    std::string n_text, n1_text;
    JsonOut n_out(n_text), n1_out(n1_text);
    WriteSaved(TestPart{5, 0}, kPartAtN, n_out);
    WriteSaved(TestPart{6, 9}, kPartAtN1, n1_out);
    ReadNotes notes;

    TestPart n_read_by_n1;
    ReadSaved(json::parse(n_text), kPartAtN1, n_read_by_n1, notes, "part");
    EXPECT_EQ(n_read_by_n1.gold, 5);
    EXPECT_EQ(n_read_by_n1.gems, 7);  // the default of a record that predates it

    TestPart n1_read_by_n{0, 0};
    ReadSaved(json::parse(n1_text), kPartAtN, n1_read_by_n, notes, "part");
    EXPECT_EQ(n1_read_by_n.gold, 6);  // nothing N knows is lost
    EXPECT_TRUE(notes.skipped.empty());
}

// A save folder whose record a newer version wrote: one more version, one more field.
class NewerRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto game = testing::GameIn(dir_.path());
        ASSERT_TRUE(NewGame(*game, 2).ok);
        game->state.workbench.xingyunshi = BuildItemRecord(ItemId::ZhongjiXingyunshi);
        game->state.workbench.xingyunshi_count = 3;
        const PersistResult saved = SaveGame(*game);
        ASSERT_TRUE(saved.ok);
        fingerprint_ = saved.fingerprint;
        record_path_ = SideRecordPath(game->save_dir(), saved.fingerprint);
        json newer = json::parse(TextOf(record_path_));
        newer["version"] = kSideRecordVersion + 1;
        newer["weather"] = "rain";
        newer_text_ = newer.dump();
        std::ofstream(record_path_, std::ios::binary | std::ios::trunc) << newer_text_;
        save_bytes_ = testing::FileContents(SaveFilePath(*game));
    }

    testing::ScratchDir dir_;
    DiskFiles no_flush_{false};
    ScopedFileLayer layer_{no_flush_};
    uint64_t fingerprint_ = 0;
    std::filesystem::path record_path_;
    std::string newer_text_;
    std::vector<uint8_t> save_bytes_;
};

// The whole game: an older program meets the record of a newer one in the save folder.
TEST_F(NewerRecordTest, AnOlderProgramKeepsItAndItsSaveBeforeWritingItsOwn) {
    auto older = testing::GameIn(dir_.path(), 2);
    ASSERT_TRUE(ContinueGame(*older).ok);
    EXPECT_EQ(older->state.workbench.xingyunshi_count, 3);  // what it knows is taken
    EXPECT_NE(older->state.screen.battle_log.text().find("较新的版本"), std::string::npos);

    const std::string stem = FingerprintHex(fingerprint_) + ".v" + std::to_string(kSideRecordVersion + 1);
    const std::filesystem::path kept_save = NewerRecordsDir(*older) / (stem + ".sv");
    const std::filesystem::path kept_record = NewerRecordsDir(*older) / (stem + ".side.json");
    older->state.workbench.xingyunshi_count = 1;
    ASSERT_TRUE(SaveGame(*older).ok);
    ASSERT_TRUE(SaveGame(*older).ok);
    EXPECT_EQ(TextOf(kept_record), newer_text_);
    EXPECT_EQ(testing::FileContents(kept_save), save_bytes_);

    // Back in the newer version, the kept copy imports with its record.
    auto back = testing::GameIn(dir_.path(), 3);
    ASSERT_TRUE(ContinueGame(*back).ok);
    ASSERT_TRUE(LoadGameFrom(*back, kept_save).ok);
    EXPECT_EQ(back->state.workbench.xingyunshi_count, 3);
}

TEST_F(NewerRecordTest, OneThatCannotBeKeptIsLeftWhereItIs) {
    std::ofstream(dir_.path() / "save" / "newer") << "a file where the folder should be";
    auto older = testing::GameIn(dir_.path(), 2);
    ASSERT_TRUE(ContinueGame(*older).ok);
    EXPECT_NE(older->state.screen.battle_log.text().find("原记录留在原处"), std::string::npos);
    // The very same save.sv would take the record's name: that save is refused.
    EXPECT_FALSE(SaveGame(*older).ok);
    older->state.character.jinbi += 5;
    ASSERT_TRUE(SaveGame(*older).ok);
    older->state.character.jinbi += 5;
    ASSERT_TRUE(SaveGame(*older).ok);
    EXPECT_EQ(TextOf(record_path_), newer_text_);
}

}  // namespace
}  // namespace mochuan
