#include "foundation/Kydtoa.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr int kSpecialDecpt = 9999;
// Most significant digits in the exact decimal value of a double.
constexpr int kExactDigits = 767;

// Decimal digits of |x| without leading zeros; value 0.digits x 10^decpt.
struct Digits {
    char text[kExactDigits + 2];
    int length;
    int decpt;
};

// Splits the scientific text "d[.ddd]e(+|-)x" of to_chars into digits and
// exponent.
void splitScientific(const char* p, Digits& d)
{
    int n = 0;
    d.text[n++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p) d.text[n++] = *p;
    ++p;
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    d.length = n;
    d.decpt = (negativeExponent ? -exponent : exponent) + 1;
}

// Shortest digits that read back to |x|; x finite. Zero gives "0", decpt 1.
void shortestDigits(double x, Digits& d)
{
    char scientific[32];
    auto result = std::to_chars(scientific, scientific + sizeof scientific - 1, std::fabs(x),
                                std::chars_format::scientific);
    *result.ptr = '\0';
    splitScientific(scientific, d);
}

// Exact decimal value of |x| (x finite and nonzero), trailing zeros kept.
void exactDigits(double x, Digits& d)
{
    char scientific[kExactDigits + 16];
    auto result = std::to_chars(scientific, scientific + sizeof scientific - 1, std::fabs(x),
                                std::chars_format::scientific, kExactDigits - 1);
    *result.ptr = '\0';
    splitScientific(scientific, d);
}

// Keeps the first `keep` digits of an exact expansion, rounding to nearest
// with ties to even; a value that rounds to zero leaves no digits.
void roundExact(Digits& d, int keep)
{
    if (keep >= d.length) return;
    if (keep < 0) {
        d.length = 0;
        return;
    }
    const char cut = d.text[keep];
    bool tail = false;
    for (int i = keep + 1; i < d.length && !tail; ++i) tail = d.text[i] != '0';
    const bool lastOdd = keep > 0 && (d.text[keep - 1] - '0') % 2 == 1;
    const bool up = cut > '5' || (cut == '5' && (tail || lastOdd));
    d.length = keep;
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0 && d.text[i] == '9'; --i) d.length = i;
    if (i >= 0) {
        ++d.text[i];
    } else {
        d.text[0] = '1';
        d.length = 1;
        ++d.decpt;
    }
}

void dropTrailingZeros(Digits& d)
{
    while (d.length > 1 && d.text[d.length - 1] == '0') --d.length;
}

// Digits of |x| (finite, nonzero) rounded to `count` significant digits.
void significantDigits(double x, int count, Digits& d)
{
    exactDigits(x, d);
    roundExact(d, count);
    dropTrailingZeros(d);
}

// Digits of |x| (finite, nonzero) rounded at `places` after the point.
void fixedDigits(double x, int places, Digits& d)
{
    exactDigits(x, d);
    const int decpt = d.decpt;
    roundExact(d, decpt + places);
    dropTrailingZeros(d);
    if (d.length == 0) d.decpt = -places;
}

void digitsForMode(double x, int mode, int ndigits, Digits& d)
{
    if (x == 0 || mode <= 1) {
        shortestDigits(x, d);
        return;
    }
    if (mode >= 4) {
        // Modes 4 and 5 keep the shortest digits when they fit the request.
        shortestDigits(x, d);
        const int allowed = mode == 4 ? std::max(1, ndigits) : d.decpt + ndigits;
        if (d.length <= allowed) return;
    }
    if (mode % 2 == 0)
        significantDigits(x, std::max(1, ndigits), d);
    else
        fixedDigits(x, ndigits, d);
}

thread_local char dtoaBuffer[kExactDigits + 2];

char* copyOut(const char* digits, int length, char** rve)
{
    std::memcpy(dtoaBuffer, digits, length);
    dtoaBuffer[length] = '\0';
    if (rve) *rve = dtoaBuffer + length;
    return dtoaBuffer;
}

char* appendExponent(char* out, int exponent)
{
    if (exponent < 0) {
        *out++ = '-';
        exponent = -exponent;
    }
    char reversed[8];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + exponent % 10);
        exponent /= 10;
    } while (exponent > 0);
    while (n > 0) *out++ = reversed[--n];
    return out;
}

char* appendDigits(char* out, const char* digits, int count)
{
    std::memcpy(out, digits, count);
    return out + count;
}

// Lays out n digits with decimal-point position k in the compact notation.
char* layOut(char* out, const Digits& d)
{
    const int n = d.length;
    const int k = d.decpt;
    const char* digits = d.text;
    if (k == n) return appendDigits(out, digits, n);
    if (k > n && n == 1 && k <= 5) {
        *out++ = digits[0];
        std::memset(out, '0', k - 1);
        return out + k - 1;
    }
    if (k >= 0 && k < n) {
        out = appendDigits(out, digits, k);
        *out++ = '.';
        return appendDigits(out, digits + k, n - k);
    }
    // k < 0, or k > n beyond the written-out zeros: d.ddde(k-1).
    *out++ = digits[0];
    *out++ = '.';
    out = appendDigits(out, digits + 1, n - 1);
    *out++ = 'e';
    return appendExponent(out, k - 1);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p)
{
    while (isDigit(*p)) ++p;
    return p;
}

