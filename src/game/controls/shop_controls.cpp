// The rows and the view of the page 商店: the three shops' icons, quantity and description boxes.
#include "controls/row_builder.h"
#include "controls/view_out.h"

namespace mochuan {

void AddShopRows(std::vector<ControlRow>&) {}

void ShopView(const GameState&, ViewOut&) {}

}  // namespace mochuan
