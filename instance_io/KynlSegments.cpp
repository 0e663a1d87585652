#include "foundation/KyErrorClass.h"
#include "instance_io/KynlHeader.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

// Segment header lines begin with their letter and a number; lines of
// expressions begin with a lower-case letter (v for a variable), lines of
// the other bodies with a number.
bool opensSegment(const std::string& line, char letter)
{
    return line.size() > 1 && line[0] == letter && std::isdigit(static_cast<unsigned char>(line[1]));
}

// The kinds of defined variables in their order: used in constraints and
// objectives, in constraints only, in objectives only, in one constraint,
// in one objective.
enum class Use { Both, Constraints, Objectives, OneConstraint, OneObjective };

// Where a reference stands: in the body of constraint or objective `index`,
// or in the definition of a defined variable of kind `use` (with its row).
struct Place {
    enum Kind { Other, Constraint, Objective, Definition } kind = Other;
    int index = 0;
    Use use = Use::Both;
    int self = -1;   // the definition being read
};

const long long kFirstLibraryCode = 76;

class SegmentScan {
public:
    SegmentScan(std::istream& body, const NlHeader& header, const std::string& fileName)
        : body_(body),
          header_(header),
          file_("The nl file " + fileName),
          entriesPerColumn_(static_cast<std::size_t>(header.variables), 0),
          definedRow_(static_cast<std::size_t>(definedVariables()), -1)
    {
    }

    void run()
    {
        std::string line;
        for (long long offset = header_.headerBytes; std::getline(body_, line);
             offset += static_cast<long long>(line.size()) + 1) {
            const std::size_t nul = line.find('\0');
            if (nul != std::string::npos)
                fail("holds a NUL byte at offset " + std::to_string(offset + static_cast<long long>(nul)));
            if (line.empty())
                continue;
            if (opensSegment(line, 'v'))
                reference(line, numbers(line, 1));
            else if (opensSegment(line, 'o'))
                operatorCode(line);
            else if (std::string("CLOVFSJGdxrbk").find(line[0]) != std::string::npos)
                segment(line);
        }
        if (defined_ < definedVariables())
            fail("lacks defined variable " + std::to_string(header_.variables + defined_) + " (its V segment)");
        checkColumns();
    }

private:
    void segment(const std::string& line)
    {
        place_ = Place();
        if (opensSegment(line, 'k'))
            columnCounts(line);
        else if (opensSegment(line, 'J'))
            jacobianEntries(line);
        else if (opensSegment(line, 'G'))
            entries(line, header_.variables, "an objective gradient entry");
        else if (opensSegment(line, 'V'))
            definition(line);
        else if (opensSegment(line, 'C'))
            place_ = {Place::Constraint, static_cast<int>(numbers(line, 1)[0]), Use::Both};
        else if (opensSegment(line, 'O'))
            place_ = {Place::Objective, static_cast<int>(numbers(line, 1)[0]), Use::Both};
    }

    // Codes from 76 up are the library's own (it gives x^c, x^2 and c^x
    // these when it reads a power); a file holding one would be read into
    // nodes without their operands.
    void operatorCode(const std::string& line) const
    {
        if (numbers(line, 1)[0] >= kFirstLibraryCode)
            fail("uses operator code " + line.substr(1, 20) + ", which nl files do not hold");
    }

    Use useOf(int d) const
    {
        int end = header_.definedInBoth;
        if (d < end)
            return Use::Both;
        if (d < (end += header_.definedInConstraints))
            return Use::Constraints;
        if (d < (end += header_.definedInObjectives))
            return Use::Objectives;
        if (d < (end += header_.definedOnceInConstraints))
            return Use::OneConstraint;
        return Use::OneObjective;
    }

    // Where the nl library takes a defined variable of each kind: those of
    // one row only in that row (their row counted from 1) and in later
    // definitions for it; a definition refers only to earlier ones.
    bool mayUse(int d) const
    {
        const Use use = useOf(d);
        const int row = definedRow_[static_cast<std::size_t>(d)];
        switch (place_.kind) {
        case Place::Constraint:
            return use == Use::Both || use == Use::Constraints || (use == Use::OneConstraint && row == place_.index + 1);
        case Place::Objective:
            return use == Use::Both || use == Use::Objectives || (use == Use::OneObjective && row == place_.index + 1);
        case Place::Definition:
            switch (place_.use) {
            case Use::Both: return use == Use::Both;
            case Use::Constraints: return use == Use::Both || use == Use::Constraints;
            case Use::Objectives: return use == Use::Both || use == Use::Objectives;
            case Use::OneConstraint:
                return use == Use::Both || use == Use::Constraints || (use == Use::OneConstraint && row == place_.index);
            case Use::OneObjective:
                return use == Use::Both || use == Use::Objectives || (use == Use::OneObjective && row == place_.index);
            }
            return false;
        case Place::Other: return true;
        }
        return false;
    }

    // A variable named in an expression or a definition's linear term.
    void reference(const std::string& line, const std::vector<long long>& values)
    {
        if (values.empty() || values[0] < 0 || values[0] >= header_.variables + definedVariables())
            fail("refers to a variable outside its variables and defined variables: " + line.substr(0, 40));
        const long long d = values[0] - header_.variables;
        if (d >= 0 && (d >= defined_ || d == place_.self || !mayUse(static_cast<int>(d))))
            fail("uses defined variable " + std::to_string(values[0]) + " where it is not defined for use");
    }

