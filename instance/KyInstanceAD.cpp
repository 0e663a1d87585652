// The AD pipeline: one recording of the working map's trees (one range
// entry per row, ascending; one domain entry per nonlinear variable,
// ascending), and its sweeps for values, Jacobian tree entries, objective
// gradients and the Lagrangian Hessian at a point.
//
// Derivatives are gathered by colours (see KySparseRows.h): one reverse
// sweep stands for all constraint rows of one colour (rows that share no
// variable), one forward sweep for all domain positions of one colour, and
// one forward and one reverse sweep of order 2 for all Hessian columns of
// one colour. The cost thus grows with the number of colours and the tape's
// length, not with rows times tape length.
#include "instance/KyInstance.h"

#include "foundation/KyErrorClass.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyHessianStructure.h"
#include "instance/KynLNode.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// At least the tape operations a node adds beyond its children's, by kind:
// constants record nothing, abs and erf a few, an integer power at most two
// products per bit of its exponent.
std::size_t operationsOf(const KynLNode* node) {
    switch (node->kindCode) {
    case 2001: return 5; // abs
    case 4625: return 20; // erf
    case 1009: {        // power: products for an integral number exponent
        int k = 0;
        return integralNumberExponent(node->children[1], k) ? 2 * 32 + 1 : 3;
    }
    case 5001:
    case 5003:
    case 5004: return 0;
    default: return node->childCount + 1;
    }
}

std::size_t operationEstimate(const std::map<int, KyExpressionTree*>& trees) {
    std::size_t operations = 0;
    std::vector<const KynLNode*> stack;
    for (const auto& entry : trees) {
        operations += 2;
        if (entry.second->root != nullptr) stack.push_back(entry.second->root);
        while (!stack.empty()) {
            const KynLNode* node = stack.back();
            stack.pop_back();
            operations += operationsOf(node);
            for (unsigned int i = 0; i < node->childCount; ++i)
                if (node->children[i] != nullptr) stack.push_back(node->children[i]);
        }
    }
    return operations;
}

int domainSize(const KyInstance& instance) { return instance.m_iNumberOfNonlinearVariables; }

int rangeSize(const KyInstance& instance) { return static_cast<int>(instance.m_mapNonlinearExpressionTreesMod.size()); }

// The rows of the working map by range position.
std::vector<int> rangeRows(const KyInstance& instance) {
    std::vector<int> rows;
    rows.reserve(instance.m_mapNonlinearExpressionTreesMod.size());
    for (const auto& entry : instance.m_mapNonlinearExpressionTreesMod) rows.push_back(entry.first);
    return rows;
}

// Per range position, the domain positions of the row's tree variables,
// ascending; objective rows are left empty when onlyConstraints is set.
KySparseRows rangeStructure(KyInstance& instance, bool onlyConstraints) {
    KySparseRows rows;
    rows.starts.assign(1, 0);
    for (const auto& entry : instance.m_mapNonlinearExpressionTreesMod) {
        if (!(onlyConstraints && entry.first < 0))
            for (const auto& variable : *entry.second->getVariableIndiciesMap())
                rows.columns.push_back(instance.m_mapNonlinearVariablePosition.at(variable.first));
        rows.starts.push_back(static_cast<int>(rows.columns.size()));
    }
    return rows;
}

int longestList(const KySparseRows& rows) {
    int longest = 0;
    for (int i = 0; i < rows.rowCount(); ++i) longest = std::max(longest, rows.starts[i + 1] - rows.starts[i]);
    return longest;
}

std::vector<double> unitSum(const std::vector<int>& colorOf, int color, std::size_t size) {
    std::vector<double> sum(size, 0.0);
    for (std::size_t k = 0; k < colorOf.size(); ++k)
        if (colorOf[k] == color) sum[k] = 1.0;
    return sum;
}

// Records each row's tree of the working map as the next range entry.
KyADFunction::Body rangeRecording(KyInstance& instance) {
    return [&instance](std::vector<KyADValue>& X, std::vector<KyADValue>& range) {
        for (const auto& entry : instance.m_mapNonlinearExpressionTreesMod)
            range.push_back(entry.second->root->constructADTape(&instance.m_mapNonlinearVariablePosition, &X));
    };
}

