// The rows and the view of the designers' window 统计 (Frm_tongji). Its controls carry the window's name,
// since the main window has a Command1 of its own.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "world/tongji.h"

namespace mochuan {

// Builds the window's rows: the close box plus four controls. Each handler passes the game's
// state, or the whole Game, to a tongji routine. The two level boxes share TypeTongjiLevel, told
// apart by its last argument: false for the character's level, true for the monster's.
void AddTongjiRows(std::vector<ControlRow>& t) {
    t.push_back(Row("Frm_tongji", "the designers' window 统计; Close is its close box")
                    .In(ControlWindow::Tongji)
                    .On(E::Close, [](Game& g, int, const ControlInput&) { CloseTongji(g.state); }));
    t.push_back(Row("Frm_tongji.T_dengji", "人物等级: the level of the calculator's character")
                    .In(ControlWindow::Tongji)
                    .On(E::TextChanged, [](Game& g, int, const ControlInput& in) {
                        TypeTongjiLevel(g.state, in.text, false);
                    }));
    t.push_back(Row("Frm_tongji.T_dengji2", "怪物等级: the level of the model monster and of the equipment")
                    .In(ControlWindow::Tongji)
                    .On(E::TextChanged, [](Game& g, int, const ControlInput& in) {
                        TypeTongjiLevel(g.state, in.text, true);
                    }));
    t.push_back(Row("Frm_tongji.Command1", "人物统计: averages a character in eight 神话 pieces, on a copy")
                    .In(ControlWindow::Tongji)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { RunCharacterTongji(g); }));
    t.push_back(Row("Frm_tongji.Command2", "怪物统计: averages the model monster")
                    .In(ControlWindow::Tongji)
                    .On(E::Click, [](Game& g, int, const ControlInput&) { RunMonsterTongji(g); }));
}

// Writes the window's visibility and the two level boxes' raw text. Then, for each name in
// kTongjiBoxNames, it writes two captions: the character's box under the bare name and the
// monster's box under the name with "2" appended, each showing WholeText of the accumulator at the
// same index. The loop indexes both 13-slot arrays, so kTongjiBoxNames must not have more entries
// than that.
void TongjiView(const GameState& s, ViewOut& out) {
    const TongjiPanel& w = s.screen.tongji;
    out.Add("Frm_tongji").visible = w.visible;
    out.Caption("Frm_tongji.T_dengji", w.dengji_text);
    out.Caption("Frm_tongji.T_dengji2", w.dengji2_text);
    for (size_t k = 0; k < kTongjiBoxNames.size(); ++k) {
        const std::string box = "Frm_tongji." + std::string(kTongjiBoxNames[k]);
        out.Caption(box, WholeText(w.character[k]));
        out.Caption(box + "2", WholeText(w.monster[k]));
    }
}

}  // namespace mochuan
