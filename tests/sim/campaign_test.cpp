// `mochuan-sim campaign`: the same answer for any number of threads and for shards merged, the first broken
// invariant with its time, the summary's quantiles, and the policy's choices on small states.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "campaign.h"
#include "campaign_chart.h"
#include "campaign_policy.h"
#include "core/item_catalogue.h"
#include "flow/timers.h"
#include "helpers/equipment.h"

namespace mochuan {
namespace {

using nlohmann::json;

sim::CampaignSetup ShortCampaign() {
    sim::CampaignSetup setup;
    setup.gongfa = 3;
    setup.days = 0.25;
    return setup;
}

TEST(Campaign, TheSameRunsForAnyJobsAndShardsMergeIntoTheOneRunOutput) {
    const sim::CampaignSetup setup = ShortCampaign();
    const int seeds = 3;
    const std::vector<json> one = sim::PlayCampaignSeeds(setup, 40, 0, seeds, 1);
    EXPECT_EQ(sim::PlayCampaignSeeds(setup, 40, 0, seeds, 2), one);
    const json whole = sim::CampaignJson(setup, 40, seeds, one);
    EXPECT_GE(whole["summary"]["seconds_to_level"].size(), 5u);  // the short run gets somewhere
    EXPECT_TRUE(one[0]["next_boss"]["win_chance"].is_number());

    std::vector<json> shards;
    for (int i = 1; i <= 2; ++i) {
        const auto [first, last] = sim::ShardRange({i, 2}, seeds);
        json shard = sim::CampaignJson(setup, 40, seeds, sim::PlayCampaignSeeds(setup, 40, first, last, 1));
        shard["shard"] = std::to_string(i) + "/2";
        shards.push_back(std::move(shard));
    }
    json merged;
    ASSERT_FALSE(sim::MergeCampaignShards({shards[1], shards[0]}, merged));  // in any order
    EXPECT_EQ(merged, whole);

    // Not the shards of one whole campaign.
    EXPECT_EQ(sim::MergeCampaignShards({shards[0]}, merged), "the shards hold 1 of the 3 seeds");
    EXPECT_EQ(sim::MergeCampaignShards({shards[0], shards[0], shards[1]}, merged),
              "seed 40 is in more than one shard");
    json other = shards[1];
    other["gongfa"] = 1;
    EXPECT_EQ(sim::MergeCampaignShards({shards[0], other}, merged), "the shards differ in gongfa");

    // Edited or foreign files: refused with what is wrong, not read past or cast.
    json huge_seed = shards[1];
    huge_seed["runs"][0]["seed"] = 1.7e47;
    json no_runs = shards[1];
    no_runs.erase("runs");
    json fraction = shards[1];
    fraction["runs"][0]["seed"] = 41.5;
    for (const json& bad : {huge_seed, no_runs, fraction}) {
        const auto problem = sim::MergeCampaignShards({shards[0], bad}, merged);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->rfind("not the output of mochuan-sim campaign: ", 0), 0u) << *problem;
    }
}

TEST(Campaign, ShardsAreConsecutiveSlicesThatCoverEverySeedOnce) {
    EXPECT_EQ(sim::ShardRange({1, 1}, 64), std::make_pair(0, 64));
    int next = 0;
    for (int i = 1; i <= 5; ++i) {
        const auto [first, last] = sim::ShardRange({i, 5}, 64);
        EXPECT_EQ(first, next);
        EXPECT_GE(last - first, 12);
        next = last;
    }
    EXPECT_EQ(next, 64);
    for (const char* bad : {"0/3", "4/3", "3", "a/3", "1/0", "1/3x", ""})
        EXPECT_FALSE(sim::ParseShard(bad)) << bad;
    ASSERT_TRUE(sim::ParseShard("3/3"));
    EXPECT_EQ(sim::ParseShard("3/3")->index, 3);
}

TEST(Campaign, TheFirstBrokenInvariantEndsTheRunAtTheHourItIsFound) {
    auto game = sim::NewCampaignGame(2, 5);
    // The warehouse, which the policy never touches, holds a stack of nothing.
    game->state.inventory.cangku[3] = BuildItemRecord("小麦");
    game->state.inventory.cangku_count[3] = 0;
    sim::CampaignSetup setup = ShortCampaign();
    const json run = sim::PlayCampaign(*game, setup, 5);
    ASSERT_EQ(run["invariants_broken"].size(), 1u);
    EXPECT_EQ(run["invariants_broken"][0]["seconds"], 3600);
    EXPECT_EQ(run["invariants_broken"][0]["invariant"],
              "stack count outside 1..99999: cangku(3) holds 0.000000");
    EXPECT_EQ(game->clock.now(), 3600 * 1000);
    for (const json& e : run["timeline"]) EXPECT_LE(e["seconds"], 3600);
}

TEST(Campaign, EachInvariantNamesWhatBrokeIt) {
    struct Case {
        const char* broken;
        void (*breaks)(GameState&);
    };
    const Case cases[] = {
        {"", [](GameState&) {}},
        {"empty slot not all zero: beibao(70)", [](GameState& s) { s.inventory.beibao[70].mingzi = "小麦"; }},
        {"stack count outside 1..99999: beibao(8)",
         [](GameState& s) { s.inventory.beibao_count[8] = 100000; }},
        {"currency not finite and >= 0: jinbi", [](GameState& s) { s.character.jinbi = -1; }},
        {"currency not finite and >= 0: yuanbao", [](GameState& s) { s.character.yuanbao = std::nanf(""); }},
        {"HP outside 0..max",
         [](GameState& s) { s.character.shengming_now = s.character.shengming_max + 1; }},
        {"worn piece out of its slot: 武器 in slot 1",
         [](GameState& s) { s.inventory.zhuangbei[1] = testing_states::Equipment("武器", "剑", "普通", 1); }},
        {"save not written",
         [](GameState& s) { s.inventory.beibao[8].miaoshu = "\xF0\x9F\x98\x80"; }},  // no GBK for it
        // The file has no double quote: it writes the full-width one, which reads back as itself.
        {"save read back differs", [](GameState& s) { s.inventory.beibao[8].miaoshu = "说\"明"; }},
    };
    for (const Case& c : cases) {
        auto game = sim::NewCampaignGame(1, 2);
        c.breaks(game->state);
        const auto broken = sim::BrokenInvariant(*game);
        if (std::string(c.broken).empty()) {
            EXPECT_FALSE(broken) << *broken;
        } else {
            ASSERT_TRUE(broken) << c.broken;
            EXPECT_TRUE(broken->starts_with(c.broken)) << *broken;
        }
    }
}

TEST(Campaign, TheSummaryCountsARunThatNeverGotThereAsNever) {
    auto run = [](std::vector<json> timeline, int level, std::vector<std::string> maps) {
        return json{{"timeline", timeline},
                    {"level_reached", level},
                    {"maps_unlocked", maps},
                    {"invariants_broken", json::array()}};
    };
    auto event = [](int seconds, const char* what, json value) {
        return json{{"seconds", seconds}, {"event", what}, {"value", std::move(value)}};
    };
    const std::vector<json> runs = {
        run({event(100, "level", 2), event(900, "map", "神龙教")}, 2, {"尚武村", "神龙教"}),
        run({event(300, "level", 2)}, 2, {"尚武村"}),
        run({}, 1, {"尚武村"}),
    };
    const json s = sim::SummarizeCampaign(runs);
    const json& level2 = s["seconds_to_level"][0];
    EXPECT_EQ(level2["level"], 2);
    EXPECT_EQ(level2["runs_reached"], 2);
    EXPECT_DOUBLE_EQ(level2["p10"], 140.0);  // rank 0.2 between 100 and 300
    EXPECT_DOUBLE_EQ(level2["p50"], 300.0);
    EXPECT_TRUE(level2["p90"].is_null());  // decided by the run that never got there
    EXPECT_EQ(s["seconds_to_map"][0]["map"], "神龙教");
    EXPECT_TRUE(s["seconds_to_map"][0]["p50"].is_null());
    EXPECT_DOUBLE_EQ(s["maps_unlocked"]["p90"], 1.8);

    // The chart reads the same timelines hour by hour.
    const sim::HourlySpread levels = sim::SpreadByHour(runs, "level", 1);
    EXPECT_EQ(levels.p50, (std::vector<double>{1, 2}));
    EXPECT_EQ(levels.p90, (std::vector<double>{1, 2}));
    const sim::HourlySpread maps = sim::SpreadByHour(runs, "map", 1);
    EXPECT_EQ(maps.p90, (std::vector<double>{1, 1.8}));
    const std::string svg = sim::CampaignChartSvg({{"days", 1.0 / 24}, {"gongfa", 1}, {"runs", runs}});
    EXPECT_TRUE(svg.starts_with("<svg"));
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n') > 10, true);
}

// The policy on small states: one look (one `Act`) and what it chose.
class CampaignPolicyTest : public ::testing::Test {
  protected:
    void SetUp() override { game_ = sim::NewCampaignGame(1, 9); }
    GameState& s() { return game_->state; }
    void Act(sim::PolicyOptions options = {}) {
        sim::CampaignPolicy policy(options, 9);
        policy.Act(*game_, events_);
    }
    std::unique_ptr<Game> game_;
    std::vector<sim::CampaignEvent> events_;
};

TEST_F(CampaignPolicyTest, WearsTheBetterPieceSellsTheWorseAndSmeltsTheGoodOnes) {
    ItemRecord better = testing_states::Equipment("鞋子", "快靴", "普通", 3);
    better.shanbi = 50;
    better.jiage = 7;
    ItemRecord worse = testing_states::Equipment("鞋子", "草鞋", "优秀", 3);
    worse.shanbi = 1;
    worse.jiage = 11;
    const ItemRecord fine = testing_states::Equipment("鞋子", "布鞋", "完美", 3);  // nothing, but 完美
    s().inventory.beibao[20] = worse;
    s().inventory.beibao[21] = better;
    s().inventory.beibao[22] = fine;
    for (int i : {20, 21, 22}) s().inventory.beibao_count[static_cast<size_t>(i)] = 1;
    const float points = s().character.ronglianzhi;
    Act();
    EXPECT_EQ(s().inventory.zhuangbei[7].mingzi, "快靴");
    for (int i : {20, 21, 22}) EXPECT_TRUE(s().inventory.beibao[static_cast<size_t>(i)].empty()) << i;
    EXPECT_GT(s().character.ronglianzhi, points);              // the 完美 shoes were smelted, not sold
    EXPECT_EQ(s().inventory.zhuangbei[0].mingzi, "新手武器");  // the starter weapon is better than none
}

TEST_F(CampaignPolicyTest, CraftsAPieceForEachSetOfMaterialsAndKeepsWhatIsLeft) {
    // Two chickens, two oxen and three sheep make two robes (30..49); one sheep is kept for a later recipe.
    const std::pair<const char*, float> stacks[] = {{"鸡", 2}, {"牛", 2}, {"羊", 3}};
    int slot = 20;
    for (const auto& [name, count] : stacks) {
        s().inventory.beibao[static_cast<size_t>(slot)] = BuildItemRecord(name);
        s().inventory.beibao_count[static_cast<size_t>(slot++)] = count;
    }
    Act();
    EXPECT_NEAR(s().achievements.zhizhuang_cishu, 2, 1e-3);  // two attempts: a piece or "制作失败" each
    int sheep = 0;
    for (int i = 0; i < kBackpackSlots; ++i) {
        const std::string& name = s().inventory.beibao[static_cast<size_t>(i)].mingzi;
        EXPECT_NE(name, "鸡");
        EXPECT_NE(name, "牛");
        if (name == "羊") sheep += static_cast<int>(s().inventory.beibao_count[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(sheep, 1);
    for (const ItemRecord& input : s().workbench.zhizhuang) EXPECT_TRUE(input.empty());
}

TEST_F(CampaignPolicyTest, ChallengesTheBossOnlyFromTheChosenWinChance) {
    // A new character never beats the first boss: no challenge at the usual bar, one when any chance will do.
    // No dungeon either way, so that the boss is the only fight.
    sim::PolicyOptions careful;
    careful.dungeon_chance = 2;
    Act(careful);
    EXPECT_FALSE(game_->clock.enabled(TimerId::Tim_zhandou_Boss));
    EXPECT_TRUE(events_.empty());
    sim::PolicyOptions reckless = careful;
    reckless.boss_chance = 0;
    Act(reckless);
    EXPECT_TRUE(game_->clock.enabled(TimerId::Tim_zhandou_Boss));
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].event, "boss_challenge");
    EXPECT_EQ(events_[0].value["map"], "尚武村");
    EXPECT_EQ(events_[0].value["win_chance"], 0.0);
    // Potions are drunk in the challenge only.
    EXPECT_TRUE(s().screen.guaji_shezhi.gongjiyao);
    EXPECT_GE(s().inventory.guajiyao_count[1], 1);
}

TEST_F(CampaignPolicyTest, KeepsTheHpPotionSlotFilledAndIdlesOnAMap) {
    Act();
    EXPECT_EQ(s().inventory.guajiyao[0].mingzi, "高级生命药剂");
    EXPECT_GE(s().inventory.guajiyao_count[0], 300);
    EXPECT_TRUE(s().screen.guaji_shezhi.shengming);
    EXPECT_EQ(s().screen.guaji_shezhi.shengming_text, "50");
    EXPECT_TRUE(game_->clock.enabled(TimerId::Tim_guaji1));
    EXPECT_TRUE(s().fight.guaji_zhong);
    EXPECT_EQ(s().fight.ditu_mingcheng, "尚武村");
    EXPECT_FALSE(s().screen.guaji_shezhi.gongjiyao);  // not in a challenge
    EXPECT_GT(s().inventory.beibao_last, 59);         // spare ingots bought backpack slots
}

}  // namespace
}  // namespace mochuan
