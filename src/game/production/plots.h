// The farm, mine and ranch plots: four plots each, opened once for gold or ingots, then run for stamina on a
// countdown that ingots can shorten, and harvested into the backpack. The three producers share every step;
// only their tables differ.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "engine/clock.h"

namespace mochuan {

class Game;

/// The three producers of the page 生产.
enum class Producer : uint8_t { Farm, Mine, Ranch };
/// Plot i of a producer.
Plot& PlotAt(GameState& s, Producer p, int i);
const Plot& PlotAt(const GameState& s, Producer p, int i);

/// The one-second timer of plot i: Tim_zhongzhi(i), Tim_caikuang(i), Tim_siyang(i).
TimerId PlotTimer(Producer p, int i);

/// Whether plot i runs: its timer does, whatever its buttons read.
bool PlotRunning(const Game& game, Producer p, int i);

/// The action button ("开荒"/"种植", "开山"/"采矿", "开圈"/"饲养"): opens a closed plot, starts an open one.
void PressPlotAction(Game& game, Producer p, int i);

/// Opens plot i: refused below its level, then without its price (100000 gold for plot 0, 5000, 10000 or
/// 20000 ingots for plots 1..3); otherwise takes the price and opens it for good.
void OpenPlot(Game& game, Producer p, int i);

/// Starts plot i: refused while a product waits, while the plot runs, or without the stamina (1, 2, 4, 8);
/// otherwise takes the stamina and starts a countdown of 10, 20, 30 or 40 minutes, and the harvest button
/// reads "加速".
void StartProduction(Game& game, Producer p, int i);

/// One tick of plot i's timer: the countdown goes down a second; at 00:00:00 the product is ready, the
/// timer stops and the harvest button reads its harvest caption again.
void ProductionTick(Game& game, Producer p, int i);

/// The harvest button. While it reads "加速": 5 ingots take 5 minutes off (less than 5 minutes left: the
/// countdown drops to zero and the button reads the harvest caption; already zero: the product is ready at
/// once); "元宝不足！" below 5 ingots. Then, with a product waiting and 4 free backpack slots, the harvest:
/// the bonus draw first, then one draw of the kind for each unit of the main yield.
void SpeedUpOrHarvest(Game& game, Producer p, int i);

/// The handler of one plot's timer, for the timer table.
template <Producer P, int I>
void PlotTimerTick(Game& game) {
    ProductionTick(game, P, I);
}

/// The caption of the action button of plot i: closed or opened.
std::string PlotActionCaption(const GameState& s, Producer p, int i);
/// The caption of the harvest button of plot i: "加速" while it reads so, else "收获", "收矿" or "出栏".
std::string PlotHarvestCaption(const GameState& s, Producer p, int i);
/// The countdown label of plot i as hh:mm:ss.
std::string PlotCountdownText(const GameState& s, Producer p, int i);
/// The picture of plot i: the closed picture, or the opened one.
std::string PlotPicture(const GameState& s, Producer p, int i);

/// Every plot idle: timers stopped, countdowns at 00:00:00, no product waiting, the harvest buttons read
/// their harvest caption.
void SetAllPlotsIdle(Game& game);

}  // namespace mochuan
