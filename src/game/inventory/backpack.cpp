#include "inventory/backpack.h"

namespace mochuan {
namespace {

size_t At(int i) {
    return static_cast<size_t>(i);
}

}  // namespace

void ClearBackpackSlot(GameState& s, int i) {
    s.beibao[At(i)] = ItemRecord{};
    s.beibao_count[At(i)] = kClearedBackpackCount;
    s.beibao_full_noticed = false;  // room again: the next drop lost to a full backpack is told again
    s.touch(dirty::kBackpack);
}

void ClearWarehouseSlot(GameState& s, int i) {
    s.cangku[At(i)] = ItemRecord{};
    s.cangku_count[At(i)] = kClearedWarehouseCount;
    s.touch(dirty::kWarehouse);
}

void ClearEquipmentSlot(GameState& s, int i) {
    s.zhuangbei[At(i)] = ItemRecord{};
    s.zhuangbei[At(i)].is_equipment = true;
    s.touch(dirty::kEquipment);
}

void UnlockBackpackSlots(GameState& s) {
    for (int i = 0; i < kBackpackSlots; ++i) s.beibao_jiesuo[static_cast<size_t>(i)] = i <= s.beibao_last;
    s.touch(dirty::kBackpack);
}

void ClearIdlePotionSlot(GameState& s, int k) {
    if (k < 0 || k >= kIdlePotionSlots) return;
    s.guajiyao_count[static_cast<size_t>(k)] = 0;
    s.guajiyao[static_cast<size_t>(k)] = ItemRecord{};
    s.touch(dirty::kIdlePotions);
}

void ClearSwapItem(GameState& s) {
    s.swap_item = ItemRecord{};
}

std::optional<int> FindStack(const GameState& s, std::string_view mingzi) {
    for (int j = 0; j <= s.beibao_last && j < kBackpackSlots; ++j) {
        if (!s.beibao[At(j)].empty() && s.beibao[At(j)].mingzi == mingzi &&
            s.beibao_count[At(j)] < kStackLimit)
            return j;
    }
    return std::nullopt;
}

std::optional<int> FindEmptySlot(const GameState& s) {
    for (int j = 0; j <= s.beibao_last && j < kBackpackSlots; ++j) {
        if (s.beibao[At(j)].empty()) return j;
    }
    return std::nullopt;
}

bool PlaceUnit(GameState& s, const ItemRecord& record) {
    if (auto j = FindStack(s, record.mingzi)) {
        s.beibao_count[At(*j)] += 1.0f;
    } else if (auto e = FindEmptySlot(s)) {
        s.beibao[At(*e)] = record;
        s.beibao_count[At(*e)] += 1.0f;  // from the cleared value: 1.0000101
    } else {
        return false;
    }
    s.touch(dirty::kBackpack);
    return true;
}

bool PlaceEquipment(GameState& s, const ItemRecord& record) {
    auto e = FindEmptySlot(s);
    if (!e) return false;
    s.beibao[At(*e)] = record;
    s.beibao_count[At(*e)] = 1.0f;
    s.touch(dirty::kBackpack);
    return true;
}

void UseOneUnit(GameState& s, int i) {
    float& count = s.beibao_count[At(i)];
    count -= 1;
    if (count < 1) ClearBackpackSlot(s, i);
    s.touch(dirty::kBackpack);
}

bool BackpackCountVisible(const GameState& s, int i) {
    const ItemRecord& r = s.beibao[At(i)];
    return i <= s.beibao_last && !r.empty() && !r.is_equipment;
}

}  // namespace mochuan