// The set-up every result routine relies on.
void prepare(KyInstance& instance) {
    if (!instance.m_bAlgDiffInitialized) instance.initForAlgDiff();
    if (!instance.m_bJacobianPatternBuilt) instance.getJacobianSparsityPattern();
}

} // namespace

// ---- Recording and sweeps

bool KyInstance::createKyADFun(std::vector<double> point) {
    if (m_bADFunctionMade && !m_bMustRetape) return true;
    if (!m_bAlgDiffInitialized) initForAlgDiff();
    // Building the Jacobian structure folds linear terms into the trees: it
    // comes first, so that the recording holds them whatever the call order.
    if (!m_bJacobianPatternBuilt) getJacobianSparsityPattern();
    if (m_adFunction == nullptr) m_adFunction = new KyADFunction();
    m_bADFunctionMade = false;
    m_adFunction->record(point, operationEstimate(m_mapNonlinearExpressionTreesMod), rangeRecording(*this));
    m_mapRangePosition.clear();
    for (const auto& entry : m_mapNonlinearExpressionTreesMod)
        m_mapRangePosition.emplace(entry.first, static_cast<int>(m_mapRangePosition.size()));
    m_iHighestTaylorOrder = -1;
    m_bADFunctionMade = true;
    return true;
}

std::vector<double> KyInstance::forwardAD(int p, std::vector<double> taylor) {
    if (!m_bADFunctionMade) createKyADFun(taylor);
    if (p > m_iHighestTaylorOrder + 1)
        throw ErrorClass("trying to calculate a p order forward when p-1 Taylor coefficient not available");
    std::vector<double> result = m_adFunction->forward(p, taylor);
    m_iHighestTaylorOrder = p;
    m_iHighestOrderEvaluated = p;
    return result;
}

std::vector<double> KyInstance::reverseAD(int p, std::vector<double> weights) {
    if (p < 1) throw ErrorClass("reverseAD must have p >= 1");
    if (p > m_iHighestTaylorOrder + 1)
        throw ErrorClass("trying to calculate a p order reverse when p-1 Taylor coefficient not available");
    std::vector<double> result = m_adFunction->reverse(p, weights);
    m_iHighestOrderEvaluated = p;
    return result;
}

// ---- Results at the current point

bool KyInstance::getZeroOrderResults(double* x, const std::vector<double>*, const std::vector<double>*) {
    prepare(*this);
    const int r = rangeSize(*this);
    if (r > 0) m_vdZeroOrderResults = forwardAD(0, m_vdADPoint);
    const int m = getConstraintNumber();
    const int o = getObjectiveNumber();
    const int nv = getVariableNumber();
    std::vector<double> constraintTrees(std::max(m, 0), 0.0);
    std::vector<double> objectiveTrees(std::max(o, 0), 0.0);
    const std::vector<int> rows = rangeRows(*this);
    for (int k = 0; k < r; ++k) {
        if (rows[k] >= 0) constraintTrees[rows[k]] = m_vdZeroOrderResults[k];
        else objectiveTrees[-rows[k] - 1] = m_vdZeroOrderResults[k];
    }
    for (int i = 0; i < m; ++i) {
        double value = constraintTrees[i];
        const int first = m_miJacobianStarts[i];
        for (int e = first; e < first + m_miJacobianConstantCounts[i]; ++e)
            value += m_mdJacobianValues[e] * x[m_miJacobianIndexes[e]];
        m_mdConstraintValues[i] = value + m_mdConstraintConstant[i];
    }
    for (int k = 0; k < o; ++k) {
        double value = objectiveTrees[k];
        for (int j = 0; j < nv; ++j) value += m_mmdDenseObjectiveCoefficients[k][j] * x[j];
        m_mdObjectiveValues[k] = value + m_mdObjectiveConstant[k];
    }
    markValuesAtPoint();
    return true;
}

