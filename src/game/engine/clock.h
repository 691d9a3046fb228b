// Game time: a virtual clock and the game's named timers. Real time enters only where the window calls
// `Game::advance`; the simulator and the tests advance it as fast as they like.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mochuan {

/// The game's timers, in the order they fire when several are due at the same moment. What each does and
/// its interval are its row in the game's timer table (flow/timers.cpp).
enum class TimerId : uint8_t {
    Timer1,             // one-second tick: floors, fillers, potion cooldown, autosave, backup
    Tim_zhandou,        // normal battle tick
    Tim_zhandou_fuben,  // dungeon battle tick
    Tim_zhandou_Boss,   // boss battle tick
    Tim_guaji1,         // idle: HP potion, automatic boss and dungeon
    Tim_guaji2,         // idle: automatic selling and smelting
    Tim_fuben,          // dungeon cooldown countdown
    Tim_Boss,           // boss cooldown countdown
    Tim_zhongzhi0,
    Tim_zhongzhi1,
    Tim_zhongzhi2,
    Tim_zhongzhi3,
    Tim_caikuang0,
    Tim_caikuang1,
    Tim_caikuang2,
    Tim_caikuang3,
    Tim_siyang0,
    Tim_siyang1,
    Tim_siyang2,
    Tim_siyang3,
    Tim_qianghua,  // enhancement result blink
    Count
};

inline constexpr int kTimerCount = static_cast<int>(TimerId::Count);

/// A set of timers, bit k for the timer k of `TimerId`.
using TimerSet = uint64_t;

/// Named timers on a virtual millisecond clock, each of a second until it is given its interval. Like a
/// window toolkit's timers: enabling a stopped timer starts its interval afresh; enabling a running one
/// leaves it alone.
class Clock {
  public:
    Clock();

    [[nodiscard]] int64_t now() const { return now_; }
    [[nodiscard]] bool enabled(TimerId id) const { return timers_[index(id)].enabled; }
    [[nodiscard]] int32_t interval(TimerId id) const { return timers_[index(id)].interval; }
    /// The moment the timer fires next (meaningful only while it is enabled).
    [[nodiscard]] int64_t due(TimerId id) const { return timers_[index(id)].due; }

    void set_enabled(TimerId id, bool on);
    void start(TimerId id) { set_enabled(id, true); }
    void stop(TimerId id) { set_enabled(id, false); }
    /// Changes the interval; a running timer restarts its interval from now.
    void set_interval(TimerId id, int32_t ms);

    /// The earliest enabled timer due at or before `limit`, ties broken by the order of `TimerId`;
    /// returns false when none is due. The caller moves the clock with `fire`.
    bool next_due(int64_t limit, TimerId& out) const;
    /// Every enabled timer due first, at one moment `when` at or before `limit`, as bits by `TimerId`; 0 when
    /// none is due. Most timers run on whole seconds, so several share a moment.
    TimerSet earliest_due(int64_t limit, int64_t& when) const;
    /// Moves the clock to the timer's due moment and schedules its next firing.
    void fire(TimerId id);
    /// Moves the clock forward to `t` (never backward).
    void set_now(int64_t t) {
        if (t > now_) now_ = t;
    }

  private:
    struct Timer {
        int32_t interval = 1000;
        bool enabled = false;
        int64_t due = 0;
    };
    static constexpr std::size_t index(TimerId id) { return static_cast<size_t>(id); }

    int64_t now_ = 0;
    std::array<Timer, static_cast<std::size_t>(kTimerCount)> timers_{};
    // Bit k set while timer k runs: the search for the next due timer visits the few that run.
    TimerSet running_ = 0;
    static_assert(kTimerCount <= 64);
};

}  // namespace mochuan
