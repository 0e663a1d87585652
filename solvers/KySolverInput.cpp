#include "solvers/KySolverInput.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "foundation/Kydtoa.h"
#include "instance/KyInstance.h"

#include <CoinFinite.hpp>

#include <cmath>

namespace {

// "variable 3" or "variable 3 (x3)" when it has a name.
std::string named(const char* kind, int index, const std::string* names)
{
    std::string text = std::string(kind) + " " + std::to_string(index);
    if (names != nullptr && !names[index].empty())
        text += " (" + names[index] + ")";
    return text;
}

// Infinite for a magnitude of kInfiniteBound or more; NaN is refused.
template <typename Owner>
double checkedBound(double value, const char* which, const Owner& owner)
{
    if (std::isnan(value))
        throw ErrorClass("the " + std::string(which) + " bound of " + owner() + " is NaN");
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
    if (!std::isfinite(value) || std::fabs(value) >= SolverInput::kLargestCoefficient)
        throw ErrorClass(what() + " is " + ky_dtoa_format(value) +
                         "; a solver needs a finite number below 1e20 in magnitude");
    return value;
}

// Checks the bounds of one kind of object and notes the first that leaves
// no room.
void checkBounds(const char* kind, int count, const double* lower, const double* upper,
                 const std::string* names, std::vector<double>& checkedLower,
                 std::vector<double>& checkedUpper, std::string& infeasibility)
{
    checkedLower.resize(count);
    checkedUpper.resize(count);
    for (int k = 0; k < count; ++k) {
        const auto owner = [&] { return named(kind, k, names); };
        checkedLower[k] = checkedBound(lower != nullptr ? lower[k] : 0.0, "lower", owner);
        checkedUpper[k] = checkedBound(upper != nullptr ? upper[k] : COIN_DBL_MAX, "upper", owner);
        if (!infeasibility.empty())
            continue;
        if (checkedLower[k] >= COIN_DBL_MAX)
            infeasibility = "the lower bound of " + owner() + " is infinite";
        else if (checkedUpper[k] <= -COIN_DBL_MAX)
            infeasibility = "the upper bound of " + owner() + " is minus infinity";
        else if (checkedLower[k] > checkedUpper[k])
            infeasibility = "the lower bound of " + owner() + " lies above its upper bound";
    }
}

// The stored matrix with its structure checked and duplicate entries summed.
CoinPackedMatrix checkedMatrix(KyInstance& instance, const std::string* variableNames,
                               const std::string* rowNames)
{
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
        const std::vector<CoinBigIndex> noStarts(majorCount + 1, 0);
        return CoinPackedMatrix(columnMajor, minorCount, majorCount, 0, nullptr, nullptr, noStarts.data(), nullptr);
    }
    const int elements = instance.getLinearConstraintCoefficientNumber();
    const char* startList = columnMajor ? "column" : "row";
    if (stored->startCount < majorCount + 1 || stored->starts[0] != 0)
        throw ErrorClass("the linear coefficients need one start per " + std::string(startList) +
                         " and one more, the first of them 0");
    if (stored->starts[majorCount] != elements)
        throw ErrorClass("the last start of the linear coefficients is " + std::to_string(stored->starts[majorCount]) +
                         ", not their number of values " + std::to_string(elements));
    std::vector<int> slotOfMinor(minorCount, -1);
    std::vector<CoinBigIndex> starts(majorCount + 1, 0);
    std::vector<int> indexes;
    std::vector<double> values;
    indexes.reserve(elements);
    values.reserve(elements);
    for (int major = 0; major < majorCount; ++major) {
        const int begin = stored->starts[major];
        const int end = stored->starts[major + 1];
        if (end < begin || end > elements)
            throw ErrorClass("start " + std::to_string(major + 1) + " of the linear coefficients is " +
                             std::to_string(end) + ", out of order");
        const int first = static_cast<int>(indexes.size());
        for (int k = begin; k < end; ++k) {
            const int minor = stored->indexes[k];
            if (minor < 0 || minor >= minorCount)
                throw ErrorClass("index " + std::to_string(minor) + " of the linear coefficients is out of range");
            const int row = columnMajor ? minor : major;
            const int column = columnMajor ? major : minor;
            checkedCoefficient(stored->values[k], [&] {
                return "the coefficient of " + named("variable", column, variableNames) + " in " +
                       named("row", row, rowNames);
            });
            if (slotOfMinor[minor] < first) {
                slotOfMinor[minor] = static_cast<int>(indexes.size());
                indexes.push_back(minor);
                values.push_back(stored->values[k]);
            } else {
                values[slotOfMinor[minor]] += stored->values[k];
            }
        }
        starts[major + 1] = static_cast<CoinBigIndex>(indexes.size());
    }
    return CoinPackedMatrix(columnMajor, minorCount, majorCount, starts[majorCount], values.data(), indexes.data(),
                            starts.data(), nullptr);
}

} // namespace

SolverInput checkedSolverInput(KyInstance& instance)
{
    SolverInput input;
    const int variables = instance.getVariableNumber();
    const int rows = instance.getConstraintNumber();
    const std::string* variableNames = variables > 0 ? instance.getVariableNames() : nullptr;
    const std::string* rowNames = rows > 0 ? instance.getConstraintNames() : nullptr;
    checkBounds("variable", variables, instance.getVariableLowerBounds(), instance.getVariableUpperBounds(),
                variableNames, input.columnLower, input.columnUpper, input.infeasibility);
    checkBounds("row", rows, instance.getConstraintLowerBounds(), instance.getConstraintUpperBounds(), rowNames,
                input.rowLower, input.rowUpper, input.infeasibility);
    double** objectives = instance.getDenseObjectiveCoefficients();
    input.objective.assign(variables, 0.0);
    for (int j = 0; j < variables; ++j)
        if (objectives != nullptr && objectives[0] != nullptr)
            input.objective[j] = checkedCoefficient(objectives[0][j], [&] {
                return "the objective coefficient of " + named("variable", j, variableNames);
            });
    const double* constants = instance.getObjectiveConstants();
    if (constants != nullptr)
        input.constant = checkedCoefficient(constants[0], [] { return std::string("the objective constant"); });
    input.matrix = checkedMatrix(instance, variableNames, rowNames);
    return input;
}
