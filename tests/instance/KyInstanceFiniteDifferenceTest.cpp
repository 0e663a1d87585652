// Derivatives by automatic differentiation against central finite
// differences, on random smooth instances (trees of every differentiable
// kind, linear parts folded into the trees, quadratic terms) at several
// hundred random points.
#include "instance/KyNonlinearTestModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Vector = std::vector<double>;

const int kVariables = 6;
const int kConstraints = 3;
const int kObjectives = 2;
const int kInstances = 12;
const int kPointsPerInstance = 25;
// Steps of h and h / 2 are taken from this value. After extrapolation the truncation error is of
// order h^4 = 1e-16 times a fifth derivative, so rounding, roughly 1e-16 / h = 1e-12 relative to
// the function's size, stays well below kTolerance too. A much smaller step would let rounding
// grow.
const double kStep = 1e-4;
const double kTolerance = 1e-6;

// Random trees whose values stay moderate for variables in [0.5, 1.5].
class TreeMaker {
public:
    explicit TreeMaker(std::mt19937& rng) : rng(rng) {}

    // Recursion ends because each case passes on depth - 1 and depth 0 yields a leaf: a constant
    // one time in four, otherwise a variable. Operands with a restricted domain (divisors, power
    // bases, arguments of sqrt and ln) come from positive(), so a new kind with such an operand
    // has to use it as well.
    KynLNode* any(int depth) {
        if (depth == 0) return pick(4) == 0 ? num(uniform(-2, 2)) : variable();
        const int d = depth - 1;
        switch (pick(15)) {
        case 0: return node<KynLNodePlus>({any(d), any(d)});
        case 1: return node<KynLNodeMinus>({any(d), any(d)});
        case 2: return node<KynLNodeTimes>({any(d), any(d)});
        case 3: return node<KynLNodeDivide>({any(d), positive(d)});
        // Whole exponents from -3 to 4, which include 0 and 1, where derivatives of a power
        // degenerate. The next two cases cover fractional exponents and exponents that depend on
        // variables; these need a base above 0.
        case 4: return node<KynLNodePower>({positive(d), num(pick(8) - 3)});
        case 5: return node<KynLNodePower>({positive(d), num(uniform(-1.5, 2.5))});
        case 6: return node<KynLNodePower>({positive(d), pick(2) ? variable() : any(d)});
        case 7: return node<KynLNodeSquare>({any(d)});
        case 8: return node<KynLNodeSqrt>({positive(d)});
        case 9: return node<KynLNodeLn>({positive(d)});
        // The sine bounds the argument to [-1, 1], so the exponential stays between 1/e and e
        // however large the inner tree gets.
        case 10: return node<KynLNodeExp>({node<KynLNodeSin>({any(d)})});
        case 11: return node<KynLNodeSin>({any(d)});
        case 12: return node<KynLNodeCos>({any(d)});
        case 13: return node<KynLNodeErf>({any(d)});
        default: // away from 0 on either side
            // The argument is at least 0.5 in magnitude, so no difference step crosses the kink at
            // 0, and the random sign exercises both branches.
            return node<KynLNodeAbs>({node<KynLNodeTimes>({num(pick(2) ? 1.0 : -1.0), positive(d)})});
        }
    }

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

private:
    // In [0.5, 1.5].
    KynLNode* positive(int depth) {
        // Adding 0.5 to a square keeps the result at 0.5 or more for every input. The sine caps it
        // at 1.5 for depth above 0; a leaf is not capped, for example 2*x at x = 1.5 gives 9 + 0.5
        // = 9.5.
        KynLNode* inner = depth == 0 ? variable() : node<KynLNodeSin>({any(depth - 1)});
        return node<KynLNodePlus>({node<KynLNodeSquare>({inner}), num(0.5)});
    }

    KynLNode* variable() { return var(pick(kVariables), pick(2) ? 1.0 : uniform(-2, 2)); }

    // Held by reference, so that several makers on one generator continue a single stream of draws
    // instead of repeating each other. The generator must outlive the maker.
    std::mt19937& rng;
};

