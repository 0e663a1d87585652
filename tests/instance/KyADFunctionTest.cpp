/*
 * Checks recorded functions and their derivative sweeps against derivatives worked out by hand.
 * Most sweep tests record twoRows, sweep it, and compare the results with values, jacobianRow and
 * hessian through expectNear. A zero-order forward sweep sets the point, a first-order one sets
 * the direction, and a reverse sweep of order k needs a forward sweep of order k - 1 before it.
 * Further tests cover failed recordings, constants, abs at 0 and the tags that keep functions
 * apart.
 */
#include "instance/KyADFunction.h"

#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vector = std::vector<double>;

// f0 = x0 x1 + sin x0, f1 = x1^2 e^x0, with their analytic derivatives.
const KyADFunction::Body twoRows = [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) {
    // The order of the push_back calls fixes the range positions, and so which weight of a reverse
    // sweep belongs to which row.
    y.push_back(x[0] * x[1] + sin(x[0]));
    y.push_back(pow(x[1], 2) * exp(x[0]));
};

// The point given here serves the recording; a sweep takes its own point through forward(0, ...).
void recordTwoRows(KyADFunction& function, const Vector& at) { function.record(at, 16, twoRows); }

// Repeats twoRows in plain doubles. A change to either row must also be made here, in jacobianRow
// and in hessian.
Vector values(const Vector& x) {
    return {x[0] * x[1] + std::sin(x[0]), x[1] * x[1] * std::exp(x[0])};
}

// Row i of the Jacobian at x.
Vector jacobianRow(int i, const Vector& x) {
    const double e = std::exp(x[0]);
    if (i == 0) return {x[1] + std::cos(x[0]), x[0]};
    return {x[1] * x[1] * e, 2 * x[1] * e};
}

// Hessian of row i at x, entry (j, k).
double hessian(int i, int j, int k, const Vector& x) {
    const double e = std::exp(x[0]);
    // Row 0 has -sin x0 at (0, 0), 1 at the two mixed entries from x0 x1, and 0 at (1, 1).
    if (i == 0) return j == 0 && k == 0 ? -std::sin(x[0]) : (j != k ? 1.0 : 0.0);
    if (j == 0 && k == 0) return x[1] * x[1] * e;
    if (j != k) return 2 * x[1] * e;
    return 2 * e;
}

// The tolerance is absolute near 0 and relative for large entries: an expected 99 allows 1e-10. A
// size mismatch ends this helper, not the test that called it.
void expectNear(const Vector& expected, const Vector& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(expected[k], actual[k], 1e-12 * (1 + std::fabs(expected[k]))) << "entry " << k;
}

// ---------------------------------------------------------------- sweep sequences

// One sweep: F0 at a point, F1 along a direction, R1 or R2 with weights.
struct Step {
    char kind; // 'F' or 'R'
    int order;
    // A point for order 0 forward, a direction for order 1 forward, and one weight per row for a
    // reverse sweep.
    Vector argument;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
};

const Vector kPoint = {0.7, -1.3};
const Vector kOther = {-0.4, 2.1};

// The third case puts a first-order reverse sweep between the direction and the R2 that needs it.
// The last one moves to another point after a first-order sweep, so its R1 must give derivatives
// at kOther.
const SequenceCase sequenceCases[] = {
    {"F0 R1 R1", {{'F', 0, kPoint}, {'R', 1, {1, 0}}, {'R', 1, {2, -3}}}},
    {"F0 F1 R2", {{'F', 0, kPoint}, {'F', 1, {1, 0}}, {'R', 2, {2, 3}}}},
    {"F0 F1 R1 R2", {{'F', 0, kPoint}, {'F', 1, {0.5, -2}}, {'R', 1, {1, 1}}, {'R', 2, {-1, 4}}}},
    {"F1 R2 R2 (after F0)", {{'F', 0, kPoint}, {'F', 1, {0, 1}}, {'R', 2, {1, 0}}, {'R', 2, {0, 1}}}},
    {"F0 F1 F0 R1", {{'F', 0, kPoint}, {'F', 1, {1, 1}}, {'F', 0, kOther}, {'R', 1, {3, -1}}}},
};

