/*
 * Walks one prefix-form expression with an explicit stack in place of recursion. scanNlExpression
 * runs a short-lived ExpressionScan, which pulls lines from the caller's NlBodyLines and treats
 * each as a node. An operator pushes the number of operands it still awaits onto open_; a finished
 * leaf counts the top down and pops what is complete. The scan ends when the stack is empty or
 * when a line fits no operand.
 */
#include "instance_io/KynlExpressions.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// How an operator takes its operands in the library's table: a fixed
// count, a count on the next line, or a piecewise-linear term (a count k
// on the next line, 2k - 1 numbers, then one operand).
enum class Takes { Unknown, One, Two, Three, List, PiecewiseLinear };

// Codes below 76 as the library reads them; the rest are its own.
Takes operandsOfCode(long long code)
{
    switch (code) {
    case 13: case 14: case 15: case 16: case 34: case 37: case 38: case 39: case 40: case 41: case 42:
    case 43: case 44: case 45: case 46: case 47: case 49: case 50: case 51: case 52: case 53:
        return Takes::One;
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 20: case 21: case 22: case 23: case 24:
    case 28: case 29: case 30: case 48: case 55: case 56: case 57: case 58: case 62: case 63: case 66:
    case 67: case 68: case 69: case 73:
        return Takes::Two;
    case 35: case 65: case 72: return Takes::Three;
    case 11: case 12: case 54: case 59: case 60: case 61: case 70: case 71: case 74: case 75: return Takes::List;
    case 64: return Takes::PiecewiseLinear;
    default: return Takes::Unknown;
    }
}

class ExpressionScan {
public:
    ExpressionScan(NlBodyLines& lines, const std::string& segment,
                   const std::function<void(const std::string&)>& onVariable)
        : lines_(lines), segment_(segment), onVariable_(onVariable)
    {
    }

    long long run()
    {
        // The stack is also empty before the first node, so the test comes last. For o0, n1, v0 it
        // goes {2}, {1}, {} and three nodes are counted.
        do {
            std::string line = lines_.nextOf(segment_);
            ++nodes_;
            if (!node(line)) {
                lines_.putBack(std::move(line));
                return nodes_;
            }
        } while (!open_.empty());
        return nodes_;
    }

private:
    // One node; false for a line that begins no operand.
    bool node(const std::string& line)
    {
        switch (line.empty() ? '\0' : line[0]) {
        // An operator skips operandDone here; it counts as a finished operand only once its own
        // last operand arrives.
        case 'o': return line.size() > 1 && operatorNode(line);
        case 'v': onVariable_(line); break;
        case 'n': number(line); break;
        case 'l': integer(line); break;
        case 's': break;
        case 'h': text(line); break;
        case 'f':
            lines_.fail("calls an imported function in line " + std::to_string(lines_.lineNumber()) + " (" +
                        line.substr(0, 40) + "); it declares none, and none is ever loaded");
        default: return false;
        }
        operandDone();
        return true;
    }

    bool operatorNode(const std::string& line)
    {
        std::size_t at = 1;
        const std::optional<long long> code = nextIntegerField(line, at);
        if (!code)
            return false;
        const Takes takes = operandsOfCode(*code);
        if (takes == Takes::Unknown)
            lines_.fail("uses operator code " + line.substr(1, 20) + ", which nl files do not hold");
        // The cast relies on the order of Takes: Unknown holds 0, so One, Two and Three equal
        // their operand counts.
        long long operands = static_cast<long long>(takes);   // One to Three
        if (takes == Takes::List || takes == Takes::PiecewiseLinear) {
            std::string countLine = lines_.nextOf(segment_);
            at = 0;
            const std::optional<long long> count = nextIntegerField(countLine, at);
            if (!count || *count < 1) {
                lines_.putBack(std::move(countLine));
                // Nothing was pushed. If an outer operator is still open, the next pass takes the
                // count line as a node, and a line such as 0 then ends the scan.
                return true;   // the library refuses the count
            }
            // A list waits for its whole count. A piecewise-linear term has its numbers consumed
            // right here, before the push, so one operand remains.
            operands = takes == Takes::List ? *count : 1;
            if (takes == Takes::PiecewiseLinear)
                breakpointsAndSlopes(*count);
        }
        open_.push_back(operands);
        // Tested after the push, so exactly kNlMaxDepth open operators still pass.
        if (static_cast<long long>(open_.size()) > kNlMaxDepth)
            lines_.fail("nests its expressions and defined variables more than " + std::to_string(kNlMaxDepth) +
                        " deep");
        return true;
    }

    // The 2 count - 1 numbers of a piecewise-linear term.
    void breakpointsAndSlopes(long long count)
    {
        // One number first, then two for each further step: a count of 3 reads 1 + 2 * 2 = 5
        // lines.
        number(lines_.nextOf(segment_));
        for (long long k = 1; k < count; ++k) {
            number(lines_.nextOf(segment_));
            number(lines_.nextOf(segment_));
        }
    }

    // A finished operand completes the operators it was the last of.
    void operandDone()
    {
        // A popped operator is itself an operand of the one below, so the countdown carries
        // outward: {2, 1} becomes {2}, then {1}, and stops.
        while (!open_.empty() && --open_.back() == 0)
            open_.pop_back();
    }

    void number(const std::string& line)
    {
        std::size_t at = 1;
        const std::optional<NlField> value = nextRealField(line, at);
        if (value && refusedNumber(value->value, false))
            lines_.refuseNumber("the number", value->text, value->value, segment_);
    }

    void integer(const std::string& line)
    {
        std::size_t at = 1;
        const std::optional<long long> value = nextIntegerField(line, at);
        // Parsed wider than an int so that the limits can be compared: l2147483648 is refused,
        // l-2147483648 passes.
        if (value && (*value < INT_MIN || *value > INT_MAX))
            lines_.fail("has the integer \"" + line.substr(1, 30) + "\" in line " +
                        std::to_string(lines_.lineNumber()) + " (its " + segment_ + " segment), beyond an int");
    }

    // "h<length>:<characters>": the characters may hold line ends.
    void text(const std::string& line)
    {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            return;
        // Characters still to come after this line. For h5:ab that is 5 - 2 = 3; a next line cd
        // takes 2 plus 1 for the line break, which leaves 0.
        long long left = std::strtoll(line.c_str() + 1, nullptr, 10) - static_cast<long long>(line.size() - colon - 1);
        while (left > 0)
            left -= static_cast<long long>(lines_.nextOf(segment_).size()) + 1;
    }

    // The three references belong to the caller, so a scan must not outlive the call that made it.
    NlBodyLines& lines_;
    const std::string& segment_;
    const std::function<void(const std::string&)>& onVariable_;
    std::vector<long long> open_;   // operands still to come, per open operator
    long long nodes_ = 0;
};

}  // namespace

long long scanNlExpression(NlBodyLines& lines, const std::string& segment,
                           const std::function<void(const std::string&)>& onVariable)
{
    return ExpressionScan(lines, segment, onVariable).run();
}
