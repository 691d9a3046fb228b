#include "flow/side_record.h"

#include <nlohmann/json.hpp>

#include <array>

#include "crafting/working_slots.h"
#include "persist/field_json.h"
#include "persist/gbk.h"
#include "persist/json_number.h"
#include "persist/save_file.h"
#include "production/plots.h"
#include "progress/progress_log.h"

namespace mochuan {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "mochuan-side-record";
constexpr int kVersion = 1;
constexpr size_t kMaxText = 4096;      // longer than any text the game puts into an item
constexpr double kMostInSlot = 99999;  // a working slot holds at most one stack

// A text the save file can carry: code page 936, no control characters but line ends (a recipe's
// description has several lines), not absurdly long.
bool SavableText(const std::string& text) {
    if (text.size() > kMaxText) return false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r') return false;
    }
    return EncodeGbk(text).ok;
}

// Every field present and of its kind, no other; numbers finite; texts the save file can carry.
ItemRecord ItemFromJson(const json& j) {
    if (!j.is_object() || j.size() != kItemFields.size()) throw std::invalid_argument("item");
    ItemRecord item;
    ReadFields(j, kItemFields, item);
    for (const auto& f : kItemFields) {
        if (f.kind() == FieldKind::Text && !SavableText(item.*std::get<std::string ItemRecord::*>(f.member)))
            throw std::invalid_argument("text");
    }
    return item;
}

json PlotJson(const PlotEntry& e) {
    return {{"producer", ProducerWord(e.producer)},
            {"plot", e.plot},
            {"running", e.running},
            {"clock", {e.clock[0], e.clock[1], e.clock[2]}},
            {"jiasu", e.jiasu}};
}

PlotEntry PlotFromJson(const json& j) {
    PlotEntry e;
    const std::optional<int> producer = ProducerOfWord(j.at("producer").get<std::string>());
    if (!producer) throw std::invalid_argument("producer");
    e.producer = *producer;
    e.plot = WholeNumber<int>(j.at("plot"));
    e.running = j.at("running").get<bool>();
    const json& clock = j.at("clock");
    if (!clock.is_array() || clock.size() != 3) throw std::invalid_argument("clock");
    for (size_t k = 0; k < 3; ++k) {
        const int part = WholeNumber<int>(clock[k]);
        if (part < 0 || part > 59) throw std::invalid_argument("clock");
        e.clock[k] = static_cast<int16_t>(part);
    }
    e.jiasu = j.at("jiasu").get<bool>();
    if (!ValidPlotEntry(e)) throw std::invalid_argument("plot");
    return e;
}

json WorkbenchJson(const std::vector<WorkingSlotContent>& slots) {
    json out = json::object();
    static const GameState names_only;
    const auto refs = WorkingSlotsOf(names_only);
    for (size_t k = 0; k < refs.size() && k < slots.size(); ++k)
        out[std::string(refs[k].name)] = {{"item", FieldsJson(slots[k].item, kItemFields)},
                                          {"count", slots[k].count}};
    return out;
}

std::vector<WorkingSlotContent> WorkbenchFromJson(const json& j) {
    static const GameState names_only;
    const auto refs = WorkingSlotsOf(names_only);
    if (!j.is_object() || j.size() != refs.size()) throw std::invalid_argument("workbench");
    std::vector<WorkingSlotContent> slots;
    for (const auto& ref : refs) {
        const json& slot = j.at(std::string(ref.name));
        WorkingSlotContent c;
        c.item = ItemFromJson(slot.at("item"));
        const double count = slot.at("count").get<double>();
        if (!(count >= 0 && count <= kMostInSlot)) throw std::invalid_argument("count");
        c.count = static_cast<float>(count);
        // A slot of one piece has no count; an empty slot holds nothing.
        if ((ref.count == nullptr && c.count != 0) || (c.item.empty() && c.count != 0))
            throw std::invalid_argument("count");
        slots.push_back(std::move(c));
    }
    return slots;
}

}  // namespace