std::unique_ptr<KyInstance> makeRandomInstance(std::mt19937& rng) {
    TreeMaker trees(rng);
    auto instance = makeBareModel(kVariables, kConstraints, kObjectives);
    for (int k = 0; k < kObjectives; ++k) {
        SparseVector coefficients(2);
        for (int e = 0; e < 2; ++e) {
            // Entry 0 falls on variables 0 to 2 and entry 1 on 3 to 5, so the two indexes are
            // distinct and ascending without a check. The constraint rows below use the same
            // scheme.
            coefficients.indexes[e] = 3 * e + trees.pick(3);
            coefficients.values[e] = trees.uniform(-3, 3);
        }
        instance->addObjective(-k - 1, "", "min", trees.uniform(-1, 1), 1.0, &coefficients);
    }
    std::vector<std::vector<std::pair<int, double>>> rows(kConstraints);
    for (auto& row : rows)
        for (int e = 0; e < 2; ++e) row.push_back({3 * e + trees.pick(3), trees.uniform(-3, 3)});
    setMatrix(*instance, false, rows);
    std::vector<std::pair<int, KynLNode*>> expressions;
    // Objectives are the negative rows, -1 for the first and -2 for the second, so the loop runs
    // from -2 to 2. Constraint 1 is skipped and gets its nonlinear part from setQuadratic alone.
    for (int row = -kObjectives; row < kConstraints; ++row)
        if (row != 1) expressions.push_back({row, trees.any(3)}); // constraint 1: quadratic terms only
    setNonlinear(*instance, expressions);
    // One term goes to constraint 1, which has no tree, and one to objective -1, which has one.
    // The two variables of a term may coincide, which gives a square.
    setQuadratic(*instance, {{1, trees.pick(kVariables), trees.pick(kVariables), trees.uniform(-2, 2)},
                             {-1, trees.pick(kVariables), trees.pick(kVariables), trees.uniform(-2, 2)}});
    return instance;
}

// Central differences of f along a shift, steps h and h / 2 combined
// (Richardson) so that the error falls with h^4: deep trees have large
// higher derivatives.
template <class Result, class F>
Result extrapolatedDifference(F f) {
    auto central = [&](double h) {
        // f returns a whole vector, so one pair of evaluations differentiates all components at
        // once. The upper value doubles as the result buffer.
        Result above = f(h);
        const Result below = f(-h);
        for (std::size_t i = 0; i < above.size(); ++i) above[i] = (above[i] - below[i]) / (2 * h);
        return above;
    };
    Result fine = central(kStep / 2);
    const Result coarse = central(kStep);
    // Halving h quarters the h^2 error term, so this combination cancels it. For f(h) = h^3 the
    // coarse quotient is h^2 and the fine one h^2 / 4, and (4 * h^2 / 4 - h^2) / 3 = 0 is the
    // exact derivative.
    for (std::size_t i = 0; i < fine.size(); ++i) fine[i] = (4 * fine[i] - coarse[i]) / 3;
    return fine;
}

Vector shifted(Vector x, int j, double shift) {
    x[j] += shift;
    return x;
}

// The difference quotient of a row's value along variable j.
double centralDifference(KyInstance& instance, int row, const Vector& x, int j) {
    return extrapolatedDifference<Vector>([&](double h) {
        Vector at = shifted(x, j, h);
        return Vector{instance.calculateFunctionValue(row, at.data(), true)};
    })[0];
}

// The tolerance is absolute for values up to 1 and relative above: 2000 against 2000.001 passes,
// since 0.001 is below about 0.002. A NaN on either side fails, because the comparison with it is
// false.
void expectClose(double expected, double actual, const char* what, int i, int j) {
    const double scale = std::max({1.0, std::fabs(expected), std::fabs(actual)});
    EXPECT_LE(std::fabs(expected - actual), kTolerance * scale)
        << what << " (" << i << ", " << j << "): difference quotient " << expected << ", AD " << actual;
}

// Dense Jacobian by AD: every entry of the structure, linear-only included.
std::vector<Vector> jacobianAt(KyInstance& instance, Vector x) {
    const SparseJacobianMatrix* jacobian =
        instance.calculateAllConstraintFunctionGradients(x.data(), nullptr, nullptr, true, 1);
    std::vector<Vector> dense(kConstraints, Vector(kVariables, 0.0));
    // Row i owns the entries from starts[i] up to, but not including, starts[i + 1]; variables
    // without an entry stay 0 in the dense copy.
    for (int i = 0; i < kConstraints; ++i)
        for (int e = jacobian->starts[i]; e < jacobian->starts[i + 1]; ++e)
            dense[i][jacobian->indexes[e]] += jacobian->values[e];
    return dense;
}

