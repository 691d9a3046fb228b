/*
 * Runs the balancing calculator of the 统计 window. CharacterTongji rebuilds a copy of the game
 * state 2000 times, each time with primaries set from the level and a freshly generated set of
 * equipment, recomputes its stats, and adds each sample's thirteen values to the boxes.
 * MonsterTongji does the same with a model monster drawn from fixed level formulas. Both finish in
 * Average, which leaves the integer part of total / 2000 in each box. The Run handlers parse the
 * level boxes, write back the clamped levels and draw from a generator seeded off the filler
 * source; open, close and typing only change the panel and mark it dirty.
 */
#include "world/tongji.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/kinds.h"
#include "core/number_text.h"
#include "core/stats.h"
#include "engine/game.h"
#include "inventory/backpack.h"
#include "world/equipment_generator.h"

namespace mochuan {

// Entry k names box k of TongjiBoxes.
const std::array<std::string_view, 13> kTongjiBoxNames = {
    "T_shengming", "T_pugong",  "T_waigong", "T_neigong", "T_mingzhong", "T_baoji",    "T_baoshang",
    "T_pufang",    "T_waifang", "T_neifang", "T_shanbi",  "T_kangbao",   "T_jianshang"};

namespace {

constexpr float kPrimaryBase = 5.000101f;

template <typename Record>
std::array<double, 13> Sample(const Record& r, float shengming_max) {
    return {shengming_max, r.pugong,  r.waigong, r.neigong, r.mingzhong, r.baoji,    r.baoshang,
            r.pufang,      r.waifang, r.neifang, r.shanbi,  r.kangbao,   r.jianshang};
}

// Each box: its old value plus the samples, then the integer part of the total over the samples.
TongjiBoxes Average(const TongjiBoxes& totals) {
    TongjiBoxes out{};
    // Takes the floor of each total over 2000. A box that held 250, with samples summing to
    // 500,000, gives floor(500,250 / 2000) = 250.
    for (size_t k = 0; k < out.size(); ++k) out[k] = std::floor(totals[k] / kTongjiSamples);
    return out;
}

}  // namespace

TongjiBoxes CharacterTongji(const GameState& s, Random& rng, float level, float monster_level,
                            const TongjiBoxes& boxes) {
    GameState c = s;  // the calculator's own character: the player's is left as it is
    TongjiBoxes totals = boxes;
    for (int n = 0; n < kTongjiSamples; ++n) {
        // Level and primaries are reset at the start of each sample, because the piece bonuses
        // added below would otherwise pile up from one sample to the next.
        c.character.dengji = level;
        c.fight.guaiwu[0].dengji = monster_level;
        c.character.zhaojia = kPrimaryBase + level;
        c.character.neili = kPrimaryBase + 5 * level;
        c.character.tizhi = kPrimaryBase + level;
        c.character.minjie = kPrimaryBase + 2 * level;
        // All saved equipment slots are emptied, then one piece per kind word goes into slot k, so
        // no piece from the player or from an earlier sample counts.
        for (int w = 0; w < kSavedEquipSlots; ++w) ClearEquipmentSlot(c, w);
        for (size_t k = 0; k < kEquipKindWords.size(); ++k) {
            const ItemRecord piece = GenerateEquipment(c.fight, rng, kEquipKindWords[k], 7, 7);
            c.inventory.zhuangbei[k] = piece;
            c.character.zhaojia += piece.zhaojia;
            c.character.neili += piece.neili;
            c.character.tizhi += piece.tizhi;
            c.character.minjie += piece.minjie;
        }
        // RecomputeStats works from the primaries and worn pieces just set; its stats and
        // shengming_max are what is sampled.
        RecomputeStats(c);
        const auto sample = Sample(c.stats, c.character.shengming_max);
        for (size_t k = 0; k < totals.size(); ++k) totals[k] += sample[k];
    }
    return Average(totals);
}

TongjiBoxes MonsterTongji(Random& rng, float monster_level, const TongjiBoxes& boxes) {
    const double l = static_cast<double>(monster_level);
    // At level 10, L^1.45 ≈ 28.18, so attack ≈ 98.6 + 40 = 138.6 and defence ≈ 153.6.
    const double attack = 3.5 * std::pow(l, 1.45) + 4 * l;
    const double defence = 3.5 * std::pow(l, 1.45) + 5.5 * l;
    // spread gives 80%..100% of b plus c for draws in [0,1); the level-10 pugong therefore lies in
    // about 130.9..158.6. h does the same with k × L.
    auto spread = [&](double b, double c) { return b * 0.8 + b * 0.2 * rng.next() + c; };
    auto h = [&](double k, double c) { return k * l * 0.8 + k * l * 0.2 * rng.next() + c; };
    TongjiBoxes totals = boxes;
    for (int n = 0; n < kTongjiSamples; ++n) {
        MonsterRecord m;
        m.dengji = monster_level;
        m.jingyan = static_cast<float>(30 * l);
        m.jinbi = static_cast<float>(90 * l);
        // HP is 15000 at every level, so an empty 生命 box averages to 15000.
        m.shengming_max = m.shengming_now = 15000;
        // One draw a field, in the record's order.
        m.pugong = static_cast<float>(spread(attack, 20));
        m.waigong = static_cast<float>(spread(attack, 20));
        m.neigong = static_cast<float>(spread(attack, 20));
        m.mingzhong = static_cast<float>(h(25, 1350));
        m.baoji = static_cast<float>(h(38, 30));
        m.baoshang = static_cast<float>(h(60, 20));
        m.pufang = static_cast<float>(spread(defence, 2));
        m.waifang = static_cast<float>(spread(defence, 2));
        m.neifang = static_cast<float>(spread(defence, 2));
        m.shanbi = static_cast<float>(h(59, 500));
        m.kangbao = static_cast<float>(h(38, 30));
        m.jianshang = static_cast<float>(h(18, 15));
        const auto sample = Sample(m, m.shengming_max);
        for (size_t k = 0; k < totals.size(); ++k) totals[k] += sample[k];
    }
    return Average(totals);
}

namespace {

// The level in a box, within 1..`most`; none for an empty box.
std::optional<float> LevelIn(const std::string& text, int most) {
    // A box with no whole number gives none. A level is clamped to 1..most, so 0 runs as 1 and 300
    // runs as 255 in the monster box.
    const auto level = WholeNumberIn(text, 0, 999);
    if (!level) return std::nullopt;
    return static_cast<float>(std::clamp(*level, 1, most));
}

// A generator of the calculator's own, so that a run does not shift the draws of the fights.
SeededRandom CalculatorRandom(Game& g) {
    // One filler draw per run, multiplied by 2^53 and truncated, becomes the seed.
    return SeededRandom(static_cast<uint64_t>(g.filler_rng().next() * 0x1.0p53));
}

}  // namespace

void TypeTongjiLevel(GameState& s, std::string_view text, bool monster) {
    std::string& box = monster ? s.screen.tongji.dengji2_text : s.screen.tongji.dengji_text;
    // Text of digits only, up to three characters long, replaces the box; empty text also passes
    // and clears it. Any other text leaves the box unchanged, though the panel is still marked
    // dirty.
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && text.size() <= 3) box = std::string(text);
    s.touch(dirty::kTongji);
}

