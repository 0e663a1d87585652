// The result the Ipopt problem's last callback fills, for every code Ipopt
// may end with, called directly on small instances.

#include "KySolverTestSupport.h"
#include "support/KyCapturedOutput.h"

#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"
#include "foundation/KyVersion.h"
#include "solvers/KyIpoptProblem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using kytest::kConstraints;
using kytest::kGeneral;
using kytest::KyrlDocument;
using kytest::kSolution;
using kytest::kVariables;

// min 2 x0 + 3 x1 + 1 subject to x0 + x1 >= 3, the row active at the
// final point below.
const char* const kTwoVariables = R"(<kyil><instanceHeader><name>pair</name></instanceHeader><instanceData>
<variables numberOfVariables="2"><var name="x0"/><var name="x1"/></variables>
<objectives numberOfObjectives="1"><obj maxOrMin="min" constant="1" numberOfObjCoef="2"><coef idx="0">2</coef><coef idx="1">3</coef></obj></objectives>
<constraints numberOfConstraints="1"><con lb="3"/></constraints>
<linearConstraintCoefficients numberOfValues="2"><start><el>0</el><el>1</el><el>2</el></start>
<rowIdx><el>0</el><el>0</el></rowIdx><value><el>1</el><el>1</el></value></linearConstraintCoefficients>
</instanceData></kyil>)";

// An instance with no variables and no rows, so finalize passes n = 0 and m = 0. The objective is
// still declared, with no coefficients and no constant.
const char* const kNoVariables = R"(<kyil><instanceData><variables numberOfVariables="0"/>
<objectives numberOfObjectives="1"><obj maxOrMin="min" numberOfObjCoef="0"/></objectives>
</instanceData></kyil>)";

// Two variables, so that kX fits, but neither an objective nor rows. Ipopt still hands over an
// objective figure for such a model, which the result must leave out.
const char* const kNoObjective = R"(<kyil><instanceData>
<variables numberOfVariables="2"><var/><var/></variables>
</instanceData></kyil>)";

// The Ipopt arrays of a final point of the two-variable instance.
const double kX[] = {1, 2};
// One bound multiplier is nonzero on each side, at different variables. Mixing up the two arrays,
// or the sign between them, would therefore change the expected reduced costs.
const double kLowerMultipliers[] = {0.5, 0};
const double kUpperMultipliers[] = {0, 0.25};
const double kLambda[] = {2.5};
// At kX the instance itself gives 2*1 + 3*2 + 1 = 9, so a 99 or -99 in a document can have come
// from this argument alone.
const double kIpoptObjective = 99;   // differs from the instance's own value, 9

// The three ways the callback can report: the result written out as a document, the text sent to
// the output, and the failure text the problem writes through the pointer it was given.
struct Finalized {
    std::string document;
    std::string printed;
    std::string errorText;
};

// What Ipopt hands over: the point and the multipliers.
struct Arrays {
    // These pointers are borrowed. x, zL and zU need an entry for each variable and lambda one for
    // each row, unless they are null as in kNoArrays.
    const double* x;
    const double* zL;
    const double* zU;
    const double* lambda;
};
const Arrays kArrays = {kX, kLowerMultipliers, kUpperMultipliers, kLambda};
const Arrays kNoArrays = {nullptr, nullptr, nullptr, nullptr};

