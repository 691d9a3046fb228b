#include "combat/strike.h"

#include <charconv>
#include <cmath>

#include "engine/game.h"
#include "inventory/backpack.h"
#include "inventory/potions.h"
#include "world/monster_waves.h"

namespace mochuan {
namespace {

// Passive skills: their level in `jineng` acts whenever learnt.
constexpr size_t kQianzhuan = 3;  // 乾转挪移: dodge
constexpr size_t kYudi = 7;       // 御敌千钧: hit
constexpr size_t kGengu = 11;     // 亘古无双: critical chance
constexpr size_t kNufa = 15;      // 怒发冲冠: critical damage

// Blows are worked out in single precision.
float Draw(Random& rng) {
    return static_cast<float>(rng.next());
}

float NotBelowZero(float v) {
    return v < 0 ? 0 : v;
}

// Drinks one potion of the idle slot: its factor, or 1 for a name not in the table. The factor is a Single:
// blows are worked out in single precision, the potion's multiplication included.
float DrinkBattlePotion(GameState& s, int slot, ItemRole role) {
    s.inventory.guajiyao_count[static_cast<size_t>(slot)] -= 1;
    s.touch(dirty::kIdlePotions);
    return static_cast<float>(
        PotionFactor(role, s.inventory.guajiyao[static_cast<size_t>(slot)].mingzi, 1.0));
}

// Takes one potion of an idle slot when its setting is on; no factor when no potion was taken. Asked at
// every blow and mostly refused: inline, so that the optional is made where it is used (`Found` says why).
inline std::optional<float> TakeBattlePotion(GameState& s, int slot, bool setting_on, ItemRole role) {
    if (!(s.inventory.guajiyao_count[static_cast<size_t>(slot)] >= 1) || !setting_on) return std::nullopt;
    return DrinkBattlePotion(s, slot, role);
}

void EmptyPotionSlotIfUsedUp(GameState& s, int slot) {
    const size_t k = static_cast<size_t>(slot);
    if (!(s.inventory.guajiyao_count[k] < 1)) return;
    if (s.inventory.guajiyao[k].empty() && s.inventory.guajiyao_count[k] == 0)
        return;  // already empty: nothing to repaint
    ClearIdlePotionSlot(s, slot);
}

// " 123 ": the damage's integer part with a blank on each side.
void AppendDamage(BattleLog& log, float d, bool crit) {
    char buf[32];
    buf[0] = ' ';
    auto res = std::to_chars(buf + 1, buf + sizeof buf - 1, static_cast<long long>(std::floor(d)));
    *res.ptr = ' ';
    log.append(std::string_view(buf, static_cast<size_t>(res.ptr + 1 - buf)), logcolour::kMagenta, crit);
}

void AppendName(BattleLog& log, const std::string& name) {
    log.append(name, logcolour::kBrown, true);
    log.extend(" ");
}

void AppendOutcome(BattleLog& log, bool hit, float d, bool crit) {
    if (hit) {
        log.append("造成", logcolour::kBlack, false);
        AppendDamage(log, d, crit);
        log.append("点伤害", logcolour::kBlack, false);
        if (crit) log.append("（暴击）", logcolour::kRed, false);
    } else {
        log.append("的攻击被", logcolour::kBlack, false);
        log.append("闪避", logcolour::kYellow, false);
        log.append("了", logcolour::kBlack, false);
    }
    log.end_line();
}

}  // namespace

bool AllMonstersDead(const Fight& fight) {
    return fight.guaiwu[0].shengming_now == 0 && fight.guaiwu[1].shengming_now == 0 &&
           fight.guaiwu[2].shengming_now == 0;
}

std::optional<int> PickRandomLiveMonster(const Fight& fight, Random& rng) {
    const int count = fight.guaiwu_count < 1
                          ? 1
                          : (fight.guaiwu_count > kMonsterSlots ? kMonsterSlots : fight.guaiwu_count);
    const double place = count * rng.next();
    int i = static_cast<int>(place);
    if (i >= count) i = count - 1;
    if (fight.guaiwu[static_cast<size_t>(i)].shengming_now != 0) return i;

    // The draw fell on a dead slot. Where it fell inside that slot is uniform too: let it choose among
    // the live ones, so that no further draw is needed and the choice cannot go on for ever.
    int live[kMonsterSlots];
    int n = 0;
    for (int k = 0; k < count; ++k) {
        if (fight.guaiwu[static_cast<size_t>(k)].shengming_now != 0) live[n++] = k;
    }
    if (n == 0) return std::nullopt;
    int pick = static_cast<int>((place - i) * n);
    if (pick >= n) pick = n - 1;
    return live[pick];
}

void StrikeMonster(Game& game, int i, float kp, float kw, float kn, float ks) {
    GameState& s = game.state;
    Random& rng = game.rng();
    MonsterRecord& m = s.fight.guaiwu[static_cast<size_t>(i)];
    MonsterDisplay& shown = s.screen.guaiwu_display[static_cast<size_t>(i)];

    const float hit_rating = s.stats.mingzhong * (1 + s.skills.jineng[kYudi].dengji / 100);
    const float margin = NotBelowZero(hit_rating - m.shanbi);
    float crit_margin = s.stats.baoji * (1 + s.skills.jineng[kGengu].dengji / 100) - m.kangbao;
    if (crit_margin < 0) crit_margin = 1;

    const float r1 = Draw(rng), r2 = Draw(rng), r3 = Draw(rng);
    const bool hit = m.shanbi * r3 / 3 < margin * r1 + hit_rating * r2;
    float d = 0;
    bool crit = false;
    if (hit) {
        const float r4 = Draw(rng), r5 = Draw(rng);
        const float x = s.stats.baoshang * (1 + 2 * s.skills.jineng[kNufa].dengji / 100);
        const float denom = 1.5f * m.jianshang + x;
        const float factor = 1 + (denom != 0 ? 2 * x / denom : 0);
        const float b = NotBelowZero(s.stats.pugong * kp - m.pufang) +
                        NotBelowZero(s.stats.waigong * kw - m.waifang) +
                        NotBelowZero(s.stats.neigong * kn - m.neifang);
        crit = m.kangbao * r5 < crit_margin * r4 / 10;
        const float r6 = Draw(rng);
        const float spread = ks * (0.15f * b * r6 + 0.85f * b);
        d = std::floor(crit ? spread * factor : spread);
        if (auto potion = TakeBattlePotion(s, kAttackPotionSlot, s.screen.guaji_shezhi.gongjiyao,
                                           ItemRole::AttackPotion)) {
            d *= *potion;  // no Int after the potion: the damage may carry a fraction
        }
        if (d < 1) d = 1;
        m.shengming_now -= d;
    } else {
        TakeBattlePotion(s, kAttackPotionSlot, s.screen.guaji_shezhi.gongjiyao, ItemRole::AttackPotion);
    }

    BattleLog& log = s.screen.battle_log;
    if (log.kept()) {
        log.append("【战斗】:", logcolour::kRed, true);
        log.append("你 ", logcolour::kBlue, true);
        log.append("对 ", logcolour::kBlack, false);
        AppendName(log, shown.caption);
        AppendOutcome(log, hit, d, crit);
    } else {
        log.pass_over();
    }

    if (m.shengming_now < 1) {
        m.shengming_now = 0;
        shown.bar = 0;
        log.append("【系统】:", logcolour::kBlue, true);
        log.append("你 ", logcolour::kBlue, true);
        log.append("干掉了 ", logcolour::kBlack, false);
        log.append(shown.caption, logcolour::kBrown, true);
        log.end_line();
    }
    EmptyPotionSlotIfUsedUp(s, kAttackPotionSlot);
    shown.bar = MonsterBarWidth(m.shengming_now, m.shengming_max);
    s.touch(dirty::kLog | dirty::kMonsters);
}

void StrikeRandomMonster(Game& game) {
    if (auto i = PickRandomLiveMonster(game.state.fight, game.rng())) StrikeMonster(game, *i, 1, 1, 1, 1);
}

void StrikeCharacter(Game& game, int i, float kp, float kw, float kn) {
    GameState& s = game.state;
    Random& rng = game.rng();
    const MonsterRecord& m = s.fight.guaiwu[static_cast<size_t>(i)];

    const float dodge = s.stats.shanbi * (1 + s.skills.jineng[kQianzhuan].dengji / 100);
    float crit_margin = m.baoji - s.stats.kangbao;
    if (crit_margin < 0) crit_margin = 1;
    float margin = m.mingzhong - dodge;
    if (margin < 0) margin = 1;  // the monster's margin floors at one, the character's at zero

    const float r1 = Draw(rng), r2 = Draw(rng), r3 = Draw(rng);
    const bool hit = dodge * r3 / 3 < margin * r1 + m.mingzhong * r2;
    float d = 0;
    bool crit = false;
    if (hit) {
        const float r4 = Draw(rng), r5 = Draw(rng);
        const float dn = NotBelowZero(m.neigong - s.stats.neifang * kn);
        const float dw = NotBelowZero(m.waigong - s.stats.waifang * kw);
        const float dp = NotBelowZero(m.pugong - s.stats.pufang * kp);
        const float b = dp + dw + dn;
        crit = s.stats.kangbao * r5 < crit_margin * r4 / 10;
        const float r6 = Draw(rng);
        const float spread = 0.15f * b * r6 + 0.85f * b;
        const float denom = 1.5f * s.stats.jianshang + m.baoshang;
        d = std::floor(crit ? spread * (1 + (denom != 0 ? 1.5f * m.baoshang / denom : 0)) : spread);
        if (auto potion = TakeBattlePotion(s, kDefencePotionSlot, s.screen.guaji_shezhi.fangyuyao,
                                           ItemRole::DefencePotion)) {
            d *= *potion;
        }
        if (d < 1) d = 1;
        s.character.shengming_now -= d;
    } else {
        TakeBattlePotion(s, kDefencePotionSlot, s.screen.guaji_shezhi.fangyuyao, ItemRole::DefencePotion);
    }

    BattleLog& log = s.screen.battle_log;
    if (log.kept()) {
        log.append("【战斗】:", logcolour::kRed, true);
        AppendName(log, s.screen.guaiwu_display[static_cast<size_t>(i)].caption);
        log.append("对 ", logcolour::kBlack, false);
        log.append("你 ", logcolour::kBlue, true);
        AppendOutcome(log, hit, d, crit);
    } else {
        log.pass_over();
    }

    EmptyPotionSlotIfUsedUp(s, kDefencePotionSlot);
    if (s.character.shengming_now <= 0) s.character.shengming_now = 0;
    s.touch(dirty::kLog | dirty::kStats);
}

}  // namespace mochuan
