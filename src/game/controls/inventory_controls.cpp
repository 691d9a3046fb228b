// The rows and the view of the backpack, its item menu, the warehouse and sorting.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "inventory/backpack.h"

namespace mochuan {

void AddInventoryRows(std::vector<ControlRow>& t) {
    // The backpack: a left release shows the item's card, another button or an empty slot hides it.
    t.push_back(Row("pic_beibao", "the backpack (index 0..119)")
                    .Indexed(0, kBackpackSlots - 1)
                    .Shows(E::Click)
                    .Shows(E::RightClick)
                    .Shows(E::MouseMove));
}

void BackpackView(const GameState& s, ViewOut& out) {
    for (int i = 0; i < kBackpackSlots; ++i) {
        ControlValue& count = out.Add("Lab_beibao", i);
        count.visible = BackpackCountVisible(s, i);
        count.caption = *count.visible ? CountText(s.beibao_count[static_cast<size_t>(i)]) : std::string();
    }
}

void WarehouseView(const GameState&, ViewOut&) {}

}  // namespace mochuan
