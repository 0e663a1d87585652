#include "instance_io/KynlHeader.h"

#include "foundation/KyErrorClass.h"
#include "instance_io/KynlInput.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include <unistd.h>

namespace {

const int kHeaderLines = 10;
// The library reads the first 79 characters of a header line; it takes no
// number from the rest.
const std::size_t kReadPartOfLine = 79;
// Far beyond any header line a modelling tool writes (numbers and a comment).
const std::size_t kLongestHeaderLine = 4096;
// The library takes at most this many options on the first line.
const long kMaxOptions = 9;

// How many leading integers the library asks of header lines 2 to 10, and
// how many it reads at most.
struct LineRule {
    std::size_t minimum;
    std::size_t maximum;
};
// Line 7 holds five integers when line 5 gives the nonlinear variables in
// both constraints and objectives, two in the older form without that count.
const LineRule kLineRules[kHeaderLines - 1] = {{3, 6}, {2, 6}, {2, 2}, {2, 3}, {2, 4},
                                               {5, 5}, {2, 2}, {2, 2}, {5, 5}};
const LineRule kOlderLine7 = {2, 2};

class HeaderFailure {
public:
    explicit HeaderFailure(const std::string& fileName) : file_("The nl file " + fileName) {}

    [[noreturn]] void fail(const std::string& what) const { throw ErrorClass(file_ + " " + what); }
    void require(bool holds, const std::string& what) const
    {
        if (!holds)
            fail("has a bad header: " + what);
    }

private:
    std::string file_;
};

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The library's reader skips, between numbers, every byte up to a blank
// and every byte from 0x80 (a char is signed here), except a carriage
// return, which ends what it reads of a line.
bool isBlank(char c)
{
    const auto value = static_cast<signed char>(c);
    return value < 0 || (value > 0 && value <= ' ' && c != '\r');
}

// The leading integers of a line as the library takes them: blanks, an
// optional sign and digits, until something else comes. A value beyond
// an int is reported as LLONG_MAX.
std::vector<long long> leadingIntegers(const std::string& line, std::size_t maximum)
{
    std::vector<long long> values;
    std::size_t at = 0;
    while (values.size() < maximum) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        bool negative = at < line.size() && line[at] == '-';
        std::size_t digits = at + ((at < line.size() && (line[at] == '-' || line[at] == '+')) ? 1 : 0);
        if (digits >= line.size() || !std::isdigit(static_cast<unsigned char>(line[digits])))
            break;
        long long value = 0;
        for (at = digits; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at)
            value = value > INT_MAX ? value : value * 10 + (line[at] - '0');
        values.push_back(value > INT_MAX ? LLONG_MAX : (negative ? -value : value));
    }
    return values;
}

// One line with its line end; false (with what was read in line) when
// the file ends first, which cuts a header line.
bool readLine(std::istream& in, std::string& line, const HeaderFailure& failure)
{
    line.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n')
            return true;
        if (c == '\0')
            failure.fail("holds a NUL byte at offset " + std::to_string(static_cast<long long>(in.tellg()) - 1));
        if (line.size() == kLongestHeaderLine)
            failure.fail("has a header line longer than " + std::to_string(kLongestHeaderLine) + " characters");
        line += static_cast<char>(c);
    }
    return false;
}

void checkFirstLine(const std::string& line, const HeaderFailure& failure)
{
    if (!line.empty() && line[0] == 'b')
        failure.fail("is a binary nl file; only text nl files are read");
    if (line.empty() || line[0] != 'g')
        failure.fail("is not a text nl file: its first line does not begin with g");
    // The library takes the option count with strtol, as here.
    long options = std::strtol(line.substr(0, kReadPartOfLine).c_str() + 1, nullptr, 10);
    failure.require(options <= kMaxOptions, "line 1 asks for " + std::to_string(options) +
                                                " options, more than " + std::to_string(kMaxOptions));
}

