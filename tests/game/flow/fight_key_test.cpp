// The key that decides when the win chance is estimated again follows every input of the fights: each member
// of the parts a fight reads is changed alone, and the key must change with it, or stay the same for the
// members the fight never reads (else an idle window would estimate again after every victory). The members
// are counted by the compiler (`ForEachMember`), so a member added to one of these parts fails to compile
// here until it is named below, and then fails the test until the key follows it or it is listed as unread.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/part_fields.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "flow/win_chance.h"
#include "helpers/members.h"
#include "world/maps.h"

namespace mochuan {
namespace {

using testing::ForEachMember;

template <class T>
struct KeyIsArray : std::false_type {};
template <class T, size_t N>
struct KeyIsArray<std::array<T, N>> : std::true_type {};

// Copies of `v` with one change each: one a value, one an element of an array.
template <class T>
std::vector<T> KeyNudges(const T& v) {
    T n = v;
    if constexpr (KeyIsArray<T>::value) {
        std::vector<T> out;
        for (size_t k = 0; k < v.size(); ++k) {
            n = v;
            n[k] = KeyNudges(v[k]).front();
            out.push_back(n);
        }
        return out;
    } else {
        if constexpr (std::is_same_v<T, bool>) {
            n = !v;
        } else if constexpr (std::is_same_v<T, std::string>) {
            n += "改";
        } else if constexpr (std::is_floating_point_v<T>) {
            n += 0.5f;  // a fraction: a key that truncates misses it
        } else if constexpr (std::is_integral_v<T>) {
            n = static_cast<T>(v + 1);
        } else if constexpr (std::is_same_v<T, ItemRecord> || std::is_same_v<T, SkillRecord>) {
            n.mingzi += "改";
        } else {
            static_assert(std::is_same_v<T, MonsterRecord>, "say how to change this type");
            n.shengming_max += 1;
        }
        return {n};
    }
}

template <class R, size_t N>
constexpr std::array<std::string_view, N> KeyFieldNames(const std::array<RecordField<R>, N>& fields) {
    std::array<std::string_view, N> names{};
    for (size_t k = 0; k < N; ++k) names[k] = fields[k].name;
    return names;
}

constexpr std::array<std::string_view, 9> kIdleSettingNames = {"shengming",  "gongjiyao",      "fangyuyao",
                                                               "jingyanyao", "fuben",          "boss",
                                                               "pinzhi",     "shengming_text", "visible"};
constexpr std::array<std::string_view, 14> kFightNames = {
    "guaiwu",       "guaiwu_count", "log_ticks",      "fuben_boshu",  "chiyao_lengque",
    "chiyao_ticks", "chiyao_slot",  "ditu_mingcheng", "guaji_zhong",  "shuaguai",
    "fuben_ready",  "boss_ready",   "zhandoujineng",  "current_skill"};
constexpr std::array<std::string_view, 9> kInventoryNames = {"beibao",      "beibao_count", "beibao_jiesuo",
                                                             "beibao_last", "cangku",       "cangku_count",
                                                             "zhuangbei",   "guajiyao",     "guajiyao_count"};

class FightKeyTest : public ::testing::Test {
  protected:
    // A character with something in every part a fight reads: pieces in every slot, skills learnt and in
    // both combat slots, potions in the idle slots with every box that drinks them ticked, a map.
    FightKeyTest() : game(MakeGame(std::make_unique<SeededRandom>(5))) {
        SetUpNewCharacter(s, game->rng(), 1);
        StartUp(*game);
        SelectMap(*game, 0);
        for (size_t k = 0; k < kEquipSlots; ++k) {
            ItemRecord& piece = s.inventory.zhuangbei[k];
            piece.leixing = "武器";
            piece.mingzi = "剑" + std::to_string(k);
            piece.pugong = static_cast<float>(k + 3);
        }
        for (size_t k = 0; k < kSkillCount; ++k) s.skills.jineng[k].dengji = static_cast<float>(k % 4);
        s.fight.zhandoujineng = {s.skills.jineng[0], s.skills.jineng[1]};
        for (size_t a = 0; a < kIdlePotionSlots; ++a) {
            s.inventory.guajiyao[a].leixing = "药剂";
            s.inventory.guajiyao[a].mingzi = "药" + std::to_string(a);
            s.inventory.guajiyao_count[a] = 3;
        }
        IdleSettings& g = s.screen.guaji_shezhi;
        g.shengming = g.gongjiyao = g.fangyuyao = g.jingyanyao = true;
    }

