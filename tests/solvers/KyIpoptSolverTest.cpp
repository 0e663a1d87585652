// The Ipopt adapter: its options, its error documents, and solves of small
// instances, some cross-checked against clp.

#include "KyIpoptTestSupport.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "solvers/KyIpoptSolver.h"
#include "solvers/KyTarvexSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using kytest::expectNear;
using kytest::initialValues;
using kytest::kConstraints;
using kytest::kGeneral;
using kytest::kSolution;
using kytest::kVariables;
using kytest::kyol;
using kytest::kyil;
using kytest::KyrlDocument;
using kytest::reducedCosts;
using kytest::Solved;
using kytest::solveWithClp;
using kytest::solveWithIpopt;
using kytest::solverOption;
using kytest::solverOptions;

const std::string kExamples = std::string(KY_SOURCE_DIR) + "/examples";

// Returns the whole text of a file in the examples directory. The temporary path string lives
// until the call has returned, so passing its c_str() is fine.
std::string example(const std::string& name) { return FileUtil().getFileAsString((kExamples + "/" + name).c_str()); }

// max -(x - 1)^2 + 3 with x <= 0.5.
const std::string kMaximisation =
    kyil(R"(<var name="x" lb="-INF" ub="0.5"/>)", R"(<obj maxOrMin="max" constant="3" numberOfObjCoef="0"/>)", "",
         R"(<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="-1"><negate><square><minus>
<variable idx="0"/><number value="1"/></minus></square></negate></nl></nonlinearExpressions>)");

// x^2 <= -1 has no solution.
const std::string kInfeasible = kyil(
    R"(<var lb="-INF"/>)", R"(<obj numberOfObjCoef="1"><coef idx="0">1</coef></obj>)", R"(<con ub="-1"/>)",
    R"(<quadraticCoefficients numberOfQuadraticTerms="1"><qTerm idx="0" idxOne="0" idxTwo="0" coef="1"/>
</quadraticCoefficients>)");

// x0^2 + x1^2 = 4 and no objective.
const std::string kCircle = kyil(
    R"(<var lb="-INF"/><var lb="-INF"/>)", "", R"(<con lb="4" ub="4"/>)",
    R"(<quadraticCoefficients numberOfQuadraticTerms="2"><qTerm idx="0" idxOne="0" idxTwo="0" coef="1"/>
<qTerm idx="0" idxOne="1" idxTwo="1" coef="1"/></quadraticCoefficients>)");

// min x0 + x1 subject to x0 + x1 >= 1.
const std::string kLinear = kyil(
    R"(<var/><var/>)", R"(<obj numberOfObjCoef="2"><coef idx="0">1</coef><coef idx="1">1</coef></obj>)",
    R"(<con lb="1"/>)",
    R"(<linearConstraintCoefficients numberOfValues="2"><start><el>0</el><el>1</el><el>2</el></start>
<rowIdx><el>0</el><el>0</el></rowIdx><value><el>1</el><el>1</el></value></linearConstraintCoefficients>)");

// min x^2 over x >= 0. Its Hessian is constant, but the term is quadratic, which sets it apart
// from the linear cases in the tests of hessian_constant.
const std::string kOneQuadraticTerm = kyil(
    R"(<var/>)", R"(<obj numberOfObjCoef="0"/>)", "",
    R"(<quadraticCoefficients numberOfQuadraticTerms="1"><qTerm idx="-1" idxOne="0" idxTwo="0" coef="1"/>
</quadraticCoefficients>)");

// max 3x + 2y + z + w + 5v subject to x + y + z + w + v <= 8, x - y >= 1,
// y + z = 4, v <= 2: optimum x = 2, y = 1, z = 3, w = 0, v = 2 with value
// 21; row duals 4, -1, -3 and reduced costs 0, 0, 0, -3, 1, none degenerate.
std::string fiveColumnLp(const std::string& sense)
{
    // For min the costs are negated, so both senses have the same optimal point, while the
    // objective, the duals and the reduced costs change sign.
    const double sign = sense == "max" ? 1 : -1;
    std::string costs;
    const double cost[] = {3, 2, 1, 1, 5};
    for (int j = 0; j < 5; ++j)
        costs += "<coef idx=\"" + std::to_string(j) + "\">" + ky_dtoa_format(sign * cost[j]) + "</coef>";
    // The matrix is stored by columns, and start gives where each one begins. Column y, for
    // example, covers entries 2 to 4: rows 0, 1 and 2 with coefficients 1, -1 and 1. The start
    // list needs one entry more than there are columns.
    return kyil(R"(<var name="x"/><var name="y"/><var name="z"/><var name="w"/><var name="v" ub="2"/>)",
                "<obj maxOrMin=\"" + sense + "\" numberOfObjCoef=\"5\">" + costs + "</obj>",
                R"(<con ub="8"/><con lb="1"/><con lb="4" ub="4"/>)",
                R"(<linearConstraintCoefficients numberOfValues="9">
<start><el>0</el><el>2</el><el>5</el><el>7</el><el>8</el><el>9</el></start>
<rowIdx><el>0</el><el>1</el><el>0</el><el>1</el><el>2</el><el>0</el><el>2</el><el>0</el><el>0</el></rowIdx>
<value><el>1</el><el>1</el><el>1</el><el>-1</el><el>1</el><el>1</el><el>1</el><el>1</el><el>1</el></value>
</linearConstraintCoefficients>)");
}

