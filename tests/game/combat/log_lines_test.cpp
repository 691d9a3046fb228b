// Every line a fight writes to the battle log, run by run: text, colour and weight.
#include <gtest/gtest.h>

#include <functional>

#include "combat/battle_tick.h"
#include "combat/defeat.h"
#include "combat/strike.h"
#include "combat/victory.h"
#include "fight_fixture.h"

namespace mochuan::testing {
namespace {

// One styled run of the battle log as a test sees it; a whole line is usually several runs, each
// ending where the colour or the weight changes.
struct ShownRun {
    std::string text;
    uint32_t rgb;
    bool bold;
};

// Two runs match only when text, colour and weight all agree, so a right text in the wrong colour
// still fails.
bool operator==(const ShownRun& a, const ShownRun& b) {
    return a.text == b.text && a.rgb == b.rgb && a.bold == b.bold;
}

// Lets GoogleTest print a mismatched run readably, with its colour in hex and the word bold when
// set.
void PrintTo(const ShownRun& r, std::ostream* os) {
    *os << '"' << r.text << "\" " << std::hex << r.rgb << (r.bold ? " bold" : "");
}

// One scenario: a label for the trace, the action that writes to the log, and the exact runs it
// must leave there.
struct LineCase {
    const char* what;
    std::function<void()> act;
    std::vector<ShownRun> runs;
};

class LogLinesTest : public FightTest {
  protected:
    // Starts from plain statistics so that only the fields each case sets decide whether a blow
    // hits, crits or is dodged.
    LogLinesTest() {
        PlainCharacter();
        s.stats.pugong = 18;  // with r6 = 0 a plain blow does Int(0.85 · 18) = 15
        s.fight.guaiwu_count = 1;
        s.fight.ditu_mingcheng = "尚武村";
    }

