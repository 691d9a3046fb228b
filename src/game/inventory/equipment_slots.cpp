/*
 * Moves pieces between the backpack and the worn slots while keeping the character's primaries in
 * step. AddPrimaries adds a piece's zhaojia, neili, tizhi and minjie when it goes on and subtracts
 * them when it comes off, and RecomputeStats follows each change.
 */
#include "inventory/equipment_slots.h"

#include "core/dialog.h"
#include "core/kinds.h"
#include "core/stats.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

// Worn primaries are part of the character's own: added on wearing, taken away on taking off.
void AddPrimaries(GameState& s, const ItemRecord& piece, float sign) {
    s.character.zhaojia += sign * piece.zhaojia;
    s.character.neili += sign * piece.neili;
    s.character.tizhi += sign * piece.tizhi;
    s.character.minjie += sign * piece.minjie;
}

}  // namespace

void EquipFromBackpack(GameState& s, int slot, int i) {
    const auto b = static_cast<size_t>(i);
    const auto w = static_cast<size_t>(slot);
    // Any bad index, or a backpack slot that is empty or not equipment, leaves everything
    // untouched.
    if (i < 0 || i > s.inventory.beibao_last || slot < 0 || slot >= kSavedEquipSlots ||
        !s.inventory.beibao[b].is_equipment || s.inventory.beibao[b].empty())
        return;
    if (s.inventory.zhuangbei[w].empty()) {
        s.inventory.zhuangbei[w] = s.inventory.beibao[b];
        AddPrimaries(s, s.inventory.zhuangbei[w], 1);
        RecomputeStats(s);
        ClearBackpackSlot(s, i);
    } else {
        // The old piece's primaries come off before it leaves. swap_item holds it while the worn
        // slot is cleared, then it goes into backpack slot b, whose count is left as it was.
        AddPrimaries(s, s.inventory.zhuangbei[w], -1);
        s.screen.swap_item = s.inventory.zhuangbei[w];
        ClearEquipmentSlot(s, slot);
        RecomputeStats(s);
        s.inventory.zhuangbei[w] = s.inventory.beibao[b];
        s.inventory.beibao[b] = s.screen.swap_item;
        ClearSwapItem(s);
        AddPrimaries(s, s.inventory.zhuangbei[w], 1);
        RecomputeStats(s);
    }
    s.touch(dirty::kEquipment | dirty::kBackpack | dirty::kStats);
}

void TakeOffEquipment(GameState& s, int slot) {
    if (slot < 0 || slot >= kEquipSlots) return;
    const auto w = static_cast<size_t>(slot);
    if (s.inventory.zhuangbei[w].empty()) return;
    // The empty slot is found before anything changes, so a full backpack leaves the piece worn.
    const auto i = FindEmptySlot(s.inventory);
    if (!i) {
        ShowMessage(s, "背包已满，请清理背包");
        return;
    }
    AddPrimaries(s, s.inventory.zhuangbei[w], -1);
    s.screen.swap_item = s.inventory.zhuangbei[w];
    ClearEquipmentSlot(s, slot);
    RecomputeStats(s);
    s.inventory.beibao[static_cast<size_t>(*i)] = s.screen.swap_item;
    s.inventory.beibao_count[static_cast<size_t>(*i)] = 1;
    s.touch(dirty::kEquipment | dirty::kBackpack | dirty::kStats);
}

}  // namespace mochuan
