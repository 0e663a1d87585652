#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> prefixOf(KyExpressionTree* tree) {
    std::vector<std::string> names;
    for (KynLNode* node : tree->getPrefixFromExpressionTree())
        names.push_back(node->kindCode == 6001 ? describe(node) : node->getTokenName());
    return names;
}

// Constraints 0 and 2 and objectives -1 and -2 have trees; 3 variables and
// 4 constraints, so the multipliers are x3 (row 0), x5 (row 2), x7 (row -1)
// and x8 (row -2).
TEST(KyInstanceLagrangian, SumOfMultipliersTimesRowTrees) {
    auto instance = makeBareModel(3, 4, 2);
    setNonlinear(*instance, {{2, node<KynLNodeSin>({var(1)})},
                             {-1, node<KynLNodeTimes>({var(0), var(2)})},
                             {0, var(2, 4)},
                             {-2, node<KynLNodeSquare>({var(1)})}});
    KyExpressionTree* lagrangian = instance->getLagrangianExpTree();
    ASSERT_NE(lagrangian, nullptr);
    EXPECT_EQ(prefixOf(lagrangian),
              (std::vector<std::string>{"sum", "times", "x8", "square", "x1", "times", "x7", "times", "x0", "x2",
                                        "times", "x3", "4*x2", "times", "x5", "sin", "x1"}));
    // The row expressions are the working map's own nodes.
    EXPECT_EQ(lagrangian->root->children[2]->children[1], instance->getNonlinearExpressionTreeMod(0)->root);
    EXPECT_EQ(keysOf(*lagrangian->variableMap), (std::vector<int>{0, 1, 2, 3, 5, 7, 8}));
    EXPECT_EQ(instance->getLagrangianExpTree(), lagrangian);
    EXPECT_TRUE(instance->m_bJacobianPatternBuilt);
}

TEST(KyInstanceLagrangian, WorkingMapWithoutRowsGivesAnEmptySum) {
    auto instance = makeSmallModel();
    KyExpressionTree* lagrangian = instance->getLagrangianExpTree();
    ASSERT_NE(lagrangian->root, nullptr);
    EXPECT_EQ(lagrangian->root->getTokenName(), "sum");
    EXPECT_EQ(lagrangian->root->childCount, 0u);
    double x[] = {0, 0, 0};
    EXPECT_EQ(lagrangian->calculateFunction(x, true), 0);
}

// The Lagrangian sees the working map's trees as they are after the
// Jacobian structure folded its linear terms in.
TEST(KyInstanceLagrangian, ValueAtAPoint) {
    auto instance = makeBareModel(2, 1, 1);
    setRowMajorMatrix(*instance, {{{0, 3}, {1, 1}}});
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(0)})}, {-1, var(1, 2)}});
    // multipliers: x2 for row 0, x3 for row -1
    double x[] = {2, 5, 10, 100};
    EXPECT_EQ(instance->getLagrangianExpTree()->calculateFunction(x, true), 10 * (4 + 6) + 100 * 10);
}

}  // namespace
