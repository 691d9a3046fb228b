/*
 * Keeps each timer's interval, enabled flag and next due moment, with a bitmask of running timers
 * so the due searches visit only enabled ones; callers find the due timers, then call fire to move
 * the clock and reschedule.
 */
#include "engine/clock.h"

#include <bit>

namespace mochuan {

Clock::Clock() {
    for (Timer& t : timers_) t.interval = 1000;
}

void Clock::set_enabled(TimerId id, bool on) {
    Timer& t = timers_[index(id)];
    // A stopped timer restarts its interval from now: at now 5000 with interval 1000 it becomes
    // due at 6000.
    if (on && !t.enabled) t.due = now_ + t.interval;
    t.enabled = on;
    const TimerSet bit = TimerSet{1} << index(id);
    running_ = on ? running_ | bit : running_ & ~bit;
}

void Clock::set_interval(TimerId id, int32_t ms) {
    Timer& t = timers_[index(id)];
    // At least 1 ms, so fire always moves the due moment forward and the same batch cannot come
    // due again at one moment.
    t.interval = ms > 0 ? ms : 1;
    if (t.enabled) t.due = now_ + t.interval;
}

bool Clock::next_due(int64_t limit, TimerId& out) const {
    bool found = false;
    int64_t best = limit;
    // In the order of TimerId, as the lowest bits come first.
    for (TimerSet left = running_; left != 0; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        const Timer& t = timers_[i];
        if (t.due <= best && (!found || t.due < best)) {
            best = t.due;
            out = static_cast<TimerId>(i);
            found = true;
        }
    }
    return found;
}

TimerSet Clock::earliest_due(int64_t limit, int64_t& when) const {
    int64_t best = limit;
    TimerSet batch = 0;
    for (TimerSet left = running_; left != 0; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        const int64_t due = timers_[i].due;
        if (due < best) {
            best = due;
            batch = 0;
        }
        if (due == best) batch |= TimerSet{1} << i;
    }
    when = best;
    return batch;
}

void Clock::fire(TimerId id) {
    Timer& t = timers_[index(id)];
    // Time never moves back, and a late firing keeps the cadence: due 2000, interval 1000, fired
    // at now 2500 leaves now at 2500 and the next due at 3000.
    if (t.due > now_) now_ = t.due;
    t.due += t.interval;
}

}  // namespace mochuan
