// What the campaign's policy does at the window, as a player would: the item menu's buttons, the shops'
// quantity box, the idle boxes. Every move goes through the control table. The policy reads what each move
// did from the state; the table refuses only a name it lacks or an index out of range, which the policy never
// sends: a refusal is a fault of the policy and throws (`Press`).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "controls/control_table.h"
#include "core/found.h"
#include "core/items.h"
#include "engine/game.h"
#include "idle/idle_loop.h"
#include "shops/shops.h"

namespace mochuan::sim {

/// The name of the item in backpack slot i.
std::string_view Name(const GameState& s, int i);

/// The item menu of backpack slot i, then one of its buttons.
void MenuAction(Game& game, int i, std::string_view button);

/// The first backpack slot holding at least one `name`, -1 for none.
int BackpackSlotOf(const GameState& s, std::string_view name);
/// `BackpackSlotOf`, made here as `Found` says why.
inline std::optional<int> FindInBackpack(const GameState& s, std::string_view name) {
    return Found(BackpackSlotOf(s, name));
}
inline std::optional<int> FindInBackpack(const GameState& s, ItemId item) {
    return FindInBackpack(s, ItemName(item));
}

/// Whether at least `n` of the open slots are empty: counts no further than `n`.
bool HasEmptySlots(const GameState& s, int n);

/// Buys `count` of ware `icon` of `shop`: the quantity typed, then a right click on the icon.
void Buy(Game& game, Shop shop, int icon, int count);

/// Ticks or unticks an idle box when it is not as wanted.
void SetBox(Game& game, IdleCheck box, bool on);

/// The first backpack slot that holds a stack of `name`, -1 for none.
int FirstStackSlot(const GameState& s, std::string_view name);
/// `FirstStackSlot`, made here as `Found` says why.
inline std::optional<int> FirstStack(const GameState& s, std::string_view name) {
    return Found(FirstStackSlot(s, name));
}

/// Puts the stacks of up to three `items` into the crafting inputs; false when one is missing.
bool PutInputs(Game& game, std::span<const ItemId> items);

/// The backpack as one glance sees it while nothing in it moves: its empty slots, and which items it holds a
/// stack of (as `FirstStack` finds them), each counted or sought once. Call `Moved` when something moves.
class BackpackGlance {
  public:
    explicit BackpackGlance(const GameState& s) : s_(s) {}
    int EmptySlots();
    /// Whether every one of `items` has a stack: what `PutInputs` would find.
    bool HasStacks(std::span<const ItemId> items);
    void Moved();

  private:
    const GameState& s_;
    int empty_ = -1;                            // -1: not counted yet
    std::array<int8_t, kItemCount> stacked_{};  // 1 found, -1 not found, 0 not sought yet
};

/// Attack and defence potions are drunk in challenges only, since every blow takes one: the boxes follow
/// `challenge`, and the experience box follows its slot.
void ChallengePotionBoxes(Game& game, bool challenge);

}  // namespace mochuan::sim
