// Each record type described once: every field under its game name, with the member that holds it. The JSON
// of the simulator, the item cards, the statistics and the equipment generator all read these tables, so a
// field is named and typed in one place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/records.h"

namespace mochuan {

/// The kinds of value a record field holds (Single = float, Byte = uint8_t, Integer = int16_t, Whole = int).
enum class FieldKind : uint8_t { Text, Bool, Byte, Single, Integer, Whole };

/// One field of record type R: its name as the game writes it, the member that holds it and, for the
/// bonuses a player reads on a card, the word shown beside the value.
template <class R>
struct RecordField {
    // Alternatives in the order of `FieldKind`.
    using Member =
        std::variant<std::string R::*, bool R::*, uint8_t R::*, float R::*, int16_t R::*, int R::*>;

    std::string_view name;
    Member member;
    std::string_view word = {};

    /// The field's kind, from the member's type.
    [[nodiscard]] constexpr FieldKind kind() const { return static_cast<FieldKind>(member.index()); }
    /// The member of a Single field.
    [[nodiscard]] constexpr float R::*single() const { return std::get<float R::*>(member); }
};

/// Calls `visit` with a reference to field `f` of `record` (const when the record is).
template <class Rec, class Visit>
void VisitField(const RecordField<std::remove_const_t<Rec>>& f, Rec& record, Visit&& visit) {
    std::visit([&](auto member) { visit(record.*member); }, f.member);
}

/// The 28 fields of an item record in declared order.
inline constexpr std::array<RecordField<ItemRecord>, 28> kItemFields = {{
    {"leixing", &ItemRecord::leixing},
    {"is_equipment", &ItemRecord::is_equipment},
    {"mingzi", &ItemRecord::mingzi},
    {"pinzhi", &ItemRecord::pinzhi},
    {"miaoshu", &ItemRecord::miaoshu},
    {"dengji", &ItemRecord::dengji},
    {"qianghua", &ItemRecord::qianghua},
    {"shoujia", &ItemRecord::shoujia},
    {"jiage", &ItemRecord::jiage},
    {"reserved1", &ItemRecord::reserved1},
    {"reserved2", &ItemRecord::reserved2},
    {"shengming", &ItemRecord::shengming, "生命"},
    {"zhaojia", &ItemRecord::zhaojia, "招架"},
    {"neili", &ItemRecord::neili, "内力"},
    {"tizhi", &ItemRecord::tizhi, "体质"},
    {"minjie", &ItemRecord::minjie, "敏捷"},
    {"pugong", &ItemRecord::pugong, "普攻"},
    {"waigong", &ItemRecord::waigong, "外攻"},
    {"neigong", &ItemRecord::neigong, "内攻"},
    {"mingzhong", &ItemRecord::mingzhong, "命中"},
    {"baoji", &ItemRecord::baoji, "暴击"},
    {"baoshang", &ItemRecord::baoshang, "暴伤"},
    {"pufang", &ItemRecord::pufang, "普防"},
    {"waifang", &ItemRecord::waifang, "外防"},
    {"neifang", &ItemRecord::neifang, "内防"},
    {"shanbi", &ItemRecord::shanbi, "闪避"},
    {"kangbao", &ItemRecord::kangbao, "抗暴"},
    {"jianshang", &ItemRecord::jianshang, "减伤"},
}};

/// The 7 fields of a skill record in declared order.
inline constexpr std::array<RecordField<SkillRecord>, 7> kSkillFields = {{
    {"mingzi", &SkillRecord::mingzi},
    {"dengji", &SkillRecord::dengji},
    {"gongfa", &SkillRecord::gongfa},
    {"shulian", &SkillRecord::shulian},
    {"shulian_max", &SkillRecord::shulian_max},
    {"xiaoguo", &SkillRecord::xiaoguo},
    {"xiayiji", &SkillRecord::xiayiji},
}};

/// The 17 Singles of a monster record in declared order.
inline constexpr std::array<RecordField<MonsterRecord>, 17> kMonsterFields = {{
    {"dengji", &MonsterRecord::dengji},
    {"jingyan", &MonsterRecord::jingyan},
    {"jinbi", &MonsterRecord::jinbi},
    {"shengming_now", &MonsterRecord::shengming_now},
    {"shengming_max", &MonsterRecord::shengming_max},
    {"pugong", &MonsterRecord::pugong},
    {"waigong", &MonsterRecord::waigong},
    {"neigong", &MonsterRecord::neigong},
    {"mingzhong", &MonsterRecord::mingzhong},
    {"baoji", &MonsterRecord::baoji},
    {"baoshang", &MonsterRecord::baoshang},
    {"pufang", &MonsterRecord::pufang},
    {"waifang", &MonsterRecord::waifang},
    {"neifang", &MonsterRecord::neifang},
    {"shanbi", &MonsterRecord::shanbi},
    {"kangbao", &MonsterRecord::kangbao},
    {"jianshang", &MonsterRecord::jianshang},
}};

/// The seventeen bonuses an item can carry, in the item record's declared order: HP, the four primaries and
/// the twelve statistics (`pugong` … `jianshang`, the order of the statistics' formulas).
enum class Bonus : uint8_t {
    Shengming,
    Zhaojia,
    Neili,
    Tizhi,
    Minjie,
    Pugong,
    Waigong,
    Neigong,
    Mingzhong,
    Baoji,
    Baoshang,
    Pufang,
    Waifang,
    Neifang,
    Shanbi,
    Kangbao,
    Jianshang,
};
inline constexpr size_t kBonusCount = 17;
inline constexpr size_t kStatCount = 12;  // Bonus::Pugong … Bonus::Jianshang

namespace detail {
inline constexpr size_t kFirstBonusField = 11;  // `shengming`: the bonuses close the item record
}  // namespace detail

/// The item field of a bonus.
constexpr const RecordField<ItemRecord>& BonusField(Bonus b) {
    return kItemFields[detail::kFirstBonusField + static_cast<size_t>(b)];
}

/// The member of a bonus.
constexpr float ItemRecord::*BonusMember(Bonus b) {
    return BonusField(b).single();
}

/// The word a card shows for a bonus (普攻, 生命, …).
constexpr std::string_view BonusWord(Bonus b) {
    return BonusField(b).word;
}

/// Statistic k (0..11) in the order of the formulas.
constexpr Bonus StatBonus(size_t k) {
    return static_cast<Bonus>(static_cast<size_t>(Bonus::Pugong) + k);
}

static_assert(kItemFields.size() - detail::kFirstBonusField == kBonusCount);
static_assert([] {
    for (size_t b = 0; b < kBonusCount; ++b) {
        const auto& f = BonusField(static_cast<Bonus>(b));
        if (f.kind() != FieldKind::Single || f.word.empty()) return false;
    }
    return true;
}());

}  // namespace mochuan
