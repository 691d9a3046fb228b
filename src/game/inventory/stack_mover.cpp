#include "inventory/stack_mover.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace mochuan {
namespace {

// The slots of one store.
struct StackSlots {
    std::span<ItemRecord> items;
    std::span<float> counts;
};

StackSlots SlotsOf(GameState& s, Store store) {
    if (store == Store::Warehouse)
        return StackSlots{std::span(s.inventory.cangku), std::span(s.inventory.cangku_count)};
    const size_t open = std::min<size_t>(static_cast<size_t>(s.inventory.beibao_last) + 1, kBackpackSlots);
    return StackSlots{std::span(s.inventory.beibao).first(open),
                      std::span(s.inventory.beibao_count).first(open)};
}

// How many slots a rest of `n` units fills, at most 99999 a slot.
size_t SlotsFor(float n) {
    return static_cast<size_t>(std::ceil(static_cast<double>(n) / static_cast<double>(kStackLimit)));
}

std::vector<size_t> EmptySlots(const StackSlots& to) {
    std::vector<size_t> empty;
    for (size_t j = 0; j < to.items.size(); ++j) {
        if (to.items[j].empty()) empty.push_back(j);
    }
    return empty;
}

// Puts `n` units into the empty slots given, 99999 a slot; the caller has counted them.
void FillEmpty(const StackSlots& to, const std::vector<size_t>& empty, const ItemRecord& item, float n) {
    for (size_t k = 0; n > 0 && k < empty.size(); ++k) {
        const float part = n > kStackLimit ? kStackLimit : n;
        to.items[empty[k]] = item;
        to.counts[empty[k]] = part;
        n -= part;
    }
}

}  // namespace

bool MoveStack(GameState& s, Store store, const ItemRecord& item, float count) {
    if (item.empty()) return false;
    s.touch(store == Store::Warehouse ? dirty::kWarehouse : dirty::kBackpack);
    const StackSlots to = SlotsOf(s, store);
    const std::vector<size_t> empty = EmptySlots(to);
    if (!item.is_equipment) {
        for (size_t i = 0; i < to.items.size(); ++i) {
            if (to.items[i].empty() || to.items[i].mingzi != item.mingzi || to.items[i].is_equipment ||
                std::floor(to.counts[i]) >= kStackLimit)
                continue;
            if (to.counts[i] + count < kStackLimit + 1) {
                to.counts[i] += count;
                return true;
            }
            // This stack fills up and the rest needs empty slots. Without them a store tries the next stack
            // of the same name; the backpack stops at this one and takes nothing.
            const float rest = to.counts[i] + count - kStackLimit;
            if (SlotsFor(rest) <= empty.size()) {
                to.counts[i] = kStackLimit;
                FillEmpty(to, empty, item, rest);
                return true;
            }
            if (store == Store::Backpack) return false;
        }
    }
    const float n = item.is_equipment ? 1.0f : count;
    if (SlotsFor(n) > empty.size() || empty.empty()) return false;
    FillEmpty(to, empty, item, n);
    return true;
}

}  // namespace mochuan
