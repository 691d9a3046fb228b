/*
 * Builds, once, the table of every control the game answers. Each row holds a name, the window it
 * lives in, an optional index range, a fixed argument, and a handler for each event it takes.
 * SendControl finds a row by name, checks the event and the index, passes over controls whose
 * window is hidden, and then calls the handler. Press does the same but throws on a refusal.
 * ControlName and SplitControlName turn a name and index into "name(index)" and back.
 */
#include "controls/control_table.h"

#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "controls/row_builder.h"
#include "core/dialog.h"
#include "core/name_table.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "idle/challenge_guard.h"
#include "idle/idle_loop.h"
#include "inventory/equipment_slots.h"
#include "inventory/item_card.h"
#include "inventory/warehouse.h"
#include "offline/offline_options.h"
#include "world/maps.h"

namespace mochuan {
namespace {

// The order must follow ControlEvent's numbering: EventVerb indexes this array by the enum value,
// and EventFromVerb casts the position back.
constexpr std::array<std::string_view, kControlEventCount> kVerbs = {"Click",     "RightClick", "DoubleClick",
                                                                     "MouseMove", "Type",       "Close"};

// A box of the idle-settings window kept beside the save, and the number box that goes with it.
template <void (*Toggle)(GameState&), void (*Type)(GameState&, std::string_view)>
void AddPreference(std::vector<ControlRow>& t, std::string_view box, std::string_view box_help,
                   std::string_view number, std::string_view number_help) {
    // Toggle and Type are template arguments, so the lambdas call them without capturing anything.
    t.push_back(Row(box, box_help)
                    .In(ControlWindow::IdleSettings)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { Toggle(g.state); }));
    t.push_back(
        Row(number, number_help)
            .In(ControlWindow::IdleSettings)
            .On(E::TextChanged, [](Game& g, int, const ControlInput& in) { Type(g.state, in.text); }));
}

// Rows appear in Controls() in the order they are pushed here.
std::vector<ControlRow> BuildTable() {
    std::vector<ControlRow> t;
    // The page 人物: idling and the wave size.
    t.push_back(
        Row("Cmd_kaishiguaji", "开始挂机 / 停止挂机").On(E::Click, [](Game& g, int, const ControlInput&) {
            ToggleIdle(g);
        }));
    // "挂机设置" answers the release of any mouse button.
    constexpr ControlHandler kOpenSettings = [](Game& g, int, const ControlInput&) { OpenIdleSettings(g); };
    // One handler serves both Click and RightClick, so releasing either button opens the window.
    t.push_back(Row("Cmd_guajishezhi", "挂机设置: open the idle settings")
                    .On(E::Click, kOpenSettings)
                    .On(E::RightClick, kOpenSettings));
    t.push_back(
        Row("Opt_shuaguai", "刷怪数量 1, 2, 3 (index 0..2): monsters a wave when idling starts")
            .Indexed(0, 2)
            .On(E::Click, [](Game& g, int, const ControlInput& in) { SetWaveSize(g, in.index + 1); }));
    // The worn equipment: hovering a piece shows its card, which brings more than nine stars back to nine.
    t.push_back(
        Row("Pic_zhuangbei",
            "the worn equipment (index 0..9): hovering shows the card, RightClick takes it off")
            .Indexed(0, kEquipSlots - 1)
            .On(E::MouseMove, [](Game& g, int, const ControlInput& in) { ShowWornCard(g.state, in.index); })
            .On(E::RightClick,
                [](Game& g, int, const ControlInput& in) { TakeOffEquipment(g.state, in.index); }));
    AddSkillRows(t);
    AddAchievementRows(t);

    AddMapRows(t);

    AddInventoryRows(t);
    AddShopRows(t);
    AddWorkbenchRows(t);
    AddProductionRows(t);

    // The window 挂机设置.
    for (const IdleCheckInfo& box : kIdleChecks) {
        // Every box shares the same lambda; `Arg` stores the box's id, and the handler gets it
        // back as `b`.
        t.push_back(Row(box.control, box.caption)
                        .In(ControlWindow::IdleSettings)
                        .Arg(static_cast<int>(box.id))
                        .On(E::Click, [](Game& g, int b, const ControlInput&) {
                            const auto id = static_cast<IdleCheck>(b);
                            // Flips the stored state rather than reading the box, so two clicks
                            // always return to the start.
                            SetIdleCheck(g, id, !IdleCheckOn(g.state, id));
                        }));
    }
    AddPreference<ToggleOfflinePlay, TypeOfflineCap>(
        t, "Chk_lixian", "离线挂机: at the next start, play the time the game was closed", "Txt_lixian",
        "最多补 __ 小时: the most hours one start plays offline (1..99)");
    AddPreference<ToggleWinChanceFloor, TypeWinChanceFloor>(
        t, "Chk_shenglv", "胜率低于: 自动Boss / 自动副本 pass over likely defeats", "Txt_shenglv",
        "__ %时不自动挑战: the least win chance (1..99)");
    // This number has no box beside it, so it is added apart from AddPreference.
    t.push_back(Row("Txt_shengming", "the HP threshold of 当生命< __ %时用生命药剂")
                    .In(ControlWindow::IdleSettings)
                    .On(E::TextChanged,
                        [](Game& g, int, const ControlInput& in) { SetHpThresholdText(g, in.text); }));
    t.push_back(Row("Cmd_guajibaocun", "保存设置: apply the idle settings and close the window")
                    .In(ControlWindow::IdleSettings)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { ApplyIdleSettings(g); }));
    // Closing the window keeps the settings as they are, while 保存设置 applies them first.
    t.push_back(
        Row("Frm_guajishezhi", "the idle settings window; Close is its close box (keeps the settings)")
            .In(ControlWindow::IdleSettings)
            .On(E::Close, [](Game& g, int, const ControlInput&) { CloseIdleSettings(g); }));

