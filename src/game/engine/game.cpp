#include "engine/game.h"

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
    TimerId id{};
    while (clock.next_due(target, id)) {
        clock.fire(id);
        fire(id);
    }
    clock.set_now(target);
    if (settle_) settle_(*this);
}

}  // namespace mochuan
