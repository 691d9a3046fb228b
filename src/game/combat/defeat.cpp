/*
 * Holds the two ways a fight can be lost, which share `HealAndEndWave`. A normal defeat logs the
 * killer, counts the defeat, heals the character and zeroes every monster's HP, so the next battle
 * tick spawns a new wave. A lost boss challenge goes on to `EndBossChallenge`, which stops the
 * boss timer and empties the slots. It then clears the boss cooldown and returns to idling.
 */
#include "combat/defeat.h"

#include "engine/game.h"
#include "world/fight_switch.h"
#include "world/monster_waves.h"

namespace mochuan {
namespace {

void HealAndEndWave(GameState& s) {
    s.character.shengming_now = s.character.shengming_max;
    // Zeroing every monster's HP makes the wave count as dead, so the next tick spawns anew.
    for (MonsterRecord& m : s.fight.guaiwu) m.shengming_now = 0;
    s.touch(dirty::kStats | dirty::kLog | dirty::kMonsters);
}

}  // namespace

void HandleDefeat(Game& game, int i) {
    GameState& s = game.state;
    if (s.character.shengming_now <= 0) s.character.shengming_now = 0;
    BattleLog& log = s.screen.battle_log;
    log.append("【系统】:", logcolour::kBlue, true);
    log.append("你 ", logcolour::kBlue, true);
    log.append("被 ", logcolour::kBlack, false);
    // Uses monster i's displayed caption, which stays after the wave ends.
    log.append(s.screen.guaiwu_display[static_cast<size_t>(i)].caption, logcolour::kBrown, true);
    log.extend(" ");
    log.append("干掉了", logcolour::kBlack, false);
    log.end_line();
    // Counted in the session tally before the heal.
    ++s.session.tally.defeats;
    HealAndEndWave(s);
}

void HandleBossFailure(Game& game) {
    GameState& s = game.state;
    if (s.character.shengming_now <= 0) s.character.shengming_now = 0;
    LogSystemNotice(s.screen.battle_log, "挑战Boss失败");
    EndBossChallenge(game);
    // A lost challenge may be tried again at once, with another ticket.
    s.cooldowns.boss.shi = s.cooldowns.boss.fen = s.cooldowns.boss.miao = 0;
    StartIdling(game);
}

void EndBossChallenge(Game& game) {
    GameState& s = game.state;
    HealAndEndWave(s);
    game.clock.stop(TimerId::Tim_zhandou_Boss);
    // Unlike a normal defeat, the slots themselves are emptied, not just their HP.
    for (int k = 0; k < kMonsterSlots; ++k) ClearMonsterSlot(s, k);
}

}  // namespace mochuan