// Builds the problem for the instance text and calls its last callback by hand, without running
// Ipopt. That way codes which are hard to provoke in a real solve can be tested like the others.
Finalized finalize(const std::string& kyil, Ipopt::SolverReturn status, const Arrays& arrays = kArrays)
{
    KyiLReader reader;
    KyInstance* instance = reader.readKyiL(kyil);
    KyResult result;
    Finalized outcome;
    // The problem keeps the addresses of result and outcome.errorText. It is declared after both,
    // so the smart pointer releases it before they go away; keep that order.
    Ipopt::SmartPtr<IpoptProblem> problem = new IpoptProblem(instance, nullptr, &result, &outcome.errorText);
    const int n = instance->getVariableNumber();
    const int m = instance->getConstraintNumber();
    // The capture has to begin before the callback, which prints the objective line while it runs.
    CapturedOutput output;
    // The row values and Ipopt's two internal data pointers are passed as null, so the callback
    // has to get its result from x, the multipliers and the objective figure alone.
    problem->finalize_solution(status, n, arrays.x, arrays.zL, arrays.zU, m, nullptr, arrays.lambda, kIpoptObjective,
                               nullptr, nullptr);
    outcome.printed = output.text();
    outcome.document = KyrLWriter().writeKyrL(&result);
    return outcome;
}

// How much of the result a code leaves in the document: all means point, duals, objective and
// reduced costs; point means the same without reduced costs; none means no values.
enum Values { all, point, none };

struct Case {
    Ipopt::SolverReturn status;
    const char* type;
    const char* description;
    Values values;
};

// Only SUCCESS brings reduced costs, and three early stops keep the point. Six codes share the
// generic OTHER text and carry no values, FEASIBLE_POINT_FOUND among them. The descriptions are
// compared in full, so the double space before intermediate_callback and the underscores around
// _desired_ are part of what is expected.
const Case kCases[] = {
    {Ipopt::SUCCESS, "locallyOptimal",
     "SUCCESS[IPOPT]: Algorithm terminated normally at a locally optimal point, satisfying the convergence "
     "tolerances.",
     all},
    {Ipopt::MAXITER_EXCEEDED, "other", "MAXITER_EXCEEDED[IPOPT]: Maximum number of iterations exceeded.", point},
    {Ipopt::CPUTIME_EXCEEDED, "other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver", none},
    {Ipopt::STOP_AT_TINY_STEP, "other", "STOP_AT_TINY_STEP[IPOPT]: Algorithm proceeds with very little progress.",
     point},
    {Ipopt::STOP_AT_ACCEPTABLE_POINT, "other",
     "STOP_AT_ACCEPTABLE_POINT[IPOPT]: Algorithm stopped at a point that was converged, not to _desired_ "
     "tolerances, but to _acceptable_ tolerances",
     point},
    {Ipopt::LOCAL_INFEASIBILITY, "infeasible",
     "LOCAL_INFEASIBILITY[IPOPT]: Algorithm converged to a point of local infeasibility. Problem may be "
     "infeasible.",
     none},
    {Ipopt::USER_REQUESTED_STOP, "error",
     "USER_REQUESTED_STOP[IPOPT]: The user call-back function  intermediate_callback returned false, i.e., the "
     "user code requested a premature termination of the optimization.",
     none},
    {Ipopt::FEASIBLE_POINT_FOUND, "other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver", none},
    {Ipopt::DIVERGING_ITERATES, "unbounded", "DIVERGING_ITERATES[IPOPT]: It seems that the iterates diverge.",
     none},
    {Ipopt::RESTORATION_FAILURE, "error",
     "RESTORATION_FAILURE[IPOPT]: Restoration phase failed, algorithm doesn't know how to proceed.", none},
    {Ipopt::ERROR_IN_STEP_COMPUTATION, "error",
     "ERROR_IN_STEP_COMPUTATION[IPOPT]: An unrecoverable error occurred while IPOPT tried to compute the search "
     "direction.",
     none},
    {Ipopt::INVALID_NUMBER_DETECTED, "error",
     "INVALID_NUMBER_DETECTED[IPOPT]: Algorithm received an invalid number (such as NaN or Inf) from the NLP; see "
     "also option check_derivatives_for_naninf.",
     none},
    {Ipopt::TOO_FEW_DEGREES_OF_FREEDOM, "other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver",
     none},
    {Ipopt::INVALID_OPTION, "other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver", none},
    {Ipopt::OUT_OF_MEMORY, "other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver", none},
    {Ipopt::INTERNAL_ERROR, "error",
     "INTERNAL_ERROR[IPOPT]: An unknown internal error occurred. Please contact the IPOPT authors through the "
     "mailing list.",
     none},
    {Ipopt::UNASSIGNED, "other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver", none},
};

