// The menu items 恢复存档, 导出存档 and 导入存档 as the player uses them: the questions they ask, and how
// each tells the player what happened, a refusal in the dialog and a success in the battle log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/persist/persist_test_support.h"

#include "core/dialog.h"
#include "flow/history_flow.h"
#include "flow/lifecycle.h"
#include "persist/save_history.h"

namespace mochuan {
namespace {

using testing::GameIn;
using testing::ScratchDir;

// What the player was told last, and the dialog closed again for the next step.
struct Told {
    bool dialog = false;
    std::string text;  // the dialog's text, or the battle log's last line
};

Told TakeTold(Game& game) {
    Told told{game.state.screen.dialog.visible, game.state.screen.dialog.text};
    if (!told.dialog) {
        const std::vector<std::string> lines = game.state.screen.battle_log.lines();
        told.text = lines.empty() ? "" : lines.back();
    }
    CloseDialog(game.state);
    return told;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(SaveFileMenus, AskAndTellInTheGamesWords) {
    ScratchDir dir;
    auto here = GameIn(dir.path() / "here");
    Game& game = *here;
    int64_t now = *HistoryTime("20261213-054800.sv");
    game.settings.wall_clock = [&now] { return now; };
    ASSERT_TRUE(NewGame(game, 2).ok);
    const float first_level = game.state.character.dengji;

    // 导出存档: the note names the file.
    const std::filesystem::path carried = dir.path() / "carried.sv";
    ASSERT_TRUE(ExportByHand(game, carried).ok);
    Told told = TakeTold(game);
    EXPECT_FALSE(told.dialog);
    EXPECT_EQ(told.text, "【系统】:存档已导出到 " + carried.string());
    EXPECT_FALSE(ExportByHand(game, dir.path() / "no-such-folder" / "x.sv").ok);
    told = TakeTold(game);
    EXPECT_TRUE(told.dialog);
    EXPECT_TRUE(StartsWith(told.text, "导出存档失败：")) << told.text;
    EXPECT_GT(told.text.size(), std::string("导出存档失败：").size()) << "says why";

    // 导入存档: a file that is no save is refused by the check before the question, and nothing changes.
    game.state.character.dengji = 9.000101f;
    const std::filesystem::path bad = dir.path() / "bad.sv";
    std::ofstream(bad, std::ios::binary) << "no save at all";
    EXPECT_FALSE(CheckImportByHand(game, bad).ok);
    told = TakeTold(game);
    EXPECT_TRUE(told.dialog);
    EXPECT_TRUE(StartsWith(told.text, "导入存档失败：文件 bad.sv 不是完整的存档：")) << told.text;
    EXPECT_EQ(game.state.character.dengji, 9.000101f);
    EXPECT_TRUE(ListHistoryNames(game).empty());

    EXPECT_TRUE(CheckImportByHand(game, carried).ok);
    EXPECT_FALSE(TakeTold(game).dialog);
    EXPECT_EQ(ImportQuestion(carried), "导入存档 " + carried.string() + " 吗？\n当前的游戏先存入存档历史。");
    ASSERT_TRUE(ImportByHand(game, carried).ok);
    told = TakeTold(game);
    EXPECT_FALSE(told.dialog);
    EXPECT_EQ(told.text, "【系统】:已导入存档 " + carried.string() + "，导入前的游戏已存入存档历史");
    EXPECT_EQ(game.state.character.dengji, first_level);
    // A file gone between the question and the answer.
    EXPECT_FALSE(ImportByHand(game, dir.path() / "gone.sv").ok);
    told = TakeTold(game);
    EXPECT_TRUE(told.dialog);
    EXPECT_EQ(told.text, "导入存档失败：找不到文件 gone.sv");

    // 恢复存档: the copy the import kept, by the time the list shows; a refusal says only its reason.
    const std::vector<std::string> copies = ListHistoryNames(game);
    ASSERT_EQ(copies.size(), 1u);
    const std::string shown = "2026-12-13 13:48:00";
    EXPECT_EQ(RestoreQuestion(shown), "恢复 2026-12-13 13:48:00 的存档吗？\n当前的游戏先存入存档历史。");
    now += 60;
    ASSERT_TRUE(RestoreByHand(game, copies.front(), shown).ok);
    told = TakeTold(game);
    EXPECT_FALSE(told.dialog);
    EXPECT_EQ(told.text, "【系统】:已恢复 2026-12-13 13:48:00 的存档，恢复前的游戏已存入存档历史");
    EXPECT_EQ(game.state.character.dengji, 9.000101f);
    EXPECT_FALSE(RestoreByHand(game, "20000101-000000.sv", shown).ok);
    told = TakeTold(game);
    EXPECT_TRUE(told.dialog);
    EXPECT_EQ(told.text, "存档历史中没有 20000101-000000.sv");
}

}  // namespace
}  // namespace mochuan
