/*
 * Checks Base64::encodeb64 and Base64::decodeb64 against fixed pairs, odd inputs and random bytes.
 * One table of pairs drives both directions, while a second goes through decoding alone because
 * its texts are not what encoding gives. Each case is traced by its text, so a failure names the
 * row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "foundation/KyBase64.h"

namespace {

struct Vector {
    std::string bytes;
    const char* text;
};

TEST(Base64, EncodesAndDecodesVectors)
{
    // Rows holding NUL bytes pass a length or count, since a std::string built from a bare literal
    // would end at its first NUL.
    const Vector vectors[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"foobar", "Zm9vYmFy"},
        {"fooba", "Zm9vYmE="},
        {"foob", "Zm9vYg=="},
        {std::string(1, '\xff'), "/w=="},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string(4, '\0'), "AAAAAA=="},
        {std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0", 12), "AQAAAAIAAAADAAAA"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(Base64::encodeb64(v.bytes.data(), static_cast<int>(v.bytes.size())), v.text);
        EXPECT_EQ(Base64::decodeb64(v.text), v.bytes);
    }
}

TEST(Base64, NegativeCountGivesEmptyText)
{
    EXPECT_EQ(Base64::encodeb64("abc", -3), "");
}

TEST(Base64, EncodesIntsLittleEndian)
{
    const std::int32_t ints[] = {1, 2, 3};
    // The text holds the ints as they lie in memory, so it matches only where the low byte comes
    // first: 1 is 01 00 00 00.
    EXPECT_EQ(Base64::encodeb64(ints, sizeof ints), "AQAAAAIAAAADAAAA");
    const std::string bytes = Base64::decodeb64("AQAAAAIAAAADAAAA");
    ASSERT_EQ(bytes.size(), sizeof ints);
    EXPECT_EQ(std::memcmp(bytes.data(), ints, sizeof ints), 0);
}

// Text that no encoder writes: decoding stops at the first character outside
// the alphabet, keeping the bytes its group's earlier characters determine,
// and never reads past the terminating NUL.
TEST(Base64, StopsAtTextOutsideTheAlphabet)
{
    // Two characters carry 12 bits, hence one whole byte: "Ym" gives "b" and its last 4 bits are
    // dropped. A lone "Y" has 6 bits and gives nothing.
    const Vector cases[] = {
        {"foo", "Zm9v!mFy"},
        {"foo", "Zm9v mFy"},
        {"foob", "Zm9vYm!y"},
        {"fo", "Zm9\n"},
        {"", "=Zm9v"},
        {"foo", "Zm9v=Zm9v"},
        {"a", "YQ"},
        {"ab", "YWI"},
        {"", "Y"},
        {"foo", "Zm9vY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::decodeb64(c.text), c.bytes);
    }
}

TEST(Base64, RandomBytesRoundTrip)
{
    std::mt19937 random(5);
    for (int length = 0; length < 64; ++length) {
        std::string bytes;
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(random());
        const std::string text = Base64::encodeb64(bytes.data(), length);
        // Every started group of three bytes takes four characters: length 4 gives 6 / 3 * 4 = 8.
        EXPECT_EQ(text.size(), static_cast<std::size_t>((length + 2) / 3 * 4));
        EXPECT_EQ(Base64::decodeb64(text.c_str()), bytes) << "length " << length;
    }
}

}  // namespace