// The general status is normal for each code, even those whose solution status is error: it says
// that the solver ran to its end, while the solution status says how it ended.
TEST(IpoptResult, EveryReturnCode)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.description);
        // The full arrays go in for each code. Where the table says none, an empty result thus
        // shows that the callback held the values back, not that it had none to write.
        const Finalized outcome = finalize(kTwoVariables, c.status);
        const KyrlDocument result(outcome.document);
        // The lookups below need a parsed document, so a malformed one ends the test here and is
        // shown in full.
        ASSERT_TRUE(result.wellFormed()) << outcome.document;
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
        EXPECT_EQ(result.text(kGeneral + "/k:message"), "Ipopt solver finishes to the end.");
        EXPECT_EQ(result.text(kGeneral + "/k:solverInvoked"), "Tarvex Ipopt");
        EXPECT_EQ(result.text(kGeneral + "/k:serviceName"), getVersionInfo());
        EXPECT_EQ(result.text(kGeneral + "/k:instanceName"), "pair");
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), c.type);
        EXPECT_EQ(result.text(kSolution + "/k:status/@description"), c.description);
        // The line is printed for each code, including those that write no values, and it shows
        // the model's 9 at kX rather than the 99 passed in.
        EXPECT_EQ(outcome.printed, "\nObjective value f(x*) = 9.000000e+00\n");
        // A code that means failure is reported by the solution status. The error text stays
        // empty, since the callback itself did not fail.
        EXPECT_TRUE(outcome.errorText.empty());

        const std::map<int, double> primal = result.indexedValues(kVariables + "/k:values/k:var");
        const std::map<int, double> duals = result.indexedValues(kConstraints + "/k:dualValues/k:con");
        // Objectives are numbered downwards from -1, so the single objective of the instance is
        // found under that key.
        const std::map<int, double> objectives = result.indexedValues(kSolution + "/k:objectives/k:values/k:obj");
        const std::string reduced = kVariables + "/k:other[@name='reduced costs']";
        if (c.values == none) {
            EXPECT_TRUE(primal.empty());
            EXPECT_TRUE(duals.empty());
            EXPECT_TRUE(objectives.empty());
        } else {
            // The maps are compared exactly, indices and values alike. The numbers used here, such
            // as 2.5 and 0.25, have exact binary forms, so writing and reading them back loses
            // nothing.
            EXPECT_EQ(primal, (std::map<int, double>{{0, 1}, {1, 2}}));
            // One sign whatever the code: minus Ipopt's multiplier.
            EXPECT_EQ(duals, (std::map<int, double>{{0, -2.5}}));
            // The instance's own objective at x, not Ipopt's figure.
            EXPECT_EQ(objectives, (std::map<int, double>{{-1, 9}}));
        }
        if (c.values == all) {
            // A reduced cost is the lower multiplier minus the upper one: 0.5 - 0 = 0.5 for
            // variable 0 and 0 - 0.25 = -0.25 for variable 1.
            EXPECT_EQ(result.indexedValues(reduced + "/k:var"), (std::map<int, double>{{0, 0.5}, {1, -0.25}}));
            EXPECT_EQ(result.text(reduced + "/@description"), "the variable reduced costs");
            // The numbers belong to the k:var children. The enclosing element must not carry a
            // value attribute of its own.
            EXPECT_EQ(result.count(reduced + "/@value"), 0);
        } else {
            EXPECT_EQ(result.count(reduced), 0);
        }
        EXPECT_EQ(result.count(kSolution + "/k:message"), 0);
    }
}

