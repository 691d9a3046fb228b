// The three blows of every fight: the character strikes a monster, a random live monster, or is struck.
#pragma once

#include <optional>

#include "core/game_state.h"
#include "engine/random.h"

namespace mochuan {

class Game;

/// The character strikes monster i. kp, kw, kn multiply its normal, external and internal attack; ks
/// the whole damage (plain blows pass 1, 1, 1, 1). Draws r1..r3 (hit), and on a hit r4, r5 (critical)
/// and r6 (spread). Uses an attack potion when "使用攻击药剂" is on, also on a dodged blow.
void StrikeMonster(Game& game, int i, float kp, float kw, float kn, float ks);

/// A plain blow at a random live monster below `guaiwu_count`; nothing when none is alive.
void StrikeRandomMonster(Game& game);

/// Monster i strikes the character; kp, kw, kn multiply the character's three defences. Leaves the
/// character's HP at 0 or above; the caller decides defeat. Uses a defence potion when "使用防御药剂" is on.
void StrikeCharacter(Game& game, int i, float kp, float kw, float kn);

/// A random live monster below `guaiwu_count`, from one draw. When that draw falls on a dead slot, the
/// place where it fell inside the slot chooses among the live ones, so the choice always ends with the
/// one draw. None when every monster is dead.
std::optional<int> PickRandomLiveMonster(const Fight& fight, Random& rng);

/// Whether all three monster slots are at exactly 0 HP.
bool AllMonstersDead(const Fight& fight);

}  // namespace mochuan
