// A won wave: the victory counter, experience and level-up, gold, stackable and equipment drops.
#pragma once

#include <string_view>

#include "core/game_state.h"
#include "world/loot_tables.h"

namespace mochuan {

class Game;

inline constexpr float kMaxLevel = 140;

/// Experience needed to leave level L: ((L-1)³ + 60) / 5 × ((L-1)·2 + 60) - 620, in double, as a Single.
float JingyanMax(float level);

/// The victory of normal idling: counter, experience (with the experience potion), at most one level-up,
/// gold, the five stackable drops, then maybe one or two pieces of the map's equipment (55 %).
void ResolveVictory(Game& game);

/// Level band 1..3 of the stackable drops, by the integer level of monster slot 0: 1..39, 40..59, other.
int DropBand(const Fight& fight);

/// One roll for a stackable item, chances in per mille for bands 1..3: draws r and drops when
/// r·1000 < the band's chance; a full backpack loses the item with a log line. True when placed.
bool RollStackableDrop(Game& game, const StackDrop& drop);

/// The victory counter: `shengli_cishu` + 1.00000101.
void CountVictory(GameState& s);

/// Experience of the wave (none from a monster more than 3 levels below the character), the experience
/// potion when "使用经验药剂" is on, and at most one level-up. The potion slot empties when its count falls
/// below 1, in every fight mode.
void PayExperience(Game& game);

/// Gold of the wave, not cut by the level difference.
void PayGold(GameState& s);

/// The equipment step: draws the piece count, then drops when r·100 < `chance`; each piece draws its
/// kind and its quality roll q = r·`q_scale` against `bands`. Nothing when no known map is chosen.
void RollEquipmentDrop(Game& game, double chance, double q_scale, const QualityBands& bands);

/// The extra-attribute range (hi, lo) of a quality roll q.
QualityBand QualityForRoll(const QualityBands& bands, double q);

/// "【系统】:你的背包满了，请清理！ ", the line of a drop lost to a full backpack.
void LogBackpackFull(GameState& s);

}  // namespace mochuan