TEST(IpoptResult, ZeroVariablesWarning)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.description);
        const KyrlDocument result(finalize(kNoVariables, c.status).document);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), c.type);
        // The warning goes with the codes that write no values. Codes that report a point get no
        // message, even though that point has no entries.
        EXPECT_EQ(result.count(kSolution + "/k:message"), c.values == none ? 1 : 0);
        if (c.values == none) {
            EXPECT_EQ(result.text(kSolution + "/k:message"), "Warning: this problem has zero decision variables!");
        }
    }
}

// The instance still has two variables and one row, so a callback that trusted the counts n and m
// would read through null here. SUCCESS keeps its locallyOptimal status, as there is no point to
// check against the model.
TEST(IpoptResult, AbsentArraysAreNotRead)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.description);
        const Finalized outcome = finalize(kTwoVariables, c.status, kNoArrays);
        const KyrlDocument result(outcome.document);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), c.type);
        EXPECT_EQ(result.count(kVariables + "/k:values/k:var"), 0);
        EXPECT_EQ(result.count(kConstraints + "/k:dualValues/k:con"), 0);
        EXPECT_EQ(result.count(kVariables + "/k:other"), 0);
        // Without a point the objective is Ipopt's own figure.
        if (c.values != none) {
            EXPECT_EQ(result.number(kSolution + "/k:objectives/k:values/k:obj"), kIpoptObjective);
        }
    }
}

TEST(IpoptResult, NoObjectiveLineOrValueWithoutObjectives)
{
    const Finalized outcome = finalize(kNoObjective, Ipopt::SUCCESS);
    const KyrlDocument result(outcome.document);
    EXPECT_EQ(outcome.printed, "");
    EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "locallyOptimal");
    // The 99 passed in must not turn up as the value of an objective the model lacks. The point is
    // still written.
    EXPECT_EQ(result.count(kSolution + "/k:objectives/k:values/k:obj"), 0);
    EXPECT_EQ(result.indexedValues(kVariables + "/k:values/k:var"), (std::map<int, double>{{0, 1}, {1, 2}}));
}

// The two-variable instance maximised: Ipopt minimised the negation, so
// its multipliers and its objective figure come back negated.
TEST(IpoptResult, MaximisationHasTheModelsSigns)
{
    // Searching with the quotes included hits the attribute's value and not part of a name. Both
    // quoted words are five characters long, and the position found in one copy of the text holds
    // for the other.
    const std::string maximisation =
        std::string(kTwoVariables).replace(std::string(kTwoVariables).find("\"min\""), 5, "\"max\"");
    const KyrlDocument result(finalize(maximisation, Ipopt::SUCCESS).document);
    // Two negations cancel: a dual is minus Ipopt's multiplier, and maximising turns the sign
    // again, which gives 2.5. The reduced costs turn once, from 0.5 and -0.25 to -0.5 and 0.25.
    EXPECT_EQ(result.indexedValues(kConstraints + "/k:dualValues/k:con"), (std::map<int, double>{{0, 2.5}}));
    EXPECT_EQ(result.indexedValues(kVariables + "/k:other[@name='reduced costs']/k:var"),
              (std::map<int, double>{{0, -0.5}, {1, 0.25}}));
    // With a point the value comes from the model's own objective, so it is 9 for either sense.
    // The figure without a point, below, is Ipopt's and has to be turned from 99 to -99.
    EXPECT_EQ(result.number(kSolution + "/k:objectives/k:values/k:obj"), 9);
    const KyrlDocument pointless(finalize(maximisation, Ipopt::MAXITER_EXCEEDED, kNoArrays).document);
    EXPECT_EQ(pointless.number(kSolution + "/k:objectives/k:values/k:obj"), -kIpoptObjective);
}

