/*
 * Checks how RecomputeStats turns a character's path (gongfa 1 to 4), level, four primaries and
 * worn equipment into maximum life and twelve statistics, how ShowStats formats them for the
 * panel, and how item picture paths are built. The central test writes the game's formula table as
 * text cells. ParseCell splits each cell into terms and FromCell evaluates them against the same
 * state, and the game's result must equal that exactly for every path and probe. Character builds
 * the new-game state that the smaller tests start from.
 */
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_picture.h"
#include "core/stats.h"

namespace mochuan {
namespace {

// A new character on the given path, at level 1.000101 with each primary at 5.000101, so maximum
// life is (1.000101 + 1) × 50 = 100.00505.
GameState Character(uint8_t gongfa) {
    GameState s;
    s.character.gongfa = gongfa;
    s.character.dengji = 1.000101f;
    s.character.zhaojia = s.character.neili = s.character.tizhi = s.character.minjie = 5.000101f;
    return s;
}

// Path 1 at new-game primaries gives 普攻 = 9.85 + 6.15 × 5.000101 ≈ 40.6006, 普防 = 7.85 + 5.15 ×
// 5.000101 ≈ 33.6005 and 命中 = (2.55 + 6.55) × 5.000101 ≈ 45.5009. The panel drops the fractions
// rather than rounding them.
TEST(RecomputeStats, NewPugongCharacter) {
    GameState s = Character(1);
    RecomputeStats(s);
    EXPECT_FLOAT_EQ(s.character.shengming_max, 100.00505f);
    EXPECT_FLOAT_EQ(s.stats.pugong, static_cast<float>(9.85 + 6.15 * static_cast<double>(5.000101f)));
    EXPECT_NEAR(s.stats.pugong, 40.6006, 1e-4);
    EXPECT_NEAR(s.stats.pufang, 33.6005, 1e-4);
    EXPECT_NEAR(s.stats.mingzhong, 45.5009, 1e-4);
    const StatsPanel p = ShowStats(s);
    EXPECT_EQ(p.pugong, "40");
    EXPECT_EQ(p.pufang, "33");
    EXPECT_EQ(p.mingzhong, "45");
}

// One statistic per path, checked against its formula: the table must not mix up columns or primaries.
TEST(RecomputeStats, EachPathUsesItsOwnColumn) {
    // Each statistic is tried once and each path three times. The primaries differ, so a cell that
    // reads the wrong primary gets a different value: path 2 命中 = 2.85 × 1 + 9.25 × 4 = 39.85.
    struct Case {
        uint8_t gongfa;
        float DerivedStats::*stat;
        double expected;  // with Z=1, N=2, T=3, M=4
    };
    const Case cases[] = {
        {1, &DerivedStats::pugong, 9.85 + 6.15 * 1},
        {2, &DerivedStats::waigong, 9.85 + 5.55 * 3},
        {3, &DerivedStats::neigong, 9.85 + 4.95 * 2},
        {4, &DerivedStats::baoshang, 4.85 * 2 + 4.85 * 3},
        {2, &DerivedStats::mingzhong, 2.85 * 1 + 9.25 * 4},
        {3, &DerivedStats::baoji, 2.95 * 3 + 7.55 * 4},
        {4, &DerivedStats::waifang, 5.85 + 4.55 * 3},
        {1, &DerivedStats::jianshang, 1.15 * 2 + 3.25 * 3},
        {3, &DerivedStats::pufang, 3.85 + 3.41 * 1},
        {4, &DerivedStats::kangbao, 2.15 * 3 + 3.55 * 4},
        {1, &DerivedStats::shanbi, 1.55 * 1 + 3.55 * 4},
        {2, &DerivedStats::neifang, 3.85 + 3.05 * 2},
    };
    for (const Case& c : cases) {
        GameState s;
        s.character.gongfa = c.gongfa;
        s.character.zhaojia = 1;
        s.character.neili = 2;
        s.character.tizhi = 3;
        s.character.minjie = 4;
        RecomputeStats(s);
        EXPECT_FLOAT_EQ(s.stats.*c.stat, static_cast<float>(c.expected)) << "path " << int(c.gongfa);
    }
}

// The whole formula table, one cell at a time. The cells are written as the rules write them and read by
// a small parser, so that a slipped digit or a swapped primary in the game's table shows up here.
struct Term {
    double coefficient;
    char primary;  // 'Z', 'N', 'T', 'M', or 0 for the base
};

// "9.85 + 6.15·Z" → {9.85, 0}, {6.15, 'Z'}, in the order written.
std::vector<Term> ParseCell(std::string_view cell) {
    // The cell is split on " + ". In a term with "·", the byte after the dot is the primary and
    // the digits before it are the coefficient. "2.55·T + 5.55·M" gives {2.55, 'T'} and {5.55,
    // 'M'}, and an empty cell gives no terms, which sums to zero.
    std::vector<Term> terms;
    while (!cell.empty()) {
        const size_t plus = cell.find(" + ");
        std::string_view term = cell.substr(0, plus);
        cell = plus == std::string_view::npos ? std::string_view{} : cell.substr(plus + 3);
        Term t{0, 0};
        if (const size_t dot = term.find("·"); dot != std::string_view::npos) {
            t.primary = term.back();
            term = term.substr(0, dot);
        }
        const auto [end, error] = std::from_chars(term.data(), term.data() + term.size(), t.coefficient);
        // The number must fill the whole term, so a stray character in a cell fails the test
        // instead of being skipped.
        EXPECT_TRUE(error == std::errc{} && end == term.data() + term.size()) << "bad cell term: " << term;
        terms.push_back(t);
    }
    return terms;
}

// Links a statistic to the DerivedStats member it is stored in, to the ItemRecord bonus that worn
// pieces add to it, and to its cell for each of the four paths.
struct StatRow {
    const char* name;
    float DerivedStats::*stat;
    float ItemRecord::*bonus;
    std::array<const char*, 4> cells;  // paths 1 普功, 2 外功, 3 内功, 4 内外兼修
};

// clang-format off
const StatRow kStatTable[] = {
    {"pugong",    &DerivedStats::pugong,    &ItemRecord::pugong,    {"9.85 + 6.15·Z", "5.85 + 0.55·Z", "5.85 + 0.55·Z", "5.85 + 0.55·Z"}},
    {"waigong",   &DerivedStats::waigong,   &ItemRecord::waigong,   {"5.85 + 0.55·T", "9.85 + 5.55·T", "5.85 + 0.55·T", "13.55 + 3.55·T"}},
    {"neigong",   &DerivedStats::neigong,   &ItemRecord::neigong,   {"5.85 + 0.55·N", "5.85 + 0.55·N", "9.85 + 4.95·N", "13.55 + 3.55·N"}},
    {"mingzhong", &DerivedStats::mingzhong, &ItemRecord::mingzhong, {"2.55·Z + 6.55·M", "2.85·Z + 9.25·M", "2.85·Z + 6.55·M", "2.55·Z + 7.25·M"}},
    {"baoji",     &DerivedStats::baoji,     &ItemRecord::baoji,     {"2.55·T + 5.55·M", "2.55·T + 5.55·M", "2.95·T + 7.55·M", "2.55·T + 5.55·M"}},
    {"baoshang",  &DerivedStats::baoshang,  &ItemRecord::baoshang,  {"2.55·N + 4.55·T", "2.55·N + 4.55·T", "2.55·N + 4.55·T", "4.85·N + 4.85·T"}},
    {"pufang",    &DerivedStats::pufang,    &ItemRecord::pufang,    {"7.85 + 5.15·Z", "3.85 + 3.05·Z", "3.85 + 3.41·Z", "3.85 + 3.05·Z"}},
    {"waifang",   &DerivedStats::waifang,   &ItemRecord::waifang,   {"3.85 + 2.25·T", "7.85 + 5.15·T", "7.85 + 3.41·T", "5.85 + 4.55·T"}},
    {"neifang",   &DerivedStats::neifang,   &ItemRecord::neifang,   {"3.85 + 2.25·N", "3.85 + 3.05·N", "3.85 + 5.15·N", "5.85 + 4.55·N"}},
    {"shanbi",    &DerivedStats::shanbi,    &ItemRecord::shanbi,    {"1.55·Z + 3.55·M", "0.55·Z + 2.55·M", "0.55·Z + 2.55·M", "0.55·Z + 2.55·M"}},
    {"kangbao",   &DerivedStats::kangbao,   &ItemRecord::kangbao,   {"1.55·T + 3.55·M", "2.15·T + 3.55·M", "2.15·T + 3.55·M", "2.15·T + 3.55·M"}},
    {"jianshang", &DerivedStats::jianshang, &ItemRecord::jianshang, {"1.15·N + 3.25·T", "1.55·N + 3.25·T", "2.25·N + 3.25·T", "2.55·N + 2.55·T"}},
};
// clang-format on

double Primary(const GameState& s, char primary) {
    // The base returns 1, so its coefficient is added unchanged.
    switch (primary) {
        case 'Z':
            return s.character.zhaojia;
        case 'N':
            return s.character.neili;
        case 'T':
            return s.character.tizhi;
        case 'M':
            return s.character.minjie;
        default:
            return 1;  // the base
    }
}

// base + a × primary₁ + b × primary₂ + E(s), in double, stored as a Single.
float FromCell(const char* cell, const GameState& s, float worn) {
    // Sums in double, adds the worn bonus and narrows to float only at the end. Path 1 普攻 with Z =
    // 8 and nothing worn gives 9.85 + 6.15 × 8 = 59.05.
    double v = 0;
    for (const Term& t : ParseCell(cell)) v += t.coefficient * Primary(s, t.primary);
    return static_cast<float>(v + worn);
}

// Four paths times ten probes, compared with EXPECT_EQ, so each value must match bit for bit and
// not just approximately.
TEST(RecomputeStats, EveryCellOfTheFormulaTable) {
    struct Probe {
        const char* what;
        float dengji, zhaojia, neili, tizhi, minjie;
        bool worn;  // two pieces worn with a different value in each bonus field
    };
    // Setting one primary to 8 and the others to 0 shows each cell's dependence on that primary
    // alone. "level 9 alone" changes only maximum life, to (9 + 1) × 50 = 500, because no cell
    // reads the level.
    const Probe probes[] = {
        {"nothing", 0, 0, 0, 0, 0, false},
        {"level 9 alone", 9, 0, 0, 0, 0, false},
        {"招架 alone", 1, 8, 0, 0, 0, false},
        {"内力 alone", 1, 0, 8, 0, 0, false},
        {"体质 alone", 1, 0, 0, 8, 0, false},
        {"敏捷 alone", 1, 0, 0, 0, 8, false},
        {"new-game primaries", 1.000101f, 5.000101f, 5.000101f, 5.000101f, 5.000101f, false},
        {"mixed primaries", 37, 123.25f, 45.5f, 77.75f, 9.125f, false},
        {"worn equipment only", 1, 0, 0, 0, 0, true},
        {"worn equipment and primaries", 12, 3, 5, 7, 11, true},
    };
    for (uint8_t gongfa = 1; gongfa <= 4; ++gongfa) {
        for (const Probe& p : probes) {
            GameState s;
            s.character.gongfa = gongfa;
            s.character.dengji = p.dengji;
            s.character.zhaojia = p.zhaojia;
            s.character.neili = p.neili;
            s.character.tizhi = p.tizhi;
            s.character.minjie = p.minjie;
            float worn_hp = 0;
            if (p.worn) {
                // Row k (counting from 0) gets k + 1 in slot 2 and 1000 × (k + 1) in slot 7, so 命中
                // gets 4 and 4000. Reading another row's bonus, or only one slot, changes the sum.
                float value = 1;
                for (const StatRow& row : kStatTable) {
                    s.inventory.zhuangbei[2].*row.bonus = value;
                    s.inventory.zhuangbei[7].*row.bonus = 1000 * value;
                    value += 1;
                }
                s.inventory.zhuangbei[2].shengming = 30;
                s.inventory.zhuangbei[7].shengming = 400;
                worn_hp = 430;
            }
            RecomputeStats(s);
            const std::string where = std::string("path ") + std::to_string(gongfa) + ", " + p.what;
            // Level plus one, times 50, plus worn life. "worn equipment and primaries" gives (12 +
            // 1) × 50 + 430 = 1080.
            EXPECT_FLOAT_EQ(s.character.shengming_max, (p.dengji + 1) * 50 + worn_hp) << where;
            for (const StatRow& row : kStatTable) {
                const float worn = s.inventory.zhuangbei[2].*row.bonus + s.inventory.zhuangbei[7].*row.bonus;
                EXPECT_EQ(s.stats.*row.stat, FromCell(row.cells[gongfa - 1u], s, worn))
                    << where << ": " << row.name << " = " << row.cells[gongfa - 1u];
            }
        }
    }
}

TEST(RecomputeStats, WornEquipmentAddsItsBonusesAndSlotsEightAndNineAreIgnored) {
    GameState s = Character(2);
    RecomputeStats(s);
    const float bare_pugong = s.stats.pugong;
    const float bare_hp = s.character.shengming_max;
    s.inventory.zhuangbei[0].pugong = 100;
    s.inventory.zhuangbei[5].shengming = 30;
    s.inventory.zhuangbei[8].pugong = 1000;  // nothing ever goes there, and it never counts
    RecomputeStats(s);
    EXPECT_FLOAT_EQ(s.stats.pugong, bare_pugong + 100);
    EXPECT_FLOAT_EQ(s.character.shengming_max, bare_hp + 30);
    // Emptying every slot and recomputing brings back the bare value, so bonuses are derived again
    // on each call and not added to the stored statistic.
    s.inventory.zhuangbei = {};
    RecomputeStats(s);
    EXPECT_FLOAT_EQ(s.stats.pugong, bare_pugong);
}

// Path 0 is outside 1 to 4, so the stored 普攻 of 7 stays, while maximum life is still computed from
// the level.
TEST(RecomputeStats, UnknownPathLeavesStatisticsAlone) {
    GameState s = Character(0);
    s.stats.pugong = 7;
    RecomputeStats(s);
    EXPECT_EQ(s.stats.pugong, 7);
    EXPECT_FLOAT_EQ(s.character.shengming_max, 100.00505f);
}

// FormatHash keeps the integer part and returns empty below 1. BarWidth is Int(value / max ×
// width) with no upper limit: 50 of 100 is 985, 150 of 100 is 2955, and a zero maximum gives 0.
TEST(ShowStats, HashPatternAndBars) {
    EXPECT_EQ(FormatHash(0.9), "");
    EXPECT_EQ(FormatHash(0.00000102), "");
    EXPECT_EQ(FormatHash(1000000.0), "1000000");
    EXPECT_EQ(FormatHash(45.99), "45");
    EXPECT_EQ(BarWidth(50, 100, kPanelBarTwips), 985);
    EXPECT_EQ(BarWidth(150, 100, kPanelBarTwips), 2955);  // unclamped
    EXPECT_EQ(BarWidth(1, 0, kPanelBarTwips), 0);

    GameState s = Character(1);
    s.character.shengming_now = 50;
    s.character.shengming_max = 100;
    // Gold uses the hash format, so 0.5 shows as an empty label.
    s.character.jinbi = 0.5f;
    s.character.dengji = 0.00000102f;
    const StatsPanel p = ShowStats(s);
    EXPECT_EQ(p.shengming, "50/100");
    EXPECT_EQ(p.shengming_bar, 985);  // Int(50 / 100 × 1970) twips
    EXPECT_EQ(p.jinbi, "");
    EXPECT_EQ(p.dengji, "0");  // the level is plain decimal, never empty
}

// Equipment uses its kind folder and its level rounded down to tens, with anything below 10 mapped
// to 1: 9 → 1, 10 → 10, 59 → 50, 0 → 1. Other items use their kind folder and name. A skill book
// maps its name to a numbered picture under pic\jineng, and an unknown book or an empty kind gives
// an empty path.
TEST(ItemPicturePath, KindsAndLevelBands) {
    struct Case {
        bool is_equipment;
        const char* leixing;
        const char* mingzi;
        uint8_t dengji;
        const char* expected;
    };
    const Case cases[] = {
        {true, "武器", "", 9, "\\pic\\item\\武器\\1.jpg"},
        {true, "武器", "", 10, "\\pic\\item\\武器\\10.jpg"},
        {true, "鞋子", "", 59, "\\pic\\item\\鞋子\\50.jpg"},
        {true, "衣服", "", 0, "\\pic\\item\\衣服\\1.jpg"},
        {false, "药剂", "低级生命药剂", 1, "\\pic\\item\\药剂\\低级生命药剂.jpg"},
        {false, "杂物", "BOSS挑战卷", 1, "\\pic\\item\\杂物\\BOSS挑战卷.jpg"},
        {false, "技能书", "流云回风", 1, "\\pic\\jineng\\2.jpg"},
        {false, "技能书", "无名秘籍", 1, ""},
        {false, "", "什么", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemPicturePath(c.is_equipment, c.leixing, c.mingzi, c.dengji), c.expected)
            << c.leixing << c.mingzi;
    }
}

}  // namespace
}  // namespace mochuan
