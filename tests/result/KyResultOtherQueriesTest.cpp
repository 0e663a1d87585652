// The queries of other variable, objective and constraint results on a
// result built by the setters and on one made from nothing.
#include "KyResultQueryTable.h"

#include <gtest/gtest.h>

namespace {

// Solution 0 holds, for each family, two other results; the second has
// named texts, two per-index entries (the second set) and one enumeration
// of four indexes. Solution 1 holds an empty constraints part. Solution 2 is
// absent.
void fillOtherResults(KyResult& r)
{
    // The indexes used further down stay inside these counts: variables 0 to 4, objectives -1 and
    // -2, constraints 0 to 2. Lowering a count would leave entries that name things the result
    // does not have.
    r.setVariableNumber(5);
    r.setObjectiveNumber(2);
    r.setConstraintNumber(3);
    // Three solutions put three cases into one result: a filled solution, one with almost nothing
    // in it, and a hole. Index 3 is then the first one out of range, which the last row of the
    // variables table relies on.
    r.setSolutionNumber(3);
    // Two entries are asked for, but the setters below touch only entry 1. Entry 0 keeps its
    // initial values, so the table can compare both: the number of variables is expected to be 2
    // for entry 1 and 0 for entry 0.
    r.setNumberOfOtherVariableResults(0, 2);
    r.setOtherVariableResultName(0, 1, "reduced");
    r.setOtherVariableResultValue(0, 1, "v");
    r.setOtherVariableResultDescription(0, 1, "reduced costs");
    r.setOtherVariableResultNumberOfVar(0, 1, 2);
    // The arguments are solution, other result, position and variable index, so position 1 names
    // variable 4. Position 0 is left alone and is expected to answer -1.
    r.setOtherVariableResultVarIdx(0, 1, 1, 4);
    r.setOtherVariableResultVar(0, 1, 1, "0.5");
    r.setOtherVariableResultNumberOfEnumerations(0, 1, 1);
    int variables[] = {0, 1, 3, 4};
    // The third argument picks the family: 1 for variables here, 2 for objectives and 3 for
    // constraints below. The fourth is the position of the enumeration, and the last has to be
    // kept equal to the length of the array by hand.
    r.setOtherOptionEnumeration(0, 1, 1, 0, "low", "below", variables, 4);

    r.setNumberOfOtherObjectiveResults(0, 2);
    r.setOtherObjectiveResultName(0, 1, "gap");
    r.setOtherObjectiveResultValue(0, 1, "0.01");
    r.setOtherObjectiveResultDescription(0, 1, "relative gap");
    r.setOtherObjectiveResultNumberOfObj(0, 1, 3);
    // Objective indexes count down from -1, so -2 is the second of the two objectives set above.
    r.setOtherObjectiveResultObjIdx(0, 1, 1, -2);
    r.setOtherObjectiveResultObj(0, 1, 1, "tight");
    r.setOtherObjectiveResultNumberOfEnumerations(0, 1, 1);
    int objectives[] = {-1, -2};
    r.setOtherOptionEnumeration(0, 1, 2, 0, "met", "target met", objectives, 2);

    r.setNumberOfOtherConstraintResults(0, 1);
    r.setOtherConstraintResultName(0, 0, "slack");
    r.setOtherConstraintResultValue(0, 0, "s");
    r.setOtherConstraintResultDescription(0, 0, "slacks");
    r.setOtherConstraintResultNumberOfCon(0, 0, 2);
    r.setOtherConstraintResultConIdx(0, 0, 1, 2);
    r.setOtherConstraintResultCon(0, 0, 1, "0");
    r.setOtherConstraintResultNumberOfEnumerations(0, 0, 1);
    int constraints[] = {2};
    // The description is empty on purpose of the table below, which expects an empty text to come
    // back and not a failure.
    r.setOtherOptionEnumeration(0, 0, 3, 0, "tight", "", constraints, 1);

    // With a count of zero the number query is still expected to answer -1, not 0. An enumeration
    // query on this part fails on otherIdx, while for variables, where solution 1 has no part at
    // all, it fails on the missing part.
    r.setNumberOfOtherConstraintResults(1, 0);
    // The solution count stays 3, so index 2 is in range but has nothing behind it. The pointer
    // must be set to null after the delete, or the queries on solution 2 would read freed memory.
    delete r.optimization->solution[2];
    r.optimization->solution[2] = nullptr;
}

// GoogleTest makes a new fixture object for each test, so every table starts from a freshly filled
// result and from an untouched one, and no test sees changes made by another.
class OtherResultQueries : public testing::Test {
protected:
    void SetUp() override { fillOtherResults(filled); }
    KyResult filled;
    // No setter is called on this one, so it has no solution for any index the tables use.
    KyResult empty;
};

// On the empty result even the count queries fail, where the section queries answer with a
// default. The leading "throws " is added by answer() and is not part of the error message.
const char* const kNoSolution = "throws No solution defined";

// Besides the plain values, the rows pin how each query reacts to a gap. Name, count and index
// queries answer a default when the variables part is absent, while the enumeration queries throw
// and name the level that is missing.
TEST_F(OtherResultQueries, Variables)
{
    // The absent part is noticed before the index is checked: entry 5 of solution 1 gives an empty
    // name, but entry 2 of solution 0, which has entries 0 and 1, throws. Enumeration elements are
    // read by position, so element 2 of {0, 1, 3, 4} is 3, and element 4 is one past the end and
    // throws from IntVector. The message texts are compared in full, so rewording one in the
    // library breaks its row.
    expectAnswers(filled, empty, {
        KY_QUERY(getNumberOfOtherVariableResults(0), "2", kNoSolution),
        KY_QUERY(getNumberOfOtherVariableResults(1), "-1", kNoSolution),
        KY_QUERY(getOtherVariableResultName(0, 1), "reduced", kNoSolution),
        KY_QUERY(getOtherVariableResultValue(0, 1), "v", kNoSolution),
        KY_QUERY(getOtherVariableResultDescription(0, 1), "reduced costs", kNoSolution),
        KY_QUERY(getOtherVariableResultName(1, 5), "", kNoSolution),
        KY_QUERY(getOtherVariableResultName(0, 2),
                 "throws otherIdx is outside of range in routine getOtherVariableResultName()", kNoSolution),
        KY_QUERY(getOtherVariableResultNumberOfVar(0, 1), "2", kNoSolution),
        KY_QUERY(getOtherVariableResultNumberOfVar(0, 0), "0", kNoSolution),
        KY_QUERY(getAnOtherVariableResultNumberOfVar(0, 1), "2", kNoSolution),
        KY_QUERY(getAnOtherVariableResultNumberOfVar(0, 2),
                 "throws other variables result index is outside of range in routine "
                 "getAnOtherVariableResultNumberOfVar()",
                 kNoSolution),
        KY_QUERY(getOtherVariableResultNumberOfEnumerations(0, 1), "1", kNoSolution),
        KY_QUERY(getOtherVariableResultVarIdx(0, 1, 1), "4", kNoSolution),
        KY_QUERY(getOtherVariableResultVarIdx(0, 1, 0), "-1", kNoSolution),
        KY_QUERY(getOtherVariableResultVarIdx(1, 0, 0), "-1", kNoSolution),
        KY_QUERY(getOtherVariableResultVarIdx(0, 0, 0), "-1", kNoSolution),
        KY_QUERY(getOtherVariableResultVar(0, 1, 1), "0.5", kNoSolution),
        KY_QUERY(getOtherVariableResultVarIdx(0, 1, 2),
                 "throws varIdx is outside of range in routine getOtherVariableResultVarIdx()", kNoSolution),
        KY_QUERY(getOtherVariableResultVar(0, 1, -1),
                 "throws varIdx is outside of range in routine getOtherVariableResultVar()", kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationNumberOfEl(0, 1, 0), "4", kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationValue(0, 1, 0), "low", kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationDescription(0, 1, 0), "below", kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationEl(0, 1, 0, 2), "3", kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationEl(0, 1, 0, 4),
                 "throws Attempting to access undefined memory in IntVector::getEl(j)", kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationNumberOfEl(0, 1, 1),
                 "throws enumIdx is outside of range in routine getOtherVariableResultEnumerationNumberOfEl()",
                 kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationValue(0, 0, 0),
                 "throws enumerations array never defined in routine getOtherVariableResultEnumerationValue()",
                 kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationValue(1, 0, 0),
                 "throws variables result never defined in routine getOtherVariableResultEnumerationValue()",
                 kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationNumberOfEl(2, 0, 0),
                 "throws solution never defined in routine getOtherVariableResultEnumerationNumberOfEl()",
                 kNoSolution),
        KY_QUERY(getOtherVariableResultEnumerationEl(3, 0, 0, 0),
                 "throws solIdx is outside of range in routine getOtherVariableResultEnumerationEl()", kNoSolution),
    });
}

// The defaults differ from those of the variables, so the two tables cannot be merged by swapping
// names. A missing objectives part or a missing solution answers index 0, while an entry that
// exists but was never set answers -1.
TEST_F(OtherResultQueries, Objectives)
{
    // Entry 1 was given three positions, so position 3 is the first to throw. Element 1 of the
    // enumeration {-1, -2} is -2, a valid objective index and not an error value.
    expectAnswers(filled, empty, {
        KY_QUERY(getNumberOfOtherObjectiveResults(0), "2", kNoSolution),
        KY_QUERY(getOtherObjectiveResultName(0, 1), "gap", kNoSolution),
        KY_QUERY(getOtherObjectiveResultValue(0, 1), "0.01", kNoSolution),
        KY_QUERY(getOtherObjectiveResultDescription(0, 1), "relative gap", kNoSolution),
        KY_QUERY(getOtherObjectiveResultName(0, 2),
                 "throws otherIdx is outside of range in routine getOtherObjectiveResultName()", kNoSolution),
        KY_QUERY(getOtherObjectiveResultNumberOfObj(0, 1), "3", kNoSolution),
        KY_QUERY(getOtherObjectiveResultNumberOfEnumerations(0, 1), "1", kNoSolution),
        KY_QUERY(getOtherObjectiveResultObjIdx(0, 1, 1), "-2", kNoSolution),
        KY_QUERY(getOtherObjectiveResultObjIdx(1, 0, 0), "0", kNoSolution),
        KY_QUERY(getOtherObjectiveResultObjIdx(2, 0, 0), "0", kNoSolution),
        KY_QUERY(getOtherObjectiveResultObjIdx(0, 0, 0), "-1", kNoSolution),
        KY_QUERY(getOtherObjectiveResultObj(0, 1, 1), "tight", kNoSolution),
        KY_QUERY(getOtherObjectiveResultObj(0, 1, 3),
                 "throws objIdx is outside of range in routine getOtherObjectiveResultObj()", kNoSolution),
        KY_QUERY(getOtherObjectiveResultEnumerationNumberOfEl(0, 1, 0), "2", kNoSolution),
        KY_QUERY(getOtherObjectiveResultEnumerationValue(0, 1, 0), "met", kNoSolution),
        KY_QUERY(getOtherObjectiveResultEnumerationDescription(0, 1, 0), "target met", kNoSolution),
        KY_QUERY(getOtherObjectiveResultEnumerationEl(0, 1, 0, 1), "-2", kNoSolution),
        KY_QUERY(getOtherObjectiveResultEnumerationEl(1, 0, 0, 0),
                 "throws objectives result never defined in routine getOtherObjectiveResultEnumerationEl()",
                 kNoSolution),
    });
}

// The only entry here is entry 0, so otherIdx 1 is already out of range in solution 0. In solution
// 1 the part exists without entries: the value query answers an empty text, but the enumeration
// query throws.
TEST_F(OtherResultQueries, Constraints)
{
    // Position 1 was set to constraint 2 with the text "0", so the two answers come from different
    // fields. Position 2 equals the count and must be refused by both the index query and the text
    // query.
    expectAnswers(filled, empty, {
        KY_QUERY(getNumberOfOtherConstraintResults(0), "1", kNoSolution),
        KY_QUERY(getNumberOfOtherConstraintResults(1), "-1", kNoSolution),
        KY_QUERY(getOtherConstraintResultName(0, 0), "slack", kNoSolution),
        KY_QUERY(getOtherConstraintResultValue(0, 0), "s", kNoSolution),
        KY_QUERY(getOtherConstraintResultDescription(0, 0), "slacks", kNoSolution),
        KY_QUERY(getOtherConstraintResultName(0, 1),
                 "throws otherIdx is outside of range in routine getOtherConstraintResultName()", kNoSolution),
        KY_QUERY(getOtherConstraintResultValue(1, 0), "", kNoSolution),
        KY_QUERY(getOtherConstraintResultNumberOfCon(0, 0), "2", kNoSolution),
        KY_QUERY(getOtherConstraintResultNumberOfEnumerations(0, 0), "1", kNoSolution),
        KY_QUERY(getOtherConstraintResultConIdx(0, 0, 1), "2", kNoSolution),
        KY_QUERY(getOtherConstraintResultCon(0, 0, 1), "0", kNoSolution),
        KY_QUERY(getOtherConstraintResultConIdx(0, 0, 2),
                 "throws conIdx is outside of range in routine getOtherConstraintResultConIdx()", kNoSolution),
        KY_QUERY(getOtherConstraintResultCon(0, 0, 2),
                 "throws conIdx is outside of range in routine getOtherConstraintResultCon()", kNoSolution),
        KY_QUERY(getOtherConstraintResultEnumerationNumberOfEl(0, 0, 0), "1", kNoSolution),
        KY_QUERY(getOtherConstraintResultEnumerationValue(0, 0, 0), "tight", kNoSolution),
        KY_QUERY(getOtherConstraintResultEnumerationDescription(0, 0, 0), "", kNoSolution),
        KY_QUERY(getOtherConstraintResultEnumerationEl(0, 0, 0, 0), "2", kNoSolution),
        KY_QUERY(getOtherConstraintResultEnumerationValue(1, 0, 0),
                 "throws otherIdx is outside of range in routine getOtherConstraintResultEnumerationValue()",
                 kNoSolution),
    });
}

// The enumeration queries name each absent level below the solution.
TEST(OtherResultEnumerationQueries, AbsentLevels)
{
    // The test takes the tree apart by hand, so it builds its own result instead of using the
    // shared fixture. It empties one level at a time and checks after each step that the message
    // names that level.
    KyResult r;
    r.setVariableNumber(2);
    r.setSolutionNumber(1);
    r.setNumberOfOtherVariableResults(0, 2);
    VariableSolution* part = r.optimization->solution[0]->variables;
    // The count of other results stays 2, so index 1 passes the range check and the query has to
    // notice the null entry itself.
    delete part->other[1];
    part->other[1] = nullptr;
    EXPECT_EQ("throws other variable result never defined in routine getOtherVariableResultEnumerationValue()",
              answer([&] { return r.getOtherVariableResultEnumerationValue(0, 1, 0); }));
    // For the same null entry the name query answers an empty text. Only the enumeration queries
    // treat the gap as a failure.
    EXPECT_EQ("", r.getOtherVariableResultName(0, 1));
    // Entry 0 is still whole and gets an array of one enumeration, so that the array exists when
    // its single element is removed below.
    r.setOtherVariableResultNumberOfEnumerations(0, 0, 1);
    OtherVariableResult* other = part->other[0];
    delete other->enumeration[0];
    other->enumeration[0] = nullptr;
    EXPECT_EQ("throws enumeration never defined in routine getOtherVariableResultEnumerationDescription()",
              answer([&] { return r.getOtherVariableResultEnumerationDescription(0, 0, 0); }));
    // The entries go before the array, because delete[] on an array of pointers frees the pointers
    // but not what they point to. Entry 1 is already null, and deleting null does nothing.
    for (int i = 0; i < 2; ++i) delete part->other[i];
    delete[] part->other;
    // Null marks the array as missing. Without it the next query would follow a pointer to freed
    // memory.
    part->other = nullptr;
    EXPECT_EQ("throws other variable array never defined in routine getOtherVariableResultEnumerationEl()",
              answer([&] { return r.getOtherVariableResultEnumerationEl(0, 1, 0, 0); }));
    // The stored count was not touched, yet -1 is expected, so the number query has to look at the
    // array and not just at the count.
    EXPECT_EQ(-1, r.getNumberOfOtherVariableResults(0));
}

}  // namespace
