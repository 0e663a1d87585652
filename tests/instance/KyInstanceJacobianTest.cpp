/*
 * Checks the sparsity structure of the constraint Jacobian and the folding of linear terms that
 * happens while it is built. A table of small models is run with the linear coefficients stored by
 * column and by row, and compared with the expected arrays and with the resulting tree of
 * constraint 0. Within a row, the entries of variables that are only linear come first with their
 * coefficients, followed by the tree variables in ascending order with value 0. Further tests
 * cover repeated building, a builder called for the wrong storage order, a model without
 * constraints and a corrupt index.
 */
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

using LinearRows = std::vector<std::vector<std::pair<int, double>>>;
using Rows = std::vector<std::pair<int, KynLNode*>>;

// The same rows handed over column by column (each column lists its rows
// in ascending order).
LinearRows columnsOf(const LinearRows& rows, int n) {
    LinearRows columns(n);
    // Visiting rows in order makes each column's rows ascend, but the order within a row is lost:
    // a row listing x5 before x3 comes back as x3, x5. That is why a case may expect different
    // results for the two majors.
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& entry : rows[i]) columns[entry.first].push_back({static_cast<int>(i), entry.second});
    return columns;
}

// Compressed rows: starts has one element more than constantCounts, and row i covers indexes and
// values from starts[i] to starts[i + 1].
struct Expected {
    std::vector<int> starts;
    // Per row, how many leading entries belong to variables outside the tree. With starts {0, 3,
    // 3} and counts {1, 0}, row 0 has one constant entry and two tree entries.
    std::vector<int> constantCounts;
    std::vector<int> indexes;
    std::vector<double> values;
};

void expectStructure(const SparseJacobianMatrix* jacobian, const Expected& expected) {
    ASSERT_NE(jacobian, nullptr);
    const int m = static_cast<int>(expected.constantCounts.size());
    EXPECT_EQ(jacobian->startCount, m + 1);
    EXPECT_EQ(asVector(jacobian->starts, m + 1), expected.starts);
    EXPECT_EQ(asVector(jacobian->constantCounts, m), expected.constantCounts);
    EXPECT_EQ(jacobian->valueCount, static_cast<int>(expected.indexes.size()));
    // Read with the structure's own count, so a wrong count shows up as vectors of different
    // length.
    EXPECT_EQ(asVector(jacobian->indexes, jacobian->valueCount), expected.indexes);
    EXPECT_EQ(asVector(jacobian->values, jacobian->valueCount), expected.values);
}

struct Case {
    const char* name;
    LinearRows linear;
    // A function and not a list of nodes, because each case runs twice and every instance needs
    // nodes of its own.
    std::function<Rows()> trees;
    Expected columnMajor;
    Expected rowMajor;
    // The tree of constraint 0 after folding, or "no tree" if the row has none.
    std::string row0Tree;
};

// Two constraints over ten variables; the trees are made afresh per run.
const std::vector<Case>& cases() {
    // In the first case row 0 is 3*x0 + 2*x4 plus the tree x4*x7. Since x4 is in the tree, 2*x4 is
    // added there and its entry starts at 0; x0 is not, so it keeps the constant 3.
    static const std::vector<Case> all = {
        {"a linear term of a tree variable folds into the tree",
         {{{0, 3}, {4, 2}}, {}},
         [] { return Rows{{0, node<KynLNodeTimes>({var(4), var(7)})}}; },
         {{0, 3, 3}, {1, 0}, {0, 4, 7}, {3, 0, 0}},
         {{0, 3, 3}, {1, 0}, {0, 4, 7}, {3, 0, 0}},
         "plus(times(x4,x7),2*x4)"},
        {"a zero coefficient of a tree variable adds nothing",
         {{{0, 3}, {4, 0}}, {}},
         [] { return Rows{{0, node<KynLNodeTimes>({var(4), var(7)})}}; },
         {{0, 3, 3}, {1, 0}, {0, 4, 7}, {3, 0, 0}},
         {{0, 3, 3}, {1, 0}, {0, 4, 7}, {3, 0, 0}},
         "times(x4,x7)"},
        {"a zero coefficient of another variable stays linear",
         {{{1, 0}}, {}},
         [] { return Rows{{0, var(2)}}; },
         {{0, 2, 2}, {1, 0}, {1, 2}, {0, 0}},
         {{0, 2, 2}, {1, 0}, {1, 2}, {0, 0}},
         "x2"},
        {"a row without a tree is all linear; tree variables ascend",
         {{}, {{6, 1.5}, {8, -2}}},
         [] { return Rows{{0, node<KynLNodePlus>({var(9), var(2)})}}; },
         {{0, 2, 4}, {0, 2}, {2, 9, 6, 8}, {0, 0, 1.5, -2}},
         {{0, 2, 4}, {0, 2}, {2, 9, 6, 8}, {0, 0, 1.5, -2}},
         "plus(x9,x2)"},
        {"linear-only entries follow the stored order of the major",
         {{}, {{5, 1}, {3, 2}}},
         [] { return Rows{}; },
         {{0, 0, 2}, {0, 2}, {3, 5}, {2, 1}},
         {{0, 0, 2}, {0, 2}, {5, 3}, {1, 2}},
         "no tree"},
        {"no linear coefficients",
         {{}, {}},
         [] { return Rows{{1, node<KynLNodeTimes>({var(3), var(1)})}}; },
         {{0, 0, 2}, {0, 0}, {1, 3}, {0, 0}},
         {{0, 0, 2}, {0, 0}, {1, 3}, {0, 0}},
         "no tree"},
        {"neither linear coefficients nor trees", {{}, {}}, [] { return Rows{}; },
         {{0, 0, 0}, {0, 0}, {}, {}}, {{0, 0, 0}, {0, 0}, {}, {}}, "no tree"},
    };
    return all;
}

