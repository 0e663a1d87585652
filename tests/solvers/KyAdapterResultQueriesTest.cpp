// The result an adapter fills, read back through the result queries while
// the adapter still holds it.
#include "KySolverTestSupport.h"

#include "foundation/KyVersion.h"
#include "result/KyResult.h"
#include "solvers/KyTarvexSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Relative to the second argument, the expected value, but with a divisor of at least 1, so
// expected values near 0 are compared absolutely. At 1e-8 an optimum of 3089 allows a gap of about
// 3.1e-5.
double relativeDifference(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

TEST(AdapterResultQueries, SolvedSampleModelsReadBack)
{
    struct Case {
        const char* file;
        const char* solver;
        double optimum;
        bool linear;
    };
    for (const Case& c : {Case{"afiro.mps", "clp", -464.75314286, true}, Case{"p0033.mps", "cbc", 3089, false}}) {
        SCOPED_TRACE(std::string(c.file) + " by " + c.solver);
        const kytest::MpsModel model(c.file);
        const int n = model.mps.getNumCols();
        const int m = model.mps.getNumRows();
        TarvexSolver adapter;
        adapter.solverName = c.solver;
        adapter.instanceText = kytest::kyilFromMps(c.file);
        adapter.solve();
        // The reference points into what the adapter holds, so the adapter must outlive every
        // query below, and solve() has to run first to fill it.
        KyResult& r = *adapter.result;

        EXPECT_EQ("normal", r.getGeneralStatusType());
        EXPECT_EQ(getVersionInfo(), r.getServiceName());
        EXPECT_EQ(n, r.getVariableNumber());
        EXPECT_EQ(m, r.getConstraintNumber());
        EXPECT_EQ(1, r.getObjectiveNumber());
        // Fatal, unlike the checks above, because the queries that follow index solution 0.
        ASSERT_EQ(1, r.getSolutionNumber());
        EXPECT_EQ("optimal", r.getSolutionStatusType(0));
        EXPECT_EQ(-1, r.getSolutionTargetObjectiveIdx(0));
        EXPECT_LT(relativeDifference(r.getOptimalObjValue(-1, 0), c.optimum), 1e-8);
        EXPECT_EQ(r.getObjValue(0, 0), r.getOptimalObjValue(-1, 0));

        ASSERT_EQ(n, r.getNumberOfVarValues(0));
        const std::vector<IndexValuePair> x = r.getOptimalPrimalVariableValues(0);
        ASSERT_EQ(static_cast<std::size_t>(n), x.size());
        // The reader's offset is subtracted from c.x, so the sum starts at its negative.
        // Coefficients are looked up by x[i].idx, so the order of the pairs does not matter.
        double objective = -model.mps.objectiveOffset();
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(x[i].idx, r.getVarValueIdx(0, i));
            EXPECT_EQ(x[i].value, r.getVarValue(0, i));
            objective += model.mps.getObjCoefficients()[x[i].idx] * x[i].value;
        }
        EXPECT_LT(relativeDifference(objective, c.optimum), 1e-8);
        // n is the first index past the end. The lambda turns both outcomes into text, so a wrong
        // message and a missing exception each show up in the failure output.
        EXPECT_EQ("throws varIdx is outside of range in routine getVarValue()", [&] {
            try {
                r.getVarValue(0, n);
            } catch (const ErrorClass& error) {
                return "throws " + error.message;
            }
            return std::string("nothing thrown");
        }());
        EXPECT_EQ(c.linear ? static_cast<std::size_t>(m) : 0u, r.getOptimalDualVariableValues(0).size());
        if (c.linear) {
            // A basis gives each column and each row one status, so the counts over all codes must
            // add up to n + m. A negative count is taken as 0, so it cannot hide a surplus
            // elsewhere.
            int basisSize = 0;
            for (int status = 1; status <= 6; ++status)
                basisSize += std::max(0, r.getBasisStatusNumberOfEl(0, 1, status)) +
                             std::max(0, r.getBasisStatusNumberOfEl(0, 3, status));
            EXPECT_EQ(n + m, basisSize);
            ASSERT_GE(r.getNumberOfOtherVariableResults(0), 1);
            EXPECT_EQ("reduced costs", r.getOtherVariableResultName(0, 0));
            EXPECT_EQ(n, r.getOtherVariableResultNumberOfVar(0, 0));
        }
        EXPECT_TRUE(r.IsEqual(&r));
    }
}

}  // namespace
