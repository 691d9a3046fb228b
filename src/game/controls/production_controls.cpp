// The rows and the view of the page 生产: four farm, four mine and four ranch plots, each with its action
// button, its harvest button, its countdown label and its picture.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "engine/game.h"
#include "production/plots.h"

namespace mochuan {
namespace {

// The controls of one producer, by the names the game gives them.
struct PlotControls {
    Producer producer;
    std::string_view action;
    std::string_view harvest;
    std::string_view countdown;
    std::string_view picture;
    std::string_view action_help;
    std::string_view harvest_help;
    bool any_button;  // the action answers the release of any mouse button
};

constexpr PlotControls kPlotControls[] = {
    {Producer::Farm, "Cmd_zhongzhi", "Cmd_shouhuo", "Lab_zhongzhitime", "Img_tiandi",
     "田地 (index 0..3): 开荒 opens the plot, then 种植 plants (any mouse button)",
     "田地 (index 0..3): 加速 (5 ingots, 5 minutes) while growing, 收获 when ripe", true},
    {Producer::Mine, "Cmd_caikuang", "Cmd_shoukuang", "Lab_caikuangtime", "Img_kuangshan",
     "矿山 (index 0..3): 开山 opens the plot, then 采矿 mines",
     "矿山 (index 0..3): 加速 (5 ingots, 5 minutes) while mining, 收矿 when done", false},
    {Producer::Ranch, "Cmd_siyang", "Cmd_chulan", "Lab_siyangtime", "Img_siyang",
     "牧场 (index 0..3): 开圈 opens the plot, then 饲养 raises animals",
     "牧场 (index 0..3): 加速 (5 ingots, 5 minutes) while raising, 出栏 when grown", false},
};

template <Producer P>
void Act(Game& g, int, const ControlInput& in) {
    PressPlotAction(g, P, in.index);
}

template <Producer P>
void Reap(Game& g, int, const ControlInput& in) {
    SpeedUpOrHarvest(g, P, in.index);
}

constexpr ControlHandler kActions[] = {Act<Producer::Farm>, Act<Producer::Mine>, Act<Producer::Ranch>};
constexpr ControlHandler kHarvests[] = {Reap<Producer::Farm>, Reap<Producer::Mine>, Reap<Producer::Ranch>};

}  // namespace

void AddProductionRows(std::vector<ControlRow>& t) {
    for (const PlotControls& c : kPlotControls) {
        const auto k = static_cast<size_t>(c.producer);
        Row action = Row(c.action, c.action_help).Indexed(0, kPlotCount - 1).On(E::Click, kActions[k]);
        if (c.any_button) action.On(E::RightClick, kActions[k]);
        t.push_back(action);
        t.push_back(Row(c.harvest, c.harvest_help).Indexed(0, kPlotCount - 1).On(E::Click, kHarvests[k]));
    }
}

void ProductionView(const GameState& s, ViewOut& out) {
    for (const PlotControls& c : kPlotControls) {
        for (int i = 0; i < kPlotCount; ++i) {
            out.Caption(c.action, PlotActionCaption(s, c.producer, i), i);
            out.Caption(c.harvest, PlotHarvestCaption(s, c.producer, i), i);
            out.Caption(c.countdown, PlotCountdownText(s, c.producer, i), i);
            out.Add(c.picture, i).picture = PlotPicture(s, c.producer, i);
        }
    }
}

}  // namespace mochuan
