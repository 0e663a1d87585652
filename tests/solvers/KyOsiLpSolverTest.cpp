/*
 * Runs KyOsiDylpSolverInterface and KyOsiVolSolverInterface through the Osi interface and judges
 * their answers by Clp, by known optima and by conditions that an LP solution has to meet. A
 * problem is held in an Lp value, read from a sample file or written by hand, and load hands it to
 * a solver. Limits and starting points go in between load and initialSolve, so tests that need
 * them call the two separately and the others use loadAndSolve. Feasibility, the dual bound and
 * the reduced costs are recomputed from the Lp, not taken from the solver. Dylp is held to tight
 * tolerances, the volume method mostly to loose ones, since it approximates.
 */
#include "solvers/KyOsiDylpSolverInterface.h"
#include "solvers/KyOsiVolSolverInterface.h"

#include <CoinError.hpp>
#include <CoinMpsIO.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// One LP with dense bounds and a column-major matrix, from an MPS file or
// built in the test.
struct Lp {
    CoinPackedMatrix matrix;
    // Lengths must match the matrix: load passes these as bare pointers, so a short vector would
    // be read past its end. A missing bound is written as plus or minus COIN_DBL_MAX.
    std::vector<double> colLower, colUpper, objective, rowLower, rowUpper;
    // Subtracted from the objective, as Osi defines it: costs worth -6 with an offset of -7.5 give
    // the value 1.5.
    double offset = 0.0;
    // Osi's convention: 1.0 minimises and -1.0 maximises. The costs themselves are never negated.
    double sense = 1.0;
};

// The sense is left at minimise; callers that want to maximise set it on the returned value.
Lp readSample(const std::string& name)
{
    CoinMpsIO mps;
    mps.messageHandler()->setLogLevel(0);
    const std::string path = std::string(KY_SAMPLE_DIR) + "/" + name;
    // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. A failed read is recorded and the function carries on.
    EXPECT_EQ(mps.readMps(path.c_str(), ""), 0) << path;
    Lp lp;
    // The reader owns the matrix and the arrays, so everything is copied before it goes out of
    // scope.
    lp.matrix = *mps.getMatrixByCol();
    const int n = mps.getNumCols();
    const int m = mps.getNumRows();
    lp.colLower.assign(mps.getColLower(), mps.getColLower() + n);
    lp.colUpper.assign(mps.getColUpper(), mps.getColUpper() + n);
    lp.objective.assign(mps.getObjCoefficients(), mps.getObjCoefficients() + n);
    lp.rowLower.assign(mps.getRowLower(), mps.getRowLower() + m);
    lp.rowUpper.assign(mps.getRowUpper(), mps.getRowUpper() + m);
    lp.offset = mps.objectiveOffset();
    return lp;
}

// Column-major matrix from dense rows.
CoinPackedMatrix denseMatrix(const std::vector<std::vector<double>>& rows, int cols)
{
    CoinPackedMatrix matrix(true, 0, 0);
    // Fixing the column count first keeps columns that have no entry in any row, and lets an
    // all-zero row be appended to a matrix that already has the right width.
    matrix.setDimensions(0, cols);
    for (const auto& row : rows) {
        CoinPackedVector packed;
        // Zeros are left out of the packed row, so {0, 0} becomes a row that exists but holds no
        // coefficients.
        for (int j = 0; j < cols; ++j)
            if (row[j] != 0.0)
                packed.insert(j, row[j]);
        matrix.appendRow(packed);
    }
    return matrix;
}

// Sense and offset are not arguments of loadProblem and have to be set on their own; without them
// a maximisation would be solved as a minimisation.
void load(OsiSolverInterface& solver, const Lp& lp)
{
    solver.setHintParam(OsiDoReducePrint, true, OsiHintTry);
    solver.loadProblem(lp.matrix, lp.colLower.data(), lp.colUpper.data(), lp.objective.data(),
                       lp.rowLower.data(), lp.rowUpper.data());
    solver.setObjSense(lp.sense);
    solver.setDblParam(OsiObjOffset, lp.offset);
}

void loadAndSolve(OsiSolverInterface& solver, const Lp& lp)
{
    load(solver, lp);
    solver.initialSolve();
}