    // "V<variable> <linear terms> <row>": the definitions come in order;
    // those of one row name it (from 1), in order of their rows.
    void definition(const std::string& line)
    {
        const std::vector<long long> head = numbers(line, 1);
        const long long d = head.empty() ? -1 : head[0] - header_.variables;
        if (head.size() < 3 || d != defined_ || d >= definedVariables() || head[1] < 0 || head[1] > header_.variables + definedVariables())
            fail("has a defined variable out of order or outside its count: " + line.substr(0, 40));
        const Use use = useOf(static_cast<int>(d));
        int row = 0;
        if (use == Use::OneConstraint || use == Use::OneObjective) {
            const int rows = use == Use::OneConstraint ? header_.constraints : header_.objectives;
            const int previous = d > 0 && useOf(static_cast<int>(d) - 1) == use ? definedRow_[static_cast<std::size_t>(d) - 1] : 1;
            if (head[2] < previous || head[2] > rows)
                fail("has a defined variable for a row it does not have: " + line.substr(0, 40));
            row = static_cast<int>(head[2]);
        }
        definedRow_[static_cast<std::size_t>(d)] = row;
        place_ = {Place::Definition, row, use};
        // Its linear terms and expression refer only to earlier definitions.
        for (long long t = 0; t < head[1]; ++t) {
            const std::string term = nextLine("V");
            reference(term, numbers(term, 0));
        }
        ++defined_;
        place_.self = static_cast<int>(d);
    }

    [[noreturn]] void fail(const std::string& what) const { throw ErrorClass(file_ + " " + what); }

    int definedVariables() const
    {
        return header_.definedInBoth + header_.definedInConstraints + header_.definedInObjectives +
               header_.definedOnceInConstraints + header_.definedOnceInObjectives;
    }

    // The integers of a line after its first character.
    static std::vector<long long> numbers(const std::string& line, std::size_t from)
    {
        std::vector<long long> values;
        const char* at = line.c_str() + from;
        char* end = nullptr;
        for (long long value = std::strtoll(at, &end, 10); end != at; value = std::strtoll(at, &end, 10)) {
            values.push_back(value);
            at = end;
        }
        return values;
    }

    std::string nextLine(const char* segment)
    {
        std::string line;
        if (!std::getline(body_, line))
            fail("ends inside its " + std::string(segment) + " segment");
        return line;
    }

    // "k<n - 1>", then the start of each column after the first.
    void columnCounts(const std::string& line)
    {
        if (sawColumnCounts_)
            fail("has two column-count segments (k)");
        sawColumnCounts_ = true;
        const std::vector<long long> count = numbers(line, 1);
        if (count.empty() || count[0] != header_.variables - 1)
            fail("has a column-count segment (k) that does not count its variables");
        starts_.assign(1, 0);
        for (int j = 1; j < header_.variables; ++j) {
            const std::vector<long long> start = numbers(nextLine("k"), 0);
            if (start.empty() || start[0] < starts_.back() || start[0] > header_.jacobianNonzeros)
                fail("has column counts (its k segment) that do not add up to its " +
                     std::to_string(header_.jacobianNonzeros) + " Jacobian nonzeros");
            starts_.push_back(start[0]);
        }
        starts_.push_back(header_.jacobianNonzeros);
    }

    // "J<row> <count>", then count lines "<variable> <value>".
    void jacobianEntries(const std::string& line)
    {
        for (long long variable : entries(line, header_.variables, "a Jacobian entry"))
            ++entriesPerColumn_[static_cast<std::size_t>(variable)];
    }

    // "<letter><index> <count>" and count lines each naming a variable
    // below the limit; returns the variables.
    std::vector<long long> entries(const std::string& line, long long limit, const std::string& what)
    {
        const std::vector<long long> head = numbers(line, 1);
        if (head.size() < 2 || head[1] < 0 || head[1] > header_.jacobianNonzeros + header_.gradientNonzeros + limit)
            fail("has a bad segment line: " + line.substr(0, 40));
        std::vector<long long> variables;
        for (long long k = 0; k < head[1]; ++k) {
            const std::vector<long long> entry = numbers(nextLine(line.substr(0, 1).c_str()), 0);
            if (entry.empty() || entry[0] < 0 || entry[0] >= limit)
                fail("has " + what + " outside its variables");
            variables.push_back(entry[0]);
        }
        return variables;
    }

    // The library puts each Jacobian entry at its column's next place.
    void checkColumns() const
    {
        if (!sawColumnCounts_) {
            for (int count : entriesPerColumn_)
                if (count > 0)
                    fail("has Jacobian entries (J) without column counts (k)");
            return;
        }
        for (std::size_t j = 0; j < entriesPerColumn_.size(); ++j)
            if (entriesPerColumn_[j] != starts_[j + 1] - starts_[j])
                fail("has " + std::to_string(entriesPerColumn_[j]) + " Jacobian entries (J) in column " +
                     std::to_string(j) + ", where its column counts (k) give " +
                     std::to_string(starts_[j + 1] - starts_[j]));
    }

    std::istream& body_;
    const NlHeader& header_;
    std::string file_;
    bool sawColumnCounts_ = false;
    std::vector<long long> starts_;
    std::vector<int> entriesPerColumn_;
    std::vector<int> definedRow_;   // the row (from 1) of a one-row definition
    int defined_ = 0;               // definitions read so far
    Place place_;
};

}  // namespace

void checkNlSegments(const std::string& path, const NlHeader& header, const std::string& fileName)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ErrorClass("The nl file " + fileName + " cannot be opened");
    in.seekg(header.headerBytes);
    SegmentScan(in, header, fileName).run();
}