// An Ipopt option's name and kind: 's'tring, 'i'nteger or 'n'umeric.
struct NamedOption {
    std::string name;
    char kind;
};

// Ipopt's value of an option after the option stage; empty when unset.
std::string optionValue(IpoptSolver& adapter, const NamedOption& option)
{
    // Ipopt's getters fill in the default for an option that was not set but return false for it,
    // so the return value tells a set option from an unset one. The empty last argument asks for
    // the option without a prefix.
    Ipopt::SmartPtr<Ipopt::OptionsList> options = adapter.ipoptApplication->Options();
    std::string text;
    Ipopt::Index integer = 0;
    Ipopt::Number number = 0;
    if (option.kind == 's' && options->GetStringValue(option.name, text, ""))
        return text;
    if (option.kind == 'i' && options->GetIntegerValue(option.name, integer, ""))
        return std::to_string(integer);
    // Numbers are formatted as the program writes them, without a digit after the point where none
    // is needed: 1e-5 comes back as 1.e-5, and the expected texts must follow that.
    if (option.kind == 'n' && options->GetNumericValue(option.name, number, ""))
        return ky_dtoa_format(number);
    return "";
}

// Runs the adapter's first two stages without solving and reads back the named options. The
// instance has to be built first, because some of the fixed options depend on it.
std::map<std::string, std::string> optionsAfterStage(const std::string& instance, const std::string& options,
                                                     const std::vector<NamedOption>& names)
{
    // Each call has an adapter of its own, so no option set for one case can show up in the next.
    IpoptSolver adapter;
    adapter.instanceText = instance;
    adapter.optionText = options;
    adapter.buildSolverInstance();
    adapter.setSolverOptions();
    std::map<std::string, std::string> values;
    for (const NamedOption& option : names)
        values[option.name] = optionValue(adapter, option);
    return values;
}

