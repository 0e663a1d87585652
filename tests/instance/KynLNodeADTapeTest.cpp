/*
 * Records expression trees on an automatic differentiation tape and checks what the sweeps give
 * back. A tree is built by a table entry, recorded through constructADTape with a map from
 * variable number to position, and then swept forward for values and in reverse for derivatives.
 * The results are held against closed forms and against the tree's own calculateFunction, so the
 * two ways of evaluating a node cannot drift apart unnoticed. Further tests cover reuse of one
 * recording at other points, evaluation with no recording active, and the exact texts with which
 * some kinds refuse to be recorded.
 */
#include "instance/KyADFunction.h"
#include "instance/KynLNode.h"

#include "KynLNodeTestTrees.h"
#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

using Vector = std::vector<double>;

// Variables 2 and 4 are the independents at positions 0 and 1.
std::map<int, int> positions() { return {{2, 0}, {4, 1}}; }

// value and gradient come from sweeping the finished recording, while adValue is what the root
// node stored during recording. Keeping them apart lets a test see which of the two went wrong.
struct Recorded {
    double value;
    Vector gradient;
    double adValue;
};

// Records the tree alone as a one-row function at (x2, x4) and sweeps there.
Recorded record(KynLNode* root, const Vector& at) {
    std::map<int, int> map = positions();
    KyADFunction function;
    // x holds the independents in position order, so variable 2 is x[0] and variable 4 is x[1].
    // The single push_back makes this a function with one row.
    function.record(at, 64, [&](std::vector<KyADValue>& x, std::vector<KyADValue>& y) {
        y.push_back(root->constructADTape(&map, &x));
    });
    // The zero order sweep sets the point before the reverse sweep uses it. The weight 1.0 on the
    // only row makes the reverse result the plain gradient.
    const double value = function.forward(0, at)[0];
    return {value, function.reverse(1, {1.0}), root->adValue};
}

// These are 993/880 and 89/880, the coefficients of the polynomial inside the tanh that stands in
// for erf. KynLNodeTest.cpp writes the same numbers as fractions, so a change to the approximation
// has to reach both places.
const double kErfLinear = 1.128409090909091;
const double kErfCubic = 0.10113636363636364;

// tree builds a new tree on each call and the caller owns it. value and gradient take the point as
// (x2, x4), and the gradient lists the partials in that same order.
struct TapeCase {
    const char* name;
    std::function<KynLNode*()> tree;
    Vector at; // x2, x4
    std::function<double(double, double)> value;
    std::function<Vector(double, double)> gradient;
};

