#include "flow/side_record.h"

#include <nlohmann/json.hpp>

#include <array>

#include "core/item_catalogue.h"
#include "core/items.h"
#include "crafting/working_slots.h"
#include "flow/side_record_progress.h"
#include "persist/gbk.h"
#include "persist/save_file.h"
#include "production/plots.h"
#include "progress/progress_log.h"
#include "saved/json_number.h"
#include "saved/stable_keys.h"

namespace mochuan {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "mochuan-side-record";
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

// ---- One plot that runs or waits: one entry, taken whole or skipped whole.

void WriteProducer(const PlotEntry& e, JsonOut& out) {
    out.Text(ProducerWord(e.producer));
}

void ReadProducer(const json& j, PlotEntry& e, ReadNotes&, std::string_view) {
    const std::optional<int> producer = j.is_string() ? ProducerOfWord(j.get<std::string>()) : std::nullopt;
    if (!producer) throw Unreadable("未知生产");
    e.producer = *producer;
}

void WriteClock(const PlotEntry& e, JsonOut& out) {
    out.BeginArray();
    for (const int16_t part : e.clock) out.Number(part);
    out.EndArray();
}

void ReadClock(const json& j, PlotEntry& e, ReadNotes&, std::string_view) {
    if (!j.is_array() || j.size() != 3) throw Unreadable("倒计时不对");
    for (size_t k = 0; k < 3; ++k) {
        const int part = WholeNumber<int>(j[k]);
        if (part < 0 || part > 59) throw Unreadable("倒计时不对");
        e.clock[k] = static_cast<int16_t>(part);
    }
}

using PlotField = SavedField<PlotEntry>;
const std::array<PlotField, 5> kPlotFields = {{
    {"producer", PlotField::Custom{WriteProducer, ReadProducer}},
    {"plot", &PlotEntry::plot, 1, 0, 0, kPlotCount - 1},
    {"running", &PlotEntry::running},
    {"clock", PlotField::Custom{WriteClock, ReadClock}},
    {"jiasu", &PlotEntry::jiasu},
}};

// ---- One working slot: an item by its key (catalogue items) and its fields, and the count.

// An item's fields, each read alone; any that cannot be taken spoils the item.
ItemRecord ReadItem(const json& j) {
    if (!j.is_object()) throw Unreadable("不是对象");
    ItemRecord item;
    ReadNotes notes;
    ReadRecordFields(j, kItemFields, item, notes, "item");
    if (!notes.skipped.empty()) throw Unreadable("物品的值不对");
    for (const auto& f : kItemFields) {
        if (f.kind() == FieldKind::Text && !SavableText(item.*std::get<std::string ItemRecord::*>(f.member)))
            throw Unreadable("物品的文字不对");
    }
    const auto key = j.find("id");
    if (key == j.end()) return item;  // equipment, and every item of the first version
    // A catalogue item is what its key names: a later version that renamed it still names the same item.
    const std::optional<ItemId> id = key->is_string() ? ItemOfKey(key->get<std::string>()) : std::nullopt;
    if (!id) throw Unreadable("未知物品 " + item.mingzi);
    if (item.mingzi != ItemName(*id)) return BuildItemRecord(*id);
    return item;
}

void WriteItem(const ItemRecord& item, JsonOut& out) {
    out.BeginObject();
    if (const std::optional<ItemId> id = ItemIdOf(item); id && !item.is_equipment) {
        out.Key("id");
        out.Text(ItemKey(*id));
    }
    WriteRecordMembers(item, kItemFields, out);
    out.EndObject();
}

void WriteSlotItem(const WorkingSlotContent& c, JsonOut& out) {
    WriteItem(c.item, out);
}

void ReadSlotItem(const json& j, WorkingSlotContent& c, ReadNotes&, std::string_view) {
    c.item = ReadItem(j);
}

void ReadSlotCount(const json& j, WorkingSlotContent& c, ReadNotes&, std::string_view) {
    const double count = j.is_number() ? j.get<double>() : -1;
    if (!(count >= 0 && count <= kMostInSlot)) throw Unreadable("数量不对");
    c.count = static_cast<float>(count);
}

void WriteSlotCount(const WorkingSlotContent& c, JsonOut& out) {
    out.Number(c.count);
}

using SlotField = SavedField<WorkingSlotContent>;
const std::array<SlotField, 2> kSlotFields = {{
    {"item", SlotField::Custom{WriteSlotItem, ReadSlotItem}},  // "id" in the item since version 2
    {"count", SlotField::Custom{WriteSlotCount, ReadSlotCount}},
}};

// The working slots' names in `WorkingSlotsOf` order, with whether each holds a stack.
const auto& SlotNames() {
    static const auto refs = [] {
        static const GameState names_only;
        return WorkingSlotsOf(names_only);
    }();
    return refs;
}

// ---- The record.

void WriteOfflinePart(const SideRecord& r, JsonOut& out) {
    WriteOffline(r.offline, out);
}

void ReadOfflinePart(const json& j, SideRecord& r, ReadNotes& notes, std::string_view where) {
    ReadOffline(j, r.offline, notes, where);
}

void WritePlots(const SideRecord& r, JsonOut& out) {
    out.BeginArray();
    for (const PlotEntry& e : r.plots) WriteSaved(e, kPlotFields, out);
    out.EndArray();
}

void ReadPlots(const json& j, SideRecord& r, ReadNotes& notes, std::string_view where) {
    if (!j.is_array()) throw Unreadable("不是数组");
    std::array<std::array<bool, kPlotCount>, kProducerCount> seen{};
    for (size_t k = 0; k < j.size(); ++k) {
        const std::string place = std::string(where) + "[" + std::to_string(k) + "]";
        PlotEntry e;
        ReadNotes entry;
        try {
            // An entry without its producer or plot is nobody's.
            if (!j[k].is_object() || !j[k].contains("producer") || !j[k].contains("plot"))
                throw Unreadable("不完整");
            ReadSaved(j[k], kPlotFields, e, entry, place);
            if (!entry.skipped.empty()) throw Unreadable("值不对");
            if (!ValidPlotEntry(e)) throw Unreadable("状态不对");
            bool& once = seen[static_cast<size_t>(e.producer)][static_cast<size_t>(e.plot)];
            if (once) throw Unreadable("重复");
            once = true;
        } catch (const std::exception& ex) {
            notes.Skip(place, dynamic_cast<const Unreadable*>(&ex) != nullptr ? ex.what() : "值不对");
            continue;
        }
        r.plots.push_back(e);
    }
}

void WriteWorkbench(const SideRecord& r, JsonOut& out) {
    out.BeginObject();
    const auto& refs = SlotNames();
    for (size_t k = 0; k < refs.size() && k < r.workbench.size(); ++k) {
        out.Key(refs[k].name);
        WriteSaved(r.workbench[k], kSlotFields, out);
    }
    out.EndObject();
}

void ReadWorkbench(const json& j, SideRecord& r, ReadNotes& notes, std::string_view where) {
    if (!j.is_object()) throw Unreadable("不是对象");
    for (size_t k = 0; k < SlotNames().size(); ++k) {
        const auto& ref = SlotNames()[k];
        const auto it = j.find(std::string(ref.name));
        if (it == j.end()) continue;  // a slot of a later version's making, or none: it stays empty
        const std::string place = std::string(where) + "." + std::string(ref.name);
        WorkingSlotContent c;
        ReadNotes slot;
        try {
            ReadSaved(*it, kSlotFields, c, slot, place);
            if (!slot.skipped.empty()) throw Unreadable(slot.skipped.front());
            // A slot of one piece has no count; an empty slot holds nothing.
            if ((ref.count == nullptr && c.count != 0) || (c.item.empty() && c.count != 0))
                throw Unreadable("数量不对");
        } catch (const std::exception& ex) {
            notes.skipped.push_back(dynamic_cast<const Unreadable*>(&ex) != nullptr && !slot.skipped.empty()
                                        ? slot.skipped.front()
                                        : place + "（" + ex.what() + "）");
            continue;
        }
        r.workbench[k] = std::move(c);
    }
}

void WriteProgressPart(const SideRecord& r, JsonOut& out) {
    WriteProgress(r.progress, out);
}

void ReadProgressPart(const json& j, SideRecord& r, ReadNotes& notes, std::string_view where) {
    r.progress = ReadProgress(j, notes, where);
}

void WriteSavedAt(const SideRecord& r, JsonOut& out) {
    out.Number(r.offline.saved_at);
}

void ReadSavedAt(const json& j, SideRecord& r, ReadNotes&, std::string_view) {
    r.offline.saved_at = WholeNumber<int64_t>(j);
}

using SideField = SavedField<SideRecord>;
// Besides "format", "version" and "save", which make the record what it is.
const std::array<SideField, 5> kSideRecordFields = {{
    {"saved_at", SideField::Custom{WriteSavedAt, ReadSavedAt}},
    {"offline", SideField::Custom{WriteOfflinePart, ReadOfflinePart}},
    {"plots", SideField::Custom{WritePlots, ReadPlots}},
    {"workbench", SideField::Custom{WriteWorkbench, ReadWorkbench}},
    {"progress", SideField::Custom{WriteProgressPart, ReadProgressPart}},
}};

std::vector<WorkingSlotContent> EmptySlots() {
    return std::vector<WorkingSlotContent>(SlotNames().size());
}

}  // namespace

