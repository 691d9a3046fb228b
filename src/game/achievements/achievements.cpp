/*
 * Every achievement line is driven by the table `kLines`: its counter, its threshold rule, its
 * tier count and what it pays. `ClaimAchievement` first recomputes the reached flags of every tier
 * of every line. It then pays the current tier of the clicked row's line, marks that tier claimed
 * and advances it. The caption functions read the same table through `LineOfRow`. The achievement
 * arrays are indexed by line number from 1 (k + 1) and by tier from 1.
 */
#include "achievements/achievements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/number_text.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

// What a tier pays.
enum class Pays : uint8_t { Ingots, Gold, Items };

// The counter of the first line: the character's level.
float Level(const GameState& s) {
    return s.character.dengji;
}

// Reads one float counter of `Achievements` through a pointer to member, so each line can hold a
// plain function pointer.
template <float Achievements::*Field>
float Count(const GameState& s) {
    return s.achievements.*Field;
}

struct Line {
    int row;                             // the line's row on the page
    float (*counter)(const GameState&);  // the count the line judges
    bool triangular;                     // threshold base × t(t+1)/2, else base × t
    double base;
    int tiers;
    const char* before;  // the threshold caption: before + N + after
    const char* after;
    const char* frame;
    const char* counter_caption;
    Pays pays;
    double per_tier = 0;  // ingots or gold: per_tier × t
};

// Lines 1..10 in order; the page shows line 9 above line 8.
// clang-format off
constexpr std::array<Line, 10> kLines = {{
    {0, &Level, false, 10, 14, "角色达到", "级", "等级", "", Pays::Ingots, 1000},
    {1, &Count<&Achievements::shengli_cishu>, true, 18888, 25, "胜利", "次", "战斗", "目前胜利次数：", Pays::Ingots, 288},
    {2, &Count<&Achievements::boss_cishu>, true, 20, 15, "战胜BOSS ", "次", "BOSS", "目前胜利次数：", Pays::Items},
    {3, &Count<&Achievements::fuben_cishu>, true, 2000, 15, "胜利", "次", "副本", "目前胜利次数：", Pays::Items},
    {4, &Count<&Achievements::qianghua_chenggong_cishu>, true, 100, 15, "强化成功", "次", "强化", "目前成功次数：", Pays::Items},
    {5, &Count<&Achievements::qianghua_shibai_cishu>, true, 300, 15, "强化失败", "次", "强化", "目前失败次数：", Pays::Items},
    {6, &Count<&Achievements::ronglian_cishu>, true, 20, 10, "熔炼制作", "次", "熔炼制作", "目前熔炼次数：", Pays::Items},
    {8, &Count<&Achievements::zhizhuang_cishu>, true, 300, 15, "制作装备", "次", "制做装备", "目前制装次数：", Pays::Gold, 30000000},
    {7, &Count<&Achievements::zhiyao_cishu>, true, 1000, 15, "制作药剂", "次", "制做药剂", "目前制药次数：", Pays::Gold, 10000000},
    {9, &Count<&Achievements::shengwang_leiji>, true, 1000, 15, "获得声望", "", "声望累计", "累计获得声望：", Pays::Items},
}};
// clang-format on

// The skill books of the dungeon line by path (1..4): tiers 1–5, 6–10, 11–15.
constexpr std::array<std::array<ItemId, 3>, 4> kBookRewards = {{
    {ItemId::Liuyunhuifeng, ItemId::Turuqilai, ItemId::Yushiyoufei},
    {ItemId::Zizaiwoxin, ItemId::Lipihuashan, ItemId::Tongtoutiedun},
    {ItemId::Qijuetianxia, ItemId::Jindaokuaizhan, ItemId::Yongguansihai},
    {ItemId::Youdefangshi, ItemId::Shuihuoburong, ItemId::Biechuxincai},
}};

constexpr const char* kAllClaimed = "已领取所有奖励";

