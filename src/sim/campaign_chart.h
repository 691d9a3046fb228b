// The campaign's chart: the level and the maps open over game days, the median over the seeds with the band
// from p10 to p90, as an SVG picture any browser shows.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace mochuan::sim {

/// One figure over game hours 0, 1, … across the runs.
struct HourlySpread {
    std::vector<double> p10, p50, p90;
};

/// The level (`event` "level") or the count of open maps (`event` "map", 尚武村 counted) of each run at
/// every whole game hour from 0 to `hours`, read from the runs' timelines, and its spread over the runs.
HourlySpread SpreadByHour(const std::vector<nlohmann::json>& runs, const std::string& event, int hours);

/// The SVG of a campaign's output (`CampaignJson`): two panels over its days, level and maps open.
std::string CampaignChartSvg(const nlohmann::json& campaign);

}  // namespace mochuan::sim
