// The rows and the view of the working slots of enhancement, smelting and crafting.
#include "controls/row_builder.h"
#include "controls/view_out.h"

namespace mochuan {

void AddWorkbenchRows(std::vector<ControlRow>&) {}

void WorkbenchView(const GameState&, ViewOut&) {}

}  // namespace mochuan
