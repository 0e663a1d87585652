#pragma once

#include "foundation/KyGeneral.h"

class MathUtil {
public:
    MathUtil();
    ~MathUtil();

    // The given compressed matrix in the other major order (a stable
    // counting sort). dimension is the number of lines of the result: the
    // number of rows for a column-major input, of columns for a row-major
    // one. Returns a new matrix owned by the caller, or null when starts,
    // indexes or values is null or startCount <= 1. The result's valueCount
    // is the given one; entries beyond starts[startCount - 1] are ignored.
    // Starts that decrease or leave 0 .. valueCount, indexes outside
    // 0 .. dimension - 1 and a negative dimension throw ErrorClass.
    static SparseMatrix* convertLinearConstraintCoefficientMatrixToTheOtherMajor(
        bool isColumnMajor, int startCount, int valueCount, const int* starts,
        const int* indexes, const double* values, int dimension);
};
