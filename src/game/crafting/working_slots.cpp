/*
 * Empties the workbench's working slots and moves their contents back into the backpack. Each
 * Clear function resets one slot to an empty record, zeroes its count where it has one, and marks
 * the workbench dirty; the enhancement and crafted-equipment slots get is_equipment set again
 * after the reset. The Take and Return functions move a slot's contents to the backpack first and
 * clear the slot only when the move succeeds. On failure they leave it and show a backpack-full
 * message. EmptyWorkingSlots clears every slot without returning anything.
 */
#include "crafting/working_slots.h"

#include "core/dialog.h"
#include "inventory/backpack.h"
#include "inventory/stack_mover.h"

namespace mochuan {
namespace {

constexpr const char* kBackpackFull = "背包已满！";
constexpr const char* kBackpackFullTidy = "背包已满，请清理";

void Changed(GameState& s) {
    s.touch(dirty::kWorkbench);
}

// A whole stack back into the backpack, merging as the warehouse does; the source empties on success.
template <typename Clear>
void ReturnStack(GameState& s, const ItemRecord& item, float count, Clear clear) {
    // An empty source does nothing and shows no message. The clear callback runs only after
    // MoveStack succeeds, so a full backpack loses nothing.
    if (item.empty()) return;
    if (!MoveStack(s, Store::Backpack, item, count)) {
        ShowMessage(s, kBackpackFullTidy);
        return;
    }
    clear();
}

}  // namespace

void ClearEnhanceSlot(GameState& s) {
    s.workbench.qianghua_zhuangbei = ItemRecord{};
    // Set after the reset, so the empty slot still carries is_equipment true.
    s.workbench.qianghua_zhuangbei.is_equipment = true;
    Changed(s);
}

void ClearLuckySlot(GameState& s) {
    s.workbench.xingyunshi = ItemRecord{};
    s.workbench.xingyunshi_count = 0;
    Changed(s);
}

void ClearSmeltSlot(GameState& s) {
    s.workbench.ronglian_wupin = ItemRecord{};
    Changed(s);
}

void ClearPotionInput(GameState& s, int j) {
    s.workbench.zhiyao[static_cast<size_t>(j)] = ItemRecord{};
    s.workbench.zhiyao_count[static_cast<size_t>(j)] = 0;
    Changed(s);
}

void ClearPotionResult(GameState& s) {
    s.workbench.chengyao = ItemRecord{};
    s.workbench.chengyao_count = 0;
    Changed(s);
}

void ClearEquipInput(GameState& s, int j) {
    s.workbench.zhizhuang[static_cast<size_t>(j)] = ItemRecord{};
    s.workbench.zhizhuang_count[static_cast<size_t>(j)] = 0;
    Changed(s);
}

void ClearEquipResult(GameState& s) {
    s.workbench.chengzhuang = ItemRecord{};
    s.workbench.chengzhuang.is_equipment = true;
    Changed(s);
}

void TakeBackEnhanceItem(GameState& s) {
    if (s.workbench.qianghua_zhuangbei.empty()) return;
    if (!PlaceEquipment(s, s.workbench.qianghua_zhuangbei)) {
        ShowMessage(s, kBackpackFull);
        return;
    }
    ClearEnhanceSlot(s);
    // Set only when the piece actually reached the backpack.
    s.screen.qianghua_xing_kong = true;
}

void TakeBackLuckyStones(GameState& s) {
    if (s.workbench.xingyunshi.empty()) return;
    // The whole lucky-stone stack goes into one empty slot without merging with a matching stack;
    // with no empty slot it stays on the workbench.
    const auto j = FindEmptySlot(s.inventory);
    if (!j) {
        ShowMessage(s, kBackpackFull);
        return;
    }
    // The slot never holds more than one backpack slot can.
    s.inventory.beibao[static_cast<size_t>(*j)] = s.workbench.xingyunshi;
    s.inventory.beibao_count[static_cast<size_t>(*j)] = s.workbench.xingyunshi_count;
    // The backpack is marked here; ClearLuckySlot marks the workbench.
    s.touch(dirty::kBackpack);
    ClearLuckySlot(s);
}

void TakeSmeltedItem(GameState& s) {
    if (s.workbench.ronglian_wupin.empty()) return;
    // Equipment is placed with PlaceEquipment; any other prize goes in as one unit through
    // PlaceUnit.
    const bool placed = s.workbench.ronglian_wupin.is_equipment
                            ? PlaceEquipment(s, s.workbench.ronglian_wupin)
                            : PlaceUnit(s, s.workbench.ronglian_wupin);
    if (!placed) {
        ShowMessage(s, kBackpackFull);
        return;
    }
    ClearSmeltSlot(s);
}

void ReturnPotionInput(GameState& s, int j) {
    // Indices outside 0..2 are ignored.
    if (j < 0 || j > 2) return;
    const auto k = static_cast<size_t>(j);
    ReturnStack(s, s.workbench.zhiyao[k], s.workbench.zhiyao_count[k], [&] { ClearPotionInput(s, j); });
}

void ReturnPotionResult(GameState& s) {
    ReturnStack(s, s.workbench.chengyao, s.workbench.chengyao_count, [&] { ClearPotionResult(s); });
}

void ReturnEquipInput(GameState& s, int j) {
    if (j < 0 || j > 2) return;
    const auto k = static_cast<size_t>(j);
    ReturnStack(s, s.workbench.zhizhuang[k], s.workbench.zhizhuang_count[k], [&] { ClearEquipInput(s, j); });
}

void TakeCraftedEquipment(GameState& s) {
    if (s.workbench.chengzhuang.empty()) return;
    if (!PlaceEquipment(s, s.workbench.chengzhuang)) {
        // Uses the longer message, unlike the other Take functions.
        ShowMessage(s, kBackpackFullTidy);
        return;
    }
    ClearEquipResult(s);
}

void EmptyWorkingSlots(GameState& s) {
    // Contents are discarded rather than returned; each clear touches only its own slot, so the
    // order of the calls does not matter.
    ClearEnhanceSlot(s);
    ClearLuckySlot(s);
    ClearSmeltSlot(s);
    ClearPotionResult(s);
    ClearEquipResult(s);
    for (int j = 0; j < 3; ++j) {
        ClearPotionInput(s, j);
        ClearEquipInput(s, j);
    }
}

}  // namespace mochuan
