/*
 * Idles the saved character on every open map over a series of seeds, turns the runs into per-hour
 * yields, and prints them best first. The callback holds the save folder and loads the game once.
 * For each open map, in map-table order, it checks the options and plays every seed on that map.
 * YieldOf averages those runs, SortBestFirst orders the maps by experience, and YieldsToJson or
 * YieldsTable renders the result. Nothing is saved, and progress goes to stderr.
 */
#include "maps_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/random.h"
#include "run.h"
#include "seeds.h"
#include "sim_game.h"
#include "world/maps.h"

namespace mochuan::sim {
namespace {

struct MapsOptions {
    RunOptions run;
    double hours = 1;
    int seeds = 20;
    bool json = false;
};

// Columns on a terminal: a CJK character takes two, a byte of ASCII one.
size_t DisplayWidth(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The byte count comes from the UTF-8 lead byte. Two-byte sequences count as one column,
        // and three- or four-byte sequences count as two. For example, "刷怪" is 6 bytes and takes 4
        // columns.
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += bytes >= 3 ? 2 : 1;
        i += bytes;
    }
    return width;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    // The 64-byte buffer holds the values the table prints, which have at most two decimals.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

// `text` padded with blanks to `width` columns, on the left (right-aligned) or on the right.
std::string Pad(const std::string& text, size_t width, bool right_align) {
    const size_t used = DisplayWidth(text);
    // Text wider than `width` gets no blanks and is not cut. For example, "ab" padded to 5 columns
    // and right-aligned becomes "   ab".
    const std::string blanks(used < width ? width - used : 0, ' ');
    return right_align ? blanks + text : text + blanks;
}

}  // namespace

MapYield YieldOf(const std::string& map, const std::vector<nlohmann::json>& runs, double hours) {
    MapYield y;
    y.map = map;
    y.runs = static_cast<int>(runs.size());
    y.hours = hours;
    // With no runs or no hours, every rate stays at its default, which avoids a division by zero.
    if (runs.empty() || hours <= 0) return y;
    double victories = 0, defeats = 0, died = 0;
    for (const nlohmann::json& r : runs) {
        y.experience_per_hour += r.at("experience_gained").get<double>();
        y.gold_per_hour += r.at("gold_gained").get<double>();
        victories += r.at("victories").get<double>();
        const auto d = r.at("defeats").get<double>();
        defeats += d;
        // died counts runs that had at least one defeat, not the defeats themselves.
        died += d > 0;
    }
    const double n = static_cast<double>(runs.size());
    // Sums are averaged over runs and spread over hours. For example, two runs of 2 hours with 100
    // and 300 experience give 400 / (2·2) = 100 per hour.
    y.experience_per_hour /= n * hours;
    y.gold_per_hour /= n * hours;
    y.victories_per_hour = victories / (n * hours);
    y.defeats_per_hour = defeats / (n * hours);
    // For example, runs with 0 and 3 defeats give a death chance of 1/2 = 0.5.
    y.death_chance = died / n;
    // The value is a share of all fights over all runs. For example, 97 victories and 3 defeats
    // give 3/100 = 0.03, or 0 when no fight happened.
    y.defeats_per_fight = victories + defeats > 0 ? defeats / (victories + defeats) : 0;
    return y;
}

void SortBestFirst(std::vector<MapYield>& maps) {
    // Because the sort is stable, maps with equal experience per hour keep their map-table order.
    std::stable_sort(maps.begin(), maps.end(), [](const MapYield& a, const MapYield& b) {
        return a.experience_per_hour > b.experience_per_hour;
    });
}

nlohmann::json YieldsToJson(const std::vector<MapYield>& maps) {
    nlohmann::json out = nlohmann::json::array();
    for (const MapYield& y : maps) {
        out.push_back({{"map", y.map},
                       {"runs", y.runs},
                       {"hours", y.hours},
                       {"experience_per_hour", y.experience_per_hour},
                       {"gold_per_hour", y.gold_per_hour},
                       {"victories_per_hour", y.victories_per_hour},
                       {"defeats_per_hour", y.defeats_per_hour},
                       {"death_chance", y.death_chance},
                       {"defeats_per_fight", y.defeats_per_fight}});
    }
    return out;
}

std::string YieldsTable(const std::vector<MapYield>& maps) {
    const std::vector<std::string> heading = {"map",       "exp/h",        "gold/h",       "victories/h",
                                              "defeats/h", "death chance", "defeats/fight"};
    std::vector<std::vector<std::string>> rows = {heading};
    for (const MapYield& y : maps) {
        rows.push_back({y.map, Fixed(y.experience_per_hour, 0), Fixed(y.gold_per_hour, 0),
                        Fixed(y.victories_per_hour, 1), Fixed(y.defeats_per_hour, 2),
                        Fixed(100 * y.death_chance, 0) + "%", Fixed(100 * y.defeats_per_fight, 2) + "%"});
    }
    // Each column is as wide as its widest cell, heading included, measured in terminal columns so
    // that CJK map names line up.
    std::vector<size_t> widths(heading.size(), 0);
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += "  ";
            // The map column is left-aligned and every number column is right-aligned, with two
            // blanks between columns.
            out += Pad(row[c], widths[c], c > 0);
        }
        out += "\n";
    }
    return out;
}

