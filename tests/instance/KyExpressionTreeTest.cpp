/*
 * Checks the tree object around an expression: evaluation with a remembered value, the map from
 * variable index to position, the node lists, comparison and release. The map is built on the
 * first request and then kept, so a test that brings new variables under the root must delete
 * variableMap, null it and clear mapBuilt before asking again. destroyNodes decides whether the
 * tree deletes its nodes when it goes.
 */
#include "instance/KyExpressionTree.h"

#include "KynLNodeTestTrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// The tree takes over the root: with destroyNodes at its initial true, the caller must not delete
// the node as well.
std::unique_ptr<KyExpressionTree> treeOf(KynLNode* root) {
    auto tree = std::make_unique<KyExpressionTree>();
    tree->root = root;
    return tree;
}

TEST(KyExpressionTree, StartsEmpty) {
    KyExpressionTree tree;
    EXPECT_EQ(nullptr, tree.root);
    EXPECT_EQ(nullptr, tree.variableMap);
    EXPECT_FALSE(tree.mapBuilt);
    EXPECT_FALSE(tree.mustRetape);
    EXPECT_TRUE(tree.destroyNodes);
    EXPECT_TRUE(std::isnan(tree.lastValue));
    // Without a root there is nothing to evaluate, so a null point is accepted and the result is
    // NaN.
    EXPECT_TRUE(std::isnan(tree.calculateFunction(nullptr, true)));
    EXPECT_TRUE(tree.getPrefixFromExpressionTree().empty());
    EXPECT_TRUE(tree.getPostfixFromExpressionTree().empty());
    // An empty tree still gives a map, with no entries, rather than null.
    ASSERT_NE(nullptr, tree.getVariableIndiciesMap());
    EXPECT_TRUE(tree.variableMap->empty());
}

TEST(KyExpressionTree, OldPointKeepsTheLastValue) {
    auto tree = treeOf(node<KynLNodeTimes>({var(0), var(1)}));
    const double first[] = {2, 3};
    const double second[] = {5, 7};
    EXPECT_EQ(6, tree->calculateFunction(first, true));
    // With false the point is not looked at: the answer stays 6, although 5 * 7 would be 35.
    EXPECT_EQ(6, tree->calculateFunction(second, false));
    EXPECT_EQ(6, tree->root->lastValue); // nothing was evaluated
    EXPECT_EQ(35, tree->calculateFunction(second, true));
    EXPECT_EQ(35, tree->lastValue);
}

TEST(KyExpressionTree, VariableMapIsBuiltOnceAndKept) {
    // Positions follow the first appearance in the tree, not the size of the index: 6 comes first
    // and gets 0, 2 gets 1. Repeats of 6 add nothing.
    auto tree = treeOf(node<KynLNodeSum>({var(6), node<KynLNodeSquare>({var(6)}), var(2), var(6)}));
    std::map<int, int>* map = tree->getVariableIndiciesMap();
    EXPECT_EQ((std::map<int, int>{{6, 0}, {2, 1}}), *map);
    EXPECT_TRUE(tree->mapBuilt);
    EXPECT_EQ(map, tree->variableMap);

    // A new root that keeps the map's variables leaves the map as it is.
    KynLNode* plus = node<KynLNodePlus>({tree->root, var(2, 4)});
    // The old root is now a child of plus, so the nodes still have a single owner.
    tree->root = plus;
    EXPECT_EQ(map, tree->getVariableIndiciesMap());
    EXPECT_EQ((std::map<int, int>{{6, 0}, {2, 1}}), *map);
}

TEST(KyExpressionTree, DiscardedMapIsRebuiltFromTheNewRoot) {
    auto tree = treeOf(var(4));
    tree->getVariableIndiciesMap();
    tree->root = node<KynLNodePlus>({var(9), tree->root});
    // The old map has to be deleted before the pointer is cleared, or nothing could release it.
    delete tree->variableMap;
    tree->variableMap = nullptr;
    tree->mapBuilt = false;
    // Variable 4 had position 0 in the old map; 9 now comes first and moves it to 1.
    EXPECT_EQ((std::map<int, int>{{9, 0}, {4, 1}}), *tree->getVariableIndiciesMap());
}

