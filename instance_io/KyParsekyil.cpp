/*
 * Turns the XML text of an optimisation instance into the model's arrays in one forward walk,
 * without building a tree. One cursor and one line counter travel through every routine; each
 * exported parse function wraps the caller's pair in a walker, runs one routine and hands both
 * back when it succeeds. Bad input leaves by exception. Order counts: objective coefficients are
 * checked against the number of variables, the matrix lists against both variables and
 * constraints, and within the matrix the start list must be read before the indexes, which are
 * compared with it.
 */
#include "instance_io/KyParsekyil.h"

#include "foundation/KyAvailableMemory.h"
#include "foundation/KyBase64.h"
#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "foundation/KyXmlText.h"
#include "instance/KyInstance.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Byte classes of the hot loops: one load and one test per character.
constexpr unsigned char kBlank = 1;    // blank, tab, carriage return, line feed
// The NUL must stay in this class, because the loops that run to a stop character have no other
// bound. Their callers accept only '<' as the stop, so a NUL or a byte 255 ends in a refusal.
constexpr unsigned char kTextStop = 2; // '<', the terminating NUL and the byte 255 end an element text

// Evaluated by the compiler, so the table costs nothing at run time. Bytes not named here keep 0
// and fail both tests. The classes are separate bits, so a further class needs the next free bit.
constexpr std::array<unsigned char, 256> makeByteClasses() {
    std::array<unsigned char, 256> classes{};
    classes[' '] = classes['\t'] = classes['\r'] = classes['\n'] = kBlank;
    classes['<'] = classes[0] = classes[255] = kTextStop;
    return classes;
}
constexpr std::array<unsigned char, 256> kByteClass = makeByteClasses();

// The cast matters where char is signed: a byte above 127, as in UTF-8 text, would otherwise
// become a negative index in front of the table.
inline bool isBlank(char c) { return kByteClass[static_cast<unsigned char>(c)] & kBlank; }
inline bool stopsText(char c) { return kByteClass[static_cast<unsigned char>(c)] & kTextStop; }

// Compares in place; the text's NUL differs from every character of a
// literal, so the comparison never reads past the end of the text.
bool startsWith(const char* p, const char* literal) {
    for (; *literal != '\0'; ++p, ++literal)
        if (*p != *literal) return false;
    // A match says only that the text begins with the literal. "<var" also matches the beginning
    // of "<variables", so callers depend on what they test next to refuse a longer name.
    return true;
}

const char* const kIntError = "error in parsing an XSD:int";
const char* const kDoubleError = "error in parsing an XSD:double";
const char* const kInvalidAttribute = "invalid attribute character";

// Shortest texts of an element: how many coef elements the rest of a
// document could hold, and how many entries to make room for at first.
constexpr std::ptrdiff_t kShortestCoef = sizeof("<coef idx=\"0\"></coef>") - 1;
// Taking 1 off drops the literal's NUL, which gives 21 characters for a coef, 6 here and 10 for an
// el. The shortest obj and con elements are as long as this one, so one constant serves all three
// sections.
constexpr std::ptrdiff_t kShortestEntryElement = sizeof("<var/>") - 1;
constexpr std::ptrdiff_t kShortestEl = sizeof("<el>0</el>") - 1;

// Texts of a section of entries (variables, objectives, constraints).
struct SectionText {
    // The tables below fill these members by position. As all are strings, a message put in the
    // wrong place still compiles, so a new member must go to the same place in each table. Tags
    // are kept without their closing bracket because attributes or blanks may stand before it.
    const char* startTag;
    const char* countName;
    const char* incorrectCount;
    const char* negativeCount;
    const char* improperlyClosed;
    const char* noProperClosing;
    const char* endTag;
    const char* cannotFindEnd;
    const char* improperEnd;
    const char* elementTag;
    const char* atLeastOne;
    // Raised when the elements found exceed the declared count; the text after it is for the
    // opposite case. Both are used by readEntries.
    const char* lessThan;
    const char* greaterThan;
};

const SectionText kVariablesText = {
    "<variables", "numberOfVariables", "incorrect numberOfVariables attribute in <variables tag>",
    "there must be a nonnegative number of variables", "improperly closed variables tag",
    "variables element does not have a proper closing >", "</variables", "cannot find </variables> tag",
    "improperly formed </variables> tag", "<var", "there must be at least one <var> element",
    "attribute numberOfVariables is less than actual number found",
    "attribute numberOfVariables is greater than actual number found"};

const SectionText kObjectivesText = {
    "<objectives", "numberOfObjectives", "incorrect numberOfObjectives attribute in <objectives> tag",
    "cannot have a negative number of objectives", "improperly closed objectives tag",
    "the objectives element does not have a proper closing", "</objectives", "cannot find </objectives> tag",
    "improperly formed </objectives> tag", "<obj", "there must be at least one <obj> element",
    "attribute numberOfObjectives is less than actual number found",
    "attribute numberOfObjectives is greater than actual number found"};

const SectionText kConstraintsText = {
    "<constraints", "numberOfConstraints", "incorrect numberOfConstraints attribute in <constraints> tag",
    "cannot have a negative number of constraints", "improperly closed constraints tag",
    "the constraints element does not have a proper closing", "</constraints", "cannot find </constraints> tag",
    "improperly formed </constraints> tag", "<con", "there must be at least one <con> element",
    "attribute numberOfConstraints is less than actual number found",
    "attribute numberOfConstraints is greater than actual number found"};

// The end of an element without children: "/>", or ">" and its end tag.
struct EmptyElementText {
    const char* endTag;
    const char* incorrectEnd;
    const char* endMissing;
    const char* endMissingGreaterThan;
};

// Objectives have no such table: an obj may hold coef children, so readObjective deals with its
// end itself.
const EmptyElementText kVarEnd = {"</var", "incorrect end of <var> element", "</var> element missing",
                                  "</var> element missing >"};
const EmptyElementText kConEnd = {"</con", "incorrect end of <con> element", "</con> element missing",
                                  "</con> element missing >"};

// Texts of one number list of the linear coefficients.
struct ListText {
    const char* startTag;
    const char* improperStart;
    const char* noData;
    const char* endTag;
    const char* cannotFindEnd;
    const char* improperEnd;
    const char* incrMisspelt;
    const char* multMisspelt;
    // Raised for el entries only, while they are being read. A base64 list gets its length from
    // the decoded bytes, so that length is compared afterwards: for starts in readIndexes, for
    // indexes and values right after the list.
    const char* exceeds;
    // The sizeOf attribute has to equal this number. It must also equal sizeof of the type
    // readList is used with, since the decoded bytes are divided by that size.
    int base64Size;
    const char* base64SizeWrong;
};

const char* const kIntSizeWrong = "base 64 encoded with a size of int different than on this machine";

const ListText kStartText = {
    "<start", "improperly formed <start> element", "<start> must have children or base64 data", "</start",
    "cannot find </start> tag", "improperly formed </start> tag", "error in starts incr attribute",
    "error in starts mult attribute", "number of start elements exceeds the maximum number of rows or columns plus  1",
    4, kIntSizeWrong};
const ListText kRowIdxText = {
    "<rowIdx", "improperly formed <rowIdx> element", "<rowIdx> must have children or base64 data", "</rowIdx",
    "cannot find </rowIdx> tag", "improperly formed </rowIdx> tag", "error in rowIdx incr attribute",
    "error in rowIdx mult attribute", "number of rowIdx elements exceeds the number declared", 4, kIntSizeWrong};
