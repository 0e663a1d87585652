// Hostile and extreme numbers and options on the local solve road: each
// case ends in a right answer or an error document naming what was
// refused, never a crash, a hang or a wrong "optimal".

#include "KySolverTestSupport.h"

#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using kytest::KyilChoices;
using kytest::kyilFromMps;
using kytest::solveText;

// ---- small documents

// One <var> per attribute text.
std::string variables(const std::vector<std::string>& vars)
{
    // The count is taken from the list, so it cannot disagree with the elements. Each string is
    // pasted in as raw attribute text, which lets a test leave out a bound or write one such as
    // "INF" or "NaN".
    std::string text = "<variables numberOfVariables=\"" + std::to_string(vars.size()) + "\">";
    for (const std::string& var : vars)
        text += "<var " + var + "/>";
    return text + "</variables>";
}

// Dense coefficients; "" leaves a variable out.
std::string objective(const std::string& sense, const std::vector<std::string>& coefficients,
                      const std::string& constant = "0")
{
    std::string entries;
    int count = 0;
    for (std::size_t j = 0; j < coefficients.size(); ++j)
        if (!coefficients[j].empty()) {
            // The index is the position in the full list, not among the entries written: {"1", ""}
            // gives one coef with idx 0, and {"", "1"} would give one with idx 1. The count
            // follows the entries written, so it is 1 in both.
            entries += "<coef idx=\"" + std::to_string(j) + "\">" + coefficients[j] + "</coef>";
            ++count;
        }
    return "<objectives><obj maxOrMin=\"" + sense + "\" constant=\"" + constant + "\" numberOfObjCoef=\"" +
           std::to_string(count) + "\">" + entries + "</obj></objectives>";
}

// Works like variables(): one con per attribute text, with the count taken from the list.
std::string constraints(const std::vector<std::string>& cons)
{
    std::string text = "<constraints numberOfConstraints=\"" + std::to_string(cons.size()) + "\">";
    for (const std::string& con : cons)
        text += "<con " + con + "/>";
    return text + "</constraints>";
}

// Column-major coefficients: the starts as given, then (row, value) pairs.
std::string matrix(const std::vector<int>& starts, const std::vector<std::pair<int, std::string>>& entries)
{
    // Only the number of values is derived; the starts are written as passed, without a check.
    // With starts {0, 1, 2} column 0 owns entry 0 and column 1 owns entry 1. Values stay text so
    // that "NaN", "INF" or "1e300" reach the parser exactly as written.
    std::string text = "<linearConstraintCoefficients numberOfValues=\"" + std::to_string(entries.size()) +
                       "\"><start>";
    for (int start : starts)
        text += "<el>" + std::to_string(start) + "</el>";
    text += "</start><rowIdx>";
    for (const auto& entry : entries)
        text += "<el>" + std::to_string(entry.first) + "</el>";
    text += "</rowIdx><value>";
    for (const auto& entry : entries)
        text += "<el>" + entry.second + "</el>";
    return text + "</value></linearConstraintCoefficients>";
}

std::string kyil(const std::string& body) { return "<kyil><instanceData>" + body + "</instanceData></kyil>"; }

// x0 + x1 <= 4 over the given bounds and objective coefficients, minimised.
std::string oneRow(const std::string& var0, const std::string& var1, const std::string& c0,
                   const std::string& a0 = "1", const std::string& constant = "0", const std::string& sense = "min")
{
    // The cost of x1 is fixed at -1, so a case varies one thing at a time: the bounds, the cost or
    // row coefficient of x0, the constant or the sense.
    return kyil(variables({var0, var1}) + objective(sense, {c0, "-1"}, constant) + constraints({"ub=\"4\""}) +
                matrix({0, 1, 2}, {{0, a0}, {0, "1"}}));
}

// The options arrive as one joined text, so the count cannot be derived here; the caller must pass
// the number of option() texts it joined.
std::string kyol(const std::string& options, int count)
{
    return "<kyol><optimization><solverOptions numberOfSolverOptions=\"" + std::to_string(count) + "\">" +
           options + "</solverOptions></optimization></kyol>";
}

