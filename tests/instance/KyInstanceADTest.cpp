// The AD pipeline and the evaluation operations on small instances with
// known derivatives.
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vector = std::vector<double>;

// Counts forward and reverse sweeps together, and gives 0 while nothing is recorded. Tests take
// the count before and after a call: an equal count shows that the call was answered from stored
// results.
long sweeps(const KyInstance& instance) {
    return instance.m_adFunction == nullptr ? 0
                                            : instance.m_adFunction->forwardSweeps() + instance.m_adFunction->reverseSweeps();
}

// Copies the values out, so they can be compared as a whole and do not change when a later
// evaluation refills the matrix.
Vector jacobianValues(const SparseJacobianMatrix* jacobian) {
    return Vector(jacobian->values, jacobian->values + jacobian->valueCount);
}

// Gives objective `row` these linear coefficients and constant.
void setObjective(KyInstance& instance, int row, double constant, const std::vector<std::pair<int, double>>& terms) {
    // A term is a variable index followed by its coefficient. The size is fixed here because the
    // arrays are then written by position.
    SparseVector coefficients(static_cast<int>(terms.size()));
    for (std::size_t k = 0; k < terms.size(); ++k) {
        coefficients.indexes[k] = terms[k].first;
        coefficients.values[k] = terms[k].second;
    }
    instance.addObjective(row, "", "min", constant, 1.0, &coefficients);
}

// Constraint 0: x0 x1, objective -1: x1 x1 (two variables).
std::unique_ptr<KyInstance> makeProductModel() {
    // Rows from 0 up are constraints and negative rows are objectives, counted down from -1. The
    // Jacobian of constraint 0 is (x1, x0). The Hessian has the entry (0, 1), equal to the
    // constraint weight, and (1, 1), equal to twice the objective weight.
    auto instance = makeBareModel(2, 1);
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(1)})}, {-1, node<KynLNodeTimes>({var(1), var(1)})}});
    return instance;
}

// ---------------------------------------------------------------- the recording

TEST(KyInstanceAD, RangePositionsFollowTheRowsOfTheWorkingMap) {
    auto instance = makeBareModel(3, 4, 2);
    // The rows come in unsorted, and constraints 1 and 2 have no tree. Positions go to rows with a
    // tree in ascending row order, so the objectives, being negative, precede the constraints: -2
    // gets 0 and constraint 3 gets 3.
    setNonlinear(*instance, {{3, var(0)}, {-1, var(1)}, {0, var(2)}, {-2, var(0)}});
    instance->initForAlgDiff();
    instance->createKyADFun(Vector(3, 1.0));
    EXPECT_EQ((std::map<int, int>{{-2, 0}, {-1, 1}, {0, 2}, {3, 3}}), instance->m_mapRangePosition);
}

TEST(KyInstanceAD, RecordingBuildsTheJacobianStructureFirst) {
    // c0 = 2 x0 + x0 x1: the linear term of x0 is folded into the tree.
    auto instance = makeBareModel(2, 1);
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(1)})}});
    setMatrix(*instance, false, {{{0, 2.0}}});
    // The Hessian pattern is asked for before any evaluation, so the recording is already there
    // when the gradients are first wanted. The folded term must still show up once in the
    // derivative, 2 + 5, and once in the value, 6 + 15.
    ASSERT_NE(nullptr, instance->getLagrangianHessianSparsityPattern());
    Vector x = {3.0, 5.0};
    const SparseJacobianMatrix* jacobian =
        instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
    EXPECT_EQ((Vector{2.0 + 5.0, 3.0}), jacobianValues(jacobian));
    EXPECT_EQ(2 * 3.0 + 15.0, instance->calculateAllConstraintFunctionValues(x.data(), nullptr, nullptr, false, 0)[0]);
}

TEST(KyInstanceAD, ATreeAskingForRetapingIsRecordedAgainAtEachNewPoint) {
    for (bool retape : {false, true}) {
        SCOPED_TRACE(retape ? "re-recording asked for" : "one recording");
        auto instance = makeProductModel();
        // The flag sits on the tree of a single row, yet it decides for the recording as a whole,
        // which covers the objective too.
        instance->instanceData->nonlinearExpressions->nl[0]->expressionTree->mustRetape = retape;
        Vector a = {1.0, 2.0};
        Vector b = {3.0, -1.0};
        instance->calculateAllConstraintFunctionGradients(a.data(), nullptr, nullptr, true, 1);
        // Asking again at a without a new point must not record again. With the flag set the count
        // is therefore 2, one for a and one for b, and not 3.
        instance->calculateAllConstraintFunctionGradients(a.data(), nullptr, nullptr, false, 1);
        const SparseJacobianMatrix* jacobian =
            instance->calculateAllConstraintFunctionGradients(b.data(), nullptr, nullptr, true, 1);
        // At b = (3, -1) the row x0 x1 has the derivatives x1 = -1 and x0 = 3. They must be right
        // with a reused recording as well as with a fresh one.
        EXPECT_EQ((Vector{-1.0, 3.0}), jacobianValues(jacobian));
        EXPECT_EQ(retape ? 2 : 1, instance->m_adFunction->recordings());
    }
}

