// The structure of the constraint Jacobian, built once from the stored
// linear matrix and the working map's trees.
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyPlusJoin.h"
#include "instance/KyTreeOfRow.h"

#include <memory>
#include <vector>

namespace {

struct LinearEntry {
    int row;
    int variable;
    double value;
};

// The stored matrix's entries in stored order: column by column for a
// column-major matrix, row by row for a row-major one. The processing of
// the matrix has checked its starts and indexes; without a view (no
// coefficients, variables or constraints) the linear part is empty.
std::vector<LinearEntry> storedEntries(const SparseMatrix* stored) {
    std::vector<LinearEntry> entries;
    if (stored == nullptr || stored->starts == nullptr) return entries;
    for (int line = 0; line + 1 < stored->startCount; ++line)
        for (int k = stored->starts[line]; k < stored->starts[line + 1]; ++k) {
            const int other = stored->indexes[k];
            entries.push_back(stored->columnMajor ? LinearEntry{other, line, stored->values[k]}
                                                  : LinearEntry{line, other, stored->values[k]});
        }
    return entries;
}

const std::map<int, int>* treeVariables(const KyExpressionTree* tree) {
    return tree == nullptr ? nullptr : tree->variableMap;
}

bool treeHolds(const KyExpressionTree* tree, int variable) {
    const std::map<int, int>* variables = treeVariables(tree);
    return variables != nullptr && variables->count(variable) > 0;
}

int treeVariableCount(const KyExpressionTree* tree) {
    const std::map<int, int>* variables = treeVariables(tree);
    return variables == nullptr ? 0 : static_cast<int>(variables->size());
}

// A non-zero coefficient of a variable the tree holds becomes the term
// coef * x, to be joined to the tree's root; a zero one adds nothing.
void foldIntoTree(std::vector<KynLNode*>& rowTerms, KyExpressionTree* tree, const LinearEntry& entry) {
    if (!(entry.value > 0 || entry.value < 0)) return;
    auto* variable = new KynLNodeVariable();
    variable->idx = entry.variable;
    variable->coef = entry.value;
    if (rowTerms.empty()) rowTerms.push_back(tree->root);
    rowTerms.push_back(variable);
}

// The root followed by the folded terms, in entry order, under plus nodes;
// the tree's variable map stays exact.
void joinFoldedTerms(const std::vector<KyExpressionTree*>& trees, const std::vector<std::vector<KynLNode*>>& rowTerms) {
    for (size_t i = 0; i < trees.size(); ++i)
        if (!rowTerms[i].empty()) trees[i]->root = joinedUnderPlus(rowTerms[i]);
}

// Fills the instance's Jacobian arrays; the stored matrix is in the major
// the caller has checked.
void buildJacobianArrays(KyInstance& instance, const SparseMatrix* stored) {
    const int m = std::max(instance.getConstraintNumber(), 0);
    std::vector<KyExpressionTree*> trees(m);
    for (int i = 0; i < m; ++i) {
        trees[i] = treeOfRow(instance.m_mapNonlinearExpressionTreesMod, i);
        if (trees[i] != nullptr) trees[i]->getVariableIndiciesMap();
    }
    const std::vector<LinearEntry> entries = storedEntries(stored);
    std::vector<int> constantCounts(m, 0);
    std::vector<std::vector<KynLNode*>> foldedTerms(m);
    for (const LinearEntry& entry : entries) {
        KyExpressionTree* tree = trees[entry.row];
        if (treeHolds(tree, entry.variable))
            foldIntoTree(foldedTerms[entry.row], tree, entry);
        else
            ++constantCounts[entry.row];
    }
    joinFoldedTerms(trees, foldedTerms);

    auto starts = std::make_unique<int[]>(m + 1);
    starts[0] = 0;
    for (int i = 0; i < m; ++i) starts[i + 1] = starts[i] + constantCounts[i] + treeVariableCount(trees[i]);
    const int count = starts[m];
    auto indexes = std::make_unique<int[]>(count);
    auto values = std::make_unique<double[]>(count);
    std::vector<int> next(starts.get(), starts.get() + m);
    for (const LinearEntry& entry : entries) {
        if (treeHolds(trees[entry.row], entry.variable)) continue;
        const int position = next[entry.row]++;
        indexes[position] = entry.variable;
        values[position] = entry.value;
    }
    for (int i = 0; i < m; ++i) {
        if (trees[i] == nullptr) continue;
        int position = starts[i] + constantCounts[i];
        for (const auto& variable : *trees[i]->variableMap) {
            indexes[position] = variable.first;
            values[position++] = 0.0;
        }
    }
    auto counts = std::make_unique<int[]>(m);
    std::copy(constantCounts.begin(), constantCounts.end(), counts.get());
    instance.m_miJacobianStarts = starts.release();
    instance.m_miJacobianConstantCounts = counts.release();
    instance.m_iJacobianValueCount = count;
    instance.m_miJacobianIndexes = indexes.release();
    instance.m_mdJacobianValues = values.release();
}

// The arrays are made once, whichever builder runs first; a second run
// would fold the linear terms into the trees again.
bool buildFrom(KyInstance& instance, bool columnMajor) {
    instance.processLinearConstraintCoefficients();
    if (instance.m_bColumnMajor != columnMajor) return false;
    instance.initializeNonLinearStructures();
    if (instance.m_miJacobianStarts == nullptr)
        buildJacobianArrays(instance, columnMajor ? instance.m_coefficientsInColumnMajor
                                                  : instance.m_coefficientsInRowMajor);
    return true;
}

}  // namespace

SparseJacobianMatrix* KyInstance::getJacobianSparsityPattern() {
    if (m_bJacobianPatternBuilt) return m_jacobianPattern;
    processLinearConstraintCoefficients();
    initializeNonLinearStructures();
    if (m_bColumnMajor) {
        if (!getSparseJacobianFromColumnMajor())
            throw ErrorClass("An error occurred in getSpareJacobianFromColumnMajor");
    } else if (!getSparseJacobianFromRowMajor()) {
        throw ErrorClass("An error occurred in getSpareJacobianFromRowMajor");
    }
    auto* view = new SparseJacobianMatrix();
    view->ownsArrays = false;
    view->startCount = std::max(getConstraintNumber(), 0) + 1;
    view->valueCount = m_iJacobianValueCount;
    view->starts = m_miJacobianStarts;
    view->constantCounts = m_miJacobianConstantCounts;
    view->indexes = m_miJacobianIndexes;
    view->values = m_mdJacobianValues;
    m_jacobianPattern = view;
    m_bJacobianPatternBuilt = true;
    return m_jacobianPattern;
}

bool KyInstance::getSparseJacobianFromColumnMajor() { return buildFrom(*this, true); }

bool KyInstance::getSparseJacobianFromRowMajor() { return buildFrom(*this, false); }
