// The rows and the view of the page 成就1: ten lines, each with its next threshold, its counter and its
// button 领取奖励.
#include "achievements/achievements.h"
#include "controls/row_builder.h"
#include "controls/view_out.h"

namespace mochuan {

void AddAchievementRows(std::vector<ControlRow>& t) {
    t.push_back(
        Row("Cmd_chengjiu", "领取奖励 of achievement row 0..9: claims the line's next tier")
            .Indexed(0, kAchievementRows - 1)
            .On(E::Click, [](Game& g, int, const ControlInput& in) { ClaimAchievement(g.state, in.index); }));
}

void AchievementView(const GameState& s, ViewOut& out) {
    for (int r = 0; r < kAchievementRows; ++r) {
        out.Caption("Lab_chengjiu", AchievementCaption(s, r), r);
        // Row 0 (the level) has no counter label.
        if (r > 0) out.Caption("Lab_chengjiumiaoshu", CountText(AchievementCounter(s, r)), r);
    }
}

}  // namespace mochuan
