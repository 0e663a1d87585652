// Sparse structures as sorted rows, and the column colouring that lets one
// sweep along a sum of unit directions stand for several columns.
#ifndef KY_INSTANCE_KYSPARSEROWS_H
#define KY_INSTANCE_KYSPARSEROWS_H

#include <cstddef>
#include <vector>

// Row i holds columns[starts[i]] .. columns[starts[i + 1] - 1], ascending.
// Example, the entries (0,1), (1,1) and (2,0) of a 3-row structure:
//   starts  = {0, 1, 2, 3}
//   columns = {1, 1, 0}
struct KySparseRows {
    std::vector<int> starts;
    std::vector<int> columns;
    int rowCount() const { return starts.empty() ? 0 : static_cast<int>(starts.size()) - 1; }
    std::size_t entryCount() const { return columns.size(); }
};

// Column j's rows as row j of the result, ascending.
KySparseRows transposed(const KySparseRows& rows, int columnCount);

// The whole symmetric structure from its upper triangle (columns >= row).
KySparseRows symmetricFromUpper(const KySparseRows& upper);

// Greedy colouring: two columns that share a row get different colours, so
// the product of the matrix with the sum of the unit vectors of one colour
// holds, in each row, the entry of the one column of that colour there.
// Colours count from 0; colorCount is one more than the largest.
struct KyColumnColoring {
    std::vector<int> colorOf;
    int colorCount = 0;
};
KyColumnColoring colorColumns(const KySparseRows& rows, int columnCount);

// Rows with more entries than the square root of the structure's size.
std::vector<bool> longRows(const KySparseRows& rows);

// The structure with the rows marked in dropRows emptied and the columns
// marked in dropColumns left out; an empty mark list drops nothing.
KySparseRows without(const KySparseRows& rows, const std::vector<bool>& dropRows, const std::vector<bool>& dropColumns);

// Colours for the columns of a symmetric structure (both triangles), where
// an entry (i, j) may be read from the product of either column's colour.
// A column with more entries than the square root of the structure's size
// is a hub and gets a colour of its own: its product gives its whole
// column, hence its whole row. The other columns are coloured as above
// over the rows of the other columns, hubs left out, so that a hub does not
// force all its neighbours apart (an arrow structure takes two colours,
// not one per column). hub[j] tells which columns are hubs.
struct KySymmetricColoring {
    KyColumnColoring columns;
    std::vector<bool> hub;
};
KySymmetricColoring colorSymmetric(const KySparseRows& symmetric);

#endif
