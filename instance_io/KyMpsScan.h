#pragma once

#include <cstddef>
#include <string>

// Looks at each card CoinMpsIO's card reader is about to take, in file
// order, for the shapes that crash the library rather than give an error:
//
// - a first section card other than NAME (ROWS, COLUMNS, ENDATA, ...) sends
//   the reader into an undocumented numeric form that trusts its counts,
//   reads an unfilled buffer when the file ends there and asserts on the
//   indexes it reads;
// - in COLUMNS, a last field that starts in column 15 or 40 and is longer
//   than 8 characters makes the fixed-field split step through a null
//   pointer. A well-formed line always has a value after those fields.
//
// A card is what the reader takes: the piece of a line one gets() serves,
// cut at a control character other than a tab, without trailing blanks.
class MpsCardScan {
public:
    // Empty when the card may be handed over; else why not, naming the
    // card's line in the file.
    std::string refusal(const char* card, std::size_t length, unsigned long line);

private:
    enum class Section { BeforeName, Columns, Other };

    std::string sectionRefusal(const std::string& card, unsigned long line);
    static std::string columnsRefusal(const std::string& card, unsigned long line);

    Section section_ = Section::BeforeName;
};