SideRecord SideRecordOf(const Game& game, uint64_t fingerprint, int64_t saved_at) {
    const GameState& s = game.state;
    SideRecord r;
    r.save_fingerprint = fingerprint;
    r.offline = SettingsRecordOf(game, saved_at, fingerprint);
    r.plots = PlotEntriesOf(game);
    r.workbench.clear();
    for (const auto& slot : WorkingSlotsOf(s))
        r.workbench.push_back({*slot.item, slot.count != nullptr ? *slot.count : 0.0f});
    r.progress = s.progress;
    r.progress.jingyan_before = s.progress.jingyan_before + s.session.tally.jingyan;
    return r;
}

std::string SideRecordText(const SideRecord& r) {
    std::string text;
    text.reserve(48 * (r.progress.hours.size() + r.progress.minutes.size()) + 16384);
    JsonOut out(text);
    out.BeginObject();
    out.Key("format");
    out.Text(kFormat);
    out.Key("version");
    out.Number(kSideRecordVersion);
    out.Key("save");
    out.Text(FingerprintHex(r.save_fingerprint));
    WriteSavedMembers(r, kSideRecordFields, out);
    out.EndObject();
    text += '\n';
    return text;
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
    r.workbench = EmptySlots();
    // What the record is, and whose: without these nothing in it can be trusted to belong to this save.
    const auto format = j.find("format");
    const auto version = j.find("version");
    if (format == j.end() || *format != kFormat || version == j.end() || !version->is_number_integer() ||
        version->get<int64_t>() < 1 || version->get<int64_t>() > 1'000'000) {
        why = "格式不对";
        return std::nullopt;
    }
    r.version = static_cast<int>(version->get<int64_t>());
    const auto save = j.find("save");
    const std::optional<uint64_t> fingerprint =
        save != j.end() && save->is_string()
            ? SideRecordFingerprint("side-" + save->get<std::string>() + ".json")
            : std::nullopt;
    if (!fingerprint) {
        why = "不知属于哪个存档";
        return std::nullopt;
    }
    r.save_fingerprint = *fingerprint;
    ReadNotes notes;
    ReadSaved(j, kSideRecordFields, r, notes, "");
    r.offline.save_fingerprint = r.save_fingerprint;
    // Without the time of the save, the time it was closed is unknown: no offline play.
    if (!j.contains("saved_at") || r.offline.saved_at == 0) r.offline.guaji_zhong = false;
    r.skipped = std::move(notes.skipped);
    for (std::string& place : r.skipped) {
        if (place.starts_with('.')) place.erase(0, 1);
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
