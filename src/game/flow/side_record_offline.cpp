/*
 * Copies the offline-play settings out of the game state into a `SettingsRecord` and moves that
 * record to and from JSON through one field table, `kOfflineRecordFields`. The side record embeds
 * it through `WriteOffline` and `ReadOffline`, and a standalone settings.json is made by
 * `SettingsText` and read by `ParseSettings`. Each custom reader starts from the values already in
 * the record. An entry that is malformed or out of range is skipped alone and noted, so the
 * earlier value stays.
 */
#include "flow/side_record_offline.h"

#include <nlohmann/json.hpp>

#include "core/number_text.h"
#include "core/part_fields.h"
#include "engine/game.h"
#include "idle/idle_loop.h"
#include "saved/field_json.h"
#include "saved/json_number.h"
#include "saved/saved_field.h"
#include "saved/stable_keys.h"
#include "world/maps.h"

namespace mochuan {

using nlohmann::json;

std::filesystem::path SettingsFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "settings.json";
}

// `wave_size` is one more than `shuaguai`, so a `shuaguai` of 2 gives 3. The stored idle settings
// always have `visible` false, whatever the screen showed.
SettingsRecord SettingsRecordOf(const Game& game, int64_t saved_at, uint64_t save_fingerprint) {
    const GameState& s = game.state;
    SettingsRecord r;
    r.options = s.offline;
    r.saved_at = saved_at;
    r.save_fingerprint = save_fingerprint;
    r.guaji_zhong = s.fight.guaji_zhong;
    r.ditu_mingcheng = s.fight.ditu_mingcheng;
    r.wave_size = s.fight.shuaguai + 1;
    r.guaji_shezhi = s.screen.guaji_shezhi;
    r.guaji_shezhi.visible = false;
    r.shenglv_xiaxian = s.shenglv_xiaxian;
    return r;
}

