#include "foundation/KyErrorClass.h"
#include "instance_io/KynlBody.h"
#include "instance_io/KynlExpressions.h"
#include "instance_io/KynlHeader.h"
#include "instance_io/KynlInput.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Segment header lines begin with their letter and a number (b and r
// with nothing after the letter); the lines of their bodies begin with a
// number.
bool opensSegment(const std::string& line, char letter)
{
    return line.size() > 1 && line[0] == letter && std::isdigit(static_cast<unsigned char>(line[1]));
}

bool opensPlainSegment(const std::string& line, char letter)
{
    return !line.empty() && line[0] == letter && (line.size() == 1 || !std::isdigit(static_cast<unsigned char>(line[1])));
}

// The kinds of defined variables in their order: used in constraints and
// objectives, in constraints only, in objectives only, in one constraint,
// in one objective.
enum class Use { Both, Constraints, Objectives, OneConstraint, OneObjective };

bool ofOneRow(Use use)
{
    return use == Use::OneConstraint || use == Use::OneObjective;
}

// Where a reference stands: in the body of a constraint or an objective,
// or in the definition of a defined variable of kind `use`.
struct Place {
    enum Kind { Other, Constraint, Objective, Definition } kind = Other;
    Use use = Use::Both;
    int self = -1;   // the definition being read
};

// A bound line: its type, then the lower and upper bound (0), the upper
// (1), the lower (2), nothing (3), or the one value of both (4).
struct BoundFields {
    const char* first;
    const char* second;
};

BoundFields boundFieldsOf(long long type)
{
    switch (type) {
    case 0: return {"the lower bound", "the upper bound"};
    case 1: return {"the upper bound", nullptr};
    case 2: return {"the lower bound", nullptr};
    case 4: return {"the fixed value", nullptr};
    default: return {nullptr, nullptr};
    }
}

// A missing lower or upper bound may be written as -inf or +inf; a fixed
// value, or an infinity on the other side, may not.
bool infinityAllowed(const char* field, double value)
{
    return (field == std::string_view("the lower bound") && value < 0) ||
           (field == std::string_view("the upper bound") && value > 0);
}

class SegmentScan {
public:
    SegmentScan(std::istream& body, const NlHeader& header, const std::string& fileName)
        : lines_(body, fileName, 10, header.headerBytes),   // the body follows the ten header lines
          header_(header),
          entriesPerColumn_(static_cast<std::size_t>(header.variables), 0)
    {
    }

    long long run()
    {
        std::string line;
        while (lines_.next(line))
            if (!line.empty())
                segment(line);
        if (defined_ < definedVariables())
            fail("lacks defined variable " + std::to_string(header_.variables + defined_) + " (its V segment)");
        checkColumns();
        return nodes_;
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
            entries(line, header_.variables, "an objective gradient entry", "the objective coefficient");
        else if (opensSegment(line, 'V'))
            definition(line);
        else if (opensSegment(line, 'C'))
            rowBody(line, Place::Constraint);
        else if (opensSegment(line, 'O'))
            rowBody(line, Place::Objective);
        else if (opensSegment(line, 'x'))
            startingValues(line, "the starting value of variable ");
        else if (opensSegment(line, 'd'))
            startingValues(line, "the starting dual value of constraint ");
        else if (opensPlainSegment(line, 'b'))
            bounds("variable ", header_.variables, "b");
        else if (opensPlainSegment(line, 'r'))
            bounds("constraint ", header_.constraints, "r");
    }

    void rowBody(const std::string& line, Place::Kind kind)
    {
        place_ = {kind, Use::Both};
        expression(line);
    }

    void expression(const std::string& segmentLine)
    {
        const std::string segment = segmentLine.substr(0, segmentLine.find_first_of(" \t\r"));
        nodes_ += scanNlExpression(lines_, segment, [this](const std::string& variable) {
            reference(variable, numbers(variable, 1));
        });
    }

    // Each line names its variable or constraint first (numbered from 0 in
    // order); only its number fields are checked here.
    void bounds(const std::string& what, int count, const std::string& segment)
    {
        for (int i = 0; i < count; ++i) {
            const std::string line = lines_.nextOf(segment);
            std::size_t at = 0;
            const std::optional<long long> type = nextIntegerField(line, at);
            const BoundFields fields = boundFieldsOf(type.value_or(-1));
            for (const char* field : {fields.first, fields.second}) {
                const std::optional<NlField> value = field ? nextRealField(line, at) : std::nullopt;
                if (!value)
                    break;
                if (refusedNumber(value->value, infinityAllowed(field, value->value)))
                    lines_.refuseNumber(field + (" of " + what) + std::to_string(i), value->text, value->value, segment);
            }
        }
    }

    // "x<count>" or "d<count>", then count lines "<index> <value>".
    void startingValues(const std::string& line, const std::string& field)
    {
        const std::vector<long long> count = numbers(line, 1);
        const std::string segment = line.substr(0, 1);
        for (long long k = 0; !count.empty() && k < count[0]; ++k)
            entryValue(lines_.nextOf(segment), field, segment);
    }