    // The message dialog: "确定" closes it, "解锁" buys the next backpack slot.
    t.push_back(Row("OKButton", "确定 / 解锁 of the message dialog")
                    .In(ControlWindow::Dialog)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { PressDialogOk(g.state); }));
    t.push_back(Row("CancelButton", "取消 of the message dialog")
                    .In(ControlWindow::Dialog)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { CloseDialog(g.state); }));

    // The menu 系统.
    t.push_back(Row("存档", "menu 系统 > 存档 (Ctrl+S)").On(E::Click, [](Game& g, int, const ControlInput&) {
        SaveByHand(g);
    }));
    t.push_back(Row("读档", "menu 系统 > 读档 (Ctrl+R)").On(E::Click, [](Game& g, int, const ControlInput&) {
        LoadByHand(g);
    }));
    t.push_back(Row("退出", "menu 系统 > 退出 (Ctrl+X): save and end the game")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { ExitGame(g); }));

    AddTongjiRows(t);
    return t;
}

const std::vector<ControlRow>& Table() {
    // A function-local static is built on the first call only. Its rows are never changed
    // afterwards, so the row pointers that FindControl keeps stay valid.
    static const std::vector<ControlRow> table = BuildTable();
    return table;
}

}  // namespace

// The Main window is always shown; the other windows follow their visibility flags in the state.
bool ControlWindowShown(const GameState& s, ControlWindow window) {
    switch (window) {
        case ControlWindow::Main:
            return true;
        case ControlWindow::ItemMenu:
            return s.screen.youjian_visible;
        case ControlWindow::TakeOut:
            return s.screen.quchu_visible;
        case ControlWindow::Dialog:
            return s.screen.dialog.visible;
        case ControlWindow::IdleSettings:
            return s.screen.guaji_shezhi.visible;
        case ControlWindow::Tongji:
            return s.screen.tongji.visible;
    }
    // Reached only by a value outside the named windows, which then counts as hidden.
    return false;
}

std::string_view EventVerb(ControlEvent event) {
    return kVerbs[static_cast<size_t>(event)];
}

std::optional<ControlEvent> EventFromVerb(std::string_view verb) {
    for (size_t i = 0; i < kVerbs.size(); ++i) {
        if (kVerbs[i] == verb) return static_cast<ControlEvent>(i);
    }
    return std::nullopt;
}

std::span<const ControlRow> Controls() {
    return Table();
}

