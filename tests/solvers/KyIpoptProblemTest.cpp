// The Ipopt problem's callbacks, called as Ipopt calls them, on small
// instances read from KyiL.

#include "KySolverTestSupport.h"
#include "support/KyCapturedOutput.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "result/KyResult.h"
#include "solvers/KyIpoptProblem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ipopt::Index;
using kytest::initialValues;
using kytest::kyol;

// min x0 x1 + x1^2 subject to 3 x1 + x0^2 <= 10, x0 in [-3, 1], x1 in [2, 5].
// Lagrangian Hessian: d2/dx0dx0 = 2 lambda, d2/dx0dx1 = sigma,
// d2/dx1dx1 = 2 sigma.
const char* const kPair = R"(<kyil><instanceData>
<variables numberOfVariables="2"><var lb="-3" ub="1"/><var lb="2" ub="5"/></variables>
<objectives numberOfObjectives="1"><obj numberOfObjCoef="0"/></objectives>
<constraints numberOfConstraints="1"><con ub="10"/></constraints>
<linearConstraintCoefficients numberOfValues="1"><start><el>0</el><el>0</el><el>1</el></start>
<rowIdx><el>0</el></rowIdx><value><el>3</el></value></linearConstraintCoefficients>
<nonlinearExpressions numberOfNonlinearExpressions="2">
<nl idx="-1"><plus><times><variable idx="0"/><variable idx="1"/></times><square><variable idx="1"/></square></plus></nl>
<nl idx="0"><square><variable idx="0"/></square></nl>
</nonlinearExpressions></instanceData></kyil>)";

// Variables of every kind of bounds, no objective, no rows.
const char* const kBounds = R"(<kyil><instanceData>
<variables numberOfVariables="6"><var lb="2" ub="5"/><var lb="-3" ub="1"/><var/><var lb="5"/>
<var lb="-INF"/><var lb="-INF" ub="-4"/></variables>
</instanceData></kyil>)";

// A problem over a read instance, with an option document when given.
class Problem {
    // Declared first: the instance and the option document live in them.
    KyiLReader reader_;
    // Kept as a member for the same reason as the instance reader: the option pointer handed to
    // the problem must stay valid through the test.
    KyoLReader optionReader_;
    KyResult result_;

public:
    // Members are initialised in the order of their declaration, so the reader is ready when the
    // instance is read from it. Moving the instance above the reader would break this.
    explicit Problem(const std::string& kyil, const std::string& kyolText = "")
        : instance(reader_.readKyiL(kyil))
    {
        // Stays null without an option document, which is how the problem is told that there are
        // no options.
        KyOption* option = nullptr;
        if (!kyolText.empty()) {
            // Keeps whatever the reader prints out of the test's output, until the end of this
            // block.
            CapturedOutput readerEcho;
            option = optionReader_.readKyoL(kyolText);
        }
        // The problem is given addresses of members of this object, so it must not be used after
        // the object is gone. The smart pointer takes ownership of the new problem.
        problem = new IpoptProblem(instance, option, &result_, &errorText);
    }

    // Returns the starting point together with all that was printed while it was made, since a bad
    // initial value shows in the printed text.
    std::pair<std::vector<double>, std::string> start()
    {
        // Filled with NaN so that an entry the callback fails to write cannot equal an expected
        // value.
        std::vector<double> x(instance->getVariableNumber(), std::nan(""));
        CapturedOutput output;
        // Asks for x alone. The flags for bound and constraint multipliers are false, so their
        // arrays may be null.
        problem->get_starting_point(static_cast<Index>(x.size()), true, x.data(), false, nullptr, nullptr, 0, false,
                                    nullptr);
        return {x, output.text()};
    }

    // Ipopt's first call, which prepares the instance.
    void info(Index& n, Index& m, Index& jacobianEntries, Index& hessianEntries)
    {
        // Preset to the style that is not expected, so that the check below proves the callback
        // sets it.
        Ipopt::TNLP::IndexStyleEnum style = Ipopt::TNLP::FORTRAN_STYLE;
        // A failed ASSERT leaves this helper, not the test that called it, which then goes on with
        // the sizes it had.
        ASSERT_TRUE(problem->get_nlp_info(n, m, jacobianEntries, hessianEntries, style));
        EXPECT_EQ(style, Ipopt::TNLP::C_STYLE);
    }

