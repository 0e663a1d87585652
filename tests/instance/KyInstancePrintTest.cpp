/*
 * Checks the text that printModel gives for a whole model, for a single constraint row and for a
 * single objective. The models are filled through the building operations and printed, and the
 * result is compared character by character, spaces and line ends included. Several tests build
 * the Jacobian structure before printing, because this moves linear terms whose variable also
 * occurs in the row's expression into that expression and so changes the line. Rows 0 and up are
 * constraints, and objectives count down from -1.
 */
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

TEST(KyInstancePrint, WholeModel) {
    auto instance = makeSmallModel();
    // Objectives are listed from the last to the first, so -2 (min x1) precedes -1. The constant
    // 1.5 of objective -1 is not part of its line.
    EXPECT_EQ(instance->printModel(),
              "\nObjectives:\n"
              "min 1*x1\n"
              "max 2*x0 + -1*x2\n"
              "\nConstraints:\n"
              "1*x0 + 1*x1 = 3  c0\n"
              "2*x1 + 1*x2 <= 8  c1\n"
              "1 <= 1*x0 + 3*x2 <= 6  c2\n"
              "\nVariables:\n"
              "x0 Type = C  Lower Bound =  0  Upper Bound =  4\n"
              "x1 Type = I  Lower Bound =  -1  Upper Bound =  5\n"
              "x2 Type = B  Lower Bound =  0  Upper Bound =  1\n");
}

// Two variables x, y (x_0 and x_1 when unnamed), one objective and one
// constraint as each case sets them.
struct Case {
    const char* name;
    std::vector<std::string> names;
    // A bound of -kInf or kInf counts as absent and is left off the line.
    double lb, ub;
    std::vector<std::pair<int, double>> linear;
    std::vector<std::pair<int, double>> objective;
    // A function and not a list, so that nodes come into being only when the case runs and hands
    // them to its own instance.
    std::function<std::vector<std::pair<int, KynLNode*>>()> trees;
    // Set when the Jacobian structure is to be built before printing, which folds linear terms
    // into the row's tree.
    bool buildJacobian;
    std::string constraintLine;
    std::string objectiveLine;
};

TEST(KyInstancePrint, RowLines) {
    using Trees = std::vector<std::pair<int, KynLNode*>>;
    const auto none = [] { return Trees{}; };
    // The last two cases have the same data and differ only in buildJacobian. x0 occurs in the
    // tree x0 * x0, so 5*x_0 moves behind the product, while 3*x_1 stays in the linear part
    // because x1 does not occur there. The constraint's name is printed only in the cases with a
    // finite upper bound, and an objective printed alone shows no "min" or "max".
    const std::vector<Case> cases = {
        {"equality row with names", {"x", "y"}, 2, 2, {{0, 1}, {1, 3}}, {}, none, false,
         "1*x + 3*y = 2  c0\n", "\n"},
        {"row without upper bound has no name", {"", ""}, 1, kInf, {{0, 2}}, {}, none, false,
         "1 <= 2*x_0\n", "\n"},
        {"free row", {"", ""}, -kInf, kInf, {{1, 0.5}}, {}, none, false, ".5*x_1\n", "\n"},
        {"upper bound only", {"", ""}, -kInf, 4, {{1, 1}}, {}, none, false, "1*x_1 <= 4  c0\n", "\n"},
        {"objective of a tree alone, objective joined with a tree", {"", ""}, -kInf, kInf, {}, {{1, 4}},
         [] { return Trees{{-1, node<KynLNodeSquare>({var(0)})}, {0, node<KynLNodeExp>({var(1)})}}; }, false,
         "exp( x_1)\n", "4*x_1 + (x_0)^2\n"},
        {"linear terms before the tree", {"", ""}, 0, 9, {{1, 3}, {0, 5}},
         {}, [] { return Trees{{0, node<KynLNodeTimes>({var(0), var(0)})}}; }, false,
         "0 <= 3*x_1 + 5*x_0 + (x_0*x_0) <= 9  c0\n", "\n"},
        {"folded terms only in the tree", {"", ""}, 0, 9, {{1, 3}, {0, 5}},
         {}, [] { return Trees{{0, node<KynLNodeTimes>({var(0), var(0)})}}; }, true,
         "0 <= 3*x_1 + ((x_0*x_0) + (5*x_0)) <= 9  c0\n", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyInstance instance;
        instance.setVariableNumber(2);
        for (int j = 0; j < 2; ++j) instance.addVariable(j, c.names[j], 0, kInf, 'C');
        instance.setObjectiveNumber(1);
        SparseVector objective(static_cast<int>(c.objective.size()));
        for (size_t k = 0; k < c.objective.size(); ++k) {
            objective.indexes[k] = c.objective[k].first;
            objective.values[k] = c.objective[k].second;
        }
        instance.addObjective(-1, "", "min", 0, 1, &objective);
        instance.setConstraintNumber(1);
        instance.addConstraint(0, "c0", c.lb, c.ub, 0);
        if (!c.linear.empty()) setRowMajorMatrix(instance, {c.linear});
        // Called once and kept, since each call creates a new set of nodes and a second set would
        // have no owner.
        const auto trees = c.trees();
        if (!trees.empty()) setNonlinear(instance, trees);
        // This must come before the printing, as the folding happens while the structure is built.
        if (c.buildJacobian) instance.getJacobianSparsityPattern();
        EXPECT_EQ(instance.printModel(0), c.constraintLine);
        EXPECT_EQ(instance.printModel(-1), c.objectiveLine);
    }
}

// A builder run on its own folds the terms as the structure does: they
// leave the linear part of the line either way.
TEST(KyInstancePrint, TermsFoldedByABuilderAloneLeaveTheLinearPart) {
    // The flag says whether the builder reads a column-major matrix, and so how the coefficients
    // have to be stored.
    const std::vector<std::pair<bool, std::function<bool(KyInstance&)>>> builders = {
        {false, [](KyInstance& i) { return i.getSparseJacobianFromRowMajor(); }},
        {true, [](KyInstance& i) { return i.getSparseJacobianFromColumnMajor(); }},
    };
    for (const auto& builder : builders) {
        SCOPED_TRACE(builder.first ? "column-major" : "row-major");
        auto instance = makeBareModel(2, 1);
        instance->addConstraint(0, "c0", 0, 9, 0);
        // Both branches store the same row, 3 x1 + 5 x0. By column, the pairs are (row, value):
        // column 0 holds 5 and column 1 holds 3, both in row 0.
        if (builder.first)
            setMatrix(*instance, true, {{{0, 5}}, {{0, 3}}});
        else
            setRowMajorMatrix(*instance, {{{1, 3}, {0, 5}}});
        setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(0)})}});
        // The builder is called directly, without getJacobianSparsityPattern, so the folding seen
        // in the line is its own work.
        ASSERT_TRUE(builder.second(*instance));
        EXPECT_EQ(instance->printModel(0), "0 <= 3*x_1 + ((x_0*x_0) + (5*x_0)) <= 9  c0\n");
    }
}

