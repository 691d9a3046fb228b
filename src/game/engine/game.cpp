#include "engine/game.h"

#include "combat/battle_tick.h"
#include "idle/idle_loop.h"
#include "idle/idle_loot.h"
#include "persist/one_second_tick.h"

namespace mochuan {

Game::Game(std::unique_ptr<Random> rng, GameSettings s)
    : settings(std::move(s)),
      rng_(std::move(rng)),
      filler_rng_(std::make_unique<FastRandom>(settings.filler_seed)) {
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
}

void Game::fire(TimerId id) {
    switch (id) {
        case TimerId::Timer1:
            OneSecondTick(*this);
            break;
        case TimerId::Tim_zhandou:
            NormalBattleTick(*this);
            break;
        case TimerId::Tim_guaji1:
            IdlePotionAndChallengeTick(*this);
            break;
        case TimerId::Tim_guaji2:
            IdleLootTick(*this);
            break;
        default:
            break;  // timers of subsystems not in this build do nothing
    }
}

void ShowMessage(GameState& s, std::string text) {
    s.dialog.text = std::move(text);
    s.dialog.mode = DialogMode::Message;
    s.dialog.visible = true;
    s.touch(dirty::kDialog);
}

}  // namespace mochuan