TEST(KyInstanceJacobian, StructureInBothMajors) {
    for (const Case& c : cases())
        for (const bool columnMajor : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (columnMajor ? ", column-major" : ", row-major"));
            auto instance = makeBareModel(10, 2);
            // A case without coefficients sets no matrix at all, so it tests an instance that has
            // no linear part, not one with an empty matrix.
            const bool hasLinear = !c.linear[0].empty() || !c.linear[1].empty();
            if (hasLinear && columnMajor) setMatrix(*instance, true, columnsOf(c.linear, 10));
            if (hasLinear && !columnMajor) setRowMajorMatrix(*instance, c.linear);
            const Rows trees = c.trees();
            if (!trees.empty()) setNonlinear(*instance, trees);
            // The structure has to be requested before the tree is described below, since building
            // it is what folds the linear terms.
            expectStructure(instance->getJacobianSparsityPattern(), columnMajor ? c.columnMajor : c.rowMajor);
            EXPECT_EQ(describe(instance->getNonlinearExpressionTreeMod(0)), c.row0Tree);
        }
}

TEST(KyInstanceJacobian, BuiltOnceWithoutFurtherFolding) {
    auto instance = makeBareModel(8, 1);
    setRowMajorMatrix(*instance, {{{0, 3}, {4, 2}}});
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(4), var(7)})}});
    SparseJacobianMatrix* first = instance->getJacobianSparsityPattern();
    EXPECT_EQ(instance->getJacobianSparsityPattern(), first);
    // Calling the builder directly on a finished structure succeeds but must not fold again; a
    // second pass would leave another 2*x4 in the tree described next.
    EXPECT_TRUE(instance->getSparseJacobianFromRowMajor());
    EXPECT_EQ(describe(instance->getNonlinearExpressionTree(0)), "plus(times(x4,x7),2*x4)");
    // The view lends the instance's arrays.
    EXPECT_FALSE(first->ownsArrays);
    EXPECT_EQ(first->starts, instance->m_miJacobianStarts);
    EXPECT_EQ(first->values, instance->m_mdJacobianValues);
    EXPECT_EQ(instance->m_iJacobianValueCount, 3);
}

TEST(KyInstanceJacobian, BuildersRefuseTheOtherMajor) {
    auto rowMajor = makeBareModel(2, 1);
    setRowMajorMatrix(*rowMajor, {{{0, 1}}});
    EXPECT_FALSE(rowMajor->getSparseJacobianFromColumnMajor());
    // A refused call leaves the arrays unallocated.
    EXPECT_EQ(rowMajor->m_miJacobianStarts, nullptr);
    auto columnMajor = makeBareModel(2, 1);
    setMatrix(*columnMajor, true, {{{0, 1}}, {}});
    // The refusal comes first on purpose: the matching builder must still succeed afterwards on
    // the same instance.
    EXPECT_FALSE(columnMajor->getSparseJacobianFromRowMajor());
    EXPECT_TRUE(columnMajor->getSparseJacobianFromColumnMajor());
    expectStructure(columnMajor->getJacobianSparsityPattern(), {{0, 1}, {1}, {0}, {1}});
}

TEST(KyInstanceJacobian, InstanceWithoutConstraints) {
    auto instance = makeBareModel(3, 0);
    // The only tree belongs to an objective, so it adds no entries. The starts array still has its
    // single closing element, 0.
    setNonlinear(*instance, {{-1, var(1)}});
    SparseJacobianMatrix* jacobian = instance->getJacobianSparsityPattern();
    EXPECT_EQ(jacobian->startCount, 1);
    EXPECT_EQ(jacobian->starts[0], 0);
    EXPECT_EQ(jacobian->valueCount, 0);
}

TEST(KyInstanceJacobian, BadStoredMatrixFails) {
    auto instance = makeBareModel(2, 2);
    setMatrix(*instance, true, {{{0, 1}}, {{1, 1}}});
    // Corrupted after the matrix has been stored. With two constraints the valid row indexes are 0
    // and 1, so 2 is the first one out of range.
    instance->instanceData->linearConstraintCoefficients->rowIdx->el[1] = 2;
    EXPECT_EQ(failureText([&] { instance->getJacobianSparsityPattern(); }),
              "linear constraint coefficient index out of range in "
              "KyInstance::processLinearConstraintCoefficients");
    // The flag must stay false after the failure, or a later request would take the unfinished
    // structure for a built one.
    EXPECT_FALSE(instance->m_bJacobianPatternBuilt);
}

}  // namespace
