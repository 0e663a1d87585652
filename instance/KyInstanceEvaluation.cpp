// Function values, gradients, the Jacobian and Hessians at a point, through
// the AD pipeline (KyInstanceAD.cpp), which reuses what it has computed at
// the current point.
//
// Nothing comes back from another point or order than the one asked for: an
// objective gradient counts as computed only where it was computed (not
// after an evaluation that filled only the Jacobian), and a gradient at a new
// point leaves the evaluated order at what that point has (nothing stored
// but the gradient).
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"

namespace {

// Range position of the objective row in the working map, -1 without a tree.
int rangePositionOf(const KyInstance& instance, int row) {
    // Counts entries in the map's iteration order. With trees for rows -1, 2 and 5, row 2 has
    // position 1 and row 3 gives -1.
    int position = 0;
    for (const auto& entry : instance.m_mapNonlinearExpressionTreesMod) {
        if (entry.first == row) return position;
        ++position;
    }
    return -1;
}

// Gradients need at least first order, so 0 is refused with the name of the calling operation in
// the message.
void checkOrderAtLeastOne(int highestOrder, const char* operation) {
    if (highestOrder < 1)
        throw ErrorClass(std::string("When calling ") + operation + " highestOrder should be 1 or 2");
}

} // namespace

double* KyInstance::calculateAllObjectiveFunctionValues(double* x, const std::vector<double>* objMultipliers,
                                                        const std::vector<double>* conMultipliers, bool newPoint,
                                                        int highestOrder) {
    // Evaluates only if the point is new or the order on record is too low. With order 1 evaluated
    // and 0 asked at the same point, the stored values come back and x is not read; asking for 2
    // evaluates again.
    if (newPoint || m_iHighestOrderEvaluated < highestOrder)
        getIterateResults(x, objMultipliers, conMultipliers, newPoint, highestOrder);
    // The instance's own array, not a copy; the caller must not free it.
    return m_mdObjectiveValues;
}

double* KyInstance::calculateAllConstraintFunctionValues(double* x, const std::vector<double>* objMultipliers,
                                                         const std::vector<double>* conMultipliers, bool newPoint,
                                                         int highestOrder) {
    // Same reuse rule as for the objectives: both arrays depend on the one order on record, so an
    // evaluation started through either method can serve the other.
    if (newPoint || m_iHighestOrderEvaluated < highestOrder)
        getIterateResults(x, objMultipliers, conMultipliers, newPoint, highestOrder);
    return m_mdConstraintValues;
}

double* KyInstance::objectiveGradient(double* x, int objIdx, bool newPoint) {
    if (!m_bAlgDiffInitialized) initForAlgDiff();
    // Objectives are numbered from -1 downwards. With two of them, -1 and -2 are valid, while 0
    // and -3 throw.
    if (objIdx >= 0 || objIdx < -getObjectiveNumber())
        throw ErrorClass("invalid index passed to calculateObjectiveFunctionGradient");
    if (!m_bJacobianPatternBuilt) getJacobianSparsityPattern();
    // Maps -1 to slot 0 and -2 to slot 1.
    const int k = -objIdx - 1;
    const int p = rangePositionOf(*this, objIdx);
    // An objective without a tree has no nonlinear part to differentiate, so its stored row is
    // returned and x is not taken as the current point.
    if (p < 0) return m_mmdObjectiveGradients[k];
    evaluationPoint(x, newPoint);
    // Read after evaluationPoint, so that the order belongs to the point now current.
    int s = m_iHighestOrderEvaluated;
    // Without a taken AD point, the point is taken and a zero-order forward sweep run before the
    // gradient is computed. The order becomes -1 because nothing but this gradient will be stored
    // for the point.
    if (!m_bADPointTaken) {
        takeADPoint();
        forwardAD(0, m_vdADPoint);
        s = -1;
    } else if (s < 0) {
        // The point is taken but no order is on record for it, so the zero-order sweep is run
        // again before the gradient.
        forwardAD(0, m_vdADPoint);
    }
    objectiveGradientAt(k, p);
    // Keeps the gradient from counting as a full evaluation. After -1, a request for function
    // values of order 0 finds -1 < 0 and evaluates instead of returning values from another point.
    m_iHighestOrderEvaluated = s;
    return m_mmdObjectiveGradients[k];
}

