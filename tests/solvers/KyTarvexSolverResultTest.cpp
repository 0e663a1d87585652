// The adapter solving the sample models, read from KyiL made in the test,
// and the result documents it writes.

#include "KySolverTestSupport.h"
#include "support/KyRunProgram.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyVersion.h"
#include "solvers/KyTarvexSolver.h"

#include <OsiClpSolverInterface.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>

namespace {

using kytest::kConstraints;
using kytest::kGeneral;
using kytest::KyilChoices;
using kytest::kSolution;
using kytest::kVariables;
using kytest::KyrlDocument;
using kytest::MpsModel;
using kytest::solveText;

// Scaling by at least 1 makes this an absolute difference near zero. With the limit 1e-8, an
// optimum of 1518.5099 may be off by about 1.5e-5, while one below 1 in size must agree within
// 1e-8.
double relativeDifference(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

// c.x + constant of the primal values in the document.
double objectiveOfPrimals(const MpsModel& model, const std::map<int, double>& x)
{
    // Columns the document leaves out count as zero, so the caller checks the map's size first.
    double value = model.constant();
    for (const auto& [j, xj] : x)
        value += model.mps.getObjCoefficients()[j] * xj;
    return value;
}

// The Lagrangian bound of the document's duals and reduced costs: each
// meets the bound its sign points at (a wrong sign meets an infinite one).
double dualBound(const MpsModel& model, const std::map<int, double>& duals,
                 const std::map<int, double>& reducedCosts, double sense)
{
    // With reduced costs d = c - yA, the objective c.x equals y.(Ax) + d.x, and putting each row
    // and column at the bound its price favours gives a bound on the optimum. For optimal duals
    // the two are equal, which lets the test check their signs and values without a reference
    // solution.
    const CoinMpsIO& mps = model.mps;
    auto term = [sense](double price, double lower, double upper) {
        // Rounding noise on a row or column with an infinite bound would otherwise make the whole
        // sum infinite.
        if (std::fabs(price) < 1e-9)
            return 0.0;
        // In a minimisation (sense 1) a price of -0.5 on a row with bounds -infinity and 4 takes
        // the upper bound and adds -2. With the sign turned it meets the infinite lower bound, and
        // the infinite total fails the caller's comparison.
        const double bound = sense * price > 0.0 ? lower : upper;
        return std::fabs(bound) >= 1e300 ? std::numeric_limits<double>::infinity() : price * bound;
    };
    double total = model.constant();
    for (const auto& [i, y] : duals)
        total += term(y, mps.getRowLower()[i], mps.getRowUpper()[i]);
    for (const auto& [j, d] : reducedCosts)
        total += term(d, mps.getColLower()[j], mps.getColUpper()[j]);
    return total;
}

std::set<int> basisMembers(const KyrlDocument& document, const std::string& section)
{
    // A failed insert shows an index that an earlier list already held. Comparing the returned set
    // with range(n) then also shows that no index is missing, so together the six lists must split
    // up the rows or columns exactly.
    std::set<int> members;
    for (const char* status : {"basic", "atLower", "atUpper", "isFree", "superbasic", "unknown"})
        for (int index : document.intList(section + "/k:basisStatus/k:" + status))
            EXPECT_TRUE(members.insert(index).second) << "index " << index << " in two lists";
    return members;
}

std::set<int> range(int n)
{
    std::set<int> all;
    for (int k = 0; k < n; ++k)
        all.insert(k);
    return all;
}

struct SampleCase {
    const char* file;
    const char* solver;
    const char* invoked;   // solverInvoked text
    double optimum;
    bool linear;           // duals and reduced costs expected
    bool basis;            // basis lists expected
};

TEST(TarvexSolver, SolvesSampleModelsToTheirOptima)
{
    // The cbc row for afiro expects clp: without integer variables the adapter runs clp instead,
    // which also brings duals and basis lists. The dylp rows expect duals but no basis, and the
    // rows run by cbc itself or symphony expect neither.
    const SampleCase cases[] = {
        {"afiro.mps", "clp", "Tarvex clp", -464.75314286, true, true},
        {"brandy.mps", "clp", "Tarvex clp", 1518.5099, true, true},
        {"e226.mps", "clp", "Tarvex clp", -11.638929066, true, true},
        {"afiro.mps", "dylp", "Tarvex dylp", -464.75314286, true, false},
        {"brandy.mps", "dylp", "Tarvex dylp", 1518.5099, true, false},
        {"e226.mps", "dylp", "Tarvex dylp", -11.638929066, true, false},
        {"afiro.mps", "cbc", "Tarvex clp", -464.75314286, true, true},
        {"p0033.mps", "cbc", "Tarvex cbc", 3089, false, false},
        {"p0201.mps", "cbc", "Tarvex cbc", 7615, false, false},
        {"p0548.mps", "cbc", "Tarvex cbc", 8691, false, false},
        {"lseu.mps", "cbc", "Tarvex cbc", 1120, false, false},
        {"exmip1.mps", "cbc", "Tarvex cbc", 3.2368421053, false, false},
        {"p0033.mps", "symphony", "Tarvex symphony", 3089, false, false},
        {"exmip1.mps", "symphony", "Tarvex symphony", 3.2368421053, false, false},
    };
    for (const SampleCase& sample : cases) {
        SCOPED_TRACE(std::string(sample.file) + " by " + sample.solver);
        // The checks use the MPS model itself, not the KyiL made from it, so a mistake in the
        // conversion can show up as well as one in the adapter.
        const MpsModel model(sample.file);
        const int n = model.mps.getNumCols();
        const int m = model.mps.getNumRows();
        const KyrlDocument result(solveText(kytest::kyilFromMps(sample.file), sample.solver));
        // A failed ASSERT leaves the whole test, so the remaining samples are not run.
        ASSERT_TRUE(result.wellFormed());

        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
        EXPECT_EQ(result.text(kGeneral + "/k:serviceName"), getVersionInfo());
        EXPECT_EQ(result.text(kGeneral + "/k:solverInvoked"), sample.invoked);
        EXPECT_EQ(result.text(kGeneral + "/k:instanceName"),
                  std::string(sample.file).substr(0, std::string(sample.file).find('.')));
        EXPECT_EQ(result.text("/k:kyrl/k:optimization/@numberOfSolutions"), "1");
        EXPECT_EQ(result.text("/k:kyrl/k:optimization/@numberOfVariables"), std::to_string(n));
        EXPECT_EQ(result.text("/k:kyrl/k:optimization/@numberOfConstraints"), std::to_string(m));
        EXPECT_EQ(result.text("/k:kyrl/k:optimization/@numberOfObjectives"), "1");
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "optimal");
        // The count is used because text() would also be empty for an empty description.
        EXPECT_EQ(result.count(kSolution + "/k:status/@description"), 0);

        const double objective = result.number(kSolution + "/k:objectives/k:values/k:obj[@idx='-1']");
        EXPECT_LT(relativeDifference(objective, sample.optimum), 1e-8) << objective;
        const std::map<int, double> x = result.indexedValues(kVariables + "/k:values/k:var");
        // Fatal, as the loops over the basis lists look columns up with x.at().
        ASSERT_EQ(x.size(), static_cast<std::size_t>(n));
        // The objective and the variable values stand separately in the document; recomputing c.x
        // from the values ties them together.
        EXPECT_LT(relativeDifference(objectiveOfPrimals(model, x), objective), 1e-8);

        const std::map<int, double> duals = result.indexedValues(kConstraints + "/k:dualValues/k:con");
        const std::string reduced = kVariables + "/k:other[@name='reduced costs']";
        if (sample.linear) {
            EXPECT_EQ(duals.size(), static_cast<std::size_t>(m));
            EXPECT_EQ(result.text(reduced + "/@description"), "the variable reduced costs");
            const std::map<int, double> d = result.indexedValues(reduced + "/k:var");
            EXPECT_EQ(d.size(), static_cast<std::size_t>(n));
            // The sense is 1 because kyilFromMps writes min by default. Matching the objective is
            // strong duality, which comes out when the duals and reduced costs prove the optimum.
            EXPECT_LT(relativeDifference(dualBound(model, duals, d, 1.0), objective), 1e-8);
        } else {
            EXPECT_TRUE(duals.empty());
            EXPECT_EQ(result.count(reduced), 0);
        }
        if (sample.basis) {
            EXPECT_EQ(basisMembers(result, kVariables), range(n));
            EXPECT_EQ(basisMembers(result, kConstraints), range(m));
            // A nonbasic column rests on the bound its list names, so the lists are checked
            // against the primal values too.
            for (int j : result.intList(kVariables + "/k:basisStatus/k:atLower"))
                EXPECT_NEAR(x.at(j), model.mps.getColLower()[j], 1e-9) << "column " << j;
            for (int j : result.intList(kVariables + "/k:basisStatus/k:atUpper"))
                EXPECT_NEAR(x.at(j), model.mps.getColUpper()[j], 1e-9) << "column " << j;
        } else {
            EXPECT_EQ(result.count(kSolution + "//k:basisStatus"), 0);
        }
        EXPECT_EQ(result.text("/k:kyrl/k:job/k:timingInformation/k:time/@type"), "elapsedTime");
        EXPECT_GE(result.number("/k:kyrl/k:job/k:timingInformation/k:time"), 0.0);
    }
}

// The solution the cbc command line writes with its defaults, by column;
// empty when the command line is not installed.
std::map<int, double> cbcCommandLineSolution(const std::string& file)
{
    const std::string solutionFile = testing::TempDir() + "cbc_command_line.sol";
    // A file left from an earlier run would otherwise be read as this one's answer if the command
    // fails.
    std::remove(solutionFile.c_str());
    // The command line works through its arguments in order, so the model is solved before the
    // solution is written.
    runProgram("/usr/bin/cbc", {kytest::samplePath(file), "-solve", "-printingOptions", "all", "-solu",
                                solutionFile, "-quit"});
    std::map<int, double> solution;
    std::ifstream in(solutionFile);
    std::string line;
    std::getline(in, line);   // the status line
    int column;
    std::string name;
    double value;
    // Each line holds a column number, a name, a value and a remainder that getline drops. With no
    // file, the reads fail from the start and the map stays empty; a line of another form ends the
    // loop.
    while (in >> column >> name >> value && std::getline(in, line))
        solution[column] = value;
    return solution;
}

// The driver is set up as the cbc command line sets itself up, so that it
// searches the same tree: where a model has several optima, both find the
// same one.
TEST(TarvexSolver, CbcFindsTheSolutionOfTheCbcCommandLine)
{
    if (access("/usr/bin/cbc", X_OK) != 0)
        GTEST_SKIP() << "the cbc command line (coinor-cbc) is not installed";
    for (const char* file : {"p0033.mps", "p0548.mps"}) {
        SCOPED_TRACE(file);
        const std::map<int, double> expected = cbcCommandLineSolution(file);
        // An empty map would let the comparison below take each expected value as zero.
        ASSERT_FALSE(expected.empty());
        const KyrlDocument result(solveText(kytest::kyilFromMps(file), "cbc"));
        const std::map<int, double> x = result.indexedValues(kVariables + "/k:values/k:var");
        ASSERT_EQ(x.size(), static_cast<std::size_t>(MpsModel(file).mps.getNumCols()));
        for (const auto& [j, xj] : x) {
            const auto given = expected.find(j);
            // A column the solution file does not list counts as zero.
            EXPECT_NEAR(xj, given == expected.end() ? 0.0 : given->second, 1e-9) << "column " << j;
        }
    }
}

TEST(TarvexSolver, ReportsGalenetInfeasible)
{
    KyilChoices integer;
    // Integer variables keep cbc from being swapped for clp, so this variant reaches the cbc
    // driver, which words its description differently.
    integer.allInteger = true;
    struct Case {
        const char* solver;
        KyilChoices choices;
        const char* invoked;
        const char* description;
        // Whether variable values are expected in the document despite the infeasible status.
        bool primal;
    } cases[] = {
        {"clp", {}, "Tarvex clp", "the problem is primal infeasible", true},
        {"dylp", {}, "Tarvex dylp", "the problem is primal infeasible", true},
        {"cbc", {}, "Tarvex clp", "the problem is primal infeasible", true},
        {"cbc", integer, "Tarvex cbc", "the integer program is infeasible", true},
        {"symphony", {}, "Tarvex symphony", "the problem is primal infeasible", false},
        {"symphony", integer, "Tarvex symphony", "the problem is primal infeasible", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.solver) + (c.choices.allInteger ? " integer" : ""));
        const KyrlDocument result(solveText(kytest::kyilFromMps("galenet.mps", c.choices), c.solver));
        ASSERT_TRUE(result.wellFormed());
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
        EXPECT_EQ(result.text(kGeneral + "/k:solverInvoked"), c.invoked);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), "infeasible");
        EXPECT_EQ(result.text(kSolution + "/k:status/@description"), c.description);
        EXPECT_EQ(result.count(kSolution + "//k:basisStatus"), 0);
        // SYMPHONY has no solution to give after an infeasible problem.
        EXPECT_EQ(result.count(kVariables + "/k:values/k:var") > 0, c.primal);
    }
}

