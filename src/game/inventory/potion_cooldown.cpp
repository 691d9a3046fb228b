#include "inventory/potion_cooldown.h"

namespace mochuan {

void RunPotionCooldown(GameState& s) {
    if (!s.fight.chiyao_lengque) return;
    ++s.fight.chiyao_ticks;
    if (s.fight.chiyao_ticks >= kPotionCooldownTicks) {
        s.fight.chiyao_lengque = false;
        s.fight.chiyao_ticks = 0;
    }
    s.touch(dirty::kBackpack);  // the cooldown line under the slot drunk from
}

}  // namespace mochuan
