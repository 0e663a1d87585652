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

#include <map>
#include <string>

namespace {

using kytest::kConstraints;
using kytest::kGeneral;
using kytest::KyrlDocument;
using kytest::kSolution;
using kytest::kVariables;

// min 2 x0 + 3 x1 + 1 subject to x0 + x1 >= 1.
const char* const kTwoVariables = R"(<kyil><instanceHeader><name>pair</name></instanceHeader><instanceData>
<variables numberOfVariables="2"><var name="x0"/><var name="x1"/></variables>
<objectives numberOfObjectives="1"><obj maxOrMin="min" constant="1" numberOfObjCoef="2"><coef idx="0">2</coef><coef idx="1">3</coef></obj></objectives>
<constraints numberOfConstraints="1"><con lb="1"/></constraints>
<linearConstraintCoefficients numberOfValues="2"><start><el>0</el><el>1</el><el>2</el></start>
<rowIdx><el>0</el><el>0</el></rowIdx><value><el>1</el><el>1</el></value></linearConstraintCoefficients>
</instanceData></kyil>)";

const char* const kNoVariables = R"(<kyil><instanceData><variables numberOfVariables="0"/>
<objectives numberOfObjectives="1"><obj maxOrMin="min" numberOfObjCoef="0"/></objectives>
</instanceData></kyil>)";

const char* const kNoObjective = R"(<kyil><instanceData>
<variables numberOfVariables="2"><var/><var/></variables>
</instanceData></kyil>)";

// The Ipopt arrays of a final point of the two-variable instance.
const double kX[] = {1, 2};
const double kLowerMultipliers[] = {0.5, 0};
const double kUpperMultipliers[] = {0, 0.25};
const double kLambda[] = {2.5};
const double kIpoptObjective = 99;   // differs from the instance's own value, 9

struct Finalized {
    std::string document;
    std::string printed;
    std::string errorText;
};

Finalized finalize(const char* kyil, Ipopt::SolverReturn status, bool withArrays = true)
{
    KyiLReader reader;
    KyInstance* instance = reader.readKyiL(kyil);
    KyResult result;
    Finalized outcome;
    Ipopt::SmartPtr<IpoptProblem> problem = new IpoptProblem(instance, nullptr, &result, &outcome.errorText);
    const int n = instance->getVariableNumber();
    const int m = instance->getConstraintNumber();
    CapturedOutput output;
    problem->finalize_solution(status, n, withArrays ? kX : nullptr, withArrays ? kLowerMultipliers : nullptr,
                               withArrays ? kUpperMultipliers : nullptr, m, nullptr,
                               withArrays ? kLambda : nullptr, kIpoptObjective, nullptr, nullptr);
    outcome.printed = output.text();
    outcome.document = KyrLWriter().writeKyrL(&result);
    return outcome;
}

enum Values { all, point, none };

struct Case {
    Ipopt::SolverReturn status;
    const char* type;
    const char* description;
    Values values;
};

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

TEST(IpoptResult, EveryReturnCode)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.description);
        const Finalized outcome = finalize(kTwoVariables, c.status);
        const KyrlDocument result(outcome.document);
        ASSERT_TRUE(result.wellFormed()) << outcome.document;
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
        EXPECT_EQ(result.text(kGeneral + "/k:message"), "Ipopt solver finishes to the end.");
        EXPECT_EQ(result.text(kGeneral + "/k:solverInvoked"), "Tarvex Ipopt");
        EXPECT_EQ(result.text(kGeneral + "/k:serviceName"), getVersionInfo());
        EXPECT_EQ(result.text(kGeneral + "/k:instanceName"), "pair");
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), c.type);
        EXPECT_EQ(result.text(kSolution + "/k:status/@description"), c.description);
        EXPECT_EQ(outcome.printed, "\nObjective value f(x*) = 9.000000e+00\n");
        EXPECT_TRUE(outcome.errorText.empty());

        const std::map<int, double> primal = result.indexedValues(kVariables + "/k:values/k:var");
        const std::map<int, double> duals = result.indexedValues(kConstraints + "/k:dualValues/k:con");
        const std::map<int, double> objectives = result.indexedValues(kSolution + "/k:objectives/k:values/k:obj");
        const std::string reduced = kVariables + "/k:other[@name='reduced costs']";
        if (c.values == none) {
            EXPECT_TRUE(primal.empty());
            EXPECT_TRUE(duals.empty());
            EXPECT_TRUE(objectives.empty());
        } else {
            EXPECT_EQ(primal, (std::map<int, double>{{0, 1}, {1, 2}}));
            // One sign whatever the code: minus Ipopt's multiplier.
            EXPECT_EQ(duals, (std::map<int, double>{{0, -2.5}}));
            // The instance's own objective at x, not Ipopt's figure.
            EXPECT_EQ(objectives, (std::map<int, double>{{-1, 9}}));
        }
        if (c.values == all) {
            EXPECT_EQ(result.indexedValues(reduced + "/k:var"), (std::map<int, double>{{0, 0.5}, {1, -0.25}}));
            EXPECT_EQ(result.text(reduced + "/@description"), "the variable reduced costs");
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
        EXPECT_EQ(result.count(kSolution + "/k:message"), c.values == none ? 1 : 0);
        if (c.values == none) {
            EXPECT_EQ(result.text(kSolution + "/k:message"), "Warning: this problem has zero decision variables!");
        }
    }
}

TEST(IpoptResult, AbsentArraysAreNotRead)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.description);
        const Finalized outcome = finalize(kTwoVariables, c.status, false);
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
    EXPECT_EQ(result.count(kSolution + "/k:objectives/k:values/k:obj"), 0);
    EXPECT_EQ(result.indexedValues(kVariables + "/k:values/k:var"), (std::map<int, double>{{0, 1}, {1, 2}}));
}

} // namespace
