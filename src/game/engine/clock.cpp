#include "engine/clock.h"

namespace mochuan {

int32_t DefaultInterval(TimerId id) {
    switch (id) {
        case TimerId::Tim_guaji1:
            return 2000;
        case TimerId::Tim_guaji2:
            return 3000;
        case TimerId::Tim_qianghua:
            return 80;
        default:
            return 1000;
    }
}

Clock::Clock() {
    for (int i = 0; i < kTimerCount; ++i)
        timers_[static_cast<std::size_t>(i)].interval = DefaultInterval(static_cast<TimerId>(i));
}

void Clock::set_enabled(TimerId id, bool on) {
    Timer& t = timers_[index(id)];
    if (on && !t.enabled) t.due = now_ + t.interval;
    t.enabled = on;
}

void Clock::set_interval(TimerId id, int32_t ms) {
    Timer& t = timers_[index(id)];
    t.interval = ms > 0 ? ms : 1;
    if (t.enabled) t.due = now_ + t.interval;
}

bool Clock::next_due(int64_t limit, TimerId& out) const {
    bool found = false;
    int64_t best = limit;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (t.enabled && t.due <= best && (!found || t.due < best)) {
            best = t.due;
            out = static_cast<TimerId>(i);
            found = true;
        }
    }
    return found;
}

void Clock::fire(TimerId id) {
    Timer& t = timers_[index(id)];
    if (t.due > now_) now_ = t.due;
    t.due += t.interval;
}

}  // namespace mochuan