// Stores line k's integers (k from 2) into the fields, in order, and
// returns how many the line held.
std::size_t takeLine(const std::string& line, int k, std::initializer_list<int*> fields,
                     const HeaderFailure& failure, const LineRule& rule)
{
    std::vector<long long> values = leadingIntegers(line.substr(0, kReadPartOfLine), rule.maximum);
    failure.require(values.size() >= rule.minimum,
                    "line " + std::to_string(k) + " holds " + std::to_string(values.size()) +
                        " integers, it needs " + std::to_string(rule.minimum));
    auto field = fields.begin();
    for (long long value : values) {
        failure.require(value >= INT_MIN && value <= INT_MAX,
                        "line " + std::to_string(k) + " holds a number beyond an int");
        **field++ = static_cast<int>(value);
    }
    return values.size();
}

std::size_t takeLine(const std::string& line, int k, std::initializer_list<int*> fields,
                     const HeaderFailure& failure)
{
    return takeLine(line, k, fields, failure, kLineRules[k - 2]);
}

void parseCountLines(const std::vector<std::string>& lines, NlHeader& h, const HeaderFailure& failure)
{
    takeLine(lines[1], 2, {&h.variables, &h.constraints, &h.objectives, &h.ranges, &h.equations, &h.logicalConstraints}, failure);
    int unused[3];
    takeLine(lines[2], 3, {&h.nonlinearConstraints, &h.nonlinearObjectives, &h.complementarities, &unused[0], &unused[1], &unused[2]}, failure);
    takeLine(lines[3], 4, {&h.nonlinearNetworkConstraints, &h.linearNetworkConstraints}, failure);
    const bool olderForm =
        takeLine(lines[4], 5, {&h.nonlinearInConstraints, &h.nonlinearInObjectives, &h.nonlinearInBoth}, failure) < 3;
    int flags = 0;
    takeLine(lines[5], 6, {&h.networkVariables, &h.importedFunctions, &h.arithmetic, &flags}, failure);
    takeLine(lines[6], 7, {&h.binaryVariables, &h.integerVariables, &h.integerNonlinearInBoth, &h.integerNonlinearInConstraints, &h.integerNonlinearInObjectives}, failure, olderForm ? kOlderLine7 : kLineRules[5]);
    if (olderForm)
        h.nonlinearInBoth = -1;   // unknown, as the library has it
    takeLine(lines[7], 8, {&h.jacobianNonzeros, &h.gradientNonzeros}, failure);
    takeLine(lines[8], 9, {&h.maxRowNameLength, &h.maxColNameLength}, failure);
    takeLine(lines[9], 10, {&h.definedInBoth, &h.definedInConstraints, &h.definedInObjectives, &h.definedOnceInConstraints, &h.definedOnceInObjectives}, failure);
}