// The gradient of the weighted sum of all rows by AD first derivatives.
Vector lagrangianGradient(KyInstance& instance, Vector x, const Vector& objectiveWeights,
                          const Vector& constraintWeights) {
    const std::vector<Vector> jacobian = jacobianAt(instance, x);
    double** gradients = instance.calculateAllObjectiveFunctionGradients(x.data(), nullptr, nullptr, false, 1);
    Vector sum(kVariables, 0.0);
    for (int j = 0; j < kVariables; ++j) {
        for (int k = 0; k < kObjectives; ++k) sum[j] += objectiveWeights[k] * gradients[k][j];
        for (int i = 0; i < kConstraints; ++i) sum[j] += constraintWeights[i] * jacobian[i][j];
    }
    return sum;
}

void checkFirstDerivatives(KyInstance& instance, const Vector& x) {
    const std::vector<Vector> jacobian = jacobianAt(instance, x);
    for (int i = 0; i < kConstraints; ++i)
        for (int j = 0; j < kVariables; ++j)
            expectClose(centralDifference(instance, i, x, j), jacobian[i][j], "Jacobian", i, j);
    Vector at = x;
    double** gradients = instance.calculateAllObjectiveFunctionGradients(at.data(), nullptr, nullptr, true, 1);
    for (int k = 0; k < kObjectives; ++k) {
        // Copied before the loop, because centralDifference evaluates the same instance at other
        // points and the gradient at x must not depend on what that does to the instance's arrays.
        const Vector gradient(gradients[k], gradients[k] + kVariables);
        for (int j = 0; j < kVariables; ++j)
            expectClose(centralDifference(instance, -k - 1, x, j), gradient[j], "objective gradient", k, j);
    }
}

// Differences the AD gradient of the weighted sum instead of its values, which avoids second
// differences and their larger rounding error. It therefore relies on first derivatives, which the
// test checks beforehand at the same point.
void checkLagrangianHessian(KyInstance& instance, const Vector& x, std::mt19937& rng) {
    TreeMaker draw(rng);
    Vector objectiveWeights(kObjectives);
    Vector constraintWeights(kConstraints);
    for (double& w : objectiveWeights) w = draw.uniform(-2, 2);
    for (double& w : constraintWeights) w = draw.uniform(-2, 2);
    Vector at = x;
    const SparseHessianMatrix* hessian =
        instance.calculateLagrangianHessian(at.data(), &objectiveWeights, &constraintWeights, true, 2);
    ASSERT_NE(nullptr, hessian);
    // The Hessian is copied out before the loop over j evaluates the instance at shifted points.
    std::vector<Vector> ad(kVariables, Vector(kVariables, 0.0));
    std::set<std::pair<int, int>> structure;
    for (int e = 0; e < hessian->valueCount; ++e) {
        // Only the upper triangle is stored, row <= column. The comparison below looks up pairs
        // with i <= j and would miss an entry stored the other way round.
        ASSERT_LE(hessian->rowIndexes[e], hessian->columnIndexes[e]);
        ad[hessian->rowIndexes[e]][hessian->columnIndexes[e]] = hessian->values[e];
        structure.insert({hessian->rowIndexes[e], hessian->columnIndexes[e]});
    }
    for (int j = 0; j < kVariables; ++j) {
        const Vector quotients = extrapolatedDifference<Vector>([&](double h) {
            return lagrangianGradient(instance, shifted(x, j, h), objectiveWeights, constraintWeights);
        });
        for (int i = 0; i <= j; ++i) {
            const double quotient = quotients[i];
            // A pair missing from the structure claims that the second derivative is identically
            // zero, so the quotient has to vanish there. This catches a sparsity pattern that is
            // too small.
            if (structure.count({i, j}) == 0)
                expectClose(quotient, 0.0, "Hessian entry outside the structure", i, j);
            else
                expectClose(quotient, ad[i][j], "Hessian", i, j);
        }
    }
}

TEST(KyInstanceFiniteDifference, RandomSmoothInstancesAtRandomPoints) {
    std::mt19937 rng(20261226);
    for (int n = 0; n < kInstances; ++n) {
        SCOPED_TRACE("instance " + std::to_string(n));
        auto instance = makeRandomInstance(rng);
        TreeMaker draw(rng);
        for (int p = 0; p < kPointsPerInstance; ++p) {
            SCOPED_TRACE("point " + std::to_string(p));
            Vector x(kVariables);
            for (double& v : x) v = draw.uniform(0.5, 1.5);
            checkFirstDerivatives(*instance, x);
            checkLagrangianHessian(*instance, x, rng);
            // Stops at the first bad point, 300 being the full run. The check also ends the test
            // after a failed ASSERT in a helper, which by itself only leaves that helper.
            if (HasFailure()) return;
        }
    }
}

} // namespace