struct ItemReward {
    ItemId item;
    int count;
};

// Rows 7 and 8 map to table entries 8 and 7. A row that is in no entry falls back to entry 0, the
// level line.
size_t LineOfRow(int r) {
    for (size_t k = 0; k < kLines.size(); ++k) {
        if (kLines[k].row == r) return k;
    }
    return 0;
}

// For example, the level line (base 10, linear) at tier 5 needs level 50.
double Threshold(const Line& line, int t) {
    return line.triangular ? line.base * t * (t + 1) / 2 : line.base * t;
}

bool Reached(const GameState& s, const Line& line, int t) {
    return static_cast<double>(line.counter(s)) >= Threshold(line, t);
}

// The item reward of tier t of line k (k = 2..6 and 9, from 0).
ItemReward ItemsOf(const GameState& s, size_t k, int t) {
    // For example, t = 7 gives third 1.
    const int third = t <= 5 ? 0 : t <= 10 ? 1 : 2;  // tiers 1–5, 6–10, 11–15
    switch (k) {
        case 2: {
            constexpr std::array<ItemId, 3> stones = {ItemId::DijiQianghuashi, ItemId::ZhongjiQianghuashi,
                                                      ItemId::GaojiQianghuashi};
            constexpr std::array<int, 3> per_tier = {40, 20, 10};
            // For example, t = 3 gives 120 low stones, and t = 12 gives 120 high stones.
            return {stones[static_cast<size_t>(third)], per_tier[static_cast<size_t>(third)] * t};
        }
        case 3: {
            // A gongfa outside 1..4 takes the books of path 1.
            const size_t path =
                s.character.gongfa >= 1 && s.character.gongfa <= 4 ? s.character.gongfa - 1u : 0u;
            // For example, t = 13 gives floor(13 / 1.5) = 8 books.
            const int count = third == 0 ? 2 * t : third == 1 ? t : static_cast<int>(std::floor(t / 1.5));
            return {kBookRewards[path][static_cast<size_t>(third)], count};
        }
        case 4:
            // The counts 20, 25 and 30 do not grow with t inside a third.
            return {ItemId::BossTiaozhanjuan, 20 + 5 * third};
        case 5: {
            constexpr std::array<ItemId, 3> stones = {ItemId::DijiXingyunshi, ItemId::ZhongjiXingyunshi,
                                                      ItemId::GaojiXingyunshi};
            constexpr std::array<int, 3> counts = {100, 80, 30};
            return {stones[static_cast<size_t>(third)], counts[static_cast<size_t>(third)]};
        }
        case 6:
            return {ItemId::MinjieGuoshi, 10};
        default:
            // Entry 9, the reputation line. For example, t = 4 gives 40 tickets.
            return {ItemId::FubenTiaozhanjuan, 10 * t};
    }
}

// Pays tier t of line k; false when an item finds no empty slot (then nothing is paid).
bool Pay(GameState& s, size_t k, int t) {
    const Line& line = kLines[k];
    if (line.pays != Pays::Items) {
        // For example, the level line at tier 3 pays 3000 ingots, and the equipment-making line at
        // tier 2 pays 60000000 gold. The sum is taken in double and stored back as float.
        const double amount = line.per_tier * t;
        float& currency = line.pays == Pays::Ingots ? s.character.yuanbao : s.character.jinbi;
        currency = static_cast<float>(static_cast<double>(currency) + amount);
        s.touch(dirty::kStats);
        ShowMessage(s, "恭喜你获得" + WholeText(amount) + (line.pays == Pays::Ingots ? "元宝" : "金币"));
        return true;
    }
    const ItemReward reward = ItemsOf(s, k, t);
    // When the backpack is full, nothing changes and the same tier stays claimable.
    const auto slot = FindEmptySlot(s.inventory);
    if (!slot) {
        ShowMessage(s, "背包已满！");
        return false;
    }
    // A reward never joins a stack already in the backpack.
    s.inventory.beibao[static_cast<size_t>(*slot)] = BuildItemRecord(reward.item);
    s.inventory.beibao_count[static_cast<size_t>(*slot)] = static_cast<float>(reward.count);
    s.touch(dirty::kBackpack);
    ShowMessage(s, "恭喜你获得" + std::string(ItemName(reward.item)) + "*" + std::to_string(reward.count));
    return true;
}