TEST(KyADFunctionSweeps, SequencesGiveAnalyticValues) {
    for (const SequenceCase& c : sequenceCases) {
        SCOPED_TRACE(c.name);
        KyADFunction function;
        // Recorded away from kPoint and kOther, so the sweeps have to evaluate the tape anew at
        // their own points.
        recordTwoRows(function, {1.0, 1.0});
        // The point and direction of the latest forward sweeps, kept here because later steps
        // depend on them without repeating them.
        Vector x;
        Vector direction;
        for (const Step& step : c.steps) {
            const Vector got = step.kind == 'F' ? function.forward(step.order, step.argument)
                                                : function.reverse(step.order, step.argument);
            const Vector& a = step.argument;
            if (step.kind == 'F' && step.order == 0) {
                x = a;
                expectNear(values(x), got);
            } else if (step.kind == 'F') {
                direction = a;
                // The Jacobian times the direction, one entry per row.
                Vector along(2);
                for (int i = 0; i < 2; ++i)
                    along[i] = jacobianRow(i, x)[0] * a[0] + jacobianRow(i, x)[1] * a[1];
                expectNear(along, got);
            } else {
                // There are as many entries per domain position as the order. Order 2 puts the
                // first derivative for position j at 2j and the second-order term at 2j + 1.
                Vector expected(step.order * 2, 0.0);
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const double first = a[i] * jacobianRow(i, x)[j];
                        // The weighted Hessian times the direction. In "F0 F1 R2", direction {1,
                        // 0} and weights {2, 3} give 2 * 1 + 3 * 2 * (-1.3) * e^0.7 for j = 1,
                        // which lands in expected[3].
                        const double second =
                            step.order == 2 ? a[i] * (hessian(i, j, 0, x) * direction[0] + hessian(i, j, 1, x) * direction[1]) : 0;
                        if (step.order == 1) expected[j] += first;
                        else {
                            expected[2 * j] += first;
                            expected[2 * j + 1] += second;
                        }
                    }
                expectNear(expected, got);
            }
        }
    }
}

// The calls build on each other: each refusal depends on the sweeps made so far, so their order
// matters.
TEST(KyADFunctionSweeps, OrderRulesAndSizesAreChecked) {
    KyADFunction function;
    EXPECT_EQ("no function has been recorded for a forward sweep", thrownText([&] { function.forward(0, {1, 1}); }));
    recordTwoRows(function, {1.0, 1.0});
    EXPECT_EQ("a first-order forward sweep needs a zero-order sweep first",
              thrownText([&] { function.forward(1, {1, 0}); }));
    EXPECT_EQ("a reverse sweep of this order needs a forward sweep of the order below first",
              thrownText([&] { function.reverse(1, {1, 0}); }));
    // From here a reverse sweep of order 1 is allowed, but order 2 still lacks its first-order
    // forward sweep.
    function.forward(0, kPoint);
    EXPECT_EQ("a reverse sweep of this order needs a forward sweep of the order below first",
              thrownText([&] { function.reverse(2, {1, 0}); }));
    EXPECT_EQ("a forward sweep needs one value per domain position", thrownText([&] { function.forward(0, {1}); }));
    EXPECT_EQ("a reverse sweep needs one weight per range position", thrownText([&] { function.reverse(1, {1}); }));
    EXPECT_EQ("reverse sweeps are of order 1 or 2", thrownText([&] { function.reverse(3, {1, 0}); }));
}

TEST(KyADFunctionSweeps, CountersCountTheSweepsAskedFor) {
    KyADFunction function;
    recordTwoRows(function, {1.0, 1.0});
    function.forward(0, kPoint);
    function.forward(1, {1, 0});
    function.reverse(1, {1, 1}); // sweeps forward again inside
    function.reverse(2, {1, 1}); // and again
    // Only the calls made above count, two of each kind; the forward sweeps run inside reverse do
    // not.
    EXPECT_EQ(2, function.forwardSweeps());
    EXPECT_EQ(2, function.reverseSweeps());
}

// Several weightings and directions at once, after other sweeps at the
// point, on a recording sized generously or made again at its measured size.
TEST(KyADFunctionSweeps, SeveralDirectionsAtOnceGiveAnalyticValues) {
    const Vector weights = {2.0, -0.5};
    // Both estimates must give the same results; 0 is too low for twoRows.
    for (std::size_t estimate : {std::size_t{0}, std::size_t{1000}}) {
        SCOPED_TRACE("operation estimate " + std::to_string(estimate));
        KyADFunction function;
        function.record({1.0, 1.0}, estimate, twoRows);
        function.forward(0, kPoint);
        function.forward(1, {1, 0});
        // Per position j the entries of directions e0, e1 and e0 + e1.
        const Vector seeds = {1, 0, 1, 0, 1, 1};
        Vector expected;
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < 2; ++j) {
                // Seeds are grouped by position, the result by direction: seeds[3 * k + d] is
                // component k of direction d, and this entry ends up at 2 * d + j. Direction 2
                // reads seeds[2] and seeds[5], both 1.
                double entry = 0.0;
                for (int i = 0; i < 2; ++i)
                    for (int k = 0; k < 2; ++k) entry += weights[i] * hessian(i, j, k, kPoint) * seeds[3 * k + d];
                expected.push_back(entry);
            }
        expectNear(expected, function.hessianTimes(3, seeds, weights));
        function.forward(0, kPoint);
        Vector gradients;
        // The weightings follow one another in the flat argument below, two weights each, and the
        // gradients come back in the same order.
        for (const Vector& w : {Vector{1, 0}, Vector{0, 1}, weights})
            for (int j = 0; j < 2; ++j)
                gradients.push_back(w[0] * jacobianRow(0, kPoint)[j] + w[1] * jacobianRow(1, kPoint)[j]);
        expectNear(gradients, function.reverseMany(3, {1, 0, 0, 1, weights[0], weights[1]}));
        // The single sweeps still find what they need.
        expectNear({jacobianRow(0, kPoint)[0], jacobianRow(0, kPoint)[1]}, function.reverse(1, {1, 0}));
    }
}