namespace {

// 24 × 365 = 8760 hours. A read `cap_hours` outside 0..8760 is not taken.
constexpr int kMostCapHours = 24 * 365;

// The map idled on: by its key, which never changes, with its name beside it for people to read. Records of
// the first version have only the name.
void WriteMap(const SettingsRecord& r, JsonOut& out) {
    out.Key("ditu_mingcheng");
    out.Text(r.ditu_mingcheng);
    // A name that `MapIndex` does not know writes only the name, with no "ditu" key.
    if (const std::optional<int> k = MapIndex(r.ditu_mingcheng)) {
        out.Key("ditu");
        out.Text(MapKey(*k));
    }
}

// The name is cleared first, so a record with neither "ditu" nor "ditu_mingcheng" leaves it empty.
// When "ditu" is present it alone decides. An empty "ditu_mingcheng" is accepted as no map, while
// an unknown name is skipped.
void ReadMap(const json& j, SettingsRecord& r, ReadNotes& notes, std::string_view where) {
    r.ditu_mingcheng.clear();
    const std::string place = std::string(where) + ".ditu";
    if (const auto key = j.find("ditu"); key != j.end()) {
        const std::optional<int> k = key->is_string() ? MapOfKey(key->get<std::string>()) : std::nullopt;
        if (k) {
            r.ditu_mingcheng = kMaps[static_cast<size_t>(*k)].name;
        } else {
            notes.Skip(place, "未知地图 " + (key->is_string() ? key->get<std::string>() : key->dump()));
        }
        // This returns even after an unknown key, so a bad "ditu" never falls back to the name
        // beside it.
        return;
    }
    const auto name = j.find("ditu_mingcheng");
    if (name == j.end()) return;
    if (!name->is_string() || (!name->get<std::string>().empty() && !MapIndex(name->get<std::string>()))) {
        notes.Skip(place, "未知地图 " + (name->is_string() ? name->get<std::string>() : name->dump()));
        return;
    }
    r.ditu_mingcheng = name->get<std::string>();
}

void WriteOptions(const SettingsRecord& r, JsonOut& out) {
    WriteRecordMembers(r.options, kOfflineFields, out);
}

// The fields are read into a copy, and only `enabled` and a `cap_hours` within range are taken
// from it. A value of 9000 is noted under `where`.shangxian_xiaoshi and the old cap stays.
void ReadOptions(const json& j, SettingsRecord& r, ReadNotes& notes, std::string_view where) {
    OfflineOptions read = r.options;
    ReadRecordFields(j, kOfflineFields, read, notes, where);
    r.options.enabled = read.enabled;
    if (read.cap_hours >= 0 && read.cap_hours <= kMostCapHours) {
        r.options.cap_hours = read.cap_hours;
    } else {
        notes.Skip(std::string(where) + ".shangxian_xiaoshi", "超出范围");
    }
}

void WriteChecks(const SettingsRecord& r, JsonOut& out) {
    out.BeginObject();
    for (const IdleCheckInfo& box : kIdleChecks) {
        out.Key(box.control);
        out.Bool(IdleCheckOn(r.guaji_shezhi, box.id));
    }
    out.EndObject();
}

// A checks value that is not an object throws. Inside the object, a box that is absent keeps its
// current state, and a box that is not a boolean is skipped alone.
void ReadChecks(const json& j, SettingsRecord& r, ReadNotes& notes, std::string_view where) {
    if (!j.is_object()) throw Unreadable("不是对象");
    for (const IdleCheckInfo& box : kIdleChecks) {
        const auto it = j.find(std::string(box.control));
        if (it == j.end()) continue;
        if (it->is_boolean()) {
            SetIdleCheck(r.guaji_shezhi, box.id, it->get<bool>());
        } else {
            notes.Skip(std::string(where) + "." + std::string(box.control), "不是真假值");
        }
    }
}

void WriteHpText(const SettingsRecord& r, JsonOut& out) {
    out.Text(r.guaji_shezhi.shengming_text);
}

// The limit counts bytes of the string, so "99" is taken and "100" throws.
void ReadHpText(const json& j, SettingsRecord& r, ReadNotes&, std::string_view) {
    // The box takes at most two characters.
    if (!j.is_string() || j.get<std::string>().size() > 2) throw Unreadable("不是两位以内的文字");
    r.guaji_shezhi.shengming_text = j.get<std::string>();
}

void WriteFloor(const SettingsRecord& r, JsonOut& out) {
    out.BeginObject();
    WriteRecordMembers(r.shenglv_xiaxian, kWinChanceFloorFields, out);
    out.EndObject();
}

// Only a percent from 1 to 99 is taken. Both 0 and 100 are noted under `where`.percent, and the
// previous percent stays.
void ReadFloor(const json& j, SettingsRecord& r, ReadNotes& notes, std::string_view where) {
    WinChanceFloor read = r.shenglv_xiaxian;
    ReadRecordFields(j, kWinChanceFloorFields, read, notes, where);
    r.shenglv_xiaxian.enabled = read.enabled;
    if (read.percent >= 1 && read.percent <= 99) {
        r.shenglv_xiaxian.percent = read.percent;
    } else {
        notes.Skip(std::string(where) + ".percent", "超出范围");
    }
}

using OfflineField = SavedField<SettingsRecord>;

// What offline play needs of the moment of the save, with the options; the wall clock and the fingerprint
// are the record's own.
const std::array<OfflineField, 7> kOfflineRecordFields = {{
    {"", OfflineField::Custom{WriteOptions, ReadOptions}},
    {"guaji_zhong", &SettingsRecord::guaji_zhong},
    {"",
     OfflineField::Custom{WriteMap, ReadMap}},  // "ditu" (the key) since version 2, "ditu_mingcheng" since 1
    {"wave_size", &SettingsRecord::wave_size, 1, 0, 1, kMonsterSlots},
    {"checks", OfflineField::Custom{WriteChecks, ReadChecks}},
    {"shengming_text", OfflineField::Custom{WriteHpText, ReadHpText}},
    {"shenglv_xiaxian",
     OfflineField::Custom{WriteFloor, ReadFloor}},  // since 1: absent from the oldest files
}};

}  // namespace

void WriteOffline(const SettingsRecord& r, JsonOut& out) {
    WriteSaved(r, kOfflineRecordFields, out);
}

void ReadOffline(const json& j, SettingsRecord& r, ReadNotes& notes, std::string_view where) {
    ReadSaved(j, kOfflineRecordFields, r, notes, where);
}

// The text written by `JsonOut` is parsed again so that `saved_at` and `save_fingerprint` can be
// added. It is then dumped with an indent of 2 and a final line end.
std::string SettingsText(const SettingsRecord& r) {
    std::string text;
    JsonOut out(text);
    WriteOffline(r, out);
    json j = json::parse(text);
    j["saved_at"] = r.saved_at;
    j["save_fingerprint"] = r.save_fingerprint;
    return j.dump(2) + "\n";
}

// Gives nothing when the text is not a JSON object, or when either identifying value is missing or
// is not a whole number, since `at` or `WholeNumber` throws and the catch returns. Any other entry
// that cannot be taken keeps its default.
std::optional<SettingsRecord> ParseSettings(std::string_view text) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SettingsRecord r;
    ReadNotes notes;
    try {
        // The time and the save it belongs to make the file what it is: without them it is nobody's.
        r.saved_at = WholeNumber<int64_t>(j.at("saved_at"));
        r.save_fingerprint = WholeNumber<uint64_t>(j.at("save_fingerprint"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    ReadOffline(j, r, notes, "settings");
    return r;
}

}  // namespace mochuan
