#include "engine/game.h"

#include <bit>
#include <chrono>

namespace mochuan {

int64_t SystemWallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Game::Game(std::unique_ptr<Random> rng, const TimerTable& timers, GameSettings s)
    : settings(std::move(s)),
      timers_(timers),
      rng_(std::move(rng)),
      filler_rng_(std::make_unique<FastRandom>(settings.filler_seed)) {
    for (size_t k = 0; k < timers_.size(); ++k)
        clock.set_interval(static_cast<TimerId>(k), timers_[k].interval);
    clock.start(TimerId::Timer1);
}

void Game::advance(int64_t ms) {
    const int64_t target = clock.now() + (ms > 0 ? ms : 0);
    // The timers due at one moment are found together and fire in the order of TimerId. A handler can only
    // stop a later one or move it past that moment (a timer started now is due an interval later), and such
    // a one is passed over: the order is the one a search after each firing gives.
    int64_t when = 0;
    for (TimerSet batch = 0; (batch = clock.earliest_due(target, when)) != 0;) {
        for (; batch != 0; batch &= batch - 1) {
            const auto id = static_cast<TimerId>(std::countr_zero(batch));
            if (!clock.enabled(id) || clock.due(id) != when) continue;
            clock.fire(id);
            fire(id);
        }
    }
    clock.set_now(target);
    if (settle_) settle_(*this);
}

}  // namespace mochuan