TEST(IpoptSolver, FixedOptionsFollowTheInstance)
{
    struct Case {
        const char* name;
        std::string instance;
        // An empty text here means that the adapter must leave the option unset, not that it sets
        // it to an empty value.
        const char* hessianConstant;
        const char* scaling;
    };
    const std::string noObjective = kyil("<var/>", "", "");
    // Constant Hessians are claimed for models without quadratic terms and expressions. For x^2
    // the claim would also hold, but the adapter does not make it by itself.
    const Case cases[] = {
        {"linear min", kLinear, "yes", ""},
        {"quadratic term", kOneQuadraticTerm, "", ""},
        // The sense goes over in the objective's values, not as a scaling.
        {"expression, max", kMaximisation, "", ""},
        {"no objective", noObjective, "yes", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> values = optionsAfterStage(
            c.instance, "",
            {{"print_level", 'i'}, {"max_iter", 'i'}, {"bound_relax_factor", 'n'}, {"mu_strategy", 's'},
             {"check_derivatives_for_naninf", 's'}, {"sb", 's'}, {"hessian_constant", 's'},
             {"nlp_scaling_method", 's'}});
        // Together with sb below, which suppresses the banner, this keeps Ipopt quiet. Later tests
        // rely on it when they check that the word Ipopt is missing from the printed text.
        EXPECT_EQ(values["print_level"], "0");
        EXPECT_EQ(values["max_iter"], "20000");
        // By default Ipopt widens the bounds slightly before it starts. With 0 it works on the
        // model's own bounds, which the result is later checked against.
        EXPECT_EQ(values["bound_relax_factor"], "0");
        EXPECT_EQ(values["mu_strategy"], "adaptive");
        // Without this setting Ipopt does not look for NaN or infinite entries in the derivative
        // matrices it is given.
        EXPECT_EQ(values["check_derivatives_for_naninf"], "yes");
        EXPECT_EQ(values["sb"], "yes");
        EXPECT_EQ(values["hessian_constant"], c.hessianConstant);
        EXPECT_EQ(values["nlp_scaling_method"], c.scaling);
    }
}

// Each case sets one option through a document and reads the same option back. Where the
// document's option must not count, the expected text is the fixed value, such as 20000 for
// max_iter.
TEST(IpoptSolver, DocumentOptionsAddressedToIpopt)
{
    struct Case {
        const char* name;
        std::string option;
        NamedOption named;
        const char* expected;
    };
    // The solver name is matched with its case, so an option for Ipopt with a capital letter is
    // not one for ipopt. The last case shows that document options are applied after the fixed
    // ones: sb is yes until the document says no.
    const Case cases[] = {
        {"integer", solverOption("max_iter", "500", "ipopt", "integer"), {"max_iter", 'i'}, "500"},
        {"numeric", solverOption("tol", "1e-5", "ipopt", "numeric"), {"tol", 'n'}, "1.e-5"},
        {"a prefix of Ipopt's", solverOption("resto.tol", "1e-3", "ipopt", "numeric"), {"resto.tol", 'n'}, "1.e-3"},
        {"string", solverOption("mu_strategy", "monotone", "ipopt", "string"), {"mu_strategy", 's'}, "monotone"},
        {"another solver's name", solverOption("max_iter", "500", "Ipopt", "integer"), {"max_iter", 'i'}, "20000"},
        {"type bool is ignored", solverOption("max_iter", "500", "ipopt", "bool"), {"max_iter", 'i'}, "20000"},
        {"replaces a fixed option", solverOption("sb", "no", "ipopt", "string"), {"sb", 's'}, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> values;
        {
            // Reading the option document may print, so that output is captured. The block ends
            // the capture before the check, and a failure message still reaches the console.
            CapturedOutput readerEcho;
            values = optionsAfterStage(kLinear, kyol(solverOptions({c.option})), {c.named});
        }
        EXPECT_EQ(values[c.named.name], c.expected);
    }
}

TEST(IpoptSolver, InitialValuesOfTheDocumentAreTheStart)
{
    IpoptSolver adapter;
    adapter.instanceText = kLinear;
    // A start is given for variable 1 alone, so the test also shows what an unmentioned variable
    // gets.
    adapter.optionText = kyol("", initialValues({{1, "0.25"}}));
    {
        // A complete solve runs first. The starting point is then asked for once more, directly
        // from the problem that the solve left in the adapter.
        CapturedOutput output;
        adapter.solve();
    }
    EXPECT_TRUE(adapter.instanceBuilt);
    EXPECT_TRUE(adapter.optionsSet);
    // The problem has to hold the adapter's own option, or the start queried next would say
    // nothing about this document.
    ASSERT_EQ(adapter.ipoptProblem->option, adapter.option);
    // Neither expected value is -1, so an entry the callback failed to write would be noticed.
    double x[2] = {-1, -1};
    // Only x is requested. The flags for bound and row multipliers are false, and their arrays may
    // therefore be null.
    adapter.ipoptProblem->get_starting_point(2, true, x, false, nullptr, nullptr, 1, false, nullptr);
    // 1.7171 is the start for a variable the document gives no value. kLinear has no upper bounds
    // that could pull it down.
    EXPECT_EQ(x[0], 1.7171);
    EXPECT_EQ(x[1], 0.25);
}

// x in (0, 1] with an objective and a row "c" of the given nonlinear part.
std::string oneRowWith(const std::string& nonlinear)
{
    return kyil(R"(<var name="x" ub="1"/>)", R"(<obj numberOfObjCoef="0"/>)", R"(<con name="c" ub="5"/>)", nonlinear);
}

// Puts one expression tree into the row with the given index, where -1 stands for the objective
// and 0 for row c. The tree is inserted as it is, so it has to be well-formed.
std::string expressionIn(const std::string& row, const std::string& tree)
{
    return oneRowWith("<nonlinearExpressions numberOfNonlinearExpressions=\"1\"><nl idx=\"" + row + "\">" + tree +
                      "</nl></nonlinearExpressions>");
}

// Each input is turned down with an error document that names the culprit. Row and variable names
// appear in brackets where the instance has them, as in row 0 (c), and are left out otherwise.
TEST(IpoptSolver, StageFailuresGiveErrorDocuments)
{
    struct Case {
        const char* name;
        std::string instance;
        std::string options;
        // The text is searched for anywhere in the message, so whatever stands before or after it
        // is not checked.
        std::string messageStart;
    };
    // The limit of 1e20 applies to the magnitude and is itself excluded, so -1e20 is refused.
    // 1e400 does not fit a double and is reported as INF. Quadratic terms and the coefficients
    // inside variable nodes have checks of their own, with their own wording.
    const Case cases[] = {
        {"no instance", "", "", "there is no instance"},
        {"unreadable instance", "<kyil><instanceData>", "", "PARSER ERROR"},
        {"unreadable options", kLinear, "<kyol><optimization>", "KyoL input is either not valid"},
        {"NaN bound", kyil(R"(<var lb="NaN"/>)", "", ""), "", "the lower bound of variable 0 is NaN"},
        {"huge objective coefficient",
         kyil(R"(<var name="x"/>)", R"(<obj numberOfObjCoef="1"><coef idx="0">1e300</coef></obj>)", ""), "",
         "the objective coefficient of variable 0 (x) is 1.e300"},
        {"bounds without room", kyil(R"(<var lb="3" ub="1"/>)", "", ""), "",
         "the instance is infeasible: the lower bound of variable 0 lies above its upper bound"},
        {"an option writing a file", kLinear,
         kyol(solverOptions({solverOption("output_file", "/tmp/ipopt.log", "ipopt", "string")})),
         "the ipopt option output_file is refused: options may not read or write files"},
        {"INF in an expression", expressionIn("-1", R"(<plus><number value="INF"/><variable idx="0"/></plus>)"), "",
         "a number in the nonlinear expression of the objective is INF; a solver needs a finite number below 1e20"},
        {"1e400 in an expression", expressionIn("0", R"(<times><number value="1e400"/><variable idx="0"/></times>)"),
         "", "a number in the nonlinear expression of row 0 (c) is INF"},
        {"1e20 in an expression", expressionIn("0", R"(<times><number value="-1e20"/><variable idx="0"/></times>)"),
         "", "a number in the nonlinear expression of row 0 (c) is -1.e20"},
        {"variable coefficient", expressionIn("0", R"(<square><variable idx="0" coef="1e25"/></square>)"), "",
         "the coefficient of variable 0 in the nonlinear expression of row 0 (c) is 1.e25"},
        {"quadratic coefficient",
         oneRowWith(R"(<quadraticCoefficients numberOfQuadraticTerms="1"><qTerm idx="0" idxOne="0" idxTwo="0"
coef="-INF"/></quadraticCoefficients>)"),
         "", "the coefficient of quadratic term 0 in row 0 (c) is -INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure has to show in three places: the failed flag, the printed notice and the
        // general status of the document.
        const Solved solved = solveWithIpopt(c.instance, c.options);
        EXPECT_TRUE(solved.failed);
        EXPECT_NE(solved.printed.find("THERE IS AN ERROR\n"), std::string::npos);
        const KyrlDocument result(solved.document);
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "error");
        EXPECT_NE(result.text(kGeneral + "/k:message").find(c.messageStart), std::string::npos)
            << result.text(kGeneral + "/k:message");
    }
}

TEST(IpoptSolver, CallbackFailureReachesTheUser)
{
    // Ipopt swallows the refusal thrown in its first callback.
    const std::string integer = kyil(R"(<var type="B"/>)", R"(<obj numberOfObjCoef="1"><coef idx="0">1</coef></obj>)", "");
    // The instance is valid, so nothing is refused before Ipopt starts. The adapter has to keep
    // the reason from the callback and raise it once Ipopt has returned, or the user would see no
    // more than Ipopt's own status.
    const Solved solved = solveWithIpopt(integer);
    EXPECT_TRUE(solved.failed);
    const KyrlDocument result(solved.document);
    EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "error");
    EXPECT_EQ(result.text(kGeneral + "/k:message"),
              "Ipopt FAILED TO SOLVE THE PROBLEM: Ipopt does not solve integer programs -- please try Bonmin or "
              "Couenne");
    // The failure text itself begins with Ipopt, so this also shows that it goes into the document
    // and not to the output.
    EXPECT_EQ(solved.printed.find("Ipopt"), std::string::npos) << solved.printed;
}

TEST(IpoptSolver, NoStaleFailureText)
{
    IpoptSolver adapter;
    adapter.instanceText = kLinear;
    // Text left from an earlier run must be dropped when a solve begins. Otherwise this good solve
    // would be reported as the old failure.
    adapter.errorText = "an earlier failure";
    {
        CapturedOutput output;
        adapter.solve();
    }
    const KyrlDocument result(adapter.resultText);
    EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
    EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "locallyOptimal");
}

