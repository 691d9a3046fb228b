/*
 * Turns a campaign's JSON output into an SVG picture of two stacked panels. RunByHour walks one
 * run's timeline once and samples, at each whole game hour, either the last level reached or the
 * running count of open maps. SpreadByHour gathers those samples across all runs and takes p10,
 * p50 and p90 at every hour. Panel scales one spread into its own plot area and writes the band,
 * the median line, the frame and the tick labels. CampaignChartSvg reads days, runs and gongfa,
 * sizes the picture and draws the level panel above the map panel.
 */
#include "campaign_chart.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/kinds.h"
#include "saved/json_number.h"
#include "seeds.h"

namespace mochuan::sim {
namespace {

// Layout in SVG pixels: the picture is 720 wide, each plot is 240 high, 60 is kept on the left for
// tick labels, 40 above the first panel for its title, and 60 between the two panels.
constexpr double kWidth = 720, kPanelHeight = 240, kLeft = 60, kRight = 20, kTop = 40, kGap = 60;

// A value at every hour, the count so far of a run's events (a map) or the last value (a level).
std::vector<double> RunByHour(const nlohmann::json& run, const std::string& event, int hours) {
    // Every hour starts from 1: level 1 before any level event, and one map open before any map
    // event, so the starting map is counted.
    const bool level = event == "level";
    std::vector<double> out(static_cast<size_t>(hours) + 1, 1.0);
    double now = 1;
    const nlohmann::json& timeline = run.at("timeline");
    // `e` is not reset between hours, so the timeline has to be ordered by seconds, and each event
    // is read once. An event at exactly 3600 seconds counts at hour 1. With map events at 1800 and
    // 3600, hour 0 gives 2 and hour 1 gives 3.
    size_t e = 0;
    for (int h = 0; h <= hours; ++h) {
        for (; e < timeline.size() && timeline[e].at("seconds").get<double>() <= h * 3600.0; ++e) {
            if (timeline[e].at("event") != event) continue;
            // A level event replaces the value with its own; any other matching event adds one to
            // the count.
            now = level ? timeline[e].at("value").get<double>() : now + 1;
        }
        out[static_cast<size_t>(h)] = now;
    }
    return out;
}

// Six significant digits keep coordinates short: 123.456789 prints as "123.457".
std::string Number(double v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

// One panel: the band, the median line, the axes with their ticks, and the title.
void Panel(std::ostringstream& svg, const HourlySpread& s, double top, const std::string& title,
           double days) {
    // A little room above the highest band, in whole units.
    const double hi = std::ceil(std::max(1.0, *std::max_element(s.p90.begin(), s.p90.end())) * 1.1);
    // The axis always starts at zero. Forcing `hi` to at least 1 keeps `hi - lo` from being zero.
    // With a highest p90 of 42, hi = ceil(46.2) = 47.
    const double lo = 0;
    const double plot_w = kWidth - kLeft - kRight, plot_h = kPanelHeight;
    const size_t n = s.p50.size();
    // Hour 0 sits at the left edge and the last hour at the right edge. A single sample is pinned
    // to the left edge, which avoids dividing by zero.
    auto x = [&](size_t h) {
        return kLeft + (n > 1 ? plot_w * static_cast<double>(h) / static_cast<double>(n - 1) : 0);
    };
    // SVG's y grows downward, so the value is inverted: hi maps to `top` and 0 maps to `top +
    // plot_h`.
    auto y = [&](double v) { return top + plot_h - plot_h * (v - lo) / (hi - lo); };
    svg << "<text x=\"" << kLeft << "\" y=\"" << top - 10 << "\" font-size=\"14\">" << title << "</text>\n";
    svg << "<polygon fill=\"#9ecae1\" fill-opacity=\"0.6\" stroke=\"none\" points=\"";
    // The band is one closed polygon: the p90 points go left to right, then the p10 points come
    // back right to left.
    for (size_t h = 0; h < n; ++h) svg << Number(x(h)) << "," << Number(y(s.p90[h])) << " ";
    // `h-- > 0` counts from n-1 down to 0 without the unsigned index wrapping.
    for (size_t h = n; h-- > 0;) svg << Number(x(h)) << "," << Number(y(s.p10[h])) << " ";
    svg << "\"/>\n<polyline fill=\"none\" stroke=\"#08519c\" stroke-width=\"2\" points=\"";
    for (size_t h = 0; h < n; ++h) svg << Number(x(h)) << "," << Number(y(s.p50[h])) << " ";
    svg << "\"/>\n";
    svg << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plot_w << "\" height=\"" << plot_h
        << "\" fill=\"none\" stroke=\"#444\"/>\n";
    // Five ticks up the side, one a day along the bottom (or every few days when there are many).
    for (int k = 0; k <= 4; ++k) {
        // Ticks fall at quarter steps and are printed rounded to one decimal: with hi = 47 they
        // read 0, 11.8, 23.5, 35.3 and 47.
        const double v = lo + (hi - lo) * k / 4;
        // The +4 moves the label's baseline so the text sits roughly centred on its tick.
        svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << Number(y(v) + 4)
            << "\" font-size=\"11\" text-anchor=\"end\">" << Number(std::round(v * 10) / 10) << "</text>\n";
    }
    // A label every `step` days keeps at most about 16 labels: 10 days give step 1, and 40 days
    // give ceil(2.67) = 3, labelled 0, 3, …, 39.
    const int step = std::max(1, static_cast<int>(std::ceil(days / 15)));
    for (int d = 0; d <= static_cast<int>(days); d += step) {
        // The 1e-9 floor keeps a zero-day campaign from dividing by zero; only day 0 is drawn
        // then, at the left edge.
        const double px = kLeft + plot_w * d / std::max(days, 1e-9);
        svg << "<text x=\"" << Number(px) << "\" y=\"" << top + plot_h + 16
            << "\" font-size=\"11\" text-anchor=\"middle\">" << d << "</text>\n";
    }
}

}  // namespace

// Each run is sampled to hours + 1 values first. Then, for each hour, that hour's values across
// the runs are sorted and the three quantiles are read from them.
HourlySpread SpreadByHour(const std::vector<nlohmann::json>& runs, const std::string& event, int hours) {
    HourlySpread out;
    std::vector<std::vector<double>> by_run;
    for (const nlohmann::json& run : runs) by_run.push_back(RunByHour(run, event, hours));
    for (int h = 0; h <= hours; ++h) {
        std::vector<double> values;
        for (const auto& r : by_run) values.push_back(r[static_cast<size_t>(h)]);
        std::sort(values.begin(), values.end());
        out.p10.push_back(Quantile(values, 0.1));
        out.p50.push_back(Quantile(values, 0.5));
        out.p90.push_back(Quantile(values, 0.9));
    }
    return out;
}

std::string CampaignChartSvg(const nlohmann::json& campaign) {
    const auto days = campaign.at("days").get<double>();
    // Partial hours round up: 1.5 days give 36 hours, and 0.01 days give 1 hour.
    const int hours = static_cast<int>(std::ceil(days * 24));
    const auto runs = campaign.at("runs").get<std::vector<nlohmann::json>>();
    // 40 + 2·240 + 60 + 50 = 630 pixels; the last 50 hold the lower panel's day labels and the
    // axis caption.
    const double height = kTop + 2 * kPanelHeight + kGap + 50;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // Clamping gongfa to 0..4 means an out-of-range value read from a file still names a path
    // instead of indexing past the table.
    const std::string path = std::string(
        GongfaOf(static_cast<uint8_t>(std::clamp(WholeNumber<int>(campaign.at("gongfa")), 0, 4))).word);
    const std::string seeds = std::to_string(runs.size()) + " seeds";
    Panel(svg, SpreadByHour(runs, "level", hours), kTop,
          path + ": level over game days (median, p10–p90), " + seeds, days);
    Panel(svg, SpreadByHour(runs, "map", hours), kTop + kPanelHeight + kGap,
          path + ": maps open over game days (median, p10–p90)", days);
    // The caption is centred under the plot width: x = 60 + 640 / 2 = 380.
    svg << "<text x=\"" << kLeft + (kWidth - kLeft - kRight) / 2 << "\" y=\"" << height - 12
        << "\" font-size=\"12\" text-anchor=\"middle\">game days</text>\n</svg>\n";
    return svg.str();
}

}  // namespace mochuan::sim
