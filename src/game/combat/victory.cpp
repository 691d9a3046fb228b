/*
 * Pays out a won wave. CountVictory adds to the victory counter, PayExperience adds the monsters'
 * experience (scaled by an experience potion when one is taken) and may call LevelUp once, and
 * PayGold adds their gold. RollStackableDrop and RollEquipmentDrop then place drops in the
 * backpack. ResolveVictory runs these steps in that order for normal idling, and the dungeon and
 * boss victories call the same pieces. Drops read the wave's monster levels and the chosen map
 * name from `s.fight`, so they must run while that wave is still loaded.
 */
#include "combat/victory.h"

#include <cmath>
#include <utility>

#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "core/stats.h"
#include "engine/game.h"
#include "inventory/backpack.h"
#include "inventory/potions.h"
#include "notices/notices.h"
#include "world/equipment_generator.h"
#include "world/maps.h"

namespace mochuan {
namespace {

// Primary attributes gained per level, by `gongfa` 1..4.
struct LevelGains {
    float zhaojia, neili, tizhi, minjie;
};
// Row 0 is all zeros, so a `gongfa` above 4 gains no attributes on a level-up.
constexpr std::array<LevelGains, 5> kLevelGains = {
    {{0, 0, 0, 0}, {5, 1, 1, 2}, {1, 1, 5, 2}, {1, 5, 1, 2}, {1, 3, 3, 2}}};

// Raises at most one level per call, because PayExperience calls it only once. A surplus larger
// than the next threshold waits for the next victory's check.
void LevelUp(GameState& s) {
    if (s.character.dengji < kMaxLevel) {
        // Example: with 700 experience against a maximum of 640, 60 carries into the new level.
        s.character.jingyan_now -= s.character.jingyan_max;  // the surplus carries over
        s.character.dengji += 1;
        const LevelGains& g = kLevelGains[s.character.gongfa <= 4 ? s.character.gongfa : 0];
        s.character.zhaojia += g.zhaojia;
        s.character.neili += g.neili;
        s.character.tizhi += g.tizhi;
        s.character.minjie += g.minjie;
        RecomputeStats(s);  // HP is not restored: only the maximum may grow
    } else {
        s.character.dengji = kMaxLevel;
        // At the cap, experience is pinned to the cap's threshold, so every later victory lands
        // here again.
        s.character.jingyan_now = JingyanMax(kMaxLevel);
    }
    // Recomputed after `dengji` changes so that the threshold matches the new level.
    s.character.jingyan_max = JingyanMax(s.character.dengji);
}

}  // namespace

// Level 1: l = 0 gives 60/5 × 60 − 620 = 100. Level 2: l = 1 gives 61/5 × 62 − 620 = 136.4.
float JingyanMax(float level) {
    const double l = static_cast<double>(level) - 1;
    return static_cast<float>((l * l * l + 60) / 5 * (l * 2 + 60) - 620);
}

int DropBand(const Fight& fight) {
    // Levels are floored first, so 39.9 counts as 39 and falls in band 1. Below 1 and from 60 up,
    // the level falls in band 3.
    const double level = std::floor(fight.guaiwu[0].dengji);
    if (level >= 1 && level <= 39) return 1;
    if (level >= 40 && level <= 59) return 2;
    return 3;
}

void LogBackpackFull(GameState& s) {
    LogSystemNotice(s.screen.battle_log, "你的背包满了，请清理！ ");
    ++s.session.tally.lost;
    NoticeDropLost(s);
    s.touch(dirty::kLog);
}

bool RollStackableDrop(Game& game, const StackDrop& drop) {
    GameState& s = game.state;
    // Bands 1..3 become array indices 0..2.
    const size_t band = static_cast<size_t>(DropBand(s.fight) - 1);
    // With a chance of 50 per mille, the item drops when the draw is below 0.05.
    if (!(game.rng().next() * 1000 < drop.chances[band])) return false;
    if (!PlaceUnit(s, drop.items[band])) {
        LogBackpackFull(s);
        return false;
    }
    ++s.session.tally.stackables;
    return true;
}

void CountVictory(GameState& s) {
    // The step is a double constant: add in double and store the Single, so that the counter keeps the
    // value of n steps of 1.00000101 (a Single step of 1.0000010 gives other values, first at the 17th).
    s.achievements.shengli_cishu =
        static_cast<float>(static_cast<double>(s.achievements.shengli_cishu) + 1.00000101);
    ++s.session.tally.victories;
    s.touch(dirty::kAchievements);
}

void PayExperience(Game& game) {
    GameState& s = game.state;
    for (MonsterRecord& m : s.fight.guaiwu) {
        // The monster record's own experience is zeroed. Example: a character at 10 and a monster
        // at 6 differ by 4, so that monster gives nothing.
        if (s.character.dengji - m.dengji > 3) m.jingyan = 0;
    }
    const float e = s.fight.guaiwu[0].jingyan + s.fight.guaiwu[1].jingyan + s.fight.guaiwu[2].jingyan;
    const float before = s.character.jingyan_now;
    float& potions = s.inventory.guajiyao_count[kExperiencePotionSlot];
    if (potions >= 1 && s.screen.guaji_shezhi.jingyanyao) {
        potions -= 1;
        const double factor =
            PotionFactor(ItemRole::ExpPotion, s.inventory.guajiyao[kExperiencePotionSlot].mingzi, 0.0);
        s.character.jingyan_now = static_cast<float>(static_cast<double>(s.character.jingyan_now) +
                                                     static_cast<double>(e) * factor);
        s.touch(dirty::kIdlePotions);
    } else {
        s.character.jingyan_now += e;
    }
    // Counts the gain actually made, potion included, not the raw sum `e`.
    s.session.tally.jingyan += static_cast<double>(s.character.jingyan_now) - static_cast<double>(before);
    // Dungeon and boss victories empty a used-up slot too: a slot left at count 0 would go on showing its
    // potion.
    if (potions < 1 && !(s.inventory.guajiyao[kExperiencePotionSlot].empty() && potions == 0)) {
        ClearIdlePotionSlot(s, kExperiencePotionSlot);
    }
    if (s.character.jingyan_now >= s.character.jingyan_max) LevelUp(s);
    s.touch(dirty::kStats);
}

void PayGold(GameState& s) {
    const float gold = s.fight.guaiwu[0].jinbi + s.fight.guaiwu[1].jinbi + s.fight.guaiwu[2].jinbi;
    s.character.jinbi += gold;
    s.session.tally.jinbi += static_cast<double>(gold);
    s.touch(dirty::kStats);
}

QualityBand QualityForRoll(const QualityBands& bands, double q) {
    // The first band whose range holds q wins, with both ends inclusive. When no band matches, the
    // `otherwise` range is used.
    for (const QualityBand& b : bands.bands) {
        if (q >= b.q_lo && q <= b.q_hi) return b;
    }
    return {0, 0, bands.otherwise_hi, bands.otherwise_lo};
}

void RollEquipmentDrop(Game& game, double chance, double q_scale, const QualityBands& bands) {
    GameState& s = game.state;
    Random& rng = game.rng();
    const auto map = MapIndex(s.fight.ditu_mingcheng);
    if (!map) return;
    const EquipmentSet& set = kMaps[static_cast<size_t>(*map)].equipment;
    // The piece count is drawn before the chance check, so this draw is spent even when nothing
    // drops. A draw of 0.7 gives 1 + 1 = 2 pieces.
    const int pieces = static_cast<int>(rng.next() * 2) + 1;
    if (!(rng.next() * 100 < chance)) return;
    for (int p = 0; p < pieces; ++p) {
        size_t kind = static_cast<size_t>(rng.next() * 8);
        // Guards against a draw that would give 8 after the multiplication.
        if (kind > 7) kind = 7;
        const QualityBand band = QualityForRoll(bands, rng.next() * q_scale);
        ItemRecord item = GenerateEquipment(s.fight, rng, kDropKinds[kind], band.hi, band.lo);
        item.mingzi = set.names[kind];
        item.miaoshu = set.descriptions[kind];
        const auto quality = QualityFromWord(item.pinzhi);
        // A full backpack loses only this piece; the loop goes on, so a second piece is lost with
        // its own log line.
        if (!PlaceEquipment(s, std::move(item))) {
            LogBackpackFull(s);
            continue;
        }
        // The tally counts only pieces whose quality word is recognised.
        if (quality) ++s.session.tally.equipment[static_cast<size_t>(*quality)];
    }
}

void ResolveVictory(Game& game) {
    GameState& s = game.state;
    CountVictory(s);
    PayExperience(game);
    PayGold(s);
    for (const StackDrop& drop : kNormalStackDrops) RollStackableDrop(game, drop);
    if (const auto map = MapIndex(s.fight.ditu_mingcheng)) {
        RollEquipmentDrop(game, 55, 10000, kMaps[static_cast<size_t>(*map)].normal_bands);
    }
}

}  // namespace mochuan
