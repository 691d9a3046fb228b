/*
 * Turns the game state into the values the rules set on the window's controls, keyed by the game's
 * control names. Each section function writes one area's controls through a ViewOut that appends
 * to a vector. kSections pairs each function with the dirty areas that change it. ViewControls
 * runs only the sections whose areas meet the requested mask, and runs the fixed texts only on a
 * full refresh. The sections run in table order, so the output keeps the order of the window's
 * areas.
 */
#include "controls/control_view.h"

#include <cmath>

#include "controls/control_table.h"
#include "controls/view_out.h"
#include "core/kinds.h"
#include "core/number_text.h"
#include "core/stats.h"
#include "crafting/enhancement.h"
#include "idle/idle_loop.h"
#include "inventory/backpack.h"
#include "progress/progress_log.h"
#include "world/maps.h"
#include "world/monster_waves.h"

namespace mochuan {

namespace {

// The character panel and the battle frame's portrait: what ShowStats writes.
void Character(const GameState& s, ViewOut& out) {
    // ShowStats formats every panel text once; the table of name and field pointers lets the loop
    // below write all the plain labels in one pass, and the pointers into p stay valid until the
    // function returns.
    const StatsPanel p = ShowStats(s);
    const std::pair<const char*, const std::string*> labels[] = {
        {"Lab_zhaojia", &p.zhaojia},     {"Lab_neili", &p.neili},         {"Lab_tizhi", &p.tizhi},
        {"Lab_minjie", &p.minjie},       {"Lab_pugong", &p.pugong},       {"Lab_waigong", &p.waigong},
        {"Lab_neigong", &p.neigong},     {"Lab_mingzhong", &p.mingzhong}, {"Lab_baoji", &p.baoji},
        {"Lab_baoshang", &p.baoshang},   {"Lab_pufang", &p.pufang},       {"Lab_waifang", &p.waifang},
        {"Lab_neifang", &p.neifang},     {"Lab_shanbi", &p.shanbi},       {"Lab_kangbao", &p.kangbao},
        {"Lab_jianshang", &p.jianshang}, {"Lab_dengji", &p.dengji},       {"lab_shengwang", &p.shengwang},
    };
    for (const auto& [name, text] : labels) out.Caption(name, *text);
    out.Caption("lab_shengming", p.shengming);
    // Each panel bar is sent with its computed width and kPanelBarTwips as the full width, so the
    // window can scale it.
    out.Bar("lab_shengming_now", p.shengming_bar, kPanelBarTwips);
    out.Caption("lab_jingyan", p.jingyan);
    out.Bar("lab_jingyan_now", p.jingyan_bar, kPanelBarTwips);
    out.Caption("Lab_tili", p.tili);
    out.Bar("lab_tili_now", p.tili_bar, kPanelBarTwips);
    // Each currency shows in two places.
    for (int k = 0; k < 2; ++k) {
        // The same text is written twice, as "Lab_jinbi(0)" and "Lab_jinbi(1)", once for each
        // place the currency shows.
        out.Caption("Lab_jinbi", p.jinbi, k);
        out.Caption("Lab_yuanbao", p.yuanbao, k);
    }
    // The width comes from BarWidth over the current and maximum HP, measured against
    // kHeroBarFull.
    out.Bar("Lab_zhujue_now", BarWidth(s.character.shengming_now, s.character.shengming_max, kHeroBarFull),
            kHeroBarFull);
    out.Caption("Label1(35)", std::string(GongfaOf(s.character.gongfa).label));
    // The battle frame's figures over the last ten minutes of game time.
    out.Caption("Lab_jindu", RatesLine(RatesOf(s)));
    // A portrait path is built only for gongfa 1 to 4; any other value sends an empty path, so no
    // portrait shows.
    out.Add("Img_zhujue").picture =
        s.character.gongfa >= 1 && s.character.gongfa <= 4
            ? "\\pic\\touxiang\\" + std::string(GongfaOf(s.character.gongfa).portrait)
            : "";
}

void Monsters(const GameState& s, ViewOut& out) {
    for (int k = 0; k < kMonsterSlots; ++k) {
        const MonsterDisplay& m = s.screen.guaiwu_display[static_cast<size_t>(k)];
        // The caption, bar and picture are copied from the screen's per-slot display record and
        // are not recomputed here.
        out.Caption("Lab_guaiwu", m.caption, k);
        ControlValue& bar = out.Add("Lab_guaiwu_now", k);
        bar.width = m.bar;
        bar.full = kMonsterBarFull;
        out.Add("Img_guaiwu", k).picture = m.picture;
    }
}

void IdlePotions(const GameState& s, ViewOut& out) {
    for (int k = 0; k < kIdlePotionSlots; ++k) {
        out.Caption("Lab_guajiyao", CountText(s.inventory.guajiyao_count[static_cast<size_t>(k)]), k);
        // The text box of a potion slot is visible only while that slot holds no item.
        out.Add("Txt_guajiyao", k).visible = s.inventory.guajiyao[static_cast<size_t>(k)].empty();
    }
}

void IdleSettingsWindow(const GameState& s, ViewOut& out) {
    // Only the option whose index equals s.fight.shuaguai is ticked; a value outside
    // 0..kMonsterSlots-1 leaves every option unticked.
    for (int k = 0; k < kMonsterSlots; ++k) out.Add("Opt_shuaguai", k).value = s.fight.shuaguai == k;
    for (const IdleCheckInfo& box : kIdleChecks) out.Add(box.control).value = IdleCheckOn(s, box.id);
    out.Add("Chk_lixian").value = s.offline.enabled;
    out.Caption("Txt_lixian", std::to_string(s.offline.cap_hours));
    out.Add("Chk_shenglv").value = s.shenglv_xiaxian.enabled;
    out.Caption("Txt_shenglv", std::to_string(s.shenglv_xiaxian.percent));
    out.Caption("Txt_shengming", s.screen.guaji_shezhi.shengming_text);
    // The frame's visibility comes from state, but its controls are still filled while it is
    // hidden.
    out.Add("Frm_guajishezhi").visible = s.screen.guaji_shezhi.visible;
}

void Dialog(const GameState& s, ViewOut& out) {
    out.Caption("Lab_duihua", s.screen.dialog.text);
    out.Caption("OKButton", s.screen.dialog.ok_caption());
    out.Add("Dialog").visible = s.screen.dialog.visible;
}

void FixedTexts(const GameState&, ViewOut& out) {
    out.Caption("Label1(46)", kEnhancementHelp);
}

// A section ties one fill function to the dirty bits that should trigger it.
struct Section {
    dirty::Areas areas;  // the dirty areas that change these controls; 0: fixed, shown once
    void (*fill)(const GameState&, ViewOut&);
};

// AchievementView is listed under two bits, so a stats change also refreshes it.
constexpr Section kSections[] = {
    {dirty::kStats, Character},
    {dirty::kMaps, MapView},
    {dirty::kMonsters, Monsters},
    {dirty::kSkills, SkillView},
    {dirty::kBackpack, BackpackView},
    {dirty::kWarehouse, WarehouseView},
    {dirty::kShops, ShopView},
    {dirty::kWorkbench, WorkbenchView},
    {dirty::kEnhanceResult, EnhanceResultView},
    {dirty::kProduction, ProductionView},
    {dirty::kAchievements | dirty::kStats, AchievementView},
    {dirty::kIdlePotions, IdlePotions},
    {dirty::kIdleSettings, IdleSettingsWindow},
    {dirty::kDialog, Dialog},
    {dirty::kTongji, TongjiView},
    {0, FixedTexts},
};

}  // namespace

std::vector<ControlValue> ViewControls(const GameState& s, dirty::Areas areas) {
    std::vector<ControlValue> values;
    ViewOut out(values);
    for (const Section& section : kSections) {
        // For example, areas == kStats runs Character and AchievementView. FixedTexts, whose mask
        // is 0, runs only when areas is exactly kAll.
        const bool wanted = section.areas == 0 ? areas == dirty::kAll : (areas & section.areas) != 0;
        if (wanted) section.fill(s, out);
    }
    return values;
}

std::optional<ControlValue> ViewControl(const GameState& s, std::string_view name) {
    // This builds the whole view on each call and returns the first value whose name matches. An
    // indexed control must be asked for with its index, as in "Lab_jinbi(0)".
    for (ControlValue& v : ViewControls(s)) {
        if (v.name == name) return std::move(v);
    }
    return std::nullopt;
}

}  // namespace mochuan