const ListText kColIdxText = {
    "<colIdx", "improperly formed <colIdx> element", "<colIdx> must have children or base64 data", "</colIdx",
    "cannot find </colIdx> tag", "improperly formed </colIdx> tag", "error in colIdx incr attribute",
    "error in colIdx mult attribute", "number of colIdx elements exceeds the number declared", 4, kIntSizeWrong};
const ListText kValueText = {
    "<value", "improperly formed <value> element", "<value> must have children or base64 data", "</value",
    "cannot find </value> tag", "improperly formed </value> tag", "error in values incr attribute",
    "error in values mult attribute", "number of nonzero elements exceeds the number declared", 8,
    "base 64 encoded with a size of double different than on this machine"};

// The minor index list of one storage order and what it is checked against.
struct IndexListText {
    const ListText* list;
    // Tested before the list's entries are stored, since a start list of the wrong length means
    // that the other storage order, or another model size, was described.
    const char* startCountWrong;
    const char* moreThanDeclared;
    const char* fewerThanDeclared;
    const char* outOfRange;
};

const IndexListText kRowIndexes = {
    &kRowIdxText,
    "we are storing in column major format, but number of start elements not equal number of variables + 1",
    "numberOfLinearCoefficients attribute less than number of row indices found",
    "numberOfLinearCoefficients attribute greater than number of row indices found",
    "a <rowIdx> entry is not the index of a constraint"};
const IndexListText kColumnIndexes = {
    &kColIdxText,
    "we are storing in row major format, but number of start elements not equal number of rows + 1",
    "numberOfLinearCoefficients attribute less than number of column indices found",
    "numberOfLinearCoefficients attribute greater than number of column indices found",
    "a <colIdx> entry is not the index of a variable"};

// An empty type attribute arrives here as a NUL character and is refused like an unknown letter.
bool isVariableType(char letter) {
    switch (letter) {
    case 'B': case 'C': case 'D': case 'I': case 'J': case 'S':
        return true;
    default:
        return false;
    }
}

// A value between its delimiters: [begin, end), end at the closing quote.
struct Span {
    // Both pointers lead into the parsed text and own nothing. The begin is already past leading
    // blanks, while blanks before the closing quote remain part of the value.
    const char* begin;
    const char* end;
};

// The value at index k of a run that starts at first and steps by incr. Int
// runs wrap as 32-bit two's-complement numbers, the arithmetic in which the
// writer finds them, so every run it writes reads back exactly.
int runEntry(int first, std::int64_t k, int incr) {
    // Unsigned arithmetic is used because overflow of a signed int is undefined. From 5 with incr
    // -2, k = 3 gives -1; from 2147483647 with incr 1, k = 1 gives -2147483648. Cutting k to 32
    // bits changes nothing, as the product is taken modulo 2^32 anyway.
    const auto value = static_cast<std::uint32_t>(first) +
                       static_cast<std::uint32_t>(k) * static_cast<std::uint32_t>(incr);
    return static_cast<int>(value);
}
// Multiplying by k rather than adding incr again and again keeps rounding errors from piling up
// along a long run.
double runEntry(double first, std::int64_t k, double incr) { return first + static_cast<double>(k) * incr; }

// The unnamed pointer is never read; its type alone selects the overload, so that readList can ask
// for an element of its own T. The lowest byte comes first whatever the machine's order is: the
// bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513.
int readLittleEndian(const unsigned char* bytes, int*) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b) value = value << 8 | bytes[b];
    return static_cast<int>(value);
}
double readLittleEndian(const unsigned char* bytes, double*) {
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b) bits = bits << 8 | bytes[b];
    double value;
    // The bits are assembled as an integer and then copied. Reading them through a cast pointer
    // would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Decoded doubles are also shown on standard output, one per line.
void showDecoded(int) {}
// The overload for int prints nothing, so only the value list appears. The precision is that of
// the stream, and the stored entry does not depend on it.
void showDecoded(double value) { std::cout << value << '\n'; }

