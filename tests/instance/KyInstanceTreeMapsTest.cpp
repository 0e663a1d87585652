/*
 * Checks how the nonlinear entries and quadratic terms of an instance become one expression tree
 * per row. Entries of the same row are joined under plus nodes into the tree map, and the working
 * map, whose methods carry Mod in their names, takes the quadratic terms as well. From these maps
 * come the row lists, the counts, the node lists and the positions of the nonlinear variables.
 * Most tests fill a bare model, run the set-up directly or through a getter, and compare the trees
 * as text. Others check who owns the trees after mapping, which indexes are refused, and that rows
 * with a great many terms do not exhaust the stack.
 */
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::pair<int, KynLNode*>>;

TEST(KyInstanceTreeMaps, EntriesOfOneRowMergeUnderPlusNodes) {
    auto instance = makeBareModel(3, 4);
    // Row 3 has the entries 0, 2 and 3 of the list, with objective -1 between them, so the joining
    // has to pick out entries that are not neighbours.
    setNonlinear(*instance, {{3, var(0)}, {-1, var(2)}, {3, var(1)}, {3, var(2, 5)}});
    const auto map = instance->getAllNonlinearExpressionTrees();
    ASSERT_EQ(map.size(), 2u);
    Nl** nl = instance->instanceData->nonlinearExpressions->nl;
    // The joined tree sits in the row's last entry, and the map holds that very object, not a
    // copy.
    EXPECT_EQ(map.at(3), nl[3]->expressionTree);
    EXPECT_EQ(describe(map.at(3)), "plus(plus(x0,x1),5*x2)");
    // Rows are counted, not entries: three entries of row 3 make one nonlinear constraint.
    EXPECT_EQ(instance->getNumberOfNonlinearConstraints(), 1);
    EXPECT_EQ(instance->getNumberOfNonlinearObjectives(), 1);
    // The earlier entries own their tree objects again, not their nodes.
    EXPECT_TRUE(nl[0]->ownsTree);
    EXPECT_FALSE(nl[0]->expressionTree->destroyNodes);
    EXPECT_TRUE(nl[2]->ownsTree);
    EXPECT_FALSE(nl[2]->expressionTree->destroyNodes);
    // The trees in the map no longer belong to their entries, be it the joined one of row 3 or the
    // single one of row -1. An entry that still owned its tree would free it a second time.
    EXPECT_FALSE(nl[3]->ownsTree);
    EXPECT_FALSE(nl[1]->ownsTree);
}

TEST(KyInstanceTreeMaps, CountsByKindOfRow) {
    auto instance = makeBareModel(2, 1, 2);
    setNonlinear(*instance, {{-2, var(0)}, {-1, var(1)}});
    EXPECT_EQ(instance->getNumberOfNonlinearObjectives(), 2);
    EXPECT_EQ(instance->getNumberOfNonlinearConstraints(), 0);
    // The indexes come out ascending, although here -2 and -1 are counted as objectives downwards
    // from -1.
    EXPECT_EQ(asVector(instance->getNonlinearExpressionTreeIndexes(), 2), (std::vector<int>{-2, -1}));
    EXPECT_EQ(instance->getNumberOfNonlinearExpressionTreeIndexes(), 2);
}