TEST(KyExpressionTree, ListsPointIntoTheTree) {
    auto tree = treeOf(node<KynLNodeMinus>({var(0), num(1)}));
    const std::vector<KynLNode*> prefix = tree->getPrefixFromExpressionTree();
    const std::vector<KynLNode*> postfix = tree->getPostfixFromExpressionTree();
    KynLNode* root = tree->root;
    // The lists hold the tree's own nodes, not copies, so they must not be deleted through the
    // lists or used after the tree has released them.
    EXPECT_EQ((std::vector<KynLNode*>{root, root->children[0], root->children[1]}), prefix);
    EXPECT_EQ((std::vector<KynLNode*>{root->children[0], root->children[1], root}), postfix);
}

TEST(KyExpressionTree, ComparisonOfRoots) {
    // The first two trees differ in their number and in their variable, and still count as equal;
    // a different kind of root node does not.
    auto numbers = treeOf(node<KynLNodePlus>({num(1), var(0)}));
    auto otherNumbers = treeOf(node<KynLNodePlus>({num(2), var(3, 5)}));
    auto otherKind = treeOf(node<KynLNodeTimes>({num(1), var(0)}));
    KyExpressionTree empty;
    KyExpressionTree otherEmpty;
    EXPECT_TRUE(numbers->IsEqual(otherNumbers.get()));
    EXPECT_FALSE(numbers->IsEqual(otherKind.get()));
    EXPECT_FALSE(numbers->IsEqual(nullptr));
    EXPECT_FALSE(numbers->IsEqual(&empty));
    EXPECT_FALSE(empty.IsEqual(numbers.get()));
    EXPECT_TRUE(empty.IsEqual(&otherEmpty));
}

// The ownership cases below are checked by running under AddressSanitizer:
// a leak or a second release fails the run.

TEST(KyExpressionTreeOwnership, TreeReleasesRootAndMap) {
    // Nothing is deleted here by hand: the end of the test must release both the nodes and the
    // map.
    auto tree = treeOf(everyKindTree());
    tree->getVariableIndiciesMap();
    const double x[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(std::isnan(tree->calculateFunction(x, true)));
}

TEST(KyExpressionTreeOwnership, ClearedDestroyNodesLeavesTheNodesAlive) {
    KynLNode* root = node<KynLNodeExp>({var(0)});
    {
        auto tree = treeOf(root);
        tree->getVariableIndiciesMap();
        // This spares the nodes only. The map still belongs to the tree and goes with it.
        tree->destroyNodes = false;
    }
    const double x[] = {0};
    EXPECT_EQ(1, root->calculateFunction(x));
    // The test owns the nodes once the tree has let go of them.
    delete root;
}

TEST(KyExpressionTreeOwnership, NodesMovedUnderAnotherTree) {
    // Two expressions of one row: the later tree's root becomes a plus over
    // both roots; the earlier tree keeps its object but not its nodes.
    auto earlier = treeOf(node<KynLNodeSquare>({var(0)}));
    auto later = treeOf(node<KynLNodeSin>({var(1)}));
    earlier->getVariableIndiciesMap();
    later->getVariableIndiciesMap();
    later->root = node<KynLNodePlus>({earlier->root, later->root});
    // Both trees now reach the earlier root; without this, each would delete it.
    earlier->destroyNodes = false;
    delete later->variableMap;
    later->variableMap = nullptr;
    later->mapBuilt = false;
    EXPECT_EQ((std::map<int, int>{{0, 0}, {1, 1}}), *later->getVariableIndiciesMap());

    // The earlier tree goes first, and its square node must outlive it: the sum below is 3 * 3 +
    // sin 0 = 9.
    earlier.reset();
    const double x[] = {3, 0};
    EXPECT_EQ(9, later->calculateFunction(x, true));
    later.reset();
}

TEST(KyExpressionTreeOwnership, TreesThatShareNothing) {
    std::vector<std::unique_ptr<KyExpressionTree>> trees;
    for (int i = 0; i < 4; i++) {
        trees.push_back(treeOf(everyKindTree()));
        trees.back()->getVariableIndiciesMap();
    }
    trees.push_back(std::make_unique<KyExpressionTree>());
    // Erasing from the middle destroys one tree while its neighbours live on, and clear then
    // releases the rest, the empty tree included.
    trees.erase(trees.begin() + 1);
    trees.clear();
}

} // namespace
