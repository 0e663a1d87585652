/*
 * Checks the conversion of a compressed sparse matrix between column-major and row-major storage.
 * Small matrices go through transpose, which spreads a Matrix over the long argument list, and
 * expectMatrix compares the returned object with a hand-written one. Arguments that cannot be used
 * are answered in two ways, each with its own test: a null pointer, or an ErrorClass whose text
 * names the fault and the method.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "foundation/KyMathUtil.h"

namespace {

// Line k owns the entries from starts[k] up to, but not including, starts[k + 1], so starts has
// one element more than there are lines. With starts {0, 1, 3, 4} the middle line holds entries 1
// and 2.
struct Matrix {
    bool columnMajor;
    std::vector<int> starts;
    std::vector<int> indexes;
    std::vector<double> values;
};

// The dimension is the number of lines of the result: 2 rows for a column-major 2x3 matrix. The
// returned raw pointer is owned by the caller, hence the unique_ptr.
std::unique_ptr<SparseMatrix> transpose(const Matrix& m, int dimension, int valueCount = -1)
{
    if (valueCount < 0) valueCount = static_cast<int>(m.values.size());
    return std::unique_ptr<SparseMatrix>(MathUtil::convertLinearConstraintCoefficientMatrixToTheOtherMajor(
        m.columnMajor, static_cast<int>(m.starts.size()), valueCount, m.starts.data(), m.indexes.data(),
        m.values.data(), dimension));
}

void expectMatrix(const SparseMatrix& result, const Matrix& expected)
{
    EXPECT_EQ(result.columnMajor, expected.columnMajor);
    EXPECT_TRUE(result.ownsArrays);
    // A wrong length leaves this helper before the arrays are read with it; the calling test goes
    // on.
    ASSERT_EQ(result.startCount, static_cast<int>(expected.starts.size()));
    EXPECT_EQ(std::vector<int>(result.starts, result.starts + result.startCount), expected.starts);
    // The last start is the number of entries in use, which can be lower than valueCount.
    const int entries = expected.starts.back();
    EXPECT_EQ(std::vector<int>(result.indexes, result.indexes + entries), expected.indexes);
    EXPECT_EQ(std::vector<double>(result.values, result.values + entries), expected.values);
}

TEST(Transpose, ConvertsBetweenMajors)
{
    struct Case {
        const char* name;
        Matrix given;
        int dimension;
        Matrix expected;
    };
    // In the first case column 1 holds 6 in row 0 and 7 in row 1. Row 0 therefore collects 6 and 8
    // from columns 1 and 2, and row 1 collects 5 and 7 from columns 0 and 1.
    const Case cases[] = {
        {"2x3 column-major", {true, {0, 1, 3, 4}, {1, 0, 1, 0}, {5, 6, 7, 8}}, 2,
         {false, {0, 2, 4}, {1, 2, 0, 1}, {6, 8, 5, 7}}},
        {"2x3 row-major back", {false, {0, 2, 4}, {1, 2, 0, 1}, {6, 8, 5, 7}}, 3,
         {true, {0, 1, 3, 4}, {1, 0, 1, 0}, {5, 6, 7, 8}}},
        {"empty lines", {true, {0, 0, 0}, {9}, {9}}, 3, {false, {0, 0, 0, 0}, {}, {}}},
        {"unsorted line keeps order", {true, {0, 3}, {2, 0, 2}, {1, 2, 3}}, 3,
         {false, {0, 1, 1, 3}, {0, 0, 0}, {2, 1, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = transpose(c.given, c.dimension);
        ASSERT_NE(result, nullptr);
        expectMatrix(*result, c.expected);
    }
}

TEST(Transpose, UnusableInputGivesNull)
{
    const int starts[] = {0, 1};
    const int indexes[] = {0};
    const double values[] = {1};
    using M = MathUtil;
    // One line needs two starts, so a start count of 1 describes no line.
    EXPECT_EQ(M::convertLinearConstraintCoefficientMatrixToTheOtherMajor(true, 1, 1, starts, indexes, values, 1),
              nullptr);
    EXPECT_EQ(M::convertLinearConstraintCoefficientMatrixToTheOtherMajor(true, 2, 1, nullptr, indexes, values, 1),
              nullptr);
    EXPECT_EQ(M::convertLinearConstraintCoefficientMatrixToTheOtherMajor(true, 2, 1, starts, nullptr, values, 1),
              nullptr);
    EXPECT_EQ(M::convertLinearConstraintCoefficientMatrixToTheOtherMajor(true, 2, 1, starts, indexes, nullptr, 1),
              nullptr);
}

TEST(Transpose, SpareValueCountIsKept)
{
    // The entries after the last start, 2, are spare. Their index 9 lies outside dimension 2 and
    // must not be refused.
    const Matrix given{true, {0, 1, 2}, {0, 1, 9, 9}, {1, 2, 9, 9}};
    auto result = transpose(given, 2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->valueCount, 4);
    expectMatrix(*result, {false, {0, 1, 2}, {0, 1}, {1, 2}});
}

TEST(Transpose, RefusesBadIndexArguments)
{
    struct Case {
        const char* name;
        Matrix given;
        int dimension;
        int valueCount;
        const char* messagePart;
    };
    // Positions count from 0 over the entries. In the decreasing case, starts[2] = 1 falls below
    // starts[1] = 2.
    const Case cases[] = {
        {"index above dimension", {true, {0, 2}, {0, 2}, {1, 2}}, 2, 2, "Index 2 at position 1"},
        {"negative index", {true, {0, 1}, {-1}, {1}}, 2, 1, "Index -1 at position 0"},
        {"starts beyond valueCount", {true, {0, 3}, {0, 1}, {1, 2}}, 2, 2, "Starts outside"},
        {"negative first start", {true, {-1, 1}, {0, 1}, {1, 2}}, 2, 2, "Starts outside"},
        {"decreasing starts", {true, {0, 2, 1, 2}, {0, 1}, {1, 2}}, 2, 2, "Decreasing starts at line 2"},
        {"negative dimension", {true, {0, 0}, {0}, {1}}, -1, 1, "Negative dimension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            transpose(c.given, c.dimension, c.valueCount);
            ADD_FAILURE() << "no ErrorClass thrown";
        } catch (const ErrorClass& e) {
            EXPECT_NE(e.message.find(c.messagePart), std::string::npos) << e.message;
            EXPECT_NE(e.message.find("MathUtil::convertLinearConstraintCoefficientMatrixToTheOtherMajor"),
                      std::string::npos);
        }
    }
}

}  // namespace