    KyInstance* instance;
    std::string errorText;
    // Declared last and so destroyed first, while the result and the error text it points to still
    // exist.
    Ipopt::SmartPtr<IpoptProblem> problem;
};

TEST(IpoptProblem, SizesAndBounds)
{
    Problem pair(kPair);
    Index n = 0, m = 0, jacobianEntries = 0, hessianEntries = 0;
    pair.info(n, m, jacobianEntries, hessianEntries);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(m, 1);
    // One entry for the linear term 3 x1 and one for x0^2, both in the single row.
    EXPECT_EQ(jacobianEntries, 2);
    // The lower triangle of a full 2 by 2 matrix: (0,0), (1,0) and (1,1).
    EXPECT_EQ(hessianEntries, 3);

    double xl[2], xu[2], gl[1], gu[1];
    ASSERT_TRUE(pair.problem->get_bounds_info(2, xl, xu, 1, gl, gu));
    EXPECT_EQ(std::vector<double>(xl, xl + 2), (std::vector<double>{-3, 2}));
    EXPECT_EQ(std::vector<double>(xu, xu + 2), (std::vector<double>{1, 5}));
    // The row has no lower bound, and that goes to Ipopt as the most negative double, not as an
    // IEEE infinity.
    EXPECT_EQ(gl[0], -std::numeric_limits<double>::max());
    EXPECT_EQ(gu[0], 10);
}

TEST(IpoptProblem, LinearInstanceHasNoHessian)
{
    Problem linear(R"(<kyil><instanceData><variables numberOfVariables="2"><var/><var/></variables>
<objectives numberOfObjectives="1"><obj numberOfObjCoef="1"><coef idx="1">2</coef></obj></objectives>
</instanceData></kyil>)");
    // The counts start at -1 so that the zeros expected below must have been written by the call.
    Index n = 0, m = 0, jacobianEntries = -1, hessianEntries = -1;
    linear.info(n, m, jacobianEntries, hessianEntries);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(jacobianEntries, 0);
    EXPECT_EQ(hessianEntries, 0);
    // A linear model has no second derivatives, so the work of building the pattern must be
    // skipped, not merely end with no entries.
    EXPECT_FALSE(linear.instance->m_bLagrangianHessianPatternBuilt);
}

TEST(IpoptProblem, IntegerInstanceIsRefusedWithItsText)
{
    Problem integer(R"(<kyil><instanceData><variables numberOfVariables="2"><var/><var type="I"/></variables>
</instanceData></kyil>)");
    Index n = 0, m = 0, jacobianEntries = 0, hessianEntries = 0;
    Ipopt::TNLP::IndexStyleEnum style;
    // The throw alone does not carry the reason to the caller; it is left in the error text given
    // to the constructor, which is checked next.
    EXPECT_THROW(integer.problem->get_nlp_info(n, m, jacobianEntries, hessianEntries, style), ErrorClass);
    EXPECT_EQ(integer.errorText, "Ipopt does not solve integer programs -- please try Bonmin or Couenne");
}

