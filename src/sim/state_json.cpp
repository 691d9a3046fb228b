/*
 * Turns a game's state into one JSON object for the simulator to print: saved variables under
 * their own names, working slots, plot timers, the fight frame, idle settings, the clock and what
 * each window control shows. Records go through their field tables via FieldsJson, with every
 * Single passed through SingleForJson so floats print in their shortest form. Fixed arrays go
 * through Singles, Plain or Records, which can skip leading entries or stop at a count. Several
 * structs are flattened straight into the top level with update or PutCountdown.
 */
#include "state_json.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "controls/control_view.h"
#include "core/part_fields.h"
#include "core/record_fields.h"
#include "core/stats.h"
#include "idle/idle_loop.h"
#include "production/plots.h"
#include "saved/field_json.h"

namespace mochuan {

using nlohmann::json;

double SingleForJson(float v) {
    char buf[32];
    // to_chars on a float writes the shortest text that reads back as the same float; reading that
    // text as a double keeps those digits instead of widening the float's binary value.
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, written.ptr, d);  // not strtod: the locale could make it stop at the point
    return d;
}

namespace {

template <typename T, size_t N>
json Singles(const std::array<T, N>& values, size_t from = 0) {
    json a = json::array();
    // `from` skips leading entries: arrays read with from 1, such as ditu_jiesuo, show no entry 0.
    for (size_t i = from; i < N; ++i) a.push_back(SingleForJson(values[i]));
    return a;
}

template <typename T, size_t N>
json Plain(const std::array<T, N>& values, size_t from = 0) {
    json a = json::array();
    for (size_t i = from; i < N; ++i) a.push_back(values[i]);
    return a;
}

template <typename R, size_t N>
json Records(const std::array<R, N>& records, size_t count = N) {
    json a = json::array();
    // `count` stops at the used length, such as the open backpack slots; a count above N is held
    // at N.
    for (size_t i = 0; i < count && i < N; ++i) a.push_back(ToJson(records[i]));
    return a;
}

// Every field of a record under its name; Singles in their shortest form.
template <class R, size_t N>
json RecordJson(const R& r, const std::array<RecordField<R>, N>& fields) {
    return FieldsJson(r, fields, SingleForJson);
}

// A countdown's fields side by side under `prefix`: boss_lengque_shi, boss_lengque_fen, …
void PutCountdown(json& j, const std::string& prefix, const Countdown& c) {
    const json fields = RecordJson(c, kCountdownFields);
    // Each field name is appended to the prefix, so the countdown's fields sit beside the other
    // top-level keys instead of in a nested object.
    for (const auto& [name, value] : fields.items()) j[prefix + name] = value;
}

}  // namespace

json ToJson(const ItemRecord& r) {
    return RecordJson(r, kItemFields);
}

json ToJson(const SkillRecord& r) {
    return RecordJson(r, kSkillFields);
}

json ToJson(const MonsterRecord& r) {
    return RecordJson(r, kMonsterFields);
}

json ControlsToJson(const GameState& s) {
    json controls = json::object();
    for (const ControlValue& v : ViewControls(s)) {
        json c = json::object();
        // Each key is written only when the view sets it, so a control's object holds only the
        // properties its view gives.
        if (v.caption) c["caption"] = *v.caption;
        if (v.width) {
            c["width"] = *v.width;
            // `full` appears only together with `width`.
            c["full"] = v.full;
        }
        if (v.visible) c["visible"] = *v.visible;
        if (v.value) c["value"] = *v.value;
        if (v.colour) {
            char rgb[8];
            // Six lower-case hex digits after '#', so 0xff8000 gives "#ff8000"; the buffer holds
            // '#', six digits and the terminator.
            std::snprintf(rgb, sizeof rgb, "#%06x", static_cast<unsigned>(*v.colour));
            c["colour"] = rgb;
        }
        if (v.picture) c["picture"] = *v.picture;
        controls[v.name] = std::move(c);
    }
    return controls;
}

