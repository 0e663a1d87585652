/*
 * Checks which second derivatives hessianStructure finds for a set of expression trees. The result
 * is a compressed upper triangle: starts holds an offset per row and a closing total, and columns
 * holds the column positions in ascending order within a row. A table of small formulas is built
 * case by case, handed to Trees, which owns the nodes for the length of a case, and compared
 * exactly. Further tests renumber the variables and feed in very wide and very deep trees, where
 * merging and stack use matter.
 */
#include "instance/KyHessianStructure.h"

#include "instance/KyInstanceTestSupport.h"
#include "instance/KyNonlinearTestModels.h"
#include "instance/KyPlusJoin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Roots = std::vector<KynLNode*>;

// One tree per root, as rows 0, 1, ...; the trees own the roots.
class Trees {
public:
    explicit Trees(const Roots& roots) {
        for (KynLNode* root : roots) {
            auto* tree = new KyExpressionTree();
            tree->root = root;
            map.emplace(static_cast<int>(map.size()), tree);
        }
    }
    ~Trees() {
        for (auto& entry : map) delete entry.second;
    }
    // A copy would hold the same tree pointers, and both destructors would delete them.
    Trees(const Trees&) = delete;
    Trees& operator=(const Trees&) = delete;
    std::map<int, KyExpressionTree*> map;
};

const std::map<int, int> kThreePositions = {{0, 0}, {1, 1}, {2, 2}};

// roots is a function, so a case's nodes are created only when it runs and pass straight to a
// Trees object.
struct StructureCase {
    const char* name;
    std::function<Roots()> roots;
    std::vector<int> starts;
    std::vector<int> columns;
};

// To read a case: starts {0, 1, 2, 2} with columns {1, 1} gives row 0 the column 1, row 1 the
// column 1, and row 2 nothing, since its two offsets are equal.
TEST(KyHessianStructure, UnionOfAllTreesAsSortedUpperRows) {
    const std::vector<StructureCase> cases = {
        {"x0 x1 and x1 x1",
         [] { return Roots{node<KynLNodeTimes>({var(0), var(1)}), node<KynLNodeTimes>({var(1), var(1)})}; },
         {0, 1, 2, 2},
         {1, 1}},
        {"abs and integer powers 0 and 1 add nothing of their own",
         [] {
             // x2^1 is linear and x2^0 is constant, so the second tree is linear in x1 and must
             // not yield the pair (1, 2).
             return Roots{node<KynLNodePlus>({node<KynLNodeAbs>({node<KynLNodePlus>({var(0), var(1)})}),
                                               node<KynLNodePower>({var(2), num(1)})}),
                          node<KynLNodeTimes>({node<KynLNodePower>({var(2), num(0)}), var(1)})};
         },
         {0, 0, 0, 0},
         {}},
        {"abs keeps the structure of what it holds",
         [] {
             // The first tree gives (0, 1). The sine adds the square of the gradient of x1 x2,
             // hence (1, 1), (1, 2) and (2, 2).
             return Roots{node<KynLNodeTimes>({node<KynLNodeAbs>({var(0)}), node<KynLNodeAbs>({var(1)})}),
                          node<KynLNodeSin>({node<KynLNodeAbs>({node<KynLNodeTimes>({var(1), var(2)})})})};
         },
         {0, 1, 3, 4},
         {1, 1, 2, 2}},
        {"a zero number or coefficient folds the product away",
         [] {
             // Only x2 x2 survives. The zero coefficient of x1 removes the whole second product,
             // so not even (0, 2) remains.
             return Roots{node<KynLNodePlus>({node<KynLNodeTimes>({node<KynLNodeTimes>({num(0), var(0)}), var(1)}),
                                               node<KynLNodeTimes>({var(2), var(2)})}),
                          node<KynLNodeProduct>({var(0), var(1, 0.0), var(2)})};
         },
         {0, 0, 0, 1},
         {2}},
        {"a variable exponent couples base and exponent",
         [] { return Roots{node<KynLNodePower>({var(0), var(2)})}; },
         {0, 2, 2, 3},
         {0, 2, 2}},
        {"a quotient couples the numerator with the denominator and the denominator with itself",
         [] { return Roots{node<KynLNodeDivide>({var(0), var(1)})}; },
         {0, 1, 2, 2},
         {1, 1}},
        {"a quotient by a number is its numerator's",
         [] { return Roots{node<KynLNodeDivide>({node<KynLNodeSquare>({var(2)}), num(4)})}; },
         {0, 0, 0, 1},
         {2}},
        {"a product couples its operands pairwise, not each with itself",
         [] { return Roots{node<KynLNodeProduct>({var(0), var(1), var(2)})}; },
         {0, 2, 3, 3},
         {1, 2, 2}},
        {"a function of a sum couples all its variables",
         [] { return Roots{node<KynLNodeErf>({node<KynLNodeSum>({var(0), var(2), num(3)})})}; },
         {0, 2, 2, 3},
         {0, 2, 2}},
        {"a linear tree has no entries", [] { return Roots{node<KynLNodeMinus>({var(0), node<KynLNodeNegate>({var(1)})})}; },
         {0, 0, 0, 0},
         {}},
        {"the children of a variable are not its value",
         [] { return Roots{node<KynLNodeExp>({var(0, 1.0, {var(1)})})}; },
         {0, 1, 1, 1},
         {0}},
    };
    for (const StructureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Trees trees(c.roots());
        const KySparseRows structure = hessianStructure(trees.map, kThreePositions, 3);
        EXPECT_EQ(c.starts, structure.starts);
        EXPECT_EQ(c.columns, structure.columns);
    }
}

