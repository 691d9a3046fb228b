// The dungeon and boss fights: the same battle tick as normal idling with their own wave builders,
// victories (reputation, counters, drop tables) and, for the boss, what follows a defeat or a victory.
#pragma once

#include <span>

#include "combat/battle_tick.h"
#include "world/loot_tables.h"

namespace mochuan {

class Game;

/// Dungeon runs: `SpawnDungeonWave`, `ResolveDungeonVictory`, and a defeat only ends the wave.
extern const FightRules kDungeonFight;

/// Boss challenges: `SpawnBoss`, `ResolveBossVictory`, and `HandleBossFailure` right after a defeat.
extern const FightRules kBossFight;

/// `Tim_zhandou_fuben`: one tick of a dungeon run.
void DungeonBattleTick(Game& game);

/// `Tim_zhandou_Boss`: one tick of a boss challenge.
void BossBattleTick(Game& game);

/// A won dungeon wave: counters, experience, gold, 11 reputation, the big list only for wave 20, then
/// equipment with 60 % chance in the dungeon's quality bands.
void ResolveDungeonVictory(Game& game);

/// A beaten boss: counters, experience, gold, 50 reputation, the boss list, always one or two pieces of
/// equipment in the boss's quality bands, then the epilogue: the next map opens, "恭喜您挑战Boss成功！",
/// full heal, the boss fight ends and normal idling starts again.
void ResolveBossVictory(Game& game);

/// Rolls each group of stackable drops in order, each group's rolls in turn, the group `times` times.
void RollDropGroups(Game& game, std::span<const DropGroup> groups);

}  // namespace mochuan
