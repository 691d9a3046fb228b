#include "idle/idle_loop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/game.h"
#include "idle/challenge_guard.h"
#include "idle/entry_actions.h"
#include "inventory/backpack.h"
#include "inventory/potions.h"
#include "world/fight_switch.h"
#include "world/monster_waves.h"

namespace mochuan {
namespace {

// The box's field; S is IdleSettings or const IdleSettings.
template <typename S>
auto* CheckField(S& g, IdleCheck box) {
    switch (box) {
        case IdleCheck::Shengming:
            return &g.shengming;
        case IdleCheck::Gongjiyao:
            return &g.gongjiyao;
        case IdleCheck::Fangyuyao:
            return &g.fangyuyao;
        case IdleCheck::Jingyanyao:
            return &g.jingyanyao;
        case IdleCheck::Fuben:
            return &g.fuben;
        case IdleCheck::Boss:
            return &g.boss;
        default:
            break;
    }
    const size_t quality = static_cast<size_t>(box) - static_cast<size_t>(IdleCheck::Putong);
    return &g.pinzhi[quality];
}

// The threshold box accepts what reads as a number: a sign, digits and at most one decimal point.
bool IsNumber(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// The first `n` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view t, size_t n) {
    size_t i = 0;
    for (size_t taken = 0; i < t.size() && taken < n; ++taken) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    }
    return t.substr(0, i);
}

// The number a threshold text reads as; the text passed IsNumber. Read with from_chars, since the C library's
// readers follow the locale, where "0.5" may stop at the point. An out-of-range number, which only a text far
// longer than the box keeps could give, reads as nothing.
std::optional<double> ThresholdNumber(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    // The box mostly holds a whole number of two digits, asked of every idle tick: its digits make the same
    // double at once.
    if (!t.empty() && t.size() <= 9 && std::ranges::all_of(t, [](char c) { return c >= '0' && c <= '9'; })) {
        int whole = 0;
        for (const char c : t) whole = whole * 10 + (c - '0');
        return whole;
    }
    double v = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

void DrinkHpPotion(GameState& s) {
    const IdleSettings& g = s.screen.guaji_shezhi;
    float& count = s.inventory.guajiyao_count[kHpPotionSlot];
    if (!g.shengming || !(count > 0)) return;
    // An empty box (the player is editing it) drinks nothing.
    if (!IsNumber(g.shengming_text) || s.character.shengming_max <= 0) return;
    const std::optional<double> percent = ThresholdNumber(g.shengming_text);
    if (!percent) return;
    const double threshold = std::floor(*percent) / 100;
    if (!(static_cast<double>(s.character.shengming_now) / static_cast<double>(s.character.shengming_max) <
          threshold))
        return;
    const double share = PotionFactor(ItemRole::HpPotion, s.inventory.guajiyao[kHpPotionSlot].mingzi, 0.0);
    s.character.shengming_now = static_cast<float>(static_cast<double>(s.character.shengming_now) +
                                                   share * static_cast<double>(s.character.shengming_max));
    if (s.character.shengming_now >= s.character.shengming_max)
        s.character.shengming_now = s.character.shengming_max;
    count -= 1;
    if (count < 1) {
        count = 0;
        ClearIdlePotionSlot(s, kHpPotionSlot);
    }
    s.touch(dirty::kStats | dirty::kIdlePotions);
}

}  // namespace

std::string_view IdleButtonCaption(const Fight& fight) {
    return fight.guaji_zhong ? "停止挂机" : "开始挂机";
}

void ToggleIdle(Game& game) {
    GameState& s = game.state;
    if (s.fight.ditu_mingcheng.empty()) {
        ShowMessage(s, "请先选择一个地图！");
        return;
    }
    if (s.fight.guaji_zhong) {
        StopFighting(game);
    } else {
        StartIdling(game);
    }
}

bool SetWaveSize(Game& game, int n) {
    if (n < 1 || n > kMonsterSlots) return false;
    game.state.fight.shuaguai = static_cast<uint8_t>(n - 1);
    game.state.touch(dirty::kIdleSettings);
    return true;
}

std::optional<IdleCheck> IdleCheckFromName(std::string_view name) {
    for (const IdleCheckInfo& info : kIdleChecks) {
        if (info.control == name || info.caption == name) return info.id;
    }
    return std::nullopt;
}

void SetIdleCheck(Game& game, IdleCheck box, bool on) {
    *CheckField(game.state.screen.guaji_shezhi, box) = on;
    game.state.touch(dirty::kIdleSettings);
}

bool IdleCheckOn(const GameState& s, IdleCheck box) {
    return *CheckField(s.screen.guaji_shezhi, box);
}

bool IdleCheckOn(const IdleSettings& g, IdleCheck box) {
    return *CheckField(g, box);
}

void SetIdleCheck(IdleSettings& g, IdleCheck box, bool on) {
    *CheckField(g, box) = on;
}

std::string_view SetHpThresholdText(Game& game, std::string_view text) {
    std::string& box = game.state.screen.guaji_shezhi.shengming_text;
    const std::string_view kept = FirstCharacters(text, 2);
    box = IsNumber(kept) ? std::string(kept) : std::string();
    game.state.touch(dirty::kIdleSettings);
    return box;
}

void OpenIdleSettings(Game& game) {
    game.state.screen.guaji_shezhi.visible = true;
    game.state.touch(dirty::kIdleSettings);
}

void CloseIdleSettings(Game& game) {
    game.state.screen.guaji_shezhi.visible = false;
    game.state.touch(dirty::kIdleSettings);
}

void ApplyIdleSettings(Game& game) {
    IdleSettings& g = game.state.screen.guaji_shezhi;
    game.clock.set_enabled(TimerId::Tim_guaji1, g.shengming || g.fuben || g.boss);
    bool any_quality = false;
    for (bool on : g.pinzhi) any_quality = any_quality || on;
    game.clock.set_enabled(TimerId::Tim_guaji2, any_quality);
    g.visible = false;
    game.state.touch(dirty::kIdleSettings);
}

void IdlePotionAndChallengeTick(Game& game) {
    GameState& s = game.state;
    DrinkHpPotion(s);

    // A special fight already going on skips both rules silently, its own mode's included: the entry would
    // only refuse with a message every two seconds. The win chance is asked last, only of a fight that would
    // start.
    const IdleSettings& g = s.screen.guaji_shezhi;
    const double boss_fee = static_cast<double>(s.character.dengji) * 10000;
    if (g.boss && static_cast<double>(s.character.jinbi) >= boss_fee && s.fight.boss_ready &&
        FindItem(s.inventory, kBossTicket) && !SpecialFightRunning(game) &&
        !HeldBackByWinChance(game, Challenge::Boss)) {
        if (ChallengeBoss(game)) {
            s.character.jinbi = static_cast<float>(static_cast<double>(s.character.jinbi) - boss_fee);
            s.touch(dirty::kStats);
        }
    }
    const double dungeon_fee = static_cast<double>(s.character.dengji) * 5000;
    if (g.fuben && static_cast<double>(s.character.jinbi) >= dungeon_fee && s.fight.fuben_ready &&
        FindItem(s.inventory, kDungeonTicket) && !SpecialFightRunning(game) &&
        !HeldBackByWinChance(game, Challenge::Dungeon)) {
        if (EnterDungeon(game)) {
            s.character.jinbi = static_cast<float>(static_cast<double>(s.character.jinbi) - dungeon_fee);
            s.touch(dirty::kStats);
        }
    }
}

}  // namespace mochuan