TEST(IpoptSolver, SolvesAndTheirStatuses)
{
    struct Case {
        const char* name;
        std::string instance;
        std::string options;
        const char* type;
        const char* descriptionStart;
        std::map<int, double> primal;   // empty: none written
        double objective;               // NaN: none written
    };
    // NaN serves as a marker because it equals no real result. In a primal map it means that the
    // variable must be present but its value is not checked.
    const double none = std::nan("");
    // The maximisation stops at its bound: -(0.5 - 1)^2 + 3 = 2.75. The linear case lists no point
    // because each point with x0 + x1 = 1 is optimal, so its objective alone is compared. One
    // iteration is too few to say where the limited case ends.
    const Case cases[] = {
        {"maximisation", kMaximisation, "", "locallyOptimal", "SUCCESS[IPOPT]", {{0, 0.5}}, 2.75},
        {"infeasible", kInfeasible, "", "infeasible", "LOCAL_INFEASIBILITY[IPOPT]", {}, none},
        {"iteration limit", kMaximisation, kyol(solverOptions({solverOption("max_iter", "1", "ipopt", "integer")})),
         "other", "MAXITER_EXCEEDED[IPOPT]", {{0, none}}, none},
        {"linear", kLinear, "", "locallyOptimal", "SUCCESS[IPOPT]", {}, 1},
        // A point of the circle x0^2 + x1^2 = 4 from the start (1.7171, 1.7171).
        {"no objective", kCircle, "", "locallyOptimal", "SUCCESS[IPOPT]", {{0, std::sqrt(2.0)}, {1, std::sqrt(2.0)}},
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved solved = solveWithIpopt(c.instance, c.options);
        EXPECT_FALSE(solved.failed);
        const KyrlDocument result(solved.document);
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), c.type);
        // rfind with position 0 can match at the very beginning alone, which makes this a test for
        // a prefix.
        EXPECT_EQ(result.text(kSolution + "/k:status/@description").rfind(c.descriptionStart, 0), 0u);
        const std::map<int, double> primal = result.indexedValues(kVariables + "/k:values/k:var");
        // An empty map means two things: for an optimal case the values are left unchecked, while
        // for any other status the document must contain none.
        if (c.primal.empty() && std::string(c.type) != "locallyOptimal") {
            EXPECT_TRUE(primal.empty());
        }
        // With the ASSERT, a missing variable ends the test before at() could throw for it.
        for (const auto& [j, value] : c.primal) {
            ASSERT_EQ(primal.count(j), 1u);
            if (!std::isnan(value)) {
                EXPECT_NEAR(primal.at(j), value, 1e-7);
            }
        }
        if (!std::isnan(c.objective)) {
            EXPECT_NEAR(result.number(kSolution + "/k:objectives/k:values/k:obj"), c.objective, 1e-7);
        }
        EXPECT_EQ(solved.printed.find("Ipopt"), std::string::npos) << solved.printed;
    }
}

