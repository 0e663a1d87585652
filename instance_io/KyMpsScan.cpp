#include "instance_io/KyMpsScan.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include <coin/CoinMpsIO.hpp>

namespace {

// Section cards that, coming first, make the reader leave the MPS form.
const char* const kNumericFormStarts[] = {"ROW",    "COLUMN",   "RHS",      "RANGES",  "BOUNDS",
                                          "ENDATA", "QSECTION", "CSECTION", "QUADOBJ", "SOS"};

// Columns (from 0) where the reader splits a fixed field at 8 characters.
const std::size_t kFixedFieldStarts[] = {14, 39};
const std::size_t kFixedFieldLength = 8;

const std::size_t kLongestTabbedCard = 80;

// Bound types that take no value.
const char* const kBoundsWithoutValue[] = {"FR", "MI", "PL", "BV"};

bool startsWith(const std::string& card, const char* word)
{
    return card.compare(0, std::char_traits<char>::length(word), word) == 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The card as the reader keeps it.
std::string cleaned(const char* card, std::size_t length)
{
    const char* end = std::find_if(card, card + length, [](char c) {
        return static_cast<unsigned char>(c) < ' ' && c != '\t';
    });
    while (end != card && isBlank(end[-1]))
        --end;
    return std::string(card, end);
}

// The blank-separated fields of a card that holds at least one.
std::vector<MpsCardScan::Field> fieldsOf(const std::string& card)
{
    std::vector<MpsCardScan::Field> fields;
    std::size_t at = card.find_first_not_of(" \t");
    while (at != std::string::npos) {
        const std::size_t end = std::min(card.find_first_of(" \t", at), card.size());
        fields.push_back({at, card.substr(at, end - at)});
        at = card.find_first_not_of(" \t", end);
    }
    return fields;
}

// The reader copies each field into a buffer of COIN_MAX_FIELD_LENGTH.
std::size_t longestField(const std::string& card)
{
    std::size_t longest = 0;
    for (const MpsCardScan::Field& field : fieldsOf(card))
        longest = std::max(longest, field.text.size());
    return longest;
}

// Once past an RHS section the reader lays out a BOUNDS card holding a tab,
// comments and section cards too, in an 80-character buffer; the line as
// served counts, up to its line end.
bool tabbedTooLong(const std::string& piece)
{
    const std::size_t end = piece.find_last_not_of("\r\n");
    return end != std::string::npos && end >= kLongestTabbedCard && piece.find('\t') != std::string::npos;
}

bool isNumber(const std::string& field)
{
    char* end = nullptr;
    std::strtod(field.c_str(), &end);
    return end != field.c_str() && *end == '\0';
}

std::string atLine(unsigned long line)
{
    return "cannot be read: line " + std::to_string(line);
}

}  // namespace

std::string MpsCardScan::refusal(const char* card, std::size_t length, unsigned long line)
{
    const std::string kept = cleaned(card, length);
    if (section_ == Section::Bounds && tabbedTooLong(std::string(card, length)))
        return atLine(line) + " in BOUNDS holds a tab and is longer than " + std::to_string(kLongestTabbedCard) +
               " characters";
    if (kept.empty() || kept[0] == '*' || kept[0] == '#')
        return std::string();
    if (longestField(kept) >= COIN_MAX_FIELD_LENGTH)
        return atLine(line) + " has a field of " + std::to_string(COIN_MAX_FIELD_LENGTH) + " characters or more";
    if (kept[0] != ' ' && section_ == Section::Bounds && kept.find('\t') != std::string::npos)
        return atLine(line) + " ends BOUNDS with a section card that holds a tab";
    if (kept[0] != ' ')
        return sectionRefusal(kept, line);
    const std::vector<Field> fields = fieldsOf(kept);
    // Only a bound of a type without a value may end in a long name.
    const bool boundWithoutValue = section_ == Section::Bounds && fields.front().start == 1 &&
                                   std::any_of(std::begin(kBoundsWithoutValue), std::end(kBoundsWithoutValue),
                                               [&fields](const char* type) { return fields.front().text == type; });
    const std::string refused = boundWithoutValue ? std::string() : fixedFieldRefusal(fields.back(), line);
    if (!refused.empty())
        return refused;
    if (section_ == Section::Columns)
        return columnsRefusal(kept, line);
    return section_ == Section::Sos ? sosRefusal(kept, line) : std::string();
}

std::string MpsCardScan::sectionRefusal(const std::string& card, unsigned long line)
{
    if (section_ == Section::BeforeName &&
        std::any_of(std::begin(kNumericFormStarts), std::end(kNumericFormStarts),
                    [&card](const char* word) { return startsWith(card, word); }))
        return atLine(line) + " starts a section before the NAME line";
    if (startsWith(card, "COLUMN"))
        return openOnce(Section::Columns, "COLUMNS", line);
    else if (startsWith(card, "BOUNDS"))
        section_ = Section::Bounds;
    else if (startsWith(card, "SOS"))
        return openOnce(Section::Sos, "SOS", line);
    else
        section_ = Section::Other;
    return std::string();
}

std::string MpsCardScan::columnsRefusal(const std::string& card, unsigned long line)
{
    const std::vector<Field> fields = fieldsOf(card);
    // The reader looks for a marker anywhere on the card.
    if (card.find("MARKER") != std::string::npos &&
        (card.find("'SOSORG'") != std::string::npos || card.find("'SOSEND'") != std::string::npos))
        return atLine(line) + " marks a special ordered set in COLUMNS; such sets are read only from an SOS section";
    // The reader opens a column at a new name on a card it takes.
    const bool marker = fields.size() >= 2 && startsWith(fields[1].text, "'MARKER'");
    if (!marker && fields.size() >= 3 && isNumber(fields[2].text) && fields[0].text != lastColumn_) {
        lastColumn_ = fields[0].text;
        ++columns_;
    }
    return std::string();
}

std::string MpsCardScan::fixedFieldRefusal(const Field& last, unsigned long line)
{
    const bool fixedStart = std::find(std::begin(kFixedFieldStarts), std::end(kFixedFieldStarts), last.start) !=
                            std::end(kFixedFieldStarts);
    if (!fixedStart || last.text.size() <= kFixedFieldLength)
        return std::string();
    return atLine(line) + " ends in a name of more than 8 characters at column " + std::to_string(last.start + 1) +
           " with no value after it";
}

// The reader counts columns, and keeps the sets and each set's entries in
// arrays as long as the column count, over a single section of each kind.
std::string MpsCardScan::openOnce(Section section, const char* name, unsigned long line)
{
    if (std::find(opened_.begin(), opened_.end(), section) != opened_.end())
        return atLine(line) + " starts a second " + name + " section";
    opened_.push_back(section);
    section_ = section;
    return std::string();
}

std::string MpsCardScan::sosRefusal(const std::string& card, unsigned long line)
{
    if (startsWith(card, " S1") || startsWith(card, " S2")) {
        setEntries_ = 0;
        return std::string();
    }
    if (setEntries_ == 0 && ++sets_ > columns_)
        return atLine(line) + " opens more special ordered sets than there are columns (" +
               std::to_string(columns_) + ")";
    // Like a COLUMNS card, a card holds a name and value pair for every two
    // fields after the first.
    setEntries_ += std::max<std::size_t>(1, (fieldsOf(card).size() - 1) / 2);
    if (setEntries_ <= columns_)
        return std::string();
    return atLine(line) + " puts more entries in a special ordered set than there are columns (" +
           std::to_string(columns_) + ")";
}
