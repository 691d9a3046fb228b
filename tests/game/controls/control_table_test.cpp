// The one table of the player's controls: names, index ranges, refusals, and what each event plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "controls/control_table.h"
#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "game/combat/fight_fixture.h"
#include "idle/idle_loop.h"
#include "inventory/item_menu.h"
#include "inventory/warehouse.h"
#include "state_json.h"
#include "world/maps.h"
#include "world/tongji.h"

namespace mochuan::testing {
namespace {

// A fixture with a fresh path-1 character. Play fails the test with the refusal text whenever
// SendControl refuses an event.
class ControlTableTest : public FightTest {
  protected:
    ControlTableTest() { NewCharacter(1); }
    void Play(std::string_view name, ControlEvent e, int index = -1, std::string_view text = {}) {
        // A set result is a refusal message; an empty result means the event was played.
        const auto problem = SendControl(game, name, e, index, text);
        ASSERT_FALSE(problem) << *problem;
    }
};

TEST(ControlTable, NamesAreUniqueAndCoverTheMapsAndTheIdleBoxes) {
    // Duplicate names are caught by set insertion. Every row also needs a valid index range and at
    // least one event it takes.
    std::set<std::string_view> names;
    for (const ControlRow& row : Controls()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_LE(row.first, row.last) << row.name;
        bool takes_any = false;
        for (size_t e = 0; e < kControlEventCount; ++e) {
            takes_any = takes_any || row.takes[e];
            // A handler may exist only for an event the row takes. A taken event with no handler
            // is allowed.
            EXPECT_TRUE(row.on[e] == nullptr || row.takes[e]) << row.name;
        }
        EXPECT_TRUE(takes_any) << row.name;
    }
    // Every map button and every idle check box must have a row, or the player could not reach it.
    for (const MapInfo& map : kMaps) EXPECT_TRUE(names.contains(map.button)) << map.button;
    for (const IdleCheckInfo& box : kIdleChecks) EXPECT_TRUE(names.contains(box.control)) << box.control;
}

TEST(ControlTable, ControlNamesSplitIntoNameAndIndex) {
    // Only a trailing "(digits)" after a non-empty name splits off as an index. Otherwise the
    // whole text stays as the name with index -1.
    const std::tuple<std::string_view, std::string_view, int> cases[] = {
        {"Opt_shuaguai(2)", "Opt_shuaguai", 2},
        {"pic_beibao(119)", "pic_beibao", 119},
        {"Cmd_kaishiguaji", "Cmd_kaishiguaji", -1},
        {"Label1(x)", "Label1(x)", -1},
        {"Lab()", "Lab()", -1},
        {"(3)", "(3)", -1},
        {"存档", "存档", -1},
    };
    for (const auto& [full, name, index] : cases) {
        const auto [n, i] = SplitControlName(full);
        EXPECT_EQ(n, name) << full;
        EXPECT_EQ(i, index) << full;
    }
    // ControlName is the reverse: with no index it writes no parentheses.
    EXPECT_EQ(ControlName("Lab_jinbi", 1), "Lab_jinbi(1)");
    EXPECT_EQ(ControlName("lab_shengming"), "lab_shengming");
}

TEST_F(ControlTableTest, EventsThatCannotBePlayedAreRefusedAndChangeNothing) {
    const std::string before = s.screen.battle_log.text();
    const std::tuple<std::string_view, ControlEvent, int, std::string_view> cases[] = {
        {"Cmd_fly", ControlEvent::Click, -1, "is not a control"},
        {"Cmd_kaishiguaji", ControlEvent::DoubleClick, -1, "does not take DoubleClick"},
        {"Cmd_kaishiguaji", ControlEvent::Click, 0, "has no index"},
        {"Opt_shuaguai", ControlEvent::Click, -1, "needs an index 0..2"},
        {"Opt_shuaguai", ControlEvent::Click, 3, "outside 0..2"},
        {"pic_beibao", ControlEvent::Click, 120, "outside 0..119"},
    };
    for (const auto& [name, event, index, message] : cases) {
        const auto problem = SendControl(game, name, event, index);
        ASSERT_TRUE(problem) << name;
        EXPECT_NE(problem->find(message), std::string::npos) << *problem;
    }
    // Refusals leave no mode chosen, no idling and no dialog.
    EXPECT_EQ(s.fight.shuaguai, 0);
    EXPECT_FALSE(s.fight.guaji_zhong);
    EXPECT_FALSE(s.screen.dialog.visible);
}

TEST_F(ControlTableTest, ClicksAndTypingPlayTheGamesOperations) {
    // Walks the main flow. Mode 2 is picked, starting is refused without a map, a map is chosen, a
    // locked map is refused with a dialog, and starting then succeeds.
    Play("Opt_shuaguai", ControlEvent::Click, 2);
    EXPECT_EQ(s.fight.shuaguai, 2);
    Play("Cmd_kaishiguaji", ControlEvent::Click);  // no map yet
    EXPECT_EQ(s.screen.dialog.text, "请先选择一个地图！");
    Play("OKButton", ControlEvent::Click);
    EXPECT_FALSE(s.screen.dialog.visible);
    Play("Cmd_shangwucun", ControlEvent::Click);
    EXPECT_EQ(s.fight.ditu_mingcheng, "尚武村");
    Play("Cmd_shenlongjiao", ControlEvent::Click);  // locked
    EXPECT_EQ(s.fight.ditu_mingcheng, "尚武村");
    EXPECT_EQ(s.screen.dialog.text, "请先打败尚武村BOSS！");
    Play("CancelButton", ControlEvent::Click);
    EXPECT_FALSE(s.screen.dialog.visible);
    Play("Cmd_kaishiguaji", ControlEvent::Click);
    EXPECT_TRUE(s.fight.guaji_zhong);
    // Starting the idle loop fills a wave of three monsters.
    EXPECT_EQ(s.fight.guaiwu_count, 3);

    // "挂机设置" opens on either button; a box flips with each click; the text box wipes what is no number.
    Play("Cmd_guajishezhi", ControlEvent::RightClick);
    EXPECT_TRUE(s.screen.guaji_shezhi.visible);
    Play("Chk_fuben", ControlEvent::Click);
    EXPECT_TRUE(s.screen.guaji_shezhi.fuben);
    Play("Chk_putong", ControlEvent::Click);
    Play("Chk_putong", ControlEvent::Click);
    EXPECT_FALSE(s.screen.guaji_shezhi.pinzhi[0]);
    // "5x" is not a number, so the text box is wiped; "65" is kept.
    Play("Txt_shengming", ControlEvent::TextChanged, -1, "5x");
    EXPECT_EQ(s.screen.guaji_shezhi.shengming_text, "");
    Play("Txt_shengming", ControlEvent::TextChanged, -1, "65");
    EXPECT_EQ(s.screen.guaji_shezhi.shengming_text, "65");
    Play("Frm_guajishezhi", ControlEvent::Close);
    EXPECT_FALSE(s.screen.guaji_shezhi.visible);
    // Closing only hides the window. Tim_guaji1 is enabled only by Cmd_guajibaocun.
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_guaji1)) << "closing is not saving";
    Play("Cmd_guajishezhi", ControlEvent::Click);
    Play("Cmd_guajibaocun", ControlEvent::Click);
    EXPECT_FALSE(s.screen.guaji_shezhi.visible);
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_guaji1));
}