// End of the decimal number at p, or null when there is none: digits with
// at most one '.', at least one digit, then an exponent when it has digits.
const char* decimalEnd(const char* p)
{
    const char* q = skipDigits(p);
    bool anyDigit = q != p;
    if (*q == '.') {
        const char* fraction = q + 1;
        q = skipDigits(fraction);
        anyDigit = anyDigit || q != fraction;
    }
    if (!anyDigit) return nullptr;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (isDigit(*e)) q = skipDigits(e);
    }
    return q;
}

// For a number that is out of range: true when it is too large, false when
// it is too small, judged by the power of ten of its first nonzero digit.
// The exponent saturates: only the sign of the sum matters.
bool isOverflow(const char* p, const char* end)
{
    const char* intEnd = skipDigits(p);
    const char* first = p;
    while (first < intEnd && *first == '0') ++first;
    long power = static_cast<long>(intEnd - first) - 1;
    const char* q = intEnd;
    if (first == intEnd && *q == '.') {
        const char* fraction = ++q;
        while (q < end && *q == '0') ++q;
        power = -static_cast<long>(q - fraction) - 1;
    }
    while (q < end && *q != 'e' && *q != 'E') ++q;
    if (q == end) return power > 0;
    ++q;
    const bool negativeExponent = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    long exponent = 0;
    for (; q < end; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 100000000L);
    return power + (negativeExponent ? -exponent : exponent) > 0;
}

bool matchesWord(const char* p, const char* lowerWord)
{
    for (; *lowerWord; ++p, ++lowerWord)
        if ((*p | 0x20) != *lowerWord) return false;
    return true;
}

int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Quiet NaN; a "(hex)" payload right behind "nan" fills the low mantissa bits.
const char* readNaN(const char* p, double& value)
{
    std::uint64_t bits = 0x7FF8000000000000ULL;
    if (*p == '(') {
        std::uint64_t payload = 0;
        const char* q = p + 1;
        for (int h; (h = hexValue(*q)) >= 0; ++q) payload = payload << 4 | static_cast<unsigned>(h);
        if (*q == ')') {
            bits |= payload & 0x000FFFFFFFFFFFFFULL;
            p = q + 1;
        }
    }
    std::memcpy(&value, &bits, sizeof value);
    return p;
}

// Reads an unsigned number at p; returns its end, or null when none.
const char* readMagnitude(const char* p, double& value)
{
    if (const char* end = decimalEnd(p)) {
        auto result = std::from_chars(p, end, value, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            value = isOverflow(p, end) ? std::numeric_limits<double>::infinity() : 0.0;
            errno = ERANGE;
        }
        return end;
    }
    if (matchesWord(p, "inf")) {
        value = kLargest;
        return p + (matchesWord(p + 3, "inity") ? 8 : 3);
    }
    if (matchesWord(p, "nan")) return readNaN(p + 3, value);
    return nullptr;
}

}  // namespace

char* ky_dtoa_format_to(char* out, double x)
{
    auto copied = [out](const char* word, std::size_t length) {
        std::memcpy(out, word, length);
        return out + length;
    };
    if (x == kLargest) return copied("INF", 3);
    if (x == -kLargest) return copied("-INF", 4);
    if (std::isnan(x)) return copied("NaN", 3);
    if (std::isinf(x)) return x < 0 ? copied("-Infinity", 9) : copied("Infinity", 8);
    if (std::signbit(x)) *out++ = '-';
    Digits d;
    shortestDigits(x, d);
    return layOut(out, d);
}

std::string ky_dtoa_format(double x)
{
    char text[kDtoaFormatRoom];
    return std::string(text, ky_dtoa_format_to(text, x));
}

char* ky_dtoa(double x, int mode, int ndigits, int* decpt, int* sign, char** rve)
{
    *sign = std::signbit(x) ? 1 : 0;
    if (!std::isfinite(x)) {
        *decpt = kSpecialDecpt;
        return std::isnan(x) ? copyOut("NaN", 3, rve) : copyOut("Infinity", 8, rve);
    }
    Digits d;
    digitsForMode(x, mode, ndigits, d);
    *decpt = d.decpt;
    return copyOut(d.text, d.length, rve);
}

void ky_freedtoa(char*) {}

double ky_strtod(const char* text, char** end)
{
    const char* p = text;
    while (isSpace(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    double value = 0.0;
    const char* stop = readMagnitude(p, value);
    if (!stop) {
        value = 0.0;
        stop = text;
    } else if (negative) {
        value = -value;
    }
    if (end) *end = const_cast<char*>(stop);
    return value;
}

double ky_strtod_wrap(const char* text, char** end)
{
    return ky_strtod(text, end);
}
