/*
 * Fills, searches and empties inventory slots, and marks the matching dirty flag on GameState
 * after each change. Every backpack search scans only open slots, 0 through beibao_last and below
 * kBackpackSlots, and returns the lowest match. Stackable units go through AddUnit, which tops up
 * a same-name stack under kStackLimit before taking an empty slot. PlaceEquipment never stacks: it
 * takes an empty slot and sets its count to 1.
 */
#include "inventory/backpack.h"

#include <utility>

#include "core/item_catalogue.h"

namespace mochuan {
namespace {

size_t At(int i) {
    return static_cast<size_t>(i);
}

}  // namespace

void ClearBackpackSlot(GameState& s, int i) {
    EmptyBackpackSlot(s.inventory, At(i));
    s.session.beibao_full_noticed = false;  // room again: the next drop lost to a full backpack is told again
    s.touch(dirty::kBackpack);
}

void ClearWarehouseSlot(GameState& s, int i) {
    EmptyWarehouseSlot(s.inventory, At(i));
    s.touch(dirty::kWarehouse);
}

void ClearEquipmentSlot(GameState& s, int i) {
    EmptyEquipmentSlot(s.inventory, At(i));
    s.touch(dirty::kEquipment);
}

void UnlockBackpackSlots(GameState& s) {
    for (int i = 0; i < kBackpackSlots; ++i)
        s.inventory.beibao_jiesuo[static_cast<size_t>(i)] = i <= s.inventory.beibao_last;
    s.touch(dirty::kBackpack);
}

void ClearIdlePotionSlot(GameState& s, int k) {
    // An index outside 0..kIdlePotionSlots-1 is ignored rather than used to index the arrays.
    if (k < 0 || k >= kIdlePotionSlots) return;
    EmptyIdlePotionSlot(s.inventory, static_cast<size_t>(k));
    s.touch(dirty::kIdlePotions);
}

void ClearSwapItem(GameState& s) {
    s.screen.swap_item = ItemRecord{};
}

// -1 means no slot; the header's FindStack wraps this result through Found.
int FindStackSlot(const Inventory& inv, std::string_view mingzi) {
    for (int j = 0; j <= inv.beibao_last && j < kBackpackSlots; ++j) {
        if (!inv.beibao[At(j)].empty() && SameName(inv.beibao[At(j)].mingzi, mingzi) &&
            inv.beibao_count[At(j)] < kStackLimit)
            return j;
    }
    return -1;
}

int FindItemSlot(const Inventory& inv, ItemId item) {
    for (int j = 0; j <= inv.beibao_last && j < kBackpackSlots; ++j) {
        if (IsItem(inv.beibao[At(j)], item)) return j;
    }
    return -1;
}

std::optional<int> FindEmptySlot(const Inventory& inv) {
    for (int j = 0; j <= inv.beibao_last && j < kBackpackSlots; ++j) {
        if (inv.beibao[At(j)].empty()) return j;
    }
    return std::nullopt;
}

int CountEmptySlots(const Inventory& inv) {
    int n = 0;
    for (int j = 0; j <= inv.beibao_last && j < kBackpackSlots; ++j) n += inv.beibao[At(j)].empty() ? 1 : 0;
    return n;
}

namespace {

// One unit of the item named `mingzi` onto its stack, or into an empty slot as the record `make` gives.
template <class Make>
bool AddUnit(GameState& s, std::string_view mingzi, const Make& make) {
    // A full stack, with its count at kStackLimit, is passed over, so a second stack of the same
    // name starts in an empty slot.
    if (auto j = FindStack(s.inventory, mingzi)) {
        s.inventory.beibao_count[At(*j)] += 1.0f;
    } else if (auto e = FindEmptySlot(s.inventory)) {
        s.inventory.beibao[At(*e)] = make();
        s.inventory.beibao_count[At(*e)] += 1.0f;  // from the cleared value: 1.0000101
    } else {
        return false;
    }
    s.touch(dirty::kBackpack);
    return true;
}

}  // namespace

bool PlaceUnit(GameState& s, const ItemRecord& record) {
    // The lambda returns a reference; the assignment in AddUnit copies the record into the slot.
    return AddUnit(s, record.mingzi, [&record]() -> const ItemRecord& { return record; });
}

bool PlaceUnit(GameState& s, ItemId item) {
    // The record is built only when no stack has room and an empty slot is taken.
    return AddUnit(s, ItemName(item), [item] { return BuildItemRecord(item); });
}

bool PlaceEquipment(GameState& s, const ItemRecord& record) {
    // Copies the record and hands the copy to the moving overload.
    return PlaceEquipment(s, ItemRecord(record));
}

bool PlaceEquipment(GameState& s, ItemRecord&& record) {
    auto e = FindEmptySlot(s.inventory);
    if (!e) return false;
    s.inventory.beibao[At(*e)] = std::move(record);
    s.inventory.beibao_count[At(*e)] = 1.0f;
    s.touch(dirty::kBackpack);
    return true;
}

void UseOneUnit(GameState& s, int i) {
    float& count = s.inventory.beibao_count[At(i)];
    // The count is a float: 2 becomes 1 and stays, while 1 becomes 0 and the slot is cleared.
    count -= 1;
    if (count < 1) ClearBackpackSlot(s, i);
    s.touch(dirty::kBackpack);
}

bool BackpackCountVisible(const Inventory& inventory, int i) {
    const ItemRecord& r = inventory.beibao[At(i)];
    return i <= inventory.beibao_last && !r.empty() && !r.is_equipment;
}

}  // namespace mochuan
