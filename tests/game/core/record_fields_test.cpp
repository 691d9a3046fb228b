// The record tables against the records as the game declares them: names, order, kinds, and one member each.
#include "core/record_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "core/part_fields.h"

namespace mochuan {
namespace {

struct Declared {
    const char* name;
    FieldKind kind;
};

constexpr FieldKind T = FieldKind::Text, B = FieldKind::Bool, Y = FieldKind::Byte, S = FieldKind::Single,
                    I = FieldKind::Integer, W = FieldKind::Whole;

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

// The table lists the declared fields in order with their kinds, and each entry writes its own member.
template <class R, size_t N>
void ExpectDeclared(const std::array<RecordField<R>, N>& table, const std::vector<Declared>& declared) {
    ASSERT_EQ(table.size(), declared.size());
    std::vector<R> marked;
    for (size_t i = 0; i < N; ++i) {
        EXPECT_EQ(table[i].name, declared[i].name) << "field " << i + 1;
        EXPECT_EQ(table[i].kind(), declared[i].kind) << declared[i].name;
        R r{};
        Mark(table[i], r);
        EXPECT_FALSE(r == R{}) << declared[i].name << " writes nothing";
        for (size_t j = 0; j < marked.size(); ++j) {
            EXPECT_FALSE(r == marked[j])
                << declared[i].name << " and " << declared[j].name << " share a member";
        }
        marked.push_back(r);
    }
}

TEST(RecordFields, ItemRecordHasItsTwentyEightFields) {
    ExpectDeclared(kItemFields,
                   {{"leixing", T},   {"is_equipment", B}, {"mingzi", T},   {"pinzhi", T},  {"miaoshu", T},
                    {"dengji", Y},    {"qianghua", S},     {"shoujia", S},  {"jiage", S},   {"reserved1", S},
                    {"reserved2", S}, {"shengming", S},    {"zhaojia", S},  {"neili", S},   {"tizhi", S},
                    {"minjie", S},    {"pugong", S},       {"waigong", S},  {"neigong", S}, {"mingzhong", S},
                    {"baoji", S},     {"baoshang", S},     {"pufang", S},   {"waifang", S}, {"neifang", S},
                    {"shanbi", S},    {"kangbao", S},      {"jianshang", S}});
}

TEST(RecordFields, SkillRecordHasItsSevenFields) {
    ExpectDeclared(kSkillFields, {{"mingzi", T},
                                  {"dengji", S},
                                  {"gongfa", Y},
                                  {"shulian", S},
                                  {"shulian_max", S},
                                  {"xiaoguo", T},
                                  {"xiayiji", T}});
}

TEST(RecordFields, MonsterRecordHasItsSeventeenSingles) {
    ExpectDeclared(kMonsterFields, {{"dengji", S},
                                    {"jingyan", S},
                                    {"jinbi", S},
                                    {"shengming_now", S},
                                    {"shengming_max", S},
                                    {"pugong", S},
                                    {"waigong", S},
                                    {"neigong", S},
                                    {"mingzhong", S},
                                    {"baoji", S},
                                    {"baoshang", S},
                                    {"pufang", S},
                                    {"waifang", S},
                                    {"neifang", S},
                                    {"shanbi", S},
                                    {"kangbao", S},
                                    {"jianshang", S}});
}

// The parts kept beside the save, whose tables write and read them there.
TEST(RecordFields, PartsBesideTheSaveHaveTheirFields) {
    ExpectDeclared(kOfflineFields, {{"lixian_guaji", B}, {"shangxian_xiaoshi", W}});
    ExpectDeclared(kWinChanceFloorFields, {{"on", B}, {"percent", W}});
    ExpectDeclared(kCountdownFields, {{"shi", I}, {"fen", I}, {"miao", I}});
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