// ---------------------------------------------------------------- recording

TEST(KyADFunctionRecording, ConstantsStayOffTheTape) {
    KyADFunction function;
    function.record({2.0, 3.0}, 8, [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) {
        const KyADValue c = KyADValue(2.0) * 3.0 + 1.0;
        EXPECT_TRUE(c.isConstant());
        EXPECT_EQ(7.0, c.value());
        // A product with constant 0 no longer depends on x[0], whereas a product with 1 still
        // does.
        EXPECT_TRUE((KyADValue(0.0) * x[0]).isConstant());
        EXPECT_FALSE((x[0] * 1.0).isConstant());
        // A constant output still takes a range position, with value 7 and a zero gradient.
        y.push_back(c);
        y.push_back(x[0] * x[1]);
    });
    expectNear({7.0, 6.0}, function.forward(0, {2.0, 3.0}));
    expectNear({0.0, 0.0}, function.reverse(1, {1.0, 0.0}));
}

TEST(KyADFunctionRecording, AFailureLeavesNoFunctionAndTheNextRecordingWorks) {
    KyADFunction function;
    EXPECT_EQ("refused", thrownText([&] {
        function.record({1.0}, 4, [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) {
            // Something is recorded before the throw, so the failure leaves a recording half made.
            // The same object must then be able to record again.
            y.push_back(x[0] * x[0]);
            throw ErrorClass("refused");
        });
    }));
    EXPECT_FALSE(function.isRecorded());
    function.record({1.0}, 4, [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) { y.push_back(x[0] * x[0]); });
    expectNear({9.0}, function.forward(0, {3.0}));
}

// ---------------------------------------------------------------- abs at 0

TEST(KyADFunctionAbs, DerivativeAtZeroIsZeroInBothDirections) {
    KyADFunction function;
    function.record({0.0}, 8, [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) { y.push_back(abs(x[0])); });
    // The two zeros compare equal but differ in their sign bit, which must not choose a slope of 1
    // or -1.
    for (double at : {0.0, -0.0}) {
        expectNear({0.0}, function.forward(0, {at}));
        expectNear({0.0}, function.reverse(1, {1.0}));
        expectNear({0.0}, function.forward(1, {1.0}));
        expectNear({0.0}, function.forward(1, {-1.0}));
    }
    expectNear({2.0}, function.forward(0, {-2.0}));
    expectNear({-1.0}, function.reverse(1, {1.0}));
    // Tested directly because expectNear cannot match a NaN.
    EXPECT_TRUE(std::isnan(function.forward(0, {std::nan("")})[0]));
}

// ---------------------------------------------------------------- tags

TEST(KyADFunctionTags, EachFunctionHasItsOwnTapeAndGivesItsTagBack) {
    auto first = std::make_unique<KyADFunction>();
    auto second = std::make_unique<KyADFunction>();
    EXPECT_NE(first->tag(), second->tag());
    first->record({1.0}, 4, [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) { y.push_back(x[0] * x[0]); });
    second->record({1.0}, 4, [](std::vector<KyADValue>& x, std::vector<KyADValue>& y) { y.push_back(10.0 * x[0]); });
    // Both functions are swept forward before either is reversed. If they shared Taylor values,
    // the first would no longer find its own and could not give 2 * 3 = 6.
    first->forward(0, {3.0});
    second->forward(0, {3.0});
    expectNear({6.0}, first->reverse(1, {1.0}));
    expectNear({10.0}, second->reverse(1, {1.0}));
    // Read before reset, which destroys the object. The freed tag must go to the next function
    // although the second one is still alive.
    const short freed = first->tag();
    first.reset();
    KyADFunction third;
    EXPECT_EQ(freed, third.tag());
}

} // namespace
