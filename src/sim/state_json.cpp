#include "state_json.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "controls/control_view.h"
#include "core/record_fields.h"
#include "core/stats.h"
#include "idle/idle_loop.h"
#include "production/plots.h"

namespace mochuan {

using nlohmann::json;

double SingleForJson(float v) {
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, written.ptr, d);  // not strtod: the locale could make it stop at the point
    return d;
}

namespace {

template <typename T, size_t N>
json Singles(const std::array<T, N>& values, size_t from = 0) {
    json a = json::array();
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
    for (size_t i = 0; i < count && i < N; ++i) a.push_back(ToJson(records[i]));
    return a;
}

// Every field of a record under its name; Singles in their shortest form.
template <class R, size_t N>
json RecordJson(const R& r, const std::array<RecordField<R>, N>& fields) {
    json j = json::object();
    for (const RecordField<R>& f : fields) {
        VisitField(f, r, [&](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
                j[std::string(f.name)] = SingleForJson(value);
            } else {
                j[std::string(f.name)] = value;
            }
        });
    }
    return j;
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
        if (v.caption) c["caption"] = *v.caption;
        if (v.width) {
            c["width"] = *v.width;
            c["full"] = v.full;
        }
        if (v.visible) c["visible"] = *v.visible;
        if (v.value) c["value"] = *v.value;
        if (v.colour) {
            char rgb[8];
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
    const size_t open = static_cast<size_t>(s.beibao_last) + 1;
    json j;
    j["gongfa"] = s.gongfa;
    j["dengji"] = f(s.dengji);
    j["jingyan_now"] = f(s.jingyan_now);
    j["jingyan_max"] = f(s.jingyan_max);
    j["shengming_now"] = f(s.shengming_now);
    j["shengming_max"] = f(s.shengming_max);
    j["tili_now"] = f(s.tili_now);
    j["tili_max"] = f(s.tili_max);
    j["shengwang"] = f(s.shengwang);
    j["jinbi"] = f(s.jinbi);
    j["yuanbao"] = f(s.yuanbao);
    j["zhaojia"] = f(s.zhaojia);
    j["neili"] = f(s.neili);
    j["tizhi"] = f(s.tizhi);
    j["minjie"] = f(s.minjie);
    j["ronglianzhi"] = f(s.ronglianzhi);
    j["stats"] =
        json{{"pugong", f(s.pugong)},       {"waigong", f(s.waigong)}, {"neigong", f(s.neigong)},
             {"mingzhong", f(s.mingzhong)}, {"baoji", f(s.baoji)},     {"baoshang", f(s.baoshang)},
             {"pufang", f(s.pufang)},       {"waifang", f(s.waifang)}, {"neifang", f(s.neifang)},
             {"shanbi", f(s.shanbi)},       {"kangbao", f(s.kangbao)}, {"jianshang", f(s.jianshang)}};

    j["beibao_last"] = s.beibao_last;
    j["beibao"] = Records(s.beibao, open);
    json counts = json::array();
    for (size_t i = 0; i < open; ++i) counts.push_back(f(s.beibao_count[i]));
    j["beibao_count"] = counts;
    j["beibao_jiesuo"] = Plain(s.beibao_jiesuo);
    j["cangku"] = Records(s.cangku);
    j["cangku_count"] = Singles(s.cangku_count);
    j["zhuangbei"] = Records(s.zhuangbei, kSavedEquipSlots);
    j["guajiyao"] = Records(s.guajiyao);
    j["guajiyao_count"] = Singles(s.guajiyao_count);
    j["beibao_selected"] = s.beibao_selected;
    j["chiyao_lengque"] = s.chiyao_lengque;
    j["chiyao_ticks"] = s.chiyao_ticks;
    j["youjian_visible"] = s.youjian_visible;  // the item menu Fram_youjian
    j["quchu_visible"] = s.quchu_visible;      // the warehouse's 取出 and 取消

    // The working slots of enhancement, smelting and crafting (not saved).
    j["qianghua_zhuangbei"] = ToJson(s.qianghua_zhuangbei);
    j["xingyunshi"] = ToJson(s.xingyunshi);
    j["xingyunshi_count"] = f(s.xingyunshi_count);
    j["ronglian_wupin"] = ToJson(s.ronglian_wupin);
    j["zhiyao"] = Records(s.zhiyao);
    j["zhiyao_count"] = Singles(s.zhiyao_count);
    j["chengyao"] = ToJson(s.chengyao);
    j["chengyao_count"] = f(s.chengyao_count);
    j["zhizhuang"] = Records(s.zhizhuang);
    j["zhizhuang_count"] = Singles(s.zhizhuang_count);
    j["chengzhuang"] = ToJson(s.chengzhuang);
    j["zhiyao_text"] = s.zhiyao_text;

    json skills = json::array();
    for (const auto& sk : s.jineng) skills.push_back(ToJson(sk));
    j["jineng"] = skills;
    // Not saved: both combat slots are empty after every start.
    j["zhandoujineng"] = Records(s.zhandoujineng);

    j["ditu_jiesuo"] = Plain(s.ditu_jiesuo, 1);
    j["fuben_lengque_shi"] = s.fuben_lengque_shi;
    j["fuben_lengque_fen"] = s.fuben_lengque_fen;
    j["fuben_lengque_miao"] = s.fuben_lengque_miao;
    j["boss_lengque_shi"] = s.boss_lengque_shi;
    j["boss_lengque_fen"] = s.boss_lengque_fen;
    j["boss_lengque_miao"] = s.boss_lengque_miao;
    j["tiandi_kaihuang"] = Plain(s.tiandi_kaihuang);
    j["kuangshan_kaishan"] = Plain(s.kuangshan_kaishan);
    j["siyang_kaiquan"] = Plain(s.siyang_kaiquan);
    // Each plot's waiting product, countdown, "加速" caption and timer (not in the save file).
    const std::pair<const char*, Producer> producers[] = {
        {"tiandi", Producer::Farm}, {"kuangshan", Producer::Mine}, {"siyang", Producer::Ranch}};
    const char* const timers[] = {"tim_zhongzhi", "tim_caikuang", "tim_siyang"};
    for (const auto& [word, p] : producers) {
        const PlotFields& fields = FieldsOf(p);
        const std::string w = word;
        json ready = json::array(), running = json::array();
        for (int i = 0; i < kPlotCount; ++i) {
            ready.push_back((s.*fields.ready)[static_cast<size_t>(i)] != 0);
            running.push_back(PlotRunning(game, p, i));
        }
        j[w + "_zhuangtai"] = ready;
        j[w + "_shi"] = Plain(s.*fields.shi);
        j[w + "_fen"] = Plain(s.*fields.fen);
        j[w + "_miao"] = Plain(s.*fields.miao);
        j[w + "_jiasu"] = Plain(s.*fields.jiasu);
        j[timers[static_cast<size_t>(p)]] = running;
    }

    j["chengjiu_jieduan"] = Plain(s.chengjiu_jieduan, 1);
    json lingqu = json::array();
    for (size_t k = 1; k < s.chengjiu_lingqu.size(); ++k) lingqu.push_back(Plain(s.chengjiu_lingqu[k], 1));
    j["chengjiu_lingqu"] = lingqu;
    j["shengli_cishu"] = f(s.shengli_cishu);
    j["boss_cishu"] = f(s.boss_cishu);
    j["fuben_cishu"] = f(s.fuben_cishu);
    j["qianghua_chenggong_cishu"] = f(s.qianghua_chenggong_cishu);
    j["qianghua_shibai_cishu"] = f(s.qianghua_shibai_cishu);
    j["ronglian_cishu"] = f(s.ronglian_cishu);
    j["zhizhuang_cishu"] = f(s.zhizhuang_cishu);
    j["zhiyao_cishu"] = f(s.zhiyao_cishu);
    j["shengwang_leiji"] = f(s.shengwang_leiji);

    j["game_started"] = s.game_started;
    j["filler"] = Singles(s.filler);
    j["dialog"] =
        json{{"visible", s.dialog.visible}, {"mode", s.dialog.ok_caption()}, {"text", s.dialog.text}};

    // The fight as the battle frame shows it (not saved).
    j["ditu_mingcheng"] = s.ditu_mingcheng;
    j["guaiwu_count"] = s.guaiwu_count;
    j["log_ticks"] = s.log_ticks;
    j["fuben_boshu"] = s.fuben_boshu;
    j["tim_zhandou_fuben"] = game.clock.enabled(TimerId::Tim_zhandou_fuben);
    j["tim_zhandou_boss"] = game.clock.enabled(TimerId::Tim_zhandou_Boss);
    j["tim_fuben"] = game.clock.enabled(TimerId::Tim_fuben);
    j["tim_boss"] = game.clock.enabled(TimerId::Tim_Boss);
    json monsters = json::array();
    for (size_t i = 0; i < s.guaiwu.size(); ++i) {
        json m = ToJson(s.guaiwu[i]);
        m["caption"] = s.guaiwu_display[i].caption;
        m["picture"] = s.guaiwu_display[i].picture;
        m["bar"] = s.guaiwu_display[i].bar;
        monsters.push_back(m);
    }
    j["guaiwu"] = monsters;
    j["battle_log"] = s.battle_log.lines();
    j["shop_quantity"] = Plain(s.shop_quantity);
    j["shop_description"] = Plain(s.shop_description);
    const IdleSettings& g = s.guaji_shezhi;
    json checks = json::object();
    for (const IdleCheckInfo& box : kIdleChecks) checks[std::string(box.control)] = IdleCheckOn(s, box.id);
    j["guaji"] = json{{"on", s.guaji_zhong},
                      {"caption", IdleButtonCaption(s)},
                      {"wave_size", s.shuaguai + 1},
                      {"checks", checks},
                      {"shengming_text", g.shengming_text},
                      {"settings_visible", g.visible},
                      {"tim_guaji1", game.clock.enabled(TimerId::Tim_guaji1)},
                      {"tim_guaji2", game.clock.enabled(TimerId::Tim_guaji2)}};
    j["lixian"] = json{{"lixian_guaji", s.offline.enabled}, {"shangxian_xiaoshi", s.offline.cap_hours}};
    j["clock_ms"] = game.clock.now();
    j["controls"] = ControlsToJson(s);
    return j;
}

}  // namespace mochuan