// The texts are inserted without escaping, so they must not contain quotes or markup. An empty
// type leaves the attribute out altogether instead of writing an empty one.
std::string option(const std::string& solver, const std::string& name, const std::string& value,
                   const std::string& type = "")
{
    return "<solverOption name=\"" + name + "\" solver=\"" + solver + "\" value=\"" + value + "\"" +
           (type.empty() ? "" : " type=\"" + type + "\"") + "/>";
}

// A starting point of one value for variable 1.
std::string startAt(const std::string& value)
{
    // The index is 1, which is why the refusals expected for starting values name variable 1. The
    // model used with it needs at least two variables.
    return "<kyol><optimization><variables>" + kytest::initialValues({{1, value}}) +
           "</variables></optimization></kyol>";
}

// Each row holds one variable, so both stop at 3 and the optimum is 3 + 3 = 6. The relaxation
// reaches 3.5 + 3.5 = 7, so a solver that dropped integrality would be noticed.
const std::string kIntegerMax =
    kyil(variables({"type=\"I\" ub=\"10\"", "type=\"I\" ub=\"10\""}) + objective("max", {"1", "1"}) +
         constraints({"ub=\"3.5\"", "ub=\"3.5\""}) + matrix({0, 1, 2}, {{0, "1"}, {1, "1"}}));
// min x0 + 7.5 over x0 in [2, 10] and an integer column of cost 0.
const std::string kConstantWithIntegerColumn =
    kyil(variables({"lb=\"2\" ub=\"10\"", "type=\"I\" ub=\"10\""}) + objective("min", {"1", ""}, "7.5") +
         constraints({"ub=\"20\""}) + matrix({0, 1, 2}, {{0, "1"}, {0, "1"}}));
// min x0 over one integer column with x0 >= 2.5.
const std::string kSingleIntegerColumn = kyil(variables({"type=\"I\" ub=\"10\""}) + objective("min", {"1"}) +
                                              constraints({"lb=\"2.5\""}) + matrix({0, 1}, {{0, "1"}}));
// max x0 + x1 with x0 - x1 <= 1, both integer and unbounded above.
const std::string kUnboundedMip =
    kyil(variables({"type=\"I\"", "type=\"I\""}) + objective("max", {"1", "1"}) + constraints({"ub=\"1\""}) +
         matrix({0, 1, 2}, {{0, "1"}, {0, "-1"}}));
// min x0 - x1 over x0 + x1 <= 4 with the (0, 0) entry given as 0.5 twice.
const std::string kDuplicateEntry =
    kyil(variables({"ub=\"10\"", "ub=\"10\""}) + objective("min", {"1", "-2"}) +
         constraints({"ub=\"4\"", "ub=\"3\""}) + matrix({0, 3, 4}, {{0, "0.5"}, {1, "1"}, {0, "0.5"}, {0, "1"}}));
// Starts 1, 1, 2 leave column 0 empty, give entry 1 to column 1 and leave entry 0 to no column.
// The last start still equals the number of values, so only the first start breaks the rule.
const std::string kStartsNotAtZero =
    kyil(variables({"ub=\"10\"", "ub=\"10\""}) + objective("min", {"1", "-1"}) + constraints({"ub=\"4\""}) +
         "<linearConstraintCoefficients numberOfValues=\"2\"><start><el>1</el><el>1</el><el>2</el></start>"
         "<rowIdx><el>0</el><el>0</el></rowIdx><value><el>1</el><el>1</el></value>"
         "</linearConstraintCoefficients>");

