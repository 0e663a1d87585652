// Every way the instance shares and hands over expression nodes, taken
// through each stage of the nonlinear set-up and then destroyed. Under
// AddressSanitizer a node freed twice, used after release or never freed
// fails the run.
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

using Setup = std::function<void(KyInstance&)>;

// A named way of filling an empty model. The name goes into the failure trace, so it has to tell
// the cases apart.
struct Case {
    const char* name;
    Setup setup;
};

const std::vector<Case>& ownershipCases() {
    // The table is built once, but each tree is created inside its lambda when the case runs.
    // Nodes made in the table itself would be shared by instances that each destroy them.
    static const std::vector<Case> all = {
        {"several nl entries for one row",
         [](KyInstance& i) { setNonlinear(i, {{0, var(0)}, {1, var(1)}, {0, var(2)}, {0, var(1, 3)}}); }},
        {"quadratic-only rows beside nonlinear rows",
         [](KyInstance& i) {
             // Row 1 has only a nonlinear entry, while row 0 and objective -1 have only quadratic
             // terms, so the trees of those two rows come from the quadratic terms alone.
             setNonlinear(i, {{1, var(0)}});
             setQuadratic(i, {{0, 1, 2, 2}, {-1, 0, 0, 1}, {0, 2, 2, 1}});
         }},
        {"quadratic terms without nonlinear expressions",
         [](KyInstance& i) { setQuadratic(i, {{0, 1, 2, 2}, {1, 0, 0, 1}}); }},
        {"linear terms folded into trees",
         [](KyInstance& i) {
             // Row 0 is x0 + 2 x1 and row 1 is 3 x2. These variables all occur in the trees set
             // next, which is what makes the terms candidates for folding.
             setRowMajorMatrix(i, {{{0, 1}, {1, 2}}, {{2, 3}}});
             setNonlinear(i, {{0, node<KynLNodeTimes>({var(0), var(1)})}, {1, var(2)}, {1, var(0)}});
         }},
        {"a replaced quadratic section",
         [](KyInstance& i) {
             setNonlinear(i, {{0, var(0)}, {0, var(1)}});
             const int rows[] = {1, 0};
             const int ones[] = {0, 1};
             const int twos[] = {2, 2};
             const double coefs[] = {1, 2};
             i.setQuadraticTermsInNonlinearExpressions(2, rows, ones, twos, coefs);
             // The second call drops the two expressions of the first before anything has mapped
             // them, so the section still owns their trees.
             i.setQuadraticTermsInNonlinearExpressions(1, rows, ones, twos, coefs);
         }},
        {"a quadratic section replaced after mapping",
         [](KyInstance& i) {
             setNonlinear(i, {{0, var(0)}, {0, var(1)}});
             // Mapping joins both entries of row 0 and hands the result to the map, so the
             // replacement below must not free those nodes.
             i.getAllNonlinearExpressionTrees();
             const int rows[] = {1};
             const int ones[] = {0};
             const int twos[] = {2};
             const double coefs[] = {1};
             i.setQuadraticTermsInNonlinearExpressions(1, rows, ones, twos, coefs);
         }},
    };
    return all;
}

// Stages in the order the set-up reaches them; each case is destroyed after
// each stage.
const std::vector<std::pair<const char*, Setup>>& stages() {
    // The stages add up: a run with last = 2 does "data only", "tree map" and "working map" on the
    // same instance before destroying it.
    static const std::vector<std::pair<const char*, Setup>> all = {
        {"data only", [](KyInstance&) {}},
        {"tree map", [](KyInstance& i) { i.getAllNonlinearExpressionTrees(); }},
        {"working map", [](KyInstance& i) { i.initializeNonLinearStructures(); }},
        {"Jacobian", [](KyInstance& i) { i.getJacobianSparsityPattern(); }},
        {"values", [](KyInstance& i) {
             double x[] = {1, 2, 3};
             i.calculateAllConstraintFunctionValues(x, true);
             i.calculateAllObjectiveFunctionValues(x, true);
         }},
        {"texts", [](KyInstance& i) { i.printModel(); }},
        {"Lagrangian", [](KyInstance& i) { i.getLagrangianExpTree(); }},
    };
    return all;
}

TEST(KyInstanceNonlinearOwnership, DestroyedCleanlyAtEveryStage) {
    for (const Case& c : ownershipCases())
        for (size_t last = 0; last < stages().size(); ++last) {
            SCOPED_TRACE(std::string(c.name) + ", up to " + stages()[last].first);
            auto instance = makeBareModel(3, 2, 1);
            c.setup(*instance);
            for (size_t s = 0; s <= last; ++s) stages()[s].second(*instance);
            // Output written during destruction is kept out of the test log. The capture has to be
            // ended in each pass, as googletest allows only one at a time.
            testing::internal::CaptureStdout();
            instance.reset();
            testing::internal::GetCapturedStdout();
        }
}

// After the Lagrangian is released the working map's trees still evaluate.
TEST(KyInstanceNonlinearOwnership, RowTreesOutliveNothingTheyShare) {
    auto instance = makeBareModel(3, 2, 1);
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(1)})}, {0, var(2)}});
    instance->getLagrangianExpTree();
    double x[] = {2, 3, 4};
    // The two entries of row 0 are joined to x0 * x1 + x2, so 2 * 3 + 4 = 10.
    EXPECT_EQ(instance->getNonlinearExpressionTreeMod(0)->calculateFunction(x, true), 10);
}

}  // namespace
