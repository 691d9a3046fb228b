/*
 * Turns the offline options and the fight's moment of saving into the settings file's JSON and
 * back. SettingsRecordOf copies the options, the idling flag, the map, the wave size, the idle
 * settings and the win-chance floor out of the game. OfflineJson and SettingsText write them as
 * indented JSON with the save time and fingerprint. ParseSettings and OfflineFromJson take them
 * back, refusing text that is not JSON, lacks a field or holds a value out of range.
 * ReadSettingsFile reads at most 65536 bytes before parsing.
 */
#include "offline/settings_file.h"

#include <nlohmann/json.hpp>

#include "core/number_text.h"
#include "core/part_fields.h"
#include "engine/game.h"
#include "idle/idle_loop.h"
#include "persist/atomic_file.h"
#include "persist/field_json.h"
#include "persist/json_number.h"
#include "world/maps.h"

namespace mochuan {

using nlohmann::json;

std::filesystem::path SettingsFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "settings.json";
}

SettingsRecord SettingsRecordOf(const Game& game, int64_t saved_at, uint64_t save_fingerprint) {
    const GameState& s = game.state;
    SettingsRecord r;
    r.options = s.offline;
    r.saved_at = saved_at;
    r.save_fingerprint = save_fingerprint;
    r.guaji_zhong = s.fight.guaji_zhong;
    r.ditu_mingcheng = s.fight.ditu_mingcheng;
    // shuaguai counts one below the wave size: a stored 2 is written as 3, which falls within the
    // 1..kMonsterSlots range that the reader checks.
    r.wave_size = s.fight.shuaguai + 1;
    r.guaji_shezhi = s.screen.guaji_shezhi;
    // The panel's open state is never written as open.
    r.guaji_shezhi.visible = false;
    r.shenglv_xiaxian = s.shenglv_xiaxian;
    return r;
}

json OfflineJson(const SettingsRecord& r) {
    json checks = json::object();
    // Each box is keyed by its control's name, so the file does not depend on the order of
    // kIdleChecks.
    for (const IdleCheckInfo& box : kIdleChecks)
        checks[std::string(box.control)] = IdleCheckOn(r.guaji_shezhi, box.id);
    json j = FieldsJson(r.options, kOfflineFields);
    j.update(json{
        {"guaji_zhong", r.guaji_zhong},
        {"ditu_mingcheng", r.ditu_mingcheng},
        {"wave_size", r.wave_size},
        {"checks", checks},
        {"shengming_text", r.guaji_shezhi.shengming_text},
        {"shenglv_xiaxian", FieldsJson(r.shenglv_xiaxian, kWinChanceFloorFields)},
    });
    return j;
}

std::optional<SettingsRecord> OfflineFromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    SettingsRecord r;
    // A missing key or a value of the wrong type throws from at() or get(), and the catch turns it
    // into nothing, so a partial record is never returned.
    try {
        ReadFields(j, kOfflineFields, r.options);
        r.guaji_zhong = j.at("guaji_zhong").get<bool>();
        r.ditu_mingcheng = j.at("ditu_mingcheng").get<std::string>();
        r.wave_size = WholeNumber<int>(j.at("wave_size"));
        const json& checks = j.at("checks");
        for (const IdleCheckInfo& box : kIdleChecks)
            SetIdleCheck(r.guaji_shezhi, box.id, checks.at(std::string(box.control)).get<bool>());
        r.guaji_shezhi.shengming_text = j.at("shengming_text").get<std::string>();
        // Files written before the floor existed lack it: it stays off.
        if (const auto floor = j.find("shenglv_xiaxian"); floor != j.end())
            ReadFields(*floor, kWinChanceFloorFields, r.shenglv_xiaxian);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A hand-edited file may ask for anything; only what the game itself could have written is taken.
    const bool sane = r.options.cap_hours >= 0 && r.options.cap_hours <= 24 * 365 && r.wave_size >= 1 &&
                      r.wave_size <= kMonsterSlots && r.guaji_shezhi.shengming_text.size() <= 2 &&
                      r.shenglv_xiaxian.percent >= 1 && r.shenglv_xiaxian.percent <= 99 &&
                      (r.ditu_mingcheng.empty() || MapIndex(r.ditu_mingcheng).has_value());
    // The cap may be anything from 0 to 24*365 = 8760 hours here, wider than the 1..99 that typing
    // allows. An empty map name passes as no map.
    if (!sane) return std::nullopt;
    return r;
}

std::string SettingsText(const SettingsRecord& r) {
    json j = OfflineJson(r);
    j["saved_at"] = r.saved_at;
    j["save_fingerprint"] = r.save_fingerprint;
    return j.dump(2) + "\n";
}

std::optional<SettingsRecord> ParseSettings(std::string_view text) {
    // With exceptions off, malformed JSON gives a discarded value instead of throwing.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::optional<SettingsRecord> r = OfflineFromJson(j);
    if (!r) return std::nullopt;
    try {
        // The time and fingerprint are read only here: OfflineFromJson alone accepts a record
        // without them.
        r->saved_at = WholeNumber<int64_t>(j.at("saved_at"));
        r->save_fingerprint = WholeNumber<uint64_t>(j.at("save_fingerprint"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return r;
}

std::optional<SettingsRecord> ReadSettingsFile(const Game& game) {
    // A file over 1 << 16 = 65536 bytes is refused unread and gives no record, as a missing one
    // does.
    const FileBytes file = ReadWholeFile(SettingsFilePath(game.save_dir()), 1 << 16);
    if (!file.ok) return std::nullopt;
    return ParseSettings(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

void ToggleOfflinePlay(GameState& s) {
    s.offline.enabled = !s.offline.enabled;
    s.touch(dirty::kIdleSettings);
}

void TypeOfflineCap(GameState& s, std::string_view text) {
    if (const auto hours = WholeNumberIn(text, 1, 99); hours && text.size() <= 2)
        s.offline.cap_hours = *hours;
    s.touch(dirty::kIdleSettings);
}

}  // namespace mochuan
