/*
 * Checks the numbers of a problem instance before a solver sees them and gathers the linear part
 * into a SolverInput. checkedSolverInput() takes bounds first, then the objective and its
 * constant, then the matrix, while checkNonlinearNumbers() separately walks quadratic terms and
 * expression trees and returns nothing. Malformed data throws ErrorClass at the first fault found.
 * Bounds that leave no room are instead described in the infeasibility text, so the caller still
 * receives the complete input. Names for messages are looked up through callables that run when a
 * text is needed.
 */
#include "solvers/KySolverInput.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "foundation/Kydtoa.h"
#include "instance/KyInstance.h"
#include "instance/KyExpressionTree.h"
#include "instance/KynLNode.h"

#include <CoinFinite.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// "variable 3" or "variable 3 (x3)" when it has a name. The instance
// copies its names out only when a text is made, that is when a number
// is refused.
class Namer {
public:
    // Keeps a reference to the instance and the bare kind pointer, so a Namer must not outlive
    // either. The member pointer selects which name list is read.
    Namer(KyInstance& instance, const char* kind, std::string* (KyInstance::*names)())
        : instance(instance), kind(kind), names(names)
    {
    }

    std::string operator()(int index) const
    {
        std::string text = std::string(kind) + " " + std::to_string(index);
        const std::string* all = (instance.*names)();
        // The index is not checked against the list, so it must be a valid one; a missing list or
        // an empty name gives the number alone.
        if (all != nullptr && !all[index].empty())
            text += " (" + all[index] + ")";
        return text;
    }

private:
    KyInstance& instance;
    const char* kind;
    std::string* (KyInstance::*names)();
};

// Infinite for a magnitude of kInfiniteBound or more; NaN is refused.
template <typename Owner>
double checkedBound(double value, const char* which, const Owner& owner)
{
    // NaN has to be caught first: each comparison below is false for it, and it would be returned
    // as an ordinary bound.
    if (std::isnan(value))
        throw ErrorClass("the " + std::string(which) + " bound of " + owner() + " is NaN");
    // The test includes the limit itself. Large magnitudes become exactly COIN_DBL_MAX or its
    // negative, so later code can recognise an infinite bound by comparing with that one value.
    if (value >= SolverInput::kInfiniteBound)
        return COIN_DBL_MAX;
    if (value <= -SolverInput::kInfiniteBound)
        return -COIN_DBL_MAX;
    return value;
}

// The text naming the value is made only when the value is refused.
template <typename What>
double checkedCoefficient(double value, const What& what)
{
    // The finiteness test is needed for NaN, for which the magnitude comparison is false. A
    // magnitude equal to the limit is refused as well.
    if (!std::isfinite(value) || std::fabs(value) >= SolverInput::kLargestCoefficient)
        throw ErrorClass(what() + " is " + ky_dtoa_format(value) +
                         "; a solver needs a finite number below 1e20 in magnitude");
    return value;
}

// Checks the bounds of one kind of object and notes the first that leaves
// no room.
void checkBounds(int count, const double* lower, const double* upper, const Namer& named,
                 std::vector<double>& checkedLower, std::vector<double>& checkedUpper, std::string& infeasibility)
{
    checkedLower.resize(count);
    checkedUpper.resize(count);
    for (int k = 0; k < count; ++k) {
        const auto owner = [&] { return named(k); };
        checkedLower[k] = checkedBound(lower != nullptr ? lower[k] : 0.0, "lower", owner);
        checkedUpper[k] = checkedBound(upper != nullptr ? upper[k] : COIN_DBL_MAX, "upper", owner);
        // Skips only the search for a reason: both bounds were converted above, so a NaN further
        // on still throws. The text is shared by the calls for variables and rows, so a reason
        // found among the variables is kept over one among the rows.
        if (!infeasibility.empty())
            continue;
        // Infinite bounds on the wrong side need tests of their own, since the crossing test
        // misses them when both are equal: lower and upper both COIN_DBL_MAX are not crossed, yet
        // no finite value fits.
        if (checkedLower[k] >= COIN_DBL_MAX)
            infeasibility = "the lower bound of " + owner() + " is infinite";
        else if (checkedUpper[k] <= -COIN_DBL_MAX)
            infeasibility = "the upper bound of " + owner() + " is minus infinity";
        else if (checkedLower[k] > checkedUpper[k])
            infeasibility = "the lower bound of " + owner() + " lies above its upper bound";
    }
}

