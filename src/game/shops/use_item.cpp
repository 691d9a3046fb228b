/*
 * Carries out 使用 on a backpack slot. The slot is taken from the item menu; equipment goes to the
 * enhancement slot, and any other item is sent by its role to an idle-potion slot, a consumer or a
 * mover below. Movers copy the slot's record and count into the working slot before
 * ClearBackpackSlot empties the backpack slot. A stack joining one of the same name goes through
 * MergeOnto, which caps it. Each path marks what it changed with touch so those parts repaint.
 */
#include "shops/use_item.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/dialog.h"
#include "core/items.h"
#include "core/kinds.h"
#include "core/number_text.h"
#include "core/stats.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"
#include "skills/skills.h"

namespace mochuan {
namespace {

// Level 35 itself passes, since the check refuses only levels below it.
constexpr int kLowestEnhanceLevel = 35;

// A fruit and the primary it raises.
struct Fruit {
    ItemId fruit;
    float Character::*primary;
};
// Only these four fruits raise a primary; EatFruit finds the fruit's member pointer here and adds
// one through it.
constexpr std::array<Fruit, 4> kFruitPrimaries = {{{ItemId::MinjieGuoshi, &Character::minjie},
                                                   {ItemId::TizhiGuoshi, &Character::tizhi},
                                                   {ItemId::NeiliGuoshi, &Character::neili},
                                                   {ItemId::ZhaojiaGuoshi, &Character::zhaojia}}};

// Adds backpack slot i's stack onto `target`, up to 99999; what does not fit stays in the backpack, and the
// player is told so, since nothing else shows why the stack is still there.
void MergeOnto(GameState& s, float& target, int i) {
    float& count = s.inventory.beibao_count[static_cast<size_t>(i)];
    // Room is counted from the whole units already in the target. With the limit at 99999, a
    // target of 99990 and a stack of 20 give room 9, so the target reaches 99999 and 11 stay in
    // the slot.
    const float room = std::max(0.0f, kStackLimit - std::floor(target));
    if (count <= room) {
        target += count;
        ClearBackpackSlot(s, i);
    } else {
        target += room;
        count -= room;
        ShowMessage(s,
                    "已放满99999个，余下" + WholeText(std::floor(static_cast<double>(count))) + "个留在背包");
    }
    s.touch(dirty::kBackpack);
}

void PutIntoEnhanceSlot(GameState& s, int i) {
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    // An occupied enhancement slot is refused before the level is looked at, so that message also
    // wins for a low-level piece.
    if (!s.workbench.qianghua_zhuangbei.empty()) {
        ShowMessage(s, "强化栏里已有装备！");
    } else if (item.dengji < kLowestEnhanceLevel) {
        ShowMessage(s, "只有35级以上的装备才能强化！");
    } else {
        // The record is copied while `item` still refers to the backpack slot; clearing the slot
        // first would copy whatever the clear left there.
        s.workbench.qianghua_zhuangbei = item;
        ClearBackpackSlot(s, i);
        s.touch(dirty::kWorkbench);
    }
}

void PutIntoIdlePotionSlot(GameState& s, size_t a, int i) {
    const auto b = static_cast<size_t>(i);
    ItemRecord& slot = s.inventory.guajiyao[a];
    float& count = s.inventory.guajiyao_count[a];
    // A slot whose last potion was drunk in a fight may keep its record with a count below one: it is empty.
    if (slot.empty() || count < 1) {
        slot = s.inventory.beibao[b];
        count = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
    } else if (slot.mingzi == s.inventory.beibao[b].mingzi) {
        MergeOnto(s, count, i);
    } else {
        // A different potion trades places, record and count together: the idle slot's stack goes
        // back to backpack slot i, so nothing is lost.
        std::swap(slot, s.inventory.beibao[b]);
        std::swap(count, s.inventory.beibao_count[b]);
        s.touch(dirty::kBackpack);
    }
    s.touch(dirty::kIdlePotions);
}

// A plant, ore or animal goes into the first empty input of its crafting; one kind once.
template <size_t N>
void PutIntoCraftingInput(GameState& s, std::array<ItemRecord, N>& inputs, std::array<float, N>& counts,
                          int i) {
    const auto b = static_cast<size_t>(i);
    // Matching is by name, so a second stack of a kind already in any input is refused even when
    // another input is free.
    for (const ItemRecord& in : inputs) {
        if (!in.empty() && in.mingzi == s.inventory.beibao[b].mingzi) {
            ShowMessage(s, "已放入同类物品！");
            return;
        }
    }
    // With every input taken, the loop ends without a message and the stack stays in the backpack.
    for (size_t j = 0; j < N; ++j) {
        if (!inputs[j].empty()) continue;
        inputs[j] = s.inventory.beibao[b];
        counts[j] = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
        s.touch(dirty::kWorkbench);
        return;
    }
}

void PutIntoLuckySlot(GameState& s, int i) {
    const auto b = static_cast<size_t>(i);
    if (s.workbench.xingyunshi.empty()) {
        s.workbench.xingyunshi = s.inventory.beibao[b];
        s.workbench.xingyunshi_count = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
    } else if (s.workbench.xingyunshi.mingzi == s.inventory.beibao[b].mingzi) {
        MergeOnto(s, s.workbench.xingyunshi_count, i);
    } else {
        ShowMessage(s, "已有其他种类幸运石！");
        // A refusal returns before the workbench is marked changed.
        return;
    }
    s.touch(dirty::kWorkbench);
}

// The whole stack at once; a double click opens one jar.
void OpenJars(GameState& s, int i) {
    // The count is copied before the slot is cleared, and the gold for the whole stack comes from
    // that copy: three jars give three times kGoldPerJar.
    const float count = s.inventory.beibao_count[static_cast<size_t>(i)];
    s.character.jinbi += kGoldPerJar * count;
    ClearBackpackSlot(s, i);
    s.touch(dirty::kStats);
    ShowMessage(s, "获得" + WholeText(std::floor(static_cast<double>(kGoldPerJar * count))) + "金币");
}

// One fruit raises its primary by one.
void EatFruit(GameState& s, ItemId fruit, int i) {
    for (const Fruit& f : kFruitPrimaries) {
        if (f.fruit != fruit) continue;
        // The raise comes before RecomputeStats so the derived stats include it, and only then is
        // one unit used up. A fruit missing from the table changes nothing.
        s.character.*f.primary += 1;
        RecomputeStats(s);
        UseOneUnit(s, i);
        s.touch(dirty::kStats);
    }
}

}  // namespace

void UseSelectedItem(GameState& s) {
    // When the menu yields no slot, there is nothing to use.
    const auto selected = TakeMenuSlot(s);
    if (!selected) return;
    const int i = *selected;
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    if (item.is_equipment) {
        PutIntoEnhanceSlot(s, i);
        return;
    }
    const auto id = ItemIdOf(item);
    // An item without an id has no role, so nothing happens.
    if (!id) return;
    const ItemRole role = Item(*id).role;
    // Roles that map to an idle-potion slot are handled here and never reach the switch.
    if (const auto a = IdlePotionSlot(role)) {
        PutIntoIdlePotionSlot(s, *a, i);
        return;
    }
    switch (role) {
        case ItemRole::Stamina:
            DrinkStaminaPotion(s, i);
            break;
        case ItemRole::GoldJar:
            OpenJars(s, i);
            break;
        case ItemRole::SkillBook:
            ReadSkillBook(s, *BookSkill(*id), i);
            break;
        case ItemRole::Plant:
            PutIntoCraftingInput(s, s.workbench.zhiyao, s.workbench.zhiyao_count, i);
            break;
        case ItemRole::EquipMaterial:
            PutIntoCraftingInput(s, s.workbench.zhizhuang, s.workbench.zhizhuang_count, i);
            break;
        case ItemRole::Fruit:
            EatFruit(s, *id, i);
            break;
        case ItemRole::LuckyStone:
            PutIntoLuckySlot(s, i);
            break;
        default:  // tickets, enhancement stones, by-products: nothing to do
            break;
    }
}

}  // namespace mochuan