// The LP has a single optimum that is not degenerate, so its duals are unique and two different
// algorithms must agree on them.
TEST(IpoptSolver, DualsAndReducedCostsHaveClpsSigns)
{
    for (const std::string sense : {"max", "min"}) {
        SCOPED_TRACE(sense);
        const double sign = sense == "max" ? 1 : -1;
        // clp is the reference for the sign convention and is checked against the same numbers.
        // Its tolerance is tighter because a simplex method ends at a vertex, while Ipopt
        // approaches it from inside and gets 1e-6.
        const KyrlDocument clp(solveWithClp(fiveColumnLp(sense)));
        const KyrlDocument ipopt(solveWithIpopt(fiveColumnLp(sense)).document);
        // A dual is the change of the objective per unit of the row's right-hand side: raising the
        // 8 of row 0 by one adds 4 to the maximum. Negating the costs for min negates that rate.
        const std::map<int, double> expectedDuals = {{0, 4 * sign}, {1, -1 * sign}, {2, -3 * sign}};
        // Reduced costs are the cost minus the column times the duals: for w it is 1 - 4 = -3, and
        // for v, held at its bound 2, it is 5 - 4 = 1.
        const std::map<int, double> expectedReducedCosts = {
            {0, 0}, {1, 0}, {2, 0}, {3, -3 * sign}, {4, 1 * sign}};
        expectNear(clp.indexedValues(kConstraints + "/k:dualValues/k:con"), expectedDuals, 1e-9);
        expectNear(ipopt.indexedValues(kConstraints + "/k:dualValues/k:con"), expectedDuals, 1e-6);
        expectNear(reducedCosts(clp), expectedReducedCosts, 1e-9);
        expectNear(reducedCosts(ipopt), expectedReducedCosts, 1e-6);
        EXPECT_NEAR(ipopt.number(kSolution + "/k:objectives/k:values/k:obj"), 21 * sign, 1e-6);
    }
}

TEST(IpoptSolver, Hs071FromItsExampleFiles)
{
    // The only solve here that takes both the instance and the options from files.
    const Solved solved = solveWithIpopt(example("hs071.kyil"), example("hs071.kyol"));
    ASSERT_FALSE(solved.failed) << solved.document;
    const KyrlDocument result(solved.document);
    EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "locallyOptimal");
    const double objective = result.number(kSolution + "/k:objectives/k:values/k:obj");
    // The tolerance is relative, about 1.7e-5. The point below is given to three decimals, hence
    // its looser 1e-3.
    EXPECT_NEAR(objective, 17.0140173, 17.0140173 * 1e-6);
    expectNear(result.indexedValues(kVariables + "/k:values/k:var"), {{0, 1}, {1, 4.743}, {2, 3.821}, {3, 1.379}},
               1e-3);
}

// max -(x - 5)^2 over [-10, 10]: 0 at x = 5; minimised it would be -225.
const std::string kConcaveMaximisation =
    kyil(R"(<var name="x" lb="-10" ub="10"/>)", R"(<obj maxOrMin="max" numberOfObjCoef="0"/>)", "",
         R"(<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="-1"><negate><square><minus>
<variable idx="0"/><number value="5"/></minus></square></negate></nl></nonlinearExpressions>)");

// The sense must not depend on an option the user can replace. If maximising were done through
// Ipopt's objective scaling, one of these options could undo it, and the concave case would end at
// -225 instead of 0.
TEST(IpoptSolver, ScalingOptionsLeaveTheSense)
{
    using kytest::ipoptOptions;
    struct Case {
        const char* name;
        std::string instance;
        std::string options;
        double objective;
    };
    // The factors 3 and 0.5 also show that the reported objective is free of scaling: hs071 still
    // gives 17.0140173 and not half of it.
    const Case cases[] = {
        {"max, no option", kConcaveMaximisation, "", 0},
        {"max, no scaling", kConcaveMaximisation, ipoptOptions({{"nlp_scaling_method", "none", "string"}}), 0},
        {"max, gradient-based scaling", kConcaveMaximisation,
         ipoptOptions({{"nlp_scaling_method", "gradient-based", "string"}}), 0},
        {"max, user scaling", kConcaveMaximisation, ipoptOptions({{"nlp_scaling_method", "user-scaling", "string"}}),
         0},
        {"max, objective scaled", kConcaveMaximisation, ipoptOptions({{"obj_scaling_factor", "3", "numeric"}}), 0},
        {"max LP, no scaling", fiveColumnLp("max"), ipoptOptions({{"nlp_scaling_method", "none", "string"}}), 21},
        {"min, objective scaled", example("hs071.kyil"), ipoptOptions({{"obj_scaling_factor", "0.5", "numeric"}}),
         17.0140173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved solved = solveWithIpopt(c.instance, c.options);
        ASSERT_FALSE(solved.failed) << solved.document;
        const KyrlDocument result(solved.document);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "locallyOptimal");
        // The expected 0 rules out a relative tolerance, so an absolute one is used for all the
        // cases.
        EXPECT_NEAR(result.number(kSolution + "/k:objectives/k:values/k:obj"), c.objective, 1e-6);
    }
}

