// The warehouse's thirty slots, sorting the backpack, and buying locked backpack slots for ingots.
#pragma once

#include "core/game_state.h"

namespace mochuan {

/// 存仓库: moves the selected backpack stack into the warehouse; "仓库已满，请清理" when there is no room.
void StoreSelected(GameState& s);

/// A mouse button released over warehouse slot i: hides the item menu and the take-out buttons; the right
/// button over a filled slot selects it and shows 取出 and 取消 beside it.
void ReleaseWarehouseSlot(GameState& s, int i, bool right_button);

/// 取出: moves the selected warehouse stack into the backpack; "背包已满，请清理" when there is no room.
void TakeOutSelected(GameState& s);

/// Hides 取出 and 取消 (the warehouse's 取消).
void CloseTakeOut(GameState& s);

/// 整理: merges equal stacks, then regroups the backpack: equipment, then 药剂, 植物, 动物, 材料, 矿石,
/// 技能书, 杂物, then anything else, each group in its earlier order.
void SortBackpack(GameState& s);

/// The ingots the next backpack slot costs: 5 × `beibao_last` − 290, at least 5.
int SlotPrice(const Inventory& inventory);

/// Asks in the dialog, in its 解锁 mode, whether to buy the next backpack slot.
void OfferSlotPurchase(GameState& s);

/// 解锁: buys the next locked backpack slot; "元宝不足！" leaves the dialog open in its 确定 mode.
void BuyBackpackSlot(GameState& s);

/// The dialog's OK button: buys a slot in the 解锁 mode, closes the dialog otherwise.
void PressDialogOk(GameState& s);

}  // namespace mochuan
