#include "flow/idle_run.h"

#include <algorithm>

#include "controls/control_table.h"
#include "idle/idle_loop.h"
#include "world/maps.h"

namespace mochuan {

std::optional<std::string> BeginIdling(Game& game, const IdlePlan& plan) {
    // The settings are played as a player sets them: in the window 挂机设置, opened first. Every control is
    // one of the table's own names with an index in its range, which the table never refuses: what an event
    // did is read from the state.
    (void)ClickControl(game, "Cmd_guajishezhi");
    const std::string& text = plan.settings.shengming_text;
    if (game.state.guaji_shezhi.shengming_text != text) {
        (void)SendControl(game, "Txt_shengming", ControlEvent::TextChanged, -1, text);
        if (game.state.guaji_shezhi.shengming_text != text) {
            (void)SendControl(game, "Frm_guajishezhi", ControlEvent::Close);
            return "--hp-threshold: " + text + " is not a number of at most two characters";
        }
    }
    bool any = false;
    for (const IdleCheckInfo& box : kIdleChecks) {
        const bool on = IdleCheckOn(plan.settings, box.id);
        if (IdleCheckOn(game.state, box.id) != on) (void)ClickControl(game, box.control);
        any = any || on;
    }
    if (any) {
        (void)ClickControl(game, "Cmd_guajibaocun");
    } else {
        (void)SendControl(game, "Frm_guajishezhi", ControlEvent::Close);
    }

    const auto map = MapIndex(plan.map);
    if (!map) return "--map: " + plan.map + " is not a map";
    (void)ClickControl(game, "Opt_shuaguai", plan.wave_size - 1);
    (void)ClickControl(game, kMaps[static_cast<size_t>(*map)].button);
    if (game.state.ditu_mingcheng != plan.map) return "--map: " + game.state.dialog.text;
    (void)ClickControl(game, "Cmd_kaishiguaji");
    return std::nullopt;
}

void PlayIdleTime(Game& game, int64_t seconds, const PlayProgress& progress) {
    constexpr int64_t kSlice = 600;
    const bool write_files = game.settings.write_files;
    game.settings.write_files = false;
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
    return RunStart{
        s.dengji, s.jinbi, s.tally, s.ditu_jiesuo, s.qianghua_chenggong_cishu, s.qianghua_shibai_cishu};
}

}  // namespace mochuan
