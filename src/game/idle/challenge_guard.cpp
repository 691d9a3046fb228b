/*
 * Keeps the win-chance floor for automatic challenges. Toggling the floor or typing a percentage
 * changes it in GameState, clears the logged percents and marks the idle settings dirty.
 * HeldBackByWinChance compares game.win_chance's answer with the floor and logs each new low
 * percent once.
 */
#include "idle/challenge_guard.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/number_text.h"

namespace mochuan {

int ChancePercent(double chance) {
    // The chance is clamped to 0..1, then rounded: 0.374 gives 37, -0.2 gives 0, 1.3 gives 100.
    return static_cast<int>(std::lround(std::clamp(chance, 0.0, 1.0) * 100));
}

void ToggleWinChanceFloor(GameState& s) {
    WinChanceFloor& f = s.shenglv_xiaxian;
    f.enabled = !f.enabled;
    // {-1, -1} makes the next held-back check of either kind log again.
    s.session.shenglv_told = {-1, -1};
    s.touch(dirty::kIdleSettings);
}

void TypeWinChanceFloor(GameState& s, std::string_view text) {
    WinChanceFloor& f = s.shenglv_xiaxian;
    // Accepts 1..99 in at most two characters, so "050" is refused. Refused text keeps the old
    // percent but still marks the settings dirty.
    if (const auto percent = WholeNumberIn(text, 1, 99); percent && text.size() <= 2) {
        f.percent = *percent;
        s.session.shenglv_told = {-1, -1};
    }
    s.touch(dirty::kIdleSettings);
}

bool HeldBackByWinChance(Game& game, Challenge kind) {
    GameState& s = game.state;
    WinChanceFloor& f = s.shenglv_xiaxian;
    // With the floor off or no hook, nothing is ever held back.
    if (!f.enabled || !game.win_chance) return false;
    const std::optional<double> chance = game.win_chance(game, kind);
    int& told = s.session.shenglv_told[kind == Challenge::Boss ? 0 : 1];
    // No answer (no map) counts as 100, which never holds back.
    const int percent = chance ? ChancePercent(*chance) : 100;
    if (percent >= f.percent) {
        // Cleared so that a later drop below the floor logs again.
        told = -1;
        return false;
    }
    // Told once a chance: the rule asks every two seconds while the ticket waits.
    if (told != percent) {
        told = percent;
        const bool boss = kind == Challenge::Boss;
        LogSystemNotice(s.screen.battle_log, std::string(boss ? "自动Boss" : "自动副本") + "：胜率 " +
                                                 std::to_string(percent) + "%，低于 " +
                                                 std::to_string(f.percent) + "%，" +
                                                 (boss ? "暂不挑战" : "暂不进入"));
        s.touch(dirty::kLog);
    }
    return true;
}

}  // namespace mochuan