TEST(KyInstanceAD, ZeroOrderValuesAddLinearPartsAndConstants) {
    // Objective -1: tree x1 + 3 (5 at x1 = 2), 2 x0 with x0 = 3, constant 1;
    // objective -2: tree x1 x1; constraint 0: tree x0 x1 plus 4 x2 and constant -1.
    auto instance = makeBareModel(3, 1, 2);
    setObjective(*instance, -1, 1.0, {{0, 2.0}});
    instance->addConstraint(0, "", -kInf, kInf, -1.0);
    // x2 occurs in no tree, so its term cannot come out of the recording and has to be added to
    // the tree's value.
    setMatrix(*instance, false, {{{2, 4.0}}});
    setNonlinear(*instance, {{-1, node<KynLNodePlus>({var(1), num(3)})},
                             {-2, node<KynLNodeTimes>({var(1), var(1)})},
                             {0, node<KynLNodeTimes>({var(0), var(1)})}});
    Vector x = {3.0, 2.0, 0.5};
    // The request names the objectives, but the constraint values are filled by it too. Objective
    // -1 is 5 + 6 + 1 = 12, objective -2 is 2 * 2 = 4, and constraint 0 is 6 + 4 * 0.5 - 1 = 7.
    const double* objectives = instance->calculateAllObjectiveFunctionValues(x.data(), nullptr, nullptr, true, 0);
    EXPECT_EQ(12.0, objectives[0]);
    EXPECT_EQ(4.0, objectives[1]);
    EXPECT_EQ(6.0 + 2.0 - 1.0, instance->m_mdConstraintValues[0]);
}

TEST(KyInstanceAD, APurelyLinearInstanceMakesNoRecording) {
    auto instance = makeSmallModel();
    Vector x = {1.0, 2.0, 1.0};
    const double* values = instance->calculateAllConstraintFunctionValues(x.data(), nullptr, nullptr, true, 0);
    EXPECT_EQ((Vector{3.0, 5.0, 4.0}), Vector(values, values + 3));
    EXPECT_EQ(2.0 - 1.0 + 1.5, instance->m_mdObjectiveValues[0]);
    const SparseJacobianMatrix* jacobian =
        instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
    // For linear rows the Jacobian is just the coefficients, six of them here, whatever x is.
    EXPECT_EQ((Vector{1, 1, 2, 1, 1, 3}), jacobianValues(jacobian));
    // Without a tree there is no Hessian at all: the pattern and the evaluated matrix both come
    // back as null, so a caller has to test for it.
    EXPECT_EQ(nullptr, instance->getLagrangianHessianSparsityPattern());
    Vector objectiveWeights = {1.0, 1.0};
    Vector constraintWeights = {1.0, 1.0, 1.0};
    EXPECT_EQ(nullptr, instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &constraintWeights, true, 2));
    // Checked last, after values, gradients and Hessian have all been requested, since any one of
    // them could have started a recording.
    EXPECT_FALSE(instance->m_bADFunctionMade);
    EXPECT_EQ(nullptr, instance->m_adFunction);
}

// ---------------------------------------------------------------- first order

TEST(KyInstanceAD, TreeEntriesInAscendingVariableOrderInBothSweepModes) {
    // extraRows holds plain node pointers that setNonlinear hands to the instance, so a case can
    // be run only once.
    struct ModeCase {
        const char* name;
        std::vector<std::pair<int, KynLNode*>> extraRows;
        long forwardSweeps;
        long reverseSweeps;
    };
    // x5 x2 in constraint 0; with two more rows over the same two variables
    // the range outgrows the domain and forward sweeps take over.
    std::vector<ModeCase> cases;
    // Only x2 and x5 occur in a tree, so the domain is 2 although the model has six variables. One
    // row needs one forward sweep for the value and one reverse sweep for its derivatives.
    cases.push_back({"reverse: n >= r", {}, 1, 1});
    // Three rows over two variables: one forward sweep for the values and one for each variable
    // make 3, and no reverse sweep is needed.
    cases.push_back({"forward: n < r", {{1, var(2)}, {2, node<KynLNodeSquare>({var(5)})}}, 3, 0});
    for (ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto instance = makeBareModel(6, 3);
        std::vector<std::pair<int, KynLNode*>> rows = {{0, node<KynLNodeTimes>({var(5), var(2)})}};
        rows.insert(rows.end(), c.extraRows.begin(), c.extraRows.end());
        setNonlinear(*instance, rows);
        Vector x = {0, 0, 3.0, 0, 0, 7.0};
        const SparseJacobianMatrix* jacobian =
            instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
        // Entries are sorted by variable even though the tree names x5 first. The derivative by x2
        // is x5 = 7, and the one by x5 is x2 = 3.
        EXPECT_EQ(2, jacobian->indexes[0]);
        EXPECT_EQ(5, jacobian->indexes[1]);
        EXPECT_EQ(7.0, jacobian->values[0]);
        EXPECT_EQ(3.0, jacobian->values[1]);
        EXPECT_EQ(c.forwardSweeps, instance->m_adFunction->forwardSweeps());
        EXPECT_EQ(c.reverseSweeps, instance->m_adFunction->reverseSweeps());
    }
}