// A row with quadratic terms alone, while another row has an expression,
// prints no tree: its linear terms stay on the line after the Jacobian
// structure has folded them into the row's working tree.
TEST(KyInstancePrint, QuadraticOnlyRowKeepsItsLinearTerms) {
    auto instance = makeBareModel(2, 2);
    instance->addConstraint(0, "c0", -kInf, 5, 0);
    setRowMajorMatrix(*instance, {{{1, 2}, {0, 3}}, {}});
    setNonlinear(*instance, {{1, node<KynLNodeSin>({var(0)})}});
    // The term x1 * x1 shares its variable with the linear term 2 x1, which gives the structure
    // something to fold in row 0.
    setQuadratic(*instance, {{0, 1, 1, 1}});
    const std::string line = "2*x_1 + 3*x_0 <= 5  c0\n";
    EXPECT_EQ(instance->printModel(0), line);
    instance->getJacobianSparsityPattern();
    // Only this second comparison comes after the folding; the first one fixes the line it has to
    // match.
    EXPECT_EQ(instance->printModel(0), line);
}

TEST(KyInstancePrint, ObjectivesFromTheLastAndVariableLines) {
    KyInstance instance;
    instance.setVariableNumber(2);
    instance.addVariable(0, "", -kInf, kInf, 'C');
    instance.addVariable(1, "y", 0, 10, 'I');
    instance.setObjectiveNumber(2);
    // An objective with no coefficients is given as a null vector and prints as its direction and
    // a space.
    instance.addObjective(-1, "", "max", 0, 1, nullptr);
    instance.addObjective(-2, "", "min", 0, 1, nullptr);
    // The number of constraints was never set, so that section is a bare heading. Missing bounds
    // are written as -INF and INF.
    EXPECT_EQ(instance.printModel(),
              "\nObjectives:\n"
              "min \n"
              "max \n"
              "\nConstraints:\n"
              "\nVariables:\n"
              "x_0 Type = C  Lower Bound =  -INF  Upper Bound =  INF\n"
              "y Type = I  Lower Bound =  0  Upper Bound =  10\n");
}

TEST(KyInstancePrint, ModelWithoutObjectives) {
    auto instance = makeBareModel(1, 1, 0);
    setNonlinear(*instance, {{0, var(0, 2)}});
    // Row 0 has both an entry and a quadratic term, and the line shows their sum, with the
    // coefficient 3 on the first factor. The row was never described through addConstraint, and it
    // prints without bounds or name.
    setQuadratic(*instance, {{0, 0, 0, 3}});
    EXPECT_EQ(instance->printModel(),
              "\nObjectives:\n"
              "\nConstraints:\n"
              "((2*x_0) + ((3*x_0)*x_0))\n"
              "\nVariables:\n"
              "x_0 Type = C  Lower Bound =  0  Upper Bound =  INF\n");
}

TEST(KyInstancePrint, RowOutsideTheModelFails) {
    auto instance = makeSmallModel();
    // The small model has objectives -1 and -2 and constraints 0 to 2, so these are the nearest
    // invalid rows on either side.
    for (const int row : {-3, 3})
        EXPECT_EQ(failureText([&] { instance->printModel(row); }), "row index not valid in KyInstance::printModel")
            << row;
}

}  // namespace
