// The name table finds each of its names and nothing else, among names that share their first and last
// bytes, their length, or their place.
#include "core/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mochuan {
namespace {

TEST(NameTable, FindsEachNameAndNoOther) {
    // Names of every length from empty to long, twins but for one byte anywhere, and more names than the
    // smallest table has places.
    std::vector<std::string> names = {"",
                                      "a",
                                      "ab",
                                      "abcdefg",
                                      "abcdefgh",
                                      "abcdefghi",
                                      "小麦",
                                      "低级生命药剂",
                                      "低级攻击药剂",
                                      "Cmd_shiyong",
                                      "Cmd_shiyonh",
                                      "Dmd_shiyong"};
    // Twins of a short, a middling and a long name, each a byte apart from the name at one place.
    const std::string long_name = "0123456789abcdefghij";
    for (const std::string_view name :
         {std::string_view("xyz"), std::string_view("uvwxyz"), std::string_view(long_name)}) {
        for (size_t k = 0; k < name.size(); ++k) {
            std::string twin(name);
            twin[k] = '#';
            names.push_back(twin);
        }
    }
    std::vector<std::pair<std::string_view, int>> entries;
    for (size_t k = 0; k < names.size(); ++k) entries.emplace_back(names[k], static_cast<int>(k));
    entries.emplace_back(names[7], -1);  // a name twice: the first stays
    const NameTable<int> table(entries);

    for (size_t k = 0; k < names.size(); ++k) {
        const int* found = table.Find(names[k]);
        ASSERT_NE(found, nullptr) << names[k];
        EXPECT_EQ(*found, static_cast<int>(k)) << names[k];
    }
    for (const std::string_view other :
         {std::string_view("abc"), std::string_view("abcdefgH"), std::string_view(long_name),
          std::string_view("低级防御药剂"), std::string_view("小麦 "), std::string_view("Cmd_shiyon")})
        EXPECT_EQ(table.Find(other), nullptr) << other;
}

TEST(NameTable, AnEmptyTableFindsNothing) {
    const NameTable<int> table(std::vector<std::pair<std::string_view, int>>{});
    EXPECT_EQ(table.Find("小麦"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

}  // namespace
}  // namespace mochuan