void KyInstance::buildADCompression() {
    if (m_bADCompressionBuilt) return;
    prepare(*this);
    const int n = domainSize(*this);
    const int r = rangeSize(*this);
    m_constraintRowPositions = rangeStructure(*this, true);
    m_viRangeRows = rangeRows(*this);
    for (int k = 0; k < r; ++k) {
        const int row = m_viRangeRows[k];
        if (row < 0) continue;
        const int treeEntries = m_miJacobianStarts[row + 1] - m_miJacobianStarts[row] - m_miJacobianConstantCounts[row];
        if (treeEntries != m_constraintRowPositions.starts[k + 1] - m_constraintRowPositions.starts[k])
            throw ErrorClass("number of partials not consistent");
    }
    // Reverse sweeps colour the rows (rows sharing a variable differ),
    // forward sweeps the domain positions (positions sharing a row differ);
    // a row longer than the square root of all entries is left out of the
    // forward colours and taken by a reverse sweep of its own. The longest
    // other row and the long rows bound the forward sweeps from below, the
    // variable in most rows the reverse ones: the direction with the lower
    // bound is taken, so that rows sharing one variable take few forward
    // sweeps, not one reverse sweep each, and one dense row does not force
    // a forward colour per variable (nor does their colouring cost rows
    // squared).
    const KySparseRows rowsOfPosition = transposed(m_constraintRowPositions, n);
    const std::vector<bool> longRow = longRows(m_constraintRowPositions);
    const KySparseRows shortRows = without(m_constraintRowPositions, longRow, {});
    const int forwardBound =
        longestList(shortRows) + static_cast<int>(std::count(longRow.begin(), longRow.end(), true));
    const int reverseBound = longestList(rowsOfPosition);
    m_bJacobianByReverse = forwardBound != reverseBound ? reverseBound < forwardBound : n >= r;
    m_vbJacobianLongRows = m_bJacobianByReverse ? std::vector<bool>(r, false) : longRow;
    m_jacobianColoring = m_bJacobianByReverse ? colorColumns(rowsOfPosition, r) : colorColumns(shortRows, n);
    m_bADCompressionBuilt = true;
}

// Writes the partials of range position k, as found at domain position j in
// `at(j)`, into the row's tree entries.
template <class At>
void storeTreeEntries(KyInstance& instance, int k, At at) {
    const int row = instance.m_viRangeRows[k];
    const KySparseRows& rows = instance.m_constraintRowPositions;
    double* entry = instance.m_mdJacobianValues + instance.m_miJacobianStarts[row] + instance.m_miJacobianConstantCounts[row];
    for (int e = rows.starts[k]; e < rows.starts[k + 1]; ++e) at(rows.columns[e], entry[e - rows.starts[k]]);
}

// Row colouring: one weighting per colour that holds a constraint row, all
// swept back together from the kept zero-order sweep.
void KyInstance::rowColorGradients() {
    const int n = domainSize(*this);
    const int r = rangeSize(*this);
    const std::vector<int>& colorOf = m_jacobianColoring.colorOf;
    std::vector<int> direction(m_jacobianColoring.colorCount, -1);
    int directions = 0;
    for (int k = 0; k < r; ++k)
        if (m_viRangeRows[k] >= 0 && direction[colorOf[k]] < 0) direction[colorOf[k]] = directions++;
    if (directions == 0) return;
    m_vdSweepSeeds.assign(static_cast<std::size_t>(directions) * r, 0.0);
    for (int k = 0; k < r; ++k)
        if (m_viRangeRows[k] >= 0) m_vdSweepSeeds[static_cast<std::size_t>(direction[colorOf[k]]) * r + k] = 1.0;
    const std::vector<double>& partials = m_adFunction->reverseMany(directions, m_vdSweepSeeds);
    for (int k = 0; k < r; ++k)
        if (m_viRangeRows[k] >= 0) {
            const double* row = partials.data() + static_cast<std::size_t>(direction[colorOf[k]]) * n;
            storeTreeEntries(*this, k, [&](int j, double& entry) { entry = row[j]; });
        }
}