// Quadratic terms go into the working map; the tree map takes them only
// when the instance has no nonlinear expressions at all.
TEST(KyInstanceTreeMaps, QuadraticTermsFoldIntoTheWorkingMap) {
    struct Case {
        const char* name;
        Rows nonlinear;
        // Each term is row, first variable, second variable, coefficient: {0, 1, 4, 2} is 2 * x1 *
        // x4 in row 0.
        std::vector<QTerm> terms;
        std::string workingRow0;
        // "no tree" is the text describe gives for a row the map does not contain.
        std::string mainRow0;
        // Counts rows with quadratic terms alone as well, even when the tree map has no entry for
        // them.
        int nonlinearConstraints;
    };
    // In the first case row 0 is missing from the tree map but counts as nonlinear beside row 1,
    // hence 2. A coefficient of 1 is left out of the product; another one goes onto the first
    // factor. In the last case the tree and three terms of row 0 are paired as (1, 2) and (3, 4),
    // and the term of row 1 does not disturb their order.
    const std::vector<Case> cases = {
        {"row without a tree, other rows nonlinear", {{1, var(0)}}, {{0, 1, 4, 2}},
         "times(2*x1,x4)", "no tree", 2},
        {"no nonlinear expressions at all", {}, {{0, 1, 4, 2}}, "times(2*x1,x4)", "times(2*x1,x4)", 1},
        {"row with a tree", {{0, node<KynLNodeSin>({var(0)})}}, {{0, 1, 4, 2}},
         "plus(sin(x0),times(2*x1,x4))", "plus(sin(x0),times(2*x1,x4))", 1},
        {"a square stays a product", {}, {{0, 3, 3, 1}}, "times(x3,x3)", "times(x3,x3)", 1},
        {"terms of a row nest in order", {}, {{0, 1, 2, 1}, {0, 3, 4, 5}},
         "plus(times(x1,x2),times(5*x3,x4))", "plus(times(x1,x2),times(5*x3,x4))", 1},
        {"a tree and three terms keep their order", {{0, var(0)}}, {{0, 1, 1, 1}, {1, 2, 2, 1}, {0, 2, 2, 1}, {0, 3, 3, 1}},
         "plus(plus(x0,times(x1,x1)),plus(times(x2,x2),times(x3,x3)))",
         "plus(plus(x0,times(x1,x1)),plus(times(x2,x2),times(x3,x3)))", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto instance = makeBareModel(5, 2);
        // Setting an empty list could still create a nonlinear section, and the cases without one
        // depend on its absence.
        if (!c.nonlinear.empty()) setNonlinear(*instance, c.nonlinear);
        setQuadratic(*instance, c.terms);
        ASSERT_TRUE(instance->initializeNonLinearStructures());
        EXPECT_EQ(describe(instance->getNonlinearExpressionTreeMod(0)), c.workingRow0);
        EXPECT_EQ(describe(instance->getNonlinearExpressionTree(0)), c.mainRow0);
        EXPECT_EQ(instance->getNumberOfNonlinearConstraints(), c.nonlinearConstraints);
    }
}

// A row of very many quadratic and folded linear terms is evaluated and
// destroyed without running out of stack.
TEST(KyInstanceTreeMaps, RowsOfVeryManyTermsStayShallow) {
    // A chain of plus nodes would be about this deep, and a recursive walk would need a stack
    // frame for each level.
    const int count = 200000;
    auto instance = makeBareModel(3, 1);
    std::vector<QTerm> terms;
    std::vector<std::pair<int, double>> linear;
    for (int t = 0; t < count; ++t) {
        terms.push_back({-1, t % 3, (t + 1) % 3, 1});
        terms.push_back({0, t % 3, t % 3, 2});
        // The linear row names each of its three variables many times over. All three also occur
        // in the row's tree, so the terms can be folded.
        linear.push_back({t % 3, 1});
    }
    setQuadratic(*instance, terms);
    setRowMajorMatrix(*instance, {linear});
    setNonlinear(*instance, {{0, var(0)}});
    double x[] = {1, 1, 1};
    EXPECT_EQ(instance->calculateFunctionValue(-1, x, true), count);
    // With each variable at 1, the entry x0 gives 1, the 200000 squares give 2 each and the linear
    // terms give 1 each: 600001 in all.
    EXPECT_EQ(instance->calculateFunctionValue(0, x, true), 1 + 2 * count + count);
    // However many terms there are, row 0 depends on three variables and so has three entries in
    // the Jacobian.
    EXPECT_EQ(instance->getJacobianSparsityPattern()->valueCount, 3);
}

// Four or more entries of a row join as a balanced sum, in entry order.
TEST(KyInstanceTreeMaps, ManyEntriesOfOneRowJoinAsABalancedSum) {
    auto instance = makeBareModel(3, 1);
    setNonlinear(*instance, {{0, var(0)}, {0, var(1)}, {0, var(2)}, {0, var(0, 2)}, {0, var(1, 3)}});
    // The five entries split into three and two, and the three again into two and one. The depth
    // is 3 where a chain would have 4.
    EXPECT_EQ(describe(instance->getNonlinearExpressionTree(0)), "plus(plus(plus(x0,x1),x2),plus(2*x0,3*x1))");
    Nl** nl = instance->instanceData->nonlinearExpressions->nl;
    EXPECT_EQ(instance->getNonlinearExpressionTree(0), nl[4]->expressionTree);
    // The nodes of the earlier entries now hang below the last entry's tree. If these trees
    // destroyed their nodes too, the nodes would be freed twice.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(nl[i]->expressionTree->destroyNodes) << i;
}

// min sum of (x0 - i)^2 over i = 1 .. count, one nl entry per term: the row
// is recorded, differentiated and printed without running out of stack.
TEST(KyInstanceTreeMaps, RowOfVeryManyEntriesIsRecordedAndPrinted) {
    const int count = 100000;
    auto instance = makeBareModel(1, 0);
    Rows rows;
    // The tree of entry i is (x0 - i)^2, so the sum has 100000 leaves of this kind under its plus
    // nodes.
    for (int i = 1; i <= count; ++i) rows.push_back({-1, node<KynLNodeSquare>({node<KynLNodeMinus>({var(0), num(i)})})});
    setNonlinear(*instance, rows);
    // The mean of 1 to count, 50000.5, where the sum of squares has its minimum.
    double x[] = {(count + 1) / 2.0};
    const std::vector<double> objectiveWeights = {1.0};
    // Empty because the model has no constraints.
    const std::vector<double> constraintWeights;
    const SparseHessianMatrix* hessian =
        instance->calculateLagrangianHessian(x, &objectiveWeights, &constraintWeights, true, 2);
    ASSERT_EQ(hessian->valueCount, 1);
    // Each square has the second derivative 2, which makes 200000 for the whole row.
    EXPECT_EQ(hessian->values[0], 2.0 * count);
    // The gradient is the sum of 2 (x0 - i). At the mean the differences cancel in pairs, and as
    // multiples of one half they are exact in a double, so comparing with 0 is sound.
    EXPECT_EQ(instance->calculateObjectiveFunctionGradient(x, -1, true)[0], 0.0);
    const std::string infix = instance->getNonlinearExpressionTreeInInfix(-1);
    // 2^16 is 65536 and 2^17 is 131072, so a balanced sum of 100000 terms is 17 levels deep and
    // its text opens with at least that many parentheses.
    EXPECT_EQ(infix.substr(0, 17), std::string(17, '('));
    int terms = 0;
    // One hit per entry shows that no term was lost in the joining or the printing.
    for (std::size_t at = infix.find("x_0"); at != std::string::npos; at = infix.find("x_0", at + 1)) ++terms;
    EXPECT_EQ(terms, count);
}

TEST(KyInstanceTreeMaps, FoldedTermRebuildsTheVariableMap) {
    auto instance = makeBareModel(5, 1);
    setNonlinear(*instance, {{0, var(0)}});
    KyExpressionTree* tree = instance->getNonlinearExpressionTree(0);
    // Asked for before the quadratic term exists, so the tree already holds a variable map with x0
    // alone when the term is folded in.
    tree->getVariableIndiciesMap();
    setQuadratic(*instance, {{0, 1, 4, 2}});
    instance->initializeNonLinearStructures();
    // The same tree object has to show x1 and x4 as well; a map kept from the earlier call would
    // still list only 0.
    EXPECT_EQ(keysOf(*tree->getVariableIndiciesMap()), (std::vector<int>{0, 1, 4}));
}

TEST(KyInstanceTreeMaps, NonlinearVariablesArePositionedByAscendingIndex) {
    auto instance = makeBareModel(8, 2);
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(7), var(2)})}, {1, var(5)}, {-1, var(7)}});
    const std::map<int, int> positions = instance->getAllNonlinearVariablesIndexMap();
    // x7 occurs in row 0 and in objective -1 but gets one position. Positions follow the variable
    // index, not the order in which the trees name them.
    EXPECT_EQ(positions, (std::map<int, int>{{2, 0}, {5, 1}, {7, 2}}));
    EXPECT_EQ(instance->m_iNumberOfNonlinearVariables, 3);
    EXPECT_EQ(asVector(instance->m_miNonlinearVariableIndexes, 3), (std::vector<int>{2, 5, 7}));
}