// max 2 x0 + x1 + x2 with integer x0 in [0, 1] in no row, 2 x1 <= 3.5 and
// x1 + x2 <= 2.5: an integer column in no row crashed SYMPHONY's
// preprocessing (found by fuzzing). Both rows and the other columns differ,
// since SYMPHONY leaks a little on duplicate rows or columns.
std::string integerColumnInNoRow(const std::string& firstColumn)
{
    // The equal starts 0, 0 make column 0 empty; column 1 owns entries 0 and 1, column 2 entry 2.
    // The first row holds x1 to 1 and the second holds x1 + x2 to 2, so the last two columns add 2
    // to whatever 2 x0 contributes.
    return kyil(variables({firstColumn, "type=\"I\" ub=\"10\"", "type=\"I\" ub=\"10\""}) +
                objective("max", {"2", "1", "1"}) + constraints({"ub=\"3.5\"", "ub=\"2.5\""}) +
                matrix({0, 0, 2, 3}, {{0, "2"}, {1, "1"}, {1, "1"}}));
}
// x0 goes to its bound 1, so the optimum is 2 * 1 + 2 = 4. With the fractional bounds below x0
// ends on 2 and the optimum is 2 * 2 + 2 = 6; stopping at 2.5 would give 7.
const std::string kIntegerColumnInNoRow = integerColumnInNoRow("type=\"I\" ub=\"1\"");
// x0 in [-0.5, 2.5] must end on 2, not on its bound 2.5.
const std::string kIntegerColumnInNoRowWithFractionalBounds =
    integerColumnInNoRow("type=\"I\" lb=\"-0.5\" ub=\"2.5\"");

// Marks a case whose objective is not checked. It has to be tested with std::isnan, since NaN
// compares unequal even to itself.
const double kNoObjective = std::nan("");

// Filled by position in the tables below, so the order of the fields matters. The documents are
// owned strings because many are built on the spot; the plain pointers must refer to text that
// outlives the case, such as literals.
struct Case {
    const char* name;
    std::string kyil;
    const char* solver;
    std::string kyol;
    const char* status;    // the solution status, or "error" for an error document
    double objective;      // checked when not NaN
    const char* message;   // the error document's text, or a part of it
};

// Solves one case and checks the returned document, either as an error or as a solution. A failed
// ASSERT leaves only this function, so the loops that call it go on with the next case.
void expectOutcome(const Case& c)
{
    // All cases fail on the same few lines, so the trace is what tells which model and solver was
    // running.
    SCOPED_TRACE(std::string(c.name) + " on " + c.solver);
    const std::string text = solveText(c.kyil, c.solver, c.kyol);
    const XmlQuery result(text);
    ASSERT_TRUE(result.wellFormed()) << text;
    // The conversion to std::string matters: comparing the two char pointers directly would
    // compare addresses. An error case returns inside this branch, so its objective field is not
    // read and the tables simply put 0 there.
    if (std::string(c.status) == "error") {
        EXPECT_EQ(result.all("//*[local-name()='generalStatus']/@type"), std::vector<std::string>{"error"});
        // local-name() matches the elements whatever namespace the document declares. Exactly one
        // message is required before message[0] is read.
        const std::vector<std::string> message = result.all("//*[local-name()='general']/*[local-name()='message']");
        ASSERT_EQ(message.size(), 1u) << text;
        // A substring search, so a case may give just the part of the message that matters to it.
        EXPECT_NE(message[0].find(c.message), std::string::npos) << message[0];
        return;
    }
    // Comparing whole lists also demands that there is exactly one status: a document without a
    // solution, or with two, fails here.
    EXPECT_EQ(result.all("//*[local-name()='solution']/*[local-name()='status']/@type"),
              std::vector<std::string>{c.status})
        << text;
    if (!std::isnan(c.objective)) {
        const std::vector<std::string> values = result.all("//*[local-name()='objectives']//*[local-name()='obj']");
        ASSERT_EQ(values.size(), 1u) << text;
        // The tolerance is relative for large optima and absolute below 1: 6e-6 for an optimum of
        // 6, but 8e9 for one of -8e15, where an absolute 1e-6 would be finer than a double can
        // resolve.
        EXPECT_NEAR(std::stod(values[0]), c.objective, 1e-6 * std::max(1.0, std::fabs(c.objective)));
    }
}

