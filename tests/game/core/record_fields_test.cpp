// The record tables against the records as the game declares them: every member once, in order; and the
// words a player reads for them.
#include "core/record_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "core/part_fields.h"
#include "helpers/members.h"

namespace mochuan {
namespace {

// Writes a value of the field's kind that differs from a default record's, through the table.
template <class R>
void Mark(const RecordField<R>& f, R& r) {
    VisitField(f, r, [](auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::string>) {
            value = "x";
        } else if constexpr (std::is_same_v<V, bool>) {
            value = true;
        } else {
            value = 7;
        }
    });
}

// Each member of a record as text, in declared order (the compiler checks the count).
template <size_t N, class R>
std::vector<std::string> MemberTexts(R& r) {
    std::vector<std::string> out;
    testing::ForEachMember<N>(r, [&](const auto& m, int) {
        using V = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<V, std::string>) {
            out.push_back(m);
        } else {
            out.push_back(std::to_string(m));
        }
    });
    return out;
}

// Entry i of the table writes the record's i-th declared member and no other: the table holds every member,
// once, in declared order, whatever the members are named.
template <class R, size_t N>
void ExpectEveryMemberInOrder(const std::array<RecordField<R>, N>& table) {
    R untouched{};
    const std::vector<std::string> before = MemberTexts<N>(untouched);
    std::set<std::string_view> names;
    for (size_t i = 0; i < N; ++i) {
        EXPECT_TRUE(names.insert(table[i].name).second) << table[i].name << " is named twice";
        R r{};
        Mark(table[i], r);
        const std::vector<std::string> after = MemberTexts<N>(r);
        for (size_t j = 0; j < N; ++j)
            EXPECT_EQ(after[j] != before[j], i == j) << table[i].name << " and member " << j + 1;
    }
}

TEST(RecordFields, EachTableHoldsEveryMemberOnceInDeclaredOrder) {
    ExpectEveryMemberInOrder(kItemFields);
    ExpectEveryMemberInOrder(kSkillFields);
    ExpectEveryMemberInOrder(kMonsterFields);
    ExpectEveryMemberInOrder(kCharacterFields);
    ExpectEveryMemberInOrder(kDerivedStatFields);
    ExpectEveryMemberInOrder(kOfflineFields);
    ExpectEveryMemberInOrder(kWinChanceFloorFields);
    ExpectEveryMemberInOrder(kCountdownFields);
}

// Each bonus is the item field of its name, and carries the word the player reads for it.
TEST(RecordFields, BonusesAreTheItemFieldsWithTheirWords) {
    const std::pair<const char*, const char*> glossary[] = {
        {"shengming", "生命"}, {"zhaojia", "招架"}, {"neili", "内力"},    {"tizhi", "体质"},
        {"minjie", "敏捷"},    {"pugong", "普攻"},  {"waigong", "外攻"},  {"neigong", "内攻"},
        {"mingzhong", "命中"}, {"baoji", "暴击"},   {"baoshang", "暴伤"}, {"pufang", "普防"},
        {"waifang", "外防"},   {"neifang", "内防"}, {"shanbi", "闪避"},   {"kangbao", "抗暴"},
        {"jianshang", "减伤"},
    };
    ASSERT_EQ(std::size(glossary), kBonusCount);
    for (size_t b = 0; b < kBonusCount; ++b) {
        const Bonus bonus = static_cast<Bonus>(b);
        EXPECT_EQ(BonusField(bonus).name, glossary[b].first);
        EXPECT_EQ(BonusWord(bonus), glossary[b].second);
    }
    // The twelve statistics follow 普攻 in the order of their formulas.
    const char* stats[] = {"pugong", "waigong", "neigong", "mingzhong", "baoji",   "baoshang",
                           "pufang", "waifang", "neifang", "shanbi",    "kangbao", "jianshang"};
    ASSERT_EQ(std::size(stats), kStatCount);
    for (size_t k = 0; k < kStatCount; ++k) EXPECT_EQ(BonusField(StatBonus(k)).name, stats[k]);
}

// The kinds as the slot table and the cards give them: word, slot caption and main stats by card row.
TEST(EquipKinds, WordsSlotCaptionsAndMainStats) {
    struct Row {
        EquipKind kind;
        const char* word;
        std::array<const char*, 3> main;  // "" = a hidden row
    };
    const Row rows[] = {
        {EquipKind::Wuqi, "武器", {"普攻", "外攻", "内攻"}},
        {EquipKind::Xianglian, "项链", {"", "命中", ""}},
        {EquipKind::Shouzhuo, "手镯", {"", "暴击", ""}},
        {EquipKind::Jiezhi, "戒指", {"", "暴伤", ""}},
        {EquipKind::Toukui, "头盔", {"", "抗暴", ""}},
        {EquipKind::Yifu, "衣服", {"普防", "外防", "内防"}},
        {EquipKind::Hutui, "护腿", {"", "减伤", ""}},
        {EquipKind::Xiezi, "鞋子", {"", "闪避", ""}},
    };
    ASSERT_EQ(std::size(rows), kEquipKindInfo.size());
    for (const Row& row : rows) {
        const size_t slot = static_cast<size_t>(row.kind);
        EXPECT_EQ(KindInfo(row.kind).word, row.word);
        EXPECT_EQ(kEquipKindWords[slot], row.word);
        EXPECT_EQ(kEquipSlotCaptions[slot], row.word);
        EXPECT_EQ(EquipKindFromWord(row.word), row.kind);
        for (size_t k = 0; k < 3; ++k) {
            const std::optional<Bonus> main = KindInfo(row.kind).main[k];
            EXPECT_EQ(main ? BonusWord(*main) : "", row.main[k]) << row.word << " row " << k;
        }
    }
    EXPECT_EQ(kEquipSlotCaptions[8], "号令");
    EXPECT_EQ(kEquipSlotCaptions[9], "徽章");
    EXPECT_FALSE(EquipKindFromWord("号令"));
}

TEST(Qualities, WordsInRisingOrder) {
    const char* words[] = {"普通", "优秀", "精良", "天赐", "完美", "传说", "神话"};
    for (size_t q = 0; q < std::size(words); ++q) {
        EXPECT_EQ(QualityWord(static_cast<Quality>(q)), words[q]);
        EXPECT_EQ(QualityFromWord(words[q]), static_cast<Quality>(q));
    }
    EXPECT_FALSE(QualityFromWord(""));
}

}  // namespace
}  // namespace mochuan