bool KyInstance::getFirstOrderResults(double*, const std::vector<double>*, const std::vector<double>*) {
    const int n = domainSize(*this);
    const int r = rangeSize(*this);
    if (n == 0 || r == 0) return true;
    buildADCompression();
    if (m_bJacobianByReverse) {
        rowColorGradients();
        m_iHighestOrderEvaluated = 1;
        return true;
    }
    const std::vector<int>& colorOf = m_jacobianColoring.colorOf;
    for (int color = 0; color < m_jacobianColoring.colorCount; ++color) {
        m_vdFirstOrderResults = forwardAD(1, unitSum(colorOf, color, n));
        for (int k = 0; k < r; ++k)
            if (m_viRangeRows[k] >= 0 && !m_vbJacobianLongRows[k])
                storeTreeEntries(*this, k, [&](int j, double& entry) {
                    if (colorOf[j] == color) entry = m_vdFirstOrderResults[k];
                });
    }
    for (int k = 0; k < r; ++k)
        if (m_vbJacobianLongRows[k]) {
            m_vdRangeUnitVector[k] = 1.0;
            m_vdFirstOrderResults = reverseAD(1, m_vdRangeUnitVector);
            m_vdRangeUnitVector[k] = 0.0;
            storeTreeEntries(*this, k, [&](int j, double& entry) { entry = m_vdFirstOrderResults[j]; });
        }
    m_iHighestOrderEvaluated = 1;
    return true;
}

void KyInstance::checkMultipliers(const std::vector<double>* objMultipliers, const std::vector<double>* conMultipliers) {
    if (objMultipliers == nullptr)
        throw ErrorClass("must have a multiplier for the objective function even if zero when calling getSecondOrderResults");
    if (conMultipliers == nullptr)
        throw ErrorClass("cannot have a null vector of lagrange multipliers when calling getSecondOrderResults -- okay if  zero");
    if (objMultipliers->size() < static_cast<std::size_t>(std::max(getObjectiveNumber(), 0)))
        throw ErrorClass("must have one multiplier for each objective function when calling getSecondOrderResults");
    if (conMultipliers->size() < static_cast<std::size_t>(std::max(getConstraintNumber(), 0)))
        throw ErrorClass("must have one lagrange multiplier for each constraint when calling getSecondOrderResults");
}

// The gradient row of objective -(k + 1) at range position p: the partials
// of its tree plus its linear coefficients.
void KyInstance::objectiveGradientAt(int k, int p) {
    m_vdRangeUnitVector[p] = 1.0;
    m_vdFirstOrderResults = reverseAD(1, m_vdRangeUnitVector);
    m_vdRangeUnitVector[p] = 0.0;
    for (int j = 0; j < m_iNumberOfNonlinearVariables; ++j) {
        const int v = m_miNonlinearVariableIndexes[j];
        m_mmdObjectiveGradients[k][v] = m_vdFirstOrderResults[j] + m_mmdDenseObjectiveCoefficients[k][v];
    }
    m_vbObjectiveGradientAtPoint[k] = true;
}

// First-order results already at the point (the Jacobian, an objective
// gradient) are not swept again; the Hessian columns of all colours go in
// one set of sweeps.
bool KyInstance::getSecondOrderResults(double* x, const std::vector<double>* objMultipliers,
                                       const std::vector<double>* conMultipliers) {
    if (!m_bLagrangianHessianPatternBuilt) getLagrangianHessianSparsityPattern();
    checkMultipliers(objMultipliers, conMultipliers);
    const int n = domainSize(*this);
    const int r = rangeSize(*this);
    m_vdWeights.clear();
    for (const auto& entry : m_mapNonlinearExpressionTreesMod)
        m_vdWeights.push_back(entry.first < 0 ? (*objMultipliers)[-entry.first - 1] : (*conMultipliers)[entry.first]);
    if (n == 0 || r == 0) return true;
    if (m_iHighestOrderEvaluated < 1) getFirstOrderResults(x, objMultipliers, conMultipliers);
    for (int k = 0; k < r; ++k) {
        const int objective = -m_viRangeRows[k] - 1;
        if (objective >= 0 && !m_vbObjectiveGradientAtPoint[objective]) objectiveGradientAt(objective, k);
    }
    // Entry (a, b) is read at row a of column b's product, or at row b of
    // column a's when a is a hub and b is not (the hub's row mixes the
    // columns of b's colour).
    const KySparseRows& upper = m_hessianPositionPattern;
    const std::vector<int>& colorOf = m_hessianColoring.columns.colorOf;
    const std::vector<bool>& hub = m_hessianColoring.hub;
    const int colors = m_hessianColoring.columns.colorCount;
    if (colors > 0) {
        m_vdSweepSeeds.assign(static_cast<std::size_t>(n) * colors, 0.0);
        for (int j = 0; j < n; ++j) m_vdSweepSeeds[static_cast<std::size_t>(j) * colors + colorOf[j]] = 1.0;
        const std::vector<double>& products = m_adFunction->hessianTimes(colors, m_vdSweepSeeds, m_vdWeights);
        double* values = m_lagrangianHessianPattern->values;
        for (int a = 0; a < n; ++a)
            for (int e = upper.starts[a]; e < upper.starts[a + 1]; ++e) {
                const int b = upper.columns[e];
                const bool fromColumnOfA = hub[a] && !hub[b];
                values[e] = products[static_cast<std::size_t>(colorOf[fromColumnOfA ? a : b]) * n + (fromColumnOfA ? b : a)];
            }
    }
    m_iHighestOrderEvaluated = 2;
    return true;
}

