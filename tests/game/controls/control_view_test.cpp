// The one view of the texts: what the rules set on each control, computed once from the state.
#include <gtest/gtest.h>

#include <set>

#include "controls/control_table.h"
#include "controls/control_view.h"
#include "core/item_catalogue.h"
#include "core/item_picture.h"
#include "crafting/enhancement.h"
#include "game/combat/fight_fixture.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

class ControlViewTest : public FightTest {
  protected:
    // Each test starts from a new level 1 character, and every figure checked below comes from
    // that character's starting values.
    ControlViewTest() { NewCharacter(1); }
    // Looks up one control in the current state. An unknown name fails the test and prints the
    // name, then a default ControlValue is returned so the checks that follow fail instead of
    // crashing.
    ControlValue View(std::string_view name) const {
        const auto v = ViewControl(s, name);
        EXPECT_TRUE(v) << name;
        return v.value_or(ControlValue{});
    }
};

TEST_F(ControlViewTest, ANewCharactersPanelAndCurrencies) {
    EXPECT_EQ(View("Lab_dengji").caption, "1");
    EXPECT_EQ(View("Lab_pugong").caption, "40");  // 9.85 + 6.15 × 5.000101
    EXPECT_EQ(View("Lab_pufang").caption, "33");
    EXPECT_EQ(View("lab_shengming").caption, "100/100");
    EXPECT_EQ(View("lab_shengwang").caption, "");  // 0.000101 shows empty with "#"
    // Both copies of each currency label read the same purse, so both indexes must show the same
    // figure.
    for (const char* name : {"Lab_jinbi(0)", "Lab_jinbi(1)"}) EXPECT_EQ(View(name).caption, "1000000");
    for (const char* name : {"Lab_yuanbao(0)", "Lab_yuanbao(1)"}) EXPECT_EQ(View(name).caption, "5000");
    EXPECT_EQ(View("Label1(35)").caption, "普攻类型");
    EXPECT_EQ(View("Cmd_kaishiguaji").caption, "开始挂机");
    EXPECT_EQ(View("Lab_beibao(8)").caption, "10");
    EXPECT_EQ(View("Lab_beibao(0)").visible, false);  // equipment has no count
    EXPECT_EQ(View("Lab_beibao(1)").visible, false);  // empty
    EXPECT_EQ(View("Opt_shuaguai(0)").value, true);
    EXPECT_EQ(View("Txt_shengming").caption, "80");
    EXPECT_EQ(View("Frm_guajishezhi").visible, false);
    EXPECT_EQ(View("Dialog").visible, false);
    EXPECT_EQ(View("Label1(45)").caption, "0星");  // the design text, until a piece is placed
}

TEST_F(ControlViewTest, BothHpBarsComeFromTheSameValues) {
    // No command is sent here: the view is computed from the state on each call, so setting the
    // fields directly is enough.
    s.character.shengming_now = 50;
    s.character.shengming_max = 100;
    // Each bar's width is the HP ratio times that bar's own full width, truncated. The two bars
    // differ only in full width, so 50 of 100 gives 985 on the panel.
    const ControlValue panel = View("lab_shengming_now");
    const ControlValue hero = View("Lab_zhujue_now");
    EXPECT_EQ(panel.width, 985);  // Int(50 / 100 × 1970)
    EXPECT_EQ(panel.full, 1970);
    EXPECT_EQ(hero.width, 587);  // Int(50 / 100 × 1175)
    EXPECT_EQ(hero.full, 1175);
    EXPECT_EQ(View("lab_shengming").caption, "50/100");
}

TEST_F(ControlViewTest, TheChosenMapIsRedAndOnlyOpenMapsShow) {
    SelectMap(game, 0);
    // Map 0 is the chosen map. Unlocking map 1 makes its button visible, while a map that stays
    // locked remains hidden.
    s.world.ditu_jiesuo[1] = true;
    EXPECT_EQ(View("Cmd_shangwucun").colour, 0xFF0000u);
    EXPECT_EQ(View("Cmd_shenlongjiao").colour, 0xC0C0C0u);
    EXPECT_EQ(View("Cmd_shenlongjiao").visible, true);
    EXPECT_EQ(View("Cmd_hengshanpaibei").visible, false);
    EXPECT_EQ(View("Lab_ditumingcheng(0)").caption, "尚武村");
    EXPECT_EQ(View("Lab_ditumingcheng(1)").caption, "尚武村");
    EXPECT_EQ(View("Lab_ditudengji").caption, "1");
    // rfind starting at position 0 only matches at the start, so this checks that the caption
    // begins with the drop header.
    EXPECT_EQ(View("Label1(33)").caption->rfind("物品掉落：\n", 0), 0u);
}

