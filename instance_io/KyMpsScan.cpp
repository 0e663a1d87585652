#include "instance_io/KyMpsScan.h"

#include <algorithm>
#include <iterator>

namespace {

// Section cards that, coming first, make the reader leave the MPS form.
const char* const kNumericFormStarts[] = {"ROW",    "COLUMN",   "RHS",      "RANGES",  "BOUNDS",
                                          "ENDATA", "QSECTION", "CSECTION", "QUADOBJ", "SOS"};

// Columns (from 0) where the reader splits a fixed field at 8 characters.
const std::size_t kFixedFieldStarts[] = {14, 39};
const std::size_t kFixedFieldLength = 8;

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

std::string atLine(unsigned long line)
{
    return "cannot be read: line " + std::to_string(line);
}

}  // namespace

std::string MpsCardScan::refusal(const char* card, std::size_t length, unsigned long line)
{
    const std::string kept = cleaned(card, length);
    if (kept.empty() || kept[0] == '*' || kept[0] == '#')
        return std::string();
    if (kept[0] != ' ')
        return sectionRefusal(kept, line);
    return section_ == Section::Columns ? columnsRefusal(kept, line) : std::string();
}

std::string MpsCardScan::sectionRefusal(const std::string& card, unsigned long line)
{
    if (section_ == Section::BeforeName &&
        std::any_of(std::begin(kNumericFormStarts), std::end(kNumericFormStarts),
                    [&card](const char* word) { return startsWith(card, word); }))
        return atLine(line) + " starts a section before the NAME line";
    section_ = startsWith(card, "COLUMN") ? Section::Columns : Section::Other;
    return std::string();
}

std::string MpsCardScan::columnsRefusal(const std::string& card, unsigned long line)
{
    const std::size_t lastField = card.find_last_of(" \t") + 1;
    const bool fixedStart = std::find(std::begin(kFixedFieldStarts), std::end(kFixedFieldStarts), lastField) !=
                            std::end(kFixedFieldStarts);
    if (!fixedStart || card.size() - lastField <= kFixedFieldLength)
        return std::string();
    return atLine(line) + " ends in a name of more than 8 characters at column " + std::to_string(lastField + 1) +
           " with no value after it";
}