// The sweeps move to the point taken, recorded again there when a tree asks for it.
void KyInstance::takeADPoint() {
    m_vdADPoint.assign(m_iNumberOfNonlinearVariables, 0.0);
    for (int k = 0; k < m_iNumberOfNonlinearVariables; ++k) m_vdADPoint[k] = m_vdPoint[m_miNonlinearVariableIndexes[k]];
    if ((!m_bADFunctionMade || m_bMustRetape) && rangeSize(*this) > 0) createKyADFun(m_vdADPoint);
    m_bADPointTaken = true;
}

// Without a new point, what is missing is computed at the point taken
// (by the trees or by earlier sweeps), whatever x is passed.
bool KyInstance::getIterateResults(double* x, const std::vector<double>* objMultipliers,
                                   const std::vector<double>* conMultipliers, bool newPoint, int highestOrder) {
    prepare(*this);
    x = evaluationPoint(x, newPoint);
    if (!m_bADPointTaken) takeADPoint();
    switch (highestOrder) {
    case 0:
        if (newPoint || m_iHighestOrderEvaluated < 0) {
            if (m_bValuesFromTrees) {
                calculateAllConstraintFunctionValues(x, false);
                calculateAllObjectiveFunctionValues(x, false);
            } else {
                getZeroOrderResults(x, objMultipliers, conMultipliers);
            }
        }
        break;
    case 1:
    case 2:
        if (newPoint || m_iHighestOrderEvaluated < 0) getZeroOrderResults(x, objMultipliers, conMultipliers);
        if (newPoint || m_iHighestOrderEvaluated < highestOrder) {
            if (highestOrder == 1) getFirstOrderResults(x, objMultipliers, conMultipliers);
            else getSecondOrderResults(x, objMultipliers, conMultipliers);
        }
        break;
    default:
        throw ErrorClass("Derivative should be order 0, 1, or 2");
    }
    return true;
}

// ---- Hessian structure

SparseHessianMatrix* KyInstance::getLagrangianHessianSparsityPattern() {
    if (m_bLagrangianHessianPatternBuilt) return m_lagrangianHessianPattern;
    if (!m_bAlgDiffInitialized) initForAlgDiff();
    const int n = domainSize(*this);
    if (n == 0) return nullptr;
    if (!m_bADFunctionMade && rangeSize(*this) > 0) createKyADFun(std::vector<double>(n, 1.0));
    const int c = getADSparsityHessian();
    auto pattern = std::make_unique<SparseHessianMatrix>();
    pattern->ownsArrays = true;
    pattern->valueCount = c;
    pattern->rowIndexes = new int[c];
    pattern->columnIndexes = new int[c];
    pattern->values = new double[c]();
    const KySparseRows& upper = m_hessianPositionPattern;
    for (int j = 0; j < n; ++j)
        for (int e = upper.starts[j]; e < upper.starts[j + 1]; ++e) {
            pattern->rowIndexes[e] = m_miNonlinearVariableIndexes[j];
            pattern->columnIndexes[e] = m_miNonlinearVariableIndexes[upper.columns[e]];
        }
    m_hessianColoring = colorSymmetric(symmetricFromUpper(upper));
    m_lagrangianHessianPattern = pattern.release();
    m_bLagrangianHessianPatternBuilt = true;
    return m_lagrangianHessianPattern;
}

// From the trees of the working map, with the linear terms folded in.
int KyInstance::getADSparsityHessian() {
    prepare(*this);
    m_hessianPositionPattern =
        hessianStructure(m_mapNonlinearExpressionTreesMod, m_mapNonlinearVariablePosition, domainSize(*this));
    return static_cast<int>(m_hessianPositionPattern.entryCount());
}