TEST(ExtremeInput, RightAnswersOnEverySolver)
{
    // How the optima come about: the constant case has x0 = 2, so 2 + 7.5 = 9.5; the single
    // integer column rounds 2.5 up to 3; the duplicate entries give x0 = 0 and x1 = 4, so -2 * 4 =
    // -8. In the unbounded MIP x0 and x1 can grow together without x0 - x1 ever passing 1.
    const Case cases[] = {
        {"integer max", kIntegerMax, "symphony", "", "optimal", 6, ""},
        {"integer max", kIntegerMax, "cbc", "", "optimal", 6, ""},
        {"constant with an integer column", kConstantWithIntegerColumn, "symphony", "", "optimal", 9.5, ""},
        {"constant with an integer column", kConstantWithIntegerColumn, "cbc", "", "optimal", 9.5, ""},
        {"single integer column", kSingleIntegerColumn, "symphony", "", "optimal", 3, ""},
        {"single integer column, preprocessing asked for", kSingleIntegerColumn, "symphony",
         kyol(option("symphony", "prep_level", "2"), 1), "optimal", 3, ""},
        {"integer column in no row", kIntegerColumnInNoRow, "symphony", "", "optimal", 4, ""},
        {"integer column in no row", kIntegerColumnInNoRow, "cbc", "", "optimal", 4, ""},
        {"integer column in no row, fractional bounds", kIntegerColumnInNoRowWithFractionalBounds, "symphony", "",
         "optimal", 6, ""},
        {"integer column in no row, fractional bounds", kIntegerColumnInNoRowWithFractionalBounds, "cbc", "",
         "optimal", 6, ""},
        {"duplicate entries summed", kDuplicateEntry, "dylp", "", "optimal", -8, ""},
        {"duplicate entries summed", kDuplicateEntry, "clp", "", "optimal", -8, ""},
        {"duplicate entries summed", kDuplicateEntry, "symphony", "", "optimal", -8, ""},
        {"unbounded MIP", kUnboundedMip, "cbc", "", "unbounded", kNoObjective, ""},
        {"conic.mps", kyilFromMps("conic.mps"), "cbc", "", "unbounded", kNoObjective, ""},
    };
    for (const Case& c : cases)
        expectOutcome(c);
}

TEST(ExtremeInput, BoundsThatLeaveNoRoomAreInfeasibleOnEverySolver)
{
    // Infinite or huge bounds are still meaningful here, so the expected answer is a solution
    // document with status "infeasible", not an error document. x1 starts at 0 when no lb is
    // given, so an x0 of 1e308 or more cannot meet x0 + x1 <= 4; the other two models leave x0
    // itself no value.
    const std::vector<std::pair<const char*, std::string>> models = {
        {"crossed bounds", oneRow("lb=\"5\" ub=\"1\"", "ub=\"10\"", "1")},
        {"lower bound 1e308", oneRow("lb=\"1e308\" ub=\"1e308\"", "ub=\"10\"", "1")},
        {"lower bound INF", oneRow("lb=\"INF\" ub=\"INF\"", "ub=\"10\"", "1")},
        {"upper bound -INF", oneRow("lb=\"-INF\" ub=\"-INF\"", "ub=\"10\"", "1")},
    };
    // Every model runs on every solver listed, 20 runs in all, since each has to reach the same
    // verdict.
    for (const auto& [name, model] : models)
        for (const char* solver : {"clp", "cbc", "dylp", "vol", "symphony"})
            expectOutcome({name, model, solver, "", "infeasible", kNoObjective, ""});
}

// min -2e15 x0 - x1 over x0 + x1 <= 4, x0 + 3 x1 <= 7, x0 in [0, 10]
// (integer when asked): optimal at x0 = 4, where Clp sees infeasibility.
std::string hugeObjective(const std::string& type)
{
    // The type text goes in front of the ub attribute of x0 only, so x1 stays continuous in both
    // forms. At x0 = 4, x1 = 0 the rows read 4 <= 4 and 4 <= 7, and the objective is -2e15 * 4 =
    // -8e15.
    return kyil(variables({type + " ub=\"10\"", "ub=\"10\""}) + objective("min", {"-2e15", "-1"}) +
                constraints({"ub=\"4\"", "ub=\"7\""}) + matrix({0, 2, 4}, {{0, "1"}, {1, "1"}, {0, "1"}, {1, "3"}}));
}

