/*
 * Moves strings into and out of XML character data. Writing has two routes: plain escaping swaps
 * markup characters for references and copies other bytes as they are, while the carrying route
 * also checks the UTF-8 and puts U+FFFD where a byte cannot stand in XML 1.0. Reading goes the
 * other way, turning references back into UTF-8 characters and stopping at the first malformed
 * one. Both directions copy stretches of ordinary text in one step where they can.
 */
#include "foundation/KyXmlText.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The reference for a markup character the chosen set escapes, else null.
const char* referenceFor(char c, XmlEscapes escapes)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return escapes == XmlEscapes::text ? nullptr : "&quot;";
    case '\'': return escapes == XmlEscapes::all ? "&apos;" : nullptr;
    default: return nullptr;
    }
}

bool isContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Bytes of the character at text[i] when it is well-formed UTF-8 and a
// character of XML 1.0; 0 when it is not.
std::size_t xmlCharLength(const std::string& text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    // Range of the second byte that keeps the form shortest and the code
    // point a scalar value up to U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length;
    // C0 and C1 are left out because they could only start a two-byte form of a character below
    // U+0080, which has a one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would spell U+0000 in three bytes; from A0 on, the value is at least U+0800.
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would be U+D800, the first surrogate, so the second byte ends at 9F.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 80 80 would be U+110000, one past the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below: a character cut off by the end of the text counts as
    // malformed.
    if (text.size() - i < length) return 0;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuationByte(static_cast<unsigned char>(text[i + k]))) return 0;
    // U+FFFE and U+FFFF are not XML characters.
    if (lead == 0xEF && second == 0xBF && static_cast<unsigned char>(text[i + 2]) >= 0xBE) return 0;
    return length;
}

bool isXmlCodePoint(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Expects a code point already checked by isXmlCodePoint. U+20AC takes the three-byte branch and
// gives E2 82 AC.
void appendUtf8(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int digitValue(char c, int base)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code point of the digits in [begin, stop), or 0 (no XML character)
// when there are none, one is not a digit or the value passes U+10FFFF.
unsigned long codePoint(const char* begin, const char* stop, int base)
{
    if (begin == stop) return 0;
    unsigned long value = 0;
    for (const char* s = begin; s < stop; ++s) {
        const int digit = digitValue(*s, base);
        if (digit < 0) return 0;
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        // Testing after each digit also prevents overflow: the value before a step is at most
        // 0x10FFFF, so even times 16 plus 15 it fits in 32 bits.
        if (value > 0x10FFFF) return 0;
    }
    return value;
}

// Appends the character of the reference between '&' and ';' (exclusive);
// false when the reference is not one.
bool appendNamedReference(std::string& out, const char* name, const char* stop)
{
    const std::size_t length = static_cast<std::size_t>(stop - name);
    static const struct {
        const char* name;
        char character;
    } entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : entities) {
        // The lengths are compared first, so a prefix such as "am" does not match and memcmp stays
        // inside the name.
        if (length == std::strlen(entity.name) && std::memcmp(name, entity.name, length) == 0) {
            out += entity.character;
            return true;
        }
    }
    if (length < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x';
    // A lone "#x" leaves no digits, and "#X41" is read as decimal and fails at the X; both give 0,
    // which is rejected below.
    const unsigned long c = codePoint(name + (hex ? 2 : 1), stop, hex ? 16 : 10);
    if (!isXmlCodePoint(c)) return false;
    appendUtf8(out, c);
    return true;
}

// Longest reference name looked for before its ';', room for a code point
// written with leading zeros.
const std::size_t kLongestReference = 32;

// Printable ASCII other than the markup characters stands for itself.
bool isPlainXmlByte(char c, bool escapeMarkup)
{
    // Bytes from 0x80 up fail this test whether char is signed or not, so they go on to the UTF-8
    // check.
    return c >= 0x20 && c <= 0x7E && (!escapeMarkup || !referenceFor(c, XmlEscapes::all));
}

// Copies each run of plain bytes whole and takes the rest one character at a time. Without
// escapeMarkup the markup characters count as plain and are copied with the run.
void appendCarried(std::string& out, const std::string& text, bool escapeMarkup)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t plainEnd = i;
        while (plainEnd < text.size() && isPlainXmlByte(text[plainEnd], escapeMarkup)) ++plainEnd;
        if (plainEnd > i) {
            out.append(text, i, plainEnd - i);
            i = plainEnd;
            continue;
        }
        const std::size_t length = xmlCharLength(text, i);
        const char* reference = length == 1 && escapeMarkup ? referenceFor(text[i], XmlEscapes::all) : nullptr;
        if (length == 0)
            out += kReplacementCharacter;
        else if (reference)
            out += reference;
        else
            out.append(text, i, length);
        // A bad byte advances by one only, so decoding resumes at the very next byte: E2 82
        // followed by 'A' gives two replacement characters and then the 'A'.
        i += length == 0 ? 1 : length;
    }
}

}  // namespace

void appendXmlEscaped(std::string& out, const std::string& text, XmlEscapes escapes)
{
    // Start of the stretch not yet copied. For "a<b" the loop appends "a" and the reference, and
    // the final append adds "b".
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* reference = referenceFor(text[i], escapes);
        if (!reference) continue;
        out.append(text, plainStart, i - plainStart);
        out += reference;
        plainStart = i + 1;
    }
    out.append(text, plainStart, std::string::npos);
}

std::string xmlEscaped(const std::string& text, XmlEscapes escapes)
{
    std::string escaped;
    escaped.reserve(text.size());
    appendXmlEscaped(escaped, text, escapes);
    return escaped;
}

std::string xmlCarriableText(const std::string& text)
{
    std::string carried;
    carried.reserve(text.size());
    appendCarried(carried, text, false);
    return carried;
}

void appendXmlCarriedAndEscaped(std::string& out, const std::string& text)
{
    appendCarried(out, text, true);
}

std::size_t appendXmlReference(std::string& out, const char* at, const char* end)
{
    const char* name = at + 1;
    // The limit keeps a stray '&' from causing a search through the whole remaining text. The ';'
    // must be among the 32 characters after the '&'. The caller must pass an '&' that lies before
    // end.
    const std::size_t window = std::min(static_cast<std::size_t>(end - name), kLongestReference);
    const char* stop = static_cast<const char*>(std::memchr(name, ';', window));
    // On failure nothing has been appended to out.
    if (!stop || !appendNamedReference(out, name, stop)) return 0;
    return static_cast<std::size_t>(stop + 1 - at);
}

const char* assignXmlDecoded(std::string& out, const char* begin, const char* end)
{
    const char* amp = static_cast<const char*>(std::memchr(begin, '&', static_cast<std::size_t>(end - begin)));
    if (!amp) {
        out.assign(begin, end);
        return nullptr;
    }
    out.assign(begin, amp);
    while (amp) {
        const std::size_t length = appendXmlReference(out, amp, end);
        if (length == 0) return amp;
        const char* next = amp + length;
        // The search resumes behind the decoded reference, so its result is not decoded again:
        // "&amp;lt;" becomes "&lt;".
        amp = static_cast<const char*>(std::memchr(next, '&', static_cast<std::size_t>(end - next)));
        out.append(next, amp ? amp : end);
    }
    return nullptr;
}