// Most cases use (0.8, 1.7), where both coordinates are positive and logarithms, roots and
// fractional powers stay finite. The exponent 1e10 does not fit a 32-bit int and is tested at base
// 1, where the value is 1 and the partial 1e10. At 40 the tanh has reached exactly 1, so the erf
// slope is 0. The slope of abs at 0 is taken as 0, and a variable's children contribute nothing to
// value or gradient.
const TapeCase tapeCases[] = {
    {"plus", [] { return node<KynLNodePlus>({var(2), var(4)}); }, {0.8, 1.7},
     [](double a, double b) { return a + b; }, [](double, double) { return Vector{1, 1}; }},
    {"sum", [] { return node<KynLNodeSum>({var(2), num(3), var(4, 2)}); }, {0.8, 1.7},
     [](double a, double b) { return a + 3 + 2 * b; }, [](double, double) { return Vector{1, 2}; }},
    {"empty sum", [] { return node<KynLNodeSum>(); }, {0.8, 1.7},
     [](double, double) { return 0.0; }, [](double, double) { return Vector{0, 0}; }},
    {"minus", [] { return node<KynLNodeMinus>({var(2), var(4)}); }, {0.8, 1.7},
     [](double a, double b) { return a - b; }, [](double, double) { return Vector{1, -1}; }},
    {"negate", [] { return node<KynLNodeNegate>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return -b; }, [](double, double) { return Vector{0, -1}; }},
    {"times", [] { return node<KynLNodeTimes>({var(2), var(4)}); }, {0.8, 1.7},
     [](double a, double b) { return a * b; }, [](double a, double b) { return Vector{b, a}; }},
    {"divide", [] { return node<KynLNodeDivide>({var(2), var(4)}); }, {0.8, 1.7},
     [](double a, double b) { return a / b; }, [](double a, double b) { return Vector{1 / b, -a / (b * b)}; }},
    {"product", [] { return node<KynLNodeProduct>({var(2), num(2), var(4)}); }, {0.8, 1.7},
     [](double a, double b) { return 2 * a * b; }, [](double a, double b) { return Vector{2 * b, 2 * a}; }},
    {"empty product", [] { return node<KynLNodeProduct>(); }, {0.8, 1.7},
     [](double, double) { return 1.0; }, [](double, double) { return Vector{0, 0}; }},
    {"integer exponent", [] { return node<KynLNodePower>({var(2), num(3)}); }, {0.8, 1.7},
     [](double a, double) { return a * a * a; }, [](double a, double) { return Vector{3 * a * a, 0}; }},
    {"negative integer exponent", [] { return node<KynLNodePower>({var(2), num(-1)}); }, {0.8, 1.7},
     [](double a, double) { return 1 / a; }, [](double a, double) { return Vector{-1 / (a * a), 0}; }},
    {"exponent 0", [] { return node<KynLNodePower>({var(2), num(0)}); }, {0.8, 1.7},
     [](double, double) { return 1.0; }, [](double, double) { return Vector{0, 0}; }},
    {"fractional exponent", [] { return node<KynLNodePower>({var(2), num(2.5)}); }, {0.8, 1.7},
     [](double a, double) { return std::pow(a, 2.5); },
     [](double a, double) { return Vector{2.5 * std::pow(a, 1.5), 0}; }},
    {"exponent beyond an int", [] { return node<KynLNodePower>({var(2), num(1e10)}); }, {1.0, 1.7},
     [](double, double) { return 1.0; }, [](double, double) { return Vector{1e10, 0}; }},
    {"variable exponent", [] { return node<KynLNodePower>({var(2), var(4)}); }, {0.8, 1.7},
     [](double a, double b) { return std::pow(a, b); },
     [](double a, double b) { return Vector{b * std::pow(a, b - 1), std::pow(a, b) * std::log(a)}; }},
    {"square", [] { return node<KynLNodeSquare>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return b * b; }, [](double, double b) { return Vector{0, 2 * b}; }},
    {"sqrt", [] { return node<KynLNodeSqrt>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return std::sqrt(b); }, [](double, double b) { return Vector{0, 0.5 / std::sqrt(b)}; }},
    {"ln", [] { return node<KynLNodeLn>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return std::log(b); }, [](double, double b) { return Vector{0, 1 / b}; }},
    {"exp", [] { return node<KynLNodeExp>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return std::exp(b); }, [](double, double b) { return Vector{0, std::exp(b)}; }},
    {"sin", [] { return node<KynLNodeSin>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return std::sin(b); }, [](double, double b) { return Vector{0, std::cos(b)}; }},
    {"cos", [] { return node<KynLNodeCos>({var(4)}); }, {0.8, 1.7},
     [](double, double b) { return std::cos(b); }, [](double, double b) { return Vector{0, -std::sin(b)}; }},
    {"erf", [] { return node<KynLNodeErf>({var(2)}); }, {0.8, 1.7},
     [](double a, double) { return std::tanh(((a * kErfCubic) * a + kErfLinear) * a); },
     [](double a, double) {
         // Chain rule: the inner polynomial has slope 3 * kErfCubic * a^2 + kErfLinear, and tanh
         // has slope 1 - t^2.
         const double t = std::tanh(((a * kErfCubic) * a + kErfLinear) * a);
         return Vector{(3 * kErfCubic * a * a + kErfLinear) * (1 - t * t), 0};
     }},
    {"erf far out", [] { return node<KynLNodeErf>({var(2)}); }, {40.0, 1.7},
     [](double, double) { return 1.0; }, [](double, double) { return Vector{0, 0}; }},
    {"abs at 0", [] { return node<KynLNodeAbs>({var(2)}); }, {0.0, 1.7},
     [](double, double) { return 0.0; }, [](double, double) { return Vector{0, 0}; }},
    {"abs below 0", [] { return node<KynLNodeAbs>({var(2)}); }, {-0.8, 1.7},
     [](double, double) { return 0.8; }, [](double, double) { return Vector{-1, 0}; }},
    {"number, PI and E", [] { return node<KynLNodeSum>({num(0.25), node<KynLNodePI>(), node<KynLNodeE>()}); },
     {0.8, 1.7}, [](double, double) { return 0.25 + 3.141592653589793 + 2.718281828459045; },
     [](double, double) { return Vector{0, 0}; }},
    {"variable with coefficient and children", [] { return var(4, 3, {var(2)}); }, {0.8, 1.7},
     [](double, double b) { return 3 * b; }, [](double, double) { return Vector{0, 3}; }},
};

