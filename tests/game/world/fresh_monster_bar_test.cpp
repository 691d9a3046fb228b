// A monster just spawned shows a full HP bar whatever its HP: every map's normal levels, its dungeon
// monsters and its boss, with draws that give whole and fractional HP alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/fight_fixture.h"
#include "world/maps.h"
#include "world/monster_waves.h"

namespace mochuan::testing {
namespace {

class FreshMonsterBarTest : public FightTest {
  protected:
    // Every monster in play is at full HP and shows a full bar; the count of monsters checked grows.
    void ExpectFullBars(const std::string& what) {
        for (int i = 0; i < s.fight.guaiwu_count; ++i) {
            const MonsterRecord& m = s.fight.guaiwu[static_cast<size_t>(i)];
            ASSERT_GT(m.shengming_max, 0) << what;
            EXPECT_EQ(m.shengming_now, m.shengming_max) << what;
            EXPECT_EQ(s.screen.guaiwu_display[static_cast<size_t>(i)].bar, kMonsterBarFull)
                << what << " slot " << i << " HP " << m.shengming_max;
            ++checked;
        }
    }
    // `first` then enough draws of `r` for any wave.
    void ScriptWave(double first, double r) {
        std::vector<double> draws(100, r);
        draws[0] = first;
        Script(std::move(draws));
    }
    int checked = 0;
};

TEST_F(FreshMonsterBarTest, EveryMonsterOfEveryMapStartsWithAFullBar) {
    for (const MapInfo& map : kMaps) {
        s.fight.ditu_mingcheng = map.name;
        for (double r : {0.0, 0.27, 0.5, 0.73, 0.999}) {
            const std::string at = std::string(map.name) + " r=" + std::to_string(r);
            // The level draw 0.5 puts a normal monster at the character's level.
            s.fight.guaiwu_count = 1;
            for (int level = map.lo; level <= map.hi; ++level) {
                s.character.dengji = static_cast<float>(level);
                ScriptWave(0.5, r);
                SpawnWave(game);
                ASSERT_EQ(s.fight.guaiwu[0].dengji, level) << at;
                ExpectFullBars(at + " level " + std::to_string(level));
            }
            s.fight.fuben_boshu = 0;
            ScriptWave(r, r);
            SpawnDungeonWave(game);
            ExpectFullBars(at + " dungeon");
            ScriptWave(r, r);
            SpawnBoss(game);
            ExpectFullBars(at + " boss");
        }
    }
    EXPECT_GT(checked, 5 * 14 * 3);
}

}  // namespace
}  // namespace mochuan::testing
