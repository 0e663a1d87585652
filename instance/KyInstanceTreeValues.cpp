// The one-time evaluation set-up and the function values computed directly
// from the working map's trees, the linear parts and the constants.
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyTreeOfRow.h"

#include <algorithm>

namespace {

// Everything a value needs: the set-up and the Jacobian structure, whose
// building folds linear terms into the constraint trees.
void prepareValues(KyInstance& instance) {
    if (!instance.m_bAlgDiffInitialized) instance.initForAlgDiff();
    if (!instance.m_bJacobianPatternBuilt) instance.getJacobianSparsityPattern();
}

double treeValue(const KyInstance& instance, int row, double* x) {
    KyExpressionTree* tree = treeOfRow(instance.m_mapNonlinearExpressionTreesMod, row);
    return tree == nullptr ? 0.0 : tree->calculateFunction(x, true);
}

double objectiveValue(KyInstance& instance, int k, double* x) {
    double value = treeValue(instance, -k - 1, x);
    instance.processObjectives();
    if (instance.m_mObjectiveCoefficients != nullptr) {
        const SparseVector* coefficients = instance.m_mObjectiveCoefficients[k];
        for (int j = 0; j < coefficients->count; ++j)
            value += x[coefficients->indexes[j]] * coefficients->values[j];
    }
    if (instance.m_mdObjectiveConstant != nullptr) value += instance.m_mdObjectiveConstant[k];
    return value;
}

double constraintValue(KyInstance& instance, int i, double* x) {
    double value = treeValue(instance, i, x);
    const int first = instance.m_miJacobianStarts[i];
    const int end = first + instance.m_miJacobianConstantCounts[i];
    for (int k = first; k < end; ++k) value += instance.m_mdJacobianValues[k] * x[instance.m_miJacobianIndexes[k]];
    if (instance.m_mdConstraintConstant != nullptr) value += instance.m_mdConstraintConstant[i];
    return value;
}

}  // namespace

bool KyInstance::initForAlgDiff() {
    if (m_bAlgDiffInitialized) return true;
    initializeNonLinearStructures();
    initObjGradients();
    getAllNonlinearVariablesIndexMap();
    for (const auto& entry : m_mapNonlinearExpressionTreesMod)
        if (entry.second->mustRetape) m_bMustRetape = true;
    m_vdDomainUnitVector.insert(m_vdDomainUnitVector.end(), m_iNumberOfNonlinearVariables, 0.0);
    m_vdRangeUnitVector.insert(m_vdRangeUnitVector.end(), m_mapNonlinearExpressionTreesMod.size(), 0.0);
    m_bAlgDiffInitialized = true;
    return true;
}

// Every request at a new point, on either road, comes through here: the
// results of the previous point are dropped, so that nothing of it is
// returned for this one.
void KyInstance::takePoint(double* x) {
    m_vdPoint.assign(x, x + std::max(getVariableNumber(), 0));
    m_bPointTaken = true;
    m_bADPointTaken = false;
    m_iHighestOrderEvaluated = -1;
    m_vbObjectiveValueAtPoint.assign(std::max(getObjectiveNumber(), 0), false);
    m_vbConstraintValueAtPoint.assign(std::max(getConstraintNumber(), 0), false);
    m_vbObjectiveGradientAtPoint.assign(std::max(getObjectiveNumber(), 0), false);
}

double* KyInstance::evaluationPoint(double* x, bool newPoint) {
    if (newPoint || !m_bPointTaken) takePoint(x);
    return m_vdPoint.data();
}

void KyInstance::markValuesAtPoint() {
    m_vbObjectiveValueAtPoint.assign(std::max(getObjectiveNumber(), 0), true);
    m_vbConstraintValueAtPoint.assign(std::max(getConstraintNumber(), 0), true);
}

// Objective and constraint values alike are stored. Without a new point a
// row's value is that of the point taken, computed there if no evaluation
// at it has stored it yet; before any point there is none (NaN).
double KyInstance::calculateFunctionValue(int idx, double* x, bool newPoint) {
    prepareValues(*this);
    if (idx < 0) {
        if (idx < -getObjectiveNumber())
            throw ErrorClass("objective function index not valid in KyInstance::calculateFunctionValue");
    } else if (idx >= getConstraintNumber()) {
        throw ErrorClass("constraint index not valid in KyInstance::calculateFunctionValue");
    }
    if (newPoint) takePoint(x);
    if (idx < 0) {
        const int k = -idx - 1;
        if (m_bPointTaken && !m_vbObjectiveValueAtPoint[k]) {
            m_mdObjectiveValues[k] = objectiveValue(*this, k, m_vdPoint.data());
            m_vbObjectiveValueAtPoint[k] = true;
        }
        return m_mdObjectiveValues[k];
    }
    if (m_bPointTaken && !m_vbConstraintValueAtPoint[idx]) {
        m_mdConstraintValues[idx] = constraintValue(*this, idx, m_vdPoint.data());
        m_vbConstraintValueAtPoint[idx] = true;
    }
    return m_mdConstraintValues[idx];
}

double* KyInstance::calculateAllObjectiveFunctionValues(double* x, bool newPoint) {
    prepareValues(*this);
    if (newPoint) takePoint(x);
    m_iHighestOrderEvaluated = -1;
    for (int k = 0; k < getObjectiveNumber(); ++k) calculateFunctionValue(-k - 1, x, false);
    return m_mdObjectiveValues;
}

double* KyInstance::calculateAllConstraintFunctionValues(double* x, bool newPoint) {
    prepareValues(*this);
    if (newPoint) takePoint(x);
    m_iHighestOrderEvaluated = -1;
    for (int i = 0; i < getConstraintNumber(); ++i) calculateFunctionValue(i, x, false);
    return m_mdConstraintValues;
}