// x0 in [0, 2], x1 from -5, x2 in [-1e6, 1e19] (no upper bound for Ipopt),
// x0 + x1 >= 1, objective ln x0 + x1.
const char* const kChecked = R"(<kyil><instanceData>
<variables numberOfVariables="3"><var name="x0" ub="2"/><var name="x1" lb="-5"/><var name="x2" lb="-1e6" ub="1e19"/>
</variables>
<objectives numberOfObjectives="1"><obj numberOfObjCoef="1"><coef idx="1">1</coef></obj></objectives>
<constraints numberOfConstraints="1"><con name="sum" lb="1"/></constraints>
<linearConstraintCoefficients numberOfValues="2"><start><el>0</el><el>1</el><el>2</el><el>2</el></start>
<rowIdx><el>0</el><el>0</el></rowIdx><value><el>1</el><el>1</el></value></linearConstraintCoefficients>
<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="-1"><ln><variable idx="0"/></ln></nl>
</nonlinearExpressions></instanceData></kyil>)";

TEST(IpoptResult, SuccessOnlyAtAPointOfTheModel)
{
    // Within this test the name hides the Case used by the return code tests. x needs three
    // entries, one for each variable of kChecked.
    struct Case {
        const char* name;
        std::vector<double> x;
        const char* description;   // empty: reported as locally optimal
    };
    const char* const beyond = "Ipopt called the point optimal, but it violates the model beyond the tolerance 1.e-4: ";
    // Row 0 is x0 + x1, here 0.5 + 0.4 = .9 against the bound 1. The text gives the index first
    // and the name in brackets.
    const std::string below = std::string(beyond) + "the value of row 0 (sum) is .9, below its lower bound 1";
    const std::string above = std::string(beyond) + "variable 0 (x0) is 2.1, above its upper bound 2";
    // At (2.1, -1.2, 0) the row is also short, at 0.9. Variable 0 is the violation that gets
    // named, and the row is merely counted.
    const std::string both = above + " (and 1 more)";
    const std::string large = std::string(beyond) + "variable 2 (x2) is -1.0002e6, below its lower bound -1.e6";
    const std::string notANumber = std::string(beyond) + "variable 2 (x2) is NaN";
    // The tolerance grows with the bound: near -1e6 a miss of 50 passes and one of 200 does not,
    // while near 1 a miss of 0.00009 passes and 0.1 does not. In the last case the point is
    // feasible, but ln 0 makes the objective infinite. The descriptions point into the strings
    // above, which must outlive this array.
    const Case cases[] = {
        {"inside", {1, 1, 0}, ""},
        {"on the bounds", {2, -1, -1e6}, ""},
        {"within the tolerance", {1, -0.00009, 0}, ""},
        {"within the tolerance of a large bound", {1, 1, -1e6 - 50}, ""},
        {"no bound from 1e19 up", {1, 1, 1e25}, ""},
        {"row below its bound", {0.5, 0.4, 0}, below.c_str()},
        {"variable above its bound", {2.1, 1, 0}, above.c_str()},
        {"both", {2.1, -1.2, 0}, both.c_str()},
        {"beyond a large bound's tolerance", {1, 1, -1e6 - 200}, large.c_str()},
        {"not a number", {1, 1, std::nan("")}, notANumber.c_str()},
        {"objective not finite", {0, 2, 0}, "Ipopt called the point optimal, but the objective value there is -Infinity"},
    };
    // With multipliers of zero the verdict rests on the point alone. The same array serves as
    // lambda, of which the single row needs one entry.
    const double noMultipliers[] = {0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Finalized outcome =
            finalize(kChecked, Ipopt::SUCCESS, {c.x.data(), noMultipliers, noMultipliers, noMultipliers});
        const KyrlDocument result(outcome.document);
        const bool optimal = *c.description == '\0';
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), optimal ? "locallyOptimal" : "other");
        if (!optimal) {
            EXPECT_EQ(result.text(kSolution + "/k:status/@description"), c.description);
        }
        // The point is kept either way; reduced costs come only with optimality.
        EXPECT_EQ(result.count(kVariables + "/k:values/k:var"), 3);
        EXPECT_EQ(result.count(kVariables + "/k:other"), optimal ? 1 : 0);
    }
}

} // namespace
