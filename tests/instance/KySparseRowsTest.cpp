/*
 * Checks a sparse structure held as row starts plus a flat column list: its transpose, its
 * completion from one triangle, and the column colourings computed from it. Each test writes its
 * rows as plain index lists and packs them with one helper. The structural tests compare exact
 * arrays, while the colouring tests compare the number of colours and then verify the property
 * that makes a colouring usable.
 */
#include "instance/KySparseRows.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Row i occupies columns[starts[i]] up to but not including columns[starts[i + 1]]. The leading 0
// gives starts one entry more than there are rows, so {{1, 2}, {0}, {2}} becomes starts 0, 2, 3, 4
// and columns 1, 2, 0, 2.
KySparseRows rowsOf(const std::vector<std::vector<int>>& lists) {
    KySparseRows rows;
    rows.starts.assign(1, 0);
    for (const auto& list : lists) {
        rows.columns.insert(rows.columns.end(), list.begin(), list.end());
        rows.starts.push_back(static_cast<int>(rows.columns.size()));
    }
    return rows;
}

TEST(KySparseRows, TransposeListsEachColumnsRowsAscending) {
    const KySparseRows t = transposed(rowsOf({{1, 2}, {0}, {2}}), 3);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 4}), t.starts);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 2}), t.columns);
}

TEST(KySparseRows, SymmetricStructureFromTheUpperTriangle) {
    // Entry (0, 2) is mirrored into row 2 ahead of its diagonal, and diagonal entries are not
    // doubled, so the row lengths are 2, 1, 2.
    const KySparseRows full = symmetricFromUpper(rowsOf({{0, 2}, {1}, {2}}));
    EXPECT_EQ((std::vector<int>{0, 2, 3, 5}), full.starts);
    EXPECT_EQ((std::vector<int>{0, 2, 1, 0, 2}), full.columns);
}

struct ColoringCase {
    const char* name;
    std::vector<std::vector<int>> rows;
    int columns;
    int colors;
};

// No rows still costs one colour. The tridiagonal case needs three because columns j and j + 2
// meet in a row, and a column in no row fits into an existing colour.
const ColoringCase coloringCases[] = {
    {"no rows", {}, 3, 1},
    {"diagonal", {{0}, {1}, {2}}, 3, 1},
    {"one dense row", {{0, 1, 2, 3}}, 4, 4},
    {"tridiagonal", {{0, 1}, {0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5}}, 6, 3},
    {"a column in no row", {{0, 2}}, 3, 2},
};

TEST(KySparseRows, ColumnsSharingARowGetDifferentColors) {
    for (const ColoringCase& c : coloringCases) {
        SCOPED_TRACE(c.name);
        const KySparseRows rows = rowsOf(c.rows);
        const KyColumnColoring coloring = colorColumns(rows, c.columns);
        EXPECT_EQ(c.colors, coloring.colorCount);
        ASSERT_EQ(static_cast<std::size_t>(c.columns), coloring.colorOf.size());
        for (const auto& row : c.rows) {
            std::set<int> colors;
            for (int column : row) colors.insert(coloring.colorOf[column]);
            // The set drops repeated colours, so equal sizes mean that no two columns of the row
            // share one.
            EXPECT_EQ(row.size(), colors.size());
        }
    }
}

struct SymmetricCase {
    const char* name;
    std::vector<std::vector<int>> rows; // both triangles
    int colors;
    std::vector<int> hubs;
};

// An arrow: column 0 meets every other column.
std::vector<std::vector<int>> arrow(int n) {
    std::vector<std::vector<int>> rows(n);
    for (int j = 0; j < n; ++j) rows[0].push_back(j);
    for (int i = 1; i < n; ++i) rows[i] = {0, i};
    return rows;
}

// Entry (i, j) is read from column j's product when no other column of j's
// colour has an entry in row i, else from column i's product likewise.
bool readable(const std::vector<std::vector<int>>& rows, const KyColumnColoring& coloring, int i, int j) {
    auto alone = [&](int row, int column) {
        for (int other : rows[row])
            if (other != column && coloring.colorOf[other] == coloring.colorOf[column]) return false;
        return true;
    };
    return alone(i, j) || alone(j, i);
}

TEST(KySparseRows, SymmetricColoringGivesHubsAColourOfTheirOwn) {
    // Row 0 of the arrow lists all 50 columns, so distinct colours within each row would take 50.
    // With hub 0 alone in its colour the rest can share one: entry (0, j) is read from column 0's
    // product at row j, where only columns 0 and j have entries.
    const SymmetricCase cases[] = {
        {"diagonal", {{0}, {1}, {2}}, 1, {}},
        {"tridiagonal", {{0, 1}, {0, 1, 2}, {1, 2, 3}, {2, 3}}, 3, {}},
        {"arrow of 50", arrow(50), 2, {0}},
        {"dense 3 by 3", {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}, 3, {}},
    };
    for (const SymmetricCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KySymmetricColoring coloring = colorSymmetric(rowsOf(c.rows));
        EXPECT_EQ(c.colors, coloring.columns.colorCount);
        std::vector<int> hubs;
        for (std::size_t j = 0; j < coloring.hub.size(); ++j)
            if (coloring.hub[j]) hubs.push_back(static_cast<int>(j));
        EXPECT_EQ(c.hubs, hubs);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            for (int j : c.rows[i]) EXPECT_TRUE(readable(c.rows, coloring.columns, static_cast<int>(i), j)) << i << ", " << j;
    }
}

} // namespace