double* KyInstance::calculateObjectiveFunctionGradient(double* x, int objIdx, bool newPoint) {
    return objectiveGradient(x, objIdx, newPoint);
}

// The multipliers are left unnamed because the gradient of a single objective does not depend on
// them.
double* KyInstance::calculateObjectiveFunctionGradient(double* x, const std::vector<double>*,
                                                       const std::vector<double>*, int objIdx, bool newPoint,
                                                       int highestOrder) {
    checkOrderAtLeastOne(highestOrder, "calculateObjectiveFunctionGradient");
    // Checked here as well as in objectiveGradient, since k indexes the flags below before that
    // method is reached.
    if (objIdx >= 0 || objIdx < -getObjectiveNumber())
        throw ErrorClass("invalid index passed to calculateObjectiveFunctionGradient");
    const int k = -objIdx - 1;
    // The flag for each objective decides on reuse, not the evaluated order. The size test covers
    // a flag vector that has no entry for k yet.
    if (!newPoint && k < static_cast<int>(m_vbObjectiveGradientAtPoint.size()) && m_vbObjectiveGradientAtPoint[k])
        return m_mmdObjectiveGradients[k];
    return objectiveGradient(x, objIdx, newPoint);
}

double** KyInstance::calculateAllObjectiveFunctionGradients(double* x, const std::vector<double>* objMultipliers,
                                                            const std::vector<double>* conMultipliers, bool newPoint,
                                                            int highestOrder) {
    checkOrderAtLeastOne(highestOrder, "calculateAllObjectiveFunctionGradients");
    if (!m_bAlgDiffInitialized) initForAlgDiff();
    // Only the first gradient call may announce a new point; later ones must build on the point it
    // took. With rows -2, -1 and 4 in the map, -2 carries newPoint, -1 gets false and 4 ends the
    // loop.
    bool atNewPoint = newPoint;
    for (const auto& entry : m_mapNonlinearExpressionTreesMod) {
        // Relies on the negative objective rows coming before the constraint rows in the map.
        // Objectives without a tree are not visited and keep their stored row.
        if (entry.first >= 0) break;
        calculateObjectiveFunctionGradient(x, objMultipliers, conMultipliers, entry.first, atNewPoint, highestOrder);
        atNewPoint = false; // the point is taken
    }
    return m_mmdObjectiveGradients;
}

SparseVector* KyInstance::constraintGradient(int idx, bool evaluate, double* x, const std::vector<double>* objMultipliers,
                                             const std::vector<double>* conMultipliers, bool newPoint,
                                             int highestOrder) {
    // Precedes the evaluation, so a bad index throws without moving the current point.
    if (idx < 0 || idx >= getConstraintNumber())
        throw ErrorClass("invalid index passed to calculateConstraintFunctionGrad");
    if (evaluate) getIterateResults(x, objMultipliers, conMultipliers, newPoint, highestOrder);
    // Row idx occupies the entries from its start up to the next row's start. With starts 0, 2, 5,
    // row 1 begins at 2 and has 3 entries, 2 to 4.
    const int first = m_miJacobianStarts[idx];
    const int count = m_miJacobianStarts[idx + 1] - first;
    // A fresh copy that later evaluations do not change; it is returned as a raw pointer and
    // belongs to the caller.
    auto* gradient = new SparseVector(count);
    std::copy(m_miJacobianIndexes + first, m_miJacobianIndexes + first + count, gradient->indexes);
    std::copy(m_mdJacobianValues + first, m_mdJacobianValues + first + count, gradient->values);
    return gradient;
}

SparseVector* KyInstance::calculateConstraintFunctionGradient(double* x, int idx, bool newPoint) {
    // The row starts read in constraintGradient must exist even when no evaluation follows.
    if (!m_bJacobianPatternBuilt) getJacobianSparsityPattern();
    // First order suffices, and no multipliers are passed because they weigh rows only in the
    // Lagrangian Hessian.
    return constraintGradient(idx, newPoint || m_iHighestOrderEvaluated < 1, x, nullptr, nullptr, newPoint, 1);
}

