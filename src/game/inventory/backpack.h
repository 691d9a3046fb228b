// Backpack slots and stacks, and the clearing of every kind of container slot.
#pragma once

#include <optional>
#include <string_view>

#include "core/found.h"
#include "core/game_state.h"
#include "core/items.h"

namespace mochuan {

/// Empties backpack slot i; its count becomes 0.0000101, its unlock flag stays.
void ClearBackpackSlot(GameState& s, int i);
/// Empties warehouse slot i; its count becomes 0.00000101.
void ClearWarehouseSlot(GameState& s, int i);
/// Empties equipment slot i; an emptied equipment slot keeps `is_equipment` True.
void ClearEquipmentSlot(GameState& s, int i);
/// Unlocks backpack slots 0..`beibao_last` and locks the rest, as a load rebuilds them.
void UnlockBackpackSlots(GameState& s);
/// Empties idle potion slot k (0 HP, 1 attack, 2 defence, 3 experience): count 0, no item.
void ClearIdlePotionSlot(GameState& s, int k);
/// Empties the scratch record.
void ClearSwapItem(GameState& s);

/// The lowest open slot holding `mingzi` with room left (count below 99999), -1 for none.
int FindStackSlot(const Inventory& inv, std::string_view mingzi);
/// `FindStackSlot`, made here as `Found` says why.
inline std::optional<int> FindStack(const Inventory& inv, std::string_view mingzi) {
    return Found(FindStackSlot(inv, mingzi));
}
/// The lowest open slot holding `item`, -1 for none.
int FindItemSlot(const Inventory& inv, ItemId item);
/// `FindItemSlot`, made here as `Found` says why.
inline std::optional<int> FindItem(const Inventory& inv, ItemId item) {
    return Found(FindItemSlot(inv, item));
}
/// The lowest open empty slot.
std::optional<int> FindEmptySlot(const Inventory& inv);
/// How many open slots are empty.
int CountEmptySlots(const Inventory& inv);
/// Adds one unit of a stackable item; false when the backpack is full and the unit is lost.
bool PlaceUnit(GameState& s, const ItemRecord& record);
/// `PlaceUnit` of one `item`, whose record is built only when it starts a stack.
bool PlaceUnit(GameState& s, ItemId item);
/// Puts a piece of equipment into the first empty slot; false when the backpack is full.
bool PlaceEquipment(GameState& s, const ItemRecord& record);
/// The same, moving the record in (it is left as it was when the backpack is full).
bool PlaceEquipment(GameState& s, ItemRecord&& record);

/// One unit of the stack in backpack slot i is used up; the slot empties when fewer than one is left.
void UseOneUnit(GameState& s, int i);

/// Whether the count label of backpack slot i is shown (a stack, not equipment, not empty).
bool BackpackCountVisible(const Inventory& inventory, int i);

}  // namespace mochuan
