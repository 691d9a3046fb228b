/*
 * Builds the monsters of a fight into the three slots. Normal waves take a level near the
 * character's, clamped to the map's range. Dungeon waves count up to twenty at the map's dungeon
 * level, and a boss fills slot 0 alone. Each monster gets a picture path, a caption of three
 * random name parts plus its level, and fields worked out from its map's formulas as a fixed and a
 * random part per field. The level-dependent parts of those fields are memoised per thread.
 * FillMonsterFields sets HP to its maximum with a full bar, ClearMonsterSlot zeroes a slot, and
 * both mark dirty::kMonsters.
 */
#include "world/monster_waves.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <span>

#include "engine/game.h"
#include "world/fight_switch.h"
#include "world/maps.h"

namespace mochuan {
namespace {

// Field k of a formula set is written through entry k, so this order must match the formulas'
// field order and the arrays of FieldParts.
constexpr std::array<float MonsterRecord::*, kMonsterFieldCount> kFieldMembers = {
    &MonsterRecord::jingyan,  &MonsterRecord::jinbi,   &MonsterRecord::shengming_max, &MonsterRecord::pugong,
    &MonsterRecord::waigong,  &MonsterRecord::neigong, &MonsterRecord::mingzhong,     &MonsterRecord::baoji,
    &MonsterRecord::baoshang, &MonsterRecord::pufang,  &MonsterRecord::waifang,       &MonsterRecord::neifang,
    &MonsterRecord::shanbi,   &MonsterRecord::kangbao, &MonsterRecord::jianshang};

// Takes the index floor(size × draw), capped at the last entry so that a draw that lands on size
// still stays in range; with 3 names and a draw of 0.5 the index is 1. The list must hold at least
// one name.
std::string_view Pick(std::span<const std::string_view> list, Random& rng) {
    size_t k = static_cast<size_t>(static_cast<double>(list.size()) * rng.next());
    if (k >= list.size()) k = list.size() - 1;
    return list[k];
}

// L^e for the few exponents of one monster: its attacks and defences share them.
class LevelPowers {
  public:
    explicit LevelPowers(double level) : level_(level) {}
    // Searches the cached exponents linearly. A miss computes the power and caches it while fewer
    // than four are held; after that, new exponents are computed on every call without being
    // cached. Exact equality works because the same stored exponent is passed again.
    double operator()(double e) {
        for (int k = 0; k < used_; ++k) {
            if (exponent_[k] == e) return power_[k];
        }
        const double p = std::pow(level_, e);
        if (used_ < kSize) {
            exponent_[used_] = e;
            power_[used_++] = p;
        }
        return p;
    }

