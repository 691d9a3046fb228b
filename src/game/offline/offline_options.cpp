/*
 * Flips offline play or takes a typed hour cap, and marks the idle settings dirty even when the
 * typed text is refused.
 */
#include "offline/offline_options.h"

#include "core/number_text.h"

namespace mochuan {

void ToggleOfflinePlay(GameState& s) {
    s.offline.enabled = !s.offline.enabled;
    s.touch(dirty::kIdleSettings);
}

void TypeOfflineCap(GameState& s, std::string_view text) {
    if (const auto hours = WholeNumberIn(text, 1, 99); hours && text.size() <= 2)
        s.offline.cap_hours = *hours;
    s.touch(dirty::kIdleSettings);
}

}  // namespace mochuan
