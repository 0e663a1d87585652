// The Lagrangian of the nonlinear part as one tree:
//   sum over the working map's rows r of times(multiplier(r), tree of r).
// The tree owns its sum, times and multiplier nodes; child 1 of each times
// node is a row's root, which stays with the working map.
#include "instance/KyInstance.h"

#include "instance/KyExpressionTree.h"

namespace {

int multiplierIndex(int row, int variables, int constraints) {
    return row >= 0 ? variables + row : variables + constraints - row - 1;
}

KynLNode* multiplierTimes(int multiplier, KynLNode* rowRoot) {
    auto* variable = new KynLNodeVariable();
    variable->idx = multiplier;
    variable->coef = 1.0;
    auto* times = new KynLNodeTimes();
    times->children[0] = variable;
    times->children[1] = rowRoot;
    return times;
}

}  // namespace

KyExpressionTree* KyInstance::getLagrangianExpTree() {
    if (m_bLagrangianTreeBuilt) return m_lagrangianTree;
    if (!m_bJacobianPatternBuilt) getJacobianSparsityPattern();
    const int variables = getVariableNumber();
    const int constraints = getConstraintNumber();
    auto* sum = new KynLNodeSum();
    sum->childCount = static_cast<unsigned int>(m_mapNonlinearExpressionTreesMod.size());
    sum->children = new KynLNode*[sum->childCount]();
    m_lagrangianTree = new KyExpressionTree();
    m_lagrangianTree->root = sum;
    unsigned int k = 0;
    for (const auto& entry : m_mapNonlinearExpressionTreesMod)
        sum->children[k++] = multiplierTimes(multiplierIndex(entry.first, variables, constraints),
                                             entry.second->root);
    m_lagrangianTree->getVariableIndiciesMap();
    m_bLagrangianTreeBuilt = true;
    return m_lagrangianTree;
}

void KyInstance::releaseLagrangianTree() {
    if (m_lagrangianTree == nullptr) return;
    KynLNode* sum = m_lagrangianTree->root;
    for (unsigned int k = 0; sum != nullptr && k < sum->childCount; ++k)
        if (sum->children[k] != nullptr) sum->children[k]->children[1] = nullptr;
    delete m_lagrangianTree;
    m_lagrangianTree = nullptr;
}
