/*
 * Makes and refreshes game copies: CloneGame builds a new game through MakeGame with settings for
 * a copy, and both it and ResetClone then copy the state and clock over it.
 */
#include "flow/game_clone.h"

#include <utility>

#include "flow/timers.h"

namespace mochuan {
namespace {

void CopyPlay(Game& copy, const Game& game) {
    copy.state = game.state;
    copy.clock = game.clock;
    copy.state.screen.battle_log = BattleLog{};
    copy.state.screen.battle_log.set_kept(false);
}

}  // namespace

std::unique_ptr<Game> CloneGame(const Game& game, std::unique_ptr<Random> rng) {
    GameSettings settings = game.settings;
    settings.write_files = false;
    // The wall clock is read once here, and the copy's clock returns that value from then on; an
    // empty clock stays empty.
    if (settings.wall_clock) settings.wall_clock = [now = settings.wall_clock()] { return now; };
    auto copy = MakeGame(std::move(rng), std::move(settings));
    copy->win_chance = nullptr;
    CopyPlay(*copy, game);
    return copy;
}

void ResetClone(Game& copy, const Game& game, std::unique_ptr<Random> rng) {
    CopyPlay(copy, game);
    copy.set_rng(std::move(rng));
}

}  // namespace mochuan