TEST(ExtremeInput, InfeasibleOnlyWhenProven)
{
    // This model has a feasible optimum, so "infeasible" would be a false claim. A solver that
    // cannot finish it must end on "other", while dylp is expected to find the optimum itself.
    const std::string lp = hugeObjective("");
    const std::string mip = hugeObjective("type=\"I\"");
    // x0 + x1 >= 3 over x0, x1 in [0, 1], and the same with x0 integer.
    const std::string rowBelow = kyil(variables({"ub=\"1\"", "ub=\"1\""}) + objective("max", {"1", "1"}) +
                                      constraints({"lb=\"3\""}) + matrix({0, 1, 2}, {{0, "1"}, {0, "1"}}));
    // With both variables at their bound of 1 the row reaches only 2, short of 3. Integrality
    // plays no part, so the bounds alone prove that there is no solution, with or without the
    // integer column.
    const std::string integerRowBelow =
        kyil(variables({"type=\"I\" ub=\"1\"", "ub=\"1\""}) + objective("max", {"1", "1"}) +
             constraints({"lb=\"3\""}) + matrix({0, 1, 2}, {{0, "1"}, {0, "1"}}));
    // x0 + x1 = 1.5 and x0 - x1 = 0.5 with both integer: the relaxation is
    // feasible, the program not (columns unlike each other, since SYMPHONY's
    // preprocessing leaks on duplicate ones).
    const std::string integerInfeasible =
        kyil(variables({"type=\"I\" ub=\"1\"", "type=\"I\" ub=\"1\""}) + objective("min", {"1", "1"}) +
             constraints({"lb=\"1.5\" ub=\"1.5\"", "lb=\"0.5\" ub=\"0.5\""}) +
             matrix({0, 2, 4}, {{0, "1"}, {1, "1"}, {0, "1"}, {1, "-1"}}));
    // The table holds both sides of the rule: feasible models that must not be called infeasible,
    // and infeasible ones that must be. In the integer program the two equations have the single
    // solution x0 = 1, x1 = 0.5, so the verdict can come only from the integrality of x1.
    const Case cases[] = {
        {"objective too large for Clp", lp, "clp", "", "other", kNoObjective, ""},
        {"objective too large for Clp", lp, "symphony", "", "other", kNoObjective, ""},
        {"objective too large for Clp", mip, "cbc", "", "other", kNoObjective, ""},
        {"objective too large for Clp", mip, "symphony", "", "other", kNoObjective, ""},
        {"objective too large for Clp", lp, "dylp", "", "optimal", -8e15, ""},
        {"row bound out of reach", rowBelow, "clp", "", "infeasible", kNoObjective, ""},
        {"row bound out of reach", rowBelow, "cbc", "", "infeasible", kNoObjective, ""},
        {"row bound out of reach", rowBelow, "symphony", "", "infeasible", kNoObjective, ""},
        {"row bound out of reach", rowBelow, "dylp", "", "infeasible", kNoObjective, ""},
        {"row bound out of reach", integerRowBelow, "cbc", "", "infeasible", kNoObjective, ""},
        {"row bound out of reach", integerRowBelow, "symphony", "", "infeasible", kNoObjective, ""},
        {"integer program infeasible", integerInfeasible, "cbc", "", "infeasible", kNoObjective, ""},
        {"integer program infeasible", integerInfeasible, "symphony", "", "infeasible", kNoObjective, ""},
    };
    for (const Case& c : cases)
        expectOutcome(c);
}

