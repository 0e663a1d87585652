#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Looks at each card CoinMpsIO's card reader is about to take, in file
// order, for the shapes that crash the library rather than give an error:
//
// - a field as long as the reader's field buffers overflows them;
// - a first section card other than NAME (ROWS, COLUMNS, ENDATA, ...) sends
//   the reader into an undocumented numeric form that trusts its counts,
//   reads an unfilled buffer when the file ends there and asserts on the
//   indexes it reads;
// - on a data card (but a bound with its type), a last field that starts
//   in column 15 or 40 and is longer than 8 characters makes the
//   fixed-field split step through a null pointer. A well-formed card
//   always has a value after such a field;
// - in COLUMNS, a marker line opening or closing a special ordered set
//   ('SOSORG', 'SOSEND') makes the reader end the process;
// - in BOUNDS, any card with a tab longer than 80 characters fails an
//   assertion, and a section card with a tab is laid out as a bound whose
//   message reads a wild pointer;
// - a second COLUMNS or SOS section, more sets than the file has columns,
//   and a set of more entries than that, write past the reader's arrays.
//
// A card is what the reader takes: the piece of a line one gets() serves,
// cut at a control character other than a tab, without trailing blanks.
class MpsCardScan {
public:
    // Empty when the card may be handed over; else why not, naming the
    // card's line in the file.
    std::string refusal(const char* card, std::size_t length, unsigned long line);

    struct Field {
        std::size_t start;
        std::string text;
    };

private:
    enum class Section { BeforeName, Columns, Bounds, Sos, Other };

    std::string sectionRefusal(const std::string& card, unsigned long line);
    std::string columnsRefusal(const std::string& card, unsigned long line);
    static std::string fixedFieldRefusal(const Field& last, unsigned long line);
    std::string openOnce(Section section, const char* name, unsigned long line);
    std::string sosRefusal(const std::string& card, unsigned long line);

    Section section_ = Section::BeforeName;
    std::string lastColumn_;
    unsigned long columns_ = 0;   // as the reader counts them
    unsigned long sets_ = 0;   // that have entries
    unsigned long setEntries_ = 0;
    std::vector<Section> opened_;
};
