#include "game_driver.h"

#include <algorithm>

#include "engine/game.h"

namespace mochuan {

GameDriver::GameDriver(Game& game, QObject* parent) : QObject(parent), game_(game) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameDriver::reschedule);
}

void GameDriver::start() {
    running_ = true;
    real_.start();
    last_real_ms_ = 0;
    reschedule();
}

void GameDriver::stop() {
    running_ = false;
    timer_.stop();
}

void GameDriver::catchUp() {
    const int64_t now = real_.elapsed();
    const int64_t delta = std::min(now - last_real_ms_, kMaxCatchUpMs);
    last_real_ms_ = now;
    if (delta <= 0) return;
    game_.advance(delta);
    emit advanced();
}

int64_t GameDriver::msUntilNextDue() const {
    int64_t earliest = -1;
    int32_t shortest = 0;
    for (int t = 0; t < kTimerCount; ++t) {
        const auto id = static_cast<TimerId>(t);
        if (!game_.clock.enabled(id)) continue;
        const int64_t wait = std::max<int64_t>(0, game_.clock.due(id) - game_.clock.now());
        if (earliest < 0 || wait < earliest) earliest = wait;
        if (shortest == 0 || game_.clock.interval(id) < shortest) shortest = game_.clock.interval(id);
    }
    // Timers of a second or more that fall due close together are played in one wake-up: the battle tick
    // and the one-second tick then cost one repaint a second, not two, each at most half a second late. A
    // quicker timer (the enhancement's blink) is never held back.
    if (earliest < 0 || shortest < kSlowTimerMs) return earliest;
    int64_t wake = earliest;
    for (int t = 0; t < kTimerCount; ++t) {
        const auto id = static_cast<TimerId>(t);
        if (!game_.clock.enabled(id)) continue;
        const int64_t wait = std::max<int64_t>(0, game_.clock.due(id) - game_.clock.now());
        if (wait <= earliest + kCoalesceMs) wake = std::max(wake, wait);
    }
    return wake;
}

void GameDriver::reschedule() {
    if (!running_) return;
    catchUp();
    const int64_t wait = msUntilNextDue();
    if (wait < 0) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::clamp<int64_t>(wait, 1, 60 * 60 * 1000)));
}

}  // namespace mochuan