void OpenTongji(GameState& s) {
    s.screen.tongji.visible = true;
    s.touch(dirty::kTongji);
}

void CloseTongji(GameState& s) {
    s.screen.tongji.visible = false;
    s.touch(dirty::kTongji);
}

void RunCharacterTongji(Game& g) {
    TongjiPanel& w = g.state.screen.tongji;
    const auto level = LevelIn(w.dengji_text, kTongjiMaxLevel);
    const auto level2 = LevelIn(w.dengji2_text, kTongjiMaxLevel2);
    // Both boxes must hold a number, or nothing runs and nothing changes.
    if (!level || !level2) return;
    // The boxes show what was computed, not a level the tables do not have.
    w.dengji_text = WholeText(*level);
    w.dengji2_text = WholeText(*level2);
    SeededRandom rng = CalculatorRandom(g);
    // The current character boxes are passed in as the starting totals, so results build on the
    // previous run.
    w.character = CharacterTongji(g.state, rng, *level, *level2, w.character);
    g.state.touch(dirty::kTongji);
}

void RunMonsterTongji(Game& g) {
    TongjiPanel& w = g.state.screen.tongji;
    // Only the monster level is needed here; results build on the monster boxes.
    const auto level2 = LevelIn(w.dengji2_text, kTongjiMaxLevel2);
    if (!level2) return;
    w.dengji2_text = WholeText(*level2);
    SeededRandom rng = CalculatorRandom(g);
    w.monster = MonsterTongji(rng, *level2, w.monster);
    g.state.touch(dirty::kTongji);
}

}  // namespace mochuan