bool AllClaimed(const Achievements& achievements, size_t k) {
    const Line& line = kLines[k];
    const auto l = k + 1;
    const int t = achievements.chengjiu_jieduan[l];
    // After its last claim, a tier stays at `tiers` (see `ClaimAchievement`). So a tier at or
    // beyond the last, with the last tier's claimed flag set, means the line is done.
    return t >= line.tiers && achievements.chengjiu_lingqu[l][static_cast<size_t>(line.tiers)];
}

}  // namespace

void ClaimAchievement(GameState& s, int r) {
    // A row outside 0..9 does nothing and shows no message.
    if (r < 0 || r >= kAchievementRows) return;
    for (size_t k = 0; k < kLines.size(); ++k) {
        const auto l = k + 1;
        // The line's count once for all its tiers, as `Reached` holds it against each.
        const auto count = static_cast<double>(kLines[k].counter(s));
        // Every claim refreshes the reached flags of every tier of every line, not just the
        // clicked one.
        for (int t = 1; t <= kLines[k].tiers; ++t)
            s.achievements.chengjiu_dacheng[l][static_cast<size_t>(t)] = count >= Threshold(kLines[k], t);
        // Tier 0 means the line has not started. It moves to 1 once tier 1 is reached and
        // unclaimed.
        if (s.achievements.chengjiu_dacheng[l][1] && !s.achievements.chengjiu_lingqu[l][1])
            s.achievements.chengjiu_jieduan[l] = 1;
    }
    const size_t k = LineOfRow(r);
    const Line& line = kLines[k];
    const auto l = k + 1;
    int16_t& t = s.achievements.chengjiu_jieduan[l];
    // A damaged or edited save may hold a tier beyond the line's last: it stands for the last.
    if (t > line.tiers) t = static_cast<int16_t>(line.tiers);
    // A tier of 0 (not started), a tier not yet reached, or a tier already claimed is refused. The
    // message tells whether the whole line is done.
    if (t <= 0 || !Reached(s, line, t) || s.achievements.chengjiu_lingqu[l][static_cast<size_t>(t)]) {
        ShowMessage(s, AllClaimed(s.achievements, k) ? "做人要厚道！" : "未达到要求！");
        return;
    }
    // A failed payment leaves the tier and the flags unchanged.
    if (!Pay(s, k, t)) return;
    s.achievements.chengjiu_lingqu[l][static_cast<size_t>(t)] = true;
    // The last tier is not passed, which `AllClaimed` relies on.
    if (t < line.tiers) ++t;
    s.touch(dirty::kAchievements);
}

std::string AchievementCaption(const GameState& s, int r) {
    const size_t k = LineOfRow(r);
    const Line& line = kLines[k];
    if (AllClaimed(s.achievements, k)) return kAllClaimed;
    // A line still at tier 0 shows tier 1's threshold. For example, the level line shows
    // "角色达到10级".
    const int t = std::clamp<int>(s.achievements.chengjiu_jieduan[k + 1], 1, line.tiers);
    return line.before + WholeText(Threshold(line, t)) + line.after;
}

float AchievementCounter(const GameState& s, int r) {
    return kLines[LineOfRow(r)].counter(s);
}

const char* AchievementFrameCaption(int r) {
    return kLines[LineOfRow(r)].frame;
}

const char* AchievementCounterCaption(int r) {
    return kLines[LineOfRow(r)].counter_caption;
}

}  // namespace mochuan
