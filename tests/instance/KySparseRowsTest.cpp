#include "instance/KySparseRows.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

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
            EXPECT_EQ(row.size(), colors.size());
        }
    }
}

} // namespace