TEST(ExtremeInput, NumbersNoSolverTakesAreRefused)
{
    // One text pins down which number was refused, the other the reason given. The matrix cases
    // with INF and NaN expect that same reason, so it covers values that are not finite as well as
    // those that are too large.
    const char* objectiveNaN = "the objective coefficient of variable 0 is NaN";
    const char* tooLarge = "a solver needs a finite number below 1e20 in magnitude";
    // The messages print the number again in their own form, so 1e25 is expected as "1.e25". 1e25
    // is an ordinary double yet beyond the 1e20 limit, while -11e308 exceeds the range of a
    // double. In the cases with starting values INF and -1e20 variable 1 has no finite bounds, so
    // its bounds cannot be the reason for the refusal. The last case shows that an ordinary
    // starting value is still accepted.
    const Case cases[] = {
        {"objective NaN", oneRow("ub=\"10\"", "ub=\"10\"", "NaN"), "clp", "", "error", 0, objectiveNaN},
        {"objective NaN", oneRow("ub=\"10\"", "ub=\"10\"", "NaN"), "symphony", "", "error", 0, objectiveNaN},
        {"objective 1e25", oneRow("ub=\"10\"", "ub=\"10\"", "1e25"), "clp", "", "error", 0,
         "the objective coefficient of variable 0 is 1.e25"},
        {"objective -1e25", oneRow("ub=\"10\"", "ub=\"10\"", "-1e25"), "cbc", "", "error", 0, tooLarge},
        {"constant NaN", oneRow("ub=\"10\"", "ub=\"10\"", "1", "1", "NaN"), "clp", "", "error", 0,
         "the objective constant is NaN"},
        {"constant 1e250", oneRow("ub=\"10\"", "ub=\"10\"", "1", "1", "1e250"), "symphony", "", "error", 0,
         "the objective constant is 1.e250"},
        {"constant INF", oneRow("ub=\"10\"", "ub=\"10\"", "1", "1", "INF"), "symphony", "", "error", 0,
         "the objective constant is INF"},
        {"matrix 1e300", oneRow("ub=\"10\"", "ub=\"10\"", "1", "1e300"), "dylp", "", "error", 0,
         "the coefficient of variable 0 in row 0 is 1.e300"},
        {"matrix INF", oneRow("ub=\"10\"", "ub=\"10\"", "1", "INF"), "dylp", "", "error", 0, tooLarge},
        {"matrix -11e308", oneRow("ub=\"10\"", "ub=\"10\"", "1", "-11e308"), "dylp", "", "error", 0, tooLarge},
        {"matrix NaN", oneRow("ub=\"10\"", "ub=\"10\"", "1", "NaN"), "cbc", "", "error", 0, tooLarge},
        {"bound NaN", oneRow("lb=\"NaN\" ub=\"10\"", "ub=\"10\"", "1"), "clp", "", "error", 0,
         "the lower bound of variable 0 is NaN"},
        {"starting value NaN", kIntegerMax, "symphony", startAt("NaN"), "error", 0,
         "the initial value of variable 1 is NaN"},
        {"starting value INF", oneRow("ub=\"10\"", "lb=\"-INF\"", "1"), "clp", startAt("INF"), "error", 0,
         "the initial value of variable 1 is INF"},
        {"starting value -1e20", oneRow("ub=\"10\"", "lb=\"-INF\"", "1"), "cbc", startAt("-1e20"), "error", 0,
         "a starting point needs finite numbers below 1e20"},
        {"starting value taken", kIntegerMax, "symphony", startAt("3"), "optimal", 6, ""},
    };
    for (const Case& c : cases)
        expectOutcome(c);
    // The layout of the matrix is refused with the same message whichever solver is asked for.
    for (const char* solver : {"clp", "cbc", "dylp", "vol", "symphony"})
        expectOutcome({"starts not at 0", kStartsNotAtZero, solver, "", "error", 0,
                       "the linear coefficients need one start per column and one more, the first of them 0"});
}