TEST(KyInstanceAD, ReverseSweepsOnePerRowOfRowsThatShareVariables) {
    struct SharingCase {
        const char* name;
        // A function rather than a node, so that the tree is built only for the instance that
        // takes it.
        std::function<KynLNode*()> second;
        long reverseSweeps;
    };
    // A reverse sweep seeded with several rows returns the sum of their derivatives for each
    // variable. If two rows both use x1 their parts cannot be told apart, so they need separate
    // sweeps. With {x0, x1} and {x2} each derivative belongs to one row, and one sweep serves
    // both.
    const SharingCase cases[] = {
        {"rows sharing x1 need a sweep each", [] { return node<KynLNodeTimes>({var(1), var(2)}); }, 2},
        {"rows without a common variable share one", [] { return node<KynLNodeSin>({var(2)}); }, 1},
    };
    for (const SharingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto instance = makeBareModel(3, 2);
        setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(1)})}, {1, c.second()}});
        Vector x = {1.0, 2.0, 3.0};
        instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
        EXPECT_EQ(c.reverseSweeps, instance->m_adFunction->reverseSweeps());
    }
}

// Constraint i - 1: x0 x_i for i = 1 .. 200, every row sharing x0. The forward
// sweeps take two colours (x0, the rest) and the Hessian's arrow two more:
// a few sweeps in all, not one or two per row.
TEST(KyInstanceAD, RowsSharingOneVariableTakeAFewSweeps) {
    const int rows = 200;
    auto instance = makeBareModel(rows + 1, rows);
    std::vector<std::pair<int, KynLNode*>> trees;
    for (int i = 1; i <= rows; ++i) trees.push_back({i - 1, node<KynLNodeTimes>({var(0), var(i)})});
    setNonlinear(*instance, trees);
    Vector x(rows + 1);
    // The objective has no tree here, but a multiplier for it is still required.
    Vector objectiveWeights = {1.0};
    Vector multipliers(rows);
    for (int i = 0; i <= rows; ++i) x[i] = 0.5 + i;
    // The multipliers differ from one another, so a value put in the wrong entry is noticed. The
    // one for row 7 is zero, and its entry must still be present, because the structure does not
    // depend on the weights.
    for (int i = 0; i < rows; ++i) multipliers[i] = i - 7.0;
    const SparseHessianMatrix* hessian =
        instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &multipliers, true, 2);
    ASSERT_NE(nullptr, hessian);
    // Row i - 1 contributes the single pair (0, i), whose value is that row's multiplier. The
    // entries thus form the first row of the upper triangle, in column order.
    ASSERT_EQ(rows, hessian->valueCount);
    for (int e = 0; e < rows; ++e) {
        EXPECT_EQ(0, hessian->rowIndexes[e]);
        EXPECT_EQ(e + 1, hessian->columnIndexes[e]);
        EXPECT_EQ(e - 7.0, hessian->values[e]);
    }
    // The Hessian request has filled the Jacobian as well. Row i holds two entries: the derivative
    // by x0, which is x[i + 1], and the derivative by x[i + 1], which is x[0].
    const SparseJacobianMatrix* jacobian = instance->m_jacobianPattern;
    for (int i = 0; i < rows; ++i) {
        EXPECT_EQ(x[i + 1], jacobian->values[2 * i]);
        EXPECT_EQ(x[0], jacobian->values[2 * i + 1]);
    }
    // An upper limit instead of an exact count, so the colouring may change a little. A sweep per
    // row would already need 200.
    EXPECT_LE(sweeps(*instance), 12);
}

// The same rows and one more, the sum of x_j^2 over every variable: that
// dense row takes a reverse sweep of its own instead of a forward colour
// per variable.
TEST(KyInstanceAD, ADenseRowBesideRowsSharingOneVariableTakesOneSweep) {
    const int rows = 200;
    auto instance = makeBareModel(rows + 1, rows + 1);
    std::vector<std::pair<int, KynLNode*>> trees;
    for (int i = 1; i <= rows; ++i) trees.push_back({i - 1, node<KynLNodeTimes>({var(0), var(i)})});
    // The sum has 201 operands, a number known only at run time, so its child array is allocated
    // and filled by hand. The node owns the squares placed in it.
    auto* squares = new KynLNodeSum();
    squares->childCount = rows + 1;
    squares->children = new KynLNode*[rows + 1];
    for (int j = 0; j <= rows; ++j) squares->children[j] = node<KynLNodeSquare>({var(j)});
    trees.push_back({rows, squares});
    setNonlinear(*instance, trees);
    Vector x(rows + 1);
    for (int i = 0; i <= rows; ++i) x[i] = 0.5 + i;
    const SparseJacobianMatrix* jacobian =
        instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
    for (int i = 0; i < rows; ++i) {
        EXPECT_EQ(x[i + 1], jacobian->values[2 * i]);
        EXPECT_EQ(x[0], jacobian->values[2 * i + 1]);
    }
    // The 200 rows before it hold two values each, so the dense row starts at offset 400. Its
    // entry j is the derivative of x_j^2, which is 2 x_j.
    for (int j = 0; j <= rows; ++j) EXPECT_EQ(2 * x[j], jacobian->values[2 * rows + j]);
    // Room for the value sweep, the two forward colours of the short rows and the dense row's
    // reverse sweep. Colouring by variable alone would need 201 colours, as the dense row makes
    // any two variables collide.
    EXPECT_LE(sweeps(*instance), 6);
}

// ---------------------------------------------------------------- second order

