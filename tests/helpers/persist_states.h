// Game states for the persistence tests and their helper programs: a new character, and a well-stocked
// game whose every saved field holds a value of its own.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/item_catalogue.h"
#include "core/stats.h"
#include "engine/random.h"
#include "flow/lifecycle.h"
#include "world/equipment_generator.h"

namespace mochuan::testing_states {

/// A record whose 28 fields are all set and differ from each other; the strings carry commas and line ends.
inline ItemRecord DistinctRecord(int seed, bool equipment) {
    const float base = static_cast<float>(seed) * 100.0f;
    ItemRecord r;
    r.leixing = equipment ? "戒指" : "杂物";
    r.is_equipment = equipment;
    r.mingzi = "物品" + std::to_string(seed) + ",甲";
    r.pinzhi = "传说";
    r.miaoshu = "第一行，含逗号,\n第二行\r\n第三行 " + std::to_string(seed);
    r.dengji = static_cast<uint8_t>(seed % 200 + 1);
    float* singles[] = {&r.qianghua, &r.shoujia,   &r.jiage,   &r.reserved1, &r.reserved2, &r.shengming,
                        &r.zhaojia,  &r.neili,     &r.tizhi,   &r.minjie,    &r.pugong,    &r.waigong,
                        &r.neigong,  &r.mingzhong, &r.baoji,   &r.baoshang,  &r.pufang,    &r.waifang,
                        &r.neifang,  &r.shanbi,    &r.kangbao, &r.jianshang};
    float step = 1.000101f;
    for (float* v : singles) {
        *v = base + step;
        step = step * 1.37f + 0.000011f;
    }
    return r;
}

/// A new character of path `gongfa`, as the creation window makes it (before any file is written).
inline void NewCharacter(GameState& s, uint64_t seed, uint8_t gongfa) {
    SeededRandom rng(seed);
    SetUpNewCharacter(s, rng, gongfa);
}

/// A game well into play: generated equipment, stacks, a plant whose description has line feeds, empty slots,
/// a stocked warehouse, worn equipment, idle potions, skills, cooldowns, achievements and fillers.
inline void StockedGame(GameState& s, uint64_t seed, uint8_t gongfa) {
    NewCharacter(s, seed, gongfa);
    SeededRandom rng(seed * 7 + 3);
    s.inventory.beibao_last = 75;
    for (int i = 0; i < kBackpackSlots; ++i)
        s.inventory.beibao_jiesuo[static_cast<size_t>(i)] = i <= s.inventory.beibao_last;
    s.fight.guaiwu[0].dengji = 47;
    const char* kinds[] = {"武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子"};
    for (size_t k = 0; k < 8; ++k) {
        s.inventory.beibao[20 + k] = GenerateEquipment(s.fight, rng, kinds[k], 7, 1);
        s.inventory.beibao[20 + k].mingzi = std::string(kinds[k]) + "之宝";
        s.inventory.beibao[20 + k].qianghua = static_cast<float>(k);
        s.inventory.beibao_count[20 + k] = 1;
        s.inventory.zhuangbei[k] = GenerateEquipment(s.fight, rng, kinds[k], 5, 2);
        s.inventory.zhuangbei[k].mingzi = std::string("穿戴") + kinds[k];
    }
    s.inventory.beibao[30] = BuildItemRecord("小麦");
    s.inventory.beibao[30].miaoshu +=
        "\n（收获于田地）";  // at least one line feed whatever the catalogue says
    s.inventory.beibao_count[30] = 98765.0f;
    s.inventory.beibao[31] = BuildItemRecord("低级生命药剂");
    s.inventory.beibao_count[31] = 1.0000101f;
    s.inventory.beibao[75] = DistinctRecord(75, false);
    s.inventory.beibao_count[75] = 12.5f;
    s.inventory.beibao[40] = DistinctRecord(40, true);
    s.inventory.beibao_count[40] = 1;
    for (size_t i = 0; i < s.inventory.cangku.size(); i += 3) {
        s.inventory.cangku[i] = DistinctRecord(static_cast<int>(i) + 300, i % 2 == 0);
        s.inventory.cangku_count[i] = static_cast<float>(i) + 0.00000101f;
    }
    for (size_t k = 0; k < s.inventory.guajiyao.size(); ++k) {
        s.inventory.guajiyao[k] = DistinctRecord(static_cast<int>(k) + 500, false);
        s.inventory.guajiyao_count[k] = static_cast<float>(k * 7 + 3);
    }
    for (size_t i = 0; i < s.skills.jineng.size(); ++i) {
        s.skills.jineng[i].dengji = static_cast<float>(i % 6);
        s.skills.jineng[i].shulian = static_cast<float>(i) * 1.5f + 0.25f;
        s.skills.jineng[i].shulian_max = (s.skills.jineng[i].dengji + 1) * 10;
    }
    for (size_t m = 1; m < s.world.ditu_jiesuo.size(); ++m) s.world.ditu_jiesuo[m] = m % 3 != 0;
    for (size_t p = 0; p < 4; ++p) {
        s.plots[0][p].opened = p != 1;
        s.plots[1][p].opened = p == 2;
        s.plots[2][p].opened = p % 2 == 0;
    }
    s.cooldowns.fuben.shi = 0;
    s.cooldowns.fuben.fen = 7;
    s.cooldowns.fuben.miao = 13;
    s.cooldowns.boss.shi = 1;
    s.cooldowns.boss.fen = 0;
    s.cooldowns.boss.miao = 59;
    s.character.dengji = 47.000101f;
    s.character.jingyan_now = 12345.678f;
    s.character.jingyan_max = 98765.43f;
    s.character.shengming_now = 3210.5f;
    s.character.shengming_max = 4000.0001f;
    s.character.tili_now = 55.5f;
    s.character.tili_max = 120.0001f;
    s.character.shengwang = 777.000101f;
    s.character.jinbi = 123456789.0f;
    s.character.yuanbao = 4321.0f;
    s.character.zhaojia = 55.000101f;
    s.character.neili = 66.000101f;
    s.character.tizhi = 77.000101f;
    s.character.minjie = 88.000101f;
    s.character.ronglianzhi = 2468.5f;
    for (size_t k = 1; k <= 10; ++k) {
        s.achievements.chengjiu_jieduan[k] = static_cast<int16_t>(k + 1);
        for (size_t t = 1; t <= 25; ++t) s.achievements.chengjiu_lingqu[k][t] = (k + t) % 3 == 0;
    }
    s.achievements.shengli_cishu = 10001.00000101f;
    s.achievements.boss_cishu = 12.0000001f;
    s.achievements.fuben_cishu = 340.0f;
    s.achievements.qianghua_chenggong_cishu = 5;
    s.achievements.qianghua_shibai_cishu = 9;
    s.achievements.ronglian_cishu = 3;
    s.achievements.zhizhuang_cishu = 2;
    s.achievements.zhiyao_cishu = 8;
    s.achievements.shengwang_leiji = 1500.25f;
    // Fillers: each cell a value of its own, and the cells written twice agree, as the tick leaves them.
    for (size_t k = 0; k < s.filler.size(); ++k) s.filler[k] = static_cast<float>(k) * 1234.5678f + 0.5f;
    RecomputeStats(s);  // shengming_max is saved but derived: a load recomputes it
}

}  // namespace mochuan::testing_states

namespace mochuan::testing_states {

/// The two games the crash-safety helper saves in turn: a new character and a stocked one.
inline void SaveLoopGames(GameState& a, GameState& b) {
    NewCharacter(a, 1, 1);
    StockedGame(b, 2, 3);
}

}  // namespace mochuan::testing_states