json StateToJson(const Game& game) {
    const GameState& s = game.state;
    auto f = SingleForJson;
    // beibao_last is used as an index, so beibao_last 19 gives 20 entries in beibao and
    // beibao_count.
    const size_t open = static_cast<size_t>(s.inventory.beibao_last) + 1;
    json j;
    // The character's fields go straight to the top level, not under a key; a later key with the
    // same name would overwrite one of them.
    j.update(RecordJson(s.character, kCharacterFields));
    j["stats"] = RecordJson(s.stats, kDerivedStatFields);

    j["beibao_last"] = s.inventory.beibao_last;
    j["beibao"] = Records(s.inventory.beibao, open);
    json counts = json::array();
    for (size_t i = 0; i < open; ++i) counts.push_back(f(s.inventory.beibao_count[i]));
    j["beibao_count"] = counts;
    j["beibao_jiesuo"] = Plain(s.inventory.beibao_jiesuo);
    j["cangku"] = Records(s.inventory.cangku);
    j["cangku_count"] = Singles(s.inventory.cangku_count);
    // Only the first kSavedEquipSlots equipment records are written.
    j["zhuangbei"] = Records(s.inventory.zhuangbei, kSavedEquipSlots);
    j["guajiyao"] = Records(s.inventory.guajiyao);
    j["guajiyao_count"] = Singles(s.inventory.guajiyao_count);
    j["beibao_selected"] = s.screen.beibao_selected;
    j["chiyao_lengque"] = s.fight.chiyao_lengque;
    j["chiyao_ticks"] = s.fight.chiyao_ticks;
    j["youjian_visible"] = s.screen.youjian_visible;  // the item menu Fram_youjian
    j["quchu_visible"] = s.screen.quchu_visible;      // the warehouse's 取出 and 取消

    // The working slots of enhancement, smelting and crafting (not saved).
    j["qianghua_zhuangbei"] = ToJson(s.workbench.qianghua_zhuangbei);
    j["xingyunshi"] = ToJson(s.workbench.xingyunshi);
    j["xingyunshi_count"] = f(s.workbench.xingyunshi_count);
    j["ronglian_wupin"] = ToJson(s.workbench.ronglian_wupin);
    j["zhiyao"] = Records(s.workbench.zhiyao);
    j["zhiyao_count"] = Singles(s.workbench.zhiyao_count);
    j["chengyao"] = ToJson(s.workbench.chengyao);
    j["chengyao_count"] = f(s.workbench.chengyao_count);
    j["zhizhuang"] = Records(s.workbench.zhizhuang);
    j["zhizhuang_count"] = Singles(s.workbench.zhizhuang_count);
    j["chengzhuang"] = ToJson(s.workbench.chengzhuang);
    j["zhiyao_text"] = s.screen.zhiyao_text;

    json skills = json::array();
    for (const auto& sk : s.skills.jineng) skills.push_back(ToJson(sk));
    j["jineng"] = skills;
    // Not saved: both combat slots are empty after every start.
    j["zhandoujineng"] = Records(s.fight.zhandoujineng);

    j["ditu_jiesuo"] = Plain(s.world.ditu_jiesuo, 1);
    PutCountdown(j, "fuben_lengque_", s.cooldowns.fuben);
    PutCountdown(j, "boss_lengque_", s.cooldowns.boss);
    // Each plot's waiting product, countdown, "加速" caption and timer (not in the save file).
    struct ProducerWords {
        Producer p;
        const char* word;
        const char* opened;
        const char* timer;
    };
    constexpr ProducerWords producers[] = {{Producer::Farm, "tiandi", "tiandi_kaihuang", "tim_zhongzhi"},
                                           {Producer::Mine, "kuangshan", "kuangshan_kaishan", "tim_caikuang"},
                                           {Producer::Ranch, "siyang", "siyang_kaiquan", "tim_siyang"}};
    for (const ProducerWords& w : producers) {
        const std::string word = w.word;
        json opened, ready, jiasu, running;
        // push_back on a null json turns it into an array, so each of these lists is built from
        // nothing, one entry per plot.
        for (int i = 0; i < kPlotCount; ++i) {
            const Plot& plot = PlotAt(s, w.p, i);
            opened.push_back(plot.opened);
            // zhuangtai is written as a boolean: any nonzero state counts as ready.
            ready.push_back(plot.zhuangtai != 0);
            // Each field of the countdowns as one list of the four plots: tiandi_shi, tiandi_fen, …
            const json countdown = RecordJson(plot.countdown, kCountdownFields);
            for (const auto& [name, value] : countdown.items()) j[word + "_" + name].push_back(value);
            jiasu.push_back(plot.jiasu);
            // Whether the plot's timer runs comes from PlotRunning on the game, not from the plot
            // record.
            running.push_back(PlotRunning(game, w.p, i));
        }
        j[w.opened] = opened;
        j[word + "_zhuangtai"] = ready;
        j[word + "_jiasu"] = jiasu;
        j[w.timer] = running;
    }

    j["chengjiu_jieduan"] = Plain(s.achievements.chengjiu_jieduan, 1);
    json lingqu = json::array();
    // Both the outer list and each inner list start at index 1.
    for (size_t k = 1; k < s.achievements.chengjiu_lingqu.size(); ++k)
        lingqu.push_back(Plain(s.achievements.chengjiu_lingqu[k], 1));
    j["chengjiu_lingqu"] = lingqu;
    // The achievement counts are flattened into the top level, like the character fields.
    j.update(RecordJson(s.achievements, kAchievementCountFields));

    j["game_started"] = s.session.game_started;
    j["filler"] = Singles(s.filler);
    j["dialog"] = json{{"visible", s.screen.dialog.visible},
                       {"mode", s.screen.dialog.ok_caption()},
                       {"text", s.screen.dialog.text}};

    // The fight as the battle frame shows it (not saved).
    j["ditu_mingcheng"] = s.fight.ditu_mingcheng;
    j["guaiwu_count"] = s.fight.guaiwu_count;
    j["log_ticks"] = s.fight.log_ticks;
    j["fuben_boshu"] = s.fight.fuben_boshu;
    // The timer flags come from the game clock, not from the state.
    j["tim_zhandou_fuben"] = game.clock.enabled(TimerId::Tim_zhandou_fuben);
    j["tim_zhandou_boss"] = game.clock.enabled(TimerId::Tim_zhandou_Boss);
    j["tim_fuben"] = game.clock.enabled(TimerId::Tim_fuben);
    j["tim_boss"] = game.clock.enabled(TimerId::Tim_Boss);
    json monsters = json::array();
    for (size_t i = 0; i < s.fight.guaiwu.size(); ++i) {
        json m = ToJson(s.fight.guaiwu[i]);
        // guaiwu_display is read at the same index as guaiwu, so each monster's JSON carries its
        // on-screen caption, picture and bar.
        m["caption"] = s.screen.guaiwu_display[i].caption;
        m["picture"] = s.screen.guaiwu_display[i].picture;
        m["bar"] = s.screen.guaiwu_display[i].bar;
        monsters.push_back(m);
    }
    j["guaiwu"] = monsters;
    j["battle_log"] = s.screen.battle_log.lines();
    j["shop_quantity"] = Plain(s.screen.shop_quantity);
    j["shop_description"] = Plain(s.screen.shop_description);
    const IdleSettings& g = s.screen.guaji_shezhi;
    json checks = json::object();
    // Each idle check box is keyed by its control name and read through IdleCheckOn.
    for (const IdleCheckInfo& box : kIdleChecks) checks[std::string(box.control)] = IdleCheckOn(s, box.id);
    // shuaguai counts from 0, so shuaguai 0 shows as wave_size 1.
    j["guaji"] = json{{"on", s.fight.guaji_zhong},
                      {"caption", IdleButtonCaption(s.fight)},
                      {"wave_size", s.fight.shuaguai + 1},
                      {"checks", checks},
                      {"shengming_text", g.shengming_text},
                      {"settings_visible", g.visible},
                      {"tim_guaji1", game.clock.enabled(TimerId::Tim_guaji1)},
                      {"tim_guaji2", game.clock.enabled(TimerId::Tim_guaji2)}};
    j["lixian"] = RecordJson(s.offline, kOfflineFields);
    j["clock_ms"] = game.clock.now();
    // The controls come last and are computed from the same state by ViewControls.
    j["controls"] = ControlsToJson(s);
    return j;
}

}  // namespace mochuan