TEST(KyInstanceAD, LagrangianHessianOfTheProductModel) {
    auto instance = makeProductModel();
    // The pattern can be had before any point is given, and the evaluation below uses the same
    // entry order.
    const SparseHessianMatrix* pattern = instance->getLagrangianHessianSparsityPattern();
    ASSERT_NE(nullptr, pattern);
    ASSERT_EQ(2, pattern->valueCount);
    EXPECT_EQ((std::vector<int>{0, 1}), asVector(pattern->rowIndexes, 2));
    EXPECT_EQ((std::vector<int>{1, 1}), asVector(pattern->columnIndexes, 2));
    Vector x = {0.5, -1.5};
    Vector objectiveWeights = {2.0};
    Vector constraintWeights = {3.0};
    const SparseHessianMatrix* hessian =
        instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &constraintWeights, true, 2);
    // Entry (0, 1) is the constraint weight 3 times 1, and entry (1, 1) is the objective weight 2
    // times 2.
    EXPECT_EQ((Vector{3.0, 4.0}), asVector(hessian->values, 2));
    // The same order at the same point computes nothing, whatever the weights.
    const long before = sweeps(*instance);
    // A fresh evaluation with weight 7 would put 14 into entry (1, 1). It must stay 4, because
    // without a new point the weights are not compared with those used before. New weights at the
    // same point go through recalculateLagrangianHessian.
    Vector other = {7.0};
    instance->calculateLagrangianHessian(x.data(), &other, &constraintWeights, false, 2);
    instance->getIterateResults(x.data(), nullptr, nullptr, false, 1);
    EXPECT_EQ(before, sweeps(*instance));
    EXPECT_EQ((Vector{3.0, 4.0}), asVector(hessian->values, 2));
    // The Jacobian and the objective gradient come with it.
    EXPECT_EQ((Vector{-1.5, 0.5}), jacobianValues(instance->m_jacobianPattern));
    // The gradient of x1 x1 at x1 = -1.5 is (0, -3), without the weight 2 that went into the
    // Hessian.
    EXPECT_EQ((Vector{0.0, -3.0}), asVector(instance->m_mmdObjectiveGradients[0], 2));
}

// New multipliers at the point taken: only the Hessian's own sweeps run
// again, one forward and one reverse per colour, and it holds the new weights.
TEST(KyInstanceAD, LagrangianHessianForNewMultipliersAtThePointTaken) {
    auto instance = makeProductModel();
    Vector x = {0.5, -1.5};
    Vector objectiveWeights = {2.0};
    Vector constraintWeights = {3.0};
    instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &constraintWeights, true, 2);
    const long before = sweeps(*instance);
    Vector otherObjective = {-1.0};
    Vector otherConstraint = {0.5};
    // A point that must be ignored: the recalculation stays at x. The second derivatives of this
    // model are constant and could not reveal a move, so the last check does it: constraint 0 is
    // 0.5 * -1.5 = -0.75, while here it would be 81.
    Vector elsewhere = {9.0, 9.0};
    const SparseHessianMatrix* hessian =
        instance->recalculateLagrangianHessian(elsewhere.data(), &otherObjective, &otherConstraint);
    // Entry (0, 1) is 0.5 * 1 and entry (1, 1) is -1 * 2.
    EXPECT_EQ((Vector{0.5, -2.0}), asVector(hessian->values, 2));
    // An exact count: one more sweep would mean that values or first derivatives were computed
    // again.
    EXPECT_EQ(2L * instance->m_hessianColoring.columns.colorCount, sweeps(*instance) - before);
    EXPECT_EQ((Vector{-1.5, 0.5}), jacobianValues(instance->m_jacobianPattern));
    EXPECT_EQ(-0.75, instance->calculateAllConstraintFunctionValues(x.data(), nullptr, nullptr, false, 0)[0]);
}

TEST(KyInstanceAD, HessianOfOneRowAndTheLagrangianAfterIt) {
    auto instance = makeProductModel();
    Vector x = {0.5, -1.5};
    // The Hessian of one row uses the pattern of the whole Lagrangian. Objective -1 does not
    // contain x0, so its entry (0, 1) is present with the value 0.
    const SparseHessianMatrix* hessian = instance->calculateHessian(x.data(), -1, true);
    EXPECT_EQ((Vector{0.0, 2.0}), asVector(hessian->values, 2));
    Vector objectiveWeights = {2.0};
    Vector constraintWeights = {3.0};
    // Second-order results are already held for this point, so this call keeps those of the single
    // row and ignores its weights, which would give 3 and 4. To switch from one row's Hessian to
    // the Lagrangian, a caller has to announce a new point or use recalculateLagrangianHessian.
    instance->calculateLagrangianHessian(x.data(), &objectiveWeights, &constraintWeights, false, 2);
    EXPECT_EQ((Vector{0.0, 2.0}), asVector(hessian->values, 2));
    // Announcing the point as new forces the evaluation, even though x is unchanged. Row 0 alone
    // gives 1 at (0, 1) and 0 at (1, 1).
    EXPECT_EQ((Vector{1.0, 0.0}), asVector(instance->calculateHessian(x.data(), 0, true)->values, 2));
}

// ---------------------------------------------------------------- gradients