TEST(IpoptProblem, ValuesAndDerivatives)
{
    Problem pair(kPair);
    Index n, m, jacobianEntries, hessianEntries;
    pair.info(n, m, jacobianEntries, hessianEntries);
    const double x[] = {1, 2};

    double f = 0;
    // At (1, 2) the objective is 1*2 + 2^2 = 6, its gradient (x1, x0 + 2 x1) = (2, 5), and the row
    // 3*2 + 1^2 = 7. This first call announces the new point, and the ones after it pass false.
    ASSERT_TRUE(pair.problem->eval_f(2, x, true, f));
    EXPECT_DOUBLE_EQ(f, 6);
    double gradient[2] = {0, 0};
    ASSERT_TRUE(pair.problem->eval_grad_f(2, x, false, gradient));
    EXPECT_DOUBLE_EQ(gradient[0], 2);
    EXPECT_DOUBLE_EQ(gradient[1], 5);
    double g = 0;
    ASSERT_TRUE(pair.problem->eval_g(2, x, false, 1, &g));
    EXPECT_DOUBLE_EQ(g, 7);

    Index rows[2], columns[2];
    // Ipopt's two-step protocol: with null values the call fills in the positions, and with null
    // positions it fills in the values in that same order.
    ASSERT_TRUE(pair.problem->eval_jac_g(2, nullptr, false, 1, 2, rows, columns, nullptr));
    double jacobian[2];
    ASSERT_TRUE(pair.problem->eval_jac_g(2, x, false, 1, 2, nullptr, nullptr, jacobian));
    // Keyed by row and column, so the values are checked without regard to the order of the
    // entries: 2 x0 = 2 for x0 and the constant 3 for x1.
    std::map<std::pair<Index, Index>, double> entries;
    for (int k = 0; k < 2; ++k)
        entries[{rows[k], columns[k]}] = jacobian[k];
    EXPECT_EQ(entries, (std::map<std::pair<Index, Index>, double>{{{0, 0}, 2}, {{0, 1}, 3}}));
    // The entry with a constant derivative comes first.
    EXPECT_EQ(columns[0], 1);
}

// Whichever callback Ipopt sends first to a new point, the values and
// derivatives that follow at that point are the point's own.
TEST(IpoptProblem, CallOrdersAtANewPoint)
{
    enum class Call { f, gradient, g, jacobian };
    // Each kind of call comes first in one of the orders, since the first call at a point is the
    // one that must bring everything up to date.
    const std::vector<std::vector<Call>> orders = {
        {Call::f, Call::gradient, Call::g, Call::jacobian},
        {Call::gradient, Call::f, Call::g, Call::jacobian},
        {Call::jacobian, Call::g, Call::f, Call::gradient},
        {Call::g, Call::jacobian, Call::gradient, Call::f},
    };
    // At (1, 2) and then at (0.5, 3): f, its gradient, g and dg/dx0.
    const double points[2][2] = {{1, 2}, {0.5, 3}};
    // In the order f, df/dx0, df/dx1, g, dg/dx0. For (0.5, 3): f = 1.5 + 9 = 10.5, the gradient is
    // (3, 0.5 + 6) = (3, 6.5), g = 9 + 0.25 = 9.25 and dg/dx0 = 2*0.5 = 1.
    const double expected[2][5] = {{6, 2, 5, 7, 2}, {10.5, 3, 6.5, 9.25, 1}};
    for (std::size_t k = 0; k < orders.size(); ++k) {
        SCOPED_TRACE("order " + std::to_string(k));
        // A new problem for each order, so that nothing computed in an earlier order can hide a
        // missing update.
        Problem pair(kPair);
        Index n, m, jacobianEntries, hessianEntries;
        pair.info(n, m, jacobianEntries, hessianEntries);
        Index rows[2], columns[2];
        ASSERT_TRUE(pair.problem->eval_jac_g(2, nullptr, false, 1, 2, rows, columns, nullptr));
        // The second point is the real trial: all its expected values differ from those of the
        // first, so a value left over from there is noticed.
        for (int p = 0; p < 2; ++p) {
            // As in Ipopt, the flag for a new point is true for just the first call there,
            // whichever callback that is.
            bool first = true;
            for (Call call : orders[k]) {
                const double* x = points[p];
                double f = 0, g = 0, gradient[2] = {0, 0}, jacobian[2] = {0, 0};
                switch (call) {
                case Call::f:
                    ASSERT_TRUE(pair.problem->eval_f(2, x, first, f));
                    EXPECT_DOUBLE_EQ(f, expected[p][0]);
                    break;
                case Call::gradient:
                    ASSERT_TRUE(pair.problem->eval_grad_f(2, x, first, gradient));
                    EXPECT_DOUBLE_EQ(gradient[0], expected[p][1]);
                    EXPECT_DOUBLE_EQ(gradient[1], expected[p][2]);
                    break;
                case Call::g:
                    ASSERT_TRUE(pair.problem->eval_g(2, x, first, 1, &g));
                    EXPECT_DOUBLE_EQ(g, expected[p][3]);
                    break;
                case Call::jacobian:
                    ASSERT_TRUE(pair.problem->eval_jac_g(2, x, first, 1, 2, nullptr, nullptr, jacobian));
                    // Picks the entry of x0 by its column, because the entry of x1 is the constant
                    // 3 at both points and would show nothing.
                    EXPECT_DOUBLE_EQ(jacobian[columns[0] == 0 ? 0 : 1], expected[p][4]);
                    break;
                }
                first = false;
            }
        }
    }
}

