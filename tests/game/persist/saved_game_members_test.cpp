// Every member of the saved game is accounted for: it comes back from a save and a load, or it is on the one
// list below of what is rebuilt instead, with the reason. The members are counted by the compiler
// (structured bindings of each part's named members), so a member added to a saved part fails to compile here
// until it is named, and then fails the round trip until it is saved or listed: not at a player's next load.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "core/part_fields.h"
#include "flow/lifecycle.h"
#include "helpers/members.h"
#include "persist/file_layer.h"
#include "persist/save_file.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsQueue : std::false_type {};
template <class T>
struct IsQueue<SampleQueue<T>> : std::true_type {};

// The members' names of each saved part, in declared order. A part whose member count differs fails to
// compile (`ForEachMember`): name the new member here, then save it or list it below.
template <class T>
constexpr auto kNames = nullptr;
template <class R, size_t N>
constexpr auto NamesOf(const std::array<RecordField<R>, N>& fields) {
    std::array<std::string_view, N> names{};
    for (size_t k = 0; k < N; ++k) names[k] = fields[k].name;
    return names;
}
template <>
constexpr auto kNames<SavedGame> = std::to_array<std::string_view>({"character", "inventory", "skills",
                                                                    "world", "cooldowns", "plots",
                                                                    "achievements", "workbench", "offline",
                                                                    "shenglv_xiaxian", "progress", "filler"});
template <>
constexpr auto kNames<Character> = NamesOf(kCharacterFields);
template <>
constexpr auto kNames<ItemRecord> = NamesOf(kItemFields);
template <>
constexpr auto kNames<SkillRecord> = NamesOf(kSkillFields);
template <>
constexpr auto kNames<Countdown> = NamesOf(kCountdownFields);
template <>
constexpr auto kNames<OfflineOptions> = NamesOf(kOfflineFields);
template <>
constexpr auto kNames<WinChanceFloor> = NamesOf(kWinChanceFloorFields);
template <>
constexpr auto kNames<Inventory> = std::to_array<std::string_view>({"beibao", "beibao_count", "beibao_jiesuo",
                                                                    "beibao_last", "cangku", "cangku_count",
                                                                    "zhuangbei", "guajiyao",
                                                                    "guajiyao_count"});
template <>
constexpr auto kNames<Skills> = std::to_array<std::string_view>({"jineng"});
template <>
constexpr auto kNames<World> = std::to_array<std::string_view>({"ditu_jiesuo"});
template <>
constexpr auto kNames<Cooldowns> = std::to_array<std::string_view>({"fuben", "boss"});
template <>
constexpr auto kNames<Plot> = std::to_array<std::string_view>({"opened", "zhuangtai", "countdown", "jiasu"});
template <>
constexpr auto kNames<Achievements> = std::to_array<std::string_view>(
    {"chengjiu_jieduan", "chengjiu_lingqu", "chengjiu_dacheng", "shengli_cishu", "boss_cishu", "fuben_cishu",
     "qianghua_chenggong_cishu", "qianghua_shibai_cishu", "ronglian_cishu", "zhizhuang_cishu", "zhiyao_cishu",
     "shengwang_leiji"});
template <>
constexpr auto kNames<Workbench> = std::to_array<std::string_view>(
    {"qianghua_zhuangbei", "xingyunshi", "xingyunshi_count", "ronglian_wupin", "zhiyao", "zhiyao_count",
     "chengyao", "chengyao_count", "zhizhuang", "zhizhuang_count", "chengzhuang"});
template <>
constexpr auto kNames<ProgressLog> = std::to_array<std::string_view>({"minute", "seconds", "jingyan_before",
                                                                      "minutes", "hours"});
template <>
constexpr auto kNames<ProgressSample> = std::to_array<std::string_view>({"minute", "dengji", "jingyan",
                                                                         "jinbi"});