TEST(KyInstanceAD, ObjectiveGradients) {
    auto instance = makeBareModel(3, 0, 2);
    setObjective(*instance, -2, 0.0, {{0, 4.0}, {2, -1.0}});
    setNonlinear(*instance, {{-1, node<KynLNodeTimes>({var(0), var(1)})}});
    Vector x = {2.0, 5.0, 1.0};
    // Objective gradients are dense, one value per variable of the model, so x2 gets a 0 although
    // objective -1 does not use it.
    EXPECT_EQ((Vector{5.0, 2.0, 0.0}), asVector(instance->calculateObjectiveFunctionGradient(x.data(), -1, true), 3));
    // Without a tree: the linear coefficients, whatever the point.
    EXPECT_EQ((Vector{4.0, 0.0, -1.0}), asVector(instance->calculateObjectiveFunctionGradient(x.data(), -2, true), 3));
    // The array runs from objective -1 downwards: all[0] is the one with the tree and all[1] the
    // linear one.
    double** all = instance->calculateAllObjectiveFunctionGradients(x.data(), nullptr, nullptr, true, 1);
    EXPECT_EQ((Vector{5.0, 2.0, 0.0}), asVector(all[0], 3));
    EXPECT_EQ((Vector{4.0, 0.0, -1.0}), asVector(all[1], 3));
}

TEST(KyInstanceAD, ConstraintGradientIsANewVectorOfTheRow) {
    auto instance = makeBareModel(4, 4);
    setNonlinear(*instance, {{3, node<KynLNodeTimes>({var(3), var(1)})}});
    // Rows 0 to 2 are empty. Row 3 adds 2 x0, a variable its tree does not use, so the gradient
    // has to merge both sources.
    setMatrix(*instance, false, {{}, {}, {}, {{0, 2.0}}});
    Vector x = {1.0, 2.0, 0.0, 4.0};
    // The caller owns the returned vector and has to delete it, which the unique_ptr does.
    std::unique_ptr<SparseVector> gradient(instance->calculateConstraintFunctionGradient(x.data(), 3, true));
    ASSERT_EQ(3, gradient->count);
    EXPECT_TRUE(gradient->ownsArrays);
    // The linear x0 and the tree's x1 and x3 come out in ascending order, with the values 2, x3 =
    // 4 and x1 = 2.
    EXPECT_EQ((std::vector<int>{0, 1, 3}), asVector(gradient->indexes, 3));
    EXPECT_EQ((Vector{2.0, 4.0, 2.0}), asVector(gradient->values, 3));
}

// The orders in which Ipopt asks: no result may come from another point.
TEST(KyInstanceAD, NoStaleResultsInTheCallbackOrders) {
    auto instance = makeProductModel();
    Vector a = {0.5, -1.5};
    Vector b = {2.0, 3.0};
    Vector objectiveWeights = {1.0};
    Vector constraintWeights = {1.0};
    {
        SCOPED_TRACE("Jacobian, then the gradient at the same new point");
        instance->calculateAllConstraintFunctionGradients(b.data(), nullptr, nullptr, true, 1);
        // The Jacobian request has already taken b, so the caller may say that the point is not
        // new and must get the gradient there: 2 * 3 = 6 for x1.
        const double* gradient = instance->calculateObjectiveFunctionGradient(b.data(), nullptr, nullptr, -1, false, 1);
        EXPECT_EQ((Vector{0.0, 6.0}), asVector(gradient, 2));
    }
    {
        SCOPED_TRACE("everything at a, the gradient at the new point b, then the Jacobian without a new point");
        instance->calculateLagrangianHessian(a.data(), &objectiveWeights, &constraintWeights, true, 2);
        // Only the gradient is told about b. It has to drop what was stored for a, or the
        // following requests, which announce no new point, would return the Jacobian (-1.5, 0.5)
        // and the value -0.75 of a.
        instance->calculateObjectiveFunctionGradient(b.data(), nullptr, nullptr, -1, true, 1);
        const SparseJacobianMatrix* jacobian =
            instance->calculateAllConstraintFunctionGradients(b.data(), nullptr, nullptr, false, 1);
        EXPECT_EQ((Vector{3.0, 2.0}), jacobianValues(jacobian));
        EXPECT_EQ(6.0, instance->calculateAllConstraintFunctionValues(b.data(), nullptr, nullptr, false, 0)[0]);
    }
    {
        SCOPED_TRACE("a stored gradient is returned at its own point without a sweep");
        instance->calculateLagrangianHessian(a.data(), &objectiveWeights, &constraintWeights, true, 2);
        const long before = sweeps(*instance);
        const double* gradient = instance->calculateObjectiveFunctionGradient(a.data(), nullptr, nullptr, -1, false, 1);
        EXPECT_EQ((Vector{0.0, -3.0}), asVector(gradient, 2));
        // The values at a were computed on the way to the Hessian, so reading them costs no sweep
        // either.
        instance->calculateAllObjectiveFunctionValues(a.data(), nullptr, nullptr, false, 0);
        EXPECT_EQ(before, sweeps(*instance));
    }
}

// f = x0 x1 x1 + 3 x0 + 1 and c0 = x0 x1 + 2 x1 - 1: every result depends on the point.
std::unique_ptr<KyInstance> makePointModel() {
    auto instance = makeBareModel(2, 1);
    setObjective(*instance, -1, 1.0, {{0, 3.0}});
    instance->addConstraint(0, "", -kInf, kInf, -1.0);
    setMatrix(*instance, false, {{{1, 2.0}}});
    // The trees make the Hessian depend on the point as well: with unit weights its entries are 2
    // x1 + 1 at (0, 1) and 2 x0 at (1, 1). In the product model they are constant, so a stale
    // Hessian would go unnoticed there.
    setNonlinear(*instance, {{-1, node<KynLNodeTimes>({var(0), node<KynLNodeTimes>({var(1), var(1)})})},
                             {0, node<KynLNodeTimes>({var(0), var(1)})}});
    return instance;
}