TEST(IpoptSolver, OptimalOnlyAtAPointOfTheModel)
{
    using kytest::ipoptOptions;
    // Relaxed bounds let Ipopt converge outside the model's own.
    struct Case {
        const char* name;
        std::string options;
        const char* description;   // the start; empty for Ipopt's success
    };
    // The tolerance in the message follows constr_viol_tol: with 100 the same widened bounds are
    // accepted. A factor of 1e-8 moves the bounds by far less than the default 1.e-4 and passes as
    // well.
    const Case cases[] = {
        {"bounds relaxed by their size", ipoptOptions({{"bound_relax_factor", "1", "numeric"}}),
         "Ipopt called the point optimal, but it violates the model beyond the tolerance 1.e-4: the value of row 0 "
         "(product) is "},
        {"bounds relaxed without end", ipoptOptions({{"bound_relax_factor", "1e19", "numeric"}}),
         "Ipopt called the point optimal, but it violates the model beyond the tolerance 1.e-4: "},
        {"relaxed, with a tolerance that covers it",
         ipoptOptions({{"bound_relax_factor", "1", "numeric"}, {"constr_viol_tol", "100", "numeric"}}), ""},
        {"bounds relaxed a little", ipoptOptions({{"bound_relax_factor", "1e-8", "numeric"}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved solved = solveWithIpopt(example("hs071.kyil"), c.options);
        // A point outside the model is not a failure of the run. The document is a normal one, and
        // the doubt is expressed in its solution status.
        ASSERT_FALSE(solved.failed) << solved.document;
        const KyrlDocument result(solved.document);
        const std::string description = result.text(kSolution + "/k:status/@description");
        if (*c.description == '\0') {
            EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "locallyOptimal");
            continue;
        }
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "other");
        // The text is compared up to where the reached values begin, since those depend on Ipopt's
        // path.
        EXPECT_EQ(description.rfind(c.description, 0), 0u) << description;
        // The point stays in the document, without reduced costs.
        EXPECT_EQ(result.count(kVariables + "/k:values/k:var"), 4);
        // Multipliers from a point that is not accepted as optimal would mislead, so the reduced
        // costs are left out while the point is kept.
        EXPECT_EQ(reducedCosts(result).size(), 0u);
    }
}

TEST(IpoptSolver, ConstantDerivativeClaimsOnlyWhereTheyHold)
{
    using kytest::ipoptOptions;
    // Ipopt keeps the derivatives of its first point for what is claimed
    // constant; a claim the model does not bear out is refused.
    struct Case {
        const char* name;
        std::string instance;
        std::string options;
        const char* refusal;   // empty where the solve goes on
    };
    // jac_c_constant speaks for the equality rows and jac_d_constant for the inequality rows, so a
    // claim about one kind is judged by the rows of that kind.
    const std::string allClaims = ipoptOptions(
        {{"hessian_constant", "yes", "string"}, {"jac_c_constant", "yes", "string"}, {"jac_d_constant", "yes", "string"}});
    // In hs071 the inequality is row 0 and the equality row 1, and each refusal names the row that
    // breaks its claim. The quadratic objective passes with all three claims: the Hessian of x^2
    // is constant, and without rows the two Jacobian claims have nothing to contradict them. An
    // infeasible instance can be used for the quadratic row, since the refusal comes instead of a
    // solve.
    const Case cases[] = {
        {"Hessian of hs071", example("hs071.kyil"), ipoptOptions({{"hessian_constant", "yes", "string"}}),
         "the ipopt option hessian_constant is refused: the model has nonlinear expressions"},
        {"equalities of hs071", example("hs071.kyil"), ipoptOptions({{"jac_c_constant", "yes", "string"}}),
         "the ipopt option jac_c_constant is refused: constraint 1 is not linear"},
        {"inequalities of hs071", example("hs071.kyil"), ipoptOptions({{"jac_d_constant", "yes", "string"}}),
         "the ipopt option jac_d_constant is refused: constraint 0 is not linear"},
        {"a quadratic row", kInfeasible, ipoptOptions({{"jac_d_constant", "yes", "string"}}),
         "the ipopt option jac_d_constant is refused: constraint 0 is not linear"},
        {"a quadratic objective", kOneQuadraticTerm, allClaims, ""},
        {"a linear model", kLinear, allClaims, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved solved = solveWithIpopt(c.instance, c.options);
        const KyrlDocument result(solved.document);
        if (*c.refusal == '\0') {
            EXPECT_FALSE(solved.failed) << solved.document;
            EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "locallyOptimal");
            continue;
        }
        // A refused claim is an error rather than a warning: going on would mean solving with
        // derivatives that are wrong away from the first point.
        EXPECT_TRUE(solved.failed);
        EXPECT_NE(result.text(kGeneral + "/k:message").find(c.refusal), std::string::npos)
            << result.text(kGeneral + "/k:message");
    }
}

// min x0 + ... + x99 + y subject to y^z >= 8 and x0 x1 ... x99 >= 1, x in
// [0.1, 10], y in [1, 2], z in [1, 5]: the optimum 100 + 8^(1/5) at x = 1.
// The product's gradient is huge at the start, and Ipopt's scaled tests
// pass far from it, with the product row inactive but weighted.
std::string hundredFoldProduct()
{
    // The three strings grow into the variables, the objective coefficients and the operands of
    // the product.
    std::string variables;
    std::string objective;
    std::string factors;
    // Variables 0 to 99 are the factors x. y and z are appended after them, so they have the
    // indices 100 and 101 used in the power.
    for (int j = 0; j < 100; ++j) {
        variables += R"(<var lb="0.1" ub="10"/>)";
        factors += "<variable idx=\"" + std::to_string(j) + "\"/>";
    }
    // This loop includes 100, which gives y a cost of 1 as well. z has none and is free to rise to
    // 5, where y can be smallest: 8^(1/5), about 1.516.
    for (int j = 0; j <= 100; ++j)
        objective += "<coef idx=\"" + std::to_string(j) + "\">1</coef>";
    // Both rows have a lower bound and no linear part, so each consists of its expression alone:
    // row 0 is y^z >= 8 and row 1 the product >= 1.
    return kyil(variables + R"(<var lb="1" ub="2"/><var lb="1" ub="5"/>)",
                R"(<obj numberOfObjCoef="101">)" + objective + "</obj>", R"(<con lb="8"/><con lb="1"/>)",
                R"(<nonlinearExpressions numberOfNonlinearExpressions="2"><nl idx="0"><power><variable idx="100"/>)"
                R"(<variable idx="101"/></power></nl><nl idx="1"><product>)" +
                    factors + "</product></nl></nonlinearExpressions>");
}

// Which way the solve ends depends on the path Ipopt takes, so two outcomes are accepted: the true
// optimum, or a status that withholds the claim. A point far from the optimum reported as locally
// optimal fails the test.
TEST(IpoptSolver, OptimalOnlyWhereInactiveRowsCarryNoWeight)
{
    const Solved solved = solveWithIpopt(hundredFoldProduct());
    ASSERT_FALSE(solved.failed) << solved.document;
    const KyrlDocument result(solved.document);
    if (result.text(kSolution + "/k:status/@type") == "locallyOptimal") {
        // With the product at least 1, the sum of the x is smallest when each is 1, which gives
        // 100. y adds about 1.516.
        EXPECT_NEAR(result.number(kSolution + "/k:objectives/k:values/k:obj"), 100 + std::pow(8.0, 0.2), 1e-4);
        return;
    }
    EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "other");
    // At an optimum an inactive row must have a multiplier of zero. The description has to blame
    // row 1, the product, and the number that follows is left open.
    EXPECT_EQ(result.text(kSolution + "/k:status/@description").rfind("Ipopt called the point optimal, but row 1 carries "
                                                                        "the multiplier ", 0),
              0u);
}

