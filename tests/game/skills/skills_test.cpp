// The skills: learning from books, the effect texts and the card, the two combat-skill slots.
#include <gtest/gtest.h>

#include "controls/control_table.h"
#include "controls/control_view.h"
#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "game/combat/fight_fixture.h"
#include "game/persist/persist_test_support.h"
#include "persist/save_file.h"
#include "skills/skills.h"

namespace mochuan::testing {
namespace {

// Each test starts from the character NewCharacter(1) makes. Combat-slot clicks go through the
// control table via SkillPlay, while book reading and text refreshes call the skill functions on
// `s` directly.
class SkillTest : public FightTest {
  protected:
    SkillTest() { NewCharacter(1); }

    // A stack of `count` books of skill `skill` in the empty backpack slot 1.
    void SkillBooks(int skill, float count) {
        // The book item is built from the skill's own name, so slot 1 holds the book that teaches
        // skill `skill`.
        s.inventory.beibao[1] = BuildItemRecord(kSkillNames[static_cast<size_t>(skill)]);
        s.inventory.beibao_count[1] = count;
    }
    void SkillPlay(std::string_view name, ControlEvent e, int index) {
        const auto problem = SendControl(game, name, e, index);
        // Fails the test and leaves the helper at the first control the table does not accept.
        ASSERT_FALSE(problem) << *problem;
    }
    std::string SkillCaption(std::string_view name) const {
        const auto v = ViewControl(s, name);
        return v && v->caption ? *v->caption : "(none)";
    }
    // Learns skill `i` up to whole level `level` by hand.
    void SkillAt(int i, float level) { s.skills.jineng[static_cast<size_t>(i)].dengji = level; }
};

TEST_F(SkillTest, ANewCharacterShowsLevelZeroWithFiveBooksToGoAndNoEffect) {
    for (int i = 0; i < kSkillCount; ++i) {
        ShowSkillTooltip(s, i);
        const SkillCardView card = BuildSkillCard(s.skills, i);
        EXPECT_EQ(card.mingzi, kSkillNames[static_cast<size_t>(i)]);
        // "0/5" is proficiency over the books still needed at level 0.
        EXPECT_EQ(card.dengji, "0") << i;
        EXPECT_EQ(card.shulian, "0/5") << i;
        EXPECT_EQ(card.xiaoguo, "无") << i;
        EXPECT_EQ(SkillCaption(ControlName("Lab_jineng", i)), "0");
    }
    EXPECT_EQ(BuildSkillCard(s.skills, 0).xiayiji, "等级 1，增加主角 10%普通攻击伤害。触发概率 10%。");
    EXPECT_EQ(BuildSkillCard(s.skills, 12).picture, "\\pic\\jineng\\12.jpg");
}

TEST_F(SkillTest, BooksRaiseTheLevelAndTheLastBookEmptiesItsSlot) {
    SkillBooks(0, 6.0000101f);
    ReadSkillBook(s, 0, 1);
    // A read takes one book: 6.0000101 becomes 5.0000101, shown as "5".
    EXPECT_EQ(s.inventory.beibao_count[1], 5.0000101f);
    EXPECT_EQ(SkillCaption("Lab_beibao(1)"), "5");
    for (int n = 0; n < 4; ++n) ReadSkillBook(s, 0, 1);
    // Five reads in all reached 0/5 → level 1. Proficiency restarts at 0 of a new need of 20.
    EXPECT_EQ(s.skills.jineng[0].dengji, 1);
    EXPECT_EQ(s.skills.jineng[0].shulian, 0.00000101f);
    EXPECT_EQ(BuildSkillCard(s.skills, 0).shulian, "0/20");
    EXPECT_EQ(SkillCaption("Lab_jineng(0)"), "1");
    EXPECT_FLOAT_EQ(s.inventory.beibao_count[1], 1.0000101f);

    // With one book left the read clears the slot rather than leaving a stack of 0, and it still
    // counts towards proficiency.
    ReadSkillBook(s, 0, 1);  // the last book of the stack
    EXPECT_TRUE(s.inventory.beibao[1].empty());
    EXPECT_EQ(s.skills.jineng[0].shulian, 1.00000101f);
    EXPECT_FALSE(s.screen.dialog.visible);
}

TEST_F(SkillTest, FiveHundredFortyFiveBooksMakeLevelTenAndTheNextBookStays) {
    SkillBooks(1, 547);
    // 545 matches 5 books for level 1, then 20, 30, … 100 for levels 2 to 10 (5 + 540). The 0/5,
    // 0/20 and 0/110 cards fit that rise. 547 − 545 leaves 2 books.
    for (int n = 0; n < 545; ++n) ReadSkillBook(s, 1, 1);
    EXPECT_EQ(s.skills.jineng[1].dengji, 10.000001f);
    EXPECT_EQ(s.skills.jineng[1].shulian_max, 110.00001f);
    EXPECT_FALSE(s.screen.dialog.visible);
    EXPECT_EQ(s.inventory.beibao_count[1], 2);

    // At level 10 the read is refused with a dialog and the book is not used up.
    ReadSkillBook(s, 1, 1);
    EXPECT_EQ(s.screen.dialog.text, "技能等级已达上限，无法学习！");
    EXPECT_EQ(s.inventory.beibao_count[1], 2);
    ShowSkillTooltip(s, 1);
    const SkillCardView card = BuildSkillCard(s.skills, 1);
    EXPECT_EQ(card.dengji, "10");
    EXPECT_EQ(card.shulian, "0/110");
    EXPECT_EQ(card.xiaoguo, "等级 10，增加主角 30%普通防御。触发概率 38%。");
    EXPECT_EQ(card.xiayiji, "等级 11，增加主角 33%普通防御。触发概率 41%。");  // past the top all the same
}

TEST_F(SkillTest, ABookOfAnotherPathIsRefusedAndStays) {
    // Path is checked before anything changes, so both the stack count and the proficiency stay as
    // they were.
    SkillBooks(4, 3.0000101f);  // 力劈华山 belongs to 外功
    ReadSkillBook(s, 4, 1);
    EXPECT_EQ(s.screen.dialog.text, "功法类型不符，不能学习！");
    EXPECT_EQ(s.inventory.beibao_count[1], 3.0000101f);
    EXPECT_EQ(s.skills.jineng[4].shulian, 0);
}

TEST_F(SkillTest, EffectTextsOfEachKind) {
    const std::tuple<int, float, std::string_view> cases[] = {
        {0, 3, "等级 3，增加主角 30%普通攻击伤害。触发概率 14%。"},
        {5, 2, "等级 2，增加主角 6%外功防御。触发概率 14%。"},
        {10, 1, "等级 1，对对方全体造成 90%的伤害。触发概率 30%。"},
        {14, 10.000001f, "等级 10，对对方全体造成 117%的伤害。触发概率 48%。"},
        {7, 2.9f, "等级 2，永久增加主角 2%的命中。"},
        {15, 4, "等级 4，永久增加主角 8%的暴伤。"},
        {12, 0, "等级 0，增加主角 0%内外功攻击伤害。触发概率 8%。"},
    };
    // All levels are set first, then one RefreshSkillTexts call rewrites the effect and next-level
    // texts of every skill together.
    for (const auto& [skill, level, text] : cases) SkillAt(skill, level);
    RefreshSkillTexts(s);
    for (const auto& [skill, level, text] : cases)
        EXPECT_EQ(s.skills.jineng[static_cast<size_t>(skill)].xiaoguo, text);
    EXPECT_EQ(s.skills.jineng[15].xiayiji, "等级 5，永久增加主角 10%的暴伤。");
}

TEST_F(SkillTest, ACombatSlotIsChosenByWhatTheSlotsHold) {
    SkillAt(0, 1);
    SkillAt(1, 2);
    SkillAt(2, 3);
    const auto names = [&] {
        return std::pair(s.fight.zhandoujineng[0].mingzi, s.fight.zhandoujineng[1].mingzi);
    };
    using P = std::pair<std::string, std::string>;
    // A slot holds a copy of the skill record, not a link to it; the level-5 check below shows
    // this.
    SkillPlay("Pic_jineng", ControlEvent::Click, 0);  // both empty: the first
    EXPECT_EQ(names(), P("突如其来", ""));
    SkillPlay("Pic_jineng", ControlEvent::Click, 0);  // already there: stays in the first
    EXPECT_EQ(names(), P("突如其来", ""));
    SkillPlay("Pic_jineng", ControlEvent::Click, 1);  // the first full, the second empty
    EXPECT_EQ(names(), P("突如其来", "御弑有飞"));
    // With both slots full, the first is replaced and the second keeps its skill. Slot labels and
    // pictures follow the copied skill's level and index.
    SkillPlay("Pic_jineng", ControlEvent::Click, 2);  // both full: the first is replaced
    EXPECT_EQ(names(), P("流云回风", "御弑有飞"));
    EXPECT_EQ(SkillCaption("Lab_zhandoujineng(0)"), "3");
    EXPECT_EQ(ViewControl(s, "Pic_zhandoujineng(0)")->picture, "\\pic\\jineng\\2.jpg");

    // A skill that rises while in a slot fights at its old level until its icon is clicked again, which
    // refreshes only its own slot.
    SkillAt(1, 5);
    EXPECT_EQ(s.fight.zhandoujineng[1].dengji, 2);
    // Clicking a skill that is already equipped re-copies it into the slot it occupies, so the
    // record now equals the learnt one.
    SkillPlay("Pic_jineng", ControlEvent::Click, 1);
    EXPECT_EQ(names(), P("流云回风", "御弑有飞"));
    EXPECT_EQ(s.fight.zhandoujineng[1], s.skills.jineng[1]);
    EXPECT_EQ(SkillCaption("Lab_zhandoujineng(1)"), "5");

    // The second empty beside a full first: a new skill goes second; the one in the first stays first.
    UnequipCombatSkill(s, 1);
    // Skill 2 is already in the first slot, so this click only refreshes it there. Skill 0 then
    // goes into the empty second.
    SkillPlay("Pic_jineng", ControlEvent::Click, 2);
    EXPECT_EQ(names(), P("流云回风", ""));
    SkillPlay("Pic_jineng", ControlEvent::Click, 0);
    EXPECT_EQ(names(), P("流云回风", "突如其来"));
}

TEST_F(SkillTest, UnlearntAndPassiveSkillsAreRefused) {
    const std::tuple<int, float, std::string_view> cases[] = {
        {0, 0, "未学习此技能"},
        {3, 0.999f, "未学习此技能"},  // the level comes first
        {3, 4, "此技能为被动技能，不能装备"},
        {15, 1, "此技能为被动技能，不能装备"},
    };
    for (const auto& [skill, level, message] : cases) {
        SkillAt(skill, level);
        // The dialog is closed before each click, so `visible` proves this click raised it.
        CloseDialog(s);
        SkillPlay("Pic_jineng", ControlEvent::Click, skill);
        EXPECT_EQ(s.screen.dialog.text, message) << skill;
        EXPECT_TRUE(s.screen.dialog.visible);
        EXPECT_TRUE(s.fight.zhandoujineng[0].mingzi.empty());
        EXPECT_TRUE(s.fight.zhandoujineng[1].mingzi.empty());
    }
}

TEST_F(SkillTest, ARightClickEmptiesACombatSlotAndALeftClickDoesNothing) {
    SkillAt(0, 1);
    SkillPlay("Pic_jineng", ControlEvent::Click, 0);
    // A left click on a combat slot leaves it as it was.
    SkillPlay("Pic_zhandoujineng", ControlEvent::Click, 0);
    EXPECT_EQ(s.fight.zhandoujineng[0].mingzi, "突如其来");
    SkillPlay("Pic_zhandoujineng", ControlEvent::RightClick, 0);
    // A right click resets the slot to an empty SkillRecord, and on an already empty slot it does
    // the same without a problem.
    EXPECT_EQ(s.fight.zhandoujineng[0], SkillRecord{});
    SkillPlay("Pic_zhandoujineng", ControlEvent::RightClick, 1);  // already empty
    EXPECT_EQ(s.fight.zhandoujineng[1], SkillRecord{});
    const auto label = ViewControl(s, "Lab_zhandoujineng(0)");
    EXPECT_EQ(label->caption, "");
    EXPECT_EQ(label->visible, false);
    EXPECT_EQ(ViewControl(s, "Pic_zhandoujineng(0)")->picture, "");
}

TEST_F(SkillTest, HoveringFillsTheCardAndAClickOnAnIconHidesIt) {
    SkillAt(2, 3);
    s.skills.jineng[2].shulian = 7;
    s.skills.jineng[2].shulian_max = 40;
    // The card's controls do not exist until a skill is hovered, so ViewControl finds nothing.
    EXPECT_FALSE(ViewControl(s, "Lab_jinengmingcheng")) << "no card before the mouse comes";
    SkillPlay("Pic_jineng", ControlEvent::MouseMove, 2);
    EXPECT_EQ(SkillCaption("Lab_jinengmingcheng"), "流云回风");
    EXPECT_EQ(SkillCaption("Lab_jinengdengji"), "3");
    EXPECT_EQ(SkillCaption("Lab_shulian"), "7/40");
    EXPECT_EQ(SkillCaption("Lab_jinengxiaoguo"), "等级 3，对对方全体造成 96%的伤害。触发概率 34%。");
    EXPECT_EQ(SkillCaption("Lab_xiayiji"), "等级 4，对对方全体造成 99%的伤害。触发概率 36%。");
    // Skill 5 is unlearnt here, so the click is refused. The card still hides: `jineng_card` goes
    // back to -1 and its controls vanish.
    SkillPlay("Pic_jineng", ControlEvent::Click, 5);  // refused, and the card hides all the same
    EXPECT_EQ(s.screen.jineng_card, -1);
    EXPECT_FALSE(ViewControl(s, "Lab_jinengmingcheng"));
}

TEST(SkillRestart, BringsBackLevelsAndProficiencyButNotTheCombatSlots) {
    ScratchDir dir;
    // The second game reads from the same scratch directory, so ContinueGame loads what the first
    // game saved.
    const auto first = GameIn(dir.path());
    ASSERT_TRUE(NewGame(*first, 1).ok);
    SkillRecord& skill = first->state.skills.jineng[1];
    skill.dengji = 2;
    skill.shulian = 7;
    skill.shulian_max = 30;
    EquipCombatSkill(first->state, 1);
    ASSERT_EQ(first->state.fight.zhandoujineng[0].mingzi, "御弑有飞");
    ASSERT_TRUE(SaveGame(*first).ok);

    const auto second = GameIn(dir.path());
    ASSERT_TRUE(ContinueGame(*second).ok);
    const SkillRecord& back = second->state.skills.jineng[1];
    EXPECT_EQ(back.mingzi, "御弑有飞");
    EXPECT_EQ(back.dengji, 2);
    EXPECT_EQ(back.shulian, 7);
    EXPECT_EQ(back.shulian_max, 30);
    // Learnt levels and proficiency come back, but both combat slots return empty even though one
    // was filled before saving.
    EXPECT_EQ(second->state.fight.zhandoujineng[0], SkillRecord{});
    EXPECT_EQ(second->state.fight.zhandoujineng[1], SkillRecord{});
}

}  // namespace
}  // namespace mochuan::testing
