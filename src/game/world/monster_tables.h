// The parts a map's monsters are made of: the formulas of normal, dungeon and boss monsters, and the name
// lists. The maps' rows (`map_rows.h`) put them together.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/game_state.h"

namespace mochuan {

/// a·L^e + m·L for the monster level L.
struct LevelTerm {
    double a = 0, e = 0, m = 0;
};

/// One field of a monster: fixed·p + random·q·r + c, computed in double and stored as a Single.
/// A field whose q is 0 is a plain value and takes no draw; every other field takes its own draw.
struct FieldFormula {
    LevelTerm fixed;
    double p = 0;
    LevelTerm random;
    double q = 0;
    double c = 0;
};

/// The randomised fields of `MonsterRecord`, in record order (`shengming_now` copies the maximum).
enum MonsterField {
    kMfJingyan,
    kMfJinbi,
    kMfShengmingMax,
    kMfPugong,
    kMfWaigong,
    kMfNeigong,
    kMfMingzhong,
    kMfBaoji,
    kMfBaoshang,
    kMfPufang,
    kMfWaifang,
    kMfNeifang,
    kMfShanbi,
    kMfKangbao,
    kMfJianshang,
    kMonsterFieldCount
};

using MonsterFormulas = std::array<FieldFormula, kMonsterFieldCount>;

/// Lin(k, c) = k·L·0.7 + k·L·0.3·r + c.
constexpr FieldFormula Lin(double k, double c) {
    return {{0, 0, k}, 0.7, {0, 0, k}, 0.3, c};
}
/// H(k, c) = k·L·0.8 + k·L·0.2·r + c, the boss variant of Lin.
constexpr FieldFormula H(double k, double c) {
    return {{0, 0, k}, 0.8, {0, 0, k}, 0.2, c};
}
/// Pow(a, e, m; p, q; c) = B·p + B·q·r + c with B = a·L^e + m·L.
constexpr FieldFormula Pow(double a, double e, double m, double p, double q, double c) {
    return {{a, e, m}, p, {a, e, m}, q, c};
}
/// f·L + g·L·r + c.
constexpr FieldFormula Linear(double f, double g, double c) {
    return {{0, 0, f}, 1, {0, 0, g}, 1, c};
}
/// A plain value, no draw.
constexpr FieldFormula Fixed(double v) {
    return {{}, 0, {}, 0, v};
}

/// The defence of maps 神龙教 to 逍遥派: the exponent 1.44 in the fixed term, 1.45 in the random term.
inline constexpr FieldFormula kD1 = {{3.5, 1.44, 5.5}, 0.6, {3.5, 1.45, 5.5}, 0.3, 2};
inline constexpr FieldFormula kD2 = Pow(3.5, 1.45, 5.5, 0.7, 0.3, 2);

constexpr MonsterFormulas NormalMonster(double attack_e, double attack_c, double hit_k,
                                        FieldFormula defence) {
    const FieldFormula attack = Pow(3.5, attack_e, 4, 0.7, 0.3, attack_c);
    return {Linear(1.4, 0.4, 1), Linear(8, 1, 0), Linear(50, 20, 0), attack,  attack,  attack,
            Lin(hit_k, 150),     Lin(32, 30),     Lin(25, 20),       defence, defence, defence,
            Lin(23, 10),         Lin(20, 30),     Lin(20, 15)};
}

constexpr MonsterFormulas DungeonMonster(double shanbi_k) {
    const FieldFormula attack = Pow(3.5, 1.45, 4, 0.7, 0.3, 20);
    const FieldFormula defence = Pow(3.5, 1.45, 5.5, 0.7, 0.3, 2);
    return {Linear(1.4, 0.4, 1), Linear(8, 1, 0), Linear(50, 20, 0), attack,  attack,  attack,
            Lin(100, 150),       Lin(28, 30),     Lin(20, 20),       defence, defence, defence,
            Lin(shanbi_k, 10),   Lin(20, 30),     Lin(18, 15)};
}

/// A boss of level L: the three attacks share one value, and so do the three defences.
constexpr MonsterFormulas BossMonster(double level, double hp, double attack, double hit, FieldFormula baoji,
                                      FieldFormula baoshang, double defence, double shanbi,
                                      FieldFormula kangbao, FieldFormula jianshang) {
    return {Fixed(30 * level), Fixed(90 * level), Fixed(hp),     Fixed(attack), Fixed(attack),
            Fixed(attack),     Fixed(hit),        baoji,         baoshang,      Fixed(defence),
            Fixed(defence),    Fixed(defence),    Fixed(shanbi), kangbao,       jianshang};
}

/// The three kinds of monster of one map.
struct MapMonsters {
    MonsterFormulas normal;
    MonsterFormulas dungeon;
    MonsterFormulas boss;
};

inline constexpr MonsterFormulas kShangwucunNormal = {Linear(1.2, 0.4, 1),
                                                      Linear(8, 1, 0),
                                                      Linear(50, 10, 0),
                                                      Pow(3, 1.25, 4, 0.7, 0.3, 20),
                                                      Pow(3, 1.25, 4, 0.7, 0.3, 20),
                                                      Pow(3, 1.25, 4, 0.7, 0.3, 20),
                                                      Lin(100, 150),
                                                      Lin(10, 30),
                                                      Lin(10, 20),
                                                      Pow(3.5, 1.25, 5.5, 0.6, 0.3, 2),
                                                      Pow(3.5, 1.25, 5.5, 0.6, 0.3, 2),
                                                      Pow(3.5, 1.25, 5.5, 0.6, 0.3, 2),
                                                      Lin(15, 10),
                                                      Lin(10, 30),
                                                      Lin(10, 15)};

inline constexpr MonsterFormulas kShangwucunDungeon = {Linear(12, 4, 1),
                                                       Linear(20, 1, 0),
                                                       Linear(70, 10, 0),
                                                       Pow(3, 1.38, 4, 0.7, 0.3, 20),
                                                       Pow(3, 1.38, 4, 0.7, 0.3, 20),
                                                       Pow(3, 1.38, 4, 0.7, 0.3, 20),
                                                       Lin(20, 150),
                                                       Lin(15, 30),
                                                       Lin(10, 20),
                                                       Pow(4, 1.25, 5.5, 0.7, 0.3, 2),
                                                       Pow(4, 1.25, 5.5, 0.7, 0.3, 2),
                                                       Pow(4, 1.25, 5.5, 0.7, 0.3, 2),
                                                       Lin(10, 10),
                                                       Lin(10, 30),
                                                       Lin(10, 15)};

/// Surnames; repeats make those names more likely.
inline constexpr std::array<std::string_view, 67> kSurnames = {
    "张", "王", "赵",   "郑",   "王", "安",   "欧阳", "毕", "曹", "诸葛", "常",   "丁", "上官", "郝",
    "华", "姜", "东方", "雷",   "吕", "马",   "司马", "潘", "彭", "史",   "汤",   "陶", "公冶", "许",
    "严", "应", "尉迟", "慕容", "李", "令狐", "卢",   "项", "江", "万",   "宇文", "席", "贾",   "纪",
    "田", "蔡", "粱",   "罗",   "夏", "高",   "西门", "汪", "周", "袁",   "姚",   "吴", "刘",   "张",
    "孟", "唐", "石",   "魏",   "包", "程",   "崔",   "左", "燕", "方",   "韩"};

inline constexpr std::array<std::string_view, 67> kGivenFirst = {
    "彤", "霸", "书", "竹", "乌", "书", "诗", "桃", "双", "珊", "蕊", "山", "菡", "金", "蝶", "若", "雁",
    "菱", "如", "风", "冬", "波", "秋", "柔", "伊", "青", "雪", "曼", "巧", "富", "千", "亦", "稀", "千",
    "柔", "松", "千", "柳", "萤", "怡", "荧", "香", "玲", "绫", "灵", "樱", "颜", "艳", "颖", "盈", "琦",
    "忻", "芸", "笙", "芳", "丝", "湘", "洙", "珠", "琳", "珊", "凤", "嫣", "葶", "沁", "柔", "妍"};

inline constexpr std::array<std::string_view, 67> kGivenSecond = {
    "之", "山", "玉", "文", "云", "虎", "亿", "野", "将", "普", "旋", "磬", "雪", "卉", "慧", "翎", "笑",
    "蓝", "函", "翠", "辉", "晓", "亦", "炳", "夏", "夕", "向", "梦", "惮", "香", "萱", "莲", "香", "岚",
    "芝", "真", "烙", "靖", "兰", "遥", "惜", "凡", "蕊", "灵", "问", "岩", "梅", "奄", "听", "筠", "博",
    "听", "枫", "鹤", "天", "曼", "绯", "思", "松", "志", "思", "菱", "奎", "水", "瑶", "仰", "水"};

/// The monks of a monastery (少林派).
inline constexpr std::array<std::string_view, 20> kMonkFirst = {"释", "慧", "觉", "妙", "静", "净", "悟",
                                                                "玄", "善", "大", "仁", "道", "传", "开",
                                                                "印", "云", "耀", "隐", "如", "空"};
inline constexpr std::array<std::string_view, 20> kMonkSecond = {"慈", "航", "心", "远", "明", "光", "戒",
                                                                 "焕", "宗", "喜", "正", "观", "永", "泉",
                                                                 "顺", "律", "导", "安", "一", "能"};

/// The three lists a monster's name is drawn from, one entry each.
struct MonsterNames {
    std::span<const std::string_view> first, second, third;
};

inline constexpr std::array<std::string_view, 1> kHeshang = {"和尚"};
inline constexpr std::array<std::string_view, 1> kFashi = {"法师"};
inline constexpr std::array<std::string_view, 1> kFu = {"副"};
inline constexpr std::array<std::string_view, 1> kBen = {"本"};

/// Names of normal monsters and of dungeon monsters (副本), and those of a monastery's monks.
inline constexpr MonsterNames kPlainNames = {kSurnames, kGivenFirst, kGivenSecond};
inline constexpr MonsterNames kDungeonNames = {kSurnames, kFu, kBen};
inline constexpr MonsterNames kMonkNames = {kMonkFirst, kMonkSecond, kHeshang};
inline constexpr MonsterNames kMonkDungeonNames = {kMonkFirst, kMonkSecond, kFashi};

}  // namespace mochuan