const ControlRow* FindControl(std::string_view name) {
    // Players who script, and the campaign, press thousands of controls a game day: looked up by name at
    // once.
    static const NameTable<const ControlRow*> by_name = [] {
        std::vector<std::pair<std::string_view, const ControlRow*>> names;
        for (const ControlRow& row : Table()) names.emplace_back(row.name, &row);
        return NameTable<const ControlRow*>(names);
    }();
    const ControlRow* const* found = by_name.Find(name);
    // Returns null for an unknown name, which CheckRowEvent turns into "is not a control".
    return found ? *found : nullptr;
}

std::string ControlName(std::string_view name, int index) {
    std::string out(name);
    // A negative index means the control is not indexed: ("Pic_zhuangbei", 3) gives
    // "Pic_zhuangbei(3)", and index −1 gives the bare name.
    if (index >= 0) out += "(" + std::to_string(index) + ")";
    return out;
}

// "Lab_chengjiu(4)" gives ("Lab_chengjiu", 4). Any malformed ending keeps the whole text as the
// name with index −1.
std::pair<std::string_view, int> SplitControlName(std::string_view full) {
    if (full.size() < 3 || full.back() != ')') return {full, -1};
    const size_t open = full.rfind('(');
    // "(3)" has nothing before the bracket, so it stays a plain name.
    if (open == std::string_view::npos || open == 0) return {full, -1};
    int index = 0;
    const char* first = full.data() + open + 1;
    const char* last = full.data() + full.size() - 1;
    const auto res = std::from_chars(first, last, index);
    // This refuses "a()" (empty), "a(1x)" (trailing text) and "a(-2)" (negative).
    if (res.ec != std::errc() || res.ptr != last || first == last || index < 0) return {full, -1};
    return {full.substr(0, open), index};
}

namespace {

// Why `event` with `index` cannot be played on `row`, the row of `name` (null for none); nothing when it can.
std::optional<std::string> CheckRowEvent(const ControlRow* row, std::string_view name, ControlEvent event,
                                         int index) {
    // The text is made only for a refusal: a good click costs no allocation.
    auto quoted = [name] { return "\"" + std::string(name) + "\""; };
    // The checks run in order and the first failure is the answer. Example: Pic_zhuangbei with
    // index 10 gives "index 10 of "Pic_zhuangbei" is outside 0..9".
    if (row == nullptr) return quoted() + " is not a control";
    if (!row->Takes(event)) return quoted() + " does not take " + std::string(EventVerb(event));
    if (!row->indexed() && index >= 0) return quoted() + " has no index";
    if (row->indexed() && index < 0) {
        return quoted() + " needs an index " + std::to_string(row->first) + ".." + std::to_string(row->last);
    }
    if (row->indexed() && (index < row->first || index > row->last)) {
        return "index " + std::to_string(index) + " of " + quoted() + " is outside " +
               std::to_string(row->first) + ".." + std::to_string(row->last);
    }
    return std::nullopt;
}

}  // namespace

// Gives the same verdict as SendControl but plays nothing and needs no game.
std::optional<std::string> CheckControlEvent(std::string_view name, ControlEvent event, int index) {
    return CheckRowEvent(FindControl(name), name, event, index);
}

std::optional<std::string> SendControl(Game& game, std::string_view name, ControlEvent event, int index,
                                       std::string_view text) {
    const ControlRow* found = FindControl(name);
    if (auto problem = CheckRowEvent(found, name, event, index)) return problem;
    const ControlRow& row = *found;
    // A press on a hidden window is dropped quietly and returns no problem, unlike the refusals
    // above.
    if (!ControlWindowShown(game.state, row.window)) return std::nullopt;
    // The handler gets the row's fixed argument and the press's index and text.
    if (const ControlHandler handler = row.Handler(event)) handler(game, row.arg, ControlInput{index, text});
    return std::nullopt;
}

void Press(Game& game, std::string_view name, ControlEvent event, int index, std::string_view text) {
    if (auto refused = SendControl(game, name, event, index, text)) {
        // Only refusals throw; a press dropped because its window is hidden does not.
        throw std::logic_error("a press the table refuses: " + *refused);
    }
}

}  // namespace mochuan
