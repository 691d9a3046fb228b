// The player's hand on the backpack: releases over a slot, and the item menu Fram_youjian with its buttons
// 装备, 卖出, 熔炼, 使用/强化, 存仓库 and 取消. A double click and 使用 are the item's uses
// (`item_use/use_item.h`).
#pragma once

#include <optional>

#include "core/game_state.h"

namespace mochuan {

/// Length of the potion cooldown line `Line_chiyao` when drawn, in the game's twips; it shortens by
/// `kPotionLineStep` each second of the cooldown.
inline constexpr int kPotionLineTwips = 550;
inline constexpr int kPotionLineStep = 183;

/// The length of `Line_chiyao` now.
inline int PotionLineTwips(const GameState& s) {
    return kPotionLineTwips - kPotionLineStep * s.fight.chiyao_ticks;
}

/// A mouse button released over backpack slot i: hides the menu and the take-out buttons; a locked slot
/// offers the next slot for ingots; the right button over a filled slot opens the menu on it.
void ReleaseBackpackSlot(GameState& s, int i, bool right_button);

/// Whether backpack slot i is locked (or past the last slot): its record is never read.
inline bool BackpackSlotLocked(const Inventory& inventory, int i) {
    return i > inventory.beibao_last || !inventory.beibao_jiesuo[static_cast<size_t>(i)];
}

/// Hides the item menu (取消).
void CloseItemMenu(GameState& s);

/// Closes the menu and gives the slot it acts on, or none when the menu was not open or the slot no longer
/// holds what the menu was opened on (the idle loop sold it, a drop replaced it): then nothing else happens.
std::optional<int> TakeMenuSlot(GameState& s);

/// The caption of the menu's 使用 button: "强化" for equipment, "使用" otherwise.
const char* UseButtonCaption(const GameState& s);

/// 装备: wears the selected piece in the slot of its kind.
void EquipSelected(GameState& s);

/// 卖出: sells the whole selected stack for its value, without asking.
void SellSelected(GameState& s);

}  // namespace mochuan