    // The value after the index of an entry line; returns the index.
    std::optional<long long> entryValue(const std::string& line, const std::string& field, const std::string& segment)
    {
        std::size_t at = 0;
        const std::optional<long long> index = nextIntegerField(line, at);
        const std::optional<NlField> value = index ? nextRealField(line, at) : std::nullopt;
        if (value && refusedNumber(value->value, false))
            lines_.refuseNumber(field + std::to_string(*index), value->text, value->value, segment);
        return index;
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

    // Where a defined variable of each kind may be used: in rows of its
    // kind and in later definitions of a kind it may be used in; shared
    // definitions come before one-row ones.
    bool mayUse(int d) const
    {
        const Use use = useOf(d);
        switch (place_.kind) {
        case Place::Constraint: return use == Use::Both || use == Use::Constraints || use == Use::OneConstraint;
        case Place::Objective: return use == Use::Both || use == Use::Objectives || use == Use::OneObjective;
        case Place::Definition:
            switch (place_.use) {
            case Use::Both: return use == Use::Both;
            case Use::Constraints: return use == Use::Both || use == Use::Constraints;
            case Use::Objectives: return use == Use::Both || use == Use::Objectives;
            case Use::OneConstraint: return use == Use::Both || use == Use::Constraints || use == Use::OneConstraint;
            case Use::OneObjective: return use == Use::Both || use == Use::Objectives || use == Use::OneObjective;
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

    // "V<variable> <linear terms> <row>", the definitions in order. The
    // library takes a definition with a row other than 0 for one of a
    // single row, one with 0 for a shared one (a definition read as the
    // other kind is stored outside its array), and nothing else from the
    // row: it gives a one-row definition to the rows that follow it.
    void definition(const std::string& line)
    {
        const std::vector<long long> head = numbers(line, 1);
        const long long d = head.empty() ? -1 : head[0] - header_.variables;
        if (head.size() < 3 || d != defined_ || d >= definedVariables() || head[1] < 0 || head[1] > header_.variables + definedVariables())
            fail("has a defined variable out of order or outside its count: " + line.substr(0, 40));
        const Use use = useOf(static_cast<int>(d));
        if (ofOneRow(use) && head[2] == 0)
            fail("has a defined variable of one row that names no row: " + line.substr(0, 40));
        if (!ofOneRow(use) && head[2] != 0)
            fail("has a defined variable of several rows that names one row: " + line.substr(0, 40));
        place_ = {Place::Definition, use};
        // Its linear terms and expression refer only to earlier definitions.
        const std::string coefficient = "the coefficient in defined variable " + std::to_string(head[0]) + " of variable ";
        for (long long t = 0; t < head[1]; ++t) {
            const std::string term = lines_.nextOf("V");
            reference(term, numbers(term, 0));
            entryValue(term, coefficient, "V");
        }
        nodes_ += head[1];
        ++defined_;
        place_.self = static_cast<int>(d);
        expression(line);
    }

    [[noreturn]] void fail(const std::string& what) const { lines_.fail(what); }

    int definedVariables() const
    {
        return header_.definedInBoth + header_.definedInConstraints + header_.definedInObjectives +
               header_.definedOnceInConstraints + header_.definedOnceInObjectives;
    }

    // The integers of a line after its first characters.
    static std::vector<long long> numbers(const std::string& line, std::size_t from)
    {
        std::vector<long long> values;
        for (std::optional<long long> value = nextIntegerField(line, from); value; value = nextIntegerField(line, from))
            values.push_back(*value);
        return values;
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
            const std::vector<long long> start = numbers(lines_.nextOf("k"), 0);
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
        for (long long variable : entries(line, header_.variables, "a Jacobian entry", "the Jacobian value"))
            ++entriesPerColumn_[static_cast<std::size_t>(variable)];
    }

    // "<letter><index> <count>" and count lines each naming a variable
    // below the limit, and its value; returns the variables.
    std::vector<long long> entries(const std::string& line, long long limit, const std::string& what,
                                   const std::string& value)
    {
        const std::vector<long long> head = numbers(line, 1);
        if (head.size() < 2 || head[1] < 0 || head[1] > header_.jacobianNonzeros + header_.gradientNonzeros + limit)
            fail("has a bad segment line: " + line.substr(0, 40));
        const std::string segment = line.substr(0, line.find_first_of(" \t\r"));
        const std::string field = value + " of variable ";
        std::vector<long long> variables;
        for (long long k = 0; k < head[1]; ++k) {
            const std::optional<long long> variable = entryValue(lines_.nextOf(segment), field, segment);
            if (!variable || *variable < 0 || *variable >= limit)
                fail("has " + what + " outside its variables");
            variables.push_back(*variable);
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

    NlBodyLines lines_;
    const NlHeader& header_;
    bool sawColumnCounts_ = false;
    std::vector<long long> starts_;
    std::vector<int> entriesPerColumn_;
    int defined_ = 0;               // definitions read so far
    long long nodes_ = 0;           // expression nodes and linear terms of definitions
    Place place_;
};

}  // namespace

long long checkNlSegments(const std::string& path, const NlHeader& header, const std::string& fileName)
{
    NlInput input(path, fileName);
    input.stream().seekg(header.headerBytes);
    return SegmentScan(input.stream(), header, fileName).run();
}
