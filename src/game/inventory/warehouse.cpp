/*
 * Moves stacks between backpack and warehouse, sorts the backpack and sells locked backpack slots
 * for ingots. Storing and taking out both go through MoveStack and clear the source slot only
 * after it succeeds. The take-out buttons reuse beibao_selected for the warehouse slot and keep a
 * copy of its record in quchu_item, which is checked again when 取出 is pressed. Buying a slot runs
 * through the dialog: OfferSlotPurchase sets SlotPurchase mode, and PressDialogOk then calls
 * BuyBackpackSlot.
 */
#include "inventory/warehouse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dialog.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"
#include "inventory/stack_mover.h"

namespace mochuan {
namespace {

// The kinds of stacks in the order sorting groups them, after the equipment.
constexpr std::array<std::string_view, 7> kSortGroups = {"药剂", "植物",   "动物", "材料",
                                                         "矿石", "技能书", "杂物"};

// Groups run 0 for equipment, 1 for 药剂 through 7 for 杂物, and 8 for any other kind.
int SortGroup(const ItemRecord& item) {
    if (item.is_equipment) return 0;
    for (size_t g = 0; g < kSortGroups.size(); ++g) {
        if (item.leixing == kSortGroups[g]) return static_cast<int>(g) + 1;
    }
    return static_cast<int>(kSortGroups.size()) + 1;  // a kind of no group keeps its place after 杂物
}

}  // namespace

void StoreSelected(GameState& s) {
    const auto i = TakeMenuSlot(s);
    if (!i) return;
    const auto b = static_cast<size_t>(*i);
    if (!MoveStack(s, Store::Warehouse, s.inventory.beibao[b], s.inventory.beibao_count[b])) {
        ShowMessage(s, "仓库已满，请清理");
        return;
    }
    ClearBackpackSlot(s, *i);
}

void ReleaseWarehouseSlot(GameState& s, int i, bool right_button) {
    if (i < 0 || i >= kWarehouseSlots) return;
    CloseItemMenu(s);
    CloseTakeOut(s);
    const ItemRecord& item = s.inventory.cangku[static_cast<size_t>(i)];
    if (!right_button || item.empty()) return;
    s.screen.beibao_selected = static_cast<int16_t>(i);
    s.screen.quchu_item = item;
    s.screen.quchu_visible = true;
    s.touch(dirty::kWarehouse);
}

void TakeOutSelected(GameState& s) {
    const bool open = s.screen.quchu_visible;
    CloseTakeOut(s);
    const int i = s.screen.beibao_selected;
    // Acts only when the buttons were open and the slot still equals the copy taken on release.
    if (!open || i < 0 || i >= kWarehouseSlots ||
        s.inventory.cangku[static_cast<size_t>(i)] != s.screen.quchu_item)
        return;
    const auto w = static_cast<size_t>(i);
    if (!MoveStack(s, Store::Backpack, s.inventory.cangku[w], s.inventory.cangku_count[w])) {
        ShowMessage(s, "背包已满，请清理");
        return;
    }
    ClearWarehouseSlot(s, i);
}

void CloseTakeOut(GameState& s) {
    if (!s.screen.quchu_visible) return;
    s.screen.quchu_visible = false;
    s.touch(dirty::kWarehouse);
}

void SortBackpack(GameState& s) {
    const int last = std::min<int>(s.inventory.beibao_last, kBackpackSlots - 1);
    // Equal stacks merge into the first of them, up to 99999; the excess stays behind.
    for (int i = 0; i < last; ++i) {
        const auto a = static_cast<size_t>(i);
        if (s.inventory.beibao[a].empty() || s.inventory.beibao[a].is_equipment) continue;
        for (int j = i + 1; j <= last; ++j) {
            const auto b = static_cast<size_t>(j);
            if (s.inventory.beibao[b].empty() || s.inventory.beibao[b].mingzi != s.inventory.beibao[a].mingzi)
                continue;
            // With 60000 in a and 50000 in b, a ends at 99999 and b keeps 10001; b is cleared only
            // when it is fully absorbed.
            s.inventory.beibao_count[a] += s.inventory.beibao_count[b];
            if (s.inventory.beibao_count[a] > kStackLimit) {
                s.inventory.beibao_count[b] = s.inventory.beibao_count[a] - kStackLimit;
                s.inventory.beibao_count[a] = kStackLimit;
            } else {
                ClearBackpackSlot(s, j);
            }
        }
    }
    // Every filled slot up to last is lifted out and every slot up to last is cleared, then the
    // items are written back from slot 0, so the empty slots gather at the end.
    std::vector<std::pair<ItemRecord, float>> scratch;
    for (int i = 0; i <= last; ++i) {
        const auto a = static_cast<size_t>(i);
        if (!s.inventory.beibao[a].empty())
            scratch.emplace_back(s.inventory.beibao[a], s.inventory.beibao_count[a]);
        ClearBackpackSlot(s, i);
    }
    size_t next = 0;
    // Passes run over groups 0 to 8, each keeping the scratch order, so items keep their earlier
    // order within a group.
    for (int group = 0; group <= static_cast<int>(kSortGroups.size()) + 1; ++group) {
        for (const auto& [item, count] : scratch) {
            if (SortGroup(item) != group) continue;
            s.inventory.beibao[next] = item;
            s.inventory.beibao_count[next] = count;
            ++next;
        }
    }
    CloseItemMenu(s);
    s.touch(dirty::kBackpack);
}

int SlotPrice(const Inventory& inventory) {
    // With beibao_last 60 the price is 10; at 59 or below the formula gives 5 or less and the
    // floor of 5 applies.
    return std::max(5, 5 * inventory.beibao_last - 290);
}

void OfferSlotPurchase(GameState& s) {
    ShowMessage(s, "你需要花费 " + std::to_string(SlotPrice(s.inventory)) + " 元宝\n解锁一格背包吗？");
    s.screen.dialog.mode = DialogMode::SlotPurchase;
}

void BuyBackpackSlot(GameState& s) {
    // beibao_last at kBackpackSlots - 1 means every slot is already open.
    if (s.inventory.beibao_last >= kBackpackSlots - 1) {
        ShowMessage(s, "背包已全部解锁！");
        return;
    }
    const int price = SlotPrice(s.inventory);
    if (s.character.yuanbao < static_cast<float>(price)) {
        ShowMessage(s, "元宝不足！");
        return;
    }
    s.character.yuanbao -= static_cast<float>(price);
    s.inventory.beibao_last = static_cast<uint8_t>(s.inventory.beibao_last + 1);
    // The unlock flag of the new last slot is set together with beibao_last, since
    // BackpackSlotLocked checks both.
    s.inventory.beibao_jiesuo[s.inventory.beibao_last] = true;
    s.session.beibao_full_noticed = false;  // a new slot is room
    // CloseDialog runs only after a purchase; both refusals return before it.
    CloseDialog(s);
    s.touch(dirty::kBackpack | dirty::kStats);
}

void PressDialogOk(GameState& s) {
    if (s.screen.dialog.mode == DialogMode::SlotPurchase) {
        BuyBackpackSlot(s);
    } else {
        CloseDialog(s);
    }
}

}  // namespace mochuan
