/*
 * Checks member-wise equality of the general types through IsEqual, and samePart, which compares
 * two pointers that may be null. A table row names a change made to a freshly built pair of
 * objects and the verdict expected afterwards; expectComparisons applies the change and asks for
 * the verdict from both sides, so a one-sided comparison fails too. Many rows alter a single
 * member, so a member forgotten by IsEqual shows up under its own name. Doubles count as equal
 * when both are NaN or when they differ in the sign of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "foundation/KyCompare.h"
#include "foundation/KyGeneral.h"

namespace {

// NaN is unequal to itself under ==, so rows that expect two NaN values to match pass only if the
// comparison treats NaN separately.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds two objects of T, lets each case change them, and compares.
template <class T>
struct Case {
    const char* name;
    std::function<void(T&, T&)> change;
    bool equal;
};

// The pair is built anew for each row, so no change leaks into the next one, and the trace puts
// the row's name into a failure message.
template <class T>
void expectComparisons(std::initializer_list<Case<T>> cases)
{
    for (const Case<T>& c : cases) {
        SCOPED_TRACE(c.name);
        T a, b;
        c.change(a, b);
        EXPECT_EQ(c.equal, a.IsEqual(&b));
        EXPECT_EQ(c.equal, b.IsEqual(&a));
    }
}

// The array behind the initializer list may end with the calling expression, while the comparison
// runs later, so the rows rely on the vector keeping its own copy.
void setList(IntVector& v, std::initializer_list<int> values)
{
    v.setIntVector(values.begin(), static_cast<int>(values.size()));
}

TEST(GeneralComparison, AbsentObjects)
{
    const TimeSpan* none = nullptr;
    TimeSpan present;
    EXPECT_TRUE(samePart(none, none));
    EXPECT_FALSE(samePart(none, &present));
    // A bare nullptr gives the compiler no type to deduce, hence the explicit template argument.
    EXPECT_FALSE(samePart<TimeSpan>(&present, nullptr));
    EXPECT_FALSE(present.IsEqual(nullptr));
    EXPECT_TRUE(samePart<TimeSpan>(&present, &present));
}

TEST(GeneralComparison, IntAndDoubleVectors)
{
    // In the "other count" row both arrays hold 1 and 2, but b's count is lowered to 1 by hand, so
    // the count alone must decide.
    expectComparisons<IntVector>({
        {"both empty", [](IntVector&, IntVector&) {}, true},
        {"same elements", [](IntVector& a, IntVector& b) { setList(a, {1, 2}); setList(b, {1, 2}); }, true},
        {"another element", [](IntVector& a, IntVector& b) { setList(a, {1, 2}); setList(b, {1, 3}); }, false},
        {"same elements, other count",
         [](IntVector& a, IntVector& b) { setList(a, {1, 2}); setList(b, {1, 2}); b.numberOfEl = 1; }, false},
        {"empty and one element", [](IntVector&, IntVector& b) { setList(b, {0}); }, false},
    });
    static double one[] = {1.0, kNaN, 0.0};
    static double two[] = {1.0, kNaN, -0.0};
    static double three[] = {1.0, 2.0, 0.0};
    // Clearing ownsArrays keeps the vector's destructor from freeing these static arrays, which
    // did not come from new.
    auto lend = [](DoubleVector& v, double* values) {
        v.ownsArrays = false;
        v.el = values;
        v.numberOfEl = 3;
    };
    expectComparisons<DoubleVector>({
        {"NaN equals NaN, 0 equals -0", [&](DoubleVector& a, DoubleVector& b) { lend(a, one); lend(b, two); }, true},
        {"NaN and a number", [&](DoubleVector& a, DoubleVector& b) { lend(a, one); lend(b, three); }, false},
    });
}

TEST(GeneralComparison, BasisStatusAndEnumeration)
{
    // An existing list with no elements differs from an absent one: setting status 6 with a count
    // of 0 creates the unknown list. The last row stores index 4 under status 1 and under status
    // 3, so lists must be compared status by status.
    expectComparisons<BasisStatus>({
        {"both without lists", [](BasisStatus&, BasisStatus&) {}, true},
        {"empty unknown list and none", [](BasisStatus& a, BasisStatus&) { a.setIntVector(6, nullptr, 0); }, false},
        {"same lists",
         [](BasisStatus& a, BasisStatus& b) { a.addIdx(2, 4); b.addIdx(2, 4); a.addIdx(5, 1); b.addIdx(5, 1); },
         true},
        {"an index in another status", [](BasisStatus& a, BasisStatus& b) { a.addIdx(1, 4); b.addIdx(3, 4); },
         false},
    });
    // The enumeration is passed to setList as an IntVector, so its comparison has to cover the
    // inherited indexes besides its two texts.
    expectComparisons<OtherOptionEnumeration>({
        {"same", [](OtherOptionEnumeration& a, OtherOptionEnumeration& b) {
             a.value = b.value = "v"; setList(a, {3}); setList(b, {3}); }, true},
        {"value", [](OtherOptionEnumeration& a, OtherOptionEnumeration&) { a.value = "v"; }, false},
        {"description", [](OtherOptionEnumeration& a, OtherOptionEnumeration&) { a.description = "d"; }, false},
        {"indexes", [](OtherOptionEnumeration& a, OtherOptionEnumeration& b) { setList(a, {1}); setList(b, {2}); },
         false},
    });
}

TEST(GeneralComparison, HeaderAndMeasures)
{
    expectComparisons<GeneralFileHeader>({
        {"new headers", [](GeneralFileHeader&, GeneralFileHeader&) {}, true},
        {"name", [](GeneralFileHeader& a, GeneralFileHeader&) { a.name = "x"; }, false},
        {"source", [](GeneralFileHeader& a, GeneralFileHeader&) { a.source = "x"; }, false},
        {"description", [](GeneralFileHeader& a, GeneralFileHeader&) { a.description = "x"; }, false},
        {"fileCreator", [](GeneralFileHeader& a, GeneralFileHeader&) { a.fileCreator = "x"; }, false},
        {"licence", [](GeneralFileHeader& a, GeneralFileHeader&) { a.licence = "x"; }, false},
    });
    // The unit row changes one side to "tick" while the other keeps its default, "second".
    expectComparisons<TimeSpan>({
        {"NaN values, same unit", [](TimeSpan& a, TimeSpan& b) { a.value = b.value = kNaN; }, true},
        {"1 and NaN", [](TimeSpan& a, TimeSpan& b) { a.value = 1.0; b.value = kNaN; }, false},
        {"unit", [](TimeSpan& a, TimeSpan&) { a.unit = "tick"; }, false},
    });
    expectComparisons<CPUNumber>({
        {"description", [](CPUNumber& a, CPUNumber&) { a.description = "x"; }, false},
        {"value", [](CPUNumber& a, CPUNumber&) { a.value = 2; }, false},
    });
    expectComparisons<CPUSpeed>({
        {"0 and -0", [](CPUSpeed& a, CPUSpeed& b) { a.value = 0.0; b.value = -0.0; }, true},
        {"unit", [](CPUSpeed& a, CPUSpeed&) { a.unit = "flops"; }, false},
        {"description", [](CPUSpeed& a, CPUSpeed&) { a.description = "x"; }, false},
        {"value", [](CPUSpeed& a, CPUSpeed&) { a.value = 1.0; }, false},
    });
    expectComparisons<StorageCapacity>({
        {"unit", [](StorageCapacity& a, StorageCapacity&) { a.unit = "megabyte"; }, false},
        {"description", [](StorageCapacity& a, StorageCapacity&) { a.description = "x"; }, false},
        {"value", [](StorageCapacity& a, StorageCapacity&) { a.value = 1.0; }, false},
    });
}

}  // namespace