TEST(IpoptProblem, HessianAsTheLowerTriangle)
{
    Problem pair(kPair);
    Index n, m, jacobianEntries, hessianEntries;
    pair.info(n, m, jacobianEntries, hessianEntries);
    ASSERT_EQ(hessianEntries, 3);
    Index rows[3], columns[3];
    // Positions come first, with x, multipliers and values all null; the values read later follow
    // this order.
    ASSERT_TRUE(pair.problem->eval_h(2, nullptr, false, 0, 1, nullptr, false, 3, rows, columns, nullptr));
    for (int k = 0; k < 3; ++k)
        EXPECT_GE(rows[k], columns[k]) << "entry " << k;

    const double x[] = {1, 2};
    // Evaluates at the fixed point with a given objective factor and multiplier, and returns the
    // entries by position so that the comparison does not depend on their order.
    auto hessianAt = [&](bool newX, double sigma, double lambda, bool newLambda) {
        double values[3];
        EXPECT_TRUE(pair.problem->eval_h(2, x, newX, sigma, 1, &lambda, newLambda, 3, nullptr, nullptr, values));
        std::map<std::pair<Index, Index>, double> entries;
        for (int k = 0; k < 3; ++k)
            entries[{rows[k], columns[k]}] = values[k];
        return entries;
    };
    using Entries = std::map<std::pair<Index, Index>, double>;
    // With factor 2 and multiplier 3 the entries are 2*3 = 6, 2 and 2*2 = 4. This is the first
    // evaluation at the point, so the Hessian must not rely on an earlier call for values.
    EXPECT_EQ(hessianAt(true, 2, 3, true), (Entries{{{0, 0}, 6}, {{1, 0}, 2}, {{1, 1}, 4}}));
    // New multipliers at the same point are taken, and so is a new objective factor.
    EXPECT_EQ(hessianAt(false, 2, 5, true), (Entries{{{0, 0}, 10}, {{1, 0}, 2}, {{1, 1}, 4}}));
    // Both flags are false although the factor went from 2 to 1. Ipopt has no flag for the factor,
    // so a result kept from the last call would be wrong here; halving (1,0) and (1,1) shows it
    // was computed anew.
    EXPECT_EQ(hessianAt(false, 1, 5, false), (Entries{{{0, 0}, 10}, {{1, 0}, 1}, {{1, 1}, 2}}));
}

TEST(IpoptProblem, NaNConstraintValueIsRefused)
{
    // The lower bound of -INF lets the variable go negative, where the logarithm is NaN.
    Problem logarithm(R"(<kyil><instanceData><variables numberOfVariables="1"><var lb="-INF"/></variables>
<constraints numberOfConstraints="1"><con ub="1"/></constraints>
<nonlinearExpressions numberOfNonlinearExpressions="1"><nl idx="0"><ln><variable idx="0"/></ln></nl>
</nonlinearExpressions></instanceData></kyil>)");
    Index n, m, jacobianEntries, hessianEntries;
    logarithm.info(n, m, jacobianEntries, hessianEntries);
    const double inside[] = {1};
    const double outside[] = {-1};
    // Preset to a value that ln 1 = 0 cannot be confused with.
    double g = -5;
    EXPECT_TRUE(logarithm.problem->eval_g(1, inside, true, 1, &g));
    EXPECT_EQ(g, 0);
    // Returning false tells Ipopt that the point cannot be evaluated, so that it can try a shorter
    // step. It is no error of the model, and the error text stays empty.
    EXPECT_FALSE(logarithm.problem->eval_g(1, outside, true, 1, &g));
    EXPECT_TRUE(logarithm.errorText.empty());
}