// The array comes from new[] and belongs to whoever receives the pointer; readIndexes later
// releases such arrays with delete[]. An empty vector gives an array of length 0, not a null
// pointer.
template <class T>
T* newArrayFrom(const std::vector<T>& values) {
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

// Moves collected entries into a new slot array of the model.
template <class T>
T** newSlotsFrom(std::vector<std::unique_ptr<T>>& entries) {
    // The slot array is allocated first. If that throws, the vector still owns every entry; after
    // it nothing can throw, so no entry is lost between release and its slot. The vector is left
    // holding null pointers.
    T** slots = new T*[entries.size()];
    for (std::size_t i = 0; i < entries.size(); ++i) slots[i] = entries[i].release();
    return slots;
}

std::unique_ptr<Variable> copyOf(const Variable& source) { return std::make_unique<Variable>(source); }
std::unique_ptr<Constraint> copyOf(const Constraint& source) { return std::make_unique<Constraint>(source); }
// Copied field by field so that the copy gets coefficient objects of its own. Copied pointers
// would make two objectives share the same coefficients.
std::unique_ptr<Objective> copyOf(const Objective& source) {
    auto copy = std::make_unique<Objective>();
    copy->name = source.name;
    copy->maxOrMin = source.maxOrMin;
    copy->constant = source.constant;
    copy->weight = source.weight;
    if (source.numberOfObjCoef > 0) {
        // The parentheses set all slots to null, so an allocation that fails in the loop below
        // leaves no indeterminate pointer behind.
        copy->coef = new ObjCoef*[source.numberOfObjCoef]();
        copy->numberOfObjCoef = source.numberOfObjCoef;
        for (int j = 0; j < source.numberOfObjCoef; ++j) copy->coef[j] = new ObjCoef(*source.coef[j]);
    }
    return copy;
}

// A cursor over one NUL-terminated text with its line counter: the
// character tests, attribute values and numbers that every routine shares.
class TextWalker {
public:
    // Public, like the line, because the exported functions read both back when a routine has
    // finished.
    const char* p;
    int line;

    // Measures the rest of the text, so every walker made this way costs one pass over it. The
    // text must end with a NUL.
    TextWalker(const char* cursor, int lineNumber) : TextWalker(cursor, cursor + std::strlen(cursor), lineNumber) {}
    // For a piece of text whose end is known, such as a number handed to atoimod1. Routines that
    // search with strstr or run to a stop character still need a NUL, so they belong to walkers
    // made with the constructor above.
    TextWalker(const char* cursor, const char* textEnd, int lineNumber) : p(cursor), line(lineNumber), end(textEnd) {}

    int toInt(const char* begin, const char* stop);
    double toDouble(const char* begin, const char* stop);
    bool readBase64(int& sizeOf, std::string& text);

protected:
    // One past the last character. It bounds the search for a closing quote and tells how much
    // text is left when a declared count is judged.
    const char* const end;

    // The position is separate from the cursor so that the message can quote the beginning of a
    // bad value after the cursor has passed it. Callers go on without a return after a call, so
    // kyilerror_wrapper must throw in every case.
    [[noreturn]] void fail(const char* position, const char* message) { kyilerror_wrapper(position, &line, message); }

    // Ends at the NUL too, since that is no blank. Every newline the cursor passes must be counted
    // exactly once, here or in the routine that jumps over it, or later messages name a wrong
    // line.
    void skipBlanks() {
        while (isBlank(*p)) {
            if (*p == '\n') ++line;
            ++p;
        }
    }
    void countLines(const char* from, const char* to) { line += static_cast<int>(std::count(from, to, '\n')); }

    // Moves past the literal when it stands at the cursor.
    bool consume(const char* literal) {
        // The literals used contain no newline, so the line counter needs no update here. On false
        // the cursor has not moved, which lets a caller try one element after another.
        if (!startsWith(p, literal)) return false;
        p += std::strlen(literal);
        return true;
    }
    void expectClosingBracket(const char* message) {
        // Blanks are accepted before the bracket, so an end tag may be written as "</var >" or
        // broken over two lines.
        skipBlanks();
        if (*p != '>') fail(p, message);
        ++p;
    }
    // Jumps to the first occurrence of the literal after the cursor,
    // counting the lines passed over; false, cursor unchanged, without one.
    bool jumpTo(const char* literal) {
        // The search runs to the NUL, not to the member end.
        const char* found = std::strstr(p, literal);
        if (found == nullptr) return false;
        countLines(p, found);
        p = found;
        return true;
    }
    std::ptrdiff_t remaining() const { return end - p; }

    // An attribute whose first character has been recognised: the rest of
    // its name, and a refusal when it was given before.
    void attributeName(const char* name, const char* misspelt, bool& seen, const char* repeated) {
        // Only the first characters are compared. A longer name such as "names" passes here and is
        // refused by attributeValue, which finds an 's' where it needs '='. The seen flag lives in
        // the caller, one for each attribute of the element being read.
        if (!startsWith(p, name)) fail(p, misspelt);
        if (seen) fail(p, repeated);
        seen = true;
        p += std::strlen(name);
    }
    Span attributeValue();
    // A stored text between begin and end, its references decoded; the line
    // counter stands at end, and a malformed reference fails at its own line.
    void assignText(std::string& out, const char* begin, const char* end) {
        if (const char* bad = assignXmlDecoded(out, begin, end)) {
            line -= static_cast<int>(std::count(bad, end, '\n'));
            fail(bad, "malformed character reference in a text");
        }
    }
    std::string textValue() {
        const Span value = attributeValue();
        // Has to come before assignText, which counts backwards from the line on which the value
        // ends.
        countLines(value.begin, value.end);
        std::string text;
        assignText(text, value.begin, value.end);
        return text;
    }
    int intValue() {
        // Unlike textValue, this does not count lines: toInt counts the newlines among the blanks
        // around the number, and counting here as well would count them twice. The same goes for
        // doubleValue and multValue.
        const Span value = attributeValue();
        return toInt(value.begin, value.end);
    }
    double doubleValue() {
        const Span value = attributeValue();
        return toDouble(value.begin, value.end);
    }
    int multValue() {
        const Span value = attributeValue();
        const int mult = toInt(value.begin, value.end);
        // The loops that use mult store the first entry before they look at it, so a 0 would make
        // the number of entries stored differ from the number they reckon with.
        if (mult < 1) fail(value.begin, "the mult attribute must be at least 1");
        return mult;
    }
    // These two let the list templates read an int or a double by their T. There is no general
    // body, only the specialisations below, so another element type needs its own pair.
    template <class T>
    T numberValue();
    template <class T>
    T numberBetween(const char* begin, const char* stop);
};

// The specialisations stand before the list templates that use them, as the language requires a
// specialisation to be declared before its first use.
template <>
int TextWalker::numberValue<int>() { return intValue(); }
template <>
double TextWalker::numberValue<double>() { return doubleValue(); }
template <>
int TextWalker::numberBetween<int>(const char* begin, const char* stop) { return toInt(begin, stop); }
template <>
double TextWalker::numberBetween<double>(const char* begin, const char* stop) { return toDouble(begin, stop); }

// The sections of the bulk pass. Entries are collected while their section
// is read and moved into the instance when it is complete, so that the
// memory taken follows what the text describes and never a declared count
// alone.
class BulkParser : public TextWalker {
public:
    // The data pointer is taken once, here, so the instance must already have its instanceData,
    // and it must not be replaced while the parser lives.
    BulkParser(const char* cursor, KyInstance* instance, int lineNumber)
        : TextWalker(cursor, lineNumber), instance(instance), data(instance->instanceData) {}

    bool readHeader();
    bool readInstanceData();
    bool readVariables();
    bool readObjectives();
    bool readConstraints();
    bool readLinearConstraintCoefficients();
    void readCoefficients(Objective& objective);
    bool readStart();
    // The flag says column-major storage: row indexes go with starts counted by variable, column
    // indexes with starts counted by constraint.
    bool readRowIdx() { return readIndexes(kRowIndexes, true); }
    bool readColIdx() { return readIndexes(kColumnIndexes, false); }
    bool readValue();

private:
    KyInstance* const instance;
    InstanceData* const data;

    void readHeaderElement(const char* name, std::string& field);
    int readCount(const SectionText& text);
    void expectSectionEnd(const SectionText& text);
    bool readEmptySection(const SectionText& text, int count);
    void openSection(const SectionText& text);
    // The routine for one element comes as a member pointer, so that a single loop serves the
    // three sections while each keeps its own attributes.
    template <class Entry>
    bool readSection(const SectionText& text, bool countOptional, int (BulkParser::*readOne)(Entry&),
                     Entry**& slots, int& slotCount);
    template <class Entry>
    void readEntries(const SectionText& text, int count, std::vector<std::unique_ptr<Entry>>& entries,
                     int (BulkParser::*readOne)(Entry&));
    void closeEmptyElement(const EmptyElementText& text);
    int readVariable(Variable& variable);
    int readConstraint(Constraint& constraint);
    int readObjective(Objective& objective);
    void readCoefficientCount(Objective& objective);

    template <class T, class Prepare>
    bool readList(const ListText& text, std::int64_t capacity, T*& array, int& count, Prepare prepare);
    template <class T>
    void readElEntries(const ListText& text, std::int64_t capacity, std::vector<T>& entries);
    template <class T>
    void readElAttributes(const ListText& text, int& mult, T& incr);
    bool readIndexes(const IndexListText& text, bool columnMajor);
};

// After an attribute name: blanks, '=', blanks, a quote, blanks; the value
// runs to the next quote of the same kind, and the cursor ends after it.
Span TextWalker::attributeValue() {
    skipBlanks();
    if (*p != '=') fail(p, "found an attribute not defined");
    ++p;
    skipBlanks();
    const char quote = *p;
    if (quote != '"' && quote != '\'') fail(p, "missing quote on attribute");
    ++p;
    skipBlanks();
    const char* begin = p;
    // Bounded by end, so an unclosed quote is found without running off the text. Newlines inside
    // the value are not counted here, because text and numbers count them in different ways;
    // whoever takes the Span has to do it. For = " 3 " the Span holds the 3 and the blank after
    // it.
    const char* close = static_cast<const char*>(std::memchr(p, quote, static_cast<std::size_t>(end - p)));
    if (close == nullptr) fail(begin, "attribute value without its closing quote");
    p = close + 1;
    return {begin, close};
}

// Blanks, an optional sign, decimal digits, blanks, then stop. A sign alone
// reads as 0; values outside the range of an int are refused.
int TextWalker::toInt(const char* begin, const char* stop) {
    const char* s = begin;
    while (s < stop && isBlank(*s)) line += *s++ == '\n';
    const bool negative = *s == '-';
    const bool hasSign = negative || *s == '+';
    if (hasSign) ++s;
    const char* digits = s;
    std::uint64_t magnitude = 0;
    // This is 2147483648, one more than the largest int, since a negative number may reach it. As
    // each digit is followed by the test, the magnitude never grows beyond 21474836489, far inside
    // 64 bits.
    constexpr std::uint64_t kLargestMagnitude = std::uint64_t(std::numeric_limits<int>::max()) + 1;
    // The cast turns characters below '0' into very large numbers, so one comparison covers both
    // ends of the range. There is no test against stop: the quote or '<' found there is no digit,
    // and a run that did go past it is refused by the comparison with stop further down.
    for (; static_cast<unsigned>(*s - '0') < 10; ++s) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*s - '0');
        if (magnitude > kLargestMagnitude) fail(begin, kIntError);
    }
    if (s == digits && !hasSign) fail(begin, kIntError);
    while (s < stop && isBlank(*s)) line += *s++ == '\n';
    if (s != stop) fail(begin, kIntError);
    // Separates the two signs at the limit: "-2147483648" is accepted, "2147483648" is refused.
    if (!negative && magnitude == kLargestMagnitude) fail(begin, kIntError);
    // Negated as a 64-bit number, because 2147483648 does not fit an int before its sign is
    // applied.
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