// min c.x subject to x0 + x1 >= 1, x0 + 2 x2 <= 4 with x1 fixed at 2 and
// x2 fixed at 0.5: the fixed columns' reduced costs are c - A^T y.
std::string fixedColumnsLp(const std::string& sense)
{
    // min has the costs 1, 3 and -1, and max their negatives. The optimal point is the same for
    // both, and the reduced costs differ in sign.
    const double sign = sense == "max" ? -1 : 1;
    // With x1 = 2 the lower bound 3 of row 0 forces x0 to 1. Row 1 is then 1 + 2*0.5 = 2, well
    // below its 4, so its dual is zero.
    return kyil(R"(<var name="x0"/><var name="x1" lb="2" ub="2"/><var name="x2" lb="0.5" ub="0.5"/>)",
                "<obj maxOrMin=\"" + sense + "\" numberOfObjCoef=\"3\"><coef idx=\"0\">" + ky_dtoa_format(sign * 1) +
                    "</coef><coef idx=\"1\">" + ky_dtoa_format(sign * 3) + "</coef><coef idx=\"2\">" +
                    ky_dtoa_format(sign * -1) + "</coef></obj>",
                R"(<con lb="3"/><con ub="4"/>)",
                R"(<linearConstraintCoefficients numberOfValues="4"><start><el>0</el><el>2</el><el>3</el><el>4</el>
</start><rowIdx><el>0</el><el>1</el><el>0</el><el>1</el></rowIdx><value><el>1</el><el>1</el><el>1</el><el>2</el>
</value></linearConstraintCoefficients>)");
}

// min (x0 - 2)^2 + x1^2 subject to x0 + x1 <= 2 with x1 fixed at 0.25:
// x0 = 1.75, lambda = 0.5, and x1's reduced cost 2 x1 + lambda = 1.
const std::string kFixedVariableNlp = kyil(
    R"(<var name="x0" lb="-INF"/><var name="x1" lb="0.25" ub="0.25"/>)", R"(<obj numberOfObjCoef="0"/>)",
    R"(<con ub="2"/>)",
    R"(<linearConstraintCoefficients numberOfValues="2"><start><el>0</el><el>1</el><el>2</el></start>
<rowIdx><el>0</el><el>0</el></rowIdx><value><el>1</el><el>1</el></value></linearConstraintCoefficients>
<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="-1"><plus><square><minus><variable idx="0"/>
<number value="2"/></minus></square><square><variable idx="1"/></square></plus></nl></nonlinearExpressions>)");

// By default Ipopt treats a variable with equal bounds as a constant, so its reduced cost has to
// be derived from the objective's gradient and the row duals. The LP is compared with clp, the
// nonlinear model with values worked out by hand.
TEST(IpoptSolver, FixedVariablesHaveTheirReducedCosts)
{
    for (const std::string sense : {"min", "max"}) {
        SCOPED_TRACE(sense);
        const KyrlDocument clp(solveWithClp(fixedColumnsLp(sense)));
        const KyrlDocument ipopt(solveWithIpopt(fixedColumnsLp(sense)).document);
        // Reduced costs are written with an optimal status alone, so any other status ends the
        // test before the comparison.
        ASSERT_EQ(ipopt.text(kSolution + "/k:status/@type"), "locallyOptimal");
        // Row 0 is active with dual 1, row 1 is not: x1 costs 3 - 1, x2 -1.
        const double sign = sense == "max" ? -1 : 1;
        const std::map<int, double> expected = {{0, 0}, {1, 2 * sign}, {2, -1 * sign}};
        expectNear(reducedCosts(clp), expected, 1e-9);
        expectNear(reducedCosts(ipopt), expected, 1e-6);
    }
    const KyrlDocument nlp(solveWithIpopt(kFixedVariableNlp).document);
    ASSERT_EQ(nlp.text(kSolution + "/k:status/@type"), "locallyOptimal");
    expectNear(nlp.indexedValues(kVariables + "/k:values/k:var"), {{0, 1.75}, {1, 0.25}}, 1e-7);
    // The stationarity of x0 gives 2*(1.75 - 2) + lambda = 0, so lambda is 0.5, and the document
    // shows it with the opposite sign.
    expectNear(nlp.indexedValues(kConstraints + "/k:dualValues/k:con"), {{0, -0.5}}, 1e-7);
    // The gradient minus the column times the dual gives 2*0.25 - (-0.5) = 1 for the fixed x1. x0
    // lies between its bounds and has 0.
    expectNear(reducedCosts(nlp), {{0, 0}, {1, 1}}, 1e-7);
}