    // Rebuilds each run's text from the log's own storage through run_text, so the comparison
    // covers what is shown and not only the plain lines.
    std::vector<ShownRun> Runs() const {
        std::vector<ShownRun> out;
        for (const LogRun& r : s.screen.battle_log.runs()) {
            out.push_back({std::string(s.screen.battle_log.run_text(r)), r.rgb, r.bold});
        }
        return out;
    }
};

using namespace logcolour;

TEST_F(LogLinesTest, EveryLineOfTheFight) {
    // Six draws r1 to r6 for a blow that lands; r6 = 0 gives the 15 damage, and r5 = 0.9 keeps the
    // blow from being critical.
    const std::vector<double> hit = {0.5, 0.5, 0.0, 0.5, 0.9, 0.0};
    // Same as the hit draws except r5 = 0, which together with the baoji of 10 set in the critical
    // cases makes the blow critical.
    const std::vector<double> crit = {0.5, 0.5, 0.0, 0.5, 0.0, 0.0};
    const LineCase cases[] = {
        {"character hits",
         [&] {
             s.stats.mingzhong = 1000;
             Script(hit);
             StrikeMonster(game, 0, 1, 1, 1, 1);
         },
         {{"【战斗】:", kRed, true},
          {"你 ", kBlue, true},
          {"对 ", kBlack, false},
          {"王书之(lv1) ", kBrown, true},
          {"造成", kBlack, false},
          {" 15 ", kMagenta, false},
          {"点伤害\n", kBlack, false}}},
        {"character hits critically",
         [&] {
             s.stats.mingzhong = 1000;
             s.stats.baoji = 10;
             Script(crit);
             StrikeMonster(game, 0, 1, 1, 1, 1);
         },
         {{"【战斗】:", kRed, true},
          {"你 ", kBlue, true},
          {"对 ", kBlack, false},
          {"王书之(lv1) ", kBrown, true},
          {"造成", kBlack, false},
          {" 15 ", kMagenta, true},
          {"点伤害", kBlack, false},
          {"（暴击）\n", kRed, false}}},
        {"character is dodged",
         [&] {
             // A dodge of 1000 against the character's hit of 0, with the large r3 of kDodged,
             // makes the blow miss after three draws.
             s.fight.guaiwu[0].shanbi = 1000;
             Script(kDodged);
             StrikeMonster(game, 0, 1, 1, 1, 1);
         },
         {{"【战斗】:", kRed, true},
          {"你 ", kBlue, true},
          {"对 ", kBlack, false},
          {"王书之(lv1) ", kBrown, true},
          {"的攻击被", kBlack, false},
          {"闪避", kYellow, false},
          {"了\n", kBlack, false}}},
        {"kill after the hit line",
         [&] {
             s.stats.mingzhong = 1000;
             // HP equal to the 15 damage, so the hit line is followed by the kill line in the same
             // call.
             s.fight.guaiwu[0].shengming_now = 15;
             Script(hit);
             StrikeMonster(game, 0, 1, 1, 1, 1);
         },
         {{"【战斗】:", kRed, true},
          {"你 ", kBlue, true},
          {"对 ", kBlack, false},
          {"王书之(lv1) ", kBrown, true},
          {"造成", kBlack, false},
          {" 15 ", kMagenta, false},
          {"点伤害\n", kBlack, false},
          {"【系统】:", kBlue, true},
          {"你 ", kBlue, true},
          {"干掉了 ", kBlack, false},
          {"王书之(lv1)\n", kBrown, true}}},
        {"monster hits critically",
         [&] {
             s.fight.guaiwu[0].mingzhong = 1000;
             s.fight.guaiwu[0].pugong = 18;
             s.fight.guaiwu[0].baoji = 10;
             Script(crit);
             StrikeCharacter(game, 0, 1, 1, 1);
         },
         {{"【战斗】:", kRed, true},
          {"王书之(lv1) ", kBrown, true},
          {"对 ", kBlack, false},
          {"你 ", kBlue, true},
          {"造成", kBlack, false},
          {" 15 ", kMagenta, true},
          {"点伤害", kBlack, false},
          {"（暴击）\n", kRed, false}}},
        {"monster is dodged",
         [&] {
             s.stats.shanbi = 1000;
             Script(kDodged);
             StrikeCharacter(game, 0, 1, 1, 1);
         },
         {{"【战斗】:", kRed, true},
          {"王书之(lv1) ", kBrown, true},
          {"对 ", kBlack, false},
          {"你 ", kBlue, true},
          {"的攻击被", kBlack, false},
          {"闪避", kYellow, false},
          {"了\n", kBlack, false}}},
        {"defeat",
         [&] {
             // Zero HP before the call; the defeat line names the monster in slot 0 by its
             // caption.
             s.character.shengming_now = 0;
             HandleDefeat(game, 0);
         },
         {{"【系统】:", kBlue, true},
          {"你 ", kBlue, true},
          {"被 ", kBlack, false},
          {"王书之(lv1) ", kBrown, true},
          {"干掉了\n", kBlack, false}}},
        {"skill use",
         [&] {
             s.fight.current_skill.mingzi = "突如其来";
             LogSkillUse(s);
         },
         {{"【战斗】:", kRed, true},
          {"你 ", kBlue, true},
          {"使用了 ", kBlack, false},
          {"突如其来\n", kLightCyan, false}}},
        {"backpack full",
         [&] { LogBackpackFull(s); },
         {{"【系统】:", kBlue, true}, {"你的背包满了，请清理！ \n", kBlue, true}}},
        {"dungeon notice",
         [&] { LogBattleNotice(s.screen.battle_log, "副本战斗结束！"); },
         {{"【战斗】:", kRed, true}, {"副本战斗结束！\n", kBlue, true}}},
    };
    // Each case starts from the same state, because earlier cases leave mingzhong, baoji, shanbi
    // or the skill name changed.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlainCharacter();
        s.stats.pugong = 18;
        // A fresh 100 HP monster per case, so damage and the kill case's HP are set against a
        // known start.
        PutMonster(0, 100);
        // Clearing the log leaves only this case's runs to compare.
        s.screen.battle_log.clear();
        c.act();
        EXPECT_EQ(Runs(), c.runs);
    }
}

// A lost boss fight writes its two lines in order: first the defeat naming the boss, then the
// failure notice.
TEST_F(LogLinesTest, LostBossFightWritesTheDefeatThenTheFailure) {
    // The caption passed here is the one that appears in the defeat run, followed by a space.
    PutMonster(0, 100, 10, "Boss(lv10)");
    s.character.shengming_now = 0;
    HandleDefeat(game, 0);
    HandleBossFailure(game);
    const std::vector<ShownRun> expected = {{"【系统】:", kBlue, true},     {"你 ", kBlue, true},
                                            {"被 ", kBlack, false},         {"Boss(lv10) ", kBrown, true},
                                            {"干掉了\n", kBlack, false},    {"【系统】:", kBlue, true},
                                            {"挑战Boss失败\n", kBlue, true}};
    EXPECT_EQ(Runs(), expected);
}

}  // namespace
}  // namespace mochuan::testing
