// The one view of the texts: what the rules set on each control, computed once from the state.
#include <gtest/gtest.h>

#include <set>

#include "../combat/fight_fixture.h"
#include "controls/control_view.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

class ControlViewTest : public FightTest {
  protected:
    ControlViewTest() { NewCharacter(1); }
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
}

TEST_F(ControlViewTest, BothHpBarsComeFromTheSameValues) {
    s.shengming_now = 50;
    s.shengming_max = 100;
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
    s.ditu_jiesuo[1] = true;
    EXPECT_EQ(View("Cmd_shangwucun").colour, 0xFF0000u);
    EXPECT_EQ(View("Cmd_shenlongjiao").colour, 0xC0C0C0u);
    EXPECT_EQ(View("Cmd_shenlongjiao").visible, true);
    EXPECT_EQ(View("Cmd_hengshanpaibei").visible, false);
    EXPECT_EQ(View("Lab_ditumingcheng(0)").caption, "尚武村");
    EXPECT_EQ(View("Lab_ditumingcheng(1)").caption, "尚武村");
    EXPECT_EQ(View("Lab_ditudengji").caption, "1");
    EXPECT_EQ(View("Label1(33)").caption->rfind("物品掉落：\n", 0), 0u);
}

TEST_F(ControlViewTest, ADirtyAreaGivesOnlyItsControlsAndTheFixedTextsComeWithEverything) {
    for (const ControlValue& v : ViewControls(s, dirty::kMonsters)) {
        EXPECT_TRUE(v.name.starts_with("Lab_guaiwu") || v.name.starts_with("Img_guaiwu")) << v.name;
    }
    EXPECT_EQ(ViewControls(s, dirty::kMonsters).size(), 3u * 3u);
    std::set<std::string> names;
    bool help = false;
    for (const ControlValue& v : ViewControls(s)) {
        EXPECT_TRUE(names.insert(v.name).second) << v.name << " twice";
        help = help || (v.name == "Label1(46)" && v.caption == kEnhancementHelp);
    }
    EXPECT_TRUE(help);
    for (const ControlValue& v : ViewControls(s, dirty::kStats)) EXPECT_NE(v.name, "Label1(46)");
}

}  // namespace
}  // namespace mochuan::testing
