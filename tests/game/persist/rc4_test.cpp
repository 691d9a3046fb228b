/*
 * Checks the cipher against known answers and its own properties: `Rc4Apply` schedules afresh on
 * every call, one `Rc4` object continues its key stream across `Apply` calls, and
 * `Rc4ApplyFromStart`, whatever stream it kept from earlier calls, must give exactly a fresh
 * cipher's output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/rc4.h"

namespace mochuan {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Uppercase, high nibble first: 0xB2 becomes "B2".
std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher_hex;
};

// Published RC4 test vectors.
constexpr KnownAnswer kKnownAnswers[] = {
    {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
    {"Wiki", "pedia", "1021BF0420"},
    {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
};

TEST(Rc4, PublishedVectors) {
    for (const KnownAnswer& ka : kKnownAnswers) {
        std::vector<uint8_t> data = Bytes(ka.plain);
        Rc4Apply(data, ka.key);
        EXPECT_EQ(Hex(data), ka.cipher_hex) << "key " << ka.key;
    }
}

// All-zero input makes the output the bare key stream.
TEST(Rc4, KeyStreamOfRfc6229FortyBitKey) {
    const std::vector<uint8_t> key = {0x01, 0x02, 0x03, 0x04, 0x05};
    std::vector<uint8_t> stream(16, 0);
    Rc4(key).Apply(stream);
    EXPECT_EQ(Hex(stream), "B2396305F03DC027CCC3524A0A1118A8");
}

TEST(Rc4, DecipheringIsEncipheringAndKeepsTheLength) {
    const std::string plain = "1,27.5,\"武器\",#TRUE#\r\n第二行";
    std::vector<uint8_t> data = Bytes(plain);
    Rc4Apply(data, "qorvatlenk");
    EXPECT_EQ(data.size(), plain.size());
    EXPECT_NE(data, Bytes(plain));
    Rc4Apply(data, "qorvatlenk");
    EXPECT_EQ(data, Bytes(plain));
}

// 300 bytes, which is longer than the 256-entry key array.
TEST(Rc4, KeyRepeatsCyclicallyOverTheKeyArray) {
    // K(n) = key[n mod L]: the key written twice fills the key array the same way.
    std::vector<uint8_t> once(300, 0), twice(300, 0), other(300, 0);
    Rc4Apply(once, "qorvatlenk");
    Rc4Apply(twice, "qorvatlenkqorvatlenk");
    Rc4Apply(other, "qorvatlenl");
    EXPECT_EQ(once, twice);
    EXPECT_NE(once, other);
}

TEST(Rc4, EachRunStartsFromAFreshSchedule) {
    std::vector<uint8_t> a(64, 0), b(64, 0);
    Rc4Apply(a, "qorvatlenk");
    Rc4Apply(b, "qorvatlenk");
    EXPECT_EQ(a, b);
    // One cipher object continues its stream: the two halves differ from a restart.
    std::vector<uint8_t> first(32, 0), second(32, 0);
    const std::vector<uint8_t> key = Bytes("qorvatlenk");
    Rc4 cipher(key);
    cipher.Apply(first);
    cipher.Apply(second);
    EXPECT_EQ(first, std::vector<uint8_t>(a.begin(), a.begin() + 32));
    EXPECT_EQ(second, std::vector<uint8_t>(a.begin() + 32, a.end()));
}

// The order matters. 700 after 10 grows the kept stream, 300 reads a prefix of it, "Secret"
// replaces it, and 900 grows it again.
TEST(Rc4, KeptStreamIsTheFreshCiphersStream) {
    // Shorter and longer than the stream kept so far, and a change of key, which drops it.
    const struct {
        const char* key;
        size_t length;
    } kRuns[] = {
        {"qorvatlenk", 10}, {"qorvatlenk", 700}, {"qorvatlenk", 300}, {"Secret", 50}, {"qorvatlenk", 900}};
    for (const auto& run : kRuns) {
        std::vector<uint8_t> expected(run.length), kept(run.length);
        // The input pattern k·7 wraps modulo 256 and gives non-zero plaintext, so the test checks
        // the XOR and not only the stream.
        for (size_t k = 0; k < run.length; ++k) expected[k] = kept[k] = static_cast<uint8_t>(k * 7);
        const std::vector<uint8_t> key = Bytes(run.key);
        Rc4(key).Apply(expected);
        Rc4ApplyFromStart(kept, key);
        EXPECT_EQ(kept, expected) << run.key << " " << run.length;
    }
}

}  // namespace
}  // namespace mochuan
