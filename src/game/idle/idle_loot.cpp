#include "idle/idle_loot.h"

#include <array>

#include "core/kinds.h"
#include "engine/game.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

// Smelting yields of 完美, 传说 and 神话: points, ingot chance in percent, ingots = r2·span + base.
struct SmeltYield {
    float points;
    double chance;
    double span, base;
};
constexpr std::array<SmeltYield, 3> kSmeltYields = {{{5, 30, 20, 40}, {10, 50, 15, 65}, {15, 100, 10, 90}}};
constexpr size_t kFirstSmelted = static_cast<size_t>(Quality::Wanmei);

}  // namespace

bool ApplySmeltYield(GameState& s, Random& rng, const ItemRecord& item) {
    const auto quality = QualityFromWord(item.pinzhi);
    if (!quality || static_cast<size_t>(*quality) < kFirstSmelted) return false;
    const SmeltYield& y = kSmeltYields[static_cast<size_t>(*quality) - kFirstSmelted];
    s.ronglianzhi += y.points;
    // 神话 always pays ingots above level 24 and takes no chance draw.
    const bool lucky = y.chance >= 100 || rng.next() * 100 < y.chance;
    if (lucky && item.dengji > 24)
        s.yuanbao = static_cast<float>(static_cast<double>(s.yuanbao) + (rng.next() * y.span + y.base));
    s.touch(dirty::kStats);
    return true;
}

void IdleLootTick(Game& game) {
    GameState& s = game.state;
    const IdleSettings& g = s.guaji_shezhi;
    for (int i = 0; i <= s.beibao_last && i < kBackpackSlots; ++i) {
        const ItemRecord& item = s.beibao[static_cast<size_t>(i)];
        if (item.empty() || !item.is_equipment) continue;
        const auto quality = QualityFromWord(item.pinzhi);
        if (!quality || !g.pinzhi[static_cast<size_t>(*quality)]) continue;
        if (static_cast<size_t>(*quality) < kFirstSmelted) {
            s.jinbi += item.jiage;
            s.touch(dirty::kStats);
        } else {
            ApplySmeltYield(s, game.rng(), item);
        }
        ClearBackpackSlot(s, i);
    }
}

}  // namespace mochuan
