// The working slots of enhancement, smelting and crafting: emptying them, and handing what they hold back to
// the backpack. The save file keeps none of them.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"

namespace mochuan {

/// Empties the enhancement slot (`is_equipment` stays True, as an empty equipment slot's).
void ClearEnhanceSlot(GameState& s);
/// Empties the lucky-stone slot.
void ClearLuckySlot(GameState& s);
/// Empties the smelting exchange's result slot.
void ClearSmeltSlot(GameState& s);
/// Empties potion-crafting input j (0..2).
void ClearPotionInput(GameState& s, int j);
/// Empties the potion-crafting result slot.
void ClearPotionResult(GameState& s);
/// Empties equipment-crafting input j (0..2).
void ClearEquipInput(GameState& s, int j);
/// Empties the equipment-crafting result slot.
void ClearEquipResult(GameState& s);

/// Right button on the enhancement slot: the piece goes to the first empty backpack slot ("背包已满！").
void TakeBackEnhanceItem(GameState& s);
/// Right button on the lucky-stone slot: the whole stack goes to the first empty backpack slot, unmerged.
void TakeBackLuckyStones(GameState& s);
/// Right button on the smelting result: a piece to an empty slot, an item onto its stack ("背包已满！").
void TakeSmeltedItem(GameState& s);
/// Right button on potion-crafting input j: the stack goes back into the backpack ("背包已满，请清理").
void ReturnPotionInput(GameState& s, int j);
/// Right button on the potion-crafting result.
void ReturnPotionResult(GameState& s);
/// Right button on equipment-crafting input j.
void ReturnEquipInput(GameState& s, int j);
/// Right button on the equipment-crafting result: the piece goes to the first empty slot.
void TakeCraftedEquipment(GameState& s);

/// Empties every working slot without handing anything back: a loaded game starts with them empty.
void EmptyWorkingSlots(GameState& s);

/// Hands everything in the working slots back to the backpack, each slot by its own rule, before the game
/// closes; gives the names of what found no room and stays where it is.
std::vector<std::string> ReturnWorkingSlots(GameState& s);

}  // namespace mochuan
