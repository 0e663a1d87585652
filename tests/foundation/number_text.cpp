/*
 * Checks the conversion between doubles and decimal text in both directions: ky_dtoa produces
 * digits, ky_dtoa_format lays them out, and ky_strtod reads text back. Tables pin down worked
 * examples and edge cases; after them, random values test the round trip and compare rounding with
 * the C library's snprintf and strtod. Doubles are often compared by their bits, because == would
 * not tell 0 from -0. The random generators have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/Kydtoa.h"

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Copying with memcpy is the defined way to see a double's bits; reading it through a cast pointer
// would break the aliasing rules.
std::uint64_t bitsOf(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Reaches values that are awkward to write as literals, such as fromBits(1), the smallest positive
// subnormal.
double fromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

struct FormatCase {
    double value;
    const char* text;
};

const FormatCase kFormatCases[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {1.0, "1"},
    {-1.0, "-1"},
    {0.5, ".5"},
    {0.1, ".1"},
    {0.125, ".125"},
    {3.25, "3.25"},
    {123.456, "123.456"},
    {1.0 / 3.0, ".3333333333333333"},
    {0.001, "1.e-3"},
    {0.05, "5.e-2"},
    {0.0123, "1.23e-2"},
    {2.5e-5, "2.5e-5"},
    {1e-300, "1.e-300"},
    {fromBits(1), "5.e-324"},
    {10.0, "10"},
    {100.0, "100"},
    {10000.0, "10000"},
    {100000.0, "1.e5"},
    {1e6, "1.e6"},
    {120.0, "1.2e2"},
    {1200.0, "1.2e3"},
    {1234567.0, "1234567"},
    {99999.0, "99999"},
    {100001.0, "100001"},
    {9007199254740992.0, "9007199254740992"},
    {1.5e300, "1.5e300"},
    {1.7976931348623155e308, "1.7976931348623155e308"},
    {kLargest, "INF"},
    {-kLargest, "-INF"},
    {kInfinity, "Infinity"},
    {-kInfinity, "-Infinity"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {-std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {-0.0123, "-1.23e-2"},
    {-100000.0, "-1.e5"},
    {1e23, "1.e23"},
    {12345678.0, "12345678"},
};

TEST(NumberText, FormatsWorkedExamples)
{
    for (const auto& c : kFormatCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ky_dtoa_format(c.value), c.text);
    }
}

// An infinity does not survive the trip: its text reads back as the largest finite double with the
// same sign. That double itself does, since INF is read as the same value.
TEST(NumberText, WorkedExamplesReadBack)
{
    for (const auto& c : kFormatCases) {
        SCOPED_TRACE(c.text);
        char* end = nullptr;
        const double back = ky_strtod(c.text, &end);
        // The reader must stop exactly at the terminator, so the writer's whole text counts as one
        // number.
        EXPECT_EQ(end, c.text + std::strlen(c.text));
        // NaN is tested first and by kind, because a negative NaN is written without its sign and
        // would fail a comparison of bits.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(back));
        else if (std::isinf(c.value))
            EXPECT_EQ(back, std::copysign(kLargest, c.value));
        else
            EXPECT_EQ(bitsOf(back), bitsOf(c.value));
    }
}

enum class Range { untouched, error };

// consumed counts characters from the start of the text, leading white space included. When no
// number is found it is 0, even after white space, as for "  -".
struct ReadCase {
    const char* text;
    double value;  // NaN: expect a NaN
    int consumed;
    Range range;
};

// An incomplete tail is given back: "1.5e+" uses three characters, "infinit" stops after inf, and
// "nan(12" stops after nan. Hexadecimal is not read, so "0x1p3" yields the 0 alone. A zero
// mantissa raises no range error whatever its exponent. 2.4703282292062327e-324 lies just below
// half the smallest subnormal and becomes 0 with an error, while a last digit of 8 rounds up
// without one. 9007199254740993 lies midway between two doubles and goes to the even one,
// 9007199254740992.
const ReadCase kReadCases[] = {
    {"INF", kLargest, 3, Range::untouched},
    {"inf", kLargest, 3, Range::untouched},
    {"Infinity", kLargest, 8, Range::untouched},
    {"INFINITY", kLargest, 8, Range::untouched},
    {"-inf", -kLargest, 4, Range::untouched},
    {"+Inf,", kLargest, 4, Range::untouched},
    {"infinit", kLargest, 3, Range::untouched},
    {"in", 0.0, 0, Range::untouched},
    {"nan", NAN, 3, Range::untouched},
    {"NaN", NAN, 3, Range::untouched},
    {"nano", NAN, 3, Range::untouched},
    {"nan(1f)x", NAN, 7, Range::untouched},
    {"nan(1g)", NAN, 3, Range::untouched},
    {"nan(12", NAN, 3, Range::untouched},
    {"1e999", kInfinity, 5, Range::error},
    {"-1e999", -kInfinity, 6, Range::error},
    {"1.7976931348623159e308", kInfinity, 22, Range::error},
    {"1e-999", 0.0, 6, Range::error},
    {"-1e-999", -0.0, 7, Range::error},
    {"0.00000000000000000000001e-310", 0.0, 30, Range::error},
    {"2.4703282292062327e-324", 0.0, 23, Range::error},
    {"2.4703282292062328e-324", 4.9406564584124654e-324, 23, Range::untouched},
    {"1e-310", 1e-310, 6, Range::untouched},
    {"0e99999", 0.0, 7, Range::untouched},
    {"0.000e99999999999999999999", 0.0, 26, Range::untouched},
    {"1e99999999999999999999", kInfinity, 22, Range::error},
    {"0.001e-99999999999999999999", 0.0, 27, Range::error},
    {"00018e307", kInfinity, 9, Range::error},
    {"0.00012e-320", 0.0, 12, Range::error},
    {"123456789012345678901234567890e-330", 1.2345678901234568e-301, 35, Range::untouched},
    {"  +1.5e", 1.5, 6, Range::untouched},
    {"1.5e+", 1.5, 3, Range::untouched},
    {"1.5E-2x", 0.015, 6, Range::untouched},
    {"\t\n\v\f\r 7", 7.0, 7, Range::untouched},
    {"-", 0.0, 0, Range::untouched},
    {"+", 0.0, 0, Range::untouched},
    {"  -", 0.0, 0, Range::untouched},
    {"+-5", 0.0, 0, Range::untouched},
    {"--5", 0.0, 0, Range::untouched},
    {".", 0.0, 0, Range::untouched},
    {"-.e5", 0.0, 0, Range::untouched},
    {"", 0.0, 0, Range::untouched},
    {"abc", 0.0, 0, Range::untouched},
    {"0x1p3", 0.0, 1, Range::untouched},
    {".5", 0.5, 2, Range::untouched},
    {"5.", 5.0, 2, Range::untouched},
    {"-0", -0.0, 2, Range::untouched},
    {"1.2.3", 1.2, 3, Range::untouched},
    {"0.1000000000000000055511151231257827021181583404541015625", 0.1, 57, Range::untouched},
    {"9007199254740993", 9007199254740992.0, 16, Range::untouched},
    {"9007199254740995", 9007199254740996.0, 16, Range::untouched},
};

TEST(NumberText, ReadsEdgeCases)
{
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // ky_strtod leaves errno alone on success, so a value left over from the previous row
        // would look like an error.
        errno = 0;
        char* end = nullptr;
        const double value = ky_strtod(c.text, &end);
        // errno is saved at once, as the test macros may make library calls that change it.
        const int range = errno;
        // Bits are compared in the other branch so that "-0" and "-1e-999" must give a negative
        // zero.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(value));
        else
            EXPECT_EQ(bitsOf(value), bitsOf(c.value)) << value;
        EXPECT_EQ(end - c.text, c.consumed);
        EXPECT_EQ(range, c.range == Range::error ? ERANGE : 0);
    }
}

// The hexadecimal digits in parentheses end up in the low bits of the NaN, so 1f gives a final 1F,
// and a minus sign sets the top bit.
TEST(NumberText, NaNBitsAndPayload)
{
    EXPECT_EQ(bitsOf(ky_strtod("nan", nullptr)), 0x7FF8000000000000ULL);
    EXPECT_EQ(bitsOf(ky_strtod("NAN(1f)", nullptr)), 0x7FF800000000001FULL);
    EXPECT_EQ(bitsOf(ky_strtod("-nan", nullptr)), 0xFFF8000000000000ULL);
}

// EDOM serves as a marker that a successful read must not touch. 1e-310 is subnormal but
// representable to reduced precision, so it counts as in range.
TEST(NumberText, LeavesErrnoAloneWhenInRange)
{
    errno = EDOM;
    ky_strtod("12.5", nullptr);
    ky_strtod("1e-310", nullptr);
    EXPECT_EQ(errno, EDOM);
}

TEST(NumberText, WrapForwardsUnchanged)
{
    const char* text = " -2.5e3 rest";
    char* end = nullptr;
    EXPECT_EQ(ky_strtod_wrap(text, &end), -2500.0);
    EXPECT_STREQ(end, " rest");
}

// Random bits spread the values over the whole exponent range, subnormals included, which random
// decimal numbers would hardly reach.
TEST(NumberText, RandomBitPatternsRoundTrip)
{
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 1000000; ++i) {
        const std::uint64_t bits = random();
        const double x = fromBits(bits);
        // These do not come back bit for bit: infinities read as the largest finite double, and
        // NaN loses its sign and payload.
        if (std::isnan(x) || std::isinf(x)) continue;
        const std::string text = ky_dtoa_format(x);
        char* end = nullptr;
        const double back = ky_strtod(text.c_str(), &end);
        if (bitsOf(back) != bits || *end != '\0') {
            ADD_FAILURE() << "bits " << std::hex << bits << " wrote " << text;
            // Stops at the first mismatch, as a broken conversion could otherwise report up to a
            // million failures.
            return;
        }
    }
}

// The shortest digits of ky_dtoa must be no longer than the 17 digits that
// always round-trip, and the text must be laid out on them.
TEST(NumberText, ShortestDigitsAndLayout)
{
    // decpt is the place of the decimal point counted from the start of the digits: 1234.5 gives
    // "12345" with 4, and 0.001 gives "1" with -2, meaning .1 times ten to the -2. The sign is
    // reported apart from the digits, also for -0, and 9999 marks infinity and NaN.
    struct DigitCase {
        double value;
        const char* digits;
        int decpt;
        int sign;
    };
    const DigitCase cases[] = {
        {0.0, "0", 1, 0},
        {-0.0, "0", 1, 1},
        {1234.5, "12345", 4, 0},
        {-0.001, "1", -2, 1},
        {1e23, "1", 24, 0},
        {fromBits(1), "5", -323, 0},
        {kLargest, "17976931348623157", 309, 0},
        {kInfinity, "Infinity", 9999, 0},
        {-std::numeric_limits<double>::quiet_NaN(), "NaN", 9999, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        int decpt = 0;
        // Starting at -1, which is not an expected result, shows whether the call really stores a
        // sign.
        int sign = -1;
        char* end = nullptr;
        char* digits = ky_dtoa(c.value, 0, 0, &decpt, &sign, &end);
        EXPECT_STREQ(digits, c.digits);
        EXPECT_EQ(end, digits + std::strlen(c.digits));
        EXPECT_EQ(decpt, c.decpt);
        EXPECT_EQ(sign, c.sign);
        // The digits are released after the last check that reads them or computes a pointer from
        // them.
        ky_freedtoa(digits);
    }
}

// Digits of the rounding modes, checked against the C library's printf,
// which prints exact decimal expansions correctly rounded.
std::string printfDigits(const char* format, int precision, double x, int* decpt)
{
    // Large enough for fixed notation: the largest double has 309 digits before the point, and the
    // caller asks for at most 29 after it.
    char text[1200];
    std::snprintf(text, sizeof text, format, precision, std::fabs(x));
    std::string digits;
    int exponent = 0;
    const char* p = text;
    int beforePoint = 0;
    bool pointSeen = false;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '.') {
            pointSeen = true;
            continue;
        }
        digits += *p;
        if (!pointSeen) ++beforePoint;
    }
    if (*p == 'e') exponent = std::atoi(p + 1);
    const std::size_t first = digits.find_first_not_of('0');
    // A value that rounded to zero has no digits left; decpt is not set in that case, so the
    // caller must not use it.
    if (first == std::string::npos) return "";
    *decpt = beforePoint + exponent - static_cast<int>(first);
    digits.erase(0, first);
    // Trailing zeros go because ky_dtoa leaves them out. A nonzero digit is known to exist here,
    // so the search succeeds.
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

TEST(NumberText, RoundingModesMatchExactPrintf)
{
    std::mt19937_64 random(7);
    // Stops at 2046 because the exponent field 2047 belongs to infinities and NaN. The mask below
    // keeps the sign and the 52 fraction bits and leaves room for this field.
    std::uniform_int_distribution<int> exponentBits(0, 2046);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFFULL) |
                                   static_cast<std::uint64_t>(exponentBits(random)) << 52;
        const double x = fromBits(bits);
        // Zero has no first significant digit, so printfDigits would return nothing to compare
        // with.
        if (x == 0) continue;
        const int significant = 1 + static_cast<int>(random() % 25);
        int expectedDecpt = 0;
        // The e format prints one digit before the point, so the number of decimals is one less
        // than the significant digits wanted.
        std::string expected = printfDigits("%.*e", significant - 1, x, &expectedDecpt);
        int decpt = 0;
        int sign = 0;
        std::string digits = ky_dtoa(x, 2, significant, &decpt, &sign, nullptr);
        ASSERT_EQ(digits, expected) << std::hex << bits << " mode 2, " << std::dec << significant;
        EXPECT_EQ(decpt, expectedDecpt);
        EXPECT_EQ(sign, std::signbit(x) ? 1 : 0);

        const int places = static_cast<int>(random() % 30);
        expected = printfDigits("%.*f", places, x, &expectedDecpt);
        digits = ky_dtoa(x, 3, places, &decpt, &sign, nullptr);
        ASSERT_EQ(digits, expected) << std::hex << bits << " mode 3, " << std::dec << places;
        // When everything rounds away, the digits are empty and decpt is minus the number of
        // places: 0.001 at two places gives -2.
        EXPECT_EQ(decpt, expected.empty() ? -places : expectedDecpt);
    }
}

// Mode 3 counts places from the decimal point, and a negative count rounds to its left. With -2,
// both 150 and 250 are ties and go to the even 200, while 251 becomes 300. 999.96 at one place
// carries through to 1000, hence "1" with the point at 4. A tie that rounds to zero, as 0.5 at no
// places, leaves an empty text.
TEST(NumberText, FixedModeRoundsToEvenAtTies)
{
    struct ModeCase {
        double value;
        int mode;
        int ndigits;
        const char* digits;
        int decpt;
    };
    const ModeCase cases[] = {
        {2.5, 3, 0, "2", 1},     {3.5, 3, 0, "4", 1},    {0.5, 3, 0, "", 0},
        {0.75, 3, 0, "1", 1},    {150.0, 3, -2, "2", 3}, {250.0, 3, -2, "2", 3},
        {251.0, 3, -2, "3", 3},  {49.0, 3, -2, "", 2},   {999.96, 3, 1, "1", 4},
        {0.1, 2, 30, "100000000000000005551115123126", 0},
        {1e23, 4, 5, "1", 24},   {1.0 / 3.0, 4, 3, "333", 0},
        {1.0 / 3.0, 5, 2, "33", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " mode " + std::to_string(c.mode) + " ndigits " +
                     std::to_string(c.ndigits));
        int decpt = 0;
        int sign = 0;
        EXPECT_STREQ(ky_dtoa(c.value, c.mode, c.ndigits, &decpt, &sign, nullptr), c.digits);
        EXPECT_EQ(decpt, c.decpt);
    }
}

// Long and awkward decimal texts, cross-checked with the C library's reader
// (correctly rounded as well) in the C locale.
TEST(NumberText, ReadsLikeCorrectlyRoundedReference)
{
    std::mt19937_64 random(99);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (random() % 2) text += '-';
        const int digits = 1 + static_cast<int>(random() % 40);
        // May equal the number of digits, in which case the loop ends before reaching it and the
        // text has no point.
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            // Runs of 9s and 0s provoke the halfway and carry cases.
            const int pick = static_cast<int>(random() % 12);
            text += pick < 10 ? static_cast<char>('0' + pick) : pick == 10 ? '9' : '0';
        }
        // Exponents from -340 to 319 reach past both ends of the double range. The cast to int
        // comes before the subtraction, which would wrap around in the generator's unsigned type.
        text += 'e' + std::to_string(static_cast<int>(random() % 660) - 340);
        char* referenceEnd = nullptr;
        char* end = nullptr;
        const double reference = std::strtod(text.c_str(), &referenceEnd);
        const double value = ky_strtod(text.c_str(), &end);
        // Comparing bits also covers overflow to infinity and the sign of a result that underflows
        // to zero.
        ASSERT_EQ(bitsOf(value), bitsOf(reference)) << text;
        ASSERT_EQ(end, referenceEnd) << text;
    }
}

}  // namespace
