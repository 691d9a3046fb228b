/*
 * Exercises plot production from opening a plot through starting, countdown ticks, speed-ups and
 * harvests into the backpack, checking state and the view's captions along the way. The fixture
 * builds on FightTest and gives a level-99 character 100 of 100 stamina, 1000 ingots and an empty
 * backpack, so each test changes only what it needs. Helpers build state in a fixed order: Started
 * opens then starts a plot, and ReadyPlot also zeroes the countdown and ticks once. Harvests
 * consume the values handed to Script in order: the bonus draw, any draws of the bonus itself,
 * then one draw per unit.
 */
#include "production/plots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_view.h"
#include "core/item_catalogue.h"
#include "game/combat/fight_fixture.h"
#include "inventory/backpack.h"

namespace mochuan::testing {
namespace {

// The helpers read and write FightTest's game and state `s` directly rather than going through
// buttons, except where a test presses one.
class PlotsTest : public FightTest {
  protected:
    PlotsTest() {
        NewCharacter(1);
        game.settings.write_files = false;  // countdowns run for minutes: no autosave beside the tests
        s.character.dengji = 99;
        // Full stamina at 100 is what the stamina label cases divide by, e.g. 1 left shows
        // "1/100".
        s.character.tili_now = s.character.tili_max = 100;
        // Enough ingots for several speed-ups; each one takes 5, so 1000 becomes 995 after one.
        s.character.yuanbao = 1000;
        // An empty backpack: only the harvests fill it.
        for (int i = 0; i <= s.inventory.beibao_last; ++i) ClearBackpackSlot(s, i);
    }
    // Returns a reference so a test can open or close a plot by assigning to it.
    bool& Opened(Producer p, int i) { return PlotAt(s, p, i).opened; }
    // Ready (a nonzero zhuangtai) is tracked apart from running: a plot at 00:00:00 is still
    // running and not yet ready until the next tick.
    bool Ready(Producer p, int i) { return PlotAt(s, p, i).zhuangtai != 0; }
    std::string Countdown(Producer p, int i) { return PlotCountdownText(s, p, i); }
    std::string Harvest(Producer p, int i) { return PlotHarvestCaption(s, p, i); }
    // Writes hours, minutes and seconds separately, e.g. (0, 4, 10) is four minutes ten seconds.
    void SetCountdown(Producer p, int i, int h, int m, int sec) {
        PlotAt(s, p, i).countdown = {static_cast<int16_t>(h), static_cast<int16_t>(m),
                                     static_cast<int16_t>(sec)};
    }
    // An opened plot, started.
    void Started(Producer p, int i) {
        // Opened first: on a closed plot the action button opens it instead of starting it.
        Opened(p, i) = true;
        StartProduction(game, p, i);
        // An ASSERT in a helper only returns from the helper, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(PlotRunning(game, p, i));
    }
    // An opened plot with its product waiting.
    void ReadyPlot(Producer p, int i) {
        Started(p, i);
        // A countdown at zero still needs one tick before the product waits, as the ten-minute
        // test shows.
        SetCountdown(p, i, 0, 0, 0);
        ProductionTick(game, p, i);
        ASSERT_TRUE(Ready(p, i));
    }
    // Fills the backpack but for `free` slots.
    void LeaveFree(int free) {
        // Fills slots 0 through beibao_last − free, leaving exactly `free` empty slots at the end;
        // e.g. free = 3 leaves one short of the four a harvest asks for.
        for (int j = 0; j <= s.inventory.beibao_last - free; ++j) {
            s.inventory.beibao[static_cast<size_t>(j)] = BuildItemRecord("副本挑战卷");
            s.inventory.beibao_count[static_cast<size_t>(j)] = 1;
        }
    }
    // Sums counts over every slot holding the name, so a product split over several stacks is
    // counted whole; the sum is a float like the counts.
    float CountOf(std::string_view name) {
        float n = 0;
        for (int j = 0; j <= s.inventory.beibao_last; ++j) {
            if (s.inventory.beibao[static_cast<size_t>(j)].mingzi == name)
                n += s.inventory.beibao_count[static_cast<size_t>(j)];
        }
        return n;
    }
    // Counts slots whose type matches, not units, so it measures how many stacks a harvest opened.
    int StacksOf(std::string_view leixing) {
        int n = 0;
        for (int j = 0; j <= s.inventory.beibao_last; ++j)
            n += s.inventory.beibao[static_cast<size_t>(j)].leixing == leixing ? 1 : 0;
        return n;
    }
    // A hidden dialog reads as "", so tests expecting no refusal compare against the empty string.
    std::string Message() const { return s.screen.dialog.visible ? s.screen.dialog.text : std::string(); }
};

TEST_F(PlotsTest, FarmPlotZeroOpensAtLevelFifteenForAllTheGold) {
    // One level short with more than enough gold: the refusal must come from the level alone and
    // leave the gold untouched.
    s.character.dengji = 14;
    s.character.jinbi = 100000;
    PressPlotAction(game, Producer::Farm, 0);
    EXPECT_EQ(Message(), "未达到15级");
    EXPECT_FALSE(Opened(Producer::Farm, 0));
    EXPECT_EQ(s.character.jinbi, 100000);
    EXPECT_EQ(PlotActionCaption(s, Producer::Farm, 0), "开荒");
    EXPECT_EQ(PlotPicture(s, Producer::Farm, 0), "\\pic\\produce\\菜地.jpg");

    s.character.dengji = 15;
    // Hides the refusal's dialog so the later check that opening shows no dialog is not fooled by
    // the old one.
    s.screen.dialog.visible = false;
    PressPlotAction(game, Producer::Farm, 0);
    EXPECT_TRUE(Opened(Producer::Farm, 0));
    // Opening takes all 100000 gold, leaving exactly 0.
    EXPECT_EQ(s.character.jinbi, 0);
    EXPECT_FALSE(s.screen.dialog.visible);
    EXPECT_EQ(PlotActionCaption(s, Producer::Farm, 0), "种植");
    EXPECT_EQ(PlotPicture(s, Producer::Farm, 0), "\\pic\\produce\\空地.jpg");
    EXPECT_EQ(ViewControl(s, "Lab_jinbi(1)")->caption, "");  // "#" shows 0 as nothing
}

TEST_F(PlotsTest, IngotPlotsTakeTheirPriceInIngots) {
    const struct {
        Producer p;
        int i;
        float price;
        const char* opened_caption;
        const char* picture;
    } cases[] = {
        {Producer::Farm, 1, 5000, "种植", "\\pic\\produce\\空地.jpg"},
        {Producer::Mine, 2, 10000, "采矿", "\\pic\\produce\\矿2.jpg"},
        {Producer::Ranch, 3, 20000, "饲养", "\\pic\\produce\\牧场.jpg"},
    };
    for (const auto& c : cases) {
        // Price plus 7, so paying leaves exactly 7 ingots, e.g. 5007 − 5000 = 7; gold at 0 shows
        // ingots alone pay.
        s.character.yuanbao = c.price + 7;
        s.character.jinbi = 0;
        OpenPlot(game, c.p, c.i);
        EXPECT_TRUE(Opened(c.p, c.i)) << c.opened_caption;
        EXPECT_EQ(s.character.yuanbao, 7) << c.opened_caption;
        EXPECT_EQ(PlotActionCaption(s, c.p, c.i), c.opened_caption);
        EXPECT_EQ(PlotPicture(s, c.p, c.i), c.picture);
        EXPECT_EQ(ViewControl(s, "Lab_yuanbao(0)")->caption, "7");
    }
}

// Every refusal of the three producers shows its own text and changes nothing. `value` is what falls short:
// the level, the money (gold for plot 0, ingots for the others), the stamina or the ingots for 加速.
TEST_F(PlotsTest, RefusalsNameTheirReasonAndChangeNothing) {
    // Selects which single condition each case breaks; the loop first makes every other condition
    // generous.
    enum class Set { Level, Money, Waiting, Running, Stamina, Ingots, Slots };
    const struct {
        Producer p;
        int i;
        Set set;
        float value;
        const char* message;
    } cases[] = {
        {Producer::Farm, 0, Set::Level, 14.5f, "未达到15级"},
        {Producer::Farm, 3, Set::Level, 59, "未达到60级！"},
        {Producer::Mine, 0, Set::Level, 29, "未达到30级"},
        {Producer::Mine, 2, Set::Level, 69, "未达到70级"},
        {Producer::Ranch, 1, Set::Level, 49, "未达到50级"},
        {Producer::Ranch, 3, Set::Level, 89.9f, "未达到90级！"},
        {Producer::Farm, 0, Set::Money, 99999, "金币不足100000!"},
        {Producer::Mine, 0, Set::Money, 99999, "金币不足100000！"},
        {Producer::Ranch, 0, Set::Money, 99999, "金币不足100000！"},
        {Producer::Farm, 1, Set::Money, 4999, "元宝不足5000！"},
        {Producer::Mine, 2, Set::Money, 9999, "元宝不足10000！"},
        {Producer::Ranch, 3, Set::Money, 19999, "元宝不足20000！"},
        {Producer::Farm, 0, Set::Waiting, 0, "你有未收获的产品！"},
        {Producer::Mine, 1, Set::Waiting, 0, "你有未收获的矿产！"},
        {Producer::Ranch, 2, Set::Waiting, 0, "你有未收获的动物！"},
        {Producer::Farm, 0, Set::Running, 0, "有作物在生长！"},
        {Producer::Mine, 3, Set::Running, 0, "正在采矿！"},
        {Producer::Ranch, 1, Set::Running, 0, "正在饲养！"},
        {Producer::Farm, 0, Set::Stamina, 0.5f, "体力不足1！"},
        {Producer::Ranch, 1, Set::Stamina, 1, "体力不足2！"},
        {Producer::Mine, 2, Set::Stamina, 3, "体力不足4！"},
        {Producer::Mine, 3, Set::Stamina, 7, "体力不足8！"},
        {Producer::Farm, 2, Set::Ingots, 4.9f, "元宝不足！"},
        {Producer::Ranch, 0, Set::Slots, 0, "请保证背包有4个空格！"},
    };
    // Each case starts from every plot idle and closed with level 99, a million gold and ingots
    // and 100 stamina, so only the case's own shortfall can cause its refusal.
    for (const auto& c : cases) {
        SetAllPlotsIdle(game);
        for (auto& producer : s.plots) {
            for (Plot& plot : producer) plot.opened = false;
        }
        s.character.dengji = 99;
        s.character.jinbi = s.character.yuanbao = 1000000;
        s.character.tili_now = 100;
        switch (c.set) {
            case Set::Level:
                // Fractional levels such as 14.5 and 89.9 check that being short by less than one
                // level still refuses.
                s.character.dengji = c.value;
                break;
            case Set::Money:
                (c.i == 0 ? s.character.jinbi : s.character.yuanbao) = c.value;
                break;
            case Set::Waiting:
                ReadyPlot(c.p, c.i);
                break;
            case Set::Running:
                Started(c.p, c.i);
                break;
            case Set::Stamina:
                // Opened so the action button tries to start rather than open; starting plot i
                // costs 1, 2, 4 or 8 stamina, so e.g. 3 is short for plot 2.
                Opened(c.p, c.i) = true;
                s.character.tili_now = c.value;
                break;
            case Set::Ingots:
                Started(c.p, c.i);
                // A running plot with 4.9 ingots, just under the 5 a speed-up takes.
                s.character.yuanbao = c.value;
                break;
            case Set::Slots:
                // A waiting product with three free slots where the harvest needs four.
                ReadyPlot(c.p, c.i);
                LeaveFree(3);
                break;
        }
        // The last two kinds of refusal come from the harvest button; every other one from the
        // action button.
        const bool harvest_button = c.set == Set::Ingots || c.set == Set::Slots;
        s.screen.dialog.visible = false;
        // Snapshot of everything a refusal could change, compared afterwards to show nothing
        // moved.
        const std::string before = Countdown(c.p, c.i);
        const float jinbi = s.character.jinbi, yuanbao = s.character.yuanbao, tili = s.character.tili_now;
        const bool opened = Opened(c.p, c.i), ready = Ready(c.p, c.i), running = PlotRunning(game, c.p, c.i);
        if (harvest_button) {
            SpeedUpOrHarvest(game, c.p, c.i);
        } else {
            PressPlotAction(game, c.p, c.i);
        }
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(s.character.jinbi, jinbi) << c.message;
        EXPECT_EQ(s.character.yuanbao, yuanbao) << c.message;
        EXPECT_EQ(s.character.tili_now, tili) << c.message;
        EXPECT_EQ(Opened(c.p, c.i), opened) << c.message;
        EXPECT_EQ(Ready(c.p, c.i), ready) << c.message;
        EXPECT_EQ(PlotRunning(game, c.p, c.i), running) << c.message;
        EXPECT_EQ(Countdown(c.p, c.i), before) << c.message;
    }
}

TEST_F(PlotsTest, StartingTakesTheStaminaAndRunsTheCountdown) {
    // The last plot takes all the stamina left: exactly enough is enough.
    const struct {
        int i;
        float stamina;
        const char* countdown;
        float left;
        const char* caption;
        // E.g. 1 left gives Int(0.01 × 1970) = Int(19.7) = 19.
        int width;  // Int(left / 100 × 1970)
    } cases[] = {{0, 1, "00:10:00", 1, "1/100", 19},
                 {1, 2, "00:20:00", 1, "1/100", 19},
                 {2, 4, "00:30:00", 1, "1/100", 19},
                 {3, 8, "00:40:00", 0, "/100", 0}};  // "#" shows 0 as nothing
    for (const auto& c : cases) {
        // Stamina is the cost plus what should remain; plot 3 costs 8 of exactly 8, so exactly
        // enough is accepted and leaves 0.
        s.character.tili_now = c.stamina + c.left;
        Started(Producer::Mine, c.i);
        EXPECT_EQ(s.character.tili_now, c.left);
        EXPECT_EQ(Countdown(Producer::Mine, c.i), c.countdown);
        EXPECT_EQ(Harvest(Producer::Mine, c.i), "加速");
        EXPECT_EQ(ViewControl(s, "Lab_tili")->caption, c.caption);
        EXPECT_EQ(ViewControl(s, "lab_tili_now")->width, c.width);
    }
}

// 600 one-second ticks bring 00:10:00 to 00:00:00, but the plot turns ready and stops running only
// on tick 601.
TEST_F(PlotsTest, TenMinutesGetReadyOnTheSixHundredAndFirstTick) {
    Started(Producer::Ranch, 0);
    game.advance(600 * 1000);
    EXPECT_EQ(Countdown(Producer::Ranch, 0), "00:00:00");
    EXPECT_FALSE(Ready(Producer::Ranch, 0));
    EXPECT_EQ(Harvest(Producer::Ranch, 0), "加速");
    game.advance(1000);
    EXPECT_TRUE(Ready(Producer::Ranch, 0));
    EXPECT_FALSE(PlotRunning(game, Producer::Ranch, 0));
    EXPECT_EQ(Harvest(Producer::Ranch, 0), "出栏");
    EXPECT_EQ(PlotActionCaption(s, Producer::Ranch, 0), "饲养");
}

TEST_F(PlotsTest, TwoSpeedUpsOfAFreshPlotLeaveZeroStillRunningUntilTheNextTick) {
    Started(Producer::Farm, 0);
    s.character.yuanbao = 10;  // the second speed-up takes the last five
    // Each speed-up takes 5 ingots and five minutes: 10:00 becomes 05:00, then 00:00, and 10
    // ingots become 0.
    SpeedUpOrHarvest(game, Producer::Farm, 0);
    EXPECT_EQ(Countdown(Producer::Farm, 0), "00:05:00");
    SpeedUpOrHarvest(game, Producer::Farm, 0);
    EXPECT_EQ(Countdown(Producer::Farm, 0), "00:00:00");
    // At zero after a speed-up the caption still reads 加速; only a speed-up that lands below five
    // minutes shows the harvest caption at once, as the next test shows.
    EXPECT_EQ(Harvest(Producer::Farm, 0), "加速");
    EXPECT_EQ(s.character.yuanbao, 0);
    EXPECT_EQ(ViewControl(s, "Lab_yuanbao(1)")->caption, "");  // "#" shows nothing for 0
    EXPECT_FALSE(Ready(Producer::Farm, 0));
    game.advance(1000);
    EXPECT_TRUE(Ready(Producer::Farm, 0));
    EXPECT_EQ(Harvest(Producer::Farm, 0), "收获");
}

TEST_F(PlotsTest, ASpeedUpUnderFiveMinutesShowsTheHarvestCaptionAtOnce) {
    Started(Producer::Mine, 1);
    // 4:10 is under the five minutes a speed-up takes, so it stops at zero rather than going
    // negative.
    SetCountdown(Producer::Mine, 1, 0, 4, 10);
    SpeedUpOrHarvest(game, Producer::Mine, 1);
    EXPECT_EQ(Countdown(Producer::Mine, 1), "00:00:00");
    EXPECT_EQ(Harvest(Producer::Mine, 1), "收矿");
    EXPECT_EQ(s.character.yuanbao, 995);
    EXPECT_TRUE(PlotRunning(game, Producer::Mine, 1));
    EXPECT_FALSE(Ready(Producer::Mine, 1));
    SpeedUpOrHarvest(game, Producer::Mine, 1);  // the harvest button of a plot not yet ready does nothing
    EXPECT_EQ(s.character.yuanbao, 995);
    EXPECT_FALSE(s.screen.dialog.visible);
    game.advance(1000);
    EXPECT_TRUE(Ready(Producer::Mine, 1));
}

// The button reads the harvest caption while the timer still runs: the plot is running all the same, and
// pressing the action button must not start it again (stamina paid twice, the product thrown away).
TEST_F(PlotsTest, APlotIsJudgedRunningByItsTimerNotByItsCaption) {
    Started(Producer::Farm, 1);
    // Three minutes left, so one speed-up reaches zero and flips the caption to 收获 while the timer
    // still counts as running.
    SetCountdown(Producer::Farm, 1, 0, 3, 0);
    SpeedUpOrHarvest(game, Producer::Farm, 1);
    ASSERT_EQ(Harvest(Producer::Farm, 1), "收获");
    const float tili = s.character.tili_now;
    PressPlotAction(game, Producer::Farm, 1);
    EXPECT_EQ(Message(), "有作物在生长！");
    EXPECT_EQ(s.character.tili_now, tili);
    EXPECT_EQ(Countdown(Producer::Farm, 1), "00:00:00");
    game.advance(1000);
    EXPECT_TRUE(Ready(Producer::Farm, 1));
}

TEST_F(PlotsTest, ASpeedUpAtZeroMakesReadyAndHarvestsInTheSameClick) {
    Started(Producer::Ranch, 2);
    SetCountdown(Producer::Ranch, 2, 0, 0, 0);
    // The bonus draw (none: 0.5 × 10 ≥ 1), then one kind a unit.
    std::vector<double> draws = {0.5};
    for (int u = 0; u < 10; ++u) draws.push_back(u < 4 ? 0.0 : 0.9);
    Script(draws);
    SpeedUpOrHarvest(game, Producer::Ranch, 2);
    EXPECT_FALSE(PlotRunning(game, Producer::Ranch, 2));
    EXPECT_FALSE(Ready(Producer::Ranch, 2));
    EXPECT_EQ(s.character.yuanbao, 995);
    EXPECT_EQ(CountOf("犀牛"), 4.0f + 0.0000101f);
    EXPECT_EQ(CountOf("棕熊"), 6.0f + 0.0000101f);
    EXPECT_EQ(Message(), "动物已放入背包");
    EXPECT_EQ(Harvest(Producer::Ranch, 2), "出栏");
}

TEST_F(PlotsTest, WithThreeFreeSlotsTheProductKeepsWaiting) {
    ReadyPlot(Producer::Farm, 0);
    LeaveFree(3);
    // Nothing is scripted: the refusal must come before any draw is taken.
    Script({});
    SpeedUpOrHarvest(game, Producer::Farm, 0);
    EXPECT_EQ(Message(), "请保证背包有4个空格！");
    EXPECT_TRUE(Ready(Producer::Farm, 0));
    EXPECT_EQ(StacksOf("植物"), 0);
}

TEST_F(PlotsTest, AFarmHarvestPutsHundredFiftyOnePlantsInAtMostThreeStacks) {
    ReadyPlot(Producer::Farm, 0);
    std::vector<double> draws = {0.5};  // 0.5 × 800 ≥ 1: no fruit
    // The draws cycle 0.1, 0.433, 0.767, one per kind, so 151 units split 51, 50, 50 into three
    // stacks.
    for (int u = 0; u < 151; ++u) draws.push_back((u % 3) / 3.0 + 0.1);
    ScriptedRandom& rng = Script(draws);
    SpeedUpOrHarvest(game, Producer::Farm, 0);
    // No value left over proves exactly 152 draws: the bonus draw plus one per unit.
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(StacksOf("植物"), 3);
    EXPECT_EQ(static_cast<int>(CountOf("小麦")), 51);
    EXPECT_EQ(static_cast<int>(CountOf("生姜")), 50);
    EXPECT_EQ(static_cast<int>(CountOf("土豆")), 50);
    EXPECT_EQ(Message(), "产品已放入背包");
    EXPECT_FALSE(Ready(Producer::Farm, 0));
    EXPECT_EQ(PlotPicture(s, Producer::Farm, 0), "\\pic\\produce\\空地.jpg");
}

TEST_F(PlotsTest, BonusItemsComeFirstWithTheirOwnDraws) {
    const struct {
        Producer p;
        int i;
        std::vector<double> bonus;  // the bonus draw and what the bonus draws
        const char* item;
        int count;
    } cases[] = {
        {Producer::Farm, 3, {0.0019, 0.6}, "内力果实", 1},       // 0.0019 × 500 < 1; element 2
        {Producer::Mine, 0, {0.04, 0.99}, "低级强化石", 4},      // 0.04 × 20 < 1; Int(0.99 × 3 + 2)
        {Producer::Mine, 2, {0.05, 0.0, 0.2}, "中级强化石", 2},  // count first, then Int(0.2 × 2 + 1)
        {Producer::Mine, 2, {0.05, 0.5, 0.7}, "高级强化石", 3},
        {Producer::Mine, 3, {0.19, 0.4}, "高级强化石", 3},
        {Producer::Ranch, 1, {0.06}, "偷金鼠", 1},  // 0.06 × 15 < 1; no draw of its own
    };
    for (const auto& c : cases) {
        // Emptied per case so CountOf sees only this harvest's items.
        for (int j = 0; j <= s.inventory.beibao_last; ++j) ClearBackpackSlot(s, j);
        ReadyPlot(c.p, c.i);
        std::vector<double> draws = c.bonus;
        // Farms draw for 151 units after the bonus values, mines and ranches for 10.
        draws.insert(draws.end(), c.p == Producer::Farm ? 151 : 10, 0.0);
        ScriptedRandom& rng = Script(draws);
        SpeedUpOrHarvest(game, c.p, c.i);
        EXPECT_EQ(rng.remaining(), 0u) << c.item;
        EXPECT_EQ(static_cast<int>(CountOf(c.item)), c.count) << c.item;
    }
}

TEST_F(PlotsTest, MineStonesJoinAStackOnlyWhileItStaysBelowOneHundredThousand) {
    s.inventory.beibao[3] = BuildItemRecord("低级强化石");
    // Ores from this first harvest go to slot 0, the first empty slot, as the second harvest
    // relies on.
    s.inventory.beibao_count[3] = 99997;  // + 3 would reach 100000: a new stack
    s.inventory.beibao[5] = BuildItemRecord("低级强化石");
    s.inventory.beibao_count[5] = 10;
    ReadyPlot(Producer::Mine, 0);
    std::vector<double> draws = {0.0, 0.5};  // a bonus of Int(0.5 × 3 + 2) = 3 stones
    draws.insert(draws.end(), 10, 0.0);
    Script(draws);
    SpeedUpOrHarvest(game, Producer::Mine, 0);
    EXPECT_EQ(s.inventory.beibao_count[3], 99997);
    EXPECT_EQ(s.inventory.beibao_count[5], 13);
    // Ten units of ore, one per 0.0 draw.
    EXPECT_EQ(static_cast<int>(CountOf("精铁矿")), 10);

    // Now both stone stacks sit at 99997, so three more stones must open a new stack.
    s.inventory.beibao_count[5] = 99997;
    ReadyPlot(Producer::Mine, 0);
    Script(draws);
    SpeedUpOrHarvest(game, Producer::Mine, 0);
    EXPECT_EQ(s.inventory.beibao_count[5], 99997);
    // Slot 0 holds the ores of the first harvest: the stones open a stack in slot 1, the first empty one.
    EXPECT_EQ(s.inventory.beibao[1].mingzi, "低级强化石");
    EXPECT_EQ(s.inventory.beibao_count[1], 3);
    EXPECT_EQ(ViewControl(s, "Lab_beibao(1)")->caption, "3");
}

TEST_F(PlotsTest, TheViewShowsEveryPlotsButtonsCountdownAndPicture) {
    // Opened but never started: the action caption reads 采矿 and the harvest button still shows 收矿.
    Opened(Producer::Mine, 3) = true;
    Started(Producer::Ranch, 1);
    // Farm plot 0 is still closed, so its action button offers opening.
    EXPECT_EQ(ViewControl(s, "Cmd_zhongzhi(0)")->caption, "开荒");
    EXPECT_EQ(ViewControl(s, "Cmd_caikuang(3)")->caption, "采矿");
    EXPECT_EQ(ViewControl(s, "Cmd_shoukuang(3)")->caption, "收矿");
    EXPECT_EQ(ViewControl(s, "Img_kuangshan(3)")->picture, "\\pic\\produce\\矿3.jpg");
    EXPECT_EQ(ViewControl(s, "Img_siyang(0)")->picture, "\\pic\\produce\\围栏.jpg");
    EXPECT_EQ(ViewControl(s, "Cmd_siyang(1)")->caption, "饲养");
    EXPECT_EQ(ViewControl(s, "Cmd_chulan(1)")->caption, "加速");
    EXPECT_EQ(ViewControl(s, "Lab_siyangtime(1)")->caption, "00:20:00");
    // 61 ticks take 00:20:00 down to 00:18:59.
    game.advance(61 * 1000);
    EXPECT_EQ(ViewControl(s, "Lab_siyangtime(1)")->caption, "00:18:59");
    // A plot never started shows a zeroed countdown.
    EXPECT_EQ(ViewControl(s, "Lab_zhongzhitime(2)")->caption, "00:00:00");
}

}  // namespace
}  // namespace mochuan::testing
