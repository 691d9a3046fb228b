// What the policy estimates before it acts: the worth of a piece, the win chance of a fight, the best map.
#include <algorithm>
#include <array>
#include <memory>

#include "campaign_policy.h"
#include "core/stats.h"
#include "flow/game_clone.h"
#include "flow/timers.h"
#include "policy_clicks.h"
#include "world/maps.h"

namespace mochuan::sim {
namespace {

// What the policy estimates again by after the wait: the character's level, primaries, worn pieces by
// name, quality, level and stars, skills and the potions it has. Coarser than the game's `FightKey` on
// purpose: potions drunk and pieces of one name swapped call for no new estimate, and the pinned campaigns
// were played with this key.
uint64_t CharacterKey(const GameState& s) {
    uint64_t h = Mix(0, static_cast<uint64_t>(s.character.dengji));
    for (float v : {s.character.zhaojia, s.character.neili, s.character.tizhi, s.character.minjie})
        h = Mix(h, static_cast<uint64_t>(v));
    for (const ItemRecord& worn : s.inventory.zhuangbei) {
        h = Mix(Mix(h, worn.mingzi), worn.pinzhi);
        h = Mix(Mix(h, worn.dengji), static_cast<uint64_t>(worn.qianghua));
    }
    for (const SkillRecord& skill : s.skills.jineng) h = Mix(h, static_cast<uint64_t>(skill.dengji));
    for (const SkillRecord& skill : s.fight.zhandoujineng)
        h = Mix(Mix(h, skill.mingzi), static_cast<uint64_t>(skill.dengji));
    for (size_t a = 0; a < kIdlePotionSlots; ++a) {
        h = Mix(Mix(h, s.inventory.guajiyao[a].mingzi), s.inventory.guajiyao_count[a] >= 1 ? 1 : 0);
    }
    const IdleSettings& g = s.screen.guaji_shezhi;
    return Mix(
        h, (g.shengming ? 1 : 0) | (g.gongjiyao ? 2 : 0) | (g.fangyuyao ? 4 : 0) | (g.jingyanyao ? 8 : 0));
}

}  // namespace

double CampaignPolicy::CharacterScore(const GameState& s) {
    return static_cast<double>(s.stats.pugong) + s.stats.waigong + s.stats.neigong + s.stats.pufang +
           s.stats.waifang + s.stats.neifang +
           (static_cast<double>(s.stats.mingzhong) + s.stats.shanbi + s.stats.baoji + s.stats.baoshang +
            s.stats.kangbao + s.stats.jianshang) /
               2 +
           static_cast<double>(s.character.shengming_max) / 10;
}

double CampaignPolicy::PieceScore(const GameState& s, const ItemRecord& piece) {
    // The score is linear in the worn pieces' stats and in the primaries, which the path turns into stats:
    // what one point of each primary is worth is read once a path from the game's own rule.
    thread_local std::array<std::array<double, 4>, 5> per_primary{};
    thread_local std::array<bool, 5> known{};
    const size_t path = s.character.gongfa < known.size() ? s.character.gongfa : 0;
    if (!known[path]) {
        GameState t;
        t.character.gongfa = s.character.gongfa;
        RecomputeStats(t);
        const double none = CharacterScore(t);
        size_t k = 0;
        for (float Character::*primary :
             {&Character::zhaojia, &Character::neili, &Character::tizhi, &Character::minjie}) {
            t.character.*primary = 1;
            RecomputeStats(t);
            per_primary[path][k++] = CharacterScore(t) - none;
            t.character.*primary = 0;
        }
        known[path] = true;
    }
    const ItemRecord& p = piece;
    const auto& w = per_primary[path];
    return static_cast<double>(p.pugong) + p.waigong + p.neigong + p.pufang + p.waifang + p.neifang +
           (static_cast<double>(p.mingzhong) + p.shanbi + p.baoji + p.baoshang + p.kangbao + p.jianshang) /
               2 +
           static_cast<double>(p.shengming) / 10 + w[0] * p.zhaojia + w[1] * p.neili + w[2] * p.tizhi +
           w[3] * p.minjie;
}

const WinChance& CampaignPolicy::ChanceOf(const Game& game, Challenge kind, int map) {
    PolicyMemory::Estimate& e =
        memory_.estimates[static_cast<size_t>(kind == Challenge::Boss ? map : kMapCount + map)];
    const int64_t now = game.clock.now() / 1000;
    const int level = static_cast<int>(game.state.character.dengji);
    // A new level is estimated at once. Other changes (a piece, a skill) wait an hour for a boss, six for a
    // dungeon, whose lost waves cost nothing but the wave.
    const int64_t wait = kind == Challenge::Boss ? kHour : 6 * kHour;
    if (e.at >= 0 && level == e.level && now - e.at < wait) return e.chance;
    const uint64_t key = CharacterKey(game.state);
    if (e.at < 0 || level != e.level || key != e.key) {
        e.key = key;
        e.at = now;
        e.level = level;
        const int fights = kind == Challenge::Boss ? options_.fights : options_.dungeon_runs;
        e.chance = EstimateWinChance(game, kind, map, fights, Mix(seed_, static_cast<uint64_t>(now)));
    }
    return e.chance;
}

void CampaignPolicy::FindBestMap(const Game& game) {
    const GameState& s = game.state;
    const int frontier = FrontierMap(s);
    auto copy = CloneGame(game, std::make_unique<SeededRandom>(seed_));  // one copy, set back for each try
    double best = -1;
    for (int map = frontier; map >= std::max(0, frontier - 1); --map) {
        for (int wave = 1; wave <= 3; ++wave) {
            const uint64_t seed = Mix(Mix(seed_, static_cast<uint64_t>(game.clock.now())), map * 4 + wave);
            ResetClone(*copy, game, std::make_unique<SeededRandom>(seed));
            GameState& c = copy->state;
            if (c.fight.guaji_zhong) PressClick(*copy, "Cmd_kaishiguaji");
            PressClick(*copy, "Opt_shuaguai", wave - 1);
            PressClick(*copy, kMaps[static_cast<size_t>(map)].button);
            PressClick(*copy, "Cmd_kaishiguaji");
            const double before = c.session.tally.jingyan;
            copy->advance(options_.probe_seconds * 1000);
            const double gained = c.session.tally.jingyan - before;
            // Ties go to the higher map and the smaller wave, which the loop meets first.
            if (gained > best) {
                best = gained;
                memory_.best_map = map;
                memory_.best_wave = wave;
            }
        }
    }
}

WinChance CampaignPolicy::NextBossChance(Game& game) {
    ChallengePotionBoxes(game, true);
    return EstimateWinChance(game, Challenge::Boss, FrontierMap(game.state), options_.fights,
                             Mix(seed_, static_cast<uint64_t>(game.clock.now())));
}

int FrontierMap(const GameState& s) {
    int frontier = 0;
    for (int k = 0; k < kMapCount; ++k) {
        if (MapOpen(s.world, k)) frontier = k;
    }
    return frontier;
}

}  // namespace mochuan::sim