// The stored matrix with its structure checked and duplicate entries summed,
// built in arrays that the matrix then takes over: one copy, the only one
// of this size the check makes.
std::unique_ptr<CoinPackedMatrix> checkedMatrix(KyInstance& instance, const Namer& variableName,
                                                const Namer& rowName)
{
    // Major means the direction the entries are grouped in: variables when stored by column, rows
    // when stored by row. The result keeps the stored order, so a user of the matrix has to ask it
    // which one it has.
    const bool columnMajor = instance.getLinearConstraintCoefficientMajor();
    const int variables = instance.getVariableNumber();
    const int rows = instance.getConstraintNumber();
    const int majorCount = columnMajor ? variables : rows;
    const int minorCount = columnMajor ? rows : variables;
    const SparseMatrix* stored = nullptr;
    if (variables > 0 && instance.getLinearConstraintCoefficientNumber() > 0)
        stored = columnMajor ? instance.getLinearConstraintCoefficientsInColumnMajor()
                             : instance.getLinearConstraintCoefficientsInRowMajor();
    if (stored == nullptr) {
        // Even without coefficients the matrix must carry its dimensions, because a solver may
        // take the numbers of variables and rows from it. Zero starts give majorCount empty
        // vectors.
        const std::vector<CoinBigIndex> noStarts(majorCount + 1, 0);
        return std::make_unique<CoinPackedMatrix>(columnMajor, minorCount, majorCount, 0, nullptr, nullptr,
                                                  noStarts.data(), nullptr);
    }
    const int elements = instance.getLinearConstraintCoefficientNumber();
    const char* startList = columnMajor ? "column" : "row";
    // The count is tested first, so that no start is read beyond the list; the loop reads starts
    // up to index majorCount.
    if (stored->startCount < majorCount + 1 || stored->starts[0] != 0)
        throw ErrorClass("the linear coefficients need one start per " + std::string(startList) +
                         " and one more, the first of them 0");
    if (stored->starts[majorCount] != elements)
        throw ErrorClass("the last start of the linear coefficients is " + std::to_string(stored->starts[majorCount]) +
                         ", not their number of values " + std::to_string(elements));
    // Holds, per minor index, the output position where it was last stored. A position below first
    // belongs to an earlier vector, so nothing needs resetting between vectors. If first is 5 and
    // a column lists rows 2, 0, 2 with values 1, 4, 3, row 2 goes to position 5 and row 0 to 6,
    // then the 3 is added at 5, giving 4.
    std::vector<int> slotOfMinor(minorCount, -1);
    // Sized for the case without duplicates. Until they are released, the smart pointers free the
    // arrays when a check below throws.
    std::unique_ptr<CoinBigIndex[]> starts(new CoinBigIndex[majorCount + 1]);
    std::unique_ptr<int[]> indexes(new int[elements]);
    std::unique_ptr<double[]> values(new double[elements]);
    int kept = 0;
    starts[0] = 0;
    for (int major = 0; major < majorCount; ++major) {
        const int begin = stored->starts[major];
        const int end = stored->starts[major + 1];
        // Together with the first start being 0, this keeps begin and end within the stored
        // values. Starts {0, 3, 2} fail at start 2, whose value is 2.
        if (end < begin || end > elements)
            throw ErrorClass("start " + std::to_string(major + 1) + " of the linear coefficients is " +
                             std::to_string(end) + ", out of order");
        const int first = kept;
        for (int k = begin; k < end; ++k) {
            const int minor = stored->indexes[k];
            // Must come before the index is used, as it addresses slotOfMinor.
            if (minor < 0 || minor >= minorCount)
                throw ErrorClass("index " + std::to_string(minor) + " of the linear coefficients is out of range");
            // Row and column are told apart just for the message; the copying works with major and
            // minor.
            const int row = columnMajor ? minor : major;
            const int column = columnMajor ? major : minor;
            checkedCoefficient(stored->values[k], [&] {
                return "the coefficient of " + variableName(column) + " in " + rowName(row);
            });
            if (slotOfMinor[minor] < first) {
                slotOfMinor[minor] = kept;
                indexes[kept] = minor;
                values[kept] = stored->values[k];
                ++kept;
            } else {
                values[slotOfMinor[minor]] += stored->values[k];
            }
        }
        // Counts kept entries, not stored ones, so the vectors stay contiguous after duplicates
        // were merged.
        starts[major + 1] = kept;
    }
    // assignMatrix() takes its pointers by reference, becomes the owner of the arrays and sets the
    // pointers to null, so it needs plain variables rather than the smart pointers. The arrays
    // come from new[] because the matrix frees them with delete[].
    double* keptValues = values.release();
    int* keptIndexes = indexes.release();
    CoinBigIndex* keptStarts = starts.release();
    // With null lengths the matrix works them out from the starts, which is right because there
    // are no gaps.
    int* noLengths = nullptr;
    auto matrix = std::make_unique<CoinPackedMatrix>();
    matrix->assignMatrix(columnMajor, minorCount, majorCount, kept, keptValues, keptIndexes, keptStarts, noLengths);
    return matrix;
}

