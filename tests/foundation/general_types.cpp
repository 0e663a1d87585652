/*
 * Checks the integer list and the types around it: bounds-checked reading, replacing, extending
 * and copying out, the six optional lists of a BasisStatus, and the defaults of the small value
 * types. Statuses 1 to 6 select basic, atLower, atUpper, isFree, superbasic and unknown in that
 * order, and a list stays null until addIdx or setIntVector is called for its status. Failures
 * arrive as exceptions whose text thrownText returns, so the exact wording of the messages is
 * under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "support/KyThrownText.h"

namespace {

// Needs a count that is not negative and an array of at least that length; a count of 0 gives an
// empty vector even when el is null.
std::vector<int> elements(const IntVector& v)
{
    return std::vector<int>(v.el, v.el + v.numberOfEl);
}

// Valid positions run from 0 to the count minus 1, so with three elements both -1 and 3 must
// throw, and an empty vector has no valid position.
TEST(IntVector, GetElChecksPosition)
{
    IntVector v;
    const int values[] = {4, 5, 6};
    v.setIntVector(values, 3);
    EXPECT_EQ(v.getEl(0), 4);
    EXPECT_EQ(v.getEl(2), 6);
    const char* text = "Attempting to access undefined memory in IntVector::getEl(j)";
    EXPECT_EQ(thrownText([&] { v.getEl(-1); }), text);
    EXPECT_EQ(thrownText([&] { v.getEl(3); }), text);
    IntVector empty;
    EXPECT_EQ(thrownText([&] { empty.getEl(0); }), text);
}

TEST(IntVector, SetExtendAndCopyOut)
{
    IntVector v;
    v.extendIntVector(7);
    EXPECT_EQ(elements(v), (std::vector<int>{7}));
    v.extendIntVector(8);
    const int values[] = {1, 2};
    // Setting replaces the earlier 7 and 8 instead of appending to them, and extending must still
    // work afterwards.
    v.setIntVector(values, 2);
    v.extendIntVector(3);
    EXPECT_EQ(elements(v), (std::vector<int>{1, 2, 3}));
    // The overload taking a pointer copies the whole list out, so the caller has to provide room
    // for numberOfEl values, three here.
    int out[3] = {};
    EXPECT_TRUE(v.getEl(out));
    EXPECT_EQ(std::vector<int>(out, out + 3), elements(v));
}

// A holder that lends arrays must leave them intact; replacing a lent array
// gives the holder an array of its own.
TEST(IntVector, LentArraysSurviveTheHolder)
{
    // This memory belongs to a std::vector, so a holder that freed it would corrupt the heap.
    // Extending the lent list must therefore move to a new array of four elements and take
    // ownership of that one.
    std::vector<int> storage = {1, 2, 3};
    {
        IntVector lent;
        lent.ownsArrays = false;
        lent.el = storage.data();
        lent.numberOfEl = 3;
        lent.extendIntVector(4);
        EXPECT_TRUE(lent.ownsArrays);
        EXPECT_EQ(elements(lent), (std::vector<int>{1, 2, 3, 4}));
    }
    {
        SparseMatrix matrix;
        matrix.ownsArrays = false;
        matrix.starts = storage.data();
    }
    // Both holders are destroyed by now, so the comparison also covers what their destructors did.
    EXPECT_EQ(storage, (std::vector<int>{1, 2, 3}));
}

// A count of -1 tells an absent list from an empty one, whose count is 0. The marker 42 shows that
// a failed copy leaves the output array alone.
TEST(BasisStatus, FreshListsAreAbsent)
{
    BasisStatus bs;
    int out[1] = {42};
    for (int status = 1; status <= 6; ++status) {
        SCOPED_TRACE(status);
        EXPECT_EQ(bs.getNumberOfEl(status), -1);
        EXPECT_FALSE(bs.getIntVector(status, out));
        EXPECT_EQ(out[0], 42);
    }
}

TEST(BasisStatus, AddSetAndQuery)
{
    BasisStatus bs;
    bs.addIdx(2, 7);
    bs.addIdx(2, 1);
    bs.addIdx(2, 9);
    // Indexes keep the order in which they were added; they are not sorted.
    EXPECT_EQ(elements(*bs.atLower), (std::vector<int>{7, 1, 9}));
    EXPECT_EQ(bs.getEl(2, 2), 9);

    // A null pointer is accepted together with a count of 0 and still creates the list.
    bs.setIntVector(5, nullptr, 0);
    EXPECT_NE(bs.superbasic, nullptr);
    EXPECT_EQ(bs.getNumberOfEl(5), 0);

    const int values[] = {3, 4};
    bs.setIntVector(2, values, 2);
    int out[2] = {};
    EXPECT_TRUE(bs.getIntVector(2, out));
    EXPECT_EQ(std::vector<int>(out, out + 2), (std::vector<int>{3, 4}));
    EXPECT_EQ(bs.basic, nullptr);
}

TEST(BasisStatus, FailureTexts)
{
    // The lambdas capture this one object by reference, so the final loop can check that none of
    // the failing calls left a list behind.
    BasisStatus bs;
    const int one[] = {1};
    struct Case {
        std::function<void()> action;
        const char* text;
    };
    const Case cases[] = {
        {[&] { bs.setIntVector(0, one, 1); }, "Unknown basis status encountered in BasisStatus::setIntVector"},
        {[&] { bs.setIntVector(7, one, 1); }, "Unknown basis status encountered in BasisStatus::setIntVector"},
        {[&] { bs.addIdx(7, 1); }, "Unknown basis status encountered in BasisStatus::addIdx"},
        {[&] { bs.getNumberOfEl(0); }, "Unknown basis status encountered in getBasisStatusNumberOfEl"},
        {[&] { int out[1]; bs.getIntVector(-3, out); }, "Unknown basis status encountered in BasisStatus::getIntVector"},
        {[&] { bs.getEl(9, 0); }, "Unknown basis status encountered in BasisStatus::getEl"},
        {[&] { bs.getEl(1, 0); }, "\"basic\" index array never defined in routine BasisStatus::getEl()"},
        {[&] { bs.getEl(2, 0); }, "\"atLower\" index array never defined in routine BasisStatus::getEl()"},
        {[&] { bs.getEl(3, 0); }, "\"atUpper\" index array never defined in routine BasisStatus::getEl()"},
        {[&] { bs.getEl(4, 0); }, "\"isFree\" index array never defined in routine BasisStatus::getEl()"},
        {[&] { bs.getEl(5, 0); }, "\"superbasic\" index array never defined in routine BasisStatus::getEl()"},
        {[&] { bs.getEl(6, 0); }, "\"unknown\" index array never defined in routine BasisStatus::getEl()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(thrownText(c.action), c.text);
    }
    for (IntVector* list : {bs.basic, bs.atLower, bs.atUpper, bs.isFree, bs.superbasic, bs.unknown})
        EXPECT_EQ(list, nullptr);
}

TEST(BasisStatus, GetElChecksPosition)
{
    BasisStatus bs;
    bs.addIdx(6, 11);
    const char* text = "Index out of range for the \"unknown\" index array in routine BasisStatus::getEl()";
    EXPECT_EQ(thrownText([&] { bs.getEl(6, 1); }), text);
    EXPECT_EQ(thrownText([&] { bs.getEl(6, -1); }), text);
    EXPECT_EQ(bs.getEl(6, 0), 11);
}

// The constructor argument sets the count before any index is given; setOtherOptionEnumeration
// then replaces the count of 2 with 3.
TEST(OtherOptionEnumeration, SetReplacesTextsAndIndexes)
{
    OtherOptionEnumeration e(2);
    EXPECT_EQ(e.numberOfEl, 2);
    EXPECT_EQ(e.getValue(), "");
    const int indexes[] = {0, 3, 5};
    EXPECT_TRUE(e.setOtherOptionEnumeration("low", "below the bound", indexes, 3));
    EXPECT_EQ(e.getValue(), "low");
    EXPECT_EQ(e.getDescription(), "below the bound");
    EXPECT_EQ(elements(e), (std::vector<int>{0, 3, 5}));
}

TEST(GeneralTypes, Defaults)
{
    GeneralFileHeader header;
    EXPECT_TRUE(header.setHeader("n", "s", "d", "f", "l"));
    // Five different letters joined in order reveal an argument stored in the wrong member.
    EXPECT_EQ(header.name + header.source + header.description + header.fileCreator + header.licence, "nsdfl");
    EXPECT_EQ(TimeSpan().unit, "second");
    EXPECT_EQ(TimeSpan().value, 0.0);
    EXPECT_EQ(CPUSpeed().unit, "hertz");
    EXPECT_EQ(StorageCapacity().unit, "byte");
    EXPECT_EQ(CPUNumber().description, "");
    EXPECT_EQ(CPUNumber().value, 0);
    SparseMatrix matrix;
    EXPECT_TRUE(matrix.columnMajor);
    EXPECT_TRUE(matrix.display(0));
}

}  // namespace
