/*
 * Evaluates small nonlinear instances at hand-picked points and checks the values and the errors
 * that come back. The two builders combine a linear part, a constant and an expression tree, so a
 * wrong result shows that one of these was dropped. The last argument of the calculate calls says
 * whether the point is new: with false the instance answers from what it stored, without looking
 * at x.
 */
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

namespace {

// min x0 * x0 + 3 x0 + x1 + 2 over two variables, one constraint
// c0 = x0 (no tree).
std::unique_ptr<KyInstance> objectiveModel() {
    auto instance = makeBareModel(2, 1, 0);
    setOneObjective(*instance, "f", 2, {{0, 3}, {1, 1}});
    setRowMajorMatrix(*instance, {{{0, 1}}});
    // Row numbers below zero name objectives, -1 being the first, and rows from 0 up name
    // constraints.
    setNonlinear(*instance, {{-1, node<KynLNodeTimes>({var(0), var(0)})}});
    return instance;
}

// c0 = 2 x1 + 4 x3 + x1 * x2 - 1 over four variables.
std::unique_ptr<KyInstance> constraintModel() {
    auto instance = makeBareModel(4, 1);
    // The bare model already gave c0 the constant 0; defining it again brings in the -1. At (0, 1,
    // 3, 2) the sum is 2 + 8 + 3 - 1 = 12.
    instance->addConstraint(0, "c0", -kInf, kInf, -1);
    setRowMajorMatrix(*instance, {{{1, 2}, {3, 4}}});
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(1), var(2)})}});
    return instance;
}

TEST(KyInstanceTreeValues, ObjectiveValueIsStoredForTheSamePoint) {
    auto instance = objectiveModel();
    double x[] = {2, 5};
    EXPECT_EQ(instance->calculateFunctionValue(-1, x, true), 17);
    EXPECT_EQ(instance->m_mdObjectiveValues[0], 17);
    double other[] = {7, 7};
    // At (7, 7) the true value is 79, so 17 can only be the stored one.
    EXPECT_EQ(instance->calculateFunctionValue(-1, other, false), 17);
    EXPECT_EQ(instance->calculateFunctionValue(-1, other, true), 49 + 21 + 7 + 2);
}

TEST(KyInstanceTreeValues, ConstraintValueIsStoredForTheSamePoint) {
    auto instance = constraintModel();
    double x[] = {0, 1, 3, 2};
    EXPECT_EQ(instance->calculateFunctionValue(0, x, true), 12);
    double other[] = {1, 1, 1, 1};
    EXPECT_EQ(instance->calculateFunctionValue(0, other, false), 12);
    EXPECT_EQ(instance->calculateAllConstraintFunctionValues(other, false)[0], 12);
    EXPECT_EQ(instance->calculateAllConstraintFunctionValues(other, true)[0], 2 + 4 + 1 - 1);
}

TEST(KyInstanceTreeValues, NoValueBeforeTheFirstPoint) {
    auto instance = constraintModel();
    double x[] = {0, 1, 3, 2};
    // NaN marks a value that was never computed, which a stored 0 could not do.
    EXPECT_TRUE(std::isnan(instance->calculateFunctionValue(0, x, false)));
    EXPECT_TRUE(std::isnan(instance->calculateAllObjectiveFunctionValues(x, false)[0]));
}

TEST(KyInstanceTreeValues, AllValuesAtOnce) {
    auto instance = makeBareModel(2, 2, 2);
    instance->addConstraint(1, "", -kInf, kInf, 10);
    // Objective -2 gets x1 squared, 3 * 3 = 9, and c0 gets 3 * x0 = 6. Objective -1 and c1 have no
    // tree and yield just their constants, 0 and 10.
    setNonlinear(*instance, {{-2, node<KynLNodeSquare>({var(1)})}, {0, var(0, 3)}});
    double x[] = {2, 3};
    double* objectives = instance->calculateAllObjectiveFunctionValues(x, true);
    EXPECT_EQ(asVector(objectives, 2), (std::vector<double>{0, 9}));
    EXPECT_EQ(instance->m_mdObjectiveValues, objectives);
    EXPECT_EQ(asVector(instance->calculateAllConstraintFunctionValues(x, true), 2), (std::vector<double>{6, 10}));
    // A pretended earlier order 2 must be dropped by the call, even though the point is not new.
    instance->m_iHighestOrderEvaluated = 2;
    instance->calculateAllObjectiveFunctionValues(x, false);
    EXPECT_EQ(instance->m_iHighestOrderEvaluated, -1);
}

TEST(KyInstanceTreeValues, RowOutsideTheInstanceFails) {
    auto instance = objectiveModel();
    double x[] = {0, 0};
    const std::vector<std::pair<int, std::string>> cases = {
        {-2, "objective function index not valid in KyInstance::calculateFunctionValue"},
        {std::numeric_limits<int>::min(), "objective function index not valid in KyInstance::calculateFunctionValue"},
        {1, "constraint index not valid in KyInstance::calculateFunctionValue"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureText([&] { instance->calculateFunctionValue(c.first, x, true); }), c.second) << c.first;
}

TEST(KyInstanceTreeValues, SetUpRunsOnce) {
    auto instance = makeBareModel(4, 2);
    // The tree uses variables 3 and 1, the quadratic term 2 and 1: three distinct ones, hence
    // three domain entries for four variables.
    setNonlinear(*instance, {{0, node<KynLNodeTimes>({var(3), var(1)})}});
    setQuadratic(*instance, {{-1, 2, 2, 1}});
    instance->instanceData->nonlinearExpressions->nl[0]->expressionTree->mustRetape = true;
    ASSERT_TRUE(instance->initForAlgDiff());
    ASSERT_TRUE(instance->initForAlgDiff());
    EXPECT_EQ(instance->m_vdDomainUnitVector, std::vector<double>(3, 0.0));
    EXPECT_EQ(instance->m_vdRangeUnitVector, std::vector<double>(2, 0.0));
    EXPECT_TRUE(instance->m_bMustRetape);
    EXPECT_NE(instance->m_mmdObjectiveGradients, nullptr);

    auto linear = makeSmallModel();
    ASSERT_TRUE(linear->initForAlgDiff());
    EXPECT_TRUE(linear->m_vdDomainUnitVector.empty());
    EXPECT_TRUE(linear->m_vdRangeUnitVector.empty());
    EXPECT_FALSE(linear->m_bMustRetape);
}

}  // namespace
