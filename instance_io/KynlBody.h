#pragma once

#include <istream>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

// The body of a text nl file read line by line, counting lines and bytes
// from the file's first, so that failures can say where they are. A line
// holding a NUL byte is refused at its offset.
class NlBodyLines {
public:
    NlBodyLines(std::istream& in, const std::string& fileName, long long headerLines, long long headerBytes);

    // The next line; false at the end of the file.
    bool next(std::string& line);
    // The next line, which the segment still needs: fails at the end.
    std::string nextOf(const std::string& segment);
    // Gives the line just read back, to be read again next.
    void putBack(std::string line);

    long long lineNumber() const { return lineNumber_; }
    [[noreturn]] void fail(const std::string& what) const;
    // Fails for a number field that is NaN or infinite where that is not
    // allowed (see refusedNumber), naming the field, its text and its line.
    [[noreturn]] void refuseNumber(const std::string& field, std::string_view text, double value,
                                   const std::string& segment) const;

private:
    std::istream& in_;
    std::string file_;
    long long lineNumber_;
    long long offset_;
    std::optional<std::string> given_;
};

// A number field of a line read as the nl library reads it (strtod after
// blanks) from position at, which moves past it; nullopt when there is
// none. The text is a view into the line.
struct NlField {
    double value;
    std::string_view text;
};

inline bool refusedNumber(double value, bool infinityAllowed)
{
    return std::isnan(value) || (std::isinf(value) && !infinityAllowed);
}
std::optional<NlField> nextRealField(const std::string& line, std::size_t& at);
// An integer field (strtol); beyond a long it is clamped, as strtol does.
std::optional<long long> nextIntegerField(const std::string& line, std::size_t& at);
