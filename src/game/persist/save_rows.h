// The save file's rows in file order, written once for both directions: `Io` is the writer or the reader,
// `S` is `const GameState` or `GameState`. A field's C++ type gives its kind in the file: float = Single,
// int16_t = Integer, uint8_t = Byte, bool = Boolean, std::string = String.
#pragma once

#include <array>

#include "core/game_state.h"
#include "world/map_rows.h"

namespace mochuan::save_rows {

// The highest sect number `gongfa` may hold; the header checks of both the writer and the reader
// refuse a larger one, so valid values run 0..4.
inline constexpr int kMaxGongfa = 4;

/// Row 2 holds thirteen unlock flags: those of the maps that are not open from the start, in chain order.
inline constexpr size_t kUnlockFlags = 13;

/// The rows of the maps whose flags row 2 holds, in its order.
inline constexpr std::array<size_t, kUnlockFlags> kUnlockFlagMaps = [] {
    std::array<size_t, kUnlockFlags> maps{};
    size_t n = 0;
    // Walks kMaps in order and keeps the first thirteen maps that are not open from the start. The
    // `n < kUnlockFlags` guard keeps the array in bounds, and the static_assert below checks that
    // the count is exactly thirteen. Entry n is the kMaps row whose flag sits in the n-th flag
    // cell of row 2.
    for (size_t k = 0; k < kMaps.size(); ++k) {
        if (!kMaps[k].open_from_start && n < kUnlockFlags) maps[n++] = k;
    }
    return maps;
}();
// Fails the build when kMaps does not have exactly thirteen locked maps, so that no flag can move
// into another map's cell unnoticed.
static_assert(
    [] {
        size_t locked = 0;
        for (const MapInfo& m : kMaps) locked += m.open_from_start ? 0 : 1;
        return locked == kUnlockFlags;
    }(),
    "save.sv's row 2 has a cell for thirteen unlock flags: another map's flag goes into the side record");

// Runs the whole file once through `io`, with one `Row` call per record in file order. A call's
// first argument is the row tag, not a line number, and a tag repeats once per slot where a
// section loops. Fields pass by reference, so the writer reads them and the reader assigns them.
// The `f[...]` filler cells recur across rows and slots; each copy comes from, and goes into, the
// same element, so on load the last record read sets it.
template <class S, class Io>
void Transfer(S& s, Io& io) {
    auto& f = s.filler;
    io.Row(1, s.character.gongfa, f[27], f[47], s.inventory.beibao_last, f[37], f[17]);
    // Row 1 must come first because it supplies beibao_last and gongfa, which Header range-checks.
    // After a refusal nothing more is transferred.
    if (!io.Header(s)) return;  // bounds the backpack rows below
    // Gives a reference to the n-th flag of row 2 by way of kUnlockFlagMaps. For example, d(0) is
    // the flag of the first locked map in kMaps order, not the flag of map 0.
    auto d = [&](size_t n) -> auto& {
        return s.world.ditu_jiesuo[kUnlockFlagMaps[n]];
    };
    // Filler cells f[0] and f[1] sit between the flags, so the thirteen flags fill 13 of the row's
    // 15 cells.
    io.Row(2, d(0), d(1), f[0], d(2), d(3), d(4), d(5), f[1], d(6), d(7), d(8), d(9), d(10), d(11), d(12));

    // Read after Header, so on load it holds the file's value. The bound is inclusive: beibao_last
    // = 9 gives ten slots, and the backpack then takes 50 records, one per slot in each of rows 3,
    // 5 and 6 and two per slot in row 4.
    const size_t last = s.inventory.beibao_last;
    for (size_t i = 0; i <= last; ++i) {
        // Each slot hook runs only in the first loop of its section, before the slot's first
        // record. The reader therefore empties the slot first, and the later loops fill in its
        // other fields; if the hook ran in a later loop it would wipe what was already read.
        io.BeforeBackpackSlot(s, i);
        auto& b = s.inventory.beibao[i];
        io.Row(3, b.baoji, b.baoshang, b.dengji, b.shoujia, b.jiage, b.reserved1, b.reserved2, b.zhaojia,
               b.is_equipment);
    }
    for (size_t i = 0; i <= last; ++i) {
        auto& b = s.inventory.beibao[i];
        io.Row(4, b.jianshang, b.kangbao, b.leixing, f[2], b.miaoshu, b.mingzhong, b.mingzi, b.minjie);
        // Each slot has two records tagged 4: its item fields, then its count and lock flag.
        io.Row(4, s.inventory.beibao_count[i], s.inventory.beibao_jiesuo[i]);
    }
    for (size_t i = 0; i <= last; ++i) {
        auto& b = s.inventory.beibao[i];
        io.Row(5, b.neigong, f[4], b.neili, b.pinzhi, f[3], b.pufang, b.pugong, b.qianghua, b.shanbi);
    }
    for (size_t i = 0; i <= last; ++i) {
        auto& b = s.inventory.beibao[i];
        io.Row(6, b.neifang, b.shengming, b.tizhi, f[5], b.waifang, b.waigong, f[6]);
    }

    // Rows 7, 13 and 15 hold the opened flags of the four plots of farm, mine and ranch, with
    // filler cells between them in rows 13 and 15.
    auto& t = s.plots[0];  // the farm
    io.Row(7, t[0].opened, t[1].opened, t[2].opened, t[3].opened);

    // The warehouse loops run over the whole cangku array, so unlike the backpack their record
    // count does not depend on row 1.
    for (size_t i = 0; i < s.inventory.cangku.size(); ++i) {
        io.BeforeWarehouseSlot(s, i);
        auto& c = s.inventory.cangku[i];
        io.Row(8, c.baoji, c.baoshang, c.dengji, c.shoujia, s.inventory.cangku_count[i]);
    }
    for (auto& c : s.inventory.cangku) {
        io.Row(9, c.jianshang, f[7], c.kangbao, c.leixing, f[8], c.miaoshu, c.mingzhong, f[12], c.mingzi,
               c.minjie);
    }
    for (auto& c : s.inventory.cangku) {
        io.Row(10, c.neifang, c.neigong, f[9], c.neili, c.pinzhi, f[10], c.pufang, c.pugong, f[11],
               c.qianghua, c.shanbi);
    }
    for (auto& c : s.inventory.cangku)
        io.Row(11, c.shengming, c.tizhi, f[14], c.waifang, c.waigong, f[13], c.reserved1);
    for (auto& c : s.inventory.cangku)
        io.Row(12, c.jiage, f[15], c.reserved2, c.zhaojia, f[16], c.is_equipment, f[17], f[18]);

    auto& k = s.plots[1];  // the mine
    io.Row(13, k[0].opened, f[23], k[1].opened, k[2].opened, f[22], k[3].opened);
    for (auto& j : s.skills.jineng) io.Row(14, j.dengji, j.shulian_max, f[21], j.shulian);
    auto& y = s.plots[2];  // the ranch
    io.Row(15, y[0].opened, f[13], y[1].opened, f[10], y[2].opened, f[20], y[3].opened);

    // Only the first kSavedEquipSlots equipment slots are in the file, and each is emptied on load
    // before its row 16.
    for (size_t i = 0; i < kSavedEquipSlots; ++i) {
        io.BeforeEquipmentSlot(s, i);
        auto& e = s.inventory.zhuangbei[i];
        io.Row(16, e.baoji, e.baoshang, f[19], e.dengji, e.mingzi, f[20], e.zhaojia, e.is_equipment);
    }
    for (size_t i = 0; i < kSavedEquipSlots; ++i) {
        auto& e = s.inventory.zhuangbei[i];
        io.Row(17, e.shoujia, e.jiage, f[24], e.jianshang, e.kangbao, f[25], e.leixing, e.miaoshu,
               e.mingzhong);
    }
    for (size_t i = 0; i < kSavedEquipSlots; ++i) {
        auto& e = s.inventory.zhuangbei[i];
        io.Row(18, f[27], e.minjie, f[26], e.neifang, f[47], e.neigong, e.neili, f[28], e.pinzhi, e.pufang);
    }
    for (size_t i = 0; i < kSavedEquipSlots; ++i) {
        auto& e = s.inventory.zhuangbei[i];
        io.Row(19, e.pugong, e.qianghua, e.shanbi, f[29], e.shengming, e.tizhi, f[30], e.waifang, e.waigong,
               f[38], e.reserved1, f[31], e.reserved2);
    }

    for (size_t i = 0; i < s.inventory.guajiyao.size(); ++i) {
        io.BeforeIdlePotionSlot(s, i);
        auto& g = s.inventory.guajiyao[i];
        io.Row(20, g.baoji, g.baoshang, f[32], g.dengji, g.reserved1, f[33], g.reserved2, f[34], g.zhaojia,
               g.is_equipment);
        // Idle potions also take two records tagged 20 per slot; the second holds the slot's count
        // between filler cells.
        io.Row(20, f[35], s.inventory.guajiyao_count[i], f[36], f[37]);
    }
    for (auto& g : s.inventory.guajiyao) {
        io.Row(21, g.shoujia, f[44], g.jiage, f[43], g.jianshang, f[41], f[42], g.kangbao, g.leixing,
               g.miaoshu, f[45]);
    }
    for (auto& g : s.inventory.guajiyao) {
        io.Row(22, g.mingzhong, f[39], g.mingzi, f[40], g.minjie, g.neifang, g.neigong, g.neili, g.pinzhi);
    }
    for (auto& g : s.inventory.guajiyao) {
        io.Row(23, g.pufang, g.pugong, f[46], g.qianghua, g.shanbi, g.shengming, g.tizhi, g.waifang,
               g.waigong);
    }

    io.Row(24, s.cooldowns.fuben.shi, f[49], s.cooldowns.fuben.fen, f[50], s.cooldowns.fuben.miao, f[43],
           s.character.yuanbao, f[49]);
    io.Row(25, s.cooldowns.boss.shi, f[34], s.cooldowns.boss.fen, f[22], s.cooldowns.boss.miao,
           s.character.ronglianzhi, f[28]);
    io.Row(26, s.character.zhaojia, f[11], s.character.neili, s.character.tizhi, f[42], s.character.minjie,
           s.character.jinbi, s.character.dengji, f[18], s.character.shengwang, f[27],
           s.character.shengming_max, f[28]);
    io.Row(27, s.character.shengming_now, s.character.jingyan_max, f[33], s.character.jingyan_now, f[35],
           s.character.tili_max, s.character.tili_now, f[35], s.character.ronglianzhi);

    auto& jd = s.achievements.chengjiu_jieduan;
    // Only indices 1 to 10 of chengjiu_jieduan are in the file; index 0 is not.
    io.Row(28, jd[1], jd[2], jd[3], jd[4], jd[5], jd[6], jd[7], jd[8], jd[9], jd[10]);
    io.Row(29, s.achievements.shengli_cishu, s.achievements.boss_cishu, s.achievements.fuben_cishu,
           s.achievements.qianghua_chenggong_cishu, s.achievements.qianghua_shibai_cishu,
           s.achievements.ronglian_cishu, s.achievements.zhizhuang_cishu, s.achievements.zhiyao_cishu,
           s.achievements.shengwang_leiji);
    auto& lq = s.achievements.chengjiu_lingqu;
    // Row 30 is ten records, one per tier t from 1 to 10, and record t holds lq[1][t] through
    // lq[10][t].
    for (size_t tier = 1; tier <= 10; ++tier) {
        io.Row(30, lq[1][tier], lq[2][tier], lq[3][tier], lq[4][tier], lq[5][tier], lq[6][tier], lq[7][tier],
               lq[8][tier], lq[9][tier], lq[10][tier]);
    }
    // Lines 1 and 7 have no tiers above 10 in this row.
    for (size_t tier = 11; tier <= 15; ++tier) {
        io.Row(31, lq[2][tier], lq[3][tier], lq[4][tier], lq[5][tier], lq[6][tier], lq[8][tier], lq[9][tier],
               lq[10][tier]);
    }
    io.Row(32, lq[1][11], lq[1][12], lq[1][13], lq[1][14]);
    io.Row(33, lq[2][16], lq[2][17], lq[2][18], lq[2][19], lq[2][20], lq[2][21], lq[2][22], lq[2][23],
           lq[2][24], lq[2][25]);
}

}  // namespace mochuan::save_rows