// A decimal of at most 15 digits without exponent, such as "-1.689": its
// digits make an integer below 2^53 and its scale a power of ten below
// 10^22, both exact doubles, so their one correctly rounded quotient is
// the value std::from_chars gives, at a fraction of the cost. Returns the
// end of the number, or null for any other text.
const char* readShortDecimal(const char* s, const char* stop, double& value) {
    // One power for each possible scale. Only digits raise the scale and no more than 15 are
    // admitted, so the index stays within the table.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMostDigits = 15;
    const bool negative = s < stop && *s == '-';
    if (negative) ++s;
    std::int64_t digits = 0;
    int count = 0;
    int scale = 0;
    bool point = false;
    for (; s < stop; ++s) {
        if (static_cast<unsigned>(*s - '0') < 10) {
            // Leading zeros count as digits too, so "0.001" uses four of the 15. A longer text
            // returns null and goes to std::from_chars.
            if (++count > kMostDigits) return nullptr;
            digits = digits * 10 + (*s - '0');
            // Adds 1 only once the point has been seen. For "-1.689" digits ends as 1689 and scale
            // as 3, and 1689 / 1000 with the sign gives -1.689.
            scale += point;
        } else if (*s == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // An exponent changes the value of the digits already read, so the whole text is left to
    // std::from_chars. A text with no digit, such as "." or "+5", also returns null.
    if (count == 0 || (s < stop && (*s == 'e' || *s == 'E'))) return nullptr;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[scale];
    // The sign is applied to the double, not to the integer, so "-0" keeps its negative zero.
    value = negative ? -magnitude : magnitude;
    return s;
}

// Decimal numbers go straight through std::from_chars (short ones through
// the exact quotient above), which rounds correctly as ky_strtod does;
// everything else (a '+', INF, NaN, numbers out of range, an empty text)
// goes to ky_strtod_wrap for its rules.
double TextWalker::toDouble(const char* begin, const char* stop) {
    const char* s = begin;
    while (s < stop && isBlank(*s)) line += *s++ == '\n';
    double value = 0.0;
    std::from_chars_result quick{readShortDecimal(s, stop, value), std::errc()};
    if (quick.ptr == nullptr) quick = std::from_chars(s, stop, value);
    // std::from_chars reads "inf" and "nan" without an error, hence the extra test for a finite
    // value. These texts and out-of-range ones start again at the same s with kyilStrtod.
    if (quick.ec == std::errc() && std::isfinite(value)) {
        s = quick.ptr;
    } else {
        // kyilStrtod is not told where to stop, so the comparison with stop below also refuses a
        // number that was read beyond the end of its element or attribute.
        char* after = nullptr;
        value = kyilStrtod(s, &after);
        s = after;
    }
    while (s < stop && isBlank(*s)) line += *s++ == '\n';
    // The message quotes the first character that could not be read, whereas toInt quotes the
    // beginning of its text.
    if (s != stop) fail(s, kDoubleError);
    return value;
}

bool BulkParser::readHeader() {
    // The count starts afresh whatever line was passed in, so the cursor has to be at the
    // beginning of the document for the lines to be right.
    line = 1;
    if (!jumpTo("<kyil")) fail(p, "<kyil> element missing");
    if (!jumpTo(">")) fail(p, "end of <kyil> element missing");
    ++p;
    // A failed jump leaves the cursor where it was, so the search for the data element starts from
    // the same place. On success without a header the cursor stands on "<instanceData", where
    // readInstanceData expects it.
    if (!jumpTo("<instanceHeader")) {
        if (!jumpTo("<instanceData")) fail(p, "cannot find the <instanceData> element");
        return true;
    }
    p += std::strlen("<instanceHeader");
    skipBlanks();
    if (consume("/>")) return true;
    if (*p != '>') fail(p, "improperly formed <instanceHeader> element");
    ++p;
    skipBlanks();
    GeneralFileHeader* header = instance->instanceHeader;
    // Each of the five elements may be absent, but the order is fixed. If source came before name,
    // name would be taken as absent, source would be read, and the name left over would fail the
    // test for the header's end tag.
    readHeaderElement("name", header->name);
    readHeaderElement("source", header->source);
    readHeaderElement("description", header->description);
    readHeaderElement("fileCreator", header->fileCreator);
    readHeaderElement("licence", header->licence);
    if (!consume("</instanceHeader")) fail(p, "improperly formed </instanceHeader> element");
    expectClosingBracket("improperly formed </instanceHeader> element");
    return true;
}

void BulkParser::readHeaderElement(const char* name, std::string& field) {
    // An absent element leaves both cursor and field as they were, so the next name is tried at
    // the same place.
    if (*p != '<' || !startsWith(p + 1, name)) return;
    const std::string startText = std::string("improperly formed <") + name + "> element";
    const std::string endText = std::string("improperly formed </") + name + "> element";
    const std::string endTag = std::string("</") + name;
    p += 1 + std::strlen(name);
    skipBlanks();
    if (*p == '/') {
        if (p[1] != '>') fail(p, startText.c_str());
        p += 2;
    } else if (*p == '>') {
        ++p;
        const char* content = p;
        // The jump counts the newlines of the content, so the line counter stands at the end of
        // the text as assignText needs it.
        if (!jumpTo(endTag.c_str())) fail(p, endText.c_str());
        assignText(field, content, p);
        p += endTag.size();
        expectClosingBracket(endText.c_str());
    } else {
        fail(p, startText.c_str());
    }
    // The next call tests for '<' without skipping anything, so the blanks between elements have
    // to be passed here.
    skipBlanks();
}

bool BulkParser::readInstanceData() {
    skipBlanks();
    if (*p != '<') fail(p, "improperly formed <instanceData element");
    if (!startsWith(p + 1, "instanceData")) fail(p, "improperly formed <instanceData> element");
    const char* tag = p;
    const int tagLine = line;
    p += std::strlen("<instanceData");
    skipBlanks();
    if (*p != '>') {
        // Only "<instanceData/>" can be valid here; the grammar pass reads it.
        p = tag;
        line = tagLine;
        return true;
    }
    ++p;
    // The four results are not looked at because a section either succeeds or throws. An absent
    // one leaves its successor's tag at the cursor. A section in another place than this order
    // gives is not read here, and the cursor stops in front of it.
    readVariables();
    readObjectives();
    readConstraints();
    readLinearConstraintCoefficients();
    skipBlanks();
    return true;
}

// The count must be the first attribute, and since nothing but '/' or '>' is accepted after it,
// also the last. The cursor is left on that character for readEmptySection.
int BulkParser::readCount(const SectionText& text) {
    skipBlanks();
    if (!consume(text.countName)) fail(p, text.incorrectCount);
    const int count = intValue();
    if (count < 0) fail(p, text.negativeCount);
    skipBlanks();
    return count;
}

void BulkParser::expectSectionEnd(const SectionText& text) {
    if (!consume(text.endTag)) fail(p, text.cannotFindEnd);
    expectClosingBracket(text.improperEnd);
}

// A section of count 0: "/>" or ">" and its end tag. False for a count
// above 0, which needs its elements.
bool BulkParser::readEmptySection(const SectionText& text, int count) {
    // An element closed by "/>" in spite of a positive count is not refused here but in
    // openSection, which insists on '>'.
    if (count > 0) return false;
    if (*p == '/') {
        if (p[1] != '>') fail(p, text.improperlyClosed);
        p += 2;
        return true;
    }
    if (*p != '>') fail(p, text.improperlyClosed);
    ++p;
    skipBlanks();
    expectSectionEnd(text);
    return true;
}

void BulkParser::openSection(const SectionText& text) {
    if (*p != '>') fail(p, text.noProperClosing);
    ++p;
    skipBlanks();
    // Leaves the cursor on the first element's tag without consuming it; readEntries steps over
    // the tag without testing it again.
    if (!startsWith(p, text.elementTag)) fail(p, text.atLeastOne);
}

// The elements of a section, each standing for mult consecutive entries;
// readOne reads one element into a new entry and returns its mult.
template <class Entry>
void BulkParser::readEntries(const SectionText& text, int count, std::vector<std::unique_ptr<Entry>>& entries,
                             int (BulkParser::*readOne)(Entry&)) {
    // The reservation follows the smaller of the count and what the text could hold: with 600
    // characters left, a count of a million reserves 600 / 6 + 1 = 101 pointers.
    entries.reserve(static_cast<std::size_t>(std::min<std::ptrdiff_t>(count, remaining() / kShortestEntryElement + 1)));
    // Each entry is an object of its own beside its pointer.
    GrowthGate gate(sizeof(Entry) + 2 * sizeof(void*));
    // At the top of each round the cursor stands on an element tag, assured first by openSection
    // and then by the test for another element.
    for (;;) {
        p += std::strlen(text.elementTag);
        auto entry = std::make_unique<Entry>();
        const int mult = (this->*readOne)(*entry);
        skipBlanks();
        const bool another = startsWith(p, text.elementTag);
        // Computed in 64 bits, since a large mult added to the entries so far could overflow an
        // int.
        const std::int64_t reached = static_cast<std::int64_t>(entries.size()) + mult;
        // Tested before the copies are made, so an excessive mult is refused without taking memory
        // for it. With a count of 5, three entries and a mult of 2 reach 5: that is complete,
        // unless another element follows.
        if (reached > count || (reached == count && another)) fail(p, text.lessThan);
        gate.admit(static_cast<std::size_t>(reached));
        entries.push_back(std::move(entry));
        // The copies are made from the vector's element, because the local pointer is empty after
        // the move. A mult of 3 stores the entry read and two copies, which carry the same name
        // and bounds.
        const std::size_t first = entries.size() - 1;
        for (int k = 1; k < mult; ++k) entries.push_back(copyOf(*entries[first]));
        if (!another) {
            if (reached < count) fail(p, text.greaterThan);
            expectSectionEnd(text);
            return;
        }
    }
}

void BulkParser::closeEmptyElement(const EmptyElementText& text) {
    if (*p == '/') {
        if (p[1] != '>') fail(p, text.incorrectEnd);
        p += 2;
        return;
    }
    // Relies on the caller having seen '/' or '>' at the cursor; the bracket is stepped over
    // untested.
    ++p;
    skipBlanks();
    if (!consume(text.endTag)) fail(p, text.endMissing);
    expectClosingBracket(text.endMissingGreaterThan);
}

int BulkParser::readVariable(Variable& variable) {
    bool nameSeen = false, typeSeen = false, lbSeen = false, ubSeen = false, multSeen = false;
    int mult = 1;
    // Attributes may come in any order. The first letter picks the candidate and attributeName
    // checks the rest. What is not given keeps the value that the new Variable started with.
    for (;;) {
        switch (*p) {
        case '/':
        case '>':
            closeEmptyElement(kVarEnd);
            return mult;
        case ' ': case '\t': case '\r': case '\n':
            skipBlanks();
            break;
        case 'n':
            attributeName("name", "error in variables name attribute", nameSeen, "too many variable name attributes");
            variable.name = textValue();
            break;
        case 't': {
            attributeName("type", "error in variables type attribute", typeSeen, "too many variable type attributes");
            const Span type = attributeValue();
            // The empty value needs this test, as its begin is the closing quote. Otherwise the
            // first letter alone decides the type.
            const char letter = type.begin == type.end ? '\0' : *type.begin;
            if (!isVariableType(letter)) fail(type.begin, "variable type not recognized");
            countLines(type.begin, type.end);
            variable.type = letter;
            // Without a ub attribute, a variable of this type thus has the upper bound 1.
            if (letter == 'B') variable.ub = 1.0;
            break;
        }
        case 'l':
            attributeName("lb", "error in variables lower bound attribute", lbSeen, "too many variable lb attributes");
            variable.lb = doubleValue();
            break;
        case 'u':
            attributeName("ub", "error in variables upper bound attribute", ubSeen, "too many variable ub attributes");
            variable.ub = doubleValue();
            break;
        case 'm':
            attributeName("mult", "error in variables mult attribute", multSeen, "too many variable mult attributes");
            mult = multValue();
            break;
        default:
            // The NUL lands here as well, so a text that ends inside a tag is refused instead of
            // keeping the loop going.
            fail(p, kInvalidAttribute);
        }
    }
}

int BulkParser::readConstraint(Constraint& constraint) {
    bool nameSeen = false, constantSeen = false, lbSeen = false, ubSeen = false, multSeen = false;
    int mult = 1;
    // The same loop as in readVariable, over the attributes of a con element; the NUL is again
    // refused by the default branch.
    for (;;) {
        switch (*p) {
        case '/':
        case '>':
            closeEmptyElement(kConEnd);
            return mult;
        case ' ': case '\t': case '\r': case '\n':
            skipBlanks();
            break;
        case 'n':
            attributeName("name", "error in constraints name attribute", nameSeen, "too many con name attributes");
            constraint.name = textValue();
            break;
        case 'c':
            attributeName("constant", "error in constraint constant attribute", constantSeen,
                          "too many con constant attributes");
            constraint.constant = doubleValue();
            break;
        case 'l':
            attributeName("lb", "error in constraint lb attribute", lbSeen, "too many con lb attributes");
            constraint.lb = doubleValue();
            break;
        case 'u':
            attributeName("ub", "error in constraint ub attribute", ubSeen, "too many con ub attributes");
            constraint.ub = doubleValue();
            break;
        case 'm':
            attributeName("mult", "error in constraints mult attribute", multSeen, "too many con mult attributes");
            mult = multValue();
            break;
        default:
            fail(p, kInvalidAttribute);
        }
    }
}

int BulkParser::readObjective(Objective& objective) {
    bool constantSeen = false, maxOrMinSeen = false, multSeen = false, coefCountSeen = false, nameSeen = false,
         weightSeen = false;
    int mult = 1;
    for (;;) {
        switch (*p) {
        case '/':
            if (p[1] != '>') fail(p, "incorrect end of <obj> element");
            // Its coefficients would keep the placeholder index -1.
            if (objective.numberOfObjCoef > 0)
                fail(p, "numberOfObjCoef is positive, but the <obj> element has no <coef> children");
            p += 2;
            return mult;
        case '>':
            ++p;
            // The number of children to read comes from numberOfObjCoef, which is known by now
            // because all attributes stand before the bracket. With none declared, nothing is read
            // and the end tag must follow.
            readCoefficients(objective);
            skipBlanks();
            if (!consume("</obj")) fail(p, "</obj> element missing");
            expectClosingBracket("</obj> element missing");
            return mult;
        case ' ': case '\t': case '\r': case '\n':
            skipBlanks();
            break;
        case 'c':
            attributeName("constant", "error in objective constant attribute", constantSeen,
                          "too many obj constant attributes");
            objective.constant = doubleValue();
            break;
        case 'w':
            attributeName("weight", "error in objective weight attribute", weightSeen,
                          "too many obj weight attributes");
            objective.weight = doubleValue();
            break;
        case 'n':
            // The attributes name and numberOfObjCoef share their first letter, so the second
            // decides. Below, maxOrMin and mult are told apart in the same way.
            if (p[1] == 'u') {
                attributeName("numberOfObjCoef", "error in objective numberOfObjCoef attribute", coefCountSeen,
                              "too many obj numberOfObjCoef attributes");
                readCoefficientCount(objective);
            } else {
                attributeName("name", "error in objective name attribute", nameSeen, "too many obj name attributes");
                objective.name = textValue();
            }
            break;
        case 'm':
            if (p[1] == 'a') {
                attributeName("maxOrMin", "error in objective maxOrMin attribute", maxOrMinSeen,
                              "too many obj maxOrMin attributes");
                // Spelled out instead of using textValue because the refusal has to point at the
                // beginning of the value, which only the Span still knows.
                const Span sense = attributeValue();
                countLines(sense.begin, sense.end);
                assignText(objective.maxOrMin, sense.begin, sense.end);
                if (objective.maxOrMin != "max" && objective.maxOrMin != "min")
                    fail(sense.begin, "maxOrMin attribute in objective must be a max or min");
            } else {
                attributeName("mult", "error in objective mult attribute", multSeen, "too many obj mult attributes");
                mult = multValue();
            }
            break;
        default:
            fail(p, kInvalidAttribute);
        }
    }
}

// The coefficient entries (index -1, value 0) are made as soon as their
// count is read; each needs a coef element of its own, so the count is
// checked against the rest of the text first.
void BulkParser::readCoefficientCount(Objective& objective) {
    const Span value = attributeValue();
    const int count = toInt(value.begin, value.end);
    if (count < 0) fail(value.begin, "numberOfObjCoef cannot be negative");
    // Leaves the objective without a coefficient array, which readCoefficients and copyOf take as
    // nothing to do.
    if (count == 0) return;
    if (data->variables->numberOfVariables == 0)
        fail(value.begin, "we have zero variables, but have objective function coefficients");
    // With 210 characters left after the attribute, at most 210 / 21 = 10 elements fit, so a count
    // of 11 is refused before anything is allocated.
    if (count > remaining() / kShortestCoef)
        fail(value.begin, "numberOfObjCoef asks for more <coef> elements than the rest of the text can hold");
    // The slots begin as null and the count is set before the objects are made, so an allocation
    // that fails in the loop leaves no slot with an indeterminate pointer.
    objective.coef = new ObjCoef*[count]();
    objective.numberOfObjCoef = count;
    for (int j = 0; j < count; ++j) objective.coef[j] = new ObjCoef();
}

// Fills slots that readCoefficientCount has made, and reads exactly as many coef elements as there
// are slots. An additional one fails in readObjective, which expects the end tag there.
void BulkParser::readCoefficients(Objective& objective) {
    const int variableCount = data->variables->numberOfVariables;
    for (int j = 0; j < objective.numberOfObjCoef; ++j) {
        ObjCoef& coefficient = *objective.coef[j];
        skipBlanks();
        if (!consume("<coef")) fail(p, "improper <coef> element");
        skipBlanks();
        if (!consume("idx")) fail(p, "incorrect idx attribute in objective function <idx> tag");
        const Span index = attributeValue();
        coefficient.idx = toInt(index.begin, index.end);
        // With 3 variables the indexes 0, 1 and 2 are accepted. Repeated indexes are not compared
        // with each other; each keeps its own slot.
        if (coefficient.idx < 0 || coefficient.idx >= variableCount)
            fail(index.begin, "objective coefficient index out of range");
        expectClosingBracket("incorrect <coef> element");
        const char* text = p;
        while (*p != '<' && *p != '\0') ++p;
        if (*p != '<') fail(p, "improper </coef> tag");
        coefficient.value = toDouble(text, p);
        if (!consume("</coef")) fail(p, "improper </coef> element");
        expectClosingBracket("incorrect </coef> element");
    }
}

// A section of entries: its count (optional for objectives, where a bare
// start tag means one), then the elements, moved into the model's slots
// once all are read.
template <class Entry>
bool BulkParser::readSection(const SectionText& text, bool countOptional, int (BulkParser::*readOne)(Entry&),
                             Entry**& slots, int& slotCount) {
    skipBlanks();
    // An absent section is no error and leaves the model's slots and count unchanged, as does a
    // section of count 0 further down.
    if (!consume(text.startTag)) return true;
    skipBlanks();
    // Stays in force only for a bare "<objectives>", where the cursor is already on the bracket.
    // As soon as anything else follows the name, the count has to be given.
    int count = 1;
    if (!countOptional || *p != '>') {
        count = readCount(text);
        if (readEmptySection(text, count)) return true;
    }
    openSection(text);
    std::vector<std::unique_ptr<Entry>> entries;
    readEntries(text, count, entries, readOne);
    // Done last, so that an exception while reading finds the entries still owned by the vector,
    // which frees them. The count needs no comparison here, because readEntries returns only when
    // exactly that many were read.
    slots = newSlotsFrom(entries);
    slotCount = count;
    return true;
}

bool BulkParser::readVariables() {
    Variables* variables = data->variables;
    // The second argument makes the count compulsory; readObjectives alone passes true.
    return readSection(kVariablesText, false, &BulkParser::readVariable, variables->var, variables->numberOfVariables);
}

bool BulkParser::readObjectives() {
    Objectives* objectives = data->objectives;
    return readSection(kObjectivesText, true, &BulkParser::readObjective, objectives->obj,
                       objectives->numberOfObjectives);
}

bool BulkParser::readConstraints() {
    Constraints* constraints = data->constraints;
    return readSection(kConstraintsText, false, &BulkParser::readConstraint, constraints->con,
                       constraints->numberOfConstraints);
}

bool BulkParser::readLinearConstraintCoefficients() {
    skipBlanks();
    if (!consume("<linearConstraintCoefficients")) return true;
    skipBlanks();
    if (!consume("numberOfValues"))
        fail(p, "incorrect numberOfValues attribute in <linearConstraintCoefficients> tag");
    const int count = intValue();
    if (count >= 1 && data->variables->numberOfVariables == 0)
        fail(p, "we have zero variables, but A matrix coefficients");
    if (count < 1) fail(p, "the number of nonlinear nonzeros must be positive");
    LinearConstraintCoefficients* matrix = data->linearConstraintCoefficients;
    // Stored before the lists are read because each of them is measured against it: the last start
    // entry, the number of indexes and the number of values.
    matrix->numberOfValues = count;
    skipBlanks();
    if (*p == '/') {
        if (p[1] == '>') fail(p, "numberOfValues positive, but there are no values");
        fail(p, "the linearConstraintCoefficients element does not have a proper closing");
    }
    if (*p != '>') fail(p, "the <linearConstraintCoefficients> element does not have a proper closing");
    ++p;
    // The starts come first as readIndexes checks their number, and the storage order is not known
    // until it is seen which index list follows.
    if (!readStart()) fail(p, "error processing <start> element");
    const char* const both = "cannot store by both row and column";
    // When the column list does not stand here, readList has passed only blanks, so the row list
    // can be tried at the same place. Whichever is found, the other one right after it is refused.
    if (readColIdx()) {
        skipBlanks();
        if (startsWith(p, kRowIdxText.startTag)) fail(p, both);
    } else {
        if (!readRowIdx()) fail(p, "must have either RowIdx or ColIdx");
        skipBlanks();
        if (startsWith(p, kColIdxText.startTag)) fail(p, both);
    }
    if (!readValue()) fail(p, "could not parse <value> element");
    skipBlanks();
    if (!consume("</linearConstraintCoefficients")) fail(p, "cannot find </linearConstraintCoefficients> tag");
    expectClosingBracket("improperly formed </linearConstraintCoefficients> tag");
    return true;
}

// One number list: its start tag, el children or one base64BinaryData
// element, its end tag. prepare runs before the array is made. The array
// goes to the model once the list is complete; false when the list's
// element does not stand at the cursor.
template <class T, class Prepare>
bool BulkParser::readList(const ListText& text, std::int64_t capacity, T*& array, int& count, Prepare prepare) {
    skipBlanks();
    if (!consume(text.startTag)) return false;
    expectClosingBracket(text.improperStart);
    skipBlanks();
    // Collected locally, so a list that fails halfway leaves the caller's array pointer and count
    // as they were.
    std::vector<T> entries;
    int sizeOf = 0;
    std::string base64;
    if (startsWith(p, "<el")) {
        prepare();
        readElEntries(text, capacity, entries);
    } else if (readBase64(sizeOf, base64)) {
        // The sizeOf attribute must be right before decoding, as the bytes are cut into elements
        // of sizeof(T) below.
        if (sizeOf != text.base64Size) fail(p, text.base64SizeWrong);
        prepare();
        const std::string bytes = Base64::decodeb64(base64.c_str());
        const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
        // Sixteen decoded bytes make 4 ints or 2 doubles. The decoded length alone sets the number
        // of entries here, without regard to capacity, so the callers must compare the count
        // afterwards.
        entries.resize(bytes.size() / sizeof(T));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The typed null pointer only selects the overload. Elements are put together byte by
            // byte, so the decoded string needs no particular alignment.
            entries[i] = readLittleEndian(raw + i * sizeof(T), static_cast<T*>(nullptr));
            showDecoded(entries[i]);
        }
    } else {
        fail(p, text.noData);
    }
    if (!consume(text.endTag)) fail(p, text.cannotFindEnd);
    expectClosingBracket(text.improperEnd);
    array = newArrayFrom(entries);
    count = static_cast<int>(entries.size());
    return true;
}

// The hot loop of the bulk pass: one el per entry in a document written
// by a modelling tool.
template <class T>
void BulkParser::readElEntries(const ListText& text, std::int64_t capacity, std::vector<T>& entries) {
    // Like the reservation for sections: the capacity comes from declared counts, so it is limited
    // by how many el elements the rest of the text could hold. Runs written with mult may still
    // make the vector grow beyond this.
    entries.reserve(static_cast<std::size_t>(std::min<std::int64_t>(capacity, remaining() / kShortestEl + 1)));
    GrowthGate gate(3 * sizeof(T));   // a growing vector briefly holds three times its data
    do {
        // Steps over the three characters of "<el", which readList has seen for the first round
        // and the loop condition for the later ones.
        p += 3;
        int mult = 1;
        // With incr left at 0, a mult repeats the same number.
        T incr = 0;
        if (*p != '>') readElAttributes(text, mult, incr);
        ++p;
        skipBlanks();
        const char* number = p;
        while (!stopsText(*p)) ++p;
        if (*p != '<') fail(p, "cannot find an </el>");
        // Comes before anything is stored, so a huge mult costs no memory. With a capacity of 4
        // and three entries held, a mult of 2 would make 5 and is refused.
        if (static_cast<std::int64_t>(entries.size()) + mult > capacity) fail(number, text.exceeds);
        gate.admit(entries.size() + static_cast<std::size_t>(mult));
        const T first = numberBetween<T>(number, p);
        entries.push_back(first);
        // Starts at 1 because the first entry is already stored. A first value of 0 with mult 3
        // and incr 2 gives 0, 2, 4.
        for (int k = 1; k < mult; ++k) entries.push_back(runEntry(first, k, incr));
        // The characters are tested from left to right and the test ends at the first mismatch, so
        // a NUL stops it before anything behind the text is read. The loop condition works the
        // same way.
        if (p[1] != '/' || p[2] != 'e' || p[3] != 'l') fail(p, "cannot find an </el>");
        p += 4;
        expectClosingBracket("improperly formed </el> tag");
        skipBlanks();
    } while (p[0] == '<' && p[1] == 'e' && p[2] == 'l');
}

// Leaves mult and incr at the caller's defaults when they are not given, and the cursor on '>',
// which the caller then steps over. The increment is read as a T, so an int list refuses a
// fractional one.
template <class T>
void BulkParser::readElAttributes(const ListText& text, int& mult, T& incr) {
    bool multSeen = false, incrSeen = false;
    for (;;) {
        switch (*p) {
        case '>':
            return;
        case ' ': case '\t': case '\r': case '\n':
            skipBlanks();
            break;
        case 'm':
            attributeName("mult", text.multMisspelt, multSeen, "too many el mult attributes");
            mult = multValue();
            break;
        case 'i':
            attributeName("incr", text.incrMisspelt, incrSeen, "too many el incr attributes");
            incr = numberValue<T>();
            break;
        case '/':
            fail(p, "improperly formed <el> tag");
        default:
            fail(p, kInvalidAttribute);
        }
    }
}

bool BulkParser::readStart() {
    LinearConstraintCoefficients* matrix = data->linearConstraintCoefficients;
    IntVector* start = matrix->start;
    // Either storage order may still follow, so the larger dimension decides: 3 variables and 2
    // constraints allow up to 4 entries. The sum is made in 64 bits because adding 1 to the
    // largest int would overflow.
    const std::int64_t capacity =
        std::int64_t(std::max(data->variables->numberOfVariables, data->constraints->numberOfConstraints)) + 1;
    int count = 0;
    if (!readList(kStartText, capacity, start->el, count, [] {})) return false;
    // Kept for readIndexes, which compares it with the dimension that the index list implies.
    matrix->numberOfStartEntries = count;
    start->numberOfEl = count;
    const int* starts = start->el;
    // The test for an empty list must come first, or the index would be -1.
    if (count == 0 || starts[count - 1] != matrix->numberOfValues)
        fail(p, "the value of the last start element is not equal to numberOfValues");
    // Together with the check of the last entry, this puts every start between 0 and
    // numberOfValues. With 5 values the starts 0, 2, 2, 5 describe lines of 2, 0 and 3 entries;
    // equal neighbours are an empty line.
    if (starts[0] < 0 || !std::is_sorted(starts, starts + count))
        fail(p, "<start> entries must be at least 0 and must not decrease");
    return true;
}

bool BulkParser::readIndexes(const IndexListText& text, bool columnMajor) {
    LinearConstraintCoefficients* matrix = data->linearConstraintCoefficients;
    const int variables = data->variables->numberOfVariables;
    const int constraints = data->constraints->numberOfConstraints;
    // With 3 variables and 2 constraints, row indexes need 4 start entries and must be 0 or 1;
    // column indexes need 3 start entries and must lie between 0 and 2.
    const int majorLines = columnMajor ? variables : constraints;
    const int minorLines = columnMajor ? constraints : variables;
    IntVector* indexes = columnMajor ? matrix->rowIdx : matrix->colIdx;
    IntVector* other = columnMajor ? matrix->colIdx : matrix->rowIdx;
    int count = 0;
    auto startsMatch = [&] {
        // Passed to readList as its preparation, so it runs only when this list is really there.
        // An absent list must not fail, since the other one may follow.
        if (matrix->numberOfStartEntries != std::int64_t(majorLines) + 1) fail(p, text.startCountWrong);
    };
    if (!readList(*text.list, matrix->numberOfValues, indexes->el, count, startsMatch)) return false;
    indexes->numberOfEl = count;
    // The matrix is held in one order at a time. An index array left from the other order is freed
    // and its pointer cleared, so that it cannot be taken for part of this matrix or freed twice.
    delete[] other->el;
    other->el = nullptr;
    other->numberOfEl = 0;
    matrix->start->numberOfEl = majorLines + 1;
    // Can happen only for a base64 list; el entries beyond this number are already refused by the
    // capacity.
    if (count > matrix->numberOfValues) fail(p, text.moreThanDeclared);
    if (count < matrix->numberOfValues) fail(p, text.fewerThanDeclared);
    const int* entries = indexes->el;
    // The bound is the dimension that the starts do not run over. With 2 constraints a row index
    // of 2 is refused.
    if (std::any_of(entries, entries + count, [minorLines](int i) { return i < 0 || i >= minorLines; }))
        fail(p, text.outOfRange);
    return true;
}

bool BulkParser::readValue() {
    LinearConstraintCoefficients* matrix = data->linearConstraintCoefficients;
    int count = 0;
    // The declared number of values is also the capacity, so as with the indexes only a base64
    // list can be too long when the count is compared.
    if (!readList(kValueText, matrix->numberOfValues, matrix->value->el, count, [] {})) return false;
    matrix->value->numberOfEl = matrix->numberOfValues;
    if (count < matrix->numberOfValues) fail(p, "numberOfLinearCoefficients greater than number of values found");
    if (count > matrix->numberOfValues) fail(p, "numberOfLinearCoefficients less than the number of values found");
    return true;
}

bool TextWalker::readBase64(int& sizeOf, std::string& text) {
    // Returning false leaves the cursor and both results untouched, which readList and parseBase64
    // take to mean that no such element stands here.
    if (!startsWith(p, "<base64BinaryData")) return false;
    p += std::strlen("<base64BinaryData");
    skipBlanks();
    const char* const sizeWrong = "incorrect sizeOf attribute in <base64BinaryData> element";
    if (!consume("sizeOf")) fail(p, sizeWrong);
    sizeOf = intValue();
    if (sizeOf < 1) fail(p, sizeWrong);
    expectClosingBracket("<base64BinaryData> element does not have a proper closing >");
    const char* begin = p;
    while (!stopsText(*p)) ++p;
    const char* const problem = " problem with <base64BinaryData> element";
    if (*p != '<') fail(p, problem);
    // The encoded text may be broken over several lines, and the loop above does not count them.
    countLines(begin, p);
    // The text is handed over still encoded, with its blanks and line breaks; readList decodes it.
    text.assign(begin, p);
    if (!consume("</base64BinaryData")) fail(p, problem);
    expectClosingBracket("</base64BinaryData> element does not have a proper closing >");
    skipBlanks();
    return true;
}

// Runs one routine of the walk from the cursor and hands the cursor and
// the line count back.
template <class Routine>
bool walk(const char** cursor, KyInstance* instance, int* line, Routine routine) {
    BulkParser parser(*cursor, instance, *line);
    // If the routine throws, the two assignments after it are skipped, and the caller's cursor and
    // line keep their old values. What earlier steps have put into the instance stays there.
    const bool result = routine(parser);
    *cursor = parser.p;
    *line = parser.line;
    return result;
}

} // namespace

