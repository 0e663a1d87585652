/*
 * Turns a compressed sparse matrix from column-major to row-major form or back with a counting
 * sort. checkMatrix first refuses bad starts and indexes, since the later passes use them as array
 * positions. These passes count the entries of each result line, sum the counts into starts,
 * scatter the entries and then restore the starts. The caller owns the returned matrix.
 */
#include "foundation/KyMathUtil.h"

#include <memory>
#include <string>

#include "foundation/KyErrorClass.h"

namespace {

const char* const kTransposeRoutine = "MathUtil::convertLinearConstraintCoefficientMatrixToTheOtherMajor";

[[noreturn]] void refuseMatrix(const std::string& what)
{
    throw ErrorClass(what + " in " + kTransposeRoutine);
}

// The starts must rise from within 0 .. valueCount and every covered index
// must name a line of the result.
void checkMatrix(int startCount, int valueCount, const int* starts, const int* indexes, int dimension)
{
    if (dimension < 0) refuseMatrix("Negative dimension " + std::to_string(dimension));
    if (starts[0] < 0 || starts[startCount - 1] > valueCount)
        refuseMatrix("Starts outside 0 .. " + std::to_string(valueCount));
    for (int i = 0; i + 1 < startCount; ++i) {
        if (starts[i + 1] < starts[i]) refuseMatrix("Decreasing starts at line " + std::to_string(i + 1));
        for (int j = starts[i]; j < starts[i + 1]; ++j)
            if (indexes[j] < 0 || indexes[j] >= dimension)
                refuseMatrix("Index " + std::to_string(indexes[j]) + " at position " + std::to_string(j) +
                             " outside 0 .. " + std::to_string(dimension - 1));
    }
}

}  // namespace

MathUtil::MathUtil() = default;

MathUtil::~MathUtil() = default;

SparseMatrix* MathUtil::convertLinearConstraintCoefficientMatrixToTheOtherMajor(
    bool isColumnMajor, int startCount, int valueCount, const int* starts, const int* indexes,
    const double* values, int dimension)
{
    // Missing arrays or a matrix without lines give null, whereas bad contents throw.
    if (!starts || startCount <= 1 || !values || !indexes) return nullptr;
    checkMatrix(startCount, valueCount, starts, indexes, dimension);

    auto result = std::make_unique<SparseMatrix>(!isColumnMajor, dimension + 1, valueCount);
    int* next = result->starts;
    for (int k = 0; k <= dimension; ++k) next[k] = 0;
    const int lines = startCount - 1;
    // Counts go one slot up so that the sums become starts. The header's column-major example
    // (indexes 1 0 1 0, dimension 2) counts to 0 2 2 and sums to 0 2 4.
    for (int j = starts[0]; j < starts[lines]; ++j) ++next[indexes[j] + 1];
    for (int k = 1; k <= dimension; ++k) next[k] += next[k - 1];
    // next[k] is now the first free position of line k.
    for (int i = 0; i < lines; ++i) {
        for (int j = starts[i]; j < starts[i + 1]; ++j) {
            // Lines are taken in rising order, so the indexes in each result line ascend; repeated
            // entries stay separate.
            const int p = next[indexes[j]]++;
            result->indexes[p] = i;
            result->values[p] = values[j];
        }
    }
    // Each next[k] has moved to the start of line k + 1.
    for (int k = dimension; k >= 1; --k) next[k] = next[k - 1];
    // Shifting from the top down reads each value before it is overwritten: in the example 2 4 4
    // becomes 0 2 4 again.
    next[0] = 0;
    return result.release();
}
