// The rows and the view of the backpack, its item menu, the warehouse and sorting.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "crafting/smelting.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"
#include "inventory/warehouse.h"
#include "item_use/use_item.h"

namespace mochuan {

// Both events call ReleaseWarehouseSlot with the slot index; the flag tells a right release from a
// left one. SendControl refuses indices outside 0..kWarehouseSlots-1, so the handlers receive only
// valid slots.
void AddInventoryRows(std::vector<ControlRow>& t) {
    // The warehouse: a left release shows the item's card, a right release the take-out buttons.
    t.push_back(
        Row("Pic_cangku", "the warehouse (index 0..29): RightClick shows 取出 and 取消")
            .Indexed(0, kWarehouseSlots - 1)
            .On(E::Click,
                [](Game& g, int, const ControlInput& in) { ReleaseWarehouseSlot(g.state, in.index, false); })
            .On(E::RightClick,
                [](Game& g, int, const ControlInput& in) { ReleaseWarehouseSlot(g.state, in.index, true); }));
    // This button and Cmd_quxiao2 live on the TakeOut window. While that window is hidden, a press
    // on either is accepted but does nothing.
    t.push_back(Row("Cmd_quchu", "取出: the selected warehouse stack into the backpack")
                    .In(ControlWindow::TakeOut)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { TakeOutSelected(g.state); }));
    t.push_back(Row("Cmd_quxiao2", "取消 beside the warehouse")
                    .In(ControlWindow::TakeOut)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { CloseTakeOut(g.state); }));

    // The backpack: a left release shows the item's card, a right release opens the item menu.
    t.push_back(
        Row("pic_beibao", "the backpack (index 0..119): RightClick opens the item menu")
            .Indexed(0, kBackpackSlots - 1)
            .On(E::Click,
                [](Game& g, int, const ControlInput& in) { ReleaseBackpackSlot(g.state, in.index, false); })
            .On(E::RightClick,
                [](Game& g, int, const ControlInput& in) { ReleaseBackpackSlot(g.state, in.index, true); })
            .On(E::DoubleClick,
                [](Game& g, int, const ControlInput& in) { DoubleClickBackpackSlot(g.state, in.index); })
            .Shows(E::MouseMove));
    // Sorting is a single main-window button with no index, so it works whatever menu is open.
    t.push_back(Row("Cmd_zhengli", "整理: merge and regroup the backpack")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { SortBackpack(g.state); }));

    // The item menu Fram_youjian, on the slot it was opened on.
    t.push_back(Row("Cmd_zhuangbei", "装备 (item menu)")
                    .In(ControlWindow::ItemMenu)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { EquipSelected(g.state); }));
    // Every item-menu button acts on the slot the menu was opened on by a right release on
    // pic_beibao, so no index is passed. While the menu is hidden, their presses do nothing.
    t.push_back(Row("Cmd_maichu", "卖出 (item menu): sell the whole stack")
                    .In(ControlWindow::ItemMenu)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { SellSelected(g.state); }));
    t.push_back(Row("Cmd_shiyong", "使用 / 强化 (item menu)")
                    .In(ControlWindow::ItemMenu)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { UseSelectedItem(g.state); }));
    // Smelting receives the whole Game, not just its state, unlike the other item-menu handlers.
    t.push_back(Row("Command1", "熔炼 (item menu): smelt the piece or the skill books")
                    .In(ControlWindow::ItemMenu)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { SmeltFromBackpack(g); }));
    t.push_back(Row("Cmd_cuncangku", "存仓库 (item menu): store the stack in the warehouse")
                    .In(ControlWindow::ItemMenu)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { StoreSelected(g.state); }));
    t.push_back(Row("Cmd_quxiao", "取消 (item menu)")
                    .In(ControlWindow::ItemMenu)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { CloseItemMenu(g.state); }));
}

// Every backpack slot gets a count label. BackpackCountVisible decides whether it shows, and a
// hidden label gets an empty caption rather than a stale number.
void BackpackView(const GameState& s, ViewOut& out) {
    for (int i = 0; i < kBackpackSlots; ++i) {
        ControlValue& count = out.Add("Lab_beibao", i);
        count.visible = BackpackCountVisible(s.inventory, i);
        count.caption =
            *count.visible ? CountText(s.inventory.beibao_count[static_cast<size_t>(i)]) : std::string();
    }
    // The item menu's frame follows youjian_visible. Its buttons' own values are written
    // regardless, so they are correct whenever it opens.
    out.Add("Fram_youjian").visible = s.screen.youjian_visible;
    ControlValue& use = out.Add("Cmd_shiyong");
    // The use button's caption varies with the selected item (使用 or 强化), so it is recomputed on
    // every backpack refresh.
    use.caption = UseButtonCaption(s);
    // Every item has a page to go to: both buttons are always offered.
    use.visible = true;
    out.Add("Command1").visible = true;
    // The cooldown line under the slot drunk from shortens each second.
    ControlValue& line = out.Add("Line_chiyao");
    // The cooldown line shows only while chiyao_lengque is set. Its width from PotionLineTwips is
    // sent with kPotionLineTwips as the full width.
    line.visible = s.fight.chiyao_lengque;
    line.width = PotionLineTwips(s);
    line.full = kPotionLineTwips;
}

void WarehouseView(const GameState& s, ViewOut& out) {
    for (int i = 0; i < kWarehouseSlots; ++i) {
        const auto w = static_cast<size_t>(i);
        ControlValue& count = out.Add("Lab_cangku", i);
        // A warehouse count shows only for an occupied slot that does not hold equipment, since
        // equipment does not stack.
        count.visible = !s.inventory.cangku[w].empty() && !s.inventory.cangku[w].is_equipment;
        count.caption = *count.visible ? CountText(s.inventory.cangku_count[w]) : std::string();
    }
    // Both take-out buttons share quchu_visible, so they appear and vanish together.
    out.Add("Cmd_quchu").visible = s.screen.quchu_visible;
    out.Add("Cmd_quxiao2").visible = s.screen.quchu_visible;
}

}  // namespace mochuan