// max 3 x0 + 2 x1, x0 + x1 <= 4, x0 + 3 x1 <= 6, x0 in [0, 3], x1 in [0, 5]:
// optimum 11 at (3, 1).
const char* const boundedLp = R"kyil(<kyil>
<instanceHeader><name>bounded</name></instanceHeader>
<instanceData>
<variables numberOfVariables="2">
<var name="x0" ub="3"/>
<var name="x1" ub="5"/>
</variables>
<objectives numberOfObjectives="1">
<obj maxOrMin="max" numberOfObjCoef="2"><coef idx="0">3</coef><coef idx="1">2</coef></obj>
</objectives>
<constraints numberOfConstraints="2">
<con ub="4"/>
<con ub="6"/>
</constraints>
<linearConstraintCoefficients numberOfValues="4">
<start><el>0</el><el>2</el><el>4</el></start>
<rowIdx><el>0</el><el>1</el><el>0</el><el>1</el></rowIdx>
<value><el>1</el><el>1</el><el>1</el><el>3</el></value>
</linearConstraintCoefficients>
</instanceData>
</kyil>
)kyil";

TEST(TarvexSolver, VolApproximatesABoundedLp)
{
    // The volume algorithm gives approximate answers, so the limits are wide: 1e-2 allows the
    // objective 11 to be off by 0.11. It also needs finite bounds on each variable, which this
    // model has. The duals and reduced costs are counted, but their values are not compared.
    const KyrlDocument result(solveText(boundedLp, "vol"));
    ASSERT_TRUE(result.wellFormed());
    EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "normal");
    EXPECT_EQ(result.text(kGeneral + "/k:solverInvoked"), "Tarvex vol");
    const double objective = result.number(kSolution + "/k:objectives/k:values/k:obj");
    EXPECT_LT(relativeDifference(objective, 11.0), 1e-2) << objective;
    const std::map<int, double> x = result.indexedValues(kVariables + "/k:values/k:var");
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x.at(0), 3.0, 0.05);
    EXPECT_NEAR(x.at(1), 1.0, 0.05);
    EXPECT_EQ(result.count(kConstraints + "/k:dualValues/k:con"), 2);
    EXPECT_EQ(result.count(kVariables + "/k:other[@name='reduced costs']/k:var"), 2);
    EXPECT_EQ(result.count(kSolution + "//k:basisStatus"), 0);
}