double kyilStrtod(const char* text, char** end) {
    // An infinity becomes the largest finite double of the same sign, so a bound read from the
    // text is never infinite. NaN passes unchanged, because isinf is false for it.
    const double value = ky_strtod_wrap(text, end);
    return std::isinf(value) ? std::copysign(std::numeric_limits<double>::max(), value) : value;
}

// Like the other exported functions, takes a cursor into a NUL-terminated text.
bool parseInstanceHeader(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readHeader(); });
}

bool parseInstanceData(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readInstanceData(); });
}

bool parseVariables(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readVariables(); });
}

bool parseObjectives(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readObjectives(); });
}

bool parseConstraints(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readConstraints(); });
}

// Variables and constraints must be in the instance by now, because their counts are the
// dimensions of the matrix.
bool parseLinearConstraintCoefficients(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line,
                [](BulkParser& parser) { return parser.readLinearConstraintCoefficients(); });
}

// The objective must exist and already have its coefficient slots; their number decides how many
// elements are read. The index is used as it comes.
bool parseObjCoef(const char** cursor, int objective, KyInstance* instance, int* line) {
    Objective* target = instance->instanceData->objectives->obj[objective];
    return walk(cursor, instance, line, [target](BulkParser& parser) {
        parser.readCoefficients(*target);
        return true;
    });
}

