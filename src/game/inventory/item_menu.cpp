#include "inventory/item_menu.h"

#include <algorithm>
#include <cmath>

#include "core/dialog.h"
#include "core/items.h"
#include "inventory/backpack.h"
#include "inventory/equipment_slots.h"
#include "inventory/potions.h"
#include "inventory/warehouse.h"

namespace mochuan {
namespace {

constexpr float kStaminaPerPotion = 4;

bool Locked(const Inventory& inventory, int i) {
    return i > inventory.beibao_last || !inventory.beibao_jiesuo[static_cast<size_t>(i)];
}

}  // namespace

void ReleaseBackpackSlot(GameState& s, int i, bool right_button) {
    if (i < 0 || i >= kBackpackSlots) return;
    CloseTakeOut(s);
    CloseItemMenu(s);
    if (Locked(s.inventory, i)) {
        OfferSlotPurchase(s);
        return;
    }
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    if (!right_button || item.empty()) return;
    s.screen.beibao_selected = static_cast<int16_t>(i);
    s.screen.youjian_item = item;
    s.screen.youjian_visible = true;
    s.touch(dirty::kBackpack);
}

void DoubleClickBackpackSlot(GameState& s, int i) {
    if (i < 0 || i >= kBackpackSlots) return;
    // A locked slot's record is never read: it is used as an empty one.
    static const ItemRecord kNothing{};
    const ItemRecord& item = Locked(s.inventory, i) ? kNothing : s.inventory.beibao[static_cast<size_t>(i)];
    if (!item.empty() && item.is_equipment) {
        if (auto slot = EquipSlotOf(item.leixing)) EquipFromBackpack(s, *slot, i);
        CloseItemMenu(s);
        return;
    }
    const double share = PotionFactor(kHealthPotions, item.mingzi, 0.0);
    if (share > 0) {
        if (s.fight.chiyao_lengque) {
            ShowMessage(s, "药剂冷却中...");
        } else {
            s.character.shengming_now +=
                static_cast<float>(static_cast<double>(s.character.shengming_max) * share);
            UseOneUnit(s, i);
            s.fight.chiyao_lengque = true;
            s.fight.chiyao_slot = static_cast<int16_t>(i);
        }
    } else if (IsItem(item, ItemId::TiliYaoji)) {
        DrinkStaminaPotion(s, i);
    } else if (IsItem(item, ItemId::YiguanJinbi)) {
        s.character.jinbi += kGoldPerJar;
        UseOneUnit(s, i);
    }
    // Every double click on what is not equipment, an empty or locked slot too, brings HP back to its
    // maximum: the only way a piece taken off lowers the HP shown.
    if (s.character.shengming_now > s.character.shengming_max)
        s.character.shengming_now = s.character.shengming_max;
    s.touch(dirty::kStats | dirty::kBackpack);
    CloseItemMenu(s);
}

void DrinkStaminaPotion(GameState& s, int i) {
    s.character.tili_now = std::min(s.character.tili_now + kStaminaPerPotion, s.character.tili_max);
    UseOneUnit(s, i);
    s.touch(dirty::kStats);
}

void CloseItemMenu(GameState& s) {
    if (!s.screen.youjian_visible) return;
    s.screen.youjian_visible = false;
    s.touch(dirty::kBackpack);
}

std::optional<int> TakeMenuSlot(GameState& s) {
    const bool open = s.screen.youjian_visible;
    CloseItemMenu(s);
    const int i = s.screen.beibao_selected;
    if (!open || i < 0 || i > s.inventory.beibao_last ||
        s.inventory.beibao[static_cast<size_t>(i)] != s.screen.youjian_item)
        return std::nullopt;
    return i;
}

const char* UseButtonCaption(const GameState& s) {
    return s.screen.youjian_item.is_equipment ? "强化" : "使用";
}

void EquipSelected(GameState& s) {
    const auto i = TakeMenuSlot(s);
    if (!i) return;
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(*i)];
    if (!item.is_equipment) return;
    if (auto slot = EquipSlotOf(item.leixing)) EquipFromBackpack(s, *slot, *i);
}

void SellSelected(GameState& s) {
    const auto i = TakeMenuSlot(s);
    if (!i) return;
    const auto b = static_cast<size_t>(*i);
    s.character.jinbi += s.inventory.beibao[b].jiage * std::floor(s.inventory.beibao_count[b]);
    ClearBackpackSlot(s, *i);
    s.touch(dirty::kStats);
}

}  // namespace mochuan