TEST_F(ControlViewTest, ADirtyAreaGivesOnlyItsControlsAndTheFixedTextsComeWithEverything) {
    // Every control sent for the monsters area must be a monster label or image. The next check
    // pins the total at nine.
    for (const ControlValue& v : ViewControls(s, dirty::kMonsters)) {
        EXPECT_TRUE(v.name.starts_with("Lab_guaiwu") || v.name.starts_with("Img_guaiwu")) << v.name;
    }
    EXPECT_EQ(ViewControls(s, dirty::kMonsters).size(), 3u * 3u);
    std::set<std::string> names;
    bool help = false;
    for (const ControlValue& v : ViewControls(s)) {
        // insert returns false for a name already seen, which catches a control emitted twice by
        // the full view.
        EXPECT_TRUE(names.insert(v.name).second) << v.name << " twice";
        help = help || (v.name == "Label1(46)" && v.caption == kEnhancementHelp);
    }
    EXPECT_TRUE(help);
    // The help text is fixed, so it must come only with the full view, never with a stats refresh.
    for (const ControlValue& v : ViewControls(s, dirty::kStats)) EXPECT_NE(v.name, "Label1(46)");
}

TEST_F(ControlViewTest, TheItemMenuTheTakeOutButtonsAndTheWorkingSlots) {
    EXPECT_EQ(View("Fram_youjian").visible, false);
    // SendControl yields a refusal only when the event is rejected, so ASSERT_FALSE demands that
    // the event be accepted. A right-click on slot 0 opens the item menu.
    ASSERT_FALSE(SendControl(game, "pic_beibao", ControlEvent::RightClick, 0));  // the starter weapon
    EXPECT_EQ(View("Fram_youjian").visible, true);
    EXPECT_EQ(View("Cmd_shiyong").caption, "强化");
    // Every page the menu sends items to is in the window: 强化 and 熔炼 are offered.
    EXPECT_EQ(View("Cmd_shiyong").visible, true);
    EXPECT_EQ(View("Command1").visible, true);
    ASSERT_FALSE(SendControl(game, "pic_beibao", ControlEvent::RightClick, 8));  // 副本挑战卷 × 10
    EXPECT_EQ(View("Cmd_shiyong").caption, "使用");
    EXPECT_EQ(View("Cmd_shiyong").visible, true);
    // Storing moves the whole stack of 10 from backpack slot 8 into storage slot 0, which hides
    // the backpack count label.
    ASSERT_FALSE(ClickControl(game, "Cmd_cuncangku"));
    EXPECT_EQ(View("Lab_cangku(0)").caption, "10");
    EXPECT_EQ(View("Lab_beibao(8)").visible, false);
    EXPECT_EQ(View("Cmd_quchu").visible, false);
    ASSERT_FALSE(SendControl(game, "Pic_cangku", ControlEvent::RightClick, 0));
    EXPECT_EQ(View("Cmd_quchu").visible, true);
    EXPECT_EQ(View("Cmd_quxiao2").visible, true);

    // The workbench fields are set directly. The lucky-stone label shows the count, and the star
    // label shows the piece's qianghua value.
    s.workbench.xingyunshi = s.inventory.beibao[2];
    s.workbench.xingyunshi_count = 9;
    s.workbench.qianghua_zhuangbei = s.inventory.beibao[0];
    s.workbench.qianghua_zhuangbei.qianghua = 3;
    EXPECT_EQ(View("Lab_xingyunshi").caption, "9");
    EXPECT_EQ(View("Label1(45)").caption, "3星");
    EXPECT_EQ(View("Pic_qianghua").picture,
              ItemPicturePath(true, "武器", "新手武器", s.inventory.beibao[0].dengji));
    EXPECT_EQ(View("Lab_zhiyao(1)").visible, false);
    // Taking the piece out leaves the star label empty, not back at the design text "0星".
    ASSERT_FALSE(SendControl(game, "Pic_qianghua", ControlEvent::RightClick));
    EXPECT_EQ(View("Label1(45)").caption, "");
}

TEST_F(ControlViewTest, ThePotionCooldownLineShortensEachSecond) {
    s.character.shengming_now = 10;
    ASSERT_FALSE(SendControl(game, "pic_beibao", ControlEvent::Click, 0));
    PlaceUnit(s, BuildItemRecord("低级生命药剂"));  // lands in slot 1
    // At 10 HP the double-click drinks the potion and starts the cooldown line at its full width
    // of 550.
    ASSERT_FALSE(SendControl(game, "pic_beibao", ControlEvent::DoubleClick, 1));
    EXPECT_EQ(View("Line_chiyao").visible, true);
    EXPECT_EQ(View("Line_chiyao").width, 550);
    // Each Timer1 firing takes 183 off the line's width, and by the third firing the line is
    // hidden.
    game.fire(TimerId::Timer1);
    EXPECT_EQ(View("Line_chiyao").width, 550 - 183);
    game.fire(TimerId::Timer1);
    game.fire(TimerId::Timer1);
    EXPECT_EQ(View("Line_chiyao").visible, false);
}

}  // namespace
}  // namespace mochuan::testing