TEST_F(ControlTableTest, AControlOfAHiddenWindowDoesNothingAndOfAShownOneActs) {
    // Each window is given something its controls would act on: a slot purchase that can be paid, the menu
    // and the take-out buttons on stacks.
    s.character.yuanbao = 1000;
    s.inventory.cangku[0] = BuildItemRecord("小麦");
    s.inventory.cangku_count[0] = 3;
    const GameState fresh = s;
    auto show = [&](ControlWindow w) {
        if (w == ControlWindow::Dialog) OfferSlotPurchase(s);
        if (w == ControlWindow::ItemMenu) ReleaseBackpackSlot(s, 8, true);  // 副本挑战卷 × 10
        if (w == ControlWindow::TakeOut) ReleaseWarehouseSlot(s, 0, true);
        if (w == ControlWindow::IdleSettings) OpenIdleSettings(game);
        if (w == ControlWindow::Tongji) OpenTongji(s);
        ASSERT_TRUE(ControlWindowShown(s, w));
    };
    // Hidden the way the player hides each: 取消, another release, the close box.
    auto hide = [&](ControlWindow w) {
        CloseDialog(s);
        CloseItemMenu(s);
        CloseTakeOut(s);
        CloseIdleSettings(game);
        CloseTongji(s);
        ASSERT_FALSE(ControlWindowShown(s, w));
    };
    // Each handler of a non-main window is played twice from the same state. With its window
    // hidden, the whole state JSON must not change; with it shown, the state must change.
    // row.first and the text "5" serve as the index and typed text for every kind of control.
    int played = 0;
    for (const ControlRow& row : Controls()) {
        if (row.window == ControlWindow::Main) continue;
        for (size_t e = 0; e < kControlEventCount; ++e) {
            if (row.on[e] == nullptr) continue;
            const auto event = static_cast<ControlEvent>(e);
            const std::string what = std::string(row.name) + " " + std::string(EventVerb(event));
            s = fresh;
            show(row.window);
            hide(row.window);
            // The JSON of the whole game catches a change to any field, not just the ones this
            // test knows about.
            const nlohmann::json hidden = StateToJson(game);
            Play(row.name, event, row.first, "5");
            EXPECT_EQ(StateToJson(game), hidden) << what << " acted on a hidden window";

            s = fresh;
            show(row.window);
            const nlohmann::json shown = StateToJson(game);
            Play(row.name, event, row.first, "5");
            EXPECT_NE(StateToJson(game), shown) << what << " did nothing on a shown window";
            ++played;
        }
    }
    // At least 20 events must be exercised, so shrinking the table cannot quietly make this test
    // pass.
    EXPECT_GE(played, 20);
}