TEST(KyInstanceTreeMaps, InstanceWithoutNonlinearPartsHasEmptyMaps) {
    auto instance = makeSmallModel();
    EXPECT_TRUE(instance->getAllNonlinearExpressionTrees().empty());
    EXPECT_TRUE(instance->getAllNonlinearExpressionTreesMod().empty());
    EXPECT_TRUE(instance->getAllNonlinearVariablesIndexMap().empty());
    EXPECT_EQ(instance->getNumberOfNonlinearObjectives(), 0);
    EXPECT_EQ(instance->getNumberOfNonlinearConstraints(), 0);
    EXPECT_EQ(instance->getNumberOfNonlinearExpressionTreeIndexes(), 0);
    EXPECT_EQ(instance->getNumberOfNonlinearExpressionTreeModIndexes(), 0);
    // With no quadratic terms the array is null, and the count of 0 is what callers have to go by.
    EXPECT_EQ(instance->getQuadraticRowIndexes(), nullptr);
    EXPECT_EQ(instance->getNumberOfQuadraticRowIndexes(), 0);
}

TEST(KyInstanceTreeMaps, RowListsAreAscendingAndDistinct) {
    auto instance = makeBareModel(3, 3, 2);
    setNonlinear(*instance, {{2, var(0)}, {-1, var(1)}});
    setQuadratic(*instance, {{1, 0, 1, 1}, {-2, 0, 0, 1}, {1, 2, 2, 1}});
    // Row 1 has two terms but is listed once, and -2 comes first although it was added later.
    EXPECT_EQ(asVector(instance->getQuadraticRowIndexes(), 2), (std::vector<int>{-2, 1}));
    EXPECT_EQ(instance->getNumberOfQuadraticRowIndexes(), 2);
    // The working map has the rows of both sources, -1 and 2 from the entries and -2 and 1 from
    // the quadratic terms.
    EXPECT_EQ(asVector(instance->getNonlinearExpressionTreeModIndexes(), 4), (std::vector<int>{-2, -1, 1, 2}));
    EXPECT_EQ(instance->getNumberOfNonlinearExpressionTreeModIndexes(), 4);
    EXPECT_EQ(asVector(instance->getNonlinearExpressionTreeIndexes(), 2), (std::vector<int>{-1, 2}));
    // A repeated call returns the same array, so pointers from earlier calls stay usable.
    EXPECT_EQ(instance->getNonlinearExpressionTreeModIndexes(), instance->getNonlinearExpressionTreeModIndexes());
}

