/*
 * Drives the backpack item menu. A right release over a filled, unlocked slot stores the slot
 * index and a copy of its record in the screen state and shows the menu. Each menu action calls
 * TakeMenuSlot, which closes the menu and yields the slot only if it still holds an equal record.
 */
#include "inventory/item_menu.h"

#include <cmath>

#include "core/dialog.h"
#include "core/items.h"
#include "inventory/backpack.h"
#include "inventory/equipment_slots.h"
#include "inventory/warehouse.h"

namespace mochuan {

void ReleaseBackpackSlot(GameState& s, int i, bool right_button) {
    if (i < 0 || i >= kBackpackSlots) return;
    CloseTakeOut(s);
    CloseItemMenu(s);
    if (BackpackSlotLocked(s.inventory, i)) {
        OfferSlotPurchase(s);
        return;
    }
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    if (!right_button || item.empty()) return;
    // The copy lets TakeMenuSlot notice that the slot changed while the menu was open.
    s.screen.beibao_selected = static_cast<int16_t>(i);
    s.screen.youjian_item = item;
    s.screen.youjian_visible = true;
    s.touch(dirty::kBackpack);
}

void CloseItemMenu(GameState& s) {
    if (!s.screen.youjian_visible) return;
    s.screen.youjian_visible = false;
    s.touch(dirty::kBackpack);
}

std::optional<int> TakeMenuSlot(GameState& s) {
    const bool open = s.screen.youjian_visible;
    CloseItemMenu(s);
    // beibao_selected is also written by ReleaseWarehouseSlot; the open flag and the record check
    // keep a warehouse selection from acting here.
    const int i = s.screen.beibao_selected;
    if (!open || i < 0 || i > s.inventory.beibao_last ||
        s.inventory.beibao[static_cast<size_t>(i)] != s.screen.youjian_item)
        return std::nullopt;
    return i;
}

const char* UseButtonCaption(const GameState& s) {
    return s.screen.youjian_item.is_equipment ? "强化" : "使用";
}

void EquipSelected(GameState& s) {
    const auto i = TakeMenuSlot(s);
    if (!i) return;
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(*i)];
    if (!item.is_equipment) return;
    if (auto slot = EquipSlotOf(item.leixing)) EquipFromBackpack(s, *slot, *i);
}

void SellSelected(GameState& s) {
    const auto i = TakeMenuSlot(s);
    if (!i) return;
    const auto b = static_cast<size_t>(*i);
    // The count is floored: a stack of 2.7 units priced 10 brings 20 gold.
    s.character.jinbi += s.inventory.beibao[b].jiage * std::floor(s.inventory.beibao_count[b]);
    ClearBackpackSlot(s, *i);
    s.touch(dirty::kStats);
}

}  // namespace mochuan