SparseVector* KyInstance::calculateConstraintFunctionGradient(double* x, const std::vector<double>* objMultipliers,
                                                              const std::vector<double>* conMultipliers, int idx,
                                                              bool newPoint, int highestOrder) {
    checkOrderAtLeastOne(highestOrder, "calculateConstraintFunctionGradient");
    if (!m_bJacobianPatternBuilt) getJacobianSparsityPattern();
    // The threshold is the order asked for: with order 1 on record, asking for 2 evaluates again
    // although the gradient itself needs only 1.
    return constraintGradient(idx, newPoint || m_iHighestOrderEvaluated < highestOrder, x, objMultipliers,
                              conMultipliers, newPoint, highestOrder);
}

SparseJacobianMatrix* KyInstance::calculateAllConstraintFunctionGradients(double* x,
                                                                          const std::vector<double>* objMultipliers,
                                                                          const std::vector<double>* conMultipliers,
                                                                          bool newPoint, int highestOrder) {
    checkOrderAtLeastOne(highestOrder, "calculateAllConstraintFunctionGradients");
    if (newPoint || m_iHighestOrderEvaluated < highestOrder)
        getIterateResults(x, objMultipliers, conMultipliers, newPoint, highestOrder);
    // Makes sure there is a matrix to return when the evaluation above was skipped. Unlike the
    // single-row methods, this one returns the instance's own object.
    if (!m_bJacobianPatternBuilt) getJacobianSparsityPattern();
    return m_jacobianPattern;
}

SparseHessianMatrix* KyInstance::calculateLagrangianHessian(double* x, const std::vector<double>* objMultipliers,
                                                            const std::vector<double>* conMultipliers, bool newPoint,
                                                            int highestOrder) {
    if (highestOrder != 2) throw ErrorClass("When calling calculateLagrangianHessian highestOrder should be 2");
    // Runs before the reuse test, so the multipliers are checked even if the stored Hessian is
    // returned.
    checkMultipliers(objMultipliers, conMultipliers);
    // Reuse looks at point and order, not at the multipliers. For new multipliers at the same
    // point, recalculateLagrangianHessian is the call to use.
    if (newPoint || m_iHighestOrderEvaluated < 2) getIterateResults(x, objMultipliers, conMultipliers, newPoint, 2);
    return m_lagrangianHessianPattern;
}

SparseHessianMatrix* KyInstance::recalculateLagrangianHessian(double* x, const std::vector<double>* objMultipliers,
                                                              const std::vector<double>* conMultipliers) {
    checkMultipliers(objMultipliers, conMultipliers);
    // Takes second order off the record, so that the request for order 2 below finds it missing.
    // An order already at 1 or lower is left alone, since raising it would claim results that were
    // not computed.
    if (m_iHighestOrderEvaluated > 1) m_iHighestOrderEvaluated = 1;
    getIterateResults(x, objMultipliers, conMultipliers, false, 2);
    return m_lagrangianHessianPattern;
}

SparseHessianMatrix* KyInstance::calculateHessian(double* x, int idx, bool newPoint) {
    // Negative indices name objectives and the others constraints: 2 objectives and 3 constraints
    // allow -2 to 2.
    if (idx < -getObjectiveNumber() || idx >= getConstraintNumber())
        throw ErrorClass("invalid index passed to calculateHessian");
    // A multiplier of 1 for one row and 0 for the rest turns the Lagrangian into that row alone.
    // For idx -2 with 2 objectives, the objective multipliers are 0, 1 and those of the
    // constraints all 0. The max keeps a negative count from becoming a huge vector size.
    std::vector<double> objMultipliers(std::max(getObjectiveNumber(), 0), 0.0);
    std::vector<double> conMultipliers(std::max(getConstraintNumber(), 0), 0.0);
    if (idx < 0) objMultipliers[-idx - 1] = 1.0;
    else conMultipliers[idx] = 1.0;
    if (newPoint || m_iHighestOrderEvaluated < 2) getIterateResults(x, &objMultipliers, &conMultipliers, newPoint, 2);
    return m_lagrangianHessianPattern;
}
