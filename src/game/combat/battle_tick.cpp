/*
 * `RunBattleTick` drives one tick. It clears the log every 100 ticks and spawns a wave when none
 * is alive. Otherwise the character's phase runs, then a victory if the wave died, else the
 * monsters' phase. Both phases draw a combat slot through `ChooseSkill`. The character's phase
 * acts only on Area and Attack skills, and the monsters' phase only on Defence skills.
 * `FightRules` supplies the spawn, the victory and what follows a defeat, so the same tick serves
 * every kind of fight.
 */
#include "combat/battle_tick.h"

#include <cmath>

#include "combat/combat_skills.h"
#include "combat/defeat.h"
#include "combat/strike.h"
#include "combat/victory.h"
#include "core/kinds.h"
#include "engine/game.h"
#include "world/monster_waves.h"

namespace mochuan {
namespace {

// Copies the skill of the phase into `current_skill`: a draw chooses when both slots are filled. Returns
// the slot copied, which the phase reads in place of the copy: read back at once, the copy just written
// stalls the processor. Null when both slots are empty.
const SkillRecord* ChooseSkill(GameState& s, Random& rng) {
    const bool first = !s.fight.zhandoujineng[0].mingzi.empty();
    const bool second = !s.fight.zhandoujineng[1].mingzi.empty();
    if (!first && !second) return nullptr;
    size_t k = first ? 0 : 1;
    // A draw below one half picks slot 0.
    if (first && second) k = rng.next() * 2 < 1 ? 0 : 1;
    s.fight.current_skill = s.fight.zhandoujineng[k];
    return &s.fight.zhandoujineng[k];
}

const CombatSkill* CombatSkillOf(const SkillRecord& skill) {
    const auto index = SkillIndex(skill.mingzi);
    // A name that is not among the skills gives null, and the phase then falls back to a plain
    // strike.
    return index ? &kCombatSkills[static_cast<size_t>(*index)] : nullptr;
}

void CharacterPhase(Game& game) {
    GameState& s = game.state;
    const SkillRecord* chosen = ChooseSkill(s, game.rng());
    if (!chosen) {
        StrikeRandomMonster(game);
        return;
    }
    const CombatSkill* skill = CombatSkillOf(*chosen);
    const float level = chosen->dengji;
    if (skill && skill->kind == SkillKind::Area) {
        if (!TriggerRoll(game.rng(), TriggerChance(skill->kind, level))) {
            StrikeRandomMonster(game);
            return;
        }
        LogSkillUse(s);
        // For example, level 5 gives (15 + 87) / 100 = 1.02, passed as the last factor to every
        // live monster.
        const float ks = (3 * level + 87) / 100;
        for (int i = 0; i < kMonsterSlots; ++i) {
            if (s.fight.guaiwu[static_cast<size_t>(i)].shengming_now != 0)
                StrikeMonster(game, i, 1, 1, 1, ks);
        }
    } else if (skill && skill->kind == SkillKind::Attack) {
        if (!TriggerRoll(game.rng(), TriggerChance(skill->kind, level))) {
            StrikeRandomMonster(game);
            return;
        }
        LogSkillUse(s);
        // For example, level 5 gives 1.5. It applies only to the attacks the skill's triple marks.
        const float k = 1 + 10 * level / 100;
        // With no live target, the use is logged but no blow lands.
        if (auto target = PickRandomLiveMonster(s.fight, game.rng())) {
            StrikeMonster(game, *target, skill->attack.pu ? k : 1, skill->attack.wai ? k : 1,
                          skill->attack.nei ? k : 1, 1);
        }
    } else {
        StrikeRandomMonster(game);
    }
}

void MonstersPhase(Game& game, const FightRules& rules) {
    GameState& s = game.state;
    float kp = 1, kw = 1, kn = 1;
    if (const SkillRecord* chosen = ChooseSkill(s, game.rng())) {
        const CombatSkill* skill = CombatSkillOf(*chosen);
        const float level = chosen->dengji;
        if (skill && skill->kind == SkillKind::Defence &&
            TriggerRoll(game.rng(), TriggerChance(skill->kind, level))) {
            LogSkillUse(s);
            // Dungeon and boss fights share `defence_special`.
            const Triple& raised =
                rules.mode == FightMode::Normal ? skill->defence_normal : skill->defence_special;
            // For example, level 10 gives 1.3 for each marked defence.
            const float k = 1 + 3 * level / 100;
            if (raised.pu) kp = k;
            if (raised.wai) kw = k;
            if (raised.nei) kn = k;
        }
    }
    // A count larger than the number of slots is capped to the slot count.
    const int count = s.fight.guaiwu_count < kMonsterSlots ? s.fight.guaiwu_count : kMonsterSlots;
    for (int i = 0; i < count; ++i) {
        if (s.fight.guaiwu[static_cast<size_t>(i)].shengming_now == 0) continue;
        StrikeCharacter(game, i, kp, kw, kn);
        if (s.character.shengming_now <= 0) {
            s.character.shengming_now = 0;
            HandleDefeat(game, i);
            if (rules.after_defeat) rules.after_defeat(game);
            // `after_defeat` runs only after `HandleDefeat` has healed the character and ended the
            // wave.
            return;  // later monsters do not strike
        }
    }
}

}  // namespace

const FightRules kNormalFight = {FightMode::Normal, SpawnWave, ResolveVictory, nullptr};

bool TriggerRoll(Random& rng, float chance) {
    // For example, chance 18: a draw of 0.175 gives floor(18.5) = 18, which succeeds, while 0.18
    // gives 19, which fails.
    return static_cast<double>(chance) >= std::floor(rng.next() * 100 + 1);
}

void LogSkillUse(GameState& s) {
    BattleLog& log = s.screen.battle_log;
    log.append("【战斗】:", logcolour::kRed, true);
    log.append("你 ", logcolour::kBlue, true);
    log.append("使用了 ", logcolour::kBlack, false);
    log.append(s.fight.current_skill.mingzi, logcolour::kLightCyan, false);
    log.end_line();
    s.touch(dirty::kLog);
}

void RunBattleTick(Game& game, const FightRules& rules) {
    GameState& s = game.state;
    // The counter passes 99 on every hundredth tick, which empties the log.
    if (++s.fight.log_ticks > 99) {
        s.screen.battle_log.clear();
        s.fight.log_ticks = 0;
        s.touch(dirty::kLog);
    }
    if (AllMonstersDead(s.fight)) {
        rules.spawn(game);  // the new monsters act from the next tick on
        return;
    }
    CharacterPhase(game);
    if (AllMonstersDead(s.fight)) {
        // A wave killed while the character has under 1 HP brings no victory.
        if (s.character.shengming_now >= 1) rules.victory(game);
        return;
    }
    // Reached only while some monster lives.
    MonstersPhase(game, rules);
}

void NormalBattleTick(Game& game) {
    RunBattleTick(game, kNormalFight);
}

}  // namespace mochuan
