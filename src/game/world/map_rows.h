// The maps of the world, one row a map: everything a map is made of, from its button to its boss and its
// drops. A new map is one more row here (and its flag in the save, see `save_rows.h`).
#pragma once

#include <array>
#include <string_view>

#include "core/game_state.h"
#include "world/loot_tables.h"
#include "world/monster_tables.h"

namespace mochuan {

/// One map of the chain.
struct MapInfo {
    // Must differ from every other row's name (checked below). An `opens` finds its row only by an
    // exact match on this string, and MapButtonChosen compares the chosen name to it with ==.
    std::string_view name;    // ditu_mingcheng when chosen; also the button's caption and the folder of
                              // its monsters' pictures
    std::string_view key;     // the map's key in the side record: fixed once released, whatever the name
    // Like name and key, no two rows may share it; the last static_assert compares every pair.
    std::string_view button;  // the map's button on the main window
    // In each row it equals lo.
    int shown_level;          // Lab_ditudengji
    // 尚武村 spans 1..9; each later map spans ten levels, e.g. 10..19 for 神龙教, and its lo equals the
    // previous row's boss_level.
    int lo, hi;               // levels of normal monsters
    // In each row dungeon_level equals hi and boss_level is hi + 1. That is the same number passed
    // as BossMonster's first argument, which sets the boss's kMfJingyan and kMfJinbi to 30 and 90
    // times it, e.g. 300 and 900 at level 10.
    int dungeon_level, boss_level;    // level of dungeon monsters and of the boss
    // Exactly one row may set it, and it must be the first, or the chain check below fails to
    // compile. MapOpen treats this row as open without reading its ditu_jiesuo flag.
    bool open_from_start;             // shown from the first day; every other map waits for its flag
    // Must equal another row's name exactly and may not name the open-from-start map. Exactly one
    // row leaves it empty, here 少林派, the last row.
    std::string_view opens;           // the map its boss opens; empty for the end of the chain
    // Empty in the open-from-start row, where SelectMap never reads it because that map always
    // counts as open.
    std::string_view unlock_message;  // shown when the locked button is pressed
    // 尚武村 uses its own normal and dungeon tables; the others build them. DungeonMonster's
    // argument, the kMfShanbi slope, rises by 2 a row from 22 to 46: at level 19 with 22, a
    // dungeon monster's kMfShanbi is 22·19·0.7 + 22·19·0.3·r + 10 = 302.6 + 125.4·r.
    MapMonsters monsters;             // the formulas of normal, dungeon and boss monsters
    // Only 少林派 draws names from the monk lists; every other row uses kPlainNames and
    // kDungeonNames.
    MonsterNames normal_names, dungeon_names;
    // Eight names and eight descriptions, paired by position; most rows pass SameForAll for the
    // descriptions instead of a list.
    EquipmentSet equipment;      // the names and descriptions of its equipment drops
    // 尚武村 spells out its bands inline; the other rows get them from MapBands with 15, 20, 30 or
    // 40.
    QualityBands normal_bands;   // the quality of a normal victory's equipment, q = r·10000
    // Only 尚武村 has its own table; every other row shares kDungeonQualityBands.
    QualityBands dungeon_bands;  // the same for a dungeon victory
    // DropListCaption prints it under the heading while this map is chosen.
    std::string_view drop_list;  // the panel's informative drop list
};

// The row index is also the map's slot in world.ditu_jiesuo, which MapOpen reads by index, so
// moving a row moves which saved flag it uses. Rows run in chain order: each boss opens the next
// row down, and each unlock message names the row above.
inline constexpr std::array<MapInfo, kMapCount> kMaps = {{
    {.name = "尚武村",
     .key = "shangwucun",
     .button = "Cmd_shangwucun",
     .shown_level = 1,
     .lo = 1,
     .hi = 9,
     .dungeon_level = 9,
     .boss_level = 10,
     .open_from_start = true,
     .opens = "神龙教",
     .unlock_message = "",
     .monsters = {kShangwucunNormal, kShangwucunDungeon,
                  BossMonster(10, 1850, 200, 550, Fixed(200), Fixed(120), 200, 350, Fixed(130), Fixed(115))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"新手武器", "新手项链", "新手手镯", "新手戒指", "新手头盔", "新手衣服", "新手护腿",
                    "新手鞋子"},
                   {"行走江湖，杀人必备", "囊中羞涩，换钱充饥", "囊中羞涩，换钱充饥", "囊中羞涩，换钱充饥",
                    "行走江湖，防人必备", "行走江湖，防人必备", "行走江湖，防人必备", "行走江湖，防止脚气"}},
     .normal_bands = {{{{1, 30, 7, 6}, {201, 500, 5, 5}, {1001, 3000, 4, 3}, {4001, 7000, 2, 2}}}, 1, 1},
     .dungeon_bands = kDungeonQualityBandsShangwucun,
     .drop_list = "新手装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）"},
    {.name = "神龙教",
     .key = "shenlongjiao",
     .button = "Cmd_shenlongjiao",
     .shown_level = 10,
     .lo = 10,
     .hi = 19,
     .dungeon_level = 19,
     .boss_level = 20,
     .open_from_start = false,
     .opens = "恒山派",
     .unlock_message = "请先打败尚武村BOSS！",
     .monsters = {NormalMonster(1.44, 20, 40, kD1), DungeonMonster(22),
                  BossMonster(20, 3000, 500, 550, Fixed(200), Fixed(120), 300, 500, Fixed(400), Fixed(500))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"勇士朴刀", "勇士项链", "勇士手镯", "勇士戒指", "勇士头巾", "勇士布衣", "勇士护腿",
                    "勇士鞋子"},
                   SameForAll("洪教主仙福永享，寿与天齐")},
     .normal_bands = MapBands(20),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "勇士装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）"},
    {.name = "恒山派",
     .key = "hengshanpai_bei",
     .button = "Cmd_hengshanpaibei",
     .shown_level = 20,
     .lo = 20,
     .hi = 29,
     .dungeon_level = 29,
     .boss_level = 30,
     .open_from_start = false,
     .opens = "崆峒派",
     .unlock_message = "请先打败神龙教BOSS！",
     .monsters = {NormalMonster(1.44, 20, 40, kD1), DungeonMonster(24),
                  BossMonster(30, 4000, 729, 800, Lin(38, 30), Lin(60, 20), 650, 1200, Lin(38, 30),
                              Lin(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"无欲锏", "无欲项链", "无欲手镯", "无欲戒指", "无欲头盔", "无欲棉衣", "无欲护腿",
                    "无欲鞋子"},
                   SameForAll("欲望啊，我拿什么成全你")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "无欲装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）"},
    {.name = "崆峒派",
     .key = "kongtongpai",
     .button = "Cmd_kongtongpai",
     .shown_level = 30,
     .lo = 30,
     .hi = 39,
     .dungeon_level = 39,
     .boss_level = 40,
     .open_from_start = false,
     .opens = "明教",
     .unlock_message = "请先打败恒山派BOSS！",
     .monsters = {NormalMonster(1.44, -20, 40, kD1), DungeonMonster(26),
                  BossMonster(40, 5000, 973, 1500, Lin(38, 30), Lin(60, 20), 1100, 1800, Lin(38, 30),
                              Lin(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"崆峒长刃", "崆峒项链", "崆峒手镯", "崆峒戒指", "崆峒头盔", "崆峒棉衣", "崆峒护腿",
                    "崆峒鞋子"},
                   SameForAll("崆峒八门，出奇制胜")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "崆峒装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）"},
    {.name = "明教",
     .key = "mingjiao",
     .button = "Cmd_mingjiao",
     .shown_level = 40,
     .lo = 40,
     .hi = 49,
     .dungeon_level = 49,
     .boss_level = 50,
     .open_from_start = false,
     .opens = "逍遥派",
     .unlock_message = "请先打败崆峒派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 42, kD1), DungeonMonster(28),
                  BossMonster(50, 6000, 1704, 1200, Lin(38, 30), Lin(60, 20), 1750, 2200, Lin(38, 30),
                              Lin(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"圣火刀", "圣火项链", "圣火手镯", "圣火戒指", "圣火盔", "圣火衣", "圣火护腿", "圣火靴"},
                   {"焚我残躯，熊熊圣火", "生亦何欢，死亦何苦", "为善除恶，惟光明故", "喜乐悲愁，皆归尘土",
                    "万事为民，不图私我", "怜我世人，忧患实多", "焚我残躯，熊熊圣火", "怜我世人，忧患实多"}},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "圣火装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）"},
    {.name = "逍遥派",
     .key = "xiaoyaopai",
     .button = "Cmd_xiaoyaopai",
     .shown_level = 50,
     .lo = 50,
     .hi = 59,
     .dungeon_level = 59,
     .boss_level = 60,
     .open_from_start = false,
     .opens = "青城派",
     .unlock_message = "请先打败明教BOSS！",
     .monsters = {NormalMonster(1.45, 20, 44, kD1), DungeonMonster(30),
                  BossMonster(60, 7000, 2250, 2000, Fixed(2612), Lin(60, 20), 2450, 2900, Fixed(1670),
                              Lin(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"逍遥剑", "逍遥链", "逍遥镯", "逍遥戒", "逍遥帽", "逍遥铠", "逍遥腿", "逍遥靴"},
                   SameForAll("功在人在，功消人亡")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "逍遥装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "青城派",
     .key = "qingchengpai",
     .button = "Cmd_qingchengpai",
     .shown_level = 60,
     .lo = 60,
     .hi = 69,
     .dungeon_level = 69,
     .boss_level = 70,
     .open_from_start = false,
     .opens = "衡山派",
     .unlock_message = "请先打败逍遥派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 46, kD2), DungeonMonster(32),
                  BossMonster(70, 8000, 2800, 2400, Fixed(3041), H(60, 20), 2800, 3300, Fixed(1950),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"青城长刀", "青城项链", "青城手镯", "青城戒指", "青城头盔", "青城铠甲", "青城绑腿",
                    "青城长靴"},
                   SameForAll("守无致虚，万化归一，一归虚无")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "青城装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "衡山派",
     .key = "hengshanpai_nan",
     .button = "Cmd_hengshanpainan",
     .shown_level = 70,
     .lo = 70,
     .hi = 79,
     .dungeon_level = 79,
     .boss_level = 80,
     .open_from_start = false,
     .opens = "一品堂",
     .unlock_message = "请先打败青城派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 48, kD2), DungeonMonster(34),
                  BossMonster(80, 9000, 3117, 2900, Fixed(3483), H(60, 20), 3117, 3700, Fixed(2217),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"衡山大刀", "衡山坠", "衡山手镯", "衡山戒指", "衡山金盔", "衡山衣", "衡山绑腿",
                    "衡山武靴"},
                   SameForAll("苍天一声笑，笑中有江湖")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "衡山装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "一品堂",
     .key = "yipintang",
     .button = "Cmd_yipintang",
     .shown_level = 80,
     .lo = 80,
     .hi = 89,
     .dungeon_level = 89,
     .boss_level = 90,
     .open_from_start = false,
     .opens = "华山派",
     .unlock_message = "请先打败衡山派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 50, kD2), DungeonMonster(36),
                  BossMonster(90, 10000, 3742, 3500, Fixed(3904), H(60, 20), 3742, 4150, Fixed(2509),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"西夏长剑", "西夏之心", "西夏手镯", "西夏皇戒", "西夏钢盔", "西夏锦衣", "西夏墨腿",
                    "西夏碧靴"},
                   SameForAll("神秘的国度，神秘的人")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "西夏装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "华山派",
     .key = "huashanpai",
     .button = "Cmd_huashanpai",
     .shown_level = 90,
     .lo = 90,
     .hi = 99,
     .dungeon_level = 99,
     .boss_level = 100,
     .open_from_start = false,
     .opens = "峨眉派",
     .unlock_message = "请先打败一品堂BOSS！",
     .monsters = {NormalMonster(1.45, 20, 50, kD2), DungeonMonster(38),
                  BossMonster(100, 11000, 4406, 4200, Fixed(4324), H(60, 20), 4406, 4600, Fixed(2762),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"西岳短剑", "西岳吊坠", "西岳手镯", "西岳蓝戒", "西岳钢盔", "西岳彩衣", "西岳彩腿",
                    "西岳黑靴"},
                   SameForAll("正合奇胜，险中求胜")},
     .normal_bands = MapBands(15),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "西岳装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "峨眉派",
     .key = "emeipai",
     .button = "Cmd_emeipai",
     .shown_level = 100,
     .lo = 100,
     .hi = 109,
     .dungeon_level = 109,
     .boss_level = 110,
     .open_from_start = false,
     .opens = "武当派",
     .unlock_message = "请先打败华山派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 50, kD2), DungeonMonster(40),
                  BossMonster(110, 12000, 5107, 5000, Fixed(4762), H(60, 20), 5107, 5100, Fixed(3057),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"峨眉弯刺", "峨眉吊坠", "峨眉手镯", "峨眉女戒", "峨眉护额", "峨眉淑锦", "峨眉护腿",
                    "峨眉棉靴"},
                   SameForAll("一树开五花，五花八叶扶")},
     .normal_bands = MapBands(20),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "峨眉装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "武当派",
     .key = "wudangpai",
     .button = "Cmd_wudangpai",
     .shown_level = 110,
     .lo = 110,
     .hi = 119,
     .dungeon_level = 119,
     .boss_level = 120,
     .open_from_start = false,
     .opens = "丐帮",
     .unlock_message = "请先打败峨眉派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 50, kD2), DungeonMonster(42),
                  BossMonster(120, 13000, 5900, 5900, Fixed(5210), H(60, 20), 5900, 5600, Fixed(3337),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"武当长刃", "武当吊坠", "武当手镯", "武当男戒", "武当金盔", "武当长衫", "武当护腿",
                    "武当棉靴"},
                   SameForAll("道可道，非常道，名可名，非常名")},
     .normal_bands = MapBands(30),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "武当装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "丐帮",
     .key = "gaibang",
     .button = "Cmd_gaibang",
     .shown_level = 120,
     .lo = 120,
     .hi = 129,
     .dungeon_level = 129,
     .boss_level = 130,
     .open_from_start = false,
     .opens = "少林派",
     .unlock_message = "请先打败武当派BOSS！",
     .monsters = {NormalMonster(1.45, 20, 50, kD2), DungeonMonster(44),
                  BossMonster(130, 14000, 6617, 6900, Fixed(5641), H(60, 20), 6617, 6150, Fixed(3585),
                              H(18, 15))},
     .normal_names = kPlainNames,
     .dungeon_names = kDungeonNames,
     .equipment = {{"八袋重刀", "八袋吊坠", "八袋手镯", "八袋戒指", "八袋头盔", "八袋重铠", "八袋护腿",
                    "八袋锦靴"},
                   SameForAll("亦邪亦正，打狗降龙")},
     .normal_bands = MapBands(40),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "八袋装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、攻击药剂（副本"
                  "、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BOSS）、体质果实（"
                  "BOSS）、内力果实（BOSS）"},
    {.name = "少林派",
     .key = "shaolinpai",
     .button = "Cmd_shaolinpai",
     .shown_level = 130,
     .lo = 130,
     .hi = 139,
     .dungeon_level = 139,
     .boss_level = 140,
     .open_from_start = false,
     .opens = "",
     .unlock_message = "请先打败丐帮BOSS！",
     .monsters = {NormalMonster(1.45, 20, 50, kD2), DungeonMonster(46),
                  BossMonster(140, 15000, 7422, 8000, Fixed(6077), H(60, 20), 7422, 6700, Fixed(3895),
                              H(18, 15))},
     .normal_names = kMonkNames,
     .dungeon_names = kMonkDungeonNames,
     .equipment = {{"佛缘刀", "佛缘坠", "佛缘镯", "佛缘戒", "佛缘盔", "佛缘衣", "佛缘腿", "佛缘靴"},
                   SameForAll("施主，你与我佛有缘，阿弥陀佛")},
     .normal_bands = MapBands(40),
     .dungeon_bands = kDungeonQualityBands,
     .drop_list = "佛缘装备、生命药剂、副本挑战卷（普通）、BOSS挑战卷（副本）、技能书（副本）、技能书（副本）"
                  "、攻击药剂（副本、BOSS）、防御药剂（BOSS）、经验药剂（BOSS）、强化石（BOSS）、招架果实（BO"
                  "SS）、体质果实（BOSS）、内力果实（BOSS）"},
}};

/// The row of the map called `name`, or -1; constexpr for the checks below.
constexpr int MapRowOf(std::string_view name) {
    // A plain exact == scan, so it can run at compile time; FindMap in maps.cpp does the run-time
    // lookup through SameName instead.
    for (size_t k = 0; k < kMaps.size(); ++k) {
        // Returns the first match; the uniqueness check below makes it the only one.
        if (kMaps[k].name == name) return static_cast<int>(k);
    }
    // A misspelt `opens` lands here, and the chain check below then turns it into a compile error.
    return -1;
}

// The chain: one map open from the start, and each other map opened by exactly one boss, with a message
// that names it.
static_assert(
    [] {
        // openers[k] counts the rows whose boss opens row k; the braces zero-initialise it.
        std::array<int, kMapCount> openers{};
        // starts counts open-from-start rows; ends counts rows with an empty `opens`.
        int starts = 0, ends = 0;
        // One pass tallies each row's start flag, whether it ends the chain, and the row it opens.
        for (const MapInfo& m : kMaps) {
            if (m.open_from_start) ++starts;
            // An empty `opens` marks the end of the chain; there is no target to count, so the
            // loop moves on.
            if (m.opens.empty()) {
                ++ends;
                continue;
            }
            const int k = MapRowOf(m.opens);
            // Fails when `opens` names no row, or names the open-from-start map, which must have
            // no opener.
            if (k < 0 || kMaps[static_cast<size_t>(k)].open_from_start) return false;
            ++openers[static_cast<size_t>(k)];
        }
        // A second pass, because a row's count is final only once every row's `opens` has been
        // seen.
        for (size_t k = 0; k < kMaps.size(); ++k) {
            // Each row opened by a boss must be opened by exactly one, and the open-from-start row
            // by none, so two bosses opening the same map fail here.
            if (openers[k] != (kMaps[k].open_from_start ? 0 : 1)) return false;
        }
        // With 14 rows, the counts force 13 non-empty `opens`, one aimed at each row but the
        // first.
        return starts == 1 && ends == 1 && kMaps.front().open_from_start;
    }(),
    "the maps form one chain from the first row");
// save.sv's row 2 holds the unlock flags of rows 1..13 (`ditu_jiesuo[1..13]`), for ever: a map beyond them
// keeps its flag in the side record.
static_assert(kMapCount == 14, "a new map's unlock flag needs its place in the side record");
// Fails on the first clash in name, key or button; 14 rows give 91 pairs.
static_assert(
    [] {
        // b runs only below a, so each pair is seen once and no row is compared with itself.
        for (size_t a = 0; a < kMaps.size(); ++a) {
            for (size_t b = 0; b < a; ++b) {
                if (kMaps[a].name == kMaps[b].name || kMaps[a].key == kMaps[b].key ||
                    kMaps[a].button == kMaps[b].button)
                    return false;
            }
        }
        // Reached only when no pair clashed.
        return true;
    }(),
    "every map has a name, a key and a button of its own");

}  // namespace mochuan
