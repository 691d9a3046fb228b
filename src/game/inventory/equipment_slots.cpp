#include "inventory/equipment_slots.h"

#include "core/dialog.h"
#include "core/kinds.h"
#include "core/stats.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

// Worn primaries are part of the character's own: added on wearing, taken away on taking off.
void AddPrimaries(GameState& s, const ItemRecord& piece, float sign) {
    s.zhaojia += sign * piece.zhaojia;
    s.neili += sign * piece.neili;
    s.tizhi += sign * piece.tizhi;
    s.minjie += sign * piece.minjie;
}

}  // namespace

std::optional<int> EquipSlotOf(std::string_view leixing) {
    if (auto kind = EquipKindFromWord(leixing)) return static_cast<int>(*kind);
    return std::nullopt;
}

void EquipFromBackpack(GameState& s, int slot, int i) {
    const auto b = static_cast<size_t>(i);
    const auto w = static_cast<size_t>(slot);
    if (i < 0 || i > s.beibao_last || slot < 0 || slot >= kSavedEquipSlots || !s.beibao[b].is_equipment ||
        s.beibao[b].empty())
        return;
    if (s.zhuangbei[w].empty()) {
        s.zhuangbei[w] = s.beibao[b];
        AddPrimaries(s, s.zhuangbei[w], 1);
        RecomputeStats(s);
        ClearBackpackSlot(s, i);
    } else {
        AddPrimaries(s, s.zhuangbei[w], -1);
        s.swap_item = s.zhuangbei[w];
        ClearEquipmentSlot(s, slot);
        RecomputeStats(s);
        s.zhuangbei[w] = s.beibao[b];
        s.beibao[b] = s.swap_item;
        ClearSwapItem(s);
        AddPrimaries(s, s.zhuangbei[w], 1);
        RecomputeStats(s);
    }
    s.touch(dirty::kEquipment | dirty::kBackpack | dirty::kStats);
}

void TakeOffEquipment(GameState& s, int slot) {
    if (slot < 0 || slot >= kEquipSlots) return;
    const auto w = static_cast<size_t>(slot);
    if (s.zhuangbei[w].empty()) return;
    const auto i = FindEmptySlot(s);
    if (!i) {
        ShowMessage(s, "背包已满，请清理背包");
        return;
    }
    AddPrimaries(s, s.zhuangbei[w], -1);
    s.swap_item = s.zhuangbei[w];
    ClearEquipmentSlot(s, slot);
    RecomputeStats(s);
    s.beibao[static_cast<size_t>(*i)] = s.swap_item;
    s.beibao_count[static_cast<size_t>(*i)] = 1;
    s.touch(dirty::kEquipment | dirty::kBackpack | dirty::kStats);
}

}  // namespace mochuan
