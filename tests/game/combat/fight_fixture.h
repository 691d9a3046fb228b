// A small fixture for fights: a game whose draws each test scripts, a character and monsters by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/stats.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "world/monster_waves.h"

namespace mochuan::testing {

class FightTest : public ::testing::Test {
  protected:
    FightTest() : game(std::make_unique<ScriptedRandom>(std::vector<double>{}), GameTimers()) {}

    /// Replaces the game's draws; the returned script tells how many are left.
    ScriptedRandom& Script(std::vector<double> draws) {
        auto rng = std::make_unique<ScriptedRandom>(std::move(draws));
        ScriptedRandom& ref = *rng;
        game.set_rng(std::move(rng));
        return ref;
    }

    /// A new character of `gongfa` (starter backpack included), with its statistics.
    void NewCharacter(uint8_t gongfa = 1) {
        std::vector<double> weapon(17, 0.5);
        weapon.push_back(0.5);
        for (int k = 0; k < 7; ++k) weapon.push_back((k * 2 + 0.5) / 14);
        ScriptedRandom rng(weapon);
        SetUpNewCharacter(s, rng, gongfa);
        StartUp(game);
        s.fight.guaiwu[0] = MonsterRecord{};
    }

    /// Plain statistics for a blow: only `pugong` attacks, nothing defends, nothing crits.
    void PlainCharacter() {
        s.stats.pugong = s.stats.waigong = s.stats.neigong = 0;
        s.stats.mingzhong = s.stats.baoji = s.stats.baoshang = 0;
        s.stats.pufang = s.stats.waifang = s.stats.neifang = s.stats.shanbi = s.stats.kangbao =
            s.stats.jianshang = 0;
        s.character.shengming_max = s.character.shengming_now = 1000;
    }

    /// Puts a live monster into slot i with the given HP and level, everything else 0.
    MonsterRecord& PutMonster(int i, float hp, float level = 1, std::string caption = "王书之(lv1)") {
        MonsterRecord& m = s.fight.guaiwu[static_cast<size_t>(i)];
        m = MonsterRecord{};
        m.dengji = level;
        m.shengming_now = m.shengming_max = hp;
        s.screen.guaiwu_display[static_cast<size_t>(i)].caption = std::move(caption);
        s.screen.guaiwu_display[static_cast<size_t>(i)].bar = kMonsterBarFull;
        return m;
    }

    /// The log's plain lines.
    std::vector<std::string> Lines() const { return s.screen.battle_log.lines(); }

    Game game;
    GameState& s = game.state;
};

/// Draws that make a character's blow miss: r1, r2, r3 with r3 large (needs the monster's dodge > 0
/// and the character's margin and hit at 0).
inline const std::vector<double> kDodged = {0.0, 0.0, 0.9};

}  // namespace mochuan::testing