TEST(KyInstanceTreeMaps, NodeListsOfARow) {
    auto instance = makeBareModel(3, 1);
    setNonlinear(*instance, {{0, node<KynLNodePlus>({var(0), var(1)})}});
    // The term goes to the objective, so row 0 has the same three nodes in both maps.
    setQuadratic(*instance, {{-1, 2, 2, 1}});
    std::vector<std::string> names;
    for (KynLNode* n : instance->getNonlinearExpressionTreeInPrefix(0)) names.push_back(describe(n));
    // Prefix order puts a node before its children; postfix, checked below, puts it after them.
    EXPECT_EQ(names, (std::vector<std::string>{"plus(x0,x1)", "x0", "x1"}));
    names.clear();
    for (KynLNode* n : instance->getNonlinearExpressionTreeModInPostfix(-1)) names.push_back(describe(n));
    EXPECT_EQ(names, (std::vector<std::string>{"x2", "x2", "times(x2,x2)"}));
    EXPECT_EQ(instance->getNonlinearExpressionTreeModInPrefix(0).size(), 3u);
    EXPECT_EQ(instance->getNonlinearExpressionTreeInPostfix(0).size(), 3u);
}

TEST(KyInstanceTreeMaps, NodeListOfARowWithoutTreeFails) {
    auto instance = makeBareModel(3, 2);
    setNonlinear(*instance, {{0, var(0)}});
    setQuadratic(*instance, {{1, 2, 2, 1}});
    // Row 1 has a quadratic term only, so the tree map has no tree for it even though the working
    // map does. Objective -1 has nothing nonlinear in either map, and row 5 is beyond the two
    // constraints.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { instance->getNonlinearExpressionTreeInPrefix(1); },
         "Error in getNonlinearExpressionTreeInPrefix, rowIdx not valid"},
        {[&] { instance->getNonlinearExpressionTreeInPostfix(-1); },
         "Error in getNonlinearExpressionTreeInPostfix, rowIdx not valid"},
        {[&] { instance->getNonlinearExpressionTreeModInPrefix(-1); },
         "Error in getNonlinearExpressionTreeInPrefix, rowIdx not valid"},
        {[&] { instance->getNonlinearExpressionTreeModInPostfix(5); },
         "Error in getNonlinearExpressionTreeModInPostfix, rowIdx not valid"},
    };
    for (const auto& c : cases) EXPECT_EQ(failureText(c.first), c.second);
}

