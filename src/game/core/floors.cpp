/*
 * Sets each of the four values below 1 to kFloorValue: 0, -5 or 0.5 all become 0.00000102. Stats
 * are marked dirty only when one of them changed.
 */
#include "core/floors.h"

namespace mochuan {

void ApplyFloors(GameState& s) {
    bool changed = false;
    for (float* value :
         {&s.character.jinbi, &s.character.yuanbao, &s.character.dengji, &s.character.jingyan_now}) {
        if (*value < 1) {
            *value = kFloorValue;
            changed = true;
        }
    }
    if (changed) s.touch(dirty::kStats);
}

}  // namespace mochuan
