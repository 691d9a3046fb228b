/*
 * Helpers the simulated policy uses to act at the window as a player would: reading backpack
 * slots, opening an item's menu, buying, setting idle boxes and filling crafting inputs. Reads go
 * straight to GameState, while moves go through Press and PressClick, so a move's effect is seen
 * only by reading the state again afterwards. BackpackGlance caches the empty-slot count and stack
 * lookups for a backpack that does not change, and needs Moved after every move to drop them.
 */
#include "policy_clicks.h"

#include <utility>

#include "inventory/backpack.h"

namespace mochuan::sim {

// `i` is not checked here; callers pass slots in 0..beibao_last.
std::string_view Name(const GameState& s, int i) {
    return s.inventory.beibao[static_cast<size_t>(i)].mingzi;
}

void MenuAction(Game& game, int i, std::string_view button) {
    Press(game, "pic_beibao", ControlEvent::RightClick, i);
    PressClick(game, button);
}

// Scans slots 0..beibao_last inclusive; a slot with the right name but a count below 1 is passed
// over.
int BackpackSlotOf(const GameState& s, std::string_view name) {
    for (int i = 0; i <= s.inventory.beibao_last; ++i) {
        if (SameName(Name(s, i), name) && s.inventory.beibao_count[static_cast<size_t>(i)] >= 1) return i;
    }
    return -1;
}

// Stops as soon as `n` empty slots are seen; with `n` of 0 or less it returns true without
// looking.
bool HasEmptySlots(const GameState& s, int n) {
    int found = 0;
    for (int i = 0; i <= s.inventory.beibao_last && found < n; ++i)
        found += s.inventory.beibao[static_cast<size_t>(i)].empty() ? 1 : 0;
    return found >= n;
}

// The quantity box takes index -1, while the ware's icon is addressed by `icon`.
void Buy(Game& game, Shop shop, int icon, int count) {
    const ShopInfo& info = ShopOf(shop);
    Press(game, info.box, ControlEvent::TextChanged, -1, std::to_string(count));
    Press(game, info.icon, ControlEvent::RightClick, icon);
}

// A click toggles the box, so it is clicked only when its state differs; an unconditional click
// would flip a box already as wanted.
void SetBox(Game& game, IdleCheck box, bool on) {
    if (IdleCheckOn(game.state, box) != on) PressClick(game, kIdleChecks[static_cast<size_t>(box)].control);
}

// Unlike BackpackSlotOf, this skips empty slots and equipment and does not look at the count.
int FirstStackSlot(const GameState& s, std::string_view name) {
    for (int i = 0; i <= s.inventory.beibao_last; ++i) {
        const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
        if (!item.empty() && !item.is_equipment && SameName(item.mingzi, name)) return i;
    }
    return -1;
}

bool PutInputs(Game& game, std::span<const ItemId> items) {
    // Every slot is found before any moves.
    std::array<int, 3> slots{};
    size_t found = 0;
    for (ItemId id : items) {
        const std::optional<int> at = FirstStack(game.state, ItemName(id));
        // Returning before any move leaves the backpack untouched when one input is missing.
        if (!at) return false;
        slots[found++] = *at;
    }
    // Each stack goes in through the 使用 button (Cmd_shiyong) of its slot's menu, in the order of
    // `items`.
    for (size_t k = 0; k < found; ++k) MenuAction(game, slots[k], "Cmd_shiyong");
    return true;
}

int BackpackGlance::EmptySlots() {
    // Counted on the first call only; later calls return the cached count until Moved resets it.
    if (empty_ < 0) empty_ = CountEmptySlots(s_.inventory);
    return empty_;
}

bool BackpackGlance::HasStacks(std::span<const ItemId> items) {
    for (ItemId id : items) {
        int8_t& known = stacked_[static_cast<size_t>(id)];
        // Each item is sought once and cached as 1 or -1; the loop stops at the first missing
        // item, leaving later ones unsought.
        if (known == 0) known = FirstStack(s_, ItemName(id)) ? 1 : -1;
        if (known < 0) return false;
    }
    return true;
}

void BackpackGlance::Moved() {
    // Both caches go back to unknown so the next query reads the state again.
    empty_ = -1;
    stacked_.fill(0);
}

void ChallengePotionBoxes(Game& game, bool challenge) {
    // The experience box is wanted on only while guajiyao_count[3] holds at least one.
    const std::pair<IdleCheck, bool> wanted[] = {
        {IdleCheck::Gongjiyao, challenge},
        {IdleCheck::Fangyuyao, challenge},
        {IdleCheck::Jingyanyao, game.state.inventory.guajiyao_count[3] >= 1}};
    bool change = false;
    // The window is touched only if at least one box must change.
    for (const auto& [box, on] : wanted) change = change || IdleCheckOn(game.state, box) != on;
    if (!change) return;
    // The boxes are in 挂机设置: opened, ticked, and closed by its close box, which keeps them.
    const bool was_open = game.state.screen.guaji_shezhi.visible;
    // The window is opened only if it was closed, and closed only then, so a window already open
    // stays open.
    if (!was_open) PressClick(game, "Cmd_guajishezhi");
    for (const auto& [box, on] : wanted) SetBox(game, box, on);
    if (!was_open) Press(game, "Frm_guajishezhi", ControlEvent::Close);
}

}  // namespace mochuan::sim