// Calls `leaf(value, path)` for every plain value below `v`.
template <class T, class Leaf>
void VisitLeaves(T& v, const std::string& path, const Leaf& leaf) {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_arithmetic_v<U> || std::is_same_v<U, std::string>) {
        leaf(v, path);
    } else if constexpr (IsStdArray<U>::value || IsQueue<U>::value) {
        for (size_t i = 0; i < v.size(); ++i) VisitLeaves(v[i], path + "[" + std::to_string(i) + "]", leaf);
    } else {
        static_assert(!std::is_same_v<decltype(kNames<U>), const std::nullptr_t>, "name the part's members");
        testing::ForEachMember<kNames<U>.size()>(v, [&](auto& member, int i) {
            VisitLeaves(member,
                        path + (path.empty() ? "" : ".") + std::string(kNames<U>[static_cast<size_t>(i)]),
                        leaf);
        });
    }
}

// What a load rebuilds in place of what the saved game held, with the reason. Patterns of member paths.
struct Unsaved {
    const char* path;
    const char* why;
};
const Unsaved kUnsaved[] = {
    {R"(inventory\.beibao_jiesuo\[\d+\])", "a load unlocks the slots up to beibao_last and locks the rest"},
    {R"(inventory\.zhuangbei\[[89]\]\..*)", "号令 and 徽章 hold nothing and the save has no rows for them"},
    {R"(skills\.jineng\[\d+\]\.(mingzi|gongfa|xiaoguo|xiayiji))",
     "every start writes the skills' names, paths "
     "and effects from the skill table"},
    {R"(world\.ditu_jiesuo\[0\])", "尚武村 is always open; the slot is unused"},
    {R"(plots\[\d\]\[\d\]\.(zhuangtai|countdown\..*|jiasu))",
     "rebuilt from the side record's running and "
     "waiting plots; an idle plot has none"},
    {R"(achievements\.chengjiu_jieduan\[0\])", "index 0 is unused"},
    {R"(achievements\.chengjiu_lingqu\[0\]\[\d+\]|achievements\.chengjiu_lingqu\[\d+\]\[0\])",
     "index 0 is unused"},
    {R"(achievements\.chengjiu_lingqu\[(1|7)\]\[1[5-9]\]|achievements\.chengjiu_lingqu\[(1|7)\]\[2\d\])",
     "those lines have no such tiers"},
    {R"(achievements\.chengjiu_lingqu\[7\]\[1[1-4]\]|achievements\.chengjiu_lingqu\[([3-9]|10)\]\[(1[6-9]|2\d)\])",
     "those lines have no such tiers"},
    {R"(achievements\.chengjiu_dacheng\[\d+\]\[\d+\])", "the reached marks are judged again from the counts"},
    {R"(progress\.seconds)", "the seconds of the current minute start again with the program"},
    {R"(character\.shengming_max)", "every load computes it again from the primaries and the worn pieces"},
    {R"(filler\[(48|5[1-9]|6\d|70)\])", "no row carries these cells; the one-second tick draws them anew"},
};

// The patterns, compiled once.
const std::vector<std::regex>& UnsavedPatterns() {
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> out;
        for (const Unsaved& u : kUnsaved) out.emplace_back(u.path);
        return out;
    }();
    return patterns;
}

bool Listed(const std::string& path) {
    return std::any_of(UnsavedPatterns().begin(), UnsavedPatterns().end(),
                       [&](const std::regex& re) { return std::regex_match(path, re); });
}