// The LP with its rows dropped: a box.
Lp withoutRows(Lp lp)
{
    lp.matrix = CoinPackedMatrix(true, 0, 0);
    // The columns must survive without rows, otherwise the matrix would no longer agree with the
    // column bounds and costs. The parameter is a copy, so the caller's LP is unchanged.
    lp.matrix.setDimensions(0, static_cast<int>(lp.colLower.size()));
    lp.rowLower.clear();
    lp.rowUpper.clear();
    return lp;
}

// Relative to b, but absolute once |b| is below 1, so an expected value near 0 doesn't blow the
// result up. For b = 11 a tolerance of 0.01 allows 0.11; for b = 0.5 it allows 0.01. An infinite a
// gives infinity and fails any EXPECT_LT.
double relativeDifference(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

double worstRowViolation(const Lp& lp, const double* x)
{
    std::vector<double> activity(lp.rowLower.size(), 0.0);
    lp.matrix.times(x, activity.data());
    // Starting from 0 makes this the result when every row holds. For smallLp at (4, -1) the
    // activities are 3 and 5; the second exceeds its upper bound 1, so the result is 4. An
    // infinite bound gives a hugely negative difference and never wins.
    double worst = 0.0;
    for (std::size_t i = 0; i < activity.size(); ++i)
        worst = std::max({worst, lp.rowLower[i] - activity[i], activity[i] - lp.rowUpper[i]});
    return worst;
}

// The Lagrangian bound of the solver's row prices and reduced costs: each
// price meets the bound its sign points at. With Osi's sign conventions
// this equals the optimum; a price of the wrong sign points at an
// infinite bound and gives infinity.
double dualBound(const Lp& lp, const OsiSolverInterface& solver)
{
    const double tiny = 1e-9;
    auto term = [&](double price, double lower, double upper) {
        // A price that is zero but for rounding must not count, or a residue such as 1e-15 on a
        // row with an infinite bound would turn the whole sum into infinity.
        if (std::fabs(price) < tiny)
            return 0.0;
        // When minimising, a positive price belongs to the lower bound; when maximising, to the
        // upper. In smallLp the prices 0.5 and -1.5 meet lower bound 1 and upper bound 1, giving
        // 0.5 - 1.5 = -1, the optimum. In boundedLp prices (2, 0) leave reduced costs (1, 0),
        // giving 2*4 + 1*3 = 11.
        const double bound = lp.sense * price > 0.0 ? lower : upper;
        if (std::fabs(bound) >= COIN_DBL_MAX)
            return std::numeric_limits<double>::infinity();
        return price * bound;
    };
    // Same offset convention as getObjValue, so the two can be compared directly.
    double total = -lp.offset;
    for (std::size_t i = 0; i < lp.rowLower.size(); ++i)
        total += term(solver.getRowPrice()[i], lp.rowLower[i], lp.rowUpper[i]);
    for (std::size_t j = 0; j < lp.colLower.size(); ++j)
        total += term(solver.getReducedCost()[j], lp.colLower[j], lp.colUpper[j]);
    return total;
}

// Reduced costs must be c - A^T y for the prices reported.
void expectReducedCostsFromPrices(const Lp& lp, const OsiSolverInterface& solver)
{
    std::vector<double> aty(lp.colLower.size(), 0.0);
    // For smallLp with prices (0.5, -1.5) the product is (-1, 2), which equals the costs, so both
    // reduced costs are 0.
    lp.matrix.transposeTimes(solver.getRowPrice(), aty.data());
    for (std::size_t j = 0; j < aty.size(); ++j)
        EXPECT_NEAR(solver.getReducedCost()[j], lp.objective[j] - aty[j], 1e-9) << "column " << j;
}

struct Outcome {
    bool optimal, primalInfeasible, dualInfeasible, iterationLimit, abandoned;
};

// Copies the status flags into one value, so that two solvers can be compared flag by flag after
// both have run.
Outcome outcomeOf(const OsiSolverInterface& solver)
{
    return {solver.isProvenOptimal(), solver.isProvenPrimalInfeasible(),
            solver.isProvenDualInfeasible(), solver.isIterationLimitReached(),
            solver.isAbandoned()};
}

// No objective limit was set, so none is reached, in either sense.
void expectNoObjectiveLimitReached(const OsiSolverInterface& solver)
{
    EXPECT_FALSE(solver.isPrimalObjectiveLimitReached());
    EXPECT_FALSE(solver.isDualObjectiveLimitReached());
}

void expectSameOutcome(const Outcome& actual, const Outcome& expected)
{
    EXPECT_EQ(actual.optimal, expected.optimal);
    EXPECT_EQ(actual.primalInfeasible, expected.primalInfeasible);
    EXPECT_EQ(actual.dualInfeasible, expected.dualInfeasible);
    EXPECT_EQ(actual.iterationLimit, expected.iterationLimit);
    EXPECT_EQ(actual.abandoned, expected.abandoned);
}

struct SampleCase {
    const char* file;
    double sense;
    double published; // NaN: compare with Clp only
};

// Has to be tested with std::isnan, since NaN compares unequal even to itself.
const double unpublished = std::numeric_limits<double>::quiet_NaN();

TEST(KyOsiDylpSolverInterface, SolvesSampleModelsAsClpDoes)
{
    const SampleCase cases[] = {
        {"afiro.mps", 1.0, -464.75314286},  {"brandy.mps", 1.0, 1518.5099},
        {"e226.mps", 1.0, -11.638929066},   {"finnis.mps", 1.0, unpublished},
        {"afiro.mps", -1.0, unpublished},   {"e226.mps", -1.0, unpublished},
    };
    for (const SampleCase& sample : cases) {
        SCOPED_TRACE(std::string(sample.file) + (sample.sense < 0 ? " max" : " min"));
        Lp lp = readSample(sample.file);
        lp.sense = sample.sense;
        OsiClpSolverInterface clp;
        loadAndSolve(clp, lp);
        KyOsiDylpSolverInterface dylp;
        loadAndSolve(dylp, lp);

        ASSERT_TRUE(dylp.isProvenOptimal());
        EXPECT_FALSE(dylp.isAbandoned());
        expectNoObjectiveLimitReached(dylp);
        // Only objective values are compared with Clp. An LP can have several optimal points, so
        // the point is checked for feasibility and, through the dual bound, for optimality
        // instead.
        EXPECT_LT(relativeDifference(dylp.getObjValue(), clp.getObjValue()), 1e-9);
        if (!std::isnan(sample.published)) {
            EXPECT_LT(relativeDifference(dylp.getObjValue(), sample.published), 1e-8);
        }
        EXPECT_LT(worstRowViolation(lp, dylp.getColSolution()), 1e-7);
        for (std::size_t j = 0; j < lp.colLower.size(); ++j) {
            EXPECT_GE(dylp.getColSolution()[j], lp.colLower[j] - 1e-9);
            EXPECT_LE(dylp.getColSolution()[j], lp.colUpper[j] + 1e-9);
        }
        // A feasible point whose value equals the dual bound is optimal, which proves the answer
        // without relying on Clp. A price of the wrong sign on a one-sided row makes the bound
        // infinite and fails here.
        EXPECT_LT(relativeDifference(dualBound(lp, dylp), dylp.getObjValue()), 1e-8);
        expectReducedCostsFromPrices(lp, dylp);
    }
}

// min -x0 + 2 x1, x0 + x1 in [1, 5], x0 - x1 in [-2, 1], x0 in [0, 4],
// x1 in [-1, 3]: two ranged rows, both active at the optimum.
Lp smallLp()
{
    // The optimum is -1 at (1, 0): the second row gives x0 = 1 + x1, the cost becomes x1 - 1, and
    // the first row then needs x1 >= 0. Both variables lie strictly inside their bounds, so the
    // point and the prices are unique.
    Lp lp;
    lp.matrix = denseMatrix({{1.0, 1.0}, {1.0, -1.0}}, 2);
    lp.colLower = {0.0, -1.0};
    lp.colUpper = {4.0, 3.0};
    lp.objective = {-1.0, 2.0};
    lp.rowLower = {1.0, -2.0};
    lp.rowUpper = {5.0, 1.0};
    return lp;
}

TEST(KyOsiDylpSolverInterface, ReportsInfeasibleUnboundedAndIterationLimitAsClpDoes)
{
    Lp infeasible = readSample("galenet.mps");
    Lp unbounded = readSample("brandy.mps");
    unbounded.sense = -1.0;
    // A third row without coefficients and bounds [1, 2], which 0 cannot meet.
    Lp emptyRow = smallLp();
    // The matrix is rebuilt with three rows, so the row bounds must each grow by one entry as
    // well.
    emptyRow.matrix = denseMatrix({{1.0, 1.0}, {1.0, -1.0}, {0.0, 0.0}}, 2);
    emptyRow.rowLower.push_back(1.0);
    emptyRow.rowUpper.push_back(2.0);
    struct Case {
        const char* name;
        const Lp* lp;
        // 0 is a real limit that allows no iteration, which is why "not set" is -1 and the checks
        // below use >= 0.
        int iterationLimit; // -1: not set
    } cases[] = {
        {"galenet", &infeasible, -1},
        {"an empty row that excludes 0", &emptyRow, -1},
        {"brandy max", &unbounded, -1},
        {"brandy, 5 iterations", &unbounded, 5},
        {"brandy, no iteration", &unbounded, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsiClpSolverInterface clp;
        // Fresh solvers for each case, so that neither an iteration limit nor the state of an
        // earlier solve carries over.
        KyOsiDylpSolverInterface dylp;
        // The casts give the braced list one element type; pointers to two different classes would
        // not deduce.
        for (OsiSolverInterface* solver : {static_cast<OsiSolverInterface*>(&clp),
                                           static_cast<OsiSolverInterface*>(&dylp)}) {
            load(*solver, *c.lp);
            if (c.iterationLimit >= 0)
                solver->setIntParam(OsiMaxNumIteration, c.iterationLimit);
            solver->initialSolve();
        }
        // With a limit on the unbounded model the limit must be what is reported, with every other
        // flag as Clp sets it.
        expectSameOutcome(outcomeOf(dylp), outcomeOf(clp));
        if (c.iterationLimit >= 0) {
            EXPECT_TRUE(dylp.isIterationLimitReached());
            EXPECT_EQ(dylp.getIterationCount(), c.iterationLimit);
        }
    }
}

TEST(KyOsiDylpSolverInterface, LoadsEitherMajorAndAnEmptyMatrix)
{
    Lp byColumn = smallLp();
    Lp byRow = byColumn;
    // Changes the storage from columns to rows, not the matrix it stands for, so the answers have
    // to stay the same.
    byRow.matrix.reverseOrdering();
    ASSERT_FALSE(byRow.matrix.isColOrdered());
    Lp noRows = withoutRows(byColumn);
    noRows.matrix.reverseOrdering();
    // A nonzero offset shows that it is applied even without rows: the box optimum is -4 - 2 = -6,
    // and -6 + 7.5 gives 1.5.
    noRows.offset = -7.5;
    for (const Lp* lp : {&byColumn, &byRow, &noRows}) {
        OsiClpSolverInterface clp;
        loadAndSolve(clp, *lp);
        KyOsiDylpSolverInterface dylp;
        loadAndSolve(dylp, *lp);
        ASSERT_TRUE(dylp.isProvenOptimal());
        EXPECT_EQ(dylp.getNumCols(), 2);
        EXPECT_EQ(dylp.getNumRows(), static_cast<int>(lp->rowLower.size()));
        EXPECT_NEAR(dylp.getObjValue(), clp.getObjValue(), 1e-12);
        for (int j = 0; j < 2; ++j) {
            // Points, reduced costs and prices can be compared entry by entry because these small
            // LPs have a single optimal solution and single prices.
            EXPECT_NEAR(dylp.getColSolution()[j], clp.getColSolution()[j], 1e-12);
            EXPECT_NEAR(dylp.getReducedCost()[j], clp.getReducedCost()[j], 1e-12);
        }
        for (int i = 0; i < dylp.getNumRows(); ++i)
            EXPECT_NEAR(dylp.getRowPrice()[i], clp.getRowPrice()[i], 1e-12);
    }
}

TEST(KyOsiDylpSolverInterface, SolvingAgainGivesTheSameAnswer)
{
    const Lp lp = readSample("finnis.mps");
    KyOsiDylpSolverInterface dylp;
    load(dylp, lp);
    dylp.initialSolve();
    // Copied, because the returned pointer refers to the solver's own storage and the second solve
    // may overwrite it.
    const std::vector<double> first(dylp.getColSolution(), dylp.getColSolution() + dylp.getNumCols());
    dylp.initialSolve();
    ASSERT_TRUE(dylp.isProvenOptimal());
    for (int j = 0; j < dylp.getNumCols(); ++j)
        EXPECT_EQ(dylp.getColSolution()[j], first[j]);
}

TEST(KyOsiLpSolverBase, KeepsTheStartingPointUntilASolve)
{
    const Lp lp = smallLp();
    KyOsiDylpSolverInterface dylp;
    load(dylp, lp);
    const double start[] = {2.0, 0.5};
    // No solve follows, so the getters must return this point, and the objective value must be
    // computed from it: -1*2 + 2*0.5 = -1.
    dylp.setColSolution(start);
    EXPECT_EQ(dylp.getColSolution()[0], 2.0);
    EXPECT_EQ(dylp.getColSolution()[1], 0.5);
    EXPECT_DOUBLE_EQ(dylp.getObjValue(), -2.0 + 1.0);
    EXPECT_EQ(dylp.getInfinity(), COIN_DBL_MAX);
}

TEST(KyOsiLpSolverBase, UnsupportedOperationsThrowCoinErrorNamingThemselves)
{
    KyOsiDylpSolverInterface dylp;
    KyOsiVolSolverInterface vol;
    struct Case {
        OsiSolverInterface* solver;
        const char* className;
    } cases[] = {{&dylp, "KyOsiDylpSolverInterface"}, {&vol, "KyOsiVolSolverInterface"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        try {
            c.solver->branchAndBound();
            // Reached only if the call returns normally; without it a silent success would pass
            // the test.
            ADD_FAILURE() << "no CoinError";
        } catch (const CoinError& error) {
            EXPECT_EQ(error.methodName(), "branchAndBound");
            EXPECT_EQ(error.className(), c.className);
        }
        try {
            // Held in a unique_ptr so that a copy, should one be returned, is still freed.
            std::unique_ptr<OsiSolverInterface> copy(c.solver->clone());
            ADD_FAILURE() << "no CoinError";
        } catch (const CoinError& error) {
            EXPECT_EQ(error.methodName(), "clone");
        }
    }
}

// max 3 x0 + 2 x1, x0 + x1 <= 4, x0 + 3 x1 <= 6, x0 in [0, 3], x1 in [0, 5]:
// optimum 11 at (3, 1).
Lp boundedLp()
{
    // Both rows meet at the optimum: with x0 at its bound 3, 3 + x1 <= 4 and 3 + 3 x1 <= 6 each
    // give x1 <= 1.
    Lp lp;
    lp.matrix = denseMatrix({{1.0, 1.0}, {1.0, 3.0}}, 2);
    lp.colLower = {0.0, 0.0};
    lp.colUpper = {3.0, 5.0};
    lp.objective = {3.0, 2.0};
    lp.rowLower = {-COIN_DBL_MAX, -COIN_DBL_MAX};
    lp.rowUpper = {4.0, 6.0};
    lp.sense = -1.0;
    return lp;
}

TEST(KyOsiVolSolverInterface, ApproximatesABoundedLp)
{
    Lp maximise = boundedLp();
    Lp minimise = smallLp();
    for (const Lp* lp : {&maximise, &minimise}) {
        OsiClpSolverInterface clp;
        loadAndSolve(clp, *lp);
        KyOsiVolSolverInterface vol;
        loadAndSolve(vol, *lp);
        // Within 1 percent: less than 0.11 from the optimum 11, and less than 0.01 from the
        // optimum -1.
        EXPECT_LT(relativeDifference(vol.getObjValue(), clp.getObjValue()), 1e-2);
        EXPECT_LT(worstRowViolation(*lp, vol.getColSolution()), 2e-2);
        EXPECT_FALSE(vol.isProvenPrimalInfeasible());
        EXPECT_FALSE(vol.isProvenDualInfeasible());
        EXPECT_FALSE(vol.isAbandoned());
        expectNoObjectiveLimitReached(vol);
        // The method's prices are rough, but a price of the wrong sign would
        // meet an infinite or far bound.
        EXPECT_LT(relativeDifference(dualBound(*lp, vol), clp.getObjValue()), 0.2);
        // Tight even for this method: the prices may be rough, but the reduced costs must follow
        // exactly from the prices reported.
        expectReducedCostsFromPrices(*lp, vol);
    }
}

TEST(KyOsiVolSolverInterface, RefusesInfiniteVariableBounds)
{
    Lp lp = boundedLp();
    // One infinite bound is enough. Without it the Lagrangian subproblem, which moves each
    // variable to one of its bounds, could have no finite minimum.
    lp.colUpper[1] = COIN_DBL_MAX;
    KyOsiVolSolverInterface vol;
    // Outside the try block, so loading has to succeed and the refusal has to come from
    // initialSolve.
    load(vol, lp);
    try {
        vol.initialSolve();
        ADD_FAILURE() << "no CoinError";
    } catch (const CoinError& error) {
        EXPECT_EQ(error.message(), "the volume algorithm needs finite bounds on every variable");
        EXPECT_EQ(error.methodName(), "initialSolve");
        EXPECT_EQ(error.className(), "KyOsiVolSolverInterface");
    }
}

TEST(KyOsiVolSolverInterface, ReportsOptimalWithinItsPrecisions)
{
    // The box optimum (0, 0) already meets the row: no violation, no gap.
    Lp lp = smallLp();
    lp.objective = {1.0, 1.0};
    lp.colLower = {0.0, 0.0};
    lp.rowLower = {-COIN_DBL_MAX, -COIN_DBL_MAX};
    lp.rowUpper = {5.0, 1.0};
    KyOsiVolSolverInterface vol;
    loadAndSolve(vol, lp);
    EXPECT_TRUE(vol.isProvenOptimal());
    EXPECT_EQ(vol.getObjValue(), 0.0);
}

TEST(KyOsiVolSolverInterface, StopsAtTheIterationLimit)
{
    const Lp lp = boundedLp();
    KyOsiVolSolverInterface vol;
    load(vol, lp);
    // Set after load and before the solve. Five iterations must end with the limit reported and no
    // claim of optimality.
    vol.setIntParam(OsiMaxNumIteration, 5);
    vol.initialSolve();
    EXPECT_TRUE(vol.isIterationLimitReached());
    EXPECT_FALSE(vol.isProvenOptimal());
}

TEST(KyOsiVolSolverInterface, SolvesABoxWithoutRowsExactly)
{
    KyOsiVolSolverInterface vol;
    loadAndSolve(vol, withoutRows(smallLp()));
    EXPECT_TRUE(vol.isProvenOptimal());
    // Each variable goes to the bound its cost favours: cost -1 takes x0 to its upper bound 4,
    // cost 2 takes x1 to its lower bound -1, for -4 - 2 = -6. These values are exact in a double,
    // so no tolerance is needed.
    EXPECT_EQ(vol.getColSolution()[0], 4.0);
    EXPECT_EQ(vol.getColSolution()[1], -1.0);
    EXPECT_EQ(vol.getObjValue(), -6.0);
}

} // namespace

// A lower bound above its upper bound leaves no point: our own classes say
// infeasible, as Clp does, and do not run their method on it.
TEST(KyOsiLpSolverBase, CrossedBoundsAreInfeasibleWithoutRunningTheMethod)
{
    Lp crossedColumn = boundedLp();
    crossedColumn.colLower[0] = 5.0;
    crossedColumn.colUpper[0] = 1.0;
    Lp crossedRow = boundedLp();
    // Row 1 keeps its upper bound of 6, so the range [7, 6] is empty although the variable bounds
    // are in order.
    crossedRow.rowLower[1] = 7.0;
    const std::pair<const char*, const Lp*> cases[] = {{"column", &crossedColumn}, {"row", &crossedRow}};
    for (const auto& [name, lp] : cases) {
        SCOPED_TRACE(name);
        OsiClpSolverInterface clp;
        KyOsiDylpSolverInterface dylp;
        KyOsiVolSolverInterface vol;
        for (OsiSolverInterface* solver : {static_cast<OsiSolverInterface*>(&clp),
                                           static_cast<OsiSolverInterface*>(&dylp),
                                           static_cast<OsiSolverInterface*>(&vol)}) {
            loadAndSolve(*solver, *lp);
            EXPECT_TRUE(solver->isProvenPrimalInfeasible());
            EXPECT_FALSE(solver->isProvenOptimal());
        }
        // A count of 0 shows that the bounds were checked before the method started. Clp's count
        // is not tested.
        EXPECT_EQ(dylp.getIterationCount(), 0);
        EXPECT_EQ(vol.getIterationCount(), 0);
    }
}
