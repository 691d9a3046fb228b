// The rows and the view of the working slots of enhancement, smelting and crafting: what they hold, and the
// right click that hands it back to the backpack.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "core/item_picture.h"
#include "crafting/crafting.h"
#include "crafting/enhancement.h"
#include "crafting/smelting.h"
#include "crafting/working_slots.h"
#include "engine/game.h"

namespace mochuan {
namespace {

// An empty record gives an empty path without calling ItemPicturePath. Otherwise the path is built
// from the record's equipment flag, type, name and level.
std::string PictureOf(const ItemRecord& item) {
    return item.empty() ? std::string()
                        : ItemPicturePath(item.is_equipment, item.leixing, item.mingzi, item.dengji);
}

// A stacking slot: its picture, and its count label shown while it holds something.
void StackSlot(ViewOut& out, std::string_view picture, std::string_view label, int index,
               const ItemRecord& item, float count) {
    // The picture is written for every slot, empty or not. The label is hidden and blank while the
    // slot is empty, and otherwise shows the count floored by CountText, so 12.7 shows "12".
    out.Add(picture, index).picture = PictureOf(item);
    ControlValue& c = out.Add(label, index);
    c.visible = !item.empty();
    c.caption = item.empty() ? std::string() : CountText(count);
}

}  // namespace

// Each row ties a control name, with an index range for a control array, to the handler its event
// calls. The handlers only forward to the crafting, enhancement and smelting routines, passing the
// whole Game or just its state as each routine takes.
void AddWorkbenchRows(std::vector<ControlRow>& t) {
    // The enhancement page's button is the only one of its array on the main window.
    t.push_back(Row("Command2", "装备强化 (index 1): one attempt on the piece in the enhancement slot")
                    .Indexed(1, 1)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { EnhanceEquipment(g); }));
    t.push_back(
        Row("Pic_qianghua", "the enhancement slot: RightClick takes the piece back")
            .On(E::RightClick, [](Game& g, int, const ControlInput&) { TakeBackEnhanceItem(g.state); }));
    t.push_back(
        Row("Pic_xingyunshi", "the lucky-stone slot: RightClick takes the stones back")
            .On(E::RightClick, [](Game& g, int, const ControlInput&) { TakeBackLuckyStones(g.state); }));
    t.push_back(Row("Cmd_ronglian", "熔炼: 10000 smelting points for one random item")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { ExchangeSmeltingPoints(g); }));
    t.push_back(Row("Pic_ronglian", "the smelting exchange's result: RightClick takes it")
                    .On(E::RightClick, [](Game& g, int, const ControlInput&) { TakeSmeltedItem(g.state); }));
    t.push_back(Row("Txt_zhiyao", "how many potions 制作药剂 makes (at most the smallest input)")
                    .On(E::TextChanged,
                        [](Game& g, int, const ControlInput& in) { ClampPotionQuantity(g.state, in.text); }));
    t.push_back(Row("Cmd_zhiyao", "制作药剂: potions from the three plant inputs")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { MakePotions(g.state); }));
    t.push_back(Row("Cmd_zhizhuang", "制作装备: one piece from the ore or animal inputs")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { CraftEquipment(g); }));
    // The right click's in.index picks which of the three inputs goes back; the single-slot rows
    // ignore their index.
    t.push_back(Row("Pic_zhiyao", "the potion-crafting inputs (index 0..2): RightClick returns the stack")
                    .Indexed(0, 2)
                    .On(E::RightClick,
                        [](Game& g, int, const ControlInput& in) { ReturnPotionInput(g.state, in.index); }));
    t.push_back(
        Row("Pic_chengyao", "the crafted potions: RightClick moves them into the backpack")
            .On(E::RightClick, [](Game& g, int, const ControlInput&) { ReturnPotionResult(g.state); }));
    t.push_back(
        Row("Pic_zhizhuang", "the equipment-crafting inputs (index 0..2): RightClick returns the stack")
            .Indexed(0, 2)
            .On(E::RightClick,
                [](Game& g, int, const ControlInput& in) { ReturnEquipInput(g.state, in.index); }));
    t.push_back(
        Row("Pic_chengzhuang", "the crafted piece: RightClick moves it into the backpack")
            .On(E::RightClick, [](Game& g, int, const ControlInput&) { TakeCraftedEquipment(g.state); }));
}

// Label1(45) has three cases. A piece in the slot shows its stars, so qianghua 3 gives "3星". With
// no piece, it shows nothing when qianghua_xing_kong is set and "0星" otherwise.
void WorkbenchView(const GameState& s, ViewOut& out) {
    out.Add("Pic_qianghua").picture = PictureOf(s.workbench.qianghua_zhuangbei);
    const ItemRecord& piece = s.workbench.qianghua_zhuangbei;
    out.Caption("Label1(45)", !piece.empty()                ? CountText(piece.qianghua) + "星"
                              : s.screen.qianghua_xing_kong ? std::string()
                                                            : std::string("0星"));
    StackSlot(out, "Pic_xingyunshi", "Lab_xingyunshi", -1, s.workbench.xingyunshi,
              s.workbench.xingyunshi_count);
    out.Add("Pic_ronglian").picture = PictureOf(s.workbench.ronglian_wupin);
    // The smelting points are shown floored to whole units, so 10000.9 shows "10000".
    out.Caption("Lab_ronglian", CountText(s.character.ronglianzhi));
    // j is the control index and k the array index for the same slot. Each of the three slots
    // gives a picture and a count label for both the potion inputs and the equipment inputs.
    for (int j = 0; j < 3; ++j) {
        const auto k = static_cast<size_t>(j);
        StackSlot(out, "Pic_zhiyao", "Lab_zhiyao", j, s.workbench.zhiyao[k], s.workbench.zhiyao_count[k]);
        StackSlot(out, "Pic_zhizhuang", "Lab_zhizhuang", j, s.workbench.zhizhuang[k],
                  s.workbench.zhizhuang_count[k]);
    }
    // The crafted potions stack and carry a count label. The crafted piece, like the smelting
    // result above, is a picture only.
    StackSlot(out, "Pic_chengyao", "Lab_chengyao", -1, s.workbench.chengyao, s.workbench.chengyao_count);
    out.Caption("Txt_zhiyao", s.screen.zhiyao_text);
    out.Add("Pic_chengzhuang").picture = PictureOf(s.workbench.chengzhuang);
}

// Writes only Label1(41), with its caption and visibility taken from the screen state. The colour
// is set only when the caption equals kEnhanceSuccess or kEnhanceFailure; any other caption, the
// empty one included, leaves the ControlValue's default colour.
void EnhanceResultView(const GameState& s, ViewOut& out) {
    ControlValue& result = out.Add("Label1(41)");
    result.caption = s.screen.qianghua_jieguo;
    result.visible = s.screen.qianghua_jieguo_visible;
    if (s.screen.qianghua_jieguo == kEnhanceSuccess) result.colour = kEnhanceSuccessColour;
    if (s.screen.qianghua_jieguo == kEnhanceFailure) result.colour = kEnhanceFailureColour;
}

}  // namespace mochuan
