/*
 * Tests map choice through the fight fixture. A new level-1 character sees only the first map
 * button. Pressing a locked map leaves `ditu_mingcheng` empty and opens a dialog naming the map
 * before it, and setting `ditu_jiesuo` makes a map choosable. Presses are ignored while the
 * dungeon or boss timer runs. The last test checks that `kMaps` gives each map a ten-level band.
 */
#include <gtest/gtest.h>

#include "game/combat/fight_fixture.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

class MapsTest : public FightTest {
  protected:
    // Every test starts from a level-1 character, so at first only map 0 is unlocked, as the first
    // test shows.
    MapsTest() { NewCharacter(1); }
};

TEST_F(MapsTest, NewGameOffersOnly尚武村) {
    // For a new game, `MapButtonVisible` is true only for index 0.
    for (int k = 0; k < kMapCount; ++k) EXPECT_EQ(MapButtonVisible(s.world, k), k == 0) << k;
    SelectMap(game, 1);
    EXPECT_TRUE(s.fight.ditu_mingcheng.empty());
    EXPECT_TRUE(s.screen.dialog.visible);
    EXPECT_EQ(s.screen.dialog.text, "请先打败尚武村BOSS！");
    EXPECT_EQ(s.screen.dialog.ok_caption(), std::string("确定"));
    SelectMap(game, 0);
    EXPECT_EQ(s.fight.ditu_mingcheng, "尚武村");
    EXPECT_EQ(CurrentMap(s.fight)->shown_level, 1);
    EXPECT_TRUE(MapButtonChosen(s.fight, 0));
    EXPECT_FALSE(MapButtonChosen(s.fight, 1));
}

TEST_F(MapsTest, UnlockedMapsCanBeChosen) {
    s.world.ditu_jiesuo[8] = true;
    EXPECT_TRUE(MapButtonVisible(s.world, 8));
    SelectMap(game, 8);
    EXPECT_EQ(s.fight.ditu_mingcheng, "一品堂");
    EXPECT_EQ(CurrentMap(s.fight)->shown_level, 80);
    EXPECT_EQ(DropListCaption(s).substr(0, std::string("物品掉落：\n西夏装备").size()),
              "物品掉落：\n西夏装备");
    // `dirty_flags` is zeroed and copied, so any area marked by the repeated press below would
    // make the flags differ.
    const dirty::Areas dirty_before = s.dirty_flags = 0;
    SelectMap(game, 8);  // a second press changes nothing
    EXPECT_EQ(s.dirty_flags, dirty_before);
    EXPECT_FALSE(s.screen.dialog.visible);
}

TEST_F(MapsTest, UnlockMessagesNameThePreviousMap) {
    for (int k = 1; k < kMapCount; ++k) {
        SelectMap(game, k);
        EXPECT_EQ(s.screen.dialog.text,
                  "请先打败" + std::string(kMaps[static_cast<size_t>(k - 1)].name) + "BOSS！");
    }
    EXPECT_TRUE(s.fight.ditu_mingcheng.empty());
}

TEST_F(MapsTest, PressesAreIgnoredDuringDungeonAndBossFights) {
    SelectMap(game, 0);
    s.world.ditu_jiesuo[1] = true;
    // Each fight timer is started and then stopped again, so the final press after the loop runs
    // with neither timer on and must switch to map 1.
    for (TimerId fight : {TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss}) {
        game.clock.start(fight);
        SelectMap(game, 1);
        EXPECT_EQ(s.fight.ditu_mingcheng, "尚武村");
        game.clock.stop(fight);
    }
    SelectMap(game, 1);
    EXPECT_EQ(s.fight.ditu_mingcheng, "神龙教");
}

TEST_F(MapsTest, TableFollowsTheChain) {
    for (int k = 0; k < kMapCount; ++k) {
        const MapInfo& m = kMaps[static_cast<size_t>(k)];
        EXPECT_EQ(MapIndex(m.name), k);
        // For example, map 8 spans levels 80 to 89, so its dungeon is level 89 and its boss level
        // 90; map 0 alone starts at 1.
        EXPECT_EQ(m.lo, k == 0 ? 1 : 10 * k);
        EXPECT_EQ(m.hi, 10 * k + 9);
        EXPECT_EQ(m.dungeon_level, m.hi);
        EXPECT_EQ(m.boss_level, m.hi + 1);
    }
    // A prefix of a real name such as 恒山派 finds nothing, so lookups need the whole name.
    EXPECT_FALSE(MapIndex("恒山"));
    EXPECT_NE(MapIndex("恒山派"), MapIndex("衡山派"));
}

}  // namespace
}  // namespace mochuan::testing
