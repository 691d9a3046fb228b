#include "combat/special_fights.h"

#include "combat/defeat.h"
#include "combat/victory.h"
#include "core/battle_log.h"
#include "engine/game.h"
#include "world/fight_switch.h"
#include "world/maps.h"
#include "world/monster_waves.h"

namespace mochuan {
namespace {

// Counters that grow by a step such as 1.0000001: added in double and stored as a Single, as the victory
// counter is.
void Grow(float& counter, double step) {
    counter = static_cast<float>(static_cast<double>(counter) + step);
}

// What a dungeon and a boss victory pay before their drops: the victory counter and the mode's own,
// experience, gold, and reputation with its running total.
void PayModeVictory(Game& game, float Achievements::*won, uint64_t FightTally::*tallied, float reputation,
                    double reputation_total) {
    GameState& s = game.state;
    CountVictory(s);
    Grow(s.achievements.*won, 1.0000001);
    ++(s.session.tally.*tallied);
    PayExperience(game);
    PayGold(s);
    s.character.shengwang += reputation;
    Grow(s.achievements.shengwang_leiji, reputation_total);
    s.touch(dirty::kStats | dirty::kAchievements);
}

}  // namespace

const FightRules kDungeonFight = {FightMode::Dungeon, SpawnDungeonWave, ResolveDungeonVictory, nullptr};
const FightRules kBossFight = {FightMode::Boss, SpawnBoss, ResolveBossVictory, HandleBossFailure};

void DungeonBattleTick(Game& game) {
    RunBattleTick(game, kDungeonFight);
}

void BossBattleTick(Game& game) {
    RunBattleTick(game, kBossFight);
}

void RollDropGroups(Game& game, std::span<const DropGroup> groups) {
    for (const DropGroup& group : groups) {
        for (int t = 0; t < group.times; ++t) {
            for (size_t k = 0; k < group.count; ++k) RollStackableDrop(game, group.rolls[k]);
        }
    }
}

void ResolveDungeonVictory(Game& game) {
    GameState& s = game.state;
    PayModeVictory(game, &Achievements::fuben_cishu, &FightTally::dungeon_victories, 11, 11.0000001);
    if (s.fight.fuben_boshu == 20) RollDropGroups(game, kDungeonStackDrops);
    if (const auto map = MapIndex(s.fight.ditu_mingcheng)) {
        RollEquipmentDrop(game, 60, 10000, kMaps[static_cast<size_t>(*map)].dungeon_bands);
    }
}

void ResolveBossVictory(Game& game) {
    GameState& s = game.state;
    PayModeVictory(game, &Achievements::boss_cishu, &FightTally::boss_victories, 50, 50.0000001);
    RollDropGroups(game, kBossStackDrops);
    RollEquipmentDrop(game, 100, 100, kBossQualityBands);

    if (const auto map = MapIndex(s.fight.ditu_mingcheng)) UnlockNextMap(s, *map);
    LogSystemNotice(s.screen.battle_log, "恭喜您挑战Boss成功！");
    s.touch(dirty::kLog);
    EndBossChallenge(game);
    StartIdling(game);
}

}  // namespace mochuan
