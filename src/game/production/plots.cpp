/*
 * Runs the farm, mine and ranch plots from two tables. kProducers holds each producer's timers,
 * captions, pictures, level limits, yields and bonus; kTerms holds each plot index's price,
 * stamina and countdown length. A plot is opened by OpenPlot and runs under its one-second timer
 * after StartProduction. It waits once ProductionTick counts it down, and Harvest empties it
 * again. Per-plot state lives in GameState (opened, zhuangtai, countdown, jiasu), while running is
 * the timer's enabled flag in game.clock.
 */
#include "production/plots.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/items.h"
#include "core/number_text.h"
#include "engine/game.h"
#include "inventory/backpack.h"

namespace mochuan {
namespace {

using enum ItemId;
// zhuangtai's value for a waiting product; 0 means none waits.
constexpr int16_t kTrue = -1;

// What a harvest may add beside the main yield.
enum class Bonus : uint8_t { Fruit, Stones, Rat };

// Everything that tells one producer from another; every step reads its producer's row.
struct ProducerRow {
    std::array<TimerId, kPlotCount> timers;
    std::string_view closed_caption;
    std::string_view opened_caption;
    std::string_view harvest_caption;
    std::string_view closed_picture;
    std::array<std::string_view, kPlotCount> opened_picture;
    std::array<int, kPlotCount> level;
    std::array<std::string_view, kPlotCount> level_message;
    std::string_view gold_message;
    std::string_view waiting_message;
    std::string_view running_message;
    std::string_view harvested_message;
    // Units of the main yield that one harvest places: 151 on the farm, 10 on the mine and ranch.
    int units;
    std::array<std::array<ItemId, 3>, kPlotCount> kinds;
    // Farm plot 0 with odds 800 gets its bonus when r is below 0.00125; mine plot 3 with odds 5
    // gets it when r is below 0.2.
    std::array<int, kPlotCount> bonus_odds;  // the bonus comes when r × odds < 1
    Bonus bonus;
};

// clang-format off
constexpr std::array<ProducerRow, kProducerCount> kProducers = {{
    {{TimerId::Tim_zhongzhi0, TimerId::Tim_zhongzhi1, TimerId::Tim_zhongzhi2, TimerId::Tim_zhongzhi3},
     "开荒", "种植", "收获",
     "\\pic\\produce\\菜地.jpg",
     {"\\pic\\produce\\空地.jpg", "\\pic\\produce\\空地.jpg", "\\pic\\produce\\空地.jpg", "\\pic\\produce\\空地.jpg"},
     {15, 30, 45, 60},
     {"未达到15级", "未达到30级", "未达到45级", "未达到60级！"},
     "金币不足100000!",  // the farm's own narrow "!"
     "你有未收获的产品！", "有作物在生长！", "产品已放入背包",
     151,
     {{{Xiaomai, Shengjiang, Tudou}, {Taozi, Pingguo, Xigua}, {Mangguo, Xiangjiao, Putao}, {Hamigua, Mihoutao, Songzi}}},
     {800, 700, 600, 500},
     Bonus::Fruit},
    {{TimerId::Tim_caikuang0, TimerId::Tim_caikuang1, TimerId::Tim_caikuang2, TimerId::Tim_caikuang3},
     "开山", "采矿", "收矿",
     "\\pic\\produce\\采矿.jpg",
     {"\\pic\\produce\\矿0.jpg", "\\pic\\produce\\矿1.jpg", "\\pic\\produce\\矿2.jpg", "\\pic\\produce\\矿3.jpg"},
     {30, 50, 70, 90},
     {"未达到30级", "未达到50级", "未达到70级", "未达到90级！"},
     "金币不足100000！",
     "你有未收获的矿产！", "正在采矿！", "矿石已放入背包",
     10,
     {{{Jingtiekuang, Qianxikuang, Jingjinkuang}, {Shuiyinkuang, Huangjingkuang, Zijingkuang},
       {Feicuikuang, Lanbaoshi, Hupokuang}, {Tianwaishi, Kongjingshi, Kongqueshi}}},
     {20, 15, 10, 5},
     Bonus::Stones},
    {{TimerId::Tim_siyang0, TimerId::Tim_siyang1, TimerId::Tim_siyang2, TimerId::Tim_siyang3},
     "开圈", "饲养", "出栏",
     "\\pic\\produce\\围栏.jpg",
     {"\\pic\\produce\\牧场.jpg", "\\pic\\produce\\牧场.jpg", "\\pic\\produce\\牧场.jpg", "\\pic\\produce\\牧场.jpg"},
     {30, 50, 70, 90},
     {"未达到30级", "未达到50级", "未达到70级", "未达到90级！"},
     "金币不足100000！",
     "你有未收获的动物！", "正在饲养！", "动物已放入背包",
     10,
     {{{Ji, Niu, Yang}, {Wugui, Chuanshanjia, Daxiang}, {Xiniu, Lu, Zongxiong}, {Yangtuo, Dujiaoshou, Qilin}}},
     {20, 15, 10, 5},
     Bonus::Rat},
}};
// clang-format on

// What the same plot index costs and runs on every producer.
struct PlotTerms {
    bool gold;  // priced in gold, else in ingots
    float price;
    std::string_view money_message;  // ingot plots; gold is the producer's own message
    float stamina;
    std::string_view stamina_message;
    int16_t minutes;
};

// Row i applies to plot i of every producer. Plot 0 leaves money_message empty because OpenPlot
// shows the producer's gold_message for gold prices.
constexpr std::array<PlotTerms, kPlotCount> kTerms = {{
    {true, 100000, "", 1, "体力不足1！", 10},
    {false, 5000, "元宝不足5000！", 2, "体力不足2！", 20},
    {false, 10000, "元宝不足10000！", 4, "体力不足4！", 30},
    {false, 20000, "元宝不足20000！", 8, "体力不足8！", 40},
}};

constexpr std::array<ItemId, 3> kStones = {DijiQianghuashi, ZhongjiQianghuashi, GaojiQianghuashi};

// Ingots taken by each speed-up press, whatever it shortens.
constexpr float kSpeedUpIngots = 5;
// Harvest places nothing unless at least this many backpack slots are empty.
constexpr int kFreeSlotsForHarvest = 4;

const ProducerRow& RowOf(Producer p) {
    return kProducers[static_cast<size_t>(p)];
}

size_t At(int i) {
    return static_cast<size_t>(i);
}

bool CountdownAboveZero(const Countdown& c) {
    return c.shi > 0 || c.fen > 0 || c.miao > 0;
}

// Scales rng().next() by k and rounds down. Callers use the result as an index into tables of k
// entries (four fruits, three kinds, two upper stones).
int Draw(Game& game, int k) {
    return static_cast<int>(std::floor(game.rng().next() * k));
}

// The mine's stones go in together: onto a stack that stays below 100000 with them, else a new stack.
void PlaceStones(GameState& s, ItemId stone, int n) {
    for (int j = 0; j <= s.inventory.beibao_last && j < kBackpackSlots; ++j) {
        if (!s.inventory.beibao[At(j)].empty() && IsItem(s.inventory.beibao[At(j)], stone) &&
            s.inventory.beibao_count[At(j)] < 100000.0f - static_cast<float>(n)) {
            s.inventory.beibao_count[At(j)] += static_cast<float>(n);
            s.touch(dirty::kBackpack);
            return;
        }
    }
    // With no matching stack the stones start a new one; with no empty slot either, nothing is
    // placed.
    if (const std::optional<int> e = FindEmptySlot(s.inventory)) {
        s.inventory.beibao[At(*e)] = BuildItemRecord(stone);
        s.inventory.beibao_count[At(*e)] = static_cast<float>(n);
        s.touch(dirty::kBackpack);
    }
}

void AddBonus(Game& game, const ProducerRow& row, int i) {
    GameState& s = game.state;
    switch (row.bonus) {
        case Bonus::Fruit:
            PlaceUnit(s, kFruits[At(Draw(game, 4))]);
            break;
        case Bonus::Stones: {
            const int n = Draw(game, 3) + 2;
            ItemId stone = kStones[0];
            // Plot 0 keeps the low stone, plot 1 takes the middle one, plot 2 draws middle or
            // high, and plot 3 takes the high one.
            if (i == 1) stone = kStones[1];
            if (i == 2) stone = kStones[At(Draw(game, 2) + 1)];
            if (i == 3) stone = kStones[2];
            PlaceStones(s, stone, n);
            break;
        }
        case Bonus::Rat:
            PlaceUnit(s, Toujinshu);
            break;
    }
}

void Harvest(Game& game, const ProducerRow& row, int i, Plot& plot) {
    GameState& s = game.state;
    // The slot check comes before any random draw, so a refused harvest uses no draws and the
    // product keeps waiting.
    if (CountEmptySlots(s.inventory) < kFreeSlotsForHarvest) {
        ShowMessage(s, "请保证背包有4个空格！");
        return;
    }
    // The draw order is fixed: this bonus draw, then the bonus's own draws, then one draw per
    // unit.
    const double r = game.rng().next();
    if (r * row.bonus_odds[At(i)] < 1) AddBonus(game, row, i);
    // A harvest is many units of three kinds: each kind's record is built once.
    std::array<ItemRecord, 3> records;
    for (size_t k = 0; k < records.size(); ++k) records[k] = BuildItemRecord(row.kinds[At(i)][k]);
    for (int u = 0; u < row.units; ++u) PlaceUnit(s, records[At(Draw(game, 3))]);
    ShowMessage(s, std::string(row.harvested_message));
    // The plot returns to empty; its timer was stopped when the product became ready.
    plot.zhuangtai = 0;
    s.touch(dirty::kProduction | dirty::kBackpack);
}

}  // namespace

Plot& PlotAt(GameState& s, Producer p, int i) {
    return s.plots[static_cast<size_t>(p)][At(i)];
}

const Plot& PlotAt(const GameState& s, Producer p, int i) {
    return s.plots[static_cast<size_t>(p)][At(i)];
}

TimerId PlotTimer(Producer p, int i) {
    return RowOf(p).timers[At(i)];
}

bool PlotRunning(const Game& game, Producer p, int i) {
    return game.clock.enabled(PlotTimer(p, i));
}

void PressPlotAction(Game& game, Producer p, int i) {
    // opened chooses the action, so OpenPlot is reached only for a closed plot and never charges
    // twice.
    if (PlotAt(game.state, p, i).opened) {
        StartProduction(game, p, i);
    } else {
        OpenPlot(game, p, i);
    }
}

void OpenPlot(Game& game, Producer p, int i) {
    GameState& s = game.state;
    const ProducerRow& row = RowOf(p);
    const PlotTerms& terms = kTerms[At(i)];
    // Level is checked before money, so a player short of both sees the level message.
    if (s.character.dengji < static_cast<float>(row.level[At(i)])) {
        ShowMessage(s, std::string(row.level_message[At(i)]));
        return;
    }
    // A reference into the character, so the deduction below lands on the currency plot i is
    // priced in; the price is taken only after both checks pass.
    float& money = terms.gold ? s.character.jinbi : s.character.yuanbao;
    if (money < terms.price) {
        ShowMessage(s, std::string(terms.gold ? row.gold_message : terms.money_message));
        return;
    }
    PlotAt(s, p, i).opened = true;
    money -= terms.price;
    s.touch(dirty::kProduction | dirty::kStats);
}

void StartProduction(Game& game, Producer p, int i) {
    GameState& s = game.state;
    const ProducerRow& row = RowOf(p);
    const PlotTerms& terms = kTerms[At(i)];
    Plot& plot = PlotAt(s, p, i);
    // Refusals come in this order: a waiting product, a running timer, then stamina; only the
    // first one is shown.
    if (plot.zhuangtai != 0) {
        ShowMessage(s, std::string(row.waiting_message));
        return;
    }
    // The timer, not the harvest button's caption: a speed-up to the last seconds shows the harvest caption
    // while the plot still runs, and starting it again would throw its product away.
    if (PlotRunning(game, p, i)) {
        ShowMessage(s, std::string(row.running_message));
        return;
    }
    // Exactly enough stamina is allowed: 4 stamina for plot 2 leaves 0.
    if (s.character.tili_now - terms.stamina < 0) {
        ShowMessage(s, std::string(terms.stamina_message));
        return;
    }
    s.character.tili_now -= terms.stamina;
    plot.countdown.shi = 0;
    plot.countdown.fen = terms.minutes;
    plot.countdown.miao = 0;
    game.clock.start(row.timers[At(i)]);
    // With jiasu set, the harvest button offers the speed-up for as long as the countdown runs.
    plot.jiasu = true;
    s.touch(dirty::kProduction | dirty::kStats);
}

void ProductionTick(Game& game, Producer p, int i) {
    GameState& s = game.state;
    const ProducerRow& row = RowOf(p);
    Plot& plot = PlotAt(s, p, i);
    s.touch(dirty::kProduction);
    if (CountdownAboveZero(plot.countdown)) {
        // One second off, with borrowing: 0:10:00 becomes 0:09:59, and 1:00:00 becomes 0:59:59.
        if (plot.countdown.miao > 0) {
            --plot.countdown.miao;
        } else {
            plot.countdown.miao = 59;
            if (plot.countdown.fen > 0) {
                --plot.countdown.fen;
            } else {
                plot.countdown.fen = 59;
                --plot.countdown.shi;
            }
        }
        return;
    }
    // The product becomes ready on the tick after the countdown shows 00:00:00, not on the tick
    // that reaches it.
    plot.zhuangtai = kTrue;
    game.clock.stop(row.timers[At(i)]);
    plot.jiasu = false;
}

void SpeedUpOrHarvest(Game& game, Producer p, int i) {
    GameState& s = game.state;
    const ProducerRow& row = RowOf(p);
    Plot& plot = PlotAt(s, p, i);
    // Once the balance is at least 5, ingots are taken in every branch, even the one that only
    // ends an already-zero countdown.
    if (plot.jiasu) {
        if (s.character.yuanbao < kSpeedUpIngots) {
            ShowMessage(s, "元宝不足！");
        } else {
            if (CountdownAboveZero(plot.countdown)) {
                // Minutes drop by five and seconds stay: 0:07:30 becomes 0:02:30.
                if (plot.countdown.fen >= 5) {
                    plot.countdown.fen = static_cast<int16_t>(plot.countdown.fen - 5);
                } else {
                    plot.countdown.fen = 0;
                    plot.countdown.miao = 0;
                    plot.jiasu = false;  // the next tick makes the plot ready
                }
            } else {
                // An already-zero countdown is made ready here, so the check below harvests in the
                // same press.
                plot.zhuangtai = kTrue;
                game.clock.stop(row.timers[At(i)]);
                plot.jiasu = false;
            }
            s.character.yuanbao -= kSpeedUpIngots;
            s.touch(dirty::kStats);
        }
        s.touch(dirty::kProduction);
    }
    // Reached on every press; with nothing waiting, the press does no more than any speed-up
    // above.
    if (plot.zhuangtai != 0) Harvest(game, row, i, plot);
}

std::string PlotActionCaption(const GameState& s, Producer p, int i) {
    const ProducerRow& row = RowOf(p);
    return std::string(PlotAt(s, p, i).opened ? row.opened_caption : row.closed_caption);
}

std::string PlotHarvestCaption(const GameState& s, Producer p, int i) {
    const ProducerRow& row = RowOf(p);
    // The caption follows jiasu alone, so it can show the harvest caption while the timer still
    // runs.
    return PlotAt(s, p, i).jiasu ? "加速" : std::string(row.harvest_caption);
}

std::string PlotCountdownText(const GameState& s, Producer p, int i) {
    const Countdown& c = PlotAt(s, p, i).countdown;
    return ClockText(c.shi, c.fen, c.miao);
}

std::string PlotPicture(const GameState& s, Producer p, int i) {
    const ProducerRow& row = RowOf(p);
    return std::string(PlotAt(s, p, i).opened ? row.opened_picture[At(i)] : row.closed_picture);
}

void SetAllPlotsIdle(Game& game) {
    GameState& s = game.state;
    for (const ProducerRow& row : kProducers) {
        // Every plot timer of every producer stops, whether or not its plot is opened.
        for (const TimerId id : row.timers) game.clock.stop(id);
    }
    for (auto& producer : s.plots) {
        // Only opened survives; every other member of the plot takes its default value.
        for (Plot& plot : producer) plot = Plot{.opened = plot.opened};
    }
    s.touch(dirty::kProduction);
}

}  // namespace mochuan
