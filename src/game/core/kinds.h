// The game's kinds of things and the one table that maps each to its Chinese word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mochuan {

/// Martial path chosen at creation; the value is what `gongfa` stores.
enum class Gongfa : uint8_t { Pugong = 1, Waigong = 2, Neigong = 3, NeiWai = 4 };

inline constexpr std::array<std::string_view, 5> kGongfaWords = {"", "普功", "外功", "内功", "内外兼修"};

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

/// The quality of a word, if it is one of the seven.
std::optional<Quality> QualityFromWord(std::string_view word);

/// Display colour (0xRRGGBB) of a quality word; white for anything else.
uint32_t QualityColour(std::string_view word);

/// The eight equipment kinds; the value is also the equipment slot that wears it.
enum class EquipKind : uint8_t { Wuqi, Xianglian, Shouzhuo, Jiezhi, Toukui, Yifu, Hutui, Xiezi };

inline constexpr std::array<std::string_view, 8> kEquipKindWords = {"武器", "项链", "手镯", "戒指",
                                                                    "头盔", "衣服", "护腿", "鞋子"};

/// Captions of the ten equipment slots; 8 and 9 never hold anything.
inline constexpr std::array<std::string_view, 10> kEquipSlotCaptions = {
    "武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子", "号令", "徽章"};

/// The equipment kind of a `leixing` word, if it is one.
std::optional<EquipKind> EquipKindFromWord(std::string_view word);

/// The non-equipment kinds whose pictures are named after the item.
inline constexpr std::array<std::string_view, 5> kStackKindWords = {"药剂", "矿石", "动物", "植物", "杂物"};
inline constexpr std::string_view kSkillBookKind = "技能书";

/// The sixteen skills by index; skill i belongs to martial path i / 4 + 1.
inline constexpr std::array<std::string_view, 16> kSkillNames = {
    "突如其来", "御弑有飞", "流云回风", "乾转挪移", "力劈华山", "铜头铁盾", "自在我心", "御敌千钧",
    "金刀快斩", "勇冠四海", "气绝天下", "亘古无双", "水火不容", "别出心裁", "有的放矢", "怒发冲冠"};

/// Index 0..15 of the skill of that name.
std::optional<int> SkillIndex(std::string_view name);

}  // namespace mochuan
