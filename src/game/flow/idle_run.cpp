/*
 * Sets up idling through the same operations the player's controls use, then plays game time with
 * the disk writes off. `BeginIdling` opens 挂机设置, types the threshold, ticks the boxes that differ,
 * saves or closes the window, then sets the wave size and map and starts idling. `PlayIdleTime`
 * advances the game in slices, and `RunStartOf` takes the counters to compare against afterwards.
 */
#include "flow/idle_run.h"

#include <algorithm>

#include "idle/idle_loop.h"
#include "world/maps.h"

namespace mochuan {

std::optional<std::string> BeginIdling(Game& game, const IdlePlan& plan) {
    // The settings are played as a player sets them: in the window 挂机设置, opened first.
    OpenIdleSettings(game);
    const std::string& text = plan.settings.shengming_text;
    if (game.state.screen.guaji_shezhi.shengming_text != text) {
        SetHpThresholdText(game, text);
        // A refused threshold leaves the old text in the field, so reading it again tells a
        // refusal; the window is closed before returning.
        if (game.state.screen.guaji_shezhi.shengming_text != text) {
            CloseIdleSettings(game);
            return "--hp-threshold: " + text + " is not a number of at most two characters";
        }
    }
    bool any = false;
    for (const IdleCheckInfo& box : kIdleChecks) {
        const bool on = IdleCheckOn(plan.settings, box.id);
        if (IdleCheckOn(game.state, box.id) != on) SetIdleCheck(game, box.id, on);
        any = any || on;
    }
    if (any) {
        ApplyIdleSettings(game);
    } else {
        CloseIdleSettings(game);
    }

    const auto map = MapIndex(plan.map);
    if (!map) return "--map: " + plan.map + " is not a map";
    SetWaveSize(game, plan.wave_size);  // a size outside 1..3 keeps the one chosen before
    SelectMap(game, *map);
    // When the map is refused, the fight's map name stays as it was and the dialog holds the
    // reason, which becomes the error.
    if (game.state.fight.ditu_mingcheng != plan.map) return "--map: " + game.state.screen.dialog.text;
    ToggleIdle(game);
    return std::nullopt;
}

void PlayIdleTime(Game& game, int64_t seconds, const PlayProgress& progress) {
    constexpr int64_t kSlice = 600;
    // The flag is kept and put back after the loop; the game only ever sees it off while
    // advancing.
    const bool write_files = game.settings.write_files;
    game.settings.write_files = false;
    // Example: 1500 seconds gives steps of 600, 600 and 300, with `progress` called after each.
    for (int64_t done = 0; done < seconds;) {
        const int64_t step = std::min(kSlice, seconds - done);
        game.advance(step * 1000);
        done += step;
        if (progress) progress(done, seconds);
    }
    game.settings.write_files = write_files;
}

RunStart RunStartOf(const Game& game) {
    const GameState& s = game.state;
    return RunStart{s.character.dengji,
                    s.character.jinbi,
                    s.session.tally,
                    s.world.ditu_jiesuo,
                    s.achievements.qianghua_chenggong_cishu,
                    s.achievements.qianghua_shibai_cishu};
}

}  // namespace mochuan