// Called alone, it needs numberOfValues in the matrix beforehand, since the last start entry is
// compared with it.
bool parseStart(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readStart(); });
}

// Depends on parseStart having stored its number of entries. On success the column index array is
// dropped, and parseColIdx does the reverse.
bool parseRowIdx(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readRowIdx(); });
}

bool parseColIdx(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readColIdx(); });
}

bool parseValue(const char** cursor, KyInstance* instance, int* line) {
    return walk(cursor, instance, line, [](BulkParser& parser) { return parser.readValue(); });
}

char* parseBase64(const char** cursor, int* sizeOf, int* line) {
    TextWalker walker(*cursor, *line);
    std::string text;
    // On null the cursor and the line are as before, and sizeOf has not been set.
    if (!walker.readBase64(*sizeOf, text)) return nullptr;
    // The caller owns the copy, which is still encoded, and has to release it with delete[]. The
    // extra character is for the NUL.
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    *cursor = walker.p;
    *line = walker.line;
    return copy;
}

// The number must fill the whole range apart from blanks around it. On a refusal the exception
// leaves the caller's line counter unchanged; atofmod1 behaves the same.
int atoimod1(int* line, const char* start, const char* end) {
    TextWalker walker(start, end, *line);
    const int value = walker.toInt(start, end);
    *line = walker.line;
    return value;
}

double atofmod1(int* line, const char* start, const char* end) {
    TextWalker walker(start, end, *line);
    const double value = walker.toDouble(start, end);
    *line = walker.line;
    return value;
}

// Reports and counts in one step, so it must be called once for each character passed. A carriage
// return is not counted, which makes a CR LF pair one line.
bool isnewline(int c, int* line) {
    if (c != '\n') return false;
    ++*line;
    return true;
}

// Always throws; the walker's fail is declared never to return and depends on it.
void kyilerror_wrapper(const char* position, int* line, const char* message) {
    std::string context;
    // Near the end of the text fewer than 20 characters remain, and the NUL ends the excerpt
    // there.
    for (int i = 0; i < 20 && position[i] != '\0'; ++i) context += position[i];
    throw ErrorClass(std::string("PARSER ERROR:  Input is either not valid or well formed: ") + message + "\n" +
                     "Here are " + std::to_string(20) +
                     " characters currently being pointed to in the input string: " + context + "\n" +
                     "See line number: " + std::to_string(*line) + "\n");
}
