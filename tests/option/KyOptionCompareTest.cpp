// The comparison rules of option documents that a random fill does not
// reach: absent documents, NaN values, the zero rule of the optimization
// counts, and the members that are not compared.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "foundation/KyCompare.h"
#include "option/KyOption.h"

namespace {

// NaN differs from itself under ==, so an expected match between two NaN values needs a comparison
// that treats them as equal.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(OptionComparison, AbsentAndSelf)
{
    KyOption empty;
    // Two absent documents count as the same, while an absent one does not match a present one,
    // even an empty one.
    EXPECT_TRUE(samePart<KyOption>(nullptr, nullptr));
    EXPECT_FALSE(samePart<KyOption>(nullptr, &empty));
    EXPECT_FALSE(empty.IsEqual(nullptr));
    KyOption withNaN;
    withNaN.setAnotherInitVarValue(0, kNaN);
    withNaN.setAnotherInitObjBound(-1, kNaN, kNaN);
    EXPECT_TRUE(withNaN.IsEqual(&withNaN));
    // The twin is built separately with the same calls, so its equality cannot come from comparing
    // an object with its own address.
    KyOption twin;
    twin.setAnotherInitVarValue(0, kNaN);
    twin.setAnotherInitObjBound(-1, kNaN, kNaN);
    EXPECT_TRUE(withNaN.IsEqual(&twin));
    EXPECT_FALSE(withNaN.IsEqual(&empty));
}

TEST(OptionComparison, OptimizationCountsMatchZero)
{
    struct Case {
        int a, b;
        bool equal;
    };
    // A zero on either side matches the other count whatever it is, as in 0 against 7. The value
    // -1 has no such power: it matches 0 but differs from 7. The first element names its type so
    // that the type of the list can be deduced.
    for (const Case& c : {Case{0, 7, true}, {7, 0, true}, {0, -1, true}, {3, 7, false}, {-1, 7, false}, {4, 4, true}}) {
        SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
        OptimizationOption a, b;
        a.numberOfVariables = c.a;
        b.numberOfVariables = c.b;
        EXPECT_EQ(c.equal, a.IsEqual(&b));
        // The variable counts stay as set, so a pair expected to be equal must now pass with both
        // counts filled in.
        a.numberOfConstraints = c.a;
        b.numberOfConstraints = c.b;
        EXPECT_EQ(c.equal, a.IsEqual(&b));
    }
}

TEST(OptionComparison, MembersLeftOutOrCompared)
{
    struct Case {
        const char* name;
        std::function<bool()> equal;
        bool expected;
    };
    const Case cases[] = {
        {"solver options differing in their items only",
         [] {
             SolverOption a, b;
             a.numberOfItems = 1;
             a.item = new std::string[1]{"x"};
             return a.IsEqual(&b);
         },
         true},
        {"other objective options differing in their enumerations only",
         [] {
             OtherObjectiveOption a, b;
             a.numberOfEnumerations = 1;
             a.enumeration = new OtherOptionEnumeration*[1]{new OtherOptionEnumeration()};
             return a.IsEqual(&b);
         },
         true},
        {"other variable options differing in their enumerations",
         [] {
             // The same setup as for the objective options gives the opposite result, so the two
             // types cannot share one comparison rule.
             OtherVariableOption a, b;
             a.numberOfEnumerations = 1;
             a.enumeration = new OtherOptionEnumeration*[1]{new OtherOptionEnumeration()};
             return a.IsEqual(&b);
         },
         false},
        {"unknown statuses of other indexes",
         [] {
             // The index matters only beside a value that states a status: 1 and 2 are equal here
             // because both values keep their default, while under "basic" differing indexes break
             // equality.
             InitBasStatus a, b;
             a.idx = 1;
             b.idx = 2;
             return a.IsEqual(&b);
         },
         true},
        {"empty statuses of other indexes",
         [] {
             InitBasStatus a, b;
             a.value = b.value = "";
             a.idx = 1;
             return a.IsEqual(&b);
         },
         true},
        {"basic statuses of other indexes",
         [] {
             InitBasStatus a, b;
             a.value = b.value = "basic";
             a.idx = 1;
             return a.IsEqual(&b);
         },
         false},
        {"same entries in another order",
         [] {
             // Entries are compared by place in the list, not matched by index: the first pair is
             // index 0 with 1.0 against index 1 with 2.0.
             KyOption a, b;
             a.setAnotherInitConValue(0, 1.0);
             a.setAnotherInitConValue(1, 2.0);
             b.setAnotherInitConValue(1, 2.0);
             b.setAnotherInitConValue(0, 1.0);
             return a.IsEqual(&b);
         },
         false},
        {"minimum measures",
         [] {
             MinCPUSpeed a, b;
             a.value = b.value = kNaN;
             return a.IsEqual(&b);
         },
         true},
        {"minimum CPU numbers",
         [] {
             MinCPUNumber a, b;
             a.value = 2;
             return a.IsEqual(&b);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.equal());
    }
}

}  // namespace