TEST(KynLNodeADTape, EveryKindAgainstAnalyticDerivatives) {
    for (const TapeCase& c : tapeCases) {
        SCOPED_TRACE(c.name);
        NodePtr root(c.tree());
        const Recorded got = record(root.get(), c.at);
        const double a = c.at[0];
        const double b = c.at[1];
        const double expected = c.value(a, b);
        // The 1 + |expected| factor makes the tolerance absolute near zero and relative for large
        // results. The partial 1e10 below is thereby allowed an error of about 0.01, where a fixed
        // 1e-12 would be finer than a double can resolve at that size.
        EXPECT_NEAR(expected, got.value, 1e-13 * (1 + std::fabs(expected)));
        EXPECT_NEAR(expected, got.adValue, 1e-13 * (1 + std::fabs(expected)));
        // calculateFunction indexes its argument by variable number, not by tape position, so a
        // goes to slot 2 and b to slot 4, with zeros filling the numbers the tree does not use.
        const double tree = root->calculateFunction(std::vector<double>{0, 0, a, 0, b}.data());
        EXPECT_NEAR(tree, got.value, 1e-13 * (1 + std::fabs(tree))) << "the tree's own value";
        const Vector gradient = c.gradient(a, b);
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(gradient[j], got.gradient[j], 1e-12 * (1 + std::fabs(gradient[j]))) << "partial " << j;
    }
}

// The recorded erf holds on both sides of 0, whichever side it was recorded
// on: its value, first and second derivative stay finite and within the
// approximation's reach of erf, 2/sqrt(pi) exp(-u^2) and its derivative.
TEST(KynLNodeADTape, ErfIsRightOnBothSidesWhereverRecorded) {
    const double kTwoOverRootPi = 1.1283791670955126;
    // One recording serves every sweep point below. If the sign of the argument were decided while
    // recording, the choice would be frozen into the tape and the points on the other side of 0
    // would come out wrong, hence one recording from each side.
    for (const double recordedAt : {0.5, -0.5}) {
        NodePtr root(node<KynLNodeErf>({var(2)}));
        std::map<int, int> map = positions();
        KyADFunction function;
        function.record({recordedAt, 0.0}, 64, [&](std::vector<KyADValue>& x, std::vector<KyADValue>& y) {
            y.push_back(root->constructADTape(&map, &x));
        });
        // At 400 the argument of the tanh is about 6.5 million, whose exponential overflows a
        // double. A tanh formed from plain exponentials would give infinity over infinity there,
        // so the far points check that values and both derivatives stay finite.
        for (const double u : {-400.0, -30.0, -16.0, -1.0, 0.0, 1.0, 16.0, 30.0, 400.0}) {
            SCOPED_TRACE("recorded at " + std::to_string(recordedAt) + ", swept at " + std::to_string(u));
            const double value = function.forward(0, {u, 0.0})[0];
            const double first = function.reverse(1, {1.0})[0];
            // The sweeps depend on each other: the first order forward sweep along x2 has to
            // precede the second order reverse sweep. Element 1 of that result is the second
            // derivative in x2, checked below against -2u times the slope.
            function.forward(1, {1.0, 0.0});
            const double second = function.reverse(2, {1.0})[1];
            const double slope = kTwoOverRootPi * std::exp(-u * u);
            // These three bounds allow for the distance between the approximation and the true
            // erf. The later comparison with the tree is held to 1e-15, since there both sides
            // evaluate the same approximation.
            EXPECT_NEAR(std::erf(u), value, 5e-4);
            EXPECT_NEAR(slope, first, 2e-3);
            EXPECT_NEAR(-2 * u * slope, second, 5e-3);
            const double tree = root->calculateFunction(std::vector<double>{0, 0, u}.data());
            EXPECT_NEAR(tree, value, 1e-15) << "the tree's own value";
        }
    }
}

