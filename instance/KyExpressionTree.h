// One nonlinear expression: the root of a node tree, the map of the
// variables it uses (built on first request) and the value of its last
// evaluation.
//
// The tree always owns variableMap; it owns its nodes only while
// destroyNodes is set. Whoever replaces root by a node that brings new
// variables must discard the map (delete it, set it to null, clear
// mapBuilt) so that the next request rebuilds it.
#ifndef KY_INSTANCE_KYEXPRESSIONTREE_H
#define KY_INSTANCE_KYEXPRESSIONTREE_H

#include "instance/KynLNode.h"

#include <map>
#include <vector>

class KyExpressionTree {
public:
    KynLNode* root;
    std::map<int, int>* variableMap; // variable index -> order of first occurrence
    bool mapBuilt;
    bool mustRetape;   // ask for a new AD recording at each new point
    bool destroyNodes; // the destructor deletes the root and its subtree
    double lastValue;  // value of the last evaluation at a new point; NaN until then

    KyExpressionTree();
    ~KyExpressionTree();
    KyExpressionTree(const KyExpressionTree&) = delete;
    KyExpressionTree& operator=(const KyExpressionTree&) = delete;

    // With new_x false, returns lastValue without evaluating; otherwise
    // evaluates the root at x and stores the result. NaN without a root.
    double calculateFunction(const double* x, bool new_x);
    // Builds the map on first call; the tree keeps ownership.
    std::map<int, int>* getVariableIndiciesMap();
    // Same shape and kinds of the roots; a null `that` differs from this tree.
    bool IsEqual(KyExpressionTree* that);
    // Node lists of the root; the tree keeps the nodes. Empty without a root.
    std::vector<KynLNode*> getPrefixFromExpressionTree();
    std::vector<KynLNode*> getPostfixFromExpressionTree();
};

#endif
