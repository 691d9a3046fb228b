#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "saved/field_json.h"
#include "saved/json_number.h"

namespace mochuan {
namespace {

using nlohmann::json;

// Whether `WholeNumber<T>` takes `v`, and then as the number it is.
template <class T>
bool Takes(const json& v) {
    try {
        return WholeNumber<T>(v) == v.get<T>();
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Files beside the save may hold anything: a number is taken only when it is an integer that fits.
TEST(JsonNumber, OnlyWholeNumbersThatFitAreTaken) {
    struct Case {
        const char* text;
        bool as_int;
        bool as_uint64;
        bool as_uint8;
    };
    const Case cases[] = {
        {"12", true, true, true},
        {"0", true, true, true},
        {"255", true, true, true},
        {"256", true, true, false},
        {"-1", true, false, false},
        {"2147483648", false, true, false},
        {"-2147483649", false, false, false},
        {"18446744073709551615", false, true, false},
        {"170607949222222222222222222222222222206066990075", false, false, false},  // parsed as a double
        {"3.5", false, false, false},
        {"12.0", false, false, false},
        {"\"12\"", false, false, false},
        {"true", false, false, false},
        {"null", false, false, false},
    };
    for (const Case& c : cases) {
        const json v = json::parse(c.text);
        EXPECT_EQ(c.as_int, Takes<int>(v)) << c.text;
        EXPECT_EQ(c.as_uint64, Takes<uint64_t>(v)) << c.text;
        EXPECT_EQ(c.as_uint8, Takes<uint8_t>(v)) << c.text;
    }
}

TEST(JsonNumber, SinglesMustBeFiniteAndWithinAFloat) {
    EXPECT_EQ(SingleNumber(json::parse("90.5")), 90.5f);
    EXPECT_EQ(SingleNumber(json::parse("7")), 7.0f);
    for (const char* bad : {"1e39", "-1e300", "\"1\"", "null"})
        EXPECT_THROW(SingleNumber(json::parse(bad)), std::invalid_argument) << bad;
}

// One field of every kind, to write and read through a table.
struct Sample {
    std::string text;
    bool flag = false;
    uint8_t byte = 0;
    float single = 0;
    int16_t integer = 0;
    int whole = 0;
    bool operator==(const Sample&) const = default;
};

constexpr std::array<RecordField<Sample>, 6> kSampleFields = {{
    {"text", &Sample::text},
    {"flag", &Sample::flag},
    {"byte", &Sample::byte},
    {"single", &Sample::single},
    {"integer", &Sample::integer},
    {"whole", &Sample::whole},
}};

TEST(FieldJson, EveryKindReadsBackAsWritten) {
    const Sample written{"墨川", true, 255, 0.1f, -32768, 2147483647};
    const json j = FieldsJson(written, kSampleFields);
    EXPECT_EQ(j.size(), kSampleFields.size());
    Sample read;
    ReadFields(json::parse(j.dump()), kSampleFields, read);
    EXPECT_EQ(read, written);
}

// A file beside the save may be damaged or edited: a field missing or not of its kind refuses the whole.
TEST(FieldJson, AMissingFieldOrAValueNotOfItsKindIsRefused) {
    const json good = FieldsJson(Sample{"x", false, 1, 1, 1, 1}, kSampleFields);
    const std::pair<const char*, json> bad[] = {
        {"text", 1},         {"flag", 1},      {"byte", 256},      {"byte", -1},     {"single", "1"},
        {"single", nullptr}, {"single", 1e39}, {"integer", 32768}, {"integer", 1.5}, {"whole", 2147483648LL},
    };
    for (const auto& [name, value] : bad) {
        json j = good;
        j[name] = value;
        Sample s;
        EXPECT_ANY_THROW(ReadFields(j, kSampleFields, s)) << name << " = " << value.dump();
    }
    for (const auto& f : kSampleFields) {
        json j = good;
        j.erase(std::string(f.name));
        Sample s;
        EXPECT_ANY_THROW(ReadFields(j, kSampleFields, s)) << "without " << f.name;
    }
    Sample s;
    EXPECT_ANY_THROW(ReadFields(json::array(), kSampleFields, s));
}

}  // namespace
}  // namespace mochuan
