// The fields of the state's parts that hold plain values, each under its game name: the simulator's state
// JSON, the files beside the save, the statistics' formulas and the tests read these tables, so a new field
// of these parts is one line.
#pragma once

#include <array>

#include "core/game_state.h"
#include "core/record_fields.h"

namespace mochuan {

/// The character, in declared order.
inline constexpr std::array<RecordField<Character>, 16> kCharacterFields = {{
    {"gongfa", &Character::gongfa},
    {"dengji", &Character::dengji},
    {"jingyan_now", &Character::jingyan_now},
    {"jingyan_max", &Character::jingyan_max},
    {"shengming_now", &Character::shengming_now},
    {"shengming_max", &Character::shengming_max},
    {"tili_now", &Character::tili_now},
    {"tili_max", &Character::tili_max},
    {"shengwang", &Character::shengwang},
    {"jinbi", &Character::jinbi},
    {"yuanbao", &Character::yuanbao},
    {"zhaojia", &Character::zhaojia},
    {"neili", &Character::neili},
    {"tizhi", &Character::tizhi},
    {"minjie", &Character::minjie},
    {"ronglianzhi", &Character::ronglianzhi},
}};

/// The twelve derived statistics, in the order of their formulas and of `StatBonus`.
inline constexpr std::array<RecordField<DerivedStats>, kStatCount> kDerivedStatFields = {{
    {"pugong", &DerivedStats::pugong},
    {"waigong", &DerivedStats::waigong},
    {"neigong", &DerivedStats::neigong},
    {"mingzhong", &DerivedStats::mingzhong},
    {"baoji", &DerivedStats::baoji},
    {"baoshang", &DerivedStats::baoshang},
    {"pufang", &DerivedStats::pufang},
    {"waifang", &DerivedStats::waifang},
    {"neifang", &DerivedStats::neifang},
    {"shanbi", &DerivedStats::shanbi},
    {"kangbao", &DerivedStats::kangbao},
    {"jianshang", &DerivedStats::jianshang},
}};

/// The counts the achievements are judged by.
inline constexpr std::array<RecordField<Achievements>, 9> kAchievementCountFields = {{
    {"shengli_cishu", &Achievements::shengli_cishu},
    {"boss_cishu", &Achievements::boss_cishu},
    {"fuben_cishu", &Achievements::fuben_cishu},
    {"qianghua_chenggong_cishu", &Achievements::qianghua_chenggong_cishu},
    {"qianghua_shibai_cishu", &Achievements::qianghua_shibai_cishu},
    {"ronglian_cishu", &Achievements::ronglian_cishu},
    {"zhizhuang_cishu", &Achievements::zhizhuang_cishu},
    {"zhiyao_cishu", &Achievements::zhiyao_cishu},
    {"shengwang_leiji", &Achievements::shengwang_leiji},
}};

/// Offline play's options, under the names the files beside the save give them.
inline constexpr std::array<RecordField<OfflineOptions>, 2> kOfflineFields = {{
    {"lixian_guaji", &OfflineOptions::enabled},
    {"shangxian_xiaoshi", &OfflineOptions::cap_hours},
}};

/// The automatic challenges' least win chance.
inline constexpr std::array<RecordField<WinChanceFloor>, 2> kWinChanceFloorFields = {{
    {"on", &WinChanceFloor::enabled},
    {"percent", &WinChanceFloor::percent},
}};

/// A countdown's hours, minutes and seconds.
inline constexpr std::array<RecordField<Countdown>, 3> kCountdownFields = {{
    {"shi", &Countdown::shi},
    {"fen", &Countdown::fen},
    {"miao", &Countdown::miao},
}};

static_assert([] {
    for (const auto& f : kDerivedStatFields) {
        if (f.kind() != FieldKind::Single) return false;
    }
    for (const auto& f : kAchievementCountFields) {
        if (f.kind() != FieldKind::Single) return false;
    }
    return true;
}());

}  // namespace mochuan