TEST(KyHessianStructure, PairsAreByDomainPosition) {
    // Variable 5 sits at position 0 and variable 9 at position 1, so the entry is (0, 1) although
    // the tree names 9 first.
    const Trees trees({node<KynLNodeTimes>({var(9), var(5)})});
    const KySparseRows structure = hessianStructure(trees.map, {{5, 0}, {9, 1}}, 2);
    EXPECT_EQ((std::vector<int>{0, 1, 1}), structure.starts);
    EXPECT_EQ((std::vector<int>{1}), structure.columns);
    EXPECT_EQ("variable 9 has no position among the independent variables",
              failureText([&] { hessianStructure(trees.map, {{5, 0}}, 1); }));
}

// (x0 - i)^2 for i = 1 .. terms: every term has the same single entry.
Roots leastSquaresTerms(int terms) {
    Roots roots;
    roots.reserve(terms);
    for (int i = 1; i <= terms; ++i) roots.push_back(node<KynLNodeSquare>({node<KynLNodeMinus>({var(0), num(i)})}));
    return roots;
}

TEST(KyHessianStructure, LongSumsOfOneVariableGiveOneEntry) {
    const int terms = 100000;
    // The operand count is known only at run time, so the child array is filled by hand. From then
    // on flat owns the terms and flatTerms is just a list of pointers.
    auto* flat = new KynLNodeSum();
    const Roots flatTerms = leastSquaresTerms(terms);
    flat->childCount = terms;
    flat->children = new KynLNode*[terms];
    std::copy(flatTerms.begin(), flatTerms.end(), flat->children);
    // The same terms go in twice, under one wide sum and under joined plus nodes, and the 200000
    // equal pairs must merge into the single entry (0, 0).
    const Trees trees({flat, joinedUnderPlus(leastSquaresTerms(terms))});
    const KySparseRows structure = hessianStructure(trees.map, {{0, 0}}, 1);
    EXPECT_EQ((std::vector<int>{0, 1}), structure.starts);
    EXPECT_EQ((std::vector<int>{0}), structure.columns);
}

// A chain of plus nodes deeper than a call stack would take; its nodes are
// released one by one.
TEST(KyHessianStructure, DeepChainIsWalkedWithoutRecursion) {
    const int depth = 300000;
    KynLNode* root = node<KynLNodeSquare>({var(1)});
    // Each new plus takes the previous root as its first child, so the square ends up at the
    // bottom, 300000 levels down.
    for (int k = 0; k < depth; ++k) root = node<KynLNodePlus>({root, var(0)});
    {
        Trees trees({root});
        // The tree must leave the nodes alone when the scope ends, because the loop below still
        // walks and releases them.
        trees.map[0]->destroyNodes = false;
        const KySparseRows structure = hessianStructure(trees.map, {{0, 0}, {1, 1}}, 2);
        // x0 occurs only linearly, so row 0 is empty and the square gives (1, 1).
        EXPECT_EQ((std::vector<int>{0, 0, 1}), structure.starts);
        EXPECT_EQ((std::vector<int>{1}), structure.columns);
    }
    while (root->kindCode == 1001) {
        KynLNode* next = root->children[0];
        // Cut the rest of the chain off before the delete, so that releasing this node cannot
        // descend into it.
        root->children[0] = nullptr;
        delete root;
        root = next;
    }
    delete root;
}

}  // namespace
