/*
 * Sells or smelts backpack equipment whose quality box is ticked in the idle settings, in one pass
 * over the open slots on each call.
 */
#include "idle/idle_loot.h"

#include <algorithm>
#include <array>

#include "core/kinds.h"
#include "crafting/smelting.h"
#include "engine/game.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

// Qualities from Wanmei up are smelted and lower ones sold, so this relies on Quality's order
// matching the pinzhi boxes.
constexpr size_t kFirstSmelted = static_cast<size_t>(Quality::Wanmei);

}  // namespace

void IdleLootTick(Game& game) {
    GameState& s = game.state;
    const IdleSettings& g = s.screen.guaji_shezhi;
    if (std::none_of(g.pinzhi.begin(), g.pinzhi.end(), [](bool on) { return on; })) return;  // nothing to do
    for (int i = 0; i <= s.inventory.beibao_last && i < kBackpackSlots; ++i) {
        const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
        if (item.empty() || !item.is_equipment) continue;
        const auto quality = QualityFromWord(item.pinzhi);
        if (!quality || !g.pinzhi[static_cast<size_t>(*quality)]) continue;
        if (static_cast<size_t>(*quality) < kFirstSmelted) {
            s.character.jinbi += item.jiage;
            s.touch(dirty::kStats);
        } else {
            // item still refers to the slot here; the slot is cleared only after smelting.
            SmeltItem(s, game.rng(), item);
        }
        ClearBackpackSlot(s, i);
    }
}

}  // namespace mochuan