  private:
    static constexpr int kSize = 4;
    double level_;
    double exponent_[kSize] = {};
    double power_[kSize] = {};
    int used_ = 0;
};

// Gives a·L^e + m·L, skipping the pow when a is 0. For example, a=2, e=1.5, m=3 and L=4 give 2·8 +
// 12 = 28.
double Term(const LevelTerm& t, double level, LevelPowers& powers) {
    double v = 0;
    if (t.a != 0) v = t.a * powers(t.e);
    return v + t.m * level;
}

// What a monster's fields owe to its formulas and level alone: fixed·p and random·q of each field. A wave's
// monsters mostly share a level, and the powers behind these parts are the dear work of a spawn: the parts of
// the last few (formulas, level) pairs are kept, by level, one memo a thread (games in threads of their own
// share nothing).
struct FieldParts {
    // The formula set these parts came from, compared by address; null marks a memo entry not yet
    // filled.
    const MonsterFormulas* formulas = nullptr;
    float level = 0;
    // Per field, the fixed term times p and the random term times q. FillMonsterFields adds c and
    // random × draw to these.
    std::array<double, kMonsterFieldCount> fixed{}, random{};
};

// A field whose q is 0 gets a random part of 0, and its random term is never evaluated. The key
// (formulas, level) is written last, after every field is filled.
void ComputeParts(FieldParts& parts, const MonsterFormulas& f, float level) {
    const double L = level;
    LevelPowers powers(L);
    for (size_t k = 0; k < f.size(); ++k) {
        const FieldFormula& ff = f[k];
        parts.fixed[k] = Term(ff.fixed, L, powers) * ff.p;
        parts.random[k] = ff.q != 0 ? Term(ff.random, L, powers) * ff.q : 0;
    }
    parts.formulas = &f;
    parts.level = level;
}

// Formulas of the maps' rows are known by their address; any others are worked out afresh.
bool InMonsterTables(const MonsterFormulas& f) {
    // std::less gives a total order on pointers even across unrelated objects, where raw < would
    // be unspecified. f counts as a table's only when its address lies inside the kMaps array.
    const std::less<const void*> before;
    const void* const first = kMaps.data();
    const void* const end = kMaps.data() + kMaps.size();
    return !before(&f, first) && before(&f, end);
}

const FieldParts& PartsOf(const MonsterFormulas& f, float level) {
    // Formulas outside the tables share one scratch entry per thread that is recomputed on every
    // call, so the returned reference holds only until this thread's next call.
    thread_local FieldParts scratch;
    if (!InMonsterTables(f)) {
        ComputeParts(scratch, f, level);
        return scratch;
    }
    thread_local std::array<FieldParts, 8> memo;
    // Eight entries are indexed by the low three bits of the integer level, so levels 17 and 25
    // share entry 1 and evict each other. A hit needs the same formulas address and exactly the
    // same level.
    FieldParts& parts = memo[static_cast<size_t>(static_cast<int64_t>(level) & 7)];
    if (parts.formulas != &f || parts.level != level) ComputeParts(parts, f, level);
    return parts;
}

void AppendLevelSuffix(std::string& caption, int level) {
    char digits[16];
    // to_chars writes without a locale, and 16 characters hold any int; level 37 appends "(lv37)".
    const auto res = std::to_chars(digits, digits + sizeof digits, level);
    caption += "(lv";
    caption.append(digits, res.ptr);
    caption += ')';
}

// "\pic\monster\<map>\<i+1>.jpg", written into the slot's own string.
void SetMonsterPicture(std::string& path, std::string_view map, int i) {
    path.assign("\\pic\\monster\\");
    path.append(map);
    path += '\\';
    // '1' + i gives a single digit, "1" to "3" for slots 0..2.
    path += static_cast<char>('1' + i);
    path += ".jpg";
}

// Names, fills and shows one monster of a normal or dungeon wave.
void BuildMonster(GameState& s, Random& rng, int i, const MapInfo& map, int level, const MonsterNames& names,
                  const MonsterFormulas& f) {
    // Caption and picture are rebuilt inside the slot's existing strings. The draws come in this
    // order: first, second and third name, then the field draws inside FillMonsterFields.
    MonsterDisplay& d = s.screen.guaiwu_display[static_cast<size_t>(i)];
    SetMonsterPicture(d.picture, map.name, i);
    d.caption.clear();
    d.caption += Pick(names.first, rng);
    d.caption += Pick(names.second, rng);
    d.caption += Pick(names.third, rng);
    AppendLevelSuffix(d.caption, level);
    FillMonsterFields(s, rng, i, static_cast<float>(level), f);
}

void ClearAllSlots(GameState& s) {
    for (int i = 0; i < kMonsterSlots; ++i) ClearMonsterSlot(s, i);
}

}  // namespace

int MonsterBarWidth(float now, float max) {
    if (max == 0) return 0;
    // A monster at full HP has a full bar: 980 × now / max in Singles can round to just under 980.
    if (now == max && std::isfinite(max)) return kMonsterBarFull;
    const float w = std::floor(static_cast<float>(kMonsterBarFull) * now / max);
    // A non-finite width, such as NaN from a NaN HP, is turned into 0 rather than cast to int.
    return std::isfinite(w) ? static_cast<int>(w) : 0;
}

std::string MonsterPicturePath(std::string_view map, int i) {
    std::string path;
    SetMonsterPicture(path, map, i);
    return path;
}

// Each field is fixed + random × draw + c, summed in double and narrowed to float once; the draw
// is taken only when q is not 0. For example, fixed 100, random 20, draw 0.25 and c 5 give 110. HP
// starts at the maximum.
void FillMonsterFields(GameState& s, Random& rng, int i, float level, const MonsterFormulas& f) {
    MonsterRecord& m = s.fight.guaiwu[static_cast<size_t>(i)];
    // The reference may point into the per-thread memo; it stays valid through this loop because
    // nothing here calls PartsOf again.
    const FieldParts& parts = PartsOf(f, level);
    m.dengji = level;
    for (size_t k = 0; k < f.size(); ++k) {
        const FieldFormula& ff = f[k];
        double v = parts.fixed[k];
        if (ff.q != 0) v += parts.random[k] * rng.next();
        v += ff.c;
        m.*kFieldMembers[k] = static_cast<float>(v);
    }
    m.shengming_now = m.shengming_max;
    s.screen.guaiwu_display[static_cast<size_t>(i)].bar = MonsterBarWidth(m.shengming_now, m.shengming_max);
    s.touch(dirty::kMonsters);
}

void ClearMonsterSlot(GameState& s, int i) {
    // An index outside 0..kMonsterSlots-1 is ignored.
    if (i < 0 || i >= kMonsterSlots) return;
    s.fight.guaiwu[static_cast<size_t>(i)] = MonsterRecord{};
    MonsterDisplay& d = s.screen.guaiwu_display[static_cast<size_t>(i)];
    d.caption.clear();
    d.picture.clear();
    d.bar = 0;
    s.touch(dirty::kMonsters);
}

void SpawnWave(Game& game) {
    GameState& s = game.state;
    // An unknown map name leaves the slots as they were.
    const auto map = MapIndex(s.fight.ditu_mingcheng);
    if (!map) return;
    const MapInfo& info = kMaps[static_cast<size_t>(*map)];
    const int count = s.fight.guaiwu_count < kMonsterSlots ? s.fight.guaiwu_count : kMonsterSlots;
    for (int i = 0; i < count; ++i) {
        // floor(5·draw + level − 2) spans level−2..level+2 for draws below 1; a level of 10 with a
        // draw of 0.7 gives floor(11.5) = 11, which is then clamped to lo..hi.
        int level =
            static_cast<int>(std::floor(5 * game.rng().next() + static_cast<double>(s.character.dengji) - 2));
        if (level < info.lo) level = info.lo;
        if (level > info.hi) level = info.hi;
        BuildMonster(s, game.rng(), i, info, level, info.normal_names, info.monsters.normal);
    }
}

void SpawnDungeonWave(Game& game) {
    GameState& s = game.state;
    // The counter is raised first, so reaching 21 means wave 20 was the last one. The counter is
    // reset to 0 so that the next dungeon begins again at wave 1.
    ++s.fight.fuben_boshu;
    if (s.fight.fuben_boshu == 21) {
        game.clock.stop(TimerId::Tim_zhandou_fuben);
        ClearAllSlots(s);
        s.fight.log_ticks = 120;
        s.fight.fuben_boshu = 0;
        LogBattleNotice(s.screen.battle_log, "副本战斗结束！");
        s.touch(dirty::kLog);
        StartIdling(game);
        return;
    }
    if (s.fight.fuben_boshu == 1) LogBattleNotice(s.screen.battle_log, "副本战斗开始！");
    LogBattleNotice(s.screen.battle_log, "第 " + std::to_string(s.fight.fuben_boshu) + " 波......");
    s.touch(dirty::kLog);
    // The slots are cleared and the count drawn before the map is looked up.
    ClearAllSlots(s);
    // floor(2·draw + 2) is 2 or 3 for draws below 1.
    s.fight.guaiwu_count = static_cast<uint8_t>(std::floor(2 * game.rng().next() + 2));
    const auto map = MapIndex(s.fight.ditu_mingcheng);
    if (!map) return;
    const MapInfo& info = kMaps[static_cast<size_t>(*map)];
    for (int i = 0; i < s.fight.guaiwu_count; ++i) {
        BuildMonster(s, game.rng(), i, info, info.dungeon_level, info.dungeon_names, info.monsters.dungeon);
    }
}

void SpawnBoss(Game& game) {
    GameState& s = game.state;
    // The other slots are emptied before the map lookup, so an unknown map leaves an empty slot 0
    // with a count of 1.
    ClearAllSlots(s);
    s.fight.guaiwu_count = 1;
    const auto map = MapIndex(s.fight.ditu_mingcheng);
    if (!map) return;
    const MapInfo& info = kMaps[static_cast<size_t>(*map)];
    MonsterDisplay& d = s.screen.guaiwu_display[0];
    d.caption = "Boss";
    AppendLevelSuffix(d.caption, info.boss_level);
    // A boss uses "Boss.jpg" in place of a numbered picture.
    d.picture = "\\pic\\monster\\" + std::string(info.name) + "\\Boss.jpg";
    FillMonsterFields(s, game.rng(), 0, static_cast<float>(info.boss_level), info.monsters.boss);
    // The bar is set to full directly after the fill.
    d.bar = kMonsterBarFull;
}

}  // namespace mochuan