TEST(ExtremeInput, OptionValuesTheLibrariesCannotTakeAreRefused)
{
    const std::string lp = oneRow("ub=\"10\"", "ub=\"10\"", "1");
    // The value is all digits and also far too large as a number, so the message expected for it
    // shows that the length is reported before the value.
    const std::string longValue(1000, '1');
    std::string manyOptions;
    // The options are identical and short, so only their number can be the reason for the refusal.
    // The same 3000 is passed to kyol() below and must change together with this loop.
    for (int k = 0; k < 3000; ++k)
        manyOptions += option("cbc", "log", "0");
    // This is the end of the message, without the option's name. Cases that use it check the
    // reason; those that quote "the cbc option ..." check that the name is repeated as the caller
    // wrote it.
    const char* fileCommand = "is refused: options may not read or write files, replace the model or end the run";
    // Several values pass the general limit of 1e20 and need a rule of their own: 9e18 saved
    // solutions, 1000000000 pivots, a scale or tolerance of 0. "0" and "0.0" are both tried, so
    // the test for zero must look at the number and not the text. The cases at the end are the
    // counterparts that must be taken: the offset of 2.5 is subtracted, 6 - 2.5 = 3.5, and an
    // objective scale of 2 still reports 6, in the units of the model.
    const Case cases[] = {
        {"cbc import", kIntegerMax, "cbc", kyol(option("cbc", "import", "/etc/hostname"), 1), "error", 0,
         "the cbc option import is refused"},
        {"cbc export", kIntegerMax, "cbc", kyol(option("cbc", "export", "out.mps"), 1), "error", 0, fileCommand},
        {"cbc solu", kIntegerMax, "cbc", kyol(option("cbc", "solu", "out.txt"), 1), "error", 0,
         "the cbc option solu is refused"},
        {"cbc max", kIntegerMax, "cbc", kyol(option("cbc", "MAXIMIZE", ""), 1), "error", 0, fileCommand},
        {"cbc stdin", kIntegerMax, "cbc", kyol(option("cbc", "", ""), 1), "error", 0,
         "a cbc option name is made of letters and digits"},
        {"cbc long value", kIntegerMax, "cbc", kyol(option("cbc", "sec", longValue), 1), "error", 0,
         "the cbc option sec is refused: its text is longer than 200 characters"},
        {"cbc many options", kIntegerMax, "cbc", kyol(manyOptions, 3000), "error", 0,
         "there are 3000 cbc options; at most 500 are taken"},
        {"cbc direction", kIntegerMax, "cbc", kyol(option("cbc", "direction", "min"), 1), "error", 0,
         fileCommand},
        {"cbc NaN", kIntegerMax, "cbc", kyol(option("cbc", "sec", "NaN"), 1), "error", 0,
         "the cbc option sec is refused: the value \"NaN\" is not a finite number below 1e20 in magnitude"},
        {"cbc NaN tightening", kIntegerMax, "cbc", kyol(option("cbc", "tighten", "nan"), 1), "error", 0,
         "the cbc option tighten is refused"},
        {"cbc huge scale", kIntegerMax, "cbc", kyol(option("cbc", "rhs", "1e300"), 1), "error", 0,
         "the cbc option rhs is refused"},
        {"cbc zero scale", kIntegerMax, "cbc", kyol(option("cbc", "objectiveScale", "0"), 1), "error", 0,
         "the cbc option objectiveScale is refused: a scale factor must not be 0"},
        {"cbc zero rhs scale", kIntegerMax, "cbc", kyol(option("cbc", "RHS", "0.0"), 1), "error", 0,
         "a scale factor must not be 0"},
        {"cbc saved solutions beyond memory", kIntegerMax, "cbc", kyol(option("cbc", "maxSaved", "9e18"), 1),
         "error", 0, "the cbc option maxSaved is refused: there is not enough memory to save 9e18 solutions"},
        {"cbc pivots beyond the factorization", kIntegerMax, "cbc", kyol(option("cbc", "maxF", "1000000000"), 1),
         "error", 0, "the cbc option maxF is refused: at most 10000000 pivots between refactorizations are taken"},
        {"cbc special options", kIntegerMax, "cbc", kyol(option("cbc", "special", "65536"), 1), "error", 0,
         "the cbc option special is refused: it is a switch for testing the library"},
        {"cbc Osi test", kIntegerMax, "cbc", kyol(option("cbc", "testOsi", "100"), 1), "error", 0,
         "the cbc option testOsi is refused: it is a switch for testing the library"},
        {"solver name", lp, "clp", kyol(option("osi", "OsiSolverName", "x", "OsiStrParam"), 1), "error", 0,
         "the osi option OsiSolverName is refused: the solver's name cannot be set"},
        {"symphony word for a number", kIntegerMax, "symphony", kyol(option("symphony", "node_limit", "abc"), 1),
         "error", 0, "the symphony option node_limit is refused: the value \"abc\" is not an integer"},
        {"symphony huge double", kIntegerMax, "symphony", kyol(option("symphony", "time_limit", "1e300"), 1),
         "error", 0, "the symphony option time_limit is refused"},
        {"symphony unknown word", kIntegerMax, "symphony", kyol(option("symphony", "no_such", "abc"), 1), "error",
         0, "the symphony option no_such is refused"},
        {"symphony long text", kIntegerMax, "symphony",
         kyol(option("symphony", "problem_name", std::string(300, 'a')), 1), "error", 0,
         "its text is longer than 200 characters"},
        {"tolerance 1e300", lp, "clp", kyol(option("osi", "OsiPrimalTolerance", "1e300", "OsiDblParam"), 1),
         "error", 0, "the osi option OsiPrimalTolerance is refused"},
        {"tolerance NaN", lp, "clp", kyol(option("osi", "OsiPrimalTolerance", "NaN", "OsiDblParam"), 1), "error",
         0, "the osi option OsiPrimalTolerance is refused"},
        {"tolerance 0", lp, "cbc", kyol(option("osi", "OsiDualTolerance", "0", "OsiDblParam"), 1), "error", 0,
         "a tolerance must be positive"},
        {"offset 1e308", lp, "symphony", kyol(option("osi", "OsiObjOffset", "1e308", "OsiDblParam"), 1), "error",
         0, "the osi option OsiObjOffset is refused"},
        {"problem name of a megabyte", lp, "symphony",
         kyol(option("osi", "OsiProbName", std::string(1 << 20, 'p'), "OsiStrParam"), 1), "error", 0,
         "the osi option OsiProbName is refused: its text is longer than 200 characters"},
        {"iteration limit with a tail", lp, "clp",
         kyol(option("osi", "OsiMaxNumIteration", "250abc", "OsiIntParam"), 1), "error", 0,
         "the value \"250abc\" is not an integer"},
        {"offset taken", kIntegerMax, "symphony", kyol(option("osi", "OsiObjOffset", "2.5", "OsiDblParam"), 1),
         "optimal", 3.5, ""},
        {"offset taken", kIntegerMax, "cbc", kyol(option("osi", "OsiObjOffset", "2.5", "OsiDblParam"), 1),
         "optimal", 3.5, ""},
        {"symphony number taken", kIntegerMax, "symphony", kyol(option("symphony", "node_limit", "100"), 1),
         "optimal", 6, ""},
        {"cbc option taken", kIntegerMax, "cbc", kyol(option("cbc", "sec", "100"), 1), "optimal", 6, ""},
        {"cbc scale taken", kIntegerMax, "cbc", kyol(option("cbc", "objective", "2"), 1), "optimal", 6, ""},
        {"cbc saved solutions taken", kIntegerMax, "cbc", kyol(option("cbc", "maxSaved", "10"), 1), "optimal", 6,
         ""},
        {"cbc word taken", kIntegerMax, "cbc", kyol(option("cbc", "presolve", "off"), 1), "optimal", 6, ""},
    };
    for (const Case& c : cases)
        expectOutcome(c);
}

// Maximisations of sample models give on SYMPHONY what Clp and Cbc give.
TEST(ExtremeInput, SymphonyMaximisesTheSampleModels)
{
    struct Sample {
        const char* file;
        // Picks the solver to compare with: Cbc for the integer model, Clp for the linear one.
        bool integer;
        double optimum;   // of max -c.x - constant
    };
    const Sample samples[] = {{"p0033.mps", true, -3089}, {"brandy.mps", false, -1518.509896488128}};
    for (const Sample& sample : samples) {
        // The two choices belong together: maximising the negated objective has the same solutions
        // as minimising the original, and its optimum is the original one with the sign turned, so
        // 3089 for p0033 becomes -3089. Changing the sense alone would pose a different problem.
        KyilChoices choices;
        choices.maxOrMin = "max";
        choices.negated = true;
        const std::string model = kyilFromMps(sample.file, choices);
        // Both solvers are held to the same stored optimum rather than to each other, so an error
        // they shared would still be noticed.
        expectOutcome({sample.file, model, "symphony", "", "optimal", sample.optimum, ""});
        expectOutcome({sample.file, model, sample.integer ? "cbc" : "clp", "", "optimal", sample.optimum, ""});
    }
}

} // namespace