// The numbers of one tree, walked with a stack of its own: trees may be
// deeper than the call stack. Kinds are told by their codes (a number
// 5001, a variable 6001), without a cast to try per node.
void checkTreeNumbers(KyInstance& instance, int row, KynLNode* root)
{
    std::vector<KynLNode*> pending;
    if (root != nullptr)
        pending.push_back(root);
    while (!pending.empty()) {
        // Taking from the end visits the last child first, so with several bad numbers the one
        // reported need not be the leftmost.
        KynLNode* node = pending.back();
        pending.pop_back();
        // The kind code is what makes the static_cast valid: a node with this code must really be
        // a KynLNodeNumber, and likewise for variables below. Other kinds are not checked
        // themselves, but their children are still visited.
        if (node->kindCode == 5001) {
            checkedCoefficient(static_cast<const KynLNodeNumber*>(node)->value, [&] {
                return "a number in the nonlinear expression of " + rowText(instance, row);
            });
        } else if (node->kindCode == 6001) {
            const auto* variable = static_cast<const KynLNodeVariable*>(node);
            checkedCoefficient(variable->coef, [&] {
                return "the coefficient of variable " + std::to_string(variable->idx) +
                       " in the nonlinear expression of " + rowText(instance, row);
            });
        }
        // A null child is skipped, so nodes taken from the stack are never null.
        for (unsigned int k = 0; k < node->childCount; ++k)
            if (node->children[k] != nullptr)
                pending.push_back(node->children[k]);
    }
}

} // namespace

// Builds a Namer for a single text; where the instance has names, the index must be that of an
// existing variable.
std::string variableText(KyInstance& instance, int index)
{
    return Namer(instance, "variable", &KyInstance::getVariableNames)(index);
}

std::string rowText(KyInstance& instance, int index)
{
    // Nonlinear parts use negative indexes for objectives: -1 gives "the objective", -2 gives
    // "objective -2".
    if (index == -1)
        return "the objective";
    if (index < 0)
        return "objective " + std::to_string(index);
    // An index past the last row gets its number alone, because looking up its name would read
    // beyond the list. With 5 constraints, index 7 gives "row 7".
    if (index >= instance.getConstraintNumber())
        return "row " + std::to_string(index);
    return Namer(instance, "row", &KyInstance::getConstraintNames)(index);
}

void checkNonlinearNumbers(KyInstance& instance)
{
    const QuadraticCoefficients* quadratic = instance.instanceData->quadraticCoefficients;
    // The null test sits in the loop condition, so an instance without quadratic terms runs no
    // pass; the expressions below are handled the same way.
    for (int k = 0; quadratic != nullptr && k < quadratic->numberOfQuadraticTerms; ++k)
        checkedCoefficient(quadratic->qTerm[k]->coef, [&] {
            return "the coefficient of quadratic term " + std::to_string(k) + " in " +
                   rowText(instance, quadratic->qTerm[k]->idx);
        });
    const NonlinearExpressions* expressions = instance.instanceData->nonlinearExpressions;
    for (int k = 0; expressions != nullptr && k < expressions->numberOfNonlinearExpressions; ++k) {
        const Nl* nl = expressions->nl[k];
        // An entry may be missing or have no tree; an empty tree is left to checkTreeNumbers(),
        // which accepts a null root.
        if (nl != nullptr && nl->expressionTree != nullptr)
            checkTreeNumbers(instance, nl->idx, nl->expressionTree->root);
    }
}

SolverInput checkedSolverInput(KyInstance& instance)
{
    SolverInput input;
    const int variables = instance.getVariableNumber();
    const int rows = instance.getConstraintNumber();
    const Namer variableName(instance, "variable", &KyInstance::getVariableNames);
    const Namer rowName(instance, "row", &KyInstance::getConstraintNames);
    // Variables go first, so when both a variable and a row have impossible bounds, the variable
    // is the one described.
    checkBounds(variables, instance.getVariableLowerBounds(), instance.getVariableUpperBounds(), variableName,
                input.columnLower, input.columnUpper, input.infeasibility);
    checkBounds(rows, instance.getConstraintLowerBounds(), instance.getConstraintUpperBounds(), rowName,
                input.rowLower, input.rowUpper, input.infeasibility);
    double** objectives = instance.getDenseObjectiveCoefficients();
    // Starting from zeros gives a problem without objective coefficients a zero objective. Only
    // the first objective is read.
    input.objective.assign(variables, 0.0);
    for (int j = 0; j < variables; ++j)
        if (objectives != nullptr && objectives[0] != nullptr)
            input.objective[j] = checkedCoefficient(objectives[0][j], [&] {
                return "the objective coefficient of " + variableName(j);
            });
    const double* constants = instance.getObjectiveConstants();
    // Without constants the field keeps the value that SolverInput gives it.
    if (constants != nullptr)
        input.constant = checkedCoefficient(constants[0], [] { return std::string("the objective constant"); });
    // Built even when the bounds were found infeasible, so faulty coefficients still throw.
    input.matrix = checkedMatrix(instance, variableName, rowName);
    return input;
}