TEST(TarvexSolver, MaximisationReportsClpSigns)
{
    OsiClpSolverInterface clp;
    const double collb[] = {0, 0}, colub[] = {3, 5}, obj[] = {3, 2};
    const double rowlb[] = {-COIN_DBL_MAX, -COIN_DBL_MAX}, rowub[] = {4, 6};
    // Stored by column, as in boundedLp: the first two entries are x0 in rows 0 and 1, the last
    // two are x1 with 1 in row 0 and 3 in row 1.
    const int starts[] = {0, 2, 4}, rows[] = {0, 1, 0, 1};
    const double values[] = {1, 1, 1, 3};
    clp.setHintParam(OsiDoReducePrint, true, OsiHintTry);
    clp.loadProblem(2, 2, starts, rows, values, collb, colub, obj, rowlb, rowub);
    // Osi uses -1 for maximising; it has to be set before the solve, as the default is to
    // minimise.
    clp.setObjSense(-1.0);
    clp.initialSolve();
    // The point (3, 1) meets both rows and x0's upper bound, so the duals are not unique: leaving
    // signs aside, rows (2, 0) with reduced cost 1 give 8 + 3 = 11, and rows (0, 2/3) with 7/3
    // give 4 + 7 = 11. Matching within 1e-12 means each solver must end on the same set as Clp
    // called directly.
    for (const char* solver : {"clp", "dylp"}) {
        SCOPED_TRACE(solver);
        const KyrlDocument result(solveText(boundedLp, solver));
        EXPECT_DOUBLE_EQ(result.number(kSolution + "/k:objectives/k:values/k:obj"), 11.0);
        const std::map<int, double> duals = result.indexedValues(kConstraints + "/k:dualValues/k:con");
        const std::map<int, double> reduced =
            result.indexedValues(kVariables + "/k:other[@name='reduced costs']/k:var");
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(duals.at(i), clp.getRowPrice()[i], 1e-12) << "row " << i;
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(reduced.at(j), clp.getReducedCost()[j], 1e-12) << "column " << j;
    }
}

} // namespace
