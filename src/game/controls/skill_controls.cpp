// The rows and the view of the page 技能: the sixteen skill icons and the two combat-skill slots.
#include "controls/row_builder.h"
#include "controls/view_out.h"

namespace mochuan {

void AddSkillRows(std::vector<ControlRow>&) {}

void SkillView(const GameState&, ViewOut&) {}

}  // namespace mochuan
