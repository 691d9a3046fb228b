// The game's kinds of things and the one table that maps each to its Chinese word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/found.h"
#include "core/record_fields.h"

namespace mochuan {

/// Martial path chosen at creation; the value is what `gongfa` stores.
enum class Gongfa : uint8_t { Pugong = 1, Waigong = 2, Neigong = 3, NeiWai = 4 };

/// What the game shows of a martial path: its word, the creation window's description, the path label of
/// the battle frame (`Label1(35)`) and the portrait under pic/touxiang.
struct GongfaInfo {
    std::string_view word;
    std::string_view description;
    std::string_view label;
    std::string_view portrait;
};

/// By `gongfa` 1..4; row 0 (no path chosen) is empty.
inline constexpr std::array<GongfaInfo, 5> kGongfas = {{
    {},
    {"普功", "以普通攻击为主，闪避高，伤害最高，防御最低", "普攻类型", "普功.bmp"},
    {"外功", "以外功攻击为主，防御高，命中高，伤害中等", "外功类型", "外功.bmp"},
    {"内功", "以内功攻击为主，伤害低，暴击几率高，防御高", "内功类型", "内功.bmp"},
    {"内外兼修", "内外功兼修，攻防平衡，但有出色的暴击伤害", "内外兼修", "内外.bmp"},
}};

/// The row of a stored `gongfa`; the empty row for a value outside 1..4.
constexpr const GongfaInfo& GongfaOf(uint8_t gongfa) {
    return kGongfas[gongfa < kGongfas.size() ? gongfa : 0];
}

/// The seven qualities in rising order; index + 1 is the number of extra attributes of dropped equipment.
enum class Quality : uint8_t { Putong, Youxiu, Jingliang, Tianci, Wanmei, Chuanshuo, Shenhua };

struct QualityInfo {
    std::string_view word;
    uint32_t rgb;  // display colour as 0xRRGGBB
};

inline constexpr std::array<QualityInfo, 7> kQualities = {{
    {"普通", 0xFFFFFF},
    {"优秀", 0x00FF00},
    {"精良", 0x00FFFF},
    {"天赐", 0xFFFF00},
    {"完美", 0xFF00FF},
    {"传说", 0xFF8000},
    {"神话", 0xFF0000},
}};

/// The word of a quality, as items store it.
constexpr std::string_view QualityWord(Quality q) {
    return kQualities[static_cast<size_t>(q)].word;
}

/// The index of the quality of a word, -1 for a word of none.
int QualityIndex(std::string_view word);

/// The quality of a word, if it is one of the seven (made here from `QualityIndex`, as `Found` says why).
inline std::optional<Quality> QualityFromWord(std::string_view word) {
    const std::optional<int> k = Found(QualityIndex(word));
    return k ? std::optional<Quality>(static_cast<Quality>(*k)) : std::nullopt;
}

/// Display colour (0xRRGGBB) of a quality word; white for anything else.
uint32_t QualityColour(std::string_view word);

/// The eight equipment kinds; the value is also the equipment slot that wears it, and the kind's index in
/// every draw among the eight.
enum class EquipKind : uint8_t { Wuqi, Xianglian, Shouzhuo, Jiezhi, Toukui, Yifu, Hutui, Xiezi };

/// What the game knows of an equipment kind.
struct EquipKindInfo {
    std::string_view word;  // the `leixing` word, also the caption of the slot that wears the kind
    /// The main stats in the card's rows 0..2 (empty = a hidden row); the generator rolls them for every
    /// piece and never picks them as extra attributes.
    std::array<std::optional<Bonus>, 3> main;
};

// clang-format off
inline constexpr std::array<EquipKindInfo, 8> kEquipKindInfo = {{
    {"武器", {Bonus::Pugong, Bonus::Waigong, Bonus::Neigong}},
    {"项链", {std::nullopt, Bonus::Mingzhong, std::nullopt}},
    {"手镯", {std::nullopt, Bonus::Baoji, std::nullopt}},
    {"戒指", {std::nullopt, Bonus::Baoshang, std::nullopt}},
    {"头盔", {std::nullopt, Bonus::Kangbao, std::nullopt}},
    {"衣服", {Bonus::Pufang, Bonus::Waifang, Bonus::Neifang}},
    {"护腿", {std::nullopt, Bonus::Jianshang, std::nullopt}},
    {"鞋子", {std::nullopt, Bonus::Shanbi, std::nullopt}},
}};
// clang-format on

/// What the game knows of `kind`.
constexpr const EquipKindInfo& KindInfo(EquipKind kind) {
    return kEquipKindInfo[static_cast<size_t>(kind)];
}

/// The kinds' words alone, in kind order.
inline constexpr std::array<std::string_view, 8> kEquipKindWords = [] {
    std::array<std::string_view, 8> words{};
    for (size_t k = 0; k < words.size(); ++k) words[k] = kEquipKindInfo[k].word;
    return words;
}();

/// Captions of the ten equipment slots: the kinds' words, then 号令 and 徽章, which never hold anything.
inline constexpr std::array<std::string_view, 10> kEquipSlotCaptions = [] {
    std::array<std::string_view, 10> captions{};
    for (size_t k = 0; k < kEquipKindWords.size(); ++k) captions[k] = kEquipKindWords[k];
    captions[8] = "号令";
    captions[9] = "徽章";
    return captions;
}();

/// The equipment kind of a `leixing` word, if it is one.
std::optional<EquipKind> EquipKindFromWord(std::string_view word);

/// The non-equipment kinds whose pictures are named after the item.
inline constexpr std::array<std::string_view, 5> kStackKindWords = {"药剂", "矿石", "动物", "植物", "杂物"};
inline constexpr std::string_view kSkillBookKind = "技能书";

/// The sixteen skills by index; skill i belongs to martial path i / 4 + 1.
inline constexpr std::array<std::string_view, 16> kSkillNames = {
    "突如其来", "御弑有飞", "流云回风", "乾转挪移", "力劈华山", "铜头铁盾", "自在我心", "御敌千钧",
    "金刀快斩", "勇冠四海", "气绝天下", "亘古无双", "水火不容", "别出心裁", "有的放矢", "怒发冲冠"};

/// Index 0..15 of the skill of that name, -1 for any other name.
int FindSkill(std::string_view name);

/// Index 0..15 of the skill of that name (made here from `FindSkill`, as `Found` says why).
inline std::optional<int> SkillIndex(std::string_view name) {
    return Found(FindSkill(name));
}

}  // namespace mochuan
