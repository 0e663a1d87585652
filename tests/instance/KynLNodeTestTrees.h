// Small builders for expression trees in tests.
#ifndef KY_TESTS_KYNLNODETESTTREES_H
#define KY_TESTS_KYNLNODETESTTREES_H

#include "instance/KynLNode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

using NodePtr = std::unique_ptr<KynLNode>;

// Gives `parent` the children in order: n-ary kinds get an array of that
// length; fixed-arity kinds fill their slots (fewer leave slots null).
inline KynLNode* withChildren(KynLNode* parent, std::initializer_list<KynLNode*> kids) {
    // A negative arity marks an n-ary kind, whose array is made here to fit the list.
    if (parent->arity < 0) {
        if (kids.size() == 0) {
            // An n-ary node without children stays as its constructor left it, so no zero-length
            // array is allocated.
            return parent;
        }
        parent->childCount = static_cast<unsigned int>(kids.size());
        parent->children = new KynLNode*[kids.size()];
    }
    // EXPECT_LE records a failure but does not stop, so the loop below must still cope with a list
    // that is too long.
    EXPECT_LE(kids.size(), parent->childCount) << parent->getTokenName();
    unsigned int slot = 0;
    for (KynLNode* kid : kids) {
        if (slot < parent->childCount) {
            parent->children[slot++] = kid;
        } else {
            // A child beyond the last slot has no parent to hold it, so it is deleted here rather
            // than leaked.
            delete kid;
        }
    }
    return parent;
}

// The calls nest, so a tree is written inside out: the inner nodes exist before their parent takes
// the pointers.
template <class Kind>
KynLNode* node(std::initializer_list<KynLNode*> kids = {}) {
    return withChildren(new Kind(), kids);
}

// The optional children let a variable carry a subtree, as var(4, 0.5, {num(7)}) does below.
inline KynLNode* var(int idx, double coef = 1.0, std::initializer_list<KynLNode*> kids = {}) {
    auto* v = new KynLNodeVariable();
    v->idx = idx;
    v->coef = coef;
    return withChildren(v, kids);
}

inline KynLNode* num(double value, const std::string& type = "real", const std::string& id = "") {
    auto* n = new KynLNodeNumber();
    n->value = value;
    n->type = type;
    n->id = id;
    return n;
}

// One tree holding every kind once at least.
inline KynLNode* everyKindTree() {
    // The caller owns the returned root. The last child is a sum with no children, which covers
    // the empty n-ary case.
    return node<KynLNodeSum>({
        node<KynLNodePlus>({var(0), num(1.5)}),
        node<KynLNodeMinus>({var(1, 2.0), node<KynLNodeNegate>({var(2)})}),
        node<KynLNodeTimes>({node<KynLNodePI>(), node<KynLNodeE>()}),
        node<KynLNodeDivide>({node<KynLNodePower>({var(0), num(2, "real", "two")}), var(3)}),
        node<KynLNodeProduct>({node<KynLNodeAbs>({var(1)}), node<KynLNodeSquare>({var(2)}),
                               node<KynLNodeSqrt>({var(3)})}),
        node<KynLNodeLn>({node<KynLNodeExp>({node<KynLNodeSin>({node<KynLNodeCos>({var(0)})})})}),
        node<KynLNodeMin>({var(1), node<KynLNodeMax>({var(2), var(3)})}),
        node<KynLNodeErf>({var(0)}),
        node<KynLNodeIf>({var(1), node<KynLNodeAllDiff>({var(2), var(3)}), num(-4)}),
        var(4, 0.5, {num(7)}),
        node<KynLNodeSum>(),
    });
}

#endif