TEST(IpoptProblem, NoObjectiveMeansZero)
{
    Problem none(kBounds);
    Index n, m, jacobianEntries, hessianEntries;
    none.info(n, m, jacobianEntries, hessianEntries);
    const std::vector<double> x(6, 1.0);
    // Neither the -1 here nor the NaN in the gradient below may survive: without an objective the
    // callbacks must still write zeros.
    double f = -1;
    ASSERT_TRUE(none.problem->eval_f(6, x.data(), true, f));
    EXPECT_EQ(f, 0);
    std::vector<double> gradient(6, std::nan(""));
    ASSERT_TRUE(none.problem->eval_grad_f(6, x.data(), false, gradient.data()));
    EXPECT_EQ(gradient, std::vector<double>(6, 0.0));
}

// Ipopt minimises: a maximisation goes over as the minimisation of the
// negated objective, in values, gradient and Hessian, and no scaling factor
// carries the sense, so that no scaling option can turn it around.
TEST(IpoptProblem, MaximisationGoesOverNegated)
{
    const std::string duals =
        R"(<kyol><optimization><constraints><initialDualValues numberOfCon="1"><con idx="0" lbDualValue="1.5"/>
</initialDualValues></constraints></optimization></kyol>)";
    // The blank in the search text keeps it from matching "<objectives", and the 5 characters
    // replaced are exactly that text. Apart from the sense, both models are the same.
    const std::string maximisation =
        std::string(kPair).replace(std::string(kPair).find("<obj "), 5, "<obj maxOrMin=\"max\" ");
    using Entries = std::map<std::pair<Index, Index>, double>;
    const std::pair<std::string, double> cases[] = {{kPair, 1}, {maximisation, -1}};
    for (const auto& [kyil, sign] : cases) {
        SCOPED_TRACE(sign);
        Problem pair(kyil, duals);
        Index n, m, jacobianEntries, hessianEntries;
        pair.info(n, m, jacobianEntries, hessianEntries);
        // All three are preset to what is not expected, so the call has to write a factor of 1 and
        // switch both kinds of scaling off.
        double scaling = 0;
        bool scaleVariables = true, scaleConstraints = true;
        ASSERT_TRUE(pair.problem->get_scaling_parameters(scaling, scaleVariables, 2, nullptr, scaleConstraints, 1,
                                                         nullptr));
        EXPECT_EQ(scaling, 1);
        EXPECT_FALSE(scaleVariables);
        EXPECT_FALSE(scaleConstraints);

        const double x[] = {1, 2};
        double f = 0, gradient[2] = {0, 0};
        ASSERT_TRUE(pair.problem->eval_f(2, x, true, f));
        ASSERT_TRUE(pair.problem->eval_grad_f(2, x, false, gradient));
        // The maximisation gives -6 at (1, 2) where the minimisation gives 6, and the gradient
        // turns to (-2, -5) along with it.
        EXPECT_EQ(f, sign * 6);
        EXPECT_EQ(std::vector<double>(gradient, gradient + 2), (std::vector<double>{sign * 2, sign * 5}));
        Index rows[3], columns[3];
        ASSERT_TRUE(pair.problem->eval_h(2, nullptr, false, 0, 1, nullptr, false, 3, rows, columns, nullptr));
        const double lambda = 3;
        double values[3];
        ASSERT_TRUE(pair.problem->eval_h(2, x, false, 2, 1, &lambda, true, 3, nullptr, nullptr, values));
        Entries hessian;
        for (int k = 0; k < 3; ++k)
            hessian[{rows[k], columns[k]}] = values[k];
        // The sign touches just the entries that come from the objective. Entry (0,0) is 2*3 = 6
        // in both cases, as it comes from the constraint, whose multiplier is used as Ipopt passes
        // it.
        EXPECT_EQ(hessian, (Entries{{{0, 0}, 6}, {{1, 0}, sign * 2}, {{1, 1}, sign * 4}}));
        // The document's dual is the model's: Ipopt's multiplier of a
        // maximisation is its negation.
        double start[2], multiplier = 0;
        ASSERT_TRUE(pair.problem->get_starting_point(2, true, start, false, nullptr, nullptr, 1, true, &multiplier));
        // The document's dual of 1.5 becomes -1.5 for the minimisation and 1.5 for the
        // maximisation.
        EXPECT_EQ(multiplier, sign * -1.5);
    }
}

