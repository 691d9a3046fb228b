// The rows and the view of the page 技能: the sixteen skill icons, the two combat-skill slots, and the
// skill card Frm_jineng.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "core/item_picture.h"
#include "core/kinds.h"
#include "engine/game.h"
#include "skills/skills.h"

namespace mochuan {

// A click on a combat slot is taken without a handler, so a script may send it and no rule
// changes. Only a right click empties the slot.
void AddSkillRows(std::vector<ControlRow>& t) {
    t.push_back(
        Row("Pic_jineng",
            "the skills (index 0..15): Click puts one into a combat slot, MouseMove "
            "shows its card")
            .Indexed(0, kSkillCount - 1)
            .On(E::Click, [](Game& g, int, const ControlInput& in) { EquipCombatSkill(g.state, in.index); })
            .On(E::MouseMove,
                [](Game& g, int, const ControlInput& in) { ShowSkillTooltip(g.state, in.index); }));
    // A left click on a combat slot does nothing.
    t.push_back(Row("Pic_zhandoujineng", "the combat-skill slots (index 0..1): RightClick empties one")
                    .Indexed(0, kCombatSkillSlots - 1)
                    .Shows(E::Click)
                    .On(E::RightClick,
                        [](Game& g, int, const ControlInput& in) { UnequipCombatSkill(g.state, in.index); }));
}

void SkillView(const GameState& s, ViewOut& out) {
    for (int i = 0; i < kSkillCount; ++i) {
        out.Caption("Lab_jineng", SkillLevelText(s.skills.jineng[static_cast<size_t>(i)]), i);
        out.Add("Pic_jineng", i).picture = SkillPicturePath(i);
    }
    for (int k = 0; k < kCombatSkillSlots; ++k) {
        const SkillRecord& slot = s.fight.zhandoujineng[static_cast<size_t>(k)];
        ControlValue& level = out.Add("Lab_zhandoujineng", k);
        level.caption = SkillLevelText(slot);
        // A level label is hidden for an empty slot. Its picture is empty whenever SkillIndex
        // finds no skill for the slot's name.
        level.visible = !slot.mingzi.empty();
        const auto skill = SkillIndex(slot.mingzi);
        out.Add("Pic_zhandoujineng", k).picture = skill ? SkillPicturePath(*skill) : std::string();
    }
    // The skill card's labels are emitted only while jineng_card names a valid skill. Otherwise
    // the view has no values for them.
    if (s.screen.jineng_card >= 0 && s.screen.jineng_card < kSkillCount) {
        const SkillCardView card = BuildSkillCard(s.skills, s.screen.jineng_card);
        out.Caption("Lab_jinengmingcheng", card.mingzi);
        out.Caption("Lab_jinengdengji", card.dengji);
        out.Caption("Lab_shulian", card.shulian);
        out.Caption("Lab_jinengxiaoguo", card.xiaoguo);
        out.Caption("Lab_xiayiji", card.xiayiji);
    }
}

}  // namespace mochuan