TEST_F(ControlTableTest, HoveringAWornPieceKeepsAtMostNineStarsAndACardClickChangesNothing) {
    // A worn piece is copied from backpack slot 0 and given qianghua 10; hovering over it clamps
    // this to 9.
    s.inventory.zhuangbei[3] = s.inventory.beibao[0];
    s.inventory.zhuangbei[3].qianghua = 10;
    Play("Pic_zhuangbei", ControlEvent::MouseMove, 3);
    EXPECT_EQ(s.inventory.zhuangbei[3].qianghua, 9);
    // Hovering over an empty worn slot leaves it empty.
    Play("Pic_zhuangbei", ControlEvent::MouseMove, 4);  // an empty slot
    EXPECT_TRUE(s.inventory.zhuangbei[4].empty());

    // A left or right release over a backpack slot only shows or hides a card.
    const GameState before = s;
    Play("pic_beibao", ControlEvent::Click, 8);
    Play("pic_beibao", ControlEvent::RightClick, 8);
    Play("pic_beibao", ControlEvent::MouseMove, 70);
    EXPECT_EQ(s.inventory.beibao, before.inventory.beibao);
    EXPECT_EQ(s.inventory.beibao_count, before.inventory.beibao_count);
    EXPECT_EQ(s.screen.dialog.visible, before.screen.dialog.visible);
}

TEST(ControlEvents, VerbsReadBack) {
    // Every event's verb must map back to that same event. An unknown verb maps to nothing.
    for (size_t e = 0; e < kControlEventCount; ++e) {
        const auto event = static_cast<ControlEvent>(e);
        EXPECT_EQ(EventFromVerb(EventVerb(event)), event);
    }
    EXPECT_EQ(EventVerb(ControlEvent::TextChanged), "Type");
    EXPECT_FALSE(EventFromVerb("Hover"));
}

}  // namespace
}  // namespace mochuan::testing