TEST(IpoptSolver, IpoptFailuresGiveErrorDocuments)
{
    using kytest::ipoptOptions;
    // x = 1 and 2 x = 2 on one variable.
    const std::string twoRowsOneVariable =
        kyil(R"(<var lb="-INF"/>)", R"(<obj numberOfObjCoef="1"><coef idx="0">1</coef></obj>)",
             R"(<con lb="1" ub="1"/><con lb="2" ub="2"/>)",
             R"(<linearConstraintCoefficients numberOfValues="2"><start><el>0</el><el>2</el></start>
<rowIdx><el>0</el><el>1</el></rowIdx><value><el>1</el><el>2</el></value></linearConstraintCoefficients>)");
    // ln x from x = -1.
    const std::string logarithm =
        kyil(R"(<var lb="-INF"/>)", R"(<obj numberOfObjCoef="0"/>)", "",
             R"(<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="-1"><ln><variable idx="0"/></ln>
</nl></nonlinearExpressions>)");
    // The objective is max(x, 1), an operator the differentiation does not support. The refusal
    // arises while Ipopt is calling back, so it takes the same way to the user as the one for
    // integer variables.
    const std::string maximum =
        kyil(R"(<var lb="-INF"/>)", R"(<obj numberOfObjCoef="0"/>)", "",
             R"(<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="-1"><max><variable idx="0"/>
<number value="1"/></max></nl></nonlinearExpressions>)");
    // Every variable fixed, and sqrt(-x) of row 0 NaN there; Ipopt, left
    // without a step to cut back, would crash on the failed evaluation.
    const std::string nothingFree =
        kyil(R"(<var lb="1" ub="1"/><var lb="3" ub="3"/>)", R"(<obj numberOfObjCoef="1"><coef idx="1">1</coef></obj>)",
             R"(<con name="root" lb="0"/>)",
             R"(<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="0"><sqrt><variable idx="0"
coef="-1"/></sqrt></nl></nonlinearExpressions>)");
    // Row 0 is ln(-1), a constant that is NaN although there is no variable at all. It covers the
    // check of the single remaining point for n = 0, next to the case where all the variables are
    // fixed.
    const std::string noVariables =
        kyil("", R"(<obj numberOfObjCoef="0"/>)", R"(<con ub="5"/>)",
             R"(<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="0"><ln><number value="-1"/></ln></nl>
</nonlinearExpressions>)");
    // Unlike in the test of stage failures, the message is compared as a whole, with the common
    // prefix put before it.
    struct Case {
        const char* name;
        std::string instance;
        std::string options;
        const char* message;
    };
    const char* const failed = "Ipopt FAILED TO SOLVE THE PROBLEM: ";
    // The evaluation error depends on the given start: from the default 1.7171, ln x would be
    // defined. Where a callback or the check of the single point knows the reason, that text is
    // reported instead of a status number. The row is named in brackets when it has a name, as
    // root does.
    const Case cases[] = {
        {"too few degrees of freedom", twoRowsOneVariable, "",
         "Ipopt ended with status -10 (too few degrees of freedom)"},
        // Each setting is valid alone; together they are not.
        {"invalid option", kLinear, ipoptOptions({{"alpha_for_y", "acceptor", "string"}}),
         "Ipopt ended with status -12 (invalid option)"},
        {"evaluation error", logarithm, kyol("", initialValues({{0, "-1"}})),
         "Ipopt ended with status -13 (invalid number detected)"},
        {"callback failure", maximum, "",
         "Max operator not supported by current Algorithmic Differentiation implementation"},
        {"NaN row, no variable free", nothingFree, "",
         "the value of row 0 (root) is NaN at the one point the variables' bounds leave"},
        {"NaN row, no variables", noVariables, "", "the value of row 0 is NaN at the one point the variables' bounds leave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved solved = solveWithIpopt(c.instance, c.options);
        const KyrlDocument result(solved.document);
        EXPECT_EQ(result.text(kGeneral + "/k:message"), failed + std::string(c.message));
        EXPECT_TRUE(solved.failed && result.text(kGeneral + "/k:generalStatus/@type") == "error");
    }
    // The iteration limit is no failure: the point reached is the result.
    const Solved limited = solveWithIpopt(example("hs071.kyil"), ipoptOptions({{"max_iter", "2", "integer"}}));
    // Two iterations are not enough for hs071. Still, the general status is normal, and the four
    // values of the last point are written for the user to go on from.
    EXPECT_FALSE(limited.failed);
    const KyrlDocument result(limited.document);
    EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
    EXPECT_EQ(result.text(kSolution + "/k:status/@description"),
              "MAXITER_EXCEEDED[IPOPT]: Maximum number of iterations exceeded.");
    EXPECT_EQ(result.count(kVariables + "/k:values/k:var"), 4);
}

} // namespace