    uint64_t Key() const { return WinChanceKey(s, Challenge::Boss); }

    // Changes each member of `part` (a part of `s`) alone and puts it back: the key must change, except for
    // the members named in `unread`, where it must not.
    template <size_t N, class Part>
    void ExpectKeyFollows(Part& part, const std::array<std::string_view, N>& names, const std::string& what,
                          const std::set<std::string_view>& unread = {}) {
        const uint64_t before = Key();
        ForEachMember<N>(part, [&](auto& member, size_t i) {
            const auto kept = member;
            for (const auto& changed : KeyNudges(kept)) {
                member = changed;
                EXPECT_EQ(Key() != before, !unread.contains(names[i]))
                    << what << "." << names[i]
                    << (unread.contains(names[i]) ? ": the key follows what no fight reads"
                                                  : ": the key misses an input of the fight");
                member = kept;
            }
        });
        EXPECT_EQ(Key(), before) << what << ": put back as it was";
    }

    std::unique_ptr<Game> game;
    GameState& s = game->state;
};

TEST_F(FightKeyTest, EveryMemberTheFightReadsChangesTheKey) {
    // A fight resets HP now and pays experience, gold and reputation (a level-up inside a dungeon run
    // follows from experience, but it changes at every victory); stamina and smelting points it never reads.
    ExpectKeyFollows(s.character, KeyFieldNames(kCharacterFields), "character",
                     {"jingyan_now", "jingyan_max", "shengming_now", "tili_now", "tili_max", "shengwang",
                      "jinbi", "yuanbao", "ronglianzhi"});
    ExpectKeyFollows(s.stats, KeyFieldNames(kDerivedStatFields), "stats");
    // Worn pieces, idle potions and skills go into the key whole: their fields that no fight reads (a
    // description, a price) change only with the piece, the potion or the skill.
    for (size_t k = 0; k < kEquipSlots; ++k) {
        ExpectKeyFollows(s.inventory.zhuangbei[k], KeyFieldNames(kItemFields),
                         "zhuangbei " + std::to_string(k));
    }
    for (size_t a = 0; a < kIdlePotionSlots; ++a) {
        ExpectKeyFollows(s.inventory.guajiyao[a], KeyFieldNames(kItemFields),
                         "guajiyao " + std::to_string(a));
    }
    for (size_t k = 0; k < kSkillCount; ++k) {
        ExpectKeyFollows(s.skills.jineng[k], KeyFieldNames(kSkillFields), "jineng " + std::to_string(k));
    }
    for (size_t k = 0; k < 2; ++k) {
        ExpectKeyFollows(s.fight.zhandoujineng[k], KeyFieldNames(kSkillFields),
                         "zhandoujineng " + std::to_string(k));
    }
    // The boxes of the automatic challenges and of selling and smelting do not change a fight.
    ExpectKeyFollows(s.screen.guaji_shezhi, kIdleSettingNames, "guaji_shezhi",
                     {"fuben", "boss", "pinzhi", "visible"});
    // Entering a challenge sets the monsters, the wave, the buttons and the idling anew; the drinking
    // cooldown is the backpack's.
    ExpectKeyFollows(
        s.fight, kFightNames, "fight",
        {"guaiwu", "guaiwu_count", "log_ticks", "fuben_boshu", "chiyao_lengque", "chiyao_ticks",
         "chiyao_slot", "guaji_zhong", "shuaguai", "fuben_ready", "boss_ready", "current_skill"});
    // The backpack and warehouse hold nothing a fight uses: the estimate gives each copy its ticket.
    ExpectKeyFollows(s.inventory, kInventoryNames, "inventory",
                     {"beibao", "beibao_count", "beibao_jiesuo", "beibao_last", "cangku", "cangku_count"});
}

TEST_F(FightKeyTest, TheMapItsLockAndTheChallengeChangeTheKey) {
    const uint64_t boss = Key();
    EXPECT_NE(WinChanceKey(s, Challenge::Dungeon), boss);
    SelectMap(*game, 0);
    EXPECT_EQ(Key(), boss) << "the same map again";
    s.world.ditu_jiesuo[1] = true;
    EXPECT_EQ(Key(), boss) << "another map's lock";
    SelectMap(*game, 1);
    const uint64_t second = Key();
    EXPECT_NE(second, boss);
    s.world.ditu_jiesuo[1] = false;  // a damaged save: the map chosen is not open
    EXPECT_NE(Key(), second);
}

}  // namespace
}  // namespace mochuan