SideRecord SideRecordOf(const Game& game, uint64_t fingerprint, int64_t saved_at) {
    const GameState& s = game.state;
    SideRecord r;
    r.save_fingerprint = fingerprint;
    r.offline = SettingsRecordOf(game, saved_at, fingerprint);
    r.plots = PlotEntriesOf(game);
    for (const auto& slot : WorkingSlotsOf(s))
        r.workbench.push_back({*slot.item, slot.count != nullptr ? *slot.count : 0.0f});
    r.progress = s.progress;
    r.progress.jingyan_before = s.progress.jingyan_before + s.session.tally.jingyan;
    return r;
}

std::string SideRecordText(const SideRecord& r) {
    json plots = json::array();
    for (const PlotEntry& e : r.plots) plots.push_back(PlotJson(e));
    const json head{
        {"format", kFormat},
        {"version", kVersion},
        {"save", FingerprintHex(r.save_fingerprint)},
        {"saved_at", r.offline.saved_at},
        {"offline", OfflineJson(r.offline)},
        {"plots", std::move(plots)},
        {"workbench", WorkbenchJson(r.workbench)},
    };
    // The progress samples, written on their own for speed, close the object.
    std::string out = head.dump();
    out.pop_back();
    out += ",\"progress\":";
    out += ProgressJsonText(r.progress, r.progress.jingyan_before);
    out += "}\n";
    return out;
}

nlohmann::json SideRecordJson(const SideRecord& r) {
    return json::parse(SideRecordText(r));
}

std::optional<SideRecord> ParseSideRecord(std::string_view text, std::string& why) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "不是完整的 JSON";
        return std::nullopt;
    }
    SideRecord r;
    try {
        if (j.at("format").get<std::string>() != kFormat || WholeNumber<int>(j.at("version")) != kVersion) {
            why = "格式不对";
            return std::nullopt;
        }
        // The record names its save as its file name does.
        const std::optional<uint64_t> fingerprint =
            SideRecordFingerprint("side-" + j.at("save").get<std::string>() + ".json");
        std::optional<SettingsRecord> offline = OfflineFromJson(j.at("offline"));
        if (!fingerprint || !offline) {
            why = "离线挂机部分不对";
            return std::nullopt;
        }
        r.save_fingerprint = *fingerprint;
        r.offline = std::move(*offline);
        r.offline.save_fingerprint = r.save_fingerprint;
        r.offline.saved_at = WholeNumber<int64_t>(j.at("saved_at"));
        std::array<std::array<bool, kPlotCount>, kProducerCount> seen{};
        for (const json& p : j.at("plots")) {
            r.plots.push_back(PlotFromJson(p));
            bool& once =
                seen[static_cast<size_t>(r.plots.back().producer)][static_cast<size_t>(r.plots.back().plot)];
            if (once) throw std::invalid_argument("plot twice");
            once = true;
        }
        r.workbench = WorkbenchFromJson(j.at("workbench"));
        std::optional<ProgressLog> progress = ProgressFromJson(j.at("progress"));
        if (!progress) {
            why = "进度记录不对";
            return std::nullopt;
        }
        r.progress = std::move(*progress);
    } catch (const std::exception&) {
        why = "内容不完整或不对";
        return std::nullopt;
    }
    return r;
}

void ApplySideRecord(Game& game, const SideRecord& r) {
    GameState& s = game.state;
    const auto slots = WorkingSlotsOf(s);
    for (size_t k = 0; k < slots.size() && k < r.workbench.size(); ++k) {
        // An empty slot keeps the empty form the load gave it.
        if (r.workbench[k].item.empty()) continue;
        *slots[k].item = r.workbench[k].item;
        if (slots[k].count != nullptr) *slots[k].count = r.workbench[k].count;
    }
    s.touch(dirty::kWorkbench);
    ApplyPlotEntries(game, r.plots);
    s.offline = r.offline.options;
    s.shenglv_xiaxian = r.offline.shenglv_xiaxian;
    s.touch(dirty::kIdleSettings);
    AdoptProgress(s, r.progress);
}

}  // namespace mochuan
