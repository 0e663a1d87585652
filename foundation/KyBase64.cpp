/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions gather a group in a 24-bit number and cut it into pieces from the top; the decoding
 * table is built at compile time from the encoder's alphabet, so the two cannot disagree.
 */
#include "foundation/KyBase64.h"

#include <array>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Real values run from 0 to 63, so this marker cannot be mistaken for one.
constexpr unsigned char kNotInAlphabet = 0xFF;

constexpr std::array<unsigned char, 256> makeDecodeTable()
{
    std::array<unsigned char, 256> table{};
    for (auto& entry : table) entry = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    return table;
}

constexpr std::array<unsigned char, 256> kDecodeTable = makeDecodeTable();

}  // namespace

Base64::Base64() = default;

Base64::~Base64() = default;

std::string Base64::encodeb64(const void* bytes, int size)
{
    if (size <= 0) return std::string();
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    const std::size_t n = static_cast<std::size_t>(size);
    // Filled with padding in advance, so the last group writes only the characters it has: 4 bytes
    // give 8 characters, the final two left as '='.
    std::string text((n + 2) / 3 * 4, '=');
    char* out = &text[0];
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3, out += 4) {
        unsigned group = in[i] << 16 | in[i + 1] << 8 | in[i + 2];
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[group >> 12 & 63];
        out[2] = kAlphabet[group >> 6 & 63];
        out[3] = kAlphabet[group & 63];
    }
    const std::size_t rest = n - i;
    if (rest > 0) {
        unsigned group = in[i] << 16 | (rest == 2 ? in[i + 1] << 8 : 0);
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[group >> 12 & 63];
        if (rest == 2) out[2] = kAlphabet[group >> 6 & 63];
    }
    return text;
}

std::string Base64::decodeb64(const char* text)
{
    std::string bytes;
    if (!text) return bytes;
    bytes.reserve(std::strlen(text) / 4 * 3);
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    for (;; in += 4) {
        // Values of the group's characters up to the first one outside the
        // alphabet; the NUL is outside it, so nothing past it is read.
        unsigned group = 0;
        int valid = 0;
        while (valid < 4 && kDecodeTable[in[valid]] != kNotInAlphabet) {
            // The first character lands in the top six bits. "TWE=" yields 19, 22 and 4, then
            // stops at '='; three characters give the two bytes "Ma".
            group |= static_cast<unsigned>(kDecodeTable[in[valid]]) << (18 - 6 * valid);
            ++valid;
        }
        // k complete characters give k - 1 whole bytes.
        for (int b = 0; b + 1 < valid; ++b) bytes.push_back(static_cast<char>(group >> (16 - 8 * b) & 0xFF));
        // A full group moves on to the next four characters; unpadded text ends here with valid at
        // 0 when the NUL starts a group.
        if (valid < 4) return bytes;
    }
}