TEST(KynLNodeADTape, WithoutATapeTheRecordingOnlyComputes) {
    NodePtr root(node<KynLNodeTimes>({var(2, 2), node<KynLNodeSin>({var(4)})}));
    std::map<int, int> map = positions();
    // These values are made outside any recording, so they are constants and the result has to be
    // one too. The coefficient 2 times 0.5 makes the first factor 1, which leaves sin(1) as the
    // product.
    std::vector<KyADValue> x = {KyADValue(0.5), KyADValue(1.0)};
    const KyADValue value = root->constructADTape(&map, &x);
    EXPECT_TRUE(value.isConstant());
    EXPECT_DOUBLE_EQ(std::sin(1.0), value.value());
    EXPECT_DOUBLE_EQ(std::sin(1.0), root->adValue);
}

struct RefusalCase {
    const char* name;
    std::function<KynLNode*()> tree;
    const char* text;
};

// Where a tree holds two refusing nodes, the text shows which was reached first. A power with Min
// as base and Max as exponent reports Max, so the exponent is recorded first, while Times reports
// its child 0. With the constant exponent 2 the only refusal left is the base's. Variable 7 is
// refused because the position map holds just 2 and 4.
const RefusalCase refusalCases[] = {
    {"if", [] { return node<KynLNodeIf>({var(2), var(2), var(4)}); },
     "if operator not supported by current Algorithmic Differentiation implementation"},
    {"min", [] { return node<KynLNodeMin>({var(2), var(4)}); },
     "Min operator not supported by current Algorithmic Differentiation implementation"},
    {"max deep below the root", [] { return node<KynLNodePlus>({var(2), node<KynLNodeExp>({node<KynLNodeMax>({var(2), var(4)})})}); },
     "Max operator not supported by current Algorithmic Differentiation implementation"},
    {"allDiff", [] { return node<KynLNodeAllDiff>({var(2), var(4)}); },
     "AllDifferent operator not supported by current Algorithmic Differentiation implementation"},
    {"the exponent is recorded before the base",
     [] { return node<KynLNodePower>({node<KynLNodeMin>({var(2)}), node<KynLNodeMax>({var(4)})}); },
     "Max operator not supported by current Algorithmic Differentiation implementation"},
    {"an integer exponent records the base only", [] { return node<KynLNodePower>({node<KynLNodeMin>({var(2)}), num(2)}); },
     "Min operator not supported by current Algorithmic Differentiation implementation"},
    {"child 0 before child 1", [] { return node<KynLNodeTimes>({node<KynLNodeIf>({var(2), var(2), var(4)}), node<KynLNodeMax>({var(4)})}); },
     "if operator not supported by current Algorithmic Differentiation implementation"},
    {"a variable without a position", [] { return node<KynLNodePlus>({var(2), var(7)}); },
     "variable 7 has no position among the independent variables"},
};

TEST(KynLNodeADTape, RefusalsEndTheRecordingWithTheirText) {
    for (const RefusalCase& c : refusalCases) {
        SCOPED_TRACE(c.name);
        NodePtr root(c.tree());
        KyADFunction function;
        std::map<int, int> map = positions();
        // The whole message is compared, so rewording one in the nodes breaks this table.
        EXPECT_EQ(c.text, thrownText([&] {
            function.record({1.0, 2.0}, 16, [&](std::vector<KyADValue>& x, std::vector<KyADValue>& y) {
                y.push_back(root->constructADTape(&map, &x));
            });
        }));
        // A refusal in the middle of recording must not leave a half-built function that looks
        // ready to sweep.
        EXPECT_FALSE(function.isRecorded());
    }
}

} // namespace
