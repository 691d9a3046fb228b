/*
 * Prints the state a save folder starts as, so that a save corpus can pin it; it also compares two
 * such prints and hashes files. StartedSaveJson loads the folder into a simulator game with a
 * fixed clock and keeps only the saved parts of the state JSON, through SavedStateJson. It then
 * adds the offline play due, the backup and each history copy; CopyJson loads each of those files
 * into a fresh game of its own. NullEmptyItems writes every empty item record as null, and
 * Sha256Hex hashes with nothing beyond the standard library.
 */
#include "helpers/save_corpus.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/part_fields.h"
#include "flow/lifecycle.h"
#include "flow/side_record.h"
#include "flow/side_record_progress.h"
#include "idle/idle_loop.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "progress/progress_log.h"
#include "saved/field_json.h"
#include "sim_game.h"
#include "state_json.h"

namespace mochuan::testing {
namespace {

using nlohmann::json;

// What the simulator's state JSON shows of one run only: the fight, the window's widgets and boxes, the
// derived statistics, the game clock. None of it is in a save, so a corpus does not pin it.
constexpr std::string_view kRunOnlyKeys[] = {
    "stats",
    "beibao_selected",
    "chiyao_lengque",
    "chiyao_ticks",
    "youjian_visible",
    "quchu_visible",
    "zhiyao_text",
    "zhandoujineng",
    "dialog",
    "ditu_mingcheng",
    "guaiwu_count",
    "log_ticks",
    "fuben_boshu",
    "guaiwu",
    "battle_log",
    "shop_quantity",
    "shop_description",
    "guaji",
    "clock_ms",
    "controls",
    "tim_zhandou_fuben",
    "tim_zhandou_boss",
};

// An empty item record prints as null: most slots are empty, and 28 fields each would make most of a file.
void NullEmptyItems(json& j, const json& empty_item) {
    // Equality is tested before descending, so a whole empty record becomes one null. A record
    // with any field set is walked into and is left as it is, except for any nested value that
    // equals the empty record.
    if (j == empty_item) {
        j = nullptr;
        return;
    }
    if (j.is_structured()) {
        for (json& child : j) NullEmptyItems(child, empty_item);
    }
}

// Each idle checkbox prints under its control name from kIdleChecks, with whether it is ticked,
// beside the HP threshold text.
json IdleSettingsJson(const IdleSettings& g) {
    json checks = json::object();
    for (const IdleCheckInfo& box : kIdleChecks) checks[std::string(box.control)] = IdleCheckOn(g, box.id);
    return {{"checks", checks}, {"shengming_text", g.shengming_text}};
}

json SavedStateJson(const Game& game) {
    const GameState& s = game.state;
    json j = StateToJson(game);
    // Erasing a key that the state JSON does not have removes nothing, so the list may name keys
    // that a given state does not print.
    for (const std::string_view key : kRunOnlyKeys) j.erase(std::string(key));
    // The saved parts that the simulator's JSON does not print.
    j["shenglv_xiaxian"] = FieldsJson(s.shenglv_xiaxian, kWinChanceFloorFields);
    j["progress"] = ProgressJson(s.progress, s.progress.jingyan_before);
    // Runs last, so the parts added just above are nulled as well.
    NullEmptyItems(j, ToJson(ItemRecord{}));
    return j;
}

// A save file beside the game's own, loaded as 恢复存档 or the offer of 备份.sv loads it, in brief.
json CopyJson(const std::filesystem::path& data_dir, const std::filesystem::path& file) {
    // Each file gets a fresh simulator game on the same data directory, so nothing from the
    // start's load or from an earlier copy carries into this one.
    const auto game = sim::MakeSimGame(data_dir.string(), 0);
    std::optional<SideRecord> record;
    const PersistResult loaded = LoadGameFrom(*game, file, &record);
    json copy{{"name", file.filename().string()}};
    // A load that fails or finds no file ends the brief with just the file's name and an error:
    // "missing" when the file was absent, otherwise the load's own message.
    if (!loaded || loaded.file_missing) {
        copy["error"] = loaded.file_missing ? "missing" : loaded.error;
        return copy;
    }
    const GameState& s = game->state;
    copy["dengji"] = SingleForJson(s.character.dengji);
    copy["jinbi"] = SingleForJson(s.character.jinbi);
    copy["ditu_jiesuo"] = s.world.ditu_jiesuo;
    copy["side_record_taken"] = record.has_value();
    copy["lixian"] = FieldsJson(s.offline, kOfflineFields);
    // Minute and hour samples are counted together: 60 minute samples and 5 hour samples print as
    // 65.
    copy["progress_samples"] = s.progress.minutes.size() + s.progress.hours.size();
    return copy;
}

json HistoryJson(const std::filesystem::path& data_dir) {
    json out = json::array();
    // This game only lists the names and gives the history directory. Each copy is loaded by
    // CopyJson into a game of its own, in the order ListHistoryNames returns.
    const auto lister = sim::MakeSimGame(data_dir.string(), 0);
    for (const std::string& name : ListHistoryNames(*lister))
        out.push_back(CopyJson(data_dir, HistoryDir(*lister) / name));
    return out;
}

}  // namespace

json StartedSaveJson(const std::filesystem::path& data_dir, int64_t wall_clock) {
    const auto game = sim::MakeSimGame(data_dir.string(), 0);
    // A fixed clock makes the offline time due, and so the whole print, the same on every run for
    // one corpus folder.
    game->settings.wall_clock = [wall_clock] { return wall_clock; };
    // The load of a start (`StartSavedGame` goes on from here only when save.sv cannot be read).
    std::optional<SideRecord> record;
    const PersistResult loaded = ContinueGame(*game, &record);
    json out;
    if (!loaded || loaded.file_missing) {
        out["error"] = loaded.file_missing ? "no save.sv" : loaded.error;
        return out;
    }
    out["side_record_taken"] = record.has_value();
    // A record found but refused is told in the battle log.
    bool refused = false;
    // The flag is set by any battle-log line that contains 未采用, wherever it appears in the log.
    for (const std::string& line : game->state.screen.battle_log.lines())
        refused = refused || line.find("未采用") != std::string::npos;
    out["side_record_refused"] = refused;
    out["state"] = SavedStateJson(*game);
    const OfflineDue& due = game->state.session.offline_due;
    out["offline_due"] = {{"seconds", due.seconds},
                          {"ditu_mingcheng", due.ditu_mingcheng},
                          {"wave_size", due.wave_size},
                          {"guaji_shezhi", IdleSettingsJson(due.guaji_shezhi)}};
    out["backup"] = CopyJson(data_dir, BackupFilePath(*game));
    out["history"] = HistoryJson(data_dir);
    return out;
}

// Only the keys of expected are visited, in its iteration order, and the first mismatch returns at
// once. For example, expected {"a":[1,2]} against {"a":[1,3],"b":0} gives "a[1]: expected 2, got
// 3".
std::string FirstDifference(const json& expected, const json& actual, const std::string& where) {
    if (expected.is_object()) {
        if (!actual.is_object()) return where + ": expected an object, got " + actual.dump();
        for (const auto& [key, value] : expected.items()) {
            const std::string at = where.empty() ? key : where + "." + key;
            if (!actual.contains(key)) return at + ": missing";
            if (std::string d = FirstDifference(value, actual.at(key), at); !d.empty()) return d;
        }
        return "";
    }
    if (expected.is_array()) {
        // Lengths must match before any element is compared. When actual is not an array, it is
        // dumped in place of a size.
        if (!actual.is_array() || actual.size() != expected.size())
            return where + ": expected " + std::to_string(expected.size()) + " elements, got " +
                   (actual.is_array() ? std::to_string(actual.size()) : actual.dump());
        for (size_t i = 0; i < expected.size(); ++i) {
            if (std::string d =
                    FirstDifference(expected[i], actual[i], where + "[" + std::to_string(i) + "]");
                !d.empty())
                return d;
        }
        return "";
    }
    // Numbers compare by value: 5 and 5.0 are the same.
    if (expected != actual) return where + ": expected " + expected.dump() + ", got " + actual.dump();
    return "";
}

// Pads the message, then takes each 64-byte block in turn. It expands the block's 16 big-endian
// words into 64 and runs 64 rounds over a copy of the eight-word state, then adds the result back
// into h. The last state, printed as hex, is the digest.
std::string Sha256Hex(std::span<const uint8_t> bytes) {
    static constexpr std::array<uint32_t, 64> k = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    // The message, a 1 bit, zeros, and its length in bits, in blocks of 64 bytes.
    std::vector<uint8_t> m(bytes.begin(), bytes.end());
    const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    m.push_back(0x80);
    while (m.size() % 64 != 56) m.push_back(0);
    for (int i = 7; i >= 0; --i) m.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    for (size_t block = 0; block < m.size(); block += 64) {
        std::array<uint32_t, 64> w{};
        for (size_t t = 0; t < 16; ++t)
            w[t] = static_cast<uint32_t>(m[block + 4 * t]) << 24 |
                   static_cast<uint32_t>(m[block + 4 * t + 1]) << 16 |
                   static_cast<uint32_t>(m[block + 4 * t + 2]) << 8 | m[block + 4 * t + 3];
        for (size_t t = 16; t < 64; ++t) {
            const uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        auto [a, b, c, d, e, f, g, hh] = h;
        for (size_t t = 0; t < 64; ++t) {
            const uint32_t t1 =
                hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[t] + w[t];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const std::array<uint32_t, 8> add = {a, b, c, d, e, f, g, hh};
        for (size_t i = 0; i < 8; ++i) h[i] += add[i];
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const uint32_t word : h) {
        // Each word prints as eight digits from its top nibble down, so eight words give 64
        // lower-case hex digits.
        for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(word >> shift) & 0xf];
    }
    return out;
}

}  // namespace mochuan::testing
