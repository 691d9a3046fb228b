// The builders that fill the three monster slots for normal, dungeon and boss fights.
#pragma once

#include <string>

#include "core/game_state.h"
#include "engine/random.h"
#include "world/monster_tables.h"

namespace mochuan {

class Game;

/// Full width of a monster's HP bar.
inline constexpr int kMonsterBarFull = 980;

/// Width of a monster's HP bar: Int(980 × now / max), worked out in that order in single precision
/// (9 of 35 HP is 252, where now / max × 980 would give 251); full at full HP; 0 for an empty slot.
int MonsterBarWidth(float now, float max);

/// Builds a wave for normal idling on the current map: `guaiwu_count` monsters from slot 0, each at the
/// character's level -2..+2 kept inside the map's range. Does nothing when no known map is chosen.
/// Draws per monster: level, three name picks, then one draw per randomised field in record order.
void SpawnWave(Game& game);

/// Counts the next dungeon wave and builds it (2 or 3 monsters at the map's top level); after wave 20
/// ends the dungeon and goes back to normal idling.
void SpawnDungeonWave(Game& game);

/// Empties the three slots and puts the current map's boss alone into slot 0.
void SpawnBoss(Game& game);

/// Empties monster slot i (0..2): all fields 0, no caption, no picture, empty bar.
void ClearMonsterSlot(GameState& s, int i);

/// Fills slot i with a monster of level L from `f`, taking one draw per randomised field in record order;
/// sets a full HP bar. Name and picture are the caller's.
void FillMonsterFields(GameState& s, Random& rng, int i, float level, const MonsterFormulas& f);

/// The picture of monster slot i on map `map`: "\pic\monster\<map>\<i+1>.jpg".
std::string MonsterPicturePath(std::string_view map, int i);

}  // namespace mochuan