// Compared whole with the printed text, so function name, position and the three line ends must
// all agree with what the solver prints.
const char* const kStartFailure = "Error in IpoptProblem::get_starting_point (KyIpoptSolver, line 247)\n\n\n";

TEST(IpoptProblem, StartingPoints)
{
    // Where the bounds allow it the default is 1.7171, otherwise the bound nearest to it: [2, 5]
    // gives 2, [-3, 1] gives 1, and an upper bound of -4 gives -4.
    const std::vector<double> defaults = {2, 1, 1.7171, 5, 1.7171, -4};
    struct Case {
        const char* name;
        std::string values;   // initial values of the option document; empty: none
        std::vector<double> start;
        bool failure;
    };
    // With six variables index 6 is out of range: the 4 before it is kept, while the 0 for
    // variable 1 after it is not taken. A value outside the bounds falls back to the default and
    // is not moved to the bound it crosses: 7 for the range [2, 5] gives 2, not 5. A value equal
    // to a bound is accepted.
    const Case cases[] = {
        {"no document", "", defaults, false},
        {"values for some", initialValues({{0, "3"}, {4, "-7"}}), {3, 1, 1.7171, 5, -7, -4}, false},
        {"later entry wins", initialValues({{2, "1"}, {2, "4"}}), {2, 1, 4, 5, 1.7171, -4}, false},
        {"on the bound", initialValues({{0, "5"}}), {5, 1, 1.7171, 5, 1.7171, -4}, false},
        {"index n stops the list", initialValues({{0, "4"}, {6, "1"}, {1, "0"}}), {4, 1, 1.7171, 5, 1.7171, -4},
         true},
        {"above the upper bound", initialValues({{0, "7"}}), defaults, true},
        {"below the lower bound", initialValues({{3, "4"}}), defaults, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Problem problem(kBounds, c.values.empty() ? "" : kyol("", c.values));
        const auto [x, printed] = problem.start();
        EXPECT_EQ(x, c.start);
        // A failure here means the printed message; the starting point is complete all the same,
        // and a good case must print nothing.
        EXPECT_EQ(printed, c.failure ? kStartFailure : "");
    }
}

TEST(IpoptProblem, StartingMultipliersAreAlwaysWritten)
{
    // The second entry names row 7 of a model with one row. It must not disturb the entry for row
    // 0 or be written past the array of length 1.
    const std::string duals =
        R"(<kyol><optimization><constraints><initialDualValues numberOfCon="2"><con idx="0" lbDualValue="1.5"/>
<con idx="7" lbDualValue="9"/></initialDualValues></constraints></optimization></kyol>)";
    for (const std::string& document : {std::string(), duals}) {
        SCOPED_TRACE(document);
        Problem pair(kPair, document);
        // The -9 marks entries that were never written. Ipopt would take such leftovers as
        // multipliers, so zeros must be stored when the document has nothing for them.
        double x[2], zL[2] = {-9, -9}, zU[2] = {-9, -9}, lambda[1] = {-9};
        ASSERT_TRUE(pair.problem->get_starting_point(2, true, x, true, zL, zU, 1, true, lambda));
        EXPECT_EQ(std::vector<double>(zL, zL + 2), (std::vector<double>{0, 0}));
        EXPECT_EQ(std::vector<double>(zU, zU + 2), (std::vector<double>{0, 0}));
        // A document's dual is minus Ipopt's multiplier, as in the results.
        EXPECT_EQ(lambda[0], document.empty() ? 0 : -1.5);
    }
}

} // namespace
