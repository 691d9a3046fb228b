// The working slots of enhancement, smelting and crafting: emptying them, and handing what they hold back to
// the backpack. save.sv keeps none of them; the side record written with it keeps them all.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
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

/// One working slot of a state: its control's name, its item, and its count (none for a slot that holds one
/// piece).
template <class Item, class Count>
struct WorkingSlotOf {
    std::string_view name;
    Item* item;
    Count* count;
};

/// The eleven working slots of `s` (a `GameState` or a const one), in a fixed order.
template <class State>
auto WorkingSlotsOf(State& s) {
    constexpr bool kConst = std::is_const_v<State>;
    using Item = std::conditional_t<kConst, const ItemRecord, ItemRecord>;
    using Count = std::conditional_t<kConst, const float, float>;
    using Slot = WorkingSlotOf<Item, Count>;
    return std::array<Slot, 11>{{
        {"Pic_qianghua", &s.workbench.qianghua_zhuangbei, nullptr},
        {"Pic_xingyunshi", &s.workbench.xingyunshi, &s.workbench.xingyunshi_count},
        {"Pic_ronglian", &s.workbench.ronglian_wupin, nullptr},
        {"Pic_zhiyao(0)", &s.workbench.zhiyao[0], &s.workbench.zhiyao_count[0]},
        {"Pic_zhiyao(1)", &s.workbench.zhiyao[1], &s.workbench.zhiyao_count[1]},
        {"Pic_zhiyao(2)", &s.workbench.zhiyao[2], &s.workbench.zhiyao_count[2]},
        {"Pic_chengyao", &s.workbench.chengyao, &s.workbench.chengyao_count},
        {"Pic_zhizhuang(0)", &s.workbench.zhizhuang[0], &s.workbench.zhizhuang_count[0]},
        {"Pic_zhizhuang(1)", &s.workbench.zhizhuang[1], &s.workbench.zhizhuang_count[1]},
        {"Pic_zhizhuang(2)", &s.workbench.zhizhuang[2], &s.workbench.zhizhuang_count[2]},
        {"Pic_chengzhuang", &s.workbench.chengzhuang, nullptr},
    }};
}

/// Empties every working slot without handing anything back: a load starts from empty slots and then
/// fills them from the side record of its save.
void EmptyWorkingSlots(GameState& s);

}  // namespace mochuan
