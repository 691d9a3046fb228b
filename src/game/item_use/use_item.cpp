#include "item_use/use_item.h"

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
#include "inventory/equipment_slots.h"
#include "inventory/item_menu.h"
#include "skills/skills.h"

namespace mochuan {
namespace {

constexpr int kLowestEnhanceLevel = 35;

// Adds backpack slot i's stack onto `target`, up to 99999; what does not fit stays in the backpack, and the
// player is told so, since nothing else shows why the stack is still there.
void MergeOnto(GameState& s, float& target, int i) {
    float& count = s.inventory.beibao_count[static_cast<size_t>(i)];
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
    if (!s.workbench.qianghua_zhuangbei.empty()) {
        ShowMessage(s, "强化栏里已有装备！");
    } else if (item.dengji < kLowestEnhanceLevel) {
        ShowMessage(s, "只有35级以上的装备才能强化！");
    } else {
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
    for (const ItemRecord& in : inputs) {
        if (!in.empty() && in.mingzi == s.inventory.beibao[b].mingzi) {
            ShowMessage(s, "已放入同类物品！");
            return;
        }
    }
    for (size_t j = 0; j < N; ++j) {
        if (!inputs[j].empty()) continue;
        inputs[j] = s.inventory.beibao[b];
        counts[j] = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
        s.touch(dirty::kWorkbench);
        return;
    }
}

void PutLuckyStone(GameState& s, int i) {
    const auto b = static_cast<size_t>(i);
    if (s.workbench.xingyunshi.empty()) {
        s.workbench.xingyunshi = s.inventory.beibao[b];
        s.workbench.xingyunshi_count = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
    } else if (s.workbench.xingyunshi.mingzi == s.inventory.beibao[b].mingzi) {
        MergeOnto(s, s.workbench.xingyunshi_count, i);
    } else {
        ShowMessage(s, "已有其他种类幸运石！");
        return;
    }
    s.touch(dirty::kWorkbench);
}

// The whole stack at once.
void OpenAllJars(GameState& s, const ItemInfo& jar, int i) {
    const float gold = static_cast<float>(jar.use.amount);
    const float count = s.inventory.beibao_count[static_cast<size_t>(i)];
    s.character.jinbi += gold * count;
    ClearBackpackSlot(s, i);
    s.touch(dirty::kStats);
    ShowMessage(s, "获得" + WholeText(std::floor(static_cast<double>(gold * count))) + "金币");
}

void OpenOneJar(GameState& s, const ItemInfo& jar, int i) {
    s.character.jinbi += static_cast<float>(jar.use.amount);
    UseOneUnit(s, i);
}

// Never above the maximum.
void DrinkStamina(GameState& s, const ItemInfo& potion, int i) {
    s.character.tili_now =
        std::min(s.character.tili_now + static_cast<float>(potion.use.amount), s.character.tili_max);
    UseOneUnit(s, i);
    s.touch(dirty::kStats);
}

// Drunk at once, outside the idle slot, while the potion cooldown allows; the cap comes after the click.
void DrinkHp(GameState& s, const ItemInfo& potion, int i) {
    if (s.fight.chiyao_lengque) {
        ShowMessage(s, "药剂冷却中...");
        return;
    }
    s.character.shengming_now +=
        static_cast<float>(static_cast<double>(s.character.shengming_max) * potion.use.amount);
    UseOneUnit(s, i);
    s.fight.chiyao_lengque = true;
    s.fight.chiyao_slot = static_cast<int16_t>(i);
}

void EatFruit(GameState& s, const ItemInfo& fruit, int i) {
    s.character.*fruit.use.raises += static_cast<float>(fruit.use.amount);
    RecomputeStats(s);
    UseOneUnit(s, i);
    s.touch(dirty::kStats);
}

void IntoIdleSlot(GameState& s, const ItemInfo& potion, int i) {
    PutIntoIdlePotionSlot(s, *IdlePotionSlot(potion.use.role), i);
}

void IntoPotionCrafting(GameState& s, const ItemInfo&, int i) {
    PutIntoCraftingInput(s, s.workbench.zhiyao, s.workbench.zhiyao_count, i);
}

void IntoEquipmentCrafting(GameState& s, const ItemInfo&, int i) {
    PutIntoCraftingInput(s, s.workbench.zhizhuang, s.workbench.zhizhuang_count, i);
}

void IntoLuckySlot(GameState& s, const ItemInfo&, int i) {
    PutLuckyStone(s, i);
}

void Read(GameState& s, const ItemInfo& book, int i) {
    ReadSkillBook(s, *BookSkill(book.id), i);
}

// Tickets, enhancement stones, by-products: nothing to do.
void Nothing(GameState&, const ItemInfo&, int) {}

using UseFn = void (*)(GameState& s, const ItemInfo& item, int slot);

struct RoleUses {
    ItemRole role;
    UseFn menu;          // 使用
    UseFn double_click;  // a double click on the slot
};

// By role: a new role fails the check below until it has its row here.
constexpr std::array<RoleUses, kItemRoleCount> kRoleUses = {{
    {ItemRole::Sundry, Nothing, Nothing},
    {ItemRole::Stamina, DrinkStamina, DrinkStamina},
    {ItemRole::GoldJar, OpenAllJars, OpenOneJar},
    {ItemRole::HpPotion, IntoIdleSlot, DrinkHp},
    {ItemRole::AttackPotion, IntoIdleSlot, Nothing},
    {ItemRole::DefencePotion, IntoIdleSlot, Nothing},
    {ItemRole::ExpPotion, IntoIdleSlot, Nothing},
    {ItemRole::Plant, IntoPotionCrafting, Nothing},
    {ItemRole::EquipMaterial, IntoEquipmentCrafting, Nothing},
    {ItemRole::Fruit, EatFruit, Nothing},
    {ItemRole::LuckyStone, IntoLuckySlot, Nothing},
    {ItemRole::SkillBook, Read, Nothing},
}};
static_assert(
    [] {
        for (size_t r = 0; r < kRoleUses.size(); ++r) {
            const RoleUses& u = kRoleUses[r];
            if (static_cast<size_t>(u.role) != r || u.menu == nullptr || u.double_click == nullptr)
                return false;
        }
        return true;
    }(),
    "every role has its row of uses, in role order");

}  // namespace

void UseBackpackItem(GameState& s, int i, UseHand hand) {
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    if (!item.empty() && item.is_equipment) {
        if (hand == UseHand::Menu) {
            PutIntoEnhanceSlot(s, i);
        } else if (auto slot = EquipSlotOf(item.leixing)) {
            EquipFromBackpack(s, *slot, i);
        }
        return;
    }
    const auto id = ItemIdOf(item);
    if (!id) return;
    const ItemInfo& row = Item(*id);
    const RoleUses& uses = kRoleUses[static_cast<size_t>(row.use.role)];
    (hand == UseHand::Menu ? uses.menu : uses.double_click)(s, row, i);
}

void UseSelectedItem(GameState& s) {
    if (const auto selected = TakeMenuSlot(s)) UseBackpackItem(s, *selected, UseHand::Menu);
}

void DoubleClickBackpackSlot(GameState& s, int i) {
    if (i < 0 || i >= kBackpackSlots) return;
    const bool locked = BackpackSlotLocked(s.inventory, i);
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    const bool equipment = !locked && !item.empty() && item.is_equipment;
    if (!locked) UseBackpackItem(s, i, UseHand::DoubleClick);
    if (equipment) {
        CloseItemMenu(s);
        return;
    }
    // Every double click on what is not equipment, an empty or locked slot too, brings HP back to its
    // maximum: the only way a piece taken off lowers the HP shown.
    if (s.character.shengming_now > s.character.shengming_max)
        s.character.shengming_now = s.character.shengming_max;
    s.touch(dirty::kStats | dirty::kBackpack);
    CloseItemMenu(s);
}

}  // namespace mochuan
