/*
 * Works on the positions of sparse matrix entries, without their values: transposing, mirroring an
 * upper triangle, dropping rows and columns, and colouring. colorSymmetric chains the others:
 * longRows picks the hubs, without takes them out, and colorColumns colours the rest, using
 * transposed to find the rows of a column. Column indexes are not checked, so they must lie below
 * the column count passed in.
 */
#include "instance/KySparseRows.h"

#include <algorithm>
#include <cmath>

KySparseRows transposed(const KySparseRows& rows, int columnCount) {
    KySparseRows result;
    result.starts.assign(columnCount + 1, 0);
    // Counting one slot late lets the running sum turn starts[j] into the number of entries before
    // column j. Rows {1}, {1}, {0} with two columns count to {0, 1, 2} and sum to {0, 1, 3}.
    for (int column : rows.columns) ++result.starts[column + 1];
    for (int j = 0; j < columnCount; ++j) result.starts[j + 1] += result.starts[j];
    result.columns.resize(rows.columns.size());
    // next[c] is the place for the next entry of column c. Rows are visited in rising order, so
    // each row of the result comes out ascending.
    std::vector<int> next(result.starts.begin(), result.starts.end() - 1);
    for (int i = 0; i < rows.rowCount(); ++i)
        for (int k = rows.starts[i]; k < rows.starts[i + 1]; ++k) result.columns[next[rows.columns[k]]++] = i;
    return result;
}

KySparseRows symmetricFromUpper(const KySparseRows& upper) {
    const int n = upper.rowCount();
    const KySparseRows lower = transposed(upper, n);
    KySparseRows result;
    result.starts.assign(1, 0);
    result.columns.reserve(2 * upper.entryCount());
    for (int i = 0; i < n; ++i) {
        // The lower part of row i (columns < i) comes first, then the upper.
        for (int k = lower.starts[i]; k < lower.starts[i + 1]; ++k)
            if (lower.columns[k] != i) result.columns.push_back(lower.columns[k]);
        // The loop above skips the diagonal entry, so it is stored once, from here.
        result.columns.insert(result.columns.end(), upper.columns.begin() + upper.starts[i],
                              upper.columns.begin() + upper.starts[i + 1]);
        result.starts.push_back(static_cast<int>(result.columns.size()));
    }
    return result;
}

KyColumnColoring colorColumns(const KySparseRows& rows, int columnCount) {
    const KySparseRows rowsOfColumn = transposed(rows, columnCount);
    KyColumnColoring coloring;
    coloring.colorOf.assign(columnCount, -1);
    std::vector<int> takenFor; // takenFor[c] == j: colour c is taken next to column j
    for (int j = 0; j < columnCount; ++j) {
        for (int k = rowsOfColumn.starts[j]; k < rowsOfColumn.starts[j + 1]; ++k) {
            const int row = rowsOfColumn.columns[k];
            for (int e = rows.starts[row]; e < rows.starts[row + 1]; ++e) {
                const int color = coloring.colorOf[rows.columns[e]];
                // Stamping with j means the marks of earlier columns expire by themselves and need
                // no clearing.
                if (color >= 0) takenFor[color] = j;
            }
        }
        int color = 0;
        while (color < coloring.colorCount && takenFor[color] == j) ++color;
        if (color == coloring.colorCount) {
            ++coloring.colorCount;
            // The new colour has no stamp yet; -1 matches no column.
            takenFor.push_back(-1);
        }
        coloring.colorOf[j] = color;
    }
    return coloring;
}

std::vector<bool> longRows(const KySparseRows& rows) {
    // The comparison below is strict: among 9 entries the limit is 3, so a row of 3 is not long
    // and a row of 4 is.
    const double limit = std::sqrt(static_cast<double>(rows.entryCount()));
    std::vector<bool> isLong(rows.rowCount(), false);
    for (int i = 0; i < rows.rowCount(); ++i) isLong[i] = rows.starts[i + 1] - rows.starts[i] > limit;
    return isLong;
}

KySparseRows without(const KySparseRows& rows, const std::vector<bool>& dropRows, const std::vector<bool>& dropColumns) {
    KySparseRows kept;
    kept.starts.assign(1, 0);
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (dropRows.empty() || !dropRows[i])
            for (int e = rows.starts[i]; e < rows.starts[i + 1]; ++e)
                if (dropColumns.empty() || !dropColumns[rows.columns[e]]) kept.columns.push_back(rows.columns[e]);
        // A dropped row still gets its start, so rows and columns keep their numbers.
        kept.starts.push_back(static_cast<int>(kept.columns.size()));
    }
    return kept;
}

KySymmetricColoring colorSymmetric(const KySparseRows& symmetric) {
    const int n = symmetric.rowCount();
    KySymmetricColoring coloring;
    coloring.hub = longRows(symmetric);
    coloring.columns = colorColumns(without(symmetric, coloring.hub, coloring.hub), n);
    for (int j = 0; j < n; ++j)
        if (coloring.hub[j]) coloring.columns.colorOf[j] = coloring.columns.colorCount++;
    return coloring;
}