// One request of a caller and what it must give at x.
struct PointRequest {
    // ask makes the call on an instance, with the point and whether it is new, and copies the
    // answer out. at computes the same quantity from the formulas above, so it shares no code with
    // the instance.
    std::function<Vector(KyInstance&, double*, bool)> ask;
    std::function<Vector(const Vector&)> at;
};

const std::map<std::string, PointRequest>& pointRequests() {
    // Built on first use and then shared by all orders. The requests hold no state, since the
    // instance is passed in each time.
    static const std::map<std::string, PointRequest> requests{
        {"gradient", {[](KyInstance& i, double* x, bool fresh) {
                          return asVector(i.calculateObjectiveFunctionGradient(x, nullptr, nullptr, -1, fresh, 1), 2);
                      },
                      [](const Vector& x) { return Vector{x[1] * x[1] + 3, 2 * x[0] * x[1]}; }}},
        {"plain gradient", {[](KyInstance& i, double* x, bool fresh) {
                                return asVector(i.calculateObjectiveFunctionGradient(x, -1, fresh), 2);
                            },
                            [](const Vector& x) { return Vector{x[1] * x[1] + 3, 2 * x[0] * x[1]}; }}},
        {"Jacobian", {[](KyInstance& i, double* x, bool fresh) {
                          return jacobianValues(i.calculateAllConstraintFunctionGradients(x, nullptr, nullptr, fresh, 1));
                      },
                      [](const Vector& x) { return Vector{x[1], x[0] + 2}; }}},
        {"constraint gradient", {[](KyInstance& i, double* x, bool fresh) {
                                     std::unique_ptr<SparseVector> row(i.calculateConstraintFunctionGradient(x, 0, fresh));
                                     // The copy is made before row goes out of scope and frees the
                                     // vector.
                                     return asVector(row->values, row->count);
                                 },
                                 [](const Vector& x) { return Vector{x[1], x[0] + 2}; }}},
        {"Lagrangian Hessian", {[](KyInstance& i, double* x, bool fresh) {
                                    // Both weights are 1, so the expected entries are the plain
                                    // sum of the objective's and the constraint's second
                                    // derivatives.
                                    const Vector one = {1.0};
                                    return asVector(i.calculateLagrangianHessian(x, &one, &one, fresh, 2)->values, 2);
                                },
                                [](const Vector& x) { return Vector{2 * x[1] + 1, 2 * x[0]}; }}},
        {"objective Hessian", {[](KyInstance& i, double* x, bool fresh) {
                                   // Row -1 alone, so the 1 that x0 x1 adds to the first entry of
                                   // the Lagrangian is missing here.
                                   return asVector(i.calculateHessian(x, -1, fresh)->values, 2);
                               },
                               [](const Vector& x) { return Vector{2 * x[1], 2 * x[0]}; }}},
        {"objective by the trees", {[](KyInstance& i, double* x, bool fresh) {
                                        // The overload without multipliers and order evaluates the
                                        // trees instead of the recording, so it reaches the point
                                        // by another road than the "objective" request below.
                                        return asVector(i.calculateAllObjectiveFunctionValues(x, fresh), 1);
                                    },
                                    [](const Vector& x) { return Vector{x[0] * x[1] * x[1] + 3 * x[0] + 1}; }}},
        {"constraint by the trees", {[](KyInstance& i, double* x, bool fresh) {
                                         return asVector(i.calculateAllConstraintFunctionValues(x, fresh), 1);
                                     },
                                     [](const Vector& x) { return Vector{x[0] * x[1] + 2 * x[1] - 1}; }}},
        {"objective row", {[](KyInstance& i, double* x, bool fresh) { return Vector{i.calculateFunctionValue(-1, x, fresh)}; },
                           [](const Vector& x) { return Vector{x[0] * x[1] * x[1] + 3 * x[0] + 1}; }}},
        {"constraint row", {[](KyInstance& i, double* x, bool fresh) { return Vector{i.calculateFunctionValue(0, x, fresh)}; },
                            [](const Vector& x) { return Vector{x[0] * x[1] + 2 * x[1] - 1}; }}},
        {"objective", {[](KyInstance& i, double* x, bool fresh) {
                           return asVector(i.calculateAllObjectiveFunctionValues(x, nullptr, nullptr, fresh, 0), 1);
                       },
                       [](const Vector& x) { return Vector{x[0] * x[1] * x[1] + 3 * x[0] + 1}; }}},
        {"constraint", {[](KyInstance& i, double* x, bool fresh) {
                            return asVector(i.calculateAllConstraintFunctionValues(x, nullptr, nullptr, fresh, 0), 1);
                        },
                        [](const Vector& x) { return Vector{x[0] * x[1] + 2 * x[1] - 1}; }}},
    };
    return requests;
}

