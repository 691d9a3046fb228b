#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "world/equipment_generator.h"

namespace mochuan {
namespace {

GameState AtLevel(float level) {
    GameState s;
    s.fight.guaiwu[0].dengji = level;
    return s;
}

// The seventeen attribute draws come first, in the fixed order baoji, baoshang, jianshang, kangbao,
// mingzhong, minjie, neifang, neigong, neili, pufang, pugong, shanbi, tizhi, waifang, waigong, zhaojia,
// shengming; then the count; then one draw per pick (and per repeated pick).
std::vector<double> Draws(std::vector<double> attributes, double count, std::vector<double> picks) {
    attributes.push_back(count);
    attributes.insert(attributes.end(), picks.begin(), picks.end());
    return attributes;
}

TEST(GenerateEquipment, RingWithTwoExtrasTakesDrawsInOrder) {
    // baoshang (2nd draw) at r = 0.5; every other attribute at r = 0.25.
    std::vector<double> attrs(17, 0.25);
    attrs[1] = 0.5;
    // Pool of a 戒指: zhaojia, neili, tizhi, minjie, pugong, waigong, neigong, pufang, waifang, neifang,
    // mingzhong, baoji, shanbi, kangbao, jianshang, shengming. Entry 1 = neili, entry 15 = shengming.
    ScriptedRandom rng(Draws(attrs, 0.0, {1.5 / 16, 1.2 / 16, 15.5 / 16}));
    const GameState s = AtLevel(50);
    const ItemRecord item = GenerateEquipment(s.fight, rng, "戒指", 2, 2);
    EXPECT_EQ(rng.remaining(), 0u);  // the repeated entry 1 cost one more draw
    EXPECT_EQ(item.leixing, "戒指");
    EXPECT_TRUE(item.is_equipment);
    EXPECT_EQ(item.pinzhi, "优秀");
    EXPECT_EQ(item.dengji, 50);
    EXPECT_EQ(item.baoshang, 76);    // Int(0.8·50 + 1.4·50·0.5 + 1)
    EXPECT_EQ(item.neili, 21);       // Int(0.3·50 + 0.4·50·0.25 + 1)
    EXPECT_EQ(item.shengming, 301);  // Int(4.8·50 + 4.8·50·0.25 + 1)
    EXPECT_EQ(item.jiage, 21 + 301);
    EXPECT_EQ(item.tizhi, 0);
    EXPECT_EQ(item.baoji, 0);
    EXPECT_TRUE(item.mingzi.empty());
    EXPECT_EQ(item.qianghua, 0);
}

TEST(GenerateEquipment, MythicWeaponHasSevenDistinctExtrasNeverItsMainAttributes) {
    // Pool of a 武器 (14): zhaojia, neili, tizhi, minjie, pufang, waifang, neifang, mingzhong, baoji,
    // baoshang, shanbi, kangbao, jianshang, shengming.
    const std::vector<double> picks = {0.0,      0.0,      3.5 / 14,  13.5 / 14, 3.5 / 14,
                                       8.5 / 14, 4.5 / 14, 10.5 / 14, 12.5 / 14};
    ScriptedRandom rng(Draws(std::vector<double>(17, 0.0), 0.99, picks));
    const GameState s = AtLevel(37);
    const ItemRecord item = GenerateEquipment(s.fight, rng, "武器", 7, 7);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(item.pinzhi, "神话");
    EXPECT_EQ(item.dengji, 37);
    // Main attributes at r = 0: Int(0.8·37 + 1).
    EXPECT_EQ(item.pugong, 30);
    EXPECT_EQ(item.waigong, 30);
    EXPECT_EQ(item.neigong, 30);
    const float picked[] = {item.zhaojia, item.minjie, item.shengming, item.baoji,
                            item.pufang,  item.shanbi, item.jianshang};
    for (float v : picked) EXPECT_GT(v, 0);
    EXPECT_EQ(item.neili, 0);
    EXPECT_EQ(item.waifang, 0);
    EXPECT_EQ(item.jiage, item.zhaojia + item.minjie + item.shengming + item.baoji + item.pufang +
                              item.shanbi + item.jianshang);
}

TEST(GenerateEquipment, ArmourNeverRollsItsDefencesAsExtras) {
    for (int k = 0; k < 14; ++k) {
        ScriptedRandom rng(Draws(std::vector<double>(17, 0.5), 0.0, {(k + 0.5) / 14}));
        const GameState s = AtLevel(20);
        const ItemRecord item = GenerateEquipment(s.fight, rng, "衣服", 1, 1);
        EXPECT_EQ(item.pinzhi, "普通");
        // pufang, waifang, neifang are main: all equal to the same r = 0.5 roll, never doubled.
        EXPECT_EQ(item.pufang, 31);  // Int(0.8·20 + 1.4·20·0.5 + 1)
        EXPECT_EQ(item.waifang, 31);
        EXPECT_EQ(item.neifang, 31);
        EXPECT_GT(item.jiage, 0);
        EXPECT_LT(item.jiage, item.pufang + 200);  // the one extra's value only
    }
}

TEST(GenerateEquipment, LevelZeroRollsOnesAndLevelsRoundHalfToEven) {
    {
        ScriptedRandom rng(Draws(std::vector<double>(17, 0.9), 0.0, {0.0}));
        const GameState s = AtLevel(0);
        const ItemRecord item = GenerateEquipment(s.fight, rng, "项链", 1, 1);
        EXPECT_EQ(item.dengji, 0);
        EXPECT_EQ(item.mingzhong, 1);
        EXPECT_EQ(item.zhaojia, 1);  // entry 0 of the pool
        EXPECT_EQ(item.jiage, 1);
    }
    const std::pair<float, int> levels[] = {{37.5f, 38}, {36.5f, 36}, {5.000505f, 5}, {9.6f, 10}};
    for (auto [level, expected] : levels) {
        ScriptedRandom rng(Draws(std::vector<double>(17, 0.5), 0.0, {0.0}));
        const GameState s = AtLevel(level);
        EXPECT_EQ(GenerateEquipment(s.fight, rng, "鞋子", 1, 1).dengji, expected) << level;
    }
}

TEST(GenerateEquipment, CountIsDrawnBetweenLowAndHigh) {
    const std::pair<double, const char*> cases[] = {{0.0, "普通"}, {0.5, "天赐"}, {0.999, "神话"}};
    for (auto [r, quality] : cases) {
        ScriptedRandom rng(
            Draws(std::vector<double>(17, 0.5), r, {0.01, 0.11, 0.21, 0.31, 0.41, 0.51, 0.61}));
        const GameState s = AtLevel(10);
        EXPECT_EQ(GenerateEquipment(s.fight, rng, "头盔", 7, 1).pinzhi, std::string(quality)) << r;
    }
}

// The generator's number tables as the rules give them, every cell checked at the lowest draw (0) and the
// highest (just below 1). The highest is the largest Single below 1: at the very last double below 1 the
// sums in double round up, 15 + 20·r + 1 to 36 and 7·r + 1 to 8, beyond what r < 1 allows.
const double kTop = std::nextafter(1.0f, 0.0f);

struct Attribute {
    const char* name;
    float ItemRecord::*field;
};

// The seventeen attributes in the order of the extra-attribute pool.
const Attribute kPoolOrder[] = {
    {"zhaojia", &ItemRecord::zhaojia},     {"neili", &ItemRecord::neili},
    {"tizhi", &ItemRecord::tizhi},         {"minjie", &ItemRecord::minjie},
    {"pugong", &ItemRecord::pugong},       {"waigong", &ItemRecord::waigong},
    {"neigong", &ItemRecord::neigong},     {"pufang", &ItemRecord::pufang},
    {"waifang", &ItemRecord::waifang},     {"neifang", &ItemRecord::neifang},
    {"mingzhong", &ItemRecord::mingzhong}, {"baoji", &ItemRecord::baoji},
    {"baoshang", &ItemRecord::baoshang},   {"shanbi", &ItemRecord::shanbi},
    {"kangbao", &ItemRecord::kangbao},     {"jianshang", &ItemRecord::jianshang},
    {"shengming", &ItemRecord::shengming},
};

// The order in which the attributes take their draws.
const std::string_view kDrawOrder[] = {"baoji",   "baoshang", "jianshang", "kangbao", "mingzhong", "minjie",
                                       "neifang", "neigong",  "neili",     "pufang",  "pugong",    "shanbi",
                                       "tizhi",   "waifang",  "waigong",   "zhaojia", "shengming"};

// Value = Int(low·L + span·L·r + 1).
struct ValueRow {
    std::vector<std::string_view> names;
    double low, span;
};
const ValueRow kValueTable[] = {
    {{"pugong", "waigong", "neigong", "pufang", "waifang", "neifang", "mingzhong", "baoshang", "kangbao",
      "jianshang"},
     0.8,
     1.4},
    {{"baoji"}, 0.6, 1.2},
    {{"shanbi"}, 0.8, 1.1},
    {{"zhaojia", "neili", "tizhi", "minjie"}, 0.3, 0.4},
};

double RuleValue(std::string_view name, double level, double r) {
    if (name == "shengming") return std::floor(8 * level * 0.6 + 8 * level * r * 0.6 + 1);
    for (const ValueRow& row : kValueTable) {
        for (std::string_view n : row.names) {
            if (n == name) return std::floor(row.low * level + row.span * level * r + 1);
        }
    }
    ADD_FAILURE() << "no value rule for " << name;
    return -1;
}

struct KindRow {
    const char* leixing;
    std::vector<std::string_view> main;
};
const KindRow kKinds[] = {
    {"武器", {"pugong", "waigong", "neigong"}},
    {"项链", {"mingzhong"}},
    {"手镯", {"baoji"}},
    {"戒指", {"baoshang"}},
    {"头盔", {"kangbao"}},
    {"衣服", {"pufang", "waifang", "neifang"}},
    {"护腿", {"jianshang"}},
    {"鞋子", {"shanbi"}},
};

bool IsMain(const KindRow& kind, std::string_view name) {
    return std::find(kind.main.begin(), kind.main.end(), name) != kind.main.end();
}

// The kind's pool: the seventeen without its main attributes, in the same order.
std::vector<std::string_view> Pool(const KindRow& kind) {
    std::vector<std::string_view> pool;
    for (const Attribute& a : kPoolOrder) {
        if (!IsMain(kind, a.name)) pool.push_back(a.name);
    }
    return pool;
}

TEST(GenerateEquipment, EveryAttributeSpansItsLowestToHighestRollAtEveryKindAndLevel) {
    const float levels[] = {0, 1, 9, 37.5f, 50, 99, 139};
    for (const KindRow& kind : kKinds) {
        const std::vector<std::string_view> pool = Pool(kind);
        ASSERT_EQ(pool.size(), 17 - kind.main.size());
        for (float level : levels) {
            // Alternate the lowest and highest draw along the draw order, then the other way round, so that
            // a draw given to the wrong attribute shows.
            for (int phase = 0; phase < 2; ++phase) {
                std::vector<double> draws;
                std::map<std::string_view, double> r_of;
                for (size_t p = 0; p < std::size(kDrawOrder); ++p) {
                    const double r = (p + static_cast<size_t>(phase)) % 2 == 0 ? 0.0 : kTop;
                    draws.push_back(r);
                    r_of[kDrawOrder[p]] = r;
                }
                draws.push_back(0.0);  // the count: lo = hi = 1
                // One piece per attribute of the pool, picking that attribute as its one extra.
                for (size_t pick = 0; pick < pool.size(); ++pick) {
                    std::vector<double> script = draws;
                    script.push_back((static_cast<double>(pick) + 0.5) / static_cast<double>(pool.size()));
                    ScriptedRandom rng(script);
                    const GameState s = AtLevel(level);
                    const ItemRecord item = GenerateEquipment(s.fight, rng, kind.leixing, 1, 1);
                    EXPECT_EQ(rng.remaining(), 0u);
                    for (const Attribute& a : kPoolOrder) {
                        const bool shown = IsMain(kind, a.name) || a.name == pool[pick];
                        const double want = shown ? RuleValue(a.name, level, r_of[a.name]) : 0;
                        EXPECT_EQ(item.*a.field, want)
                            << kind.leixing << " L=" << level << " extra " << pool[pick] << ": " << a.name
                            << " at r=" << r_of[a.name];
                    }
                    EXPECT_EQ(item.jiage, RuleValue(pool[pick], level, r_of[pool[pick]]));
                    EXPECT_EQ(item.pinzhi, "普通");
                }
            }
        }
    }
}

// The rules' own example: a 戒指 at L = 50 has 暴伤 from 41 to 110, 内力 from 16 to 35, 生命 from 241 to 480.
TEST(GenerateEquipment, RingAtFiftySpansAsTheExampleSays) {
    struct Case {
        const char* extra;
        float ItemRecord::*field;
        float lowest, highest;
    };
    const Case cases[] = {{"neili", &ItemRecord::neili, 16, 35},
                          {"shengming", &ItemRecord::shengming, 241, 480}};
    const KindRow& ring = kKinds[3];
    const std::vector<std::string_view> pool = Pool(ring);
    for (const Case& c : cases) {
        const auto at = std::find(pool.begin(), pool.end(), c.extra) - pool.begin();
        const double pick = (static_cast<double>(at) + 0.5) / static_cast<double>(pool.size());
        for (const double r : {0.0, kTop}) {
            ScriptedRandom rng(Draws(std::vector<double>(17, r), 0.0, {pick}));
            const GameState s = AtLevel(50);
            const ItemRecord item = GenerateEquipment(s.fight, rng, "戒指", 1, 1);
            EXPECT_EQ(item.baoshang, r == 0 ? 41 : 110);
            EXPECT_EQ(item.*c.field, r == 0 ? c.lowest : c.highest) << c.extra;
        }
    }
}

// The count of extra attributes spans lo..hi, and names the quality.
TEST(GenerateEquipment, CountSpansLowToHighAndNamesTheQuality) {
    const char* const quality_of[] = {"", "普通", "优秀", "精良", "天赐", "完美", "传说", "神话"};
    for (int lo = 1; lo <= 7; ++lo) {
        for (int hi = lo; hi <= 7; ++hi) {
            for (const double r : {0.0, kTop}) {
                const int n = r == 0 ? lo : hi;
                // Picks of pool entries 0, 1, …, n - 1 of a 项链 (16 entries).
                std::vector<double> picks;
                for (int k = 0; k < n; ++k) picks.push_back((k + 0.5) / 16);
                ScriptedRandom rng(Draws(std::vector<double>(17, 0.0), r, picks));
                const GameState s = AtLevel(20);
                const ItemRecord item = GenerateEquipment(s.fight, rng, "项链", static_cast<uint8_t>(hi),
                                                          static_cast<uint8_t>(lo));
                EXPECT_EQ(rng.remaining(), 0u) << lo << ".." << hi << " r=" << r;
                EXPECT_EQ(item.pinzhi, quality_of[n]) << lo << ".." << hi << " r=" << r;
                double extras = 0;
                int shown = 0;
                for (const Attribute& a : kPoolOrder) {
                    if (std::string_view(a.name) == "mingzhong") continue;
                    extras += item.*a.field;
                    shown += item.*a.field != 0;
                }
                EXPECT_EQ(shown, n);
                EXPECT_EQ(item.jiage, extras);
            }
        }
    }
}

}  // namespace
}  // namespace mochuan