// Indexes from a document index arrays later: each set-up checks its own.
TEST(KyInstanceTreeMaps, IndexesOutsideTheInstanceFail) {
    struct Case {
        const char* name;
        Rows nonlinear;
        std::vector<QTerm> terms;
        std::string failure;
    };
    const std::string quadratic = "quadratic term index out of range in KyInstance::addQTermsToExressionTree";
    // The model has variables 0 to 2, constraints 0 and 1 and the single objective -1, so 2 and -2
    // are the first invalid rows on either side, and 3 and -1 the first invalid variables.
    const std::vector<Case> cases = {
        {"nl row beyond the constraints", {{2, var(0)}}, {},
         "nonlinear expression row out of range in KyInstance::getAllNonlinearExpressionTrees"},
        {"nl row beyond the objectives", {{-2, var(0)}}, {},
         "nonlinear expression row out of range in KyInstance::getAllNonlinearExpressionTrees"},
        {"tree variable beyond the variables", {{0, var(3)}}, {},
         "variable index out of range in KyInstance::getAllNonlinearVariablesIndexMap"},
        {"negative tree variable", {{0, var(-1)}}, {},
         "variable index out of range in KyInstance::getAllNonlinearVariablesIndexMap"},
        {"quadratic row", {}, {{2, 0, 1, 1}}, quadratic},
        {"quadratic first variable", {}, {{0, 3, 1, 1}}, quadratic},
        {"quadratic second variable", {}, {{0, 0, -1, 1}}, quadratic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto instance = makeBareModel(3, 2);
        if (!c.nonlinear.empty()) setNonlinear(*instance, c.nonlinear);
        if (!c.terms.empty()) setQuadratic(*instance, c.terms);
        // This one call runs the mapping, the quadratic terms and the variable positions, and the
        // text of the failure tells which of them refused the index.
        EXPECT_EQ(failureText([&] { instance->initializeNonLinearStructures(); }), c.failure);
    }
}

TEST(KyInstanceTreeMaps, SetUpRunsOnceAndInitialisesValues) {
    auto instance = makeBareModel(2, 2, 1);
    setNonlinear(*instance, {{0, var(0)}});
    ASSERT_TRUE(instance->initializeNonLinearStructures());
    double* values = instance->m_mdConstraintValues;
    ASSERT_NE(values, nullptr);
    // NaN marks a value that has not been calculated yet, so it cannot be mistaken for a result of
    // 0.
    EXPECT_TRUE(std::isnan(values[0]) && std::isnan(values[1]));
    EXPECT_TRUE(std::isnan(instance->m_mdObjectiveValues[0]));
    ASSERT_TRUE(instance->initializeNonLinearStructures());
    // The second call keeps the first one's array. A new one would invalidate pointers taken
    // earlier and lose calculated values.
    EXPECT_EQ(instance->m_mdConstraintValues, values);
    EXPECT_TRUE(instance->m_bTreeModMapBuilt);
}

TEST(KyInstanceTreeMaps, QuadraticTermsBecomeNonlinearExpressions) {
    auto instance = makeBareModel(4, 2);
    setNonlinear(*instance, {{0, var(0)}, {1, var(1)}});
    const int rows[] = {1, -1};
    const int ones[] = {0, 2};
    const int twos[] = {3, 2};
    const double coefs[] = {2.5, -1};
    // The two terms replace both entries set above, so the new list has nothing left of x0 in row
    // 0.
    ASSERT_TRUE(instance->setQuadraticTermsInNonlinearExpressions(2, rows, ones, twos, coefs));
    const NonlinearExpressions* list = instance->instanceData->nonlinearExpressions;
    ASSERT_EQ(list->numberOfNonlinearExpressions, 2);
    EXPECT_EQ(list->nl[0]->idx, 1);
    // The new trees are not mapped yet, so the section still has to free them.
    EXPECT_TRUE(list->nl[0]->ownsTree);
    EXPECT_EQ(describe(list->nl[0]->expressionTree), "times(2.5*x0,x3)");
    EXPECT_EQ(describe(list->nl[1]->expressionTree), "times(-1*x2,x2)");
    EXPECT_FALSE(instance->setQuadraticTermsInNonlinearExpressions(-1, rows, ones, twos, coefs));
    EXPECT_FALSE(instance->setQuadraticTermsInNonlinearExpressions(1, nullptr, ones, twos, coefs));
    // Null arrays are accepted only here, with a count of 0, and the call empties the section.
    ASSERT_TRUE(instance->setQuadraticTermsInNonlinearExpressions(0, nullptr, nullptr, nullptr, nullptr));
    // list was fetched before this call and is still valid: the section object stays and only its
    // contents change.
    EXPECT_EQ(list->numberOfNonlinearExpressions, 0);
    EXPECT_EQ(list->nl, nullptr);
}

// Replacing the section after the trees were mapped leaves the mapped trees
// with the maps; everything is freed once (run under AddressSanitizer).
TEST(KyInstanceTreeMaps, ReplacingMappedExpressionsReleasesEachOnce) {
    auto instance = makeBareModel(4, 2);
    setNonlinear(*instance, {{0, var(0)}, {0, var(1)}, {1, var(2)}});
    instance->initializeNonLinearStructures();
    const int rows[] = {1};
    const int ones[] = {0};
    const int twos[] = {3};
    const double coefs[] = {2};
    // This call removes entries whose trees went to the maps; the next one removes an entry that
    // still owns its tree. The two need different treatment.
    ASSERT_TRUE(instance->setQuadraticTermsInNonlinearExpressions(1, rows, ones, twos, coefs));
    ASSERT_TRUE(instance->setQuadraticTermsInNonlinearExpressions(1, rows, ones, twos, coefs));
    // The working map keeps the joined tree of row 0, although the section now holds only a term
    // for row 1.
    EXPECT_EQ(describe(instance->getNonlinearExpressionTreeMod(0)), "plus(x0,x1)");
}

}  // namespace