// The first request of each order says the point is new, the others do
// not: each must give its result at that point, whichever road reached the
// point first, both where values come from the sweeps and from the trees.
TEST(KyInstanceAD, EveryResultIsOfThePointInEveryCallOrder) {
    // No order asks for both Hessians, because the second one would be answered with the stored
    // values of the first.
    const std::vector<std::vector<std::string>> orders = {
        {"gradient", "objective by the trees", "constraint by the trees"},
        {"gradient", "objective", "constraint"},
        {"plain gradient", "objective row", "constraint row"},
        {"Jacobian", "objective by the trees", "objective"},
        {"constraint gradient", "objective row", "gradient"},
        {"Lagrangian Hessian", "objective by the trees", "constraint by the trees", "gradient"},
        {"objective Hessian", "objective", "constraint", "Jacobian"},
        {"objective by the trees", "gradient", "Jacobian", "Lagrangian Hessian"},
        {"constraint", "plain gradient", "constraint gradient", "objective by the trees"},
        {"constraint by the trees", "gradient", "objective", "constraint row"},
        {"objective row", "constraint by the trees", "Jacobian", "constraint"},
        {"constraint row", "plain gradient", "objective row"},
    };
    // Short binary fractions, so products and sums come out exact in double and the results can be
    // compared with plain equality.
    const std::vector<Vector> points = {{0.5, -1.5}, {2.0, 3.0}, {-1.0, 0.25}};
    for (bool valuesFromTrees : {false, true})
        for (const auto& order : orders) {
            // One instance serves all three points of an order, so results of the previous point
            // are there to be returned by mistake. A new order starts from a fresh one.
            auto instance = makePointModel();
            instance->m_bValuesFromTrees = valuesFromTrees;
            // x is a copy because the requests take a pointer to non-const values.
            for (Vector x : points)
                for (std::size_t k = 0; k < order.size(); ++k) {
                    // at() throws for an unknown name, so a misspelled request fails the test
                    // instead of being skipped.
                    const PointRequest& request = pointRequests().at(order[k]);
                    EXPECT_EQ(request.at(x), request.ask(*instance, x.data(), k == 0))
                        << order[k] << " at (" << x[0] << ", " << x[1] << "), request " << k << " after " << order[0]
                        << (valuesFromTrees ? ", values from the trees" : "");
                }
        }
}

// Without a new point a value missing at the point taken is computed there,
// not at the x passed.
TEST(KyInstanceAD, ValuesWithoutANewPointAreOfThePointTaken) {
    auto instance = makePointModel();
    Vector x = {2.0, 3.0};
    Vector other = {5.0, 7.0};
    instance->calculateObjectiveFunctionGradient(x.data(), nullptr, nullptr, -1, true, 1);
    // Gives 2 * 9 + 6 + 1 = 25, the objective at (2, 3). At the x passed it would be 5 * 49 + 15 +
    // 1 = 261.
    EXPECT_EQ(2.0 * 9 + 6 + 1, instance->calculateAllObjectiveFunctionValues(other.data(), false)[0]);
    // The constraint at (2, 3) is 6 + 6 - 1 = 11. The Jacobian that follows is (x1, x0 + 2) = (3,
    // 4) at the same point.
    EXPECT_EQ(6.0 + 6 - 1, instance->calculateFunctionValue(0, other.data(), false));
    EXPECT_EQ((Vector{3.0, 4.0}),
              jacobianValues(instance->calculateAllConstraintFunctionGradients(other.data(), nullptr, nullptr, false, 1)));
}

// ---------------------------------------------------------------- refusals

