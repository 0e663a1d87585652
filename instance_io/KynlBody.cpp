/*
 * Hands out the body of a text nl file line by line and parses number fields out of those lines.
 * The line and byte counts of the header seed the counters, so reported positions count from the
 * start of the file. A line given back is served again before the stream is touched. The field
 * parsers keep no state: the caller's position carries from one call to the next.
 */
#include "instance_io/KynlBody.h"

#include "foundation/KyErrorClass.h"

#include <cstdlib>

NlBodyLines::NlBodyLines(std::istream& in, const std::string& fileName, long long headerLines,
                         long long headerBytes)
    : in_(in), file_("The nl file " + fileName), lineNumber_(headerLines), offset_(headerBytes)
{
}

bool NlBodyLines::next(std::string& line)
{
    // Already counted and checked when first read, so neither is repeated.
    if (given_) {
        line = std::move(*given_);
        given_.reset();
        return true;
    }
    if (!std::getline(in_, line))
        return false;
    ++lineNumber_;
    const std::size_t nul = line.find('\0');
    // offset_ is still the line's start: 100 with the NUL at index 4 reports 104.
    if (nul != std::string::npos)
        fail("holds a NUL byte at offset " + std::to_string(offset_ + static_cast<long long>(nul)));
    // The extra byte is the newline that getline drops.
    offset_ += static_cast<long long>(line.size()) + 1;
    return true;
}

std::string NlBodyLines::nextOf(const std::string& segment)
{
    std::string line;
    if (!next(line))
        fail("ends inside its " + segment + " segment");
    return line;
}

void NlBodyLines::putBack(std::string line)
{
    // Holds one line; another given back before next() replaces it.
    given_ = std::move(line);
}

void NlBodyLines::fail(const std::string& what) const
{
    throw ErrorClass(file_ + " " + what);
}

void NlBodyLines::refuseNumber(const std::string& field, std::string_view text, double value,
                               const std::string& segment) const
{
    fail("has " + field + " \"" + std::string(text) + "\" in line " + std::to_string(lineNumber_) + " (its " +
         segment + " segment), which is " + (std::isnan(value) ? "not a number" : "infinite"));
}

std::optional<NlField> nextRealField(const std::string& line, std::size_t& at)
{
    if (at >= line.size())
        return std::nullopt;
    const char* begin = line.c_str() + at;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin)
        return std::nullopt;
    // For " 3.5 7" from 0, end is at 4 and first becomes 1: the text is "3.5" and at moves to 4.
    std::size_t first = 0;
    while (begin + first < end && (begin[first] == ' ' || begin[first] == '\t'))
        ++first;
    at += static_cast<std::size_t>(end - begin);
    return NlField{value, std::string_view(begin + first, static_cast<std::size_t>(end - begin) - first)};
}

std::optional<long long> nextIntegerField(const std::string& line, std::size_t& at)
{
    if (at >= line.size())
        return std::nullopt;
    const char* begin = line.c_str() + at;
    char* end = nullptr;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin)
        return std::nullopt;
    // "12.5" gives 12 and leaves at on ".5".
    at += static_cast<std::size_t>(end - begin);
    return value;
}
