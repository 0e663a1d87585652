/*
 * Guards a node tree's operations against a missing root and caches two results, the last value
 * and the variable map, neither of which notices by itself that root has changed.
 */
#include "instance/KyExpressionTree.h"

#include <limits>

KyExpressionTree::KyExpressionTree()
    : root(nullptr),
      variableMap(nullptr),
      mapBuilt(false),
      mustRetape(false),
      destroyNodes(true),
      lastValue(std::numeric_limits<double>::quiet_NaN()) {}

KyExpressionTree::~KyExpressionTree() {
    if (destroyNodes) {
        delete root;
    }
    delete variableMap;
    variableMap = nullptr;
}

// With new_x false, x is not read, so a first call made that way returns the constructor's NaN.
double KyExpressionTree::calculateFunction(const double* x, bool new_x) {
    if (new_x) {
        lastValue = root == nullptr ? std::numeric_limits<double>::quiet_NaN()
                                    : root->calculateFunction(x);
    }
    return lastValue;
}

std::map<int, int>* KyExpressionTree::getVariableIndiciesMap() {
    if (mapBuilt) {
        return variableMap;
    }
    // Frees a map left behind with mapBuilt cleared, so a pointer handed out earlier is invalid
    // after a rebuild.
    delete variableMap;
    variableMap = new std::map<int, int>();
    if (root != nullptr) {
        root->getVariableIndexMap(variableMap);
    }
    mapBuilt = true;
    return variableMap;
}

bool KyExpressionTree::IsEqual(KyExpressionTree* that) {
    if (that == nullptr) {
        return false;
    }
    // With a root missing on either side, the trees are equal just when both are missing.
    if (root == nullptr || that->root == nullptr) {
        return root == that->root;
    }
    return root->IsEqual(that->root);
}

std::vector<KynLNode*> KyExpressionTree::getPrefixFromExpressionTree() {
    return root == nullptr ? std::vector<KynLNode*>() : root->getPrefixFromExpressionTree();
}

std::vector<KynLNode*> KyExpressionTree::getPostfixFromExpressionTree() {
    return root == nullptr ? std::vector<KynLNode*>() : root->getPostfixFromExpressionTree();
}
