// The rules in a locale that writes numbers with a decimal comma: Qt sets the C locale from the environment,
// so a German desktop runs the game under de_DE.UTF-8. Nothing may throw, and every number must read and
// write as in the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/item_catalogue.h"
#include "core/stats.h"
#include "game/combat/fight_fixture.h"
#include "idle/idle_loop.h"
#include "inventory/item_card.h"

namespace mochuan::testing {
namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";
constexpr const char* kInstallHint = "cannot switch to de_DE.UTF-8: install the package locales-all";

// Switches the whole process to a locale and puts the old one back at the end of the scope, when a check
// fails as well.
class ScopedLocale {
  public:
    explicit ScopedLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }

  private:
    std::string old_;
    bool ok_ = false;
};

class CommaLocaleTest : public FightTest {
  protected:
    CommaLocaleTest() {
        NewCharacter(1);
        s.character.shengming_max = 1000;
        s.inventory.guajiyao[0] = BuildItemRecord("中级生命药剂");
        SetIdleCheck(game, IdleCheck::Shengming, true);
        ApplyIdleSettings(game);
    }

    struct HpCase {
        const char* typed;
        float hp;  // of 1000
        bool drinks;
    };

    // Whether one idle tick drinks an HP potion, case by case, in the current locale.
    std::vector<bool> Drinks(const std::vector<HpCase>& cases) {
        std::vector<bool> drank;
        for (const HpCase& c : cases) {
            SetHpThresholdText(game, c.typed);
            s.character.shengming_now = c.hp;
            s.inventory.guajiyao_count[0] = 2;
            EXPECT_NO_THROW(IdlePotionAndChallengeTick(game)) << c.typed;
            drank.push_back(s.inventory.guajiyao_count[0] == 1);
        }
        return drank;
    }
};

TEST_F(CommaLocaleTest, HpThresholdReadsAsInTheCLocale) {
    const std::vector<HpCase> cases = {
        {".5", 0, false},  // 0.5 %, whose whole part 0 is never undercut
        {"5.", 49, true},   {"5.", 50, false}, {"9.5", 89, true},  // the box keeps "9."
        {"9.5", 90, false}, {"+5", 49, true},  {"80", 799, true}, {"80", 800, false}, {"-5", 0, false},
    };
    std::vector<bool> in_c;
    {
        ScopedLocale c("C");
        ASSERT_TRUE(c.ok());
        in_c = Drinks(cases);
    }
    ScopedLocale comma(kCommaLocale);
    ASSERT_TRUE(comma.ok()) << kInstallHint;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const std::vector<bool> in_comma = Drinks(cases);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].typed) + " at " + std::to_string(static_cast<int>(cases[i].hp)));
        EXPECT_EQ(in_c[i], cases[i].drinks);
        EXPECT_EQ(in_comma[i], cases[i].drinks);
    }
}

TEST_F(CommaLocaleTest, NumbersAreWrittenWithAPoint) {
    ScopedLocale comma(kCommaLocale);
    ASSERT_TRUE(comma.ok()) << kInstallHint;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    const std::pair<float, const char*> plain[] = {
        {1.5f, "1.5"},
        {0.25f, "0.25"},
        {1.000101f, "1.000101"},
        {12345.678f, "12345.68"},
        {1e-5f, "1e-05"},
        {-2.5f, "-2.5"},
        {12345678.f, "12345678"},
        {1234567.f, "1234567"},
        {1e7f, "10000000"},
        {123456789.f, "123456792"},
        {2.5e-7f, "2.5e-07"},
        {0.0001f, "0.0001"},
        {-0.f, "-0"},
    };
    for (const auto& [value, text] : plain) EXPECT_EQ(PlainNumber(value), text) << text;

    EXPECT_EQ(FormatHash(1234.75), "1234");
    ItemRecord potion = BuildItemRecord("中级生命药剂");
    potion.jiage = 2.5f;
    EXPECT_EQ(BuildItemCard(potion).jiage, "2.5");
    s.character.dengji = 12.5f;
    EXPECT_EQ(ShowStats(s).dengji, "12");
}

}  // namespace
}  // namespace mochuan::testing