void checkCounts(const NlHeader& h, long long bodyBytes, const HeaderFailure& failure)
{
    for (int count : {h.constraints, h.objectives, h.ranges, h.logicalConstraints, h.nonlinearConstraints, h.nonlinearObjectives, h.complementarities, h.nonlinearNetworkConstraints,
                      h.linearNetworkConstraints, h.nonlinearInConstraints, h.nonlinearInObjectives, h.networkVariables, h.importedFunctions, h.binaryVariables, h.integerVariables, h.integerNonlinearInBoth, h.integerNonlinearInConstraints,
                      h.integerNonlinearInObjectives, h.jacobianNonzeros, h.gradientNonzeros, h.maxRowNameLength, h.maxColNameLength, h.definedInBoth, h.definedInConstraints,
                      h.definedInObjectives, h.definedOnceInConstraints, h.definedOnceInObjectives})
        failure.require(count >= 0, "a negative count");
    failure.require(h.variables > 0, "it declares " + std::to_string(h.variables) + " variables");
    failure.require(h.equations >= -1 && h.ranges + static_cast<long long>(h.equations) <= h.constraints,
                    "more ranges and equations than constraints");
    failure.require(h.nonlinearConstraints <= h.constraints && h.nonlinearNetworkConstraints + static_cast<long long>(h.linearNetworkConstraints) <= h.constraints,
                    "more nonlinear or network constraints than constraints");
    failure.require(h.nonlinearObjectives <= h.objectives, "more nonlinear objectives than objectives");
    failure.require(h.arithmetic >= 0 && h.arithmetic <= 2, "unknown arithmetic " + std::to_string(h.arithmetic));

    const long long nonlinear = std::max(h.nonlinearInConstraints, h.nonlinearInObjectives);
    failure.require(h.nonlinearInBoth >= -1 && h.nonlinearInBoth <= std::min(h.nonlinearInConstraints, h.nonlinearInObjectives) && h.integerNonlinearInBoth <= std::max(h.nonlinearInBoth, 0) && h.integerNonlinearInConstraints <= h.nonlinearInConstraints &&
                        h.integerNonlinearInObjectives <= h.nonlinearInObjectives,
                    "inconsistent counts of nonlinear variables");
    failure.require(nonlinear + h.networkVariables + h.binaryVariables + h.integerVariables <= h.variables,
                    "more nonlinear, network, binary and integer variables than variables");

    // Every variable, constraint, objective, matrix entry, gradient entry
    // and defined variable takes at least one line of the body.
    long long needed = 0;
    for (long long count : {h.variables, h.constraints, h.objectives, h.jacobianNonzeros, h.gradientNonzeros, h.definedInBoth, h.definedInConstraints, h.definedInObjectives, h.definedOnceInConstraints, h.definedOnceInObjectives})
        needed += count;
    if (needed > bodyBytes)
        failure.fail("is shorter than its header's counts need (is it cut?)");
}

// The names of the imported functions the F segments declare ("F0 1 -1 name").
std::string importedFunctionNames(std::istream& body)
{
    std::string names;
    std::string line;
    while (std::getline(body, line)) {
        if (line.size() < 2 || line[0] != 'F' || !std::isdigit(static_cast<unsigned char>(line[1])))
            continue;
        std::size_t name = line.find_last_of(" \t");
        if (name == std::string::npos)
            continue;
        names += (names.empty() ? "" : ", ") + line.substr(name + 1);
    }
    return names;
}

}  // namespace

std::string nlFileToOpen(const std::string& name)
{
    // Asked without opening: opening a FIFO would wait for a writer.
    for (const std::string& candidate : {name + ".nl", endsWith(name, ".nl") ? name : std::string()})
        if (!candidate.empty() && access(candidate.c_str(), R_OK) == 0)
            return candidate;
    return "";
}

NlHeader readNlHeader(const std::string& path, const std::string& fileName)
{
    HeaderFailure failure(fileName);
    NlInput input(path, fileName);
    std::istream& in = input.stream();
    std::vector<std::string> lines;
    long long headerBytes = 0;
    std::string line;
    while (static_cast<int>(lines.size()) < kHeaderLines && readLine(in, line, failure)) {
        headerBytes += static_cast<long long>(line.size()) + 1;
        lines.push_back(line);
    }
    if (lines.empty() && line.empty())
        failure.fail("is empty");
    checkFirstLine(lines.empty() ? line : lines[0], failure);
    if (static_cast<int>(lines.size()) < kHeaderLines)
        failure.fail("ends inside its header, in line " + std::to_string(lines.size() + 1) + " of " +
                     std::to_string(kHeaderLines));
    NlHeader header;
    header.headerBytes = headerBytes;
    parseCountLines(lines, header, failure);

    checkCounts(header, input.size() - headerBytes, failure);
    if (header.logicalConstraints > 0)
        failure.fail("holds " + std::to_string(header.logicalConstraints) + " logical constraints, which an instance cannot hold");
    if (header.complementarities > 0)
        failure.fail("holds " + std::to_string(header.complementarities) +
                     " complementarity conditions, which an instance cannot hold");
    if (header.importedFunctions > 0) {
        in.clear();
        in.seekg(headerBytes);
        std::string names = importedFunctionNames(in);
        failure.fail("declares " + std::to_string(header.importedFunctions) + " imported functions" +
                     (names.empty() ? "" : " (" + names + ")") + ", which this program never loads");
    }
    return header;
}