TEST(KyInstanceAD, OrderGuardsAndRefusals) {
    // Two objectives and one constraint, so the vector one is too short for the objectives and
    // none is too short for the constraints.
    auto instance = makeBareModel(2, 1, 2);
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(0), var(1)})}, {-1, node<KynLNodeTimes>({var(1), var(1)})}});
    Vector x = {1.0, 2.0};
    Vector one = {1.0};
    Vector two = {1.0, 1.0};
    Vector none;
    instance->initForAlgDiff();
    // The recording is made directly and no evaluation follows it. No Taylor coefficients are
    // available yet, which the first cases rely on to be refused.
    instance->createKyADFun(x);
    struct GuardCase {
        const char* text;
        std::function<void()> call;
    };
    // The calls share one instance. As each is refused before any sweep, none of them supplies
    // coefficients that would let a later case through.
    const GuardCase cases[] = {
        {"trying to calculate a p order forward when p-1 Taylor coefficient not available",
         [&] { instance->forwardAD(1, x); }},
        {"reverseAD must have p >= 1", [&] { instance->reverseAD(0, two); }},
        {"trying to calculate a p order reverse when p-1 Taylor coefficient not available",
         [&] { instance->reverseAD(1, two); }},
        {"Derivative should be order 0, 1, or 2", [&] { instance->getIterateResults(x.data(), nullptr, nullptr, true, 3); }},
        {"must have a multiplier for the objective function even if zero when calling getSecondOrderResults",
         [&] { instance->getSecondOrderResults(x.data(), nullptr, &one); }},
        {"cannot have a null vector of lagrange multipliers when calling getSecondOrderResults -- okay if  zero",
         [&] { instance->getSecondOrderResults(x.data(), &two, nullptr); }},
        {"must have one multiplier for each objective function when calling getSecondOrderResults",
         [&] { instance->calculateLagrangianHessian(x.data(), &one, &one, true, 2); }},
        {"must have one lagrange multiplier for each constraint when calling getSecondOrderResults",
         [&] { instance->calculateLagrangianHessian(x.data(), &two, &none, true, 2); }},
        {"When calling calculateObjectiveFunctionGradient highestOrder should be 1 or 2",
         [&] { instance->calculateObjectiveFunctionGradient(x.data(), nullptr, nullptr, -1, true, 0); }},
        {"invalid index passed to calculateObjectiveFunctionGradient",
         [&] { instance->calculateObjectiveFunctionGradient(x.data(), -3, true); }},
        {"invalid index passed to calculateObjectiveFunctionGradient",
         [&] { instance->calculateObjectiveFunctionGradient(x.data(), nullptr, nullptr, 0, true, 1); }},
        {"When calling calculateAllObjectiveFunctionGradients highestOrder should be 1 or 2",
         [&] { instance->calculateAllObjectiveFunctionGradients(x.data(), nullptr, nullptr, true, 0); }},
        {"When calling calculateConstraintFunctionGradient highestOrder should be 1 or 2",
         [&] { instance->calculateConstraintFunctionGradient(x.data(), nullptr, nullptr, 0, true, 0); }},
        {"invalid index passed to calculateConstraintFunctionGrad",
         [&] { instance->calculateConstraintFunctionGradient(x.data(), 1, true); }},
        {"invalid index passed to calculateConstraintFunctionGrad",
         [&] { instance->calculateConstraintFunctionGradient(x.data(), nullptr, nullptr, -1, true, 1); }},
        {"When calling calculateAllConstraintFunctionGradients highestOrder should be 1 or 2",
         [&] { instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 0); }},
        {"When calling calculateLagrangianHessian highestOrder should be 2",
         [&] { instance->calculateLagrangianHessian(x.data(), &two, &one, true, 1); }},
        {"invalid index passed to calculateHessian", [&] { instance->calculateHessian(x.data(), -3, true); }},
        {"invalid index passed to calculateHessian", [&] { instance->calculateHessian(x.data(), 1, true); }},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.text);
        const long before = sweeps(*instance);
        EXPECT_EQ(c.text, failureText(c.call));
        EXPECT_EQ(before, sweeps(*instance)) << "refused before any sweep";
    }
    // Order 0 is now available, which is enough for a reverse sweep of order 1 but not of order 2,
    // which needs the first-order coefficients.
    instance->forwardAD(0, x);
    EXPECT_EQ("trying to calculate a p order reverse when p-1 Taylor coefficient not available",
              failureText([&] { instance->reverseAD(2, two); }));
    // With order 0 in place a first-order forward sweep is accepted. It returns one value per row
    // with a tree, which are constraint 0 and objective -1. Objective -2 has none and is not
    // counted.
    EXPECT_EQ(2u, instance->forwardAD(1, {1.0, 0.0}).size());
}

TEST(KyInstanceAD, ATreeThatCannotBeRecordedFailsEveryEvaluationWithItsText) {
    auto instance = makeBareModel(2, 1);
    setNonlinear(*instance, {{0, node<KynLNodePlus>({var(0), node<KynLNodeMax>({var(0), var(1)})})}});
    Vector x = {1.0, 2.0};
    const char* text = "Max operator not supported by current Algorithmic Differentiation implementation";
    EXPECT_EQ(text, failureText([&] { instance->calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1); }));
    // A failed recording must not be marked as made. The next request then tries again and fails
    // with the same text, instead of working on a half-built recording.
    EXPECT_FALSE(instance->m_bADFunctionMade);
    EXPECT_EQ(text, failureText([&] { instance->getLagrangianHessianSparsityPattern(); }));
    // This value does not need the recording: 1 + max(1, 2) = 3.
    EXPECT_EQ(3.0, instance->calculateFunctionValue(0, x.data(), true)) << "the trees still evaluate";
}

// min x0^2 + 2 x0 + 3 x0, the linear part given as two entries of x0: every
// view of the objective sums them.
TEST(KyInstanceAD, DuplicateObjectiveEntriesAddUpInEveryView) {
    auto instance = makeBareModel(1, 0, 0);
    // The two entries together mean 5 x0. If the later one replaced the earlier, the linear part
    // would be 3 x0 and each check below would miss by the share of 2 x0.
    setOneObjective(*instance, "", 0, {{0, 2}, {0, 3}});
    setNonlinear(*instance, {{-1, node<KynLNodeSquare>({var(0)})}});
    double x[] = {-1.5};
    // At x0 = -1.5 the square gives 2.25 and the linear part 5 * -1.5 = -7.5. The next check asks
    // for the same number through the recording.
    EXPECT_EQ(instance->calculateFunctionValue(-1, x, true), 2.25 - 7.5);
    EXPECT_EQ(instance->calculateAllObjectiveFunctionValues(x, nullptr, nullptr, true, 0)[0], 2.25 - 7.5);
    EXPECT_EQ(instance->getDenseObjectiveCoefficients()[0][0], 5.0);
    // The tree gives 2 * -1.5 = -3 and the summed coefficients give 5, so the slope is 2 in both
    // overloads.
    EXPECT_EQ(instance->calculateObjectiveFunctionGradient(x, -1, true)[0], -3.0 + 5.0);
    EXPECT_EQ(instance->calculateObjectiveFunctionGradient(x, nullptr, nullptr, -1, true, 1)[0], -3.0 + 5.0);
}

} // namespace