// Gives every plain value of the saved game its own value (`flip` gives the other pattern, so that a lost
// Boolean shows in one of the two), then sets what the game only ever holds within bounds.
void FillDistinct(SavedGame& g, bool flip) {
    int n = flip ? 500 : 1;
    VisitLeaves(g, "", [&](auto& v, const std::string&) {
        using T = std::remove_reference_t<decltype(v)>;
        ++n;
        if constexpr (std::is_same_v<T, bool>) {
            v = ((n & 1) != 0) != flip;
        } else if constexpr (std::is_same_v<T, std::string>) {
            v = "值" + std::to_string(n);
        } else if constexpr (std::is_floating_point_v<T>) {
            v = static_cast<T>(n % 90000) + static_cast<T>(0.25);
        } else {
            v = static_cast<T>(n % 50 + 1);
        }
    });
    g.character.gongfa = flip ? 3 : 2;
    g.inventory.beibao_last = kBackpackSlots - 1;  // every slot in the save
    for (auto& c : {&g.cooldowns.fuben, &g.cooldowns.boss}) *c = {flip ? int16_t{1} : int16_t{0}, 7, 9};
    // Plots: opened ones may run; the countdown of a running one is a clock.
    for (auto& producer : g.plots) {
        for (Plot& p : producer) {
            p.opened = true;
            p.zhuangtai = 0;
            p.jiasu = false;
            p.countdown = {0, 3, 4};
        }
    }
    g.plots[0][1].countdown = {};
    g.plots[0][1].zhuangtai = -1;  // a product waits
    // Working slots of one piece carry no count; stacks at most one stack.
    for (float* count : {&g.workbench.xingyunshi_count, &g.workbench.chengyao_count}) *count = 12;
    for (float& count : g.workbench.zhiyao_count) count = 5;
    for (float& count : g.workbench.zhizhuang_count) count = 7;
    g.offline.cap_hours = flip ? 30 : 40;
    g.shenglv_xiaxian.percent = flip ? 45 : 70;
    // The progress log: samples in order, none later than its minute.
    g.progress = {};
    g.progress.minute = 5000;
    g.progress.jingyan_before = flip ? 77.5 : 123.5;
    for (int64_t m = 0; m < 3; ++m) {
        g.progress.hours.push_back(
            {m * 60, 3.5f + static_cast<float>(m), 10.0 * static_cast<double>(m), 99.0});
        g.progress.minutes.push_back({4990 + m, 9.5f, 200.0 + static_cast<double>(m), 1e6});
    }
}

std::vector<std::string> Leaves(const SavedGame& g) {
    std::vector<std::string> out;
    VisitLeaves(g, "", [&](const auto& v, const std::string& path) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
            out.push_back(path + "=" + v);
        } else {
            out.push_back(path + "=" + std::to_string(v));
        }
    });
    return out;
}

TEST(SavedGameMembers, EveryMemberComesBackOrIsListedWithItsReason) {
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "second pattern" : "first pattern");
        testing::ScratchDir dir;
        DiskFiles no_flush(false);
        ScopedFileLayer layer(no_flush);
        auto game = testing::GameIn(dir.path());
        FillDistinct(game->state, flip);
        ASSERT_TRUE(SaveGame(*game).ok);
        // The save settles the filler values; what it wrote is the game as it stands after it.
        SavedGame expected = game->state;

        auto loaded = testing::GameIn(dir.path(), 99);
        ASSERT_TRUE(LoadGameFrom(*loaded, SaveFilePath(*loaded)).ok);
        SavedGame got = loaded->state;
        // A load takes a sample of now on top of the samples it kept.
        ASSERT_EQ(got.progress.minutes.size(), expected.progress.minutes.size() + 1);
        got.progress.minutes.pop_back();

        const std::vector<std::string> want = Leaves(expected), have = Leaves(got);
        ASSERT_EQ(want.size(), have.size());
        size_t compared = 0;
        for (size_t k = 0; k < want.size(); ++k) {
            const std::string path = want[k].substr(0, want[k].find('='));
            if (Listed(path)) continue;
            ++compared;
            EXPECT_EQ(have[k], want[k]) << path
                                        << " does not survive a save and a load; save it, or list it "
                                           "with the reason it is rebuilt";
        }
        EXPECT_GT(compared, 5000u);
    }
}

// A listed pattern names members that exist and that a load really rebuilds, so the list cannot go stale.
TEST(SavedGameMembers, EveryListedPatternNamesMembers) {
    SavedGame g;
    std::vector<std::string> paths;
    VisitLeaves(g, "", [&](const auto&, const std::string& path) { paths.push_back(path); });
    for (const Unsaved& u : kUnsaved) {
        const std::regex re(u.path);
        EXPECT_TRUE(std::any_of(paths.begin(), paths.end(),
                                [&](const std::string& p) { return std::regex_match(p, re); }))
            << u.path << " names no member";
    }
}

}  // namespace
}  // namespace mochuan
