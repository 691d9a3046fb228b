/*
 * Reads a script of player commands, checks every line before any of it plays, then plays it on a
 * loaded game and saves. ParseScript splits each line into words, finds its command in kCommands,
 * runs the command's check and keeps a ScriptStep. RunScript later calls each step's run, which
 * dereferences the optionals its check proved present, so runs must only see checked words.
 * AddScriptCommand registers `script`, builds its help from kCommands and the control table, and
 * parses the script before holding the folder; a bad script exits with 2, other failures with 1.
 */
#include "script.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "controls/control_table.h"
#include "idle/idle_loop.h"
#include "sim_game.h"
#include "state_json.h"
#include "world/maps.h"
#include "world/tongji.h"

namespace mochuan::sim {
namespace {

// Wraps in double quotes with no escaping; used only for messages.
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Every check returns an empty string for good arguments and a reason otherwise.
std::string NoArgs(const ScriptArgs& a) {
    return a.empty() ? "" : "takes no arguments";
}

// The whole text must be a finite number: "2.5" gives 2.5, while "2s", "nan" and "inf" give
// nothing.
std::optional<double> Number(std::string_view text) {
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string OneMap(const ScriptArgs& a) {
    if (a.size() != 1) return "expects one map name";
    if (!MapIndex(a[0])) return Quoted(a[0]) + " is not a map";
    return "";
}

// Only the exact words 1, 2 and 3 pass; "01" or "2.0" are refused.
std::string OneWaveSize(const ScriptArgs& a) {
    if (a.size() != 1 || (a[0] != "1" && a[0] != "2" && a[0] != "3")) return "expects 1, 2 or 3";
    return "";
}

std::optional<bool> OnOff(std::string_view word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

std::string CheckBox(const ScriptArgs& a) {
    if (a.size() != 2) return "expects a box and on or off";
    if (!IdleCheckFromName(a[0])) return Quoted(a[0]) + " is not a box of the idle settings";
    if (!OnOff(a[1])) return "expects on or off, not " + Quoted(a[1]);
    return "";
}

// No argument is allowed and types an empty text.
std::string ThresholdText(const ScriptArgs& a) {
    return a.size() <= 1 ? "" : "expects at most one text";
}

std::string Seconds(const ScriptArgs& a) {
    if (a.size() != 1) return "expects a number of seconds";
    const auto v = Number(a[0]);
    if (!v || *v < 0) return Quoted(a[0]) + " is not a number of seconds";
    // The bound keeps advance's conversion to milliseconds, at most 1e15, well inside a 64-bit
    // integer.
    if (*v > 1e12) return "too many seconds";
    return "";
}

// One event on a control, as the words of a script line name it: "NAME INDEX" or "NAME(INDEX)", then the
// text of Type.
struct ControlTarget {
    std::string name;
    int index = -1;
    std::string text;
};

// The index comes from "NAME(INDEX)" or else from the next word, which is read as an index only
// when the control is known, indexed and has no inline index. "Opt_shuaguai 2" gives index 2;
// "Type Txt_shengming 50" leaves the index at -1 and makes 50 the text. CheckControlEvent then
// decides whether the control takes this event at that index.
std::optional<ControlTarget> Target(ControlEvent event, const ScriptArgs& a, std::string& problem) {
    if (a.empty()) {
        problem = "expects a control";
        return std::nullopt;
    }
    const auto [name, inline_index] = SplitControlName(a[0]);
    ControlTarget target{std::string(name), inline_index, {}};
    size_t next = 1;
    const ControlRow* row = FindControl(target.name);
    if (row != nullptr && row->indexed() && target.index < 0 && next < a.size()) {
        const auto index = Number(a[next]);
        // A number with a fraction such as 1.5 is not an index.
        if (!index || *index != std::floor(*index)) {
            problem = Quoted(a[next]) + " is not an index";
            return std::nullopt;
        }
        target.index = static_cast<int>(*index);
        ++next;
    }
    // Only Type takes a text word, after any index; a missing text leaves it empty.
    if (event == ControlEvent::TextChanged && next < a.size()) target.text = a[next++];
    if (next < a.size()) {
        problem = "has a word too many: " + Quoted(a[next]);
        return std::nullopt;
    }
    if (auto bad = CheckControlEvent(target.name, event, target.index)) {
        problem = *bad;
        return std::nullopt;
    }
    return target;
}

template <ControlEvent E>
std::string CheckEvent(const ScriptArgs& a) {
    std::string problem;
    Target(E, a, problem);
    return problem;
}

template <ControlEvent E>
void PlayEvent(Game& g, const ScriptArgs& a) {
    std::string problem;
    const ControlTarget t = *Target(E, a, problem);
    Press(g, t.name, E, t.index, t.text);
}

// The verbs of the control table first, then the older commands, which play the same controls. A command
// plays only once its check passed, and the older ones play the table's own names: the table refuses none of
// them, so what they return is dropped, `(void)`.
constexpr ScriptCommand kCommands[] = {
    {"Click", "Click CONTROL [INDEX]", "click a control (Cmd_kaishiguaji, Opt_shuaguai 2, Chk_fuben, 存档 …)",
     CheckEvent<ControlEvent::Click>, PlayEvent<ControlEvent::Click>},
    {"RightClick", "RightClick CONTROL [INDEX]", "release the right mouse button over a control",
     CheckEvent<ControlEvent::RightClick>, PlayEvent<ControlEvent::RightClick>},
    {"DoubleClick", "DoubleClick CONTROL [INDEX]", "double-click a control",
     CheckEvent<ControlEvent::DoubleClick>, PlayEvent<ControlEvent::DoubleClick>},
    {"MouseMove", "MouseMove CONTROL [INDEX]", "move the mouse over a control (Pic_zhuangbei 0)",
     CheckEvent<ControlEvent::MouseMove>, PlayEvent<ControlEvent::MouseMove>},
    {"Type", "Type CONTROL [INDEX] [TEXT]", "make TEXT the text of a text box (none empties it)",
     CheckEvent<ControlEvent::TextChanged>, PlayEvent<ControlEvent::TextChanged>},
    {"Close", "Close CONTROL", "the close box of a window (Frm_guajishezhi)", CheckEvent<ControlEvent::Close>,
     PlayEvent<ControlEvent::Close>},
    {"SelectMap", "SelectMap MAP", "Click the button of the map named MAP", OneMap,
     [](Game& g, const ScriptArgs& a) { PressClick(g, kMaps[static_cast<size_t>(*MapIndex(a[0]))].button); }},
    {"ToggleIdle", "ToggleIdle", "Click Cmd_kaishiguaji (开始挂机 / 停止挂机)", NoArgs,
     [](Game& g, const ScriptArgs&) { PressClick(g, "Cmd_kaishiguaji"); }},
    {"SetWaveSize", "SetWaveSize 1|2|3", "Click Opt_shuaguai (刷怪数量) N-1", OneWaveSize,
     [](Game& g, const ScriptArgs& a) { PressClick(g, "Opt_shuaguai", a[0][0] - '1'); }},
    {"OpenIdleSettings", "OpenIdleSettings", "Click Cmd_guajishezhi (挂机设置)", NoArgs,
     [](Game& g, const ScriptArgs&) { PressClick(g, "Cmd_guajishezhi"); }},
    {"SetIdleCheck", "SetIdleCheck BOX on|off",
     "Click a box of the idle settings unless it already is so; BOX is its caption (使用攻击药剂, 普通装备, "
     "自动Boss, …) or control name",
     CheckBox,
     [](Game& g, const ScriptArgs& a) {
         // Both optionals are known to be set: CheckBox accepted the box name and the on or off
         // word.
         const IdleCheck box = *IdleCheckFromName(a[0]);
         if (IdleCheckOn(g.state, box) != *OnOff(a[1]))
             PressClick(g, kIdleChecks[static_cast<size_t>(box)].control);
     }},
    {"SetHpThreshold", "SetHpThreshold [TEXT]", "Type Txt_shengming (当生命<  %时用生命药剂)", ThresholdText,
     [](Game& g, const ScriptArgs& a) {
         // Without an argument the box is emptied.
         Press(g, "Txt_shengming", ControlEvent::TextChanged, -1, a.empty() ? "" : a[0]);
     }},
    {"ApplyIdleSettings", "ApplyIdleSettings", "Click Cmd_guajibaocun (保存设置)", NoArgs,
     [](Game& g, const ScriptArgs&) { PressClick(g, "Cmd_guajibaocun"); }},
    {"advance", "advance SECONDS", "let SECONDS of game time pass", Seconds,
     [](Game& g, const ScriptArgs& a) { g.advance(std::llround(*Number(a[0]) * 1000)); }},
};

// Splits on spaces and tabs only; runs of them produce no empty words, and a line of blanks gives
// none.
ScriptArgs Words(std::string_view line) {
    ScriptArgs words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

std::span<const ScriptCommand> ScriptCommands() {
    return kCommands;
}

// On the first bad line `error` is set and an empty list returned. `line` counts every line read,
// blank and comment lines included, so reported numbers match the file.
std::vector<ScriptStep> ParseScript(std::istream& in, std::optional<ScriptError>& error) {
    std::vector<ScriptStep> steps;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Drops the carriage return of Windows line ends so the last word compares cleanly.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        ScriptArgs words = Words(text);
        // A comment is a line whose first word starts with '#'; a '#' later in a line is an
        // ordinary word.
        if (words.empty() || words[0].starts_with('#')) continue;
        const ScriptCommand* command = nullptr;
        for (const ScriptCommand& c : kCommands) {
            if (c.name == words[0]) command = &c;
        }
        if (!command) {
            error = ScriptError{line, "unknown command " + Quoted(words[0])};
            return {};
        }
        // The command word is removed so checks and runs see its arguments only.
        words.erase(words.begin());
        if (std::string problem = command->check(words); !problem.empty()) {
            error = ScriptError{line, std::string(command->name) + " " + problem +
                                          " (usage: " + std::string(command->usage) + ")"};
            return {};
        }
        steps.push_back(ScriptStep{line, command, std::move(words)});
    }
    return steps;
}

void RunScript(Game& game, const std::vector<ScriptStep>& steps) {
    // Steps play in file order; an exit requested by one step stops the rest.
    for (const ScriptStep& step : steps) {
        // After 退出 the game has ended: what follows is not played.
        if (game.state.session.exit_requested) break;
        step.command->run(game, step.args);
    }
}

void AddScriptCommand(CLI::App& app, int& exit_code) {
    struct Options {
        std::string data_dir;
        std::optional<uint64_t> seed;
        std::string file;
        bool tongji = false;
    };
    auto o = std::make_shared<Options>();
    std::string help =
        "play player commands from FILE (- for standard input), save, and print the state as JSON.\n"
        "Commands, one a line (# starts a comment):";
    for (const ScriptCommand& c : kCommands)
        help += "\n  " + std::string(c.usage) + "  - " + std::string(c.help);
    help += "\nControls and the events they take:";
    // Each control is listed with its index range, when indexed, and the verbs of the events it
    // takes.
    for (const ControlRow& row : Controls()) {
        help += "\n  " + std::string(row.name);
        if (row.indexed()) help += " " + std::to_string(row.first) + ".." + std::to_string(row.last);
        for (size_t e = 0; e < kControlEventCount; ++e) {
            if (row.takes[e]) help += " " + std::string(EventVerb(static_cast<ControlEvent>(e)));
        }
        help += "  - " + std::string(row.help);
    }
    CLI::App* cmd = app.add_subcommand("script", help);
    cmd->add_option("--data-dir", o->data_dir, "folder that holds save/")->required();
    cmd->add_option("--seed", o->seed, "seed of the game's random draws");
    cmd->add_option("FILE", o->file, "the script, or - for standard input")->required();
    cmd->add_flag("--tongji", o->tongji, "open the designers' window 统计 first, as mochuan --tongji does");
    cmd->callback([o, &exit_code] {
        // Opened only for a named file; "-" reads standard input instead.
        std::ifstream file;
        if (o->file != "-") {
            file.open(o->file);
            if (!file) {
                std::cerr << "mochuan-sim: cannot read the script " << o->file << "\n";
                exit_code = 1;
                return;
            }
        }
        std::istream& in = o->file == "-" ? std::cin : file;
        std::optional<ScriptError> error;
        const std::vector<ScriptStep> steps = ParseScript(in, error);
        // A bad script fails with exit code 2 before the folder is held or any game loaded.
        if (error) {
            std::cerr << "mochuan-sim: script line " << error->line << ": " << error->message << "\n";
            exit_code = 2;
            return;
        }
        const HeldSaveFolder held(o->data_dir, false);
        if (held.refused()) {
            std::cerr << "mochuan-sim: " << held.error() << "\n";
            exit_code = 1;
            return;
        }
        auto game = MakeSimGame(o->data_dir, o->seed);
        if (auto problem = LoadForPlay(*game)) {
            std::cerr << "mochuan-sim: " << *problem << "\n";
            exit_code = 1;
            return;
        }
        game->settings.write_files = false;  // one save at the end, not one a minute
        // 统计 is opened before the first step plays.
        if (o->tongji) OpenTongji(game->state);
        RunScript(*game, steps);
        const nlohmann::json played = StateToJson(*game);  // the state as played, working slots and all
        // The state is printed only if the final save succeeds.
        if (auto problem = SaveAfterPlay(*game)) {
            std::cerr << "mochuan-sim: " << *problem << "\n";
            exit_code = 1;
            return;
        }
        std::cout << played.dump(2) << "\n";
    });
}

}  // namespace mochuan::sim
