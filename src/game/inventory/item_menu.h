// The player's hand on the backpack: releases and double clicks over a slot, and the item menu Fram_youjian
// with its buttons 装备, 卖出, 熔炼, 使用/强化, 存仓库 and 取消.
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

/// A double click on backpack slot i: wears a piece, drinks one HP or stamina potion, opens one jar of gold.
void DoubleClickBackpackSlot(GameState& s, int i);

/// The gold in one jar.
inline constexpr float kGoldPerJar = 1000;

/// Drinks one stamina potion from backpack slot i: 4 stamina, never above the maximum.
void DrinkStaminaPotion(GameState& s, int i);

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