void AddMapsCommand(CLI::App& app, int& exit_code) {
    // The options sit in a shared_ptr so that they stay valid when CLI11 runs the callback after
    // this function has returned.
    auto o = std::make_shared<MapsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "maps",
        "for the saved character, idle on every unlocked map for H hours over N seeds and show what each "
        "gives an hour, best map first. Nothing is saved.");
    cmd->add_option("--data-dir", o->run.data_dir, "folder that holds save/")->required();
    // One second to ten years: a run's length is rounded from this, which fails for huge values and NaN
    // (which a plain range lets through).
    cmd->add_option("--hours", o->hours, "hours of game time on each map (1 by default, 1/3600 to 87600)")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                double h = 0;
                // The whole text must parse as a number. Trailing characters, NaN and values
                // outside 1/3600 to 87600 return a message, and any non-empty message fails the
                // option.
                const auto res = std::from_chars(text.data(), text.data() + text.size(), h);
                const bool whole = res.ec == std::errc() && res.ptr == text.data() + text.size();
                return whole && h >= 1.0 / 3600 && h <= 87600.0 ? ""
                                                                : "hours from 1/3600 to 87600, not " + text;
            },
            "HOURS"));
    cmd->add_option("--seeds", o->seeds, "runs on each map, with seeds S, S+1, … (20 by default)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--seed", o->run.seed, "the first seed S");
    cmd->add_option("--wave-size", o->run.wave_size, "monsters a wave (刷怪数量)")->check(CLI::Range(1, 3));
    cmd->add_option("--jobs", o->run.jobs, "threads (the number of cores by default)")
        ->check(CLI::PositiveNumber);
    cmd->add_flag("--json", o->json, "print JSON instead of a table");
    AddIdleSettingOptions(*cmd, o->run);
    cmd->callback([o, &exit_code] {
        auto fail = [&exit_code](const std::string& message) {
            std::cerr << "mochuan-sim: " << message << "\n";
            exit_code = 1;
        };
        const HeldSaveFolder held(o->run.data_dir, false);
        if (held.refused()) return fail(held.error());
        // Without --seed, a system seed is drawn. Every map then plays the same seeds first,
        // first+1, …, so the maps are compared on the same draws.
        const uint64_t first = o->run.seed ? *o->run.seed : SystemSeed();
        auto loaded = MakeSimGame(o->run.data_dir, first);
        if (auto problem = LoadForPlay(*loaded)) return fail(*problem);
        RunOptions run = o->run;
        // Hours are rounded to whole game seconds. For example, 1.5 gives 5400 and 1/3600 gives 1.
        run.seconds = static_cast<int64_t>(std::llround(o->hours * 3600));
        const int jobs = run.jobs > 0 ? run.jobs : DefaultJobs();
        std::vector<std::string> open;
        for (size_t k = 0; k < kMaps.size(); ++k) {
            if (MapOpen(loaded->state.world, static_cast<int>(k))) open.emplace_back(kMaps[k].name);
        }
        std::vector<MapYield> yields;
        for (const std::string& map : open) {
            run.map = map;
            // The check runs per map because run.map changes. Any failure stops the command before
            // anything is printed to stdout.
            if (auto problem = CheckRunOptions(*loaded, run)) return fail(*problem);
            yields.push_back(YieldOf(map, PlaySeeds(*loaded, run, first, o->seeds, jobs), o->hours));
            // Progress goes to stderr, so the JSON or table on stdout stays intact.
            std::cerr << "maps: " << yields.size() << "/" << open.size() << " " << map << " done\n";
        }
        SortBestFirst(yields);
        if (o->json) {
            // The first seed is echoed so that a run without --seed can be repeated.
            const nlohmann::json out{{"hours", o->hours},
                                     {"seeds", o->seeds},
                                     {"first_seed", first},
                                     {"wave_size", run.wave_size},
                                     {"maps", YieldsToJson(yields)}};
            std::cout << out.dump(2) << "\n";
        } else {
            std::cout << YieldsTable(yields);
        }
    });
}

}  // namespace mochuan::sim
