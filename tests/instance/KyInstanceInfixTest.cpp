/*
 * Checks the infix text an instance writes for a nonlinear row, and the messages it fails with. A
 * table pairs trees with the expected string; each tree becomes constraint 0 of a fresh model, and
 * text and failure come back through the same string, so valid and malformed trees share one loop.
 * Malformed trees are made by replacing a node's child array by hand. The remaining tests cover
 * rows without a tree of their own and the change in the text once linear terms have been folded
 * in.
 */
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::pair<int, KynLNode*>>;

// The infix text of constraint 0 holding the tree, or the failure text.
std::string infixOfRow0(KynLNode* root) {
    // Five variables, because the cases use indexes up to x_4.
    auto instance = makeBareModel(5, 1);
    setNonlinear(*instance, {{0, root}});
    std::string text;
    const std::string failure = failureText([&] { text = instance->getNonlinearExpressionTreeInInfix(0); });
    return failure == "<no failure>" ? text : failure;
}

// A node whose childCount disagrees with its kind, as no reader makes it.
KynLNode* withChildCount(KynLNode* parent, std::initializer_list<KynLNode*> kids) {
    // Frees only the array of pointers, not nodes it may point to, so the parent should come in
    // without children, as the freshly constructed nodes in the table do. An empty list gives a
    // valid array of length zero.
    delete[] parent->children;
    parent->childCount = static_cast<unsigned int>(kids.size());
    parent->children = new KynLNode*[kids.size()];
    std::copy(kids.begin(), kids.end(), parent->children);
    return parent;
}

TEST(KyInstanceInfix, TextOfEachKind) {
    const std::string tree = "There is an error in the KyExpression Tree -- ";
    // Several failures follow from operands being kept on a stack. A variable that was given the
    // child 7 consumes nothing, so two texts remain at the end where one is expected.
    const std::vector<std::pair<KynLNode*, std::string>> cases = {
        {node<KynLNodePlus>({var(0), node<KynLNodeTimes>({num(2), var(1, 3)})}), "(x_0 + (2*(3*x_1)))"},
        {node<KynLNodeSquare>({node<KynLNodeLn>({var(2)})}), "(ln( x_2))^2"},
        {node<KynLNodeNegate>({var(3)}), "-x_3"},
        {node<KynLNodeSum>({var(0), var(1), var(2)}), "(x_0 + x_1 + x_2)"},
        {node<KynLNodeSum>(), "()"},
        {node<KynLNodeProduct>({var(0), num(-2.5)}), "(x_0 * -2.5)"},
        {node<KynLNodeProduct>(), "()"},
        {node<KynLNodeMax>({var(0), num(1.5)}), "max(x_0 , 1.5)"},
        {node<KynLNodeMin>({var(1), node<KynLNodePI>(), node<KynLNodeE>()}), "min(x_1 , PI , E)"},
        {node<KynLNodeIf>({var(0), num(1), num(2)}), "if(x_0,1,2)"},
        {var(4, 0.5), "(.5*x_4)"},
        {var(4, -1), "(-1*x_4)"},
        {var(4, std::nan("")), "x_4"},
        {node<KynLNodeMinus>({var(0), node<KynLNodeDivide>({var(1), var(2)})}), "(x_0 - (x_1 / x_2))"},
        {node<KynLNodePower>({var(0), num(2)}), "(x_0 ^ 2)"},
        {node<KynLNodeAbs>({node<KynLNodeSqrt>({node<KynLNodeExp>({var(0)})})}), "abs( sqrt( exp( x_0)))"},
        {node<KynLNodeSin>({node<KynLNodeCos>({node<KynLNodeErf>({var(1)})})}), "sin( cos( erf( x_1)))"},
        {node<KynLNodePlus>({var(0), node<KynLNodeAllDiff>({var(1), var(2)})}), "operator allDiff not supported"},
        {var(1, 1, {num(7)}), tree + "stack size should be 1 at end"},
        {withChildCount(new KynLNodePlus(), {var(0)}), tree + "Problem writing plus operater"},
        {withChildCount(new KynLNodeSquare(), {}), tree + "Problem writing square operater "},
        {withChildCount(new KynLNodeNegate(), {}), tree + "-- Problem writing negate operater"},
        {withChildCount(new KynLNodeIf(), {var(0), var(1)}), "The if node must have three children"},
        {node<KynLNodePlus>({var(0), withChildCount(new KynLNodeIf(), {var(1)})}),
         "The if node must have three children"},
        {withChildCount(new KynLNodeIf(), {}), "The if node must have three children"},
        // The one-child plus takes the if node's second operand with it.
        {withChildCount(new KynLNodeIf(), {var(0), var(1), withChildCount(new KynLNodePlus(), {var(2)})}),
         tree + "Problem writing if operater "},
        {withChildCount(new KynLNodeIf(), {var(0), var(1), var(2), var(3)}), "The if node must have three children"},
    };
    for (const auto& c : cases) {
        // Described before the call, because infixOfRow0 hands the tree to an instance that is
        // destroyed when it returns.
        const std::string description = describe(c.first);
        EXPECT_EQ(infixOfRow0(c.first), c.second) << description;
    }
}

TEST(KyInstanceInfix, RowsWithoutATreeInTheTreeMapAreRefused) {
    const std::string refused = "Error in getNonlinearExpressionTreeInInfix, rowIdx not valid";
    auto instance = makeBareModel(5, 2);
    setNonlinear(*instance, {{1, var(0)}});
    // Row 0 has only a quadratic term while row 1 has a tree; in this combination row 0 is refused
    // just like row -1, which has nothing nonlinear at all.
    setQuadratic(*instance, {{0, 1, 4, 2}});
    EXPECT_EQ(failureText([&] { instance->getNonlinearExpressionTreeInInfix(-1); }), refused);
    EXPECT_EQ(failureText([&] { instance->getNonlinearExpressionTreeInInfix(0); }), refused);

    // Without any tree in the model the same quadratic term does become the tree of row 0, with
    // its coefficient 2 attached to the first variable.
    auto quadraticOnly = makeBareModel(5, 1);
    setQuadratic(*quadraticOnly, {{0, 1, 4, 2}});
    EXPECT_EQ(quadraticOnly->getNonlinearExpressionTreeInInfix(0), "((2*x_1)*x_4)");
}

TEST(KyInstanceInfix, FoldedLinearTermsShowOnceTheJacobianIsBuilt) {
    auto instance = makeBareModel(2, 1);
    setRowMajorMatrix(*instance, {{{1, 3}}});
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(1)})}});
    EXPECT_EQ(instance->getNonlinearExpressionTreeInInfix(0), "(x_0*x_1)");
    // Called for its side effect: x_1 occurs in the tree, so its linear coefficient 3 moves into
    // the tree as an added term. The same getter returns the longer text from then on.
    instance->getJacobianSparsityPattern();
    EXPECT_EQ(instance->getNonlinearExpressionTreeInInfix(0), "((x_0*x_1) + (3*x_1))");
}

}  // namespace
