/*
 * Turns the character's path, level, primaries and worn equipment into the maximum life and the
 * twelve derived statistics, and turns the state into the character panel's texts and bar widths.
 * RecomputeStats writes into the state and marks it dirty. ShowStats only reads, so the panel
 * shows whatever the last recompute left and reflects a change only after one. Every panel number
 * passes through FormatHash, and every bar through BarWidth.
 */
#include "core/stats.h"

#include <array>
#include <cmath>

#include "core/number_text.h"
#include "core/part_fields.h"
#include "core/record_fields.h"

namespace mochuan {
namespace {

// base + z·招架 + n·内力 + t·体质 + m·敏捷; zero terms add nothing, so the order of the sums is the game's.
struct Formula {
    // Row k of a path's block feeds the statistic stored through kDerivedStatFields[k], and
    // equip[k] is added to it. Skipping a zero coefficient also keeps 0·x out of the sum.
    double base, z, n, t, m;
};

// [path 1..4 - 1][statistic]
// clang-format off
constexpr std::array<std::array<Formula, kStatCount>, 4> kFormulas = {{
    {{  // 普功
        {9.85, 6.15, 0, 0, 0},
        {5.85, 0, 0, 0.55, 0},
        {5.85, 0, 0.55, 0, 0},
        {0, 2.55, 0, 0, 6.55},
        {0, 0, 0, 2.55, 5.55},
        {0, 0, 2.55, 4.55, 0},
        {7.85, 5.15, 0, 0, 0},
        {3.85, 0, 0, 2.25, 0},
        {3.85, 0, 2.25, 0, 0},
        {0, 1.55, 0, 0, 3.55},
        {0, 0, 0, 1.55, 3.55},
        {0, 0, 1.15, 3.25, 0},
    }},
    {{  // 外功
        {5.85, 0.55, 0, 0, 0},
        {9.85, 0, 0, 5.55, 0},
        {5.85, 0, 0.55, 0, 0},
        {0, 2.85, 0, 0, 9.25},
        {0, 0, 0, 2.55, 5.55},
        {0, 0, 2.55, 4.55, 0},
        {3.85, 3.05, 0, 0, 0},
        {7.85, 0, 0, 5.15, 0},
        {3.85, 0, 3.05, 0, 0},
        {0, 0.55, 0, 0, 2.55},
        {0, 0, 0, 2.15, 3.55},
        {0, 0, 1.55, 3.25, 0},
    }},
    {{  // 内功
        {5.85, 0.55, 0, 0, 0},
        {5.85, 0, 0, 0.55, 0},
        {9.85, 0, 4.95, 0, 0},
        {0, 2.85, 0, 0, 6.55},
        {0, 0, 0, 2.95, 7.55},
        {0, 0, 2.55, 4.55, 0},
        {3.85, 3.41, 0, 0, 0},
        {7.85, 0, 0, 3.41, 0},
        {3.85, 0, 5.15, 0, 0},
        {0, 0.55, 0, 0, 2.55},
        {0, 0, 0, 2.15, 3.55},
        {0, 0, 2.25, 3.25, 0},
    }},
    {{  // 内外兼修
        {5.85, 0.55, 0, 0, 0},
        {13.55, 0, 0, 3.55, 0},
        {13.55, 0, 3.55, 0, 0},
        {0, 2.55, 0, 0, 7.25},
        {0, 0, 0, 2.55, 5.55},
        {0, 0, 4.85, 4.85, 0},
        {3.85, 3.05, 0, 0, 0},
        {5.85, 0, 0, 4.55, 0},
        {5.85, 0, 4.55, 0, 0},
        {0, 0.55, 0, 0, 2.55},
        {0, 0, 0, 2.15, 3.55},
        {0, 0, 2.55, 2.55, 0},
    }},
}};
// clang-format on

}  // namespace

// Equipment bonuses are summed first, statistic by statistic, over the saved equipment slots in
// float. Each equip[k] is therefore a float sum that is added after the formula.
void RecomputeStats(GameState& s) {
    std::array<float, kStatCount> equip{};
    float equip_hp = 0;
    for (int slot = 0; slot < kSavedEquipSlots; ++slot) {
        const ItemRecord& item = s.inventory.zhuangbei[static_cast<size_t>(slot)];
        for (size_t k = 0; k < kStatCount; ++k) equip[k] += item.*BonusMember(StatBonus(k));
        equip_hp += item.shengming;
    }
    // Maximum life depends only on level and equipment life, so it is refreshed even when the path
    // is invalid; e.g. level 10 with 30 life from equipment gives 11·50 + 30 = 580.
    s.character.shengming_max = (s.character.dengji + 1.0f) * 50.0f + equip_hp;
    // A path outside 1..4 returns before touch(dirty::kStats), so only shengming_max has changed
    // and the twelve statistics keep their old values.
    if (s.character.gongfa < 1 || s.character.gongfa > 4) return;

    // Path 1 selects the 普功 block and path 4 the 内外兼修 block.
    const auto& row = kFormulas[static_cast<size_t>(s.character.gongfa - 1)];
    const double z = s.character.zhaojia, n = s.character.neili, t = s.character.tizhi,
                 m = s.character.minjie;
    for (size_t k = 0; k < kStatCount; ++k) {
        const Formula& f = row[k];
        // Worked case: path 1, statistic 0, 招架 10 gives 9.85 + 6.15·10 = 71.35, plus equip[0]. The
        // whole sum stays in double until the store narrows it once to float.
        double v = f.base;
        if (f.z != 0) v += f.z * z;
        if (f.n != 0) v += f.n * n;
        if (f.t != 0) v += f.t * t;
        if (f.m != 0) v += f.m * m;
        v += static_cast<double>(equip[k]);
        s.stats.*kDerivedStatFields[k].single() = static_cast<float>(v);
    }
    s.touch(dirty::kStats);
}

// Floors first, so 3.9 gives "3" and -0.5 gives "-1". Anything that floors to 0, such as 0.4,
// gives empty text, and NaN and infinities also return empty text without reaching WholeText.
std::string FormatHash(double value) {
    const double whole = std::floor(value);
    if (whole == 0 || !std::isfinite(whole)) return {};
    return WholeText(whole);
}

// A max of 0 is refused before dividing. Ratios above 1 or below 0 pass through unclamped; e.g.
// now 150, max 100, full 1970 gives 2955. An infinite now also yields 0 through the isfinite
// check.
int BarWidth(double now, double max, int full) {
    if (max == 0) return 0;
    const double w = std::floor(now / max * full);
    if (!std::isfinite(w)) return 0;
    return static_cast<int>(w);
}

StatsPanel ShowStats(const GameState& s) {
    // Both halves are floored before FormatHash, so a value below 1 shows as empty; e.g. life 0.5
    // of 580 shows "/580".
    auto pair = [](float now, float max) {
        return FormatHash(std::floor(now)) + "/" + FormatHash(std::floor(max));
    };
    auto bar = [](float now, float max) { return BarWidth(now, max, kPanelBarTwips); };
    StatsPanel p;
    p.zhaojia = FormatHash(s.character.zhaojia);
    p.neili = FormatHash(s.character.neili);
    p.tizhi = FormatHash(s.character.tizhi);
    p.minjie = FormatHash(s.character.minjie);
    p.pugong = FormatHash(s.stats.pugong);
    p.waigong = FormatHash(s.stats.waigong);
    p.neigong = FormatHash(s.stats.neigong);
    p.mingzhong = FormatHash(s.stats.mingzhong);
    p.baoji = FormatHash(s.stats.baoji);
    p.baoshang = FormatHash(s.stats.baoshang);
    p.pufang = FormatHash(s.stats.pufang);
    p.waifang = FormatHash(s.stats.waifang);
    p.neifang = FormatHash(s.stats.neifang);
    p.shanbi = FormatHash(s.stats.shanbi);
    p.kangbao = FormatHash(s.stats.kangbao);
    p.jianshang = FormatHash(s.stats.jianshang);
    p.shengming = pair(s.character.shengming_now, s.character.shengming_max);
    p.jingyan = pair(s.character.jingyan_now, s.character.jingyan_max);
    p.tili = pair(s.character.tili_now, s.character.tili_max);
    p.shengming_bar = bar(s.character.shengming_now, s.character.shengming_max);
    p.jingyan_bar = bar(s.character.jingyan_now, s.character.jingyan_max);
    p.tili_bar = bar(s.character.tili_now, s.character.tili_max);
    // Level bypasses FormatHash, so level 0 is not blanked the way the other zeros are.
    p.dengji = WholeText(std::floor(static_cast<double>(s.character.dengji)));
    p.shengwang = FormatHash(s.character.shengwang);
    p.yuanbao = FormatHash(s.character.yuanbao);
    p.jinbi = FormatHash(s.character.jinbi);
    return p;
}

}  // namespace mochuan
