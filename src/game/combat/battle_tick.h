// One battle tick: the character acts, a won wave is rewarded, otherwise the live monsters strike back.
#pragma once

#include "core/game_state.h"
#include "engine/random.h"

namespace mochuan {

class Game;

/// The defence skills raise other defences in dungeon and boss fights than in normal ones.
enum class FightMode : uint8_t { Normal, Dungeon, Boss };

/// What differs between the three battle timers: the wave builder, the victory, what follows a defeat.
struct FightRules {
    FightMode mode;
    void (*spawn)(Game&);
    void (*victory)(Game&);
    void (*after_defeat)(Game&);  // null when a defeat only throws the wave away
};

/// Normal idling: `SpawnWave`, `ResolveVictory`, and a defeat only ends the wave.
extern const FightRules kNormalFight;

/// One tick of a fight under `rules`. Draws in order: the slot draw (both combat slots filled), the
/// trigger roll (a skill of the phase's kind), the target draw, the draws of each blow; then the same
/// for the monsters' phase.
void RunBattleTick(Game& game, const FightRules& rules);

/// `Tim_zhandou`: one tick of normal idle fighting.
void NormalBattleTick(Game& game);

/// "【战斗】:你 使用了 " and the name of `current_skill` in light cyan.
void LogSkillUse(GameState& s);

/// A trigger roll: draws r and succeeds when chance >= Int(r·100 + 1).
bool TriggerRoll(Random& rng, float chance);

}  // namespace mochuan
