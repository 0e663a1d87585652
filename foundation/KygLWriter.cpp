/*
 * Writes the parts shared by the XML documents: header texts, integer and double lists, basis
 * status and option enumerations. A list goes out either as one Base64 element holding its raw
 * memory or as a series of el elements, where runs of equal or evenly spaced values shrink to one
 * element with a multiplier. The list writers find the runs and appendElElement spells them, so
 * both list types share one notation. Callers place the returned text inside their own enclosing
 * elements.
 */
#include "foundation/KygLWriter.h"

#include <cstdint>

#include "foundation/KyBase64.h"
#include "foundation/Kydtoa.h"
#include "foundation/KyXmlText.h"

// The Base64 form carries the values as they lie in memory, which must be
// the documents' little-endian order.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Base64 number lists need a little-endian machine");

namespace {

void endLine(std::string& text, bool addWhiteSpace)
{
    if (addWhiteSpace) text += '\n';
}

void appendElement(std::string& text, const char* tag, const std::string& value, bool addWhiteSpace)
{
    // An empty value writes no element at all, so a reader cannot tell an empty text from an
    // absent one.
    if (value.empty()) return;
    text += '<';
    text += tag;
    text += '>';
    appendXmlEscaped(text, value, XmlEscapes::text);
    text += "</";
    text += tag;
    text += '>';
    endLine(text, addWhiteSpace);
}

std::string base64Element(const void* bytes, int count, int sizeOf, bool addWhiteSpace)
{
    std::string text = "<base64BinaryData sizeOf=\"" + std::to_string(sizeOf) + "\">";
    text += Base64::encodeb64(bytes, count * sizeOf);
    text += "</base64BinaryData>";
    endLine(text, addWhiteSpace);
    return text;
}

// Step from a to b in 32-bit two's-complement arithmetic.
std::int32_t wrappedStep(std::int32_t a, std::int32_t b)
{
    // Unsigned subtraction wraps, where signed overflow would be undefined: the step from
    // 2147483647 to -2147483648 comes out as 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
}

// Length of the equal run of ints starting at r (rem entries left).
int equalRun(const int* r, int rem)
{
    int k = 1;
    while (k < rem && r[k] == r[0]) ++k;
    return k;
}

// The caller has already found that r[0] to r[1] is one step, so counting starts at 2 and rem must
// be at least 2.
int arithmeticRun(const int* r, int rem, std::int32_t step)
{
    int k = 2;
    while (k < rem && wrappedStep(r[k - 1], r[k]) == step) ++k;
    return k;
}

// Equality with a run's first double: numeric, so 0 == -0 and a NaN never
// belongs to a run.
int equalRun(const double* r, int rem)
{
    // Starting at 1 makes the caller's loop advance even for a NaN, which equals nothing and is
    // written alone.
    int k = 1;
    while (k < rem && r[k] == r[0]) ++k;
    return k;
}

std::string listText(const char* tag, const IntVector* list, bool addWhiteSpace, bool writeBase64)
{
    std::string text = std::string("<") + tag + " numberOfEl=\"" + std::to_string(list->numberOfEl) + "\">";
    endLine(text, addWhiteSpace);
    text += writeIntVectorData(list, addWhiteSpace, writeBase64);
    text += std::string("</") + tag + '>';
    endLine(text, addWhiteSpace);
    return text;
}

}  // namespace

void appendElElement(std::string& text, int mult, long long incr, const std::string& value, bool addWhiteSpace)
{
    // A single value carries no attributes, so incr is ignored unless mult is above 1.
    if (mult > 1) {
        text += "<el mult=\"" + std::to_string(mult) + '"';
        if (incr != 0) text += " incr=\"" + std::to_string(incr) + '"';
        text += '>';
    } else {
        text += "<el>";
    }
    text += value;
    text += "</el>";
    if (addWhiteSpace) text += '\n';
}

// The elements come in this fixed order. Only markup is escaped; other bytes pass unchanged,
// including those XML cannot carry.
std::string writeGeneralFileHeader(const GeneralFileHeader* v, bool addWhiteSpace)
{
    std::string text;
    appendElement(text, "name", v->name, addWhiteSpace);
    appendElement(text, "source", v->source, addWhiteSpace);
    appendElement(text, "description", v->description, addWhiteSpace);
    appendElement(text, "fileCreator", v->fileCreator, addWhiteSpace);
    appendElement(text, "licence", v->licence, addWhiteSpace);
    return text;
}

std::string writeIntVectorData(const IntVector* v, bool addWhiteSpace, bool writeBase64)
{
    const int n = v->numberOfEl;
    if (n <= 0) return std::string();
    if (writeBase64) return base64Element(v->el, n, 4, addWhiteSpace);
    std::string text;
    for (int i = 0; i < n;) {
        const int* r = v->el + i;
        const int rem = n - i;
        // Equal runs are tried first, from two entries up. The list 5 5 5 7 9 11 becomes 5 with
        // mult 3, then 7 with mult 3 and incr 2.
        int k = rem > 1 ? equalRun(r, rem) : 1;
        std::int32_t step = 0;
        // An evenly spaced run needs three entries, so a final pair such as 4 9 is written as two
        // single elements. The step cannot be 0 here, since equal neighbours were caught above.
        if (k == 1 && rem > 2 && wrappedStep(r[0], r[1]) == wrappedStep(r[1], r[2])) {
            step = wrappedStep(r[0], r[1]);
            k = arithmeticRun(r, rem, step);
        }
        appendElElement(text, k, step, std::to_string(r[0]), addWhiteSpace);
        i += k;
    }
    return text;
}

std::string writeDblVectorData(const DoubleVector* v, bool addWhiteSpace, bool writeBase64)
{
    const int n = v->numberOfEl;
    if (n <= 0) return std::string();
    if (writeBase64) return base64Element(v->el, n, 8, addWhiteSpace);
    std::string text;
    for (int i = 0; i < n;) {
        // Doubles are grouped by equality only, with no increments. The first value stands for the
        // run, so 0 followed by -0 is written as two zeros.
        const int k = equalRun(v->el + i, n - i);
        appendElElement(text, k, 0, ky_dtoa_format(v->el[i]), addWhiteSpace);
        i += k;
    }
    return text;
}

std::string writeBasisStatus(const BasisStatus* bs, bool addWhiteSpace, bool writeBase64)
{
    const struct {
        const char* tag;
        const IntVector* list;
    } lists[] = {{"basic", bs->basic},           {"atLower", bs->atLower},
                 {"atUpper", bs->atUpper},       {"isFree", bs->isFree},
                 {"superbasic", bs->superbasic}, {"unknown", bs->unknown}};
    std::string text;
    // A null list is left out, while a list with no entries still gets its element with a count of
    // 0.
    for (const auto& entry : lists)
        if (entry.list) text += listText(entry.tag, entry.list, addWhiteSpace, writeBase64);
    return text;
}

std::string writeOtherOptionEnumeration(const OtherOptionEnumeration* e, bool addWhiteSpace, bool writeBase64)
{
    std::string text = "<enumeration numberOfEl=\"" + std::to_string(e->numberOfEl) + "\" ";
    if (!e->value.empty()) text += "value=\"" + xmlEscaped(e->value, XmlEscapes::attribute) + "\" ";
    if (!e->description.empty())
        text += "description=\"" + xmlEscaped(e->description, XmlEscapes::attribute) + "\" ";
    text += '>';
    // The enumeration is passed as an IntVector, so its values use the same runs or Base64 form as
    // other integer lists.
    text += writeIntVectorData(e, addWhiteSpace, writeBase64);
    text += "</enumeration>";
    return text;
}
