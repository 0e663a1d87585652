/*
 * Checks how an option document turns sparse entry lists into dense arrays indexed by position and
 * back, and how it stores and reads an initial basis made of index lists per status. Variables and
 * constraints count from 0, but objectives count down from -1, so objective -2 belongs at position
 * 1. The tables pair a lambda that fills a fresh document with one that reads it. Dense getters
 * hand out arrays that the document caches, so a returned pointer is used before the same view is
 * asked for again. Refusals appear either as a false result or as an exception whose text is
 * compared.
 */
#include "option/KyOption.h"
#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Dense values as text, NaN written "nan", so that whole arrays compare.
std::string show(const double* values, int n)
{
    // Three characters per number are enough for the small values used here: 2.0 gives "2.0" and
    // -1.0 gives "-1.". Larger or finer values would be cut, so 12.5 would read "12.".
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i) text += ' ';
        text += std::isnan(values[i]) ? "nan" : std::to_string(values[i]).substr(0, 3);
    }
    return text;
}

// The views return a bare pointer, so the caller must pass an n no greater than the length the
// view was built with.
std::vector<int> codes(const int* values, int n)
{
    return std::vector<int>(values, values + n);
}

// ------------------------------------------------------------ value views

TEST(OptionDense, ViewsPlaceEntriesByPosition)
{
    // std::function lets lambdas of different types share one array. The field n has to equal the
    // length the view uses, whether that comes from the stored count or from the argument.
    const struct {
        const char* name;
        std::function<void(KyOption&)> fill;
        std::function<double*(KyOption&)> view;
        int n;
        std::string expected;
    } cases[] = {
        {"variables, gap filled with NaN",
         [](KyOption& o) {
             o.setNumberOfVariables(3);
             // The entries are added in descending order to show that the index decides the
             // position, not the order of the list. Position 1 has no entry and stays NaN.
             o.setAnotherInitVarValue(2, 2.0);
             o.setAnotherInitVarValue(0, 1.0);
         },
         [](KyOption& o) { return o.getInitVarValuesDense(); }, 3, "1.0 nan 2.0"},
        {"later entry wins",
         [](KyOption& o) {
             o.setNumberOfVariables(2);
             // Appending does not reject a repeated index. The view walks both entries for index
             // 1, and 5.0 overwrites 1.0.
             o.setAnotherInitVarValue(1, 1.0);
             o.setAnotherInitVarValue(1, 5.0);
         },
         [](KyOption& o) { return o.getInitVarValuesDense(); }, 2, "nan 5.0"},
        {"objective -2 at position 1",
         [](KyOption& o) {
             o.setNumberOfObjectives(2);
             // An objective index maps to position -index - 1, so -2 lands at 1.
             o.setAnotherInitObjValue(-2, 7.0);
         },
         [](KyOption& o) { return o.getInitObjValuesDense(); }, 2, "nan 7.0"},
        {"objective upper bounds",
         [](KyOption& o) {
             o.setNumberOfObjectives(2);
             o.setAnotherInitObjBound(-1, 1.0, 3.0);
         },
         [](KyOption& o) { return o.getInitObjUpperBoundsDense(); }, 2, "3.0 nan"},
        {"length given, count absent",
         [](KyOption& o) { o.setAnotherIntegerVariableBranchingWeight(4, 2.0); },
         [](KyOption& o) { return o.getIntegerVariableBranchingWeightsDense(5); }, 5, "nan nan nan nan 2.0"},
        {"duals default to zero",
         [](KyOption& o) {
             // The length 4 passed to the view takes precedence over the count of 1, which is why
             // index 2 is in range. Gaps in the dual bounds become 0.0, not NaN as in the other
             // views.
             o.setNumberOfConstraints(1);
             o.setAnotherInitDualVarValue(2, -1.0, 4.0);
         },
         [](KyOption& o) { return o.getInitDualVarUpperBoundsDense(4); }, 4, "0.0 0.0 4.0 0.0"},
        {"constraint values",
         [](KyOption& o) {
             o.setNumberOfConstraints(2);
             o.setAnotherInitConValue(0, 6.0);
         },
         [](KyOption& o) { return o.getInitConValuesDense(); }, 2, "6.0 nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps counts, lists and cached arrays from leaking into the
        // next one.
        KyOption option;
        c.fill(option);
        const double* values = c.view(option);
        // The assertion ends the test before show would read through a null pointer.
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(show(values, c.n), c.expected);
    }
}

TEST(OptionDense, ViewFailuresAndAbsentLists)
{
    // The view lambdas return nothing because these calls are expected to throw. The length is
    // settled before the entries are looked at, so a missing count is reported even when there is
    // no list.
    const struct {
        const char* name;
        std::function<void(KyOption&)> fill;
        std::function<void(KyOption&)> view;
        std::string message;
    } cases[] = {
        {"no optimization section", [](KyOption&) {}, [](KyOption& o) { o.getInitVarValuesDense(); },
         "\"numberOfVariables\" must be present to use dense methods"},
        {"count absent", [](KyOption& o) { o.setAnotherInitVarValue(0, 1.0); },
         [](KyOption& o) { o.getInitVarValuesDense(); },
         "\"numberOfVariables\" must be present to use dense methods"},
        {"negative length", [](KyOption&) {}, [](KyOption& o) { o.getInitObjValuesDense(-1); },
         "\"numberOfObjectives\" must be present to use dense methods"},
        {"objective index -3 of 2",
         [](KyOption& o) {
             // Index -3 maps to position 2, one past the end of an array of two.
             o.setNumberOfObjectives(2);
             o.setAnotherInitObjValue(-3, 1.0);
         },
         [](KyOption& o) { o.getInitObjValuesDense(); }, "Objective index out of range"},
        {"objective index 0",
         [](KyOption& o) {
             o.setNumberOfObjectives(2);
             // Index 0 would map to position -1. The entry is a local that is gone when the view
             // runs, so this case relies on the sparse setter keeping its own copy.
             InitObjValue wrong;
             wrong.idx = 0;
             InitObjValue* entries[] = {&wrong};
             o.setInitObjValuesSparse(1, entries);
         },
         [](KyOption& o) { o.getInitObjValuesDense(); }, "Objective index out of range"},
        {"most negative objective value index",
         [](KyOption& o) {
             o.setNumberOfObjectives(2);
             // Negating INT_MIN overflows an int, so this index has to be refused before it is
             // turned into a position.
             o.setAnotherInitObjValue(INT_MIN, 1.0);
         },
         [](KyOption& o) { o.getInitObjValuesDense(); }, "Objective index out of range"},
        {"variable index beyond the count",
         [](KyOption& o) {
             o.setNumberOfVariables(2);
             // INT_MAX is the far end of the range: a bounds check that added one to the index
             // would overflow.
             o.setAnotherInitVarValueString(INT_MAX, "x");
         },
         [](KyOption& o) { o.getInitVarValuesStringDense(); }, "Variable index out of range"},
        {"constraint index beyond the length",
         [](KyOption& o) { o.setAnotherInitDualVarValue(3, 1.0, 1.0); },
         [](KyOption& o) { o.getInitDualVarLowerBoundsDense(3); }, "Constraint index out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyOption option;
        // Whatever the fill step prints is captured and dropped to keep the test output readable.
        // The view runs outside the capture.
        testing::internal::CaptureStdout();
        c.fill(option);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(thrownText([&] { c.view(option); }), c.message);
    }
}

TEST(OptionDense, AbsentListGivesNull)
{
    KyOption option;
    // The count is present, so nothing is thrown: a missing list gives null, not an array full of
    // NaN, and the cache stays null as well.
    ASSERT_TRUE(option.setNumberOfConstraints(2));
    EXPECT_EQ(option.getInitConValuesDense(), nullptr);
    EXPECT_EQ(option.initConValuesDense, nullptr);
    ASSERT_TRUE(option.setAnotherInitVarValue(0, 1.0));  // variables exist, their string list does not
    EXPECT_EQ(option.getInitVarValuesStringDense(4), nullptr);
}

TEST(OptionDense, EachCallRebuildsTheCache)
{
    // Under the address sanitizer a missed release shows as a leak and a
    // double release as an error.
    KyOption option;
    ASSERT_TRUE(option.setNumberOfObjectives(1));
    ASSERT_TRUE(option.setAnotherInitObjBound(-1, -2.0, 2.0));
    for (int round = 0; round < 3; ++round) {
        const double* lower = option.getInitObjLowerBoundsDense();
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(lower[0], -2.0);
        // The returned pointer is the cached array itself, so the document owns it and the caller
        // must not free it.
        EXPECT_EQ(option.initObjLowerBoundsDense, lower);
    }
    // This adds a second entry for objective -1. The cached array still shows -2.0 until the next
    // call rebuilds it, when the later entry wins with -5.0.
    ASSERT_TRUE(option.setAnotherInitObjBound(-1, -5.0, 5.0));
    EXPECT_EQ(option.initObjLowerBoundsDense[0], -2.0);  // no setter refreshes a cache
    EXPECT_EQ(option.getInitObjLowerBoundsDense()[0], -5.0);
}

// ---------------------------------------------------------- dense setters

TEST(OptionDense, SettersStoreOneEntryPerKeptPosition)
{
    KyOption option;
    // A position is dropped only when both of its bounds are zero, and -0.0 counts as zero.
    // Position 0 goes, position 1 stays for its 1.0, and position 2 stays because NaN is not equal
    // to zero.
    const double lower[] = {0.0, 1.0, NAN};
    const double upper[] = {-0.0, 0.0, 0.0};
    ASSERT_TRUE(option.setInitDualVarValuesDense(3, lower, upper));
    ASSERT_EQ(option.getNumberOfInitDualVarValues(), 2);
    EXPECT_EQ(option.getInitDualVarValuesSparse()[0]->idx, 1);
    EXPECT_EQ(option.getInitDualVarValuesSparse()[1]->idx, 2);

    // Empty strings are dropped, but the remaining entries keep their positions: "c" is second in
    // the list and still has index 2.
    const std::string texts[] = {"a", "", "c"};
    ASSERT_TRUE(option.setInitVarValuesStringDense(3, texts));
    ASSERT_EQ(option.getNumberOfInitVarValuesString(), 2);
    EXPECT_EQ(option.getInitVarValuesStringSparse()[1]->idx, 2);
    EXPECT_EQ(option.getInitVarValuesStringSparse()[1]->value, "c");

    const double objectives[] = {5.0, 6.0};
    ASSERT_TRUE(option.setInitObjValuesDense(2, objectives));
    EXPECT_EQ(option.getInitObjValuesSparse()[1]->idx, -2);
    // The length is passed explicitly because a dense setter does not record a count, as the
    // variable count of -1 at the end of this test shows for variables.
    EXPECT_EQ(show(option.getInitObjValuesDense(2), 2), "5.0 6.0");

    const double values[] = {1.0, NAN};
    ASSERT_TRUE(option.setInitVarValuesDense(2, values));
    EXPECT_EQ(option.getNumberOfInitVarValues(), 2);  // NaN values are stored too
    // A length of zero empties the list and still reports success.
    ASSERT_TRUE(option.setInitVarValuesDense(0, values));
    EXPECT_EQ(option.getNumberOfInitVarValues(), 0);
    EXPECT_EQ(option.getNumberOfVariables(), -1);
}

TEST(OptionDense, ViewAndSetterRoundTrip)
{
    KyOption option;
    ASSERT_TRUE(option.setNumberOfObjectives(3));
    const double lower[] = {-1.0, -2.0, -3.0};
    const double upper[] = {1.0, 2.0, 3.0};
    ASSERT_TRUE(option.setInitObjBoundsDense(3, lower, upper));
    EXPECT_EQ(show(option.getInitObjLowerBoundsDense(), 3), "-1. -2. -3.");
    EXPECT_EQ(show(option.getInitObjUpperBoundsDense(), 3), "1.0 2.0 3.0");
    // A zero weight is stored, unlike a pair of zero dual bounds. Had it been dropped, the view
    // would show "nan" at position 1.
    const double weights[] = {4.0, 0.0};
    ASSERT_TRUE(option.setIntegerVariableBranchingWeightsDense(2, weights));
    EXPECT_EQ(show(option.getIntegerVariableBranchingWeightsDense(2), 2), "4.0 0.0");
    const double constraints[] = {8.0};
    ASSERT_TRUE(option.setInitConValuesDense(1, constraints));
    EXPECT_EQ(show(option.getInitConValuesDense(1), 1), "8.0");
}

// ---------------------------------------------------------- initial basis

TEST(OptionBasis, SettingNeedsTheOptimizationSectionAndRightSigns)
{
    const int zero[] = {0};
    const int negatives[] = {-1, -2};
    KyOption option;
    // Without an optimization section the call returns false even for target 4, which throws once
    // the section exists. The section is therefore checked before the target, and the failed call
    // does not create it.
    EXPECT_FALSE(option.setInitBasisStatus(2, 1, negatives, 2));
    EXPECT_FALSE(option.setInitBasisStatus(4, 1, negatives, 2));
    EXPECT_EQ(option.optimization, nullptr);

    ASSERT_TRUE(option.setNumberOfVariables(3));
    testing::internal::CaptureStdout();
    // Objective indexes must be negative, so 0 is refused without any printed message. The refusal
    // comes after the objectives element and its basis were created, and both remain.
    EXPECT_FALSE(option.setInitBasisStatus(2, 1, zero, 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(option.optimization->objectives, nullptr);
    EXPECT_NE(option.optimization->objectives->initialBasisStatus, nullptr);
    // A result of -1 means that the basis exists but has no list for this status.
    EXPECT_EQ(option.getNumberOfInitialBasisElements(2, 1), -1);
    EXPECT_TRUE(option.setInitBasisStatus(2, 1, negatives, 2));
    EXPECT_EQ(option.getNumberOfInitialBasisElements(2, 1), 2);

    EXPECT_EQ(thrownText([&] { option.setInitBasisStatus(4, 1, zero, 1); }),
              "target object not implemented in setInitBasisStatus");
    EXPECT_EQ(thrownText([&] { option.setAnotherInitBasisStatus(0, 1, 1); }),
              "target object not implemented in setAnotherInitBasisStatus");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(thrownText([&] { option.setInitBasisStatus(1, 7, zero, 1); }).rfind("Unknown basis status", 0), 0u);
}

TEST(OptionBasis, AppendingAndQuerying)
{
    KyOption option;
    // The arguments here are target, index, status, whereas setInitBasisStatus takes the status
    // second. With no optimization section the append returns false, but the query after it
    // throws.
    EXPECT_FALSE(option.setAnotherInitBasisStatus(1, 7, 2));
    EXPECT_EQ(thrownText([&] { option.getNumberOfInitialBasisElements(1, 2); }), "<optimization> element was never set");

    ASSERT_TRUE(option.setNumberOfVariables(8));
    ASSERT_TRUE(option.setAnotherInitBasisStatus(1, 7, 2));
    // Repeated indexes are kept, so the same variable is counted twice below.
    ASSERT_TRUE(option.setAnotherInitBasisStatus(1, 7, 2));
    // The sign rule depends on the target: variables refuse -1, and objectives refuse 0.
    EXPECT_FALSE(option.setAnotherInitBasisStatus(1, -1, 2));
    EXPECT_FALSE(option.setAnotherInitBasisStatus(2, 0, 2));
    EXPECT_EQ(option.getNumberOfInitialBasisElements(1, 2), 2);
    EXPECT_EQ(option.getNumberOfInitialBasisElements(1, 1), -1);
    // The caller supplies the array and must size it from the element count, which is 2 here.
    int out[2] = {0, 0};
    ASSERT_TRUE(option.getInitialBasisElements(1, 2, out));
    EXPECT_EQ(out[1], 7);
    int untouched[1] = {-5};
    // When the status has no list, the call returns false and writes nothing to the array.
    EXPECT_FALSE(option.getInitialBasisElements(1, 1, untouched));
    EXPECT_EQ(untouched[0], -5);

    // the refused objective append left an objectives basis behind
    EXPECT_EQ(option.getNumberOfInitialBasisElements(2, 2), -1);

    EXPECT_EQ(thrownText([&] { option.getNumberOfInitialBasisElements(3, 1); }),
              "<optimization> <constraints> element was never set");
    EXPECT_EQ(thrownText([&] { option.getInitialBasisElements(5, 1, out); }),
              "target object not implemented in getInitialBasisElements");
    // Once the constraints element exists, the error names the next missing level, the basis
    // itself.
    ASSERT_TRUE(option.setAnotherInitConValue(0, 0.0));  // constraints without a basis
    EXPECT_EQ(thrownText([&] { option.getNumberOfInitialBasisElements(3, 1); }), "initial basis was never set");
}

TEST(OptionBasis, DenseStatusCodes)
{
    const struct {
        const char* name;
        std::function<void(KyOption&)> fill;
        std::function<int*(KyOption&)> view;
        int n;
        std::vector<int> expected;
    } cases[] = {
        {"later list wins",
         [](KyOption& o) {
             const int basic[] = {0};
             // Position 0 is in both lists and ends with code 3 from the second one. Position 1 is
             // in neither and keeps the fill value 6.
             const int atUpper[] = {0, 2};
             o.setInitBasisStatus(1, 1, basic, 1);
             o.setInitBasisStatus(1, 3, atUpper, 2);
         },
         [](KyOption& o) { return o.getVariableInitialBasisStatusDense(3); }, 3, {3, 6, 3}},
        {"objective -2 free",
         [](KyOption& o) {
             const int isFree[] = {-2};
             o.setInitBasisStatus(2, 4, isFree, 1);
         },
         [](KyOption& o) { return o.getObjectiveInitialBasisStatusDense(2); }, 2, {6, 4}},
        {"unknown list is not read",
         [](KyOption& o) {
             const int superbasic[] = {1};
             // Position 1 is in both lists. Code 6 is already the fill value, so the unknown list
             // can be skipped, and reading it last would have replaced the 5.
             const int unknown[] = {0, 1};
             o.setInitBasisStatus(3, 5, superbasic, 1);
             o.setInitBasisStatus(3, 6, unknown, 2);
         },
         [](KyOption& o) { return o.getSlackVariableInitialBasisStatusDense(2); }, 2, {6, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyOption option;
        // Setting a count creates the optimization section, without which the basis setters would
        // return false. The views get their length as an argument, so it need not equal this 3.
        ASSERT_TRUE(option.setNumberOfVariables(3));
        c.fill(option);
        EXPECT_EQ(codes(c.view(option), c.n), c.expected);
    }
}

TEST(OptionBasis, DenseStatusFailures)
{
    KyOption option;
    // The length is checked first: a negative one is reported although the section is missing too.
    // Unlike the value views, which return null for an absent list, these views throw when an
    // element is missing.
    EXPECT_EQ(thrownText([&] { option.getVariableInitialBasisStatusDense(-1); }),
              "\"numberOfVariables\" must be set to use dense methods");
    EXPECT_EQ(thrownText([&] { option.getObjectiveInitialBasisStatusDense(2); }),
              "<optimization> element was never set");
    ASSERT_TRUE(option.setNumberOfObjectives(2));
    EXPECT_EQ(thrownText([&] { option.getSlackVariableInitialBasisStatusDense(2); }),
              "<optimization> <constraints> element was never set");
    const int outside[] = {-3};
    // Storing checks only the sign, so -3 is accepted. The range is checked when the dense array
    // is built, where -3 means position 2 of an array of two.
    ASSERT_TRUE(option.setInitBasisStatus(2, 4, outside, 1));
    EXPECT_EQ(thrownText([&] { option.getObjectiveInitialBasisStatusDense(2); }), "Objective index out of range");
    const int beyond[] = {5};
    // Index 5 is one past the end for length 5 but fits length 6, so the same stored list first
    // fails and then succeeds.
    ASSERT_TRUE(option.setInitBasisStatus(3, 2, beyond, 1));
    EXPECT_EQ(thrownText([&] { option.getSlackVariableInitialBasisStatusDense(5); }), "Constraint index out of range");
    // the three dense basis views share one cache
    const int* constraints = option.getSlackVariableInitialBasisStatusDense(6);
    // Since the cache is shared, asking for one basis view can invalidate a pointer obtained from
    // another, so a caller that needs two of them must copy the first.
    EXPECT_EQ(option.initialBasisStatusDense, constraints);
    EXPECT_EQ(thrownText([&] { option.getVariableInitialBasisStatusDense(-2); }),
              "\"numberOfVariables\" must be set to use dense methods");
}

}  // namespace
