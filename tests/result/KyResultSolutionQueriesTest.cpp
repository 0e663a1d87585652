// The solution queries on a result built by the setters the adapters use
// and on one made from nothing.
#include "KyResultQueryTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Solution 0: optimal, three primal values, one objective value, two dual
// values, a string list, a basis, substatuses and other solution results.
// Solution 1: a primal list of 2 absent entries, nothing else.
// Solution 2: absent.
void fillSolutions(KyResult& r)
{
    // The three counts come first because the dense setters below receive a bare array without a
    // length. They read 3 variable, 2 constraint and 1 objective value, so x, y and z must have at
    // least those sizes.
    r.setVariableNumber(3);
    r.setObjectiveNumber(1);
    r.setConstraintNumber(2);
    // Creates the three solutions, which have to exist before a setter can address them by index.
    r.setSolutionNumber(3);
    r.setSolutionStatus(0, "optimal", "proved");
    // Only substatus 1 is filled below, so entry 0 stays at its defaults.
    r.setNumberOfSolutionSubstatuses(0, 2);
    r.setSolutionSubstatusType(0, 1, "stoppedByLimit");
    r.setSolutionSubstatusDescription(0, 1, "time");
    r.setSolutionMessage(0, "done");
    // -1 is the first objective; the optimal value lookup compares its argument with this number.
    r.setSolutionTargetObjectiveIdx(0, -1);
    r.setSolutionWeightedObjectives(0, true);
    // The last value is 0.0 on purpose for the counts: dense storage keeps zeros, so the list has
    // three entries.
    double x[] = {1.5, 2.5, 0.0};
    double y[] = {-1.0, 4.0};
    double z[] = {12.25};
    r.setPrimalVariableValuesDense(0, x);
    r.setDualVariableValuesDense(0, y);
    r.setObjectiveValuesDense(0, z);
    r.setNumberOfVarValuesString(0, 2);
    // The arguments are solution 0, position 1, variable 2 and the text. Position and variable
    // index differ, so a query that mixes them up gives a wrong answer.
    r.setVarValueString(0, 1, 2, "high");
    int basic[] = {0, 2};
    // The arguments are solution, kind of object, status, index array and its length. The indexes
    // 0 and 2 are stored at positions 0 and 1.
    r.setBasisStatus(0, 1, 1, basic, 2);
    int lower[] = {1};
    r.setBasisStatus(0, 3, 2, lower, 1);
    r.setNumberOfOtherSolutionResults(0, 2);
    r.setOtherSolutionResultName(0, 1, "cuts");
    r.setOtherSolutionResultCategory(0, 1, "mip");
    r.setOtherSolutionResultDescription(0, 1, "cuts added");
    // The item count must be set before an item can be written. Item 1 is left unfilled, and so is
    // the whole of other result 0.
    r.setOtherSolutionResultNumberOfItems(0, 1, 2);
    r.setOtherSolutionResultItem(0, 1, 0, "gomory");
    // Sets a length without any values, so the queries meet entries that are counted but not
    // there.
    r.setNumberOfPrimalVariableValues(1, 2);
    // The result owns its solutions, so the slot must be nulled after the delete or it would be
    // freed a second time. The solution count stays 3: index 2 is in range but absent, while index
    // 3 is out of range.
    delete r.optimization->solution[2];
    r.optimization->solution[2] = nullptr;
}

class SolutionQueries : public testing::Test {
protected:
    // Runs before each test on a new fixture, so counts cached by the queries of one test cannot
    // reach the next.
    void SetUp() override { fillSolutions(filled); }
    KyResult filled;
    // Left untouched, to show how the queries answer when there is no solution data at all.
    KyResult empty;
};

// An answer beginning with "throws " stands for an exception, with its message after that word.
const char* const kNoSolution = "throws No solution defined";

// Separates three situations: a solution that lacks the part asked for, an absent solution, and an
// index out of range. The first two mostly give a neutral answer such as null, an empty text or
// -1; the third throws, except for the message query, which has a fixed text for it.
TEST_F(SolutionQueries, CountsAndStatus)
{
    // A row holds the query, then the answer of the filled result, then that of the empty one. The
    // empty result reports the missing solution even for index -1, so that check comes before the
    // range check. Substatus index 9 throws when asked for its type but gives an empty text for
    // its description.
    expectAnswers(filled, empty, {
        KY_QUERY(getVariableNumber(), "3", "-1"),
        KY_QUERY(getObjectiveNumber(), "1", "-1"),
        KY_QUERY(getConstraintNumber(), "2", "-1"),
        KY_QUERY(getSolutionNumber(), "3", "0"),
        KY_QUERY(getSolutionTargetObjectiveIdx(0), "-1", kNoSolution),
        KY_QUERY(getSolutionTargetObjectiveIdx(2), "0", kNoSolution),
        KY_QUERY(getSolutionTargetObjectiveIdx(3),
                 "throws solIdx is outside of range in routine getSolutionTargetObjectiveIdx()", kNoSolution),
        KY_QUERY(getSolutionWeightedObjectives(0), "true", kNoSolution),
        KY_QUERY(getSolutionWeightedObjectives(2), "false", kNoSolution),
        KY_QUERY(getSolutionMessage(0), "done", "there is no solution"),
        KY_QUERY(getSolutionMessage(2), "there is no solution", "there is no solution"),
        KY_QUERY(getSolutionMessage(-1), "there is no solution", "there is no solution"),
        KY_QUERY(getSolutionStatus(0), "object", kNoSolution),
        KY_QUERY(getSolutionStatus(1), "null", kNoSolution),
        KY_QUERY(getSolutionStatusType(0), "optimal", kNoSolution),
        KY_QUERY(getSolutionStatusType(1), "", kNoSolution),
        KY_QUERY(getSolutionStatusDescription(0), "proved", kNoSolution),
        KY_QUERY(getNumberOfSolutionSubstatuses(0), "2", kNoSolution),
        KY_QUERY(getNumberOfSolutionSubstatuses(1), "-1", kNoSolution),
        KY_QUERY(getSolutionSubstatusType(0, 1), "stoppedByLimit", kNoSolution),
        KY_QUERY(getSolutionSubstatusType(0, 9),
                 "throws solution substatus index is outside of range in routine getSolutionSubstatusType()",
                 kNoSolution),
        KY_QUERY(getSolutionSubstatusDescription(0, 1), "time", kNoSolution),
        KY_QUERY(getSolutionSubstatusDescription(0, 9), "", kNoSolution),
        KY_QUERY(getSolutionStatusType(-1), "throws solIdx is outside of range in routine getSolutionStatusType()",
                 kNoSolution),
    });
}

// Entries that are counted but absent read as NaN with index -1. An absent objective value reports
// index 0 instead, because -1 is the real index of the first objective.
TEST_F(SolutionQueries, ValueLists)
{
    // Solution 0 covers stored values and bad positions, solution 1 a list of two without entries,
    // solution 2 no solution at all. String value (0, 1) shows position against index: it sits at
    // position 1 and belongs to variable 2.
    expectAnswers(filled, empty, {
        KY_QUERY(getNumberOfVarValues(0), "3", kNoSolution),
        KY_QUERY(getNumberOfPrimalVariableValues(0), "3", kNoSolution),
        KY_QUERY(getNumberOfVarValues(2), "-1", kNoSolution),
        KY_QUERY(getVarValue(0, 1), "2.5", kNoSolution),
        KY_QUERY(getVarValueIdx(0, 2), "2", kNoSolution),
        KY_QUERY(getVarValue(0, 3), "throws varIdx is outside of range in routine getVarValue()", kNoSolution),
        KY_QUERY(getVarValueIdx(0, -1), "throws varIdx is outside of range in routine getVarValueIdx()", kNoSolution),
        KY_QUERY(getVarValue(1, 1), "NaN", kNoSolution),
        KY_QUERY(getVarValueIdx(1, 1), "-1", kNoSolution),
        KY_QUERY(getVarValue(2, 0), "NaN", kNoSolution),
        KY_QUERY(getVarValue(3, 0), "throws solIdx is outside of range in routine getVarValue()", kNoSolution),
        KY_QUERY(getNumberOfVarValuesString(0), "2", kNoSolution),
        KY_QUERY(getVarValueString(0, 1), "high", kNoSolution),
        KY_QUERY(getVarValueStringIdx(0, 1), "2", kNoSolution),
        KY_QUERY(getVarValueStringIdx(1, 0), "-1", kNoSolution),
        KY_QUERY(getVarValueString(0, 2), "throws varIdx is outside of range in routine getVarValueString()",
                 kNoSolution),
        KY_QUERY(getNumberOfObjValues(0), "1", kNoSolution),
        KY_QUERY(getObjValue(0, 0), "12.25", kNoSolution),
        KY_QUERY(getObjValueIdx(0, 0), "-1", kNoSolution),
        KY_QUERY(getObjValueIdx(1, 0), "0", kNoSolution),
        KY_QUERY(getObjValue(1, 0), "NaN", kNoSolution),
        KY_QUERY(getObjValue(0, 1), "throws objIdx is outside of range in routine getObjValue()", kNoSolution),
        KY_QUERY(getNumberOfDualValues(0), "2", kNoSolution),
        KY_QUERY(getDualValue(0, 0), "-1", kNoSolution),
        KY_QUERY(getDualValueIdx(0, 1), "1", kNoSolution),
        KY_QUERY(getDualValueIdx(1, 0), "-1", kNoSolution),
        KY_QUERY(getDualValue(0, 2), "throws conIdx is outside of range in routine getDualValue()", kNoSolution),
    });
}

// An index is checked only against a list that exists. Solution 1 has no such list, so even index
// 7 gives an empty name, whereas -1 on the two results of solution 0 throws.
TEST_F(SolutionQueries, OtherSolutionResults)
{
    // The same holds one level down: other result 0 has no items and answers item 0 with an empty
    // text, while other result 1 has two and throws for item 2.
    expectAnswers(filled, empty, {
        KY_QUERY(getNumberOfOtherSolutionResults(0), "2", kNoSolution),
        KY_QUERY(getNumberOfOtherSolutionResults(1), "-1", kNoSolution),
        KY_QUERY(getOtherSolutionResultName(0, 1), "cuts", kNoSolution),
        KY_QUERY(getOtherSolutionResultCategory(0, 1), "mip", kNoSolution),
        KY_QUERY(getOtherSolutionResultDescription(0, 1), "cuts added", kNoSolution),
        KY_QUERY(getOtherSolutionResultNumberOfItems(0, 1), "2", kNoSolution),
        KY_QUERY(getOtherSolutionResultNumberOfItems(0, 0), "0", kNoSolution),
        KY_QUERY(getOtherSolutionResultItem(0, 1, 0), "gomory", kNoSolution),
        KY_QUERY(getOtherSolutionResultItem(0, 0, 0), "", kNoSolution),
        KY_QUERY(getOtherSolutionResultItem(0, 1, 2),
                 "throws itemIdx is outside of range in routine getOtherSolutionResultItem()", kNoSolution),
        KY_QUERY(getOtherSolutionResultItem(0, 2, 0),
                 "throws otherIdx is outside of range in routine getOtherSolutionResultItem()", kNoSolution),
        KY_QUERY(getOtherSolutionResultName(0, -1),
                 "throws otherIdx is outside of range in routine getOtherSolutionResultName()", kNoSolution),
        KY_QUERY(getOtherSolutionResultName(1, 7), "", kNoSolution),
    });
}

// The count query answers -1 when something on the way to the array is missing, whereas the
// element query throws and names the missing level. Both throw for an object kind or status they
// do not know.
TEST_F(SolutionQueries, BasisStatus)
{
    // From the index array {0, 2} stored above, element 1 is 2. The absent solution is noticed
    // before the object kind is looked at: kind 4 gives -1 for solution 2 but throws for solution
    // 0.
    expectAnswers(filled, empty, {
        KY_QUERY(getBasisStatusNumberOfEl(0, 1, 1), "2", kNoSolution),
        KY_QUERY(getBasisStatusNumberOfEl(0, 1, 2), "-1", kNoSolution),
        KY_QUERY(getBasisStatusNumberOfEl(0, 2, 1), "-1", kNoSolution),
        KY_QUERY(getBasisStatusNumberOfEl(0, 3, 2), "1", kNoSolution),
        KY_QUERY(getBasisStatusNumberOfEl(2, 4, 1), "-1", kNoSolution),
        KY_QUERY(getBasisStatusNumberOfEl(0, 4, 1), "throws target object not implemented in getBasisStatusNumberOfEl",
                 kNoSolution),
        KY_QUERY(getBasisStatusNumberOfEl(0, 1, 7), "throws Unknown basis status encountered in getBasisStatusNumberOfEl",
                 kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 1, 1, 1), "2", kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 3, 2, 0), "1", kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 1, 1, 2), "throws j is outside of range in routine getBasisStatusEl()", kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 1, 1, -1), "throws j is outside of range in routine getBasisStatusEl()", kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 1, 5, 0),
                 "throws \"superbasic\" index array never defined in routine BasisStatus::getEl()", kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 1, 0, 0), "throws Unknown basis status encountered in BasisStatus::getEl",
                 kNoSolution),
        KY_QUERY(getBasisStatusEl(2, 1, 1, 0), "throws solution never defined in routine getBasisStatusEl()", kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 0, 1, 0), "throws target object not implemented in getBasisStatusEl", kNoSolution),
        KY_QUERY(getBasisStatusEl(1, 1, 1, 0), "throws basis status never defined in routine getBasisStatusEl()",
                 kNoSolution),
        KY_QUERY(getBasisStatusEl(1, 2, 1, 0), "throws objectives result never defined in routine getBasisStatusEl()",
                 kNoSolution),
        KY_QUERY(getBasisStatusEl(1, 3, 1, 0), "throws constraints result never defined in routine getBasisStatusEl()",
                 kNoSolution),
        KY_QUERY(getBasisStatusEl(0, 2, 1, 0), "throws basis status never defined in routine getBasisStatusEl()",
                 kNoSolution),
    });
}

// Puts index and value pairs into one text, so a failure shows the whole list. The pairs (0, 1.5)
// and (1, 2.5) become "(0 1.5)(1 2.5)", and an empty list becomes an empty text.
std::string pairs(const std::vector<IndexValuePair>& values)
{
    std::string text;
    for (const IndexValuePair& pair : values) text += "(" + shown(pair.idx) + " " + shown(pair.value) + ")";
    return text;
}

TEST_F(SolutionQueries, OptimalValues)
{
    // The arguments are objective index and solution index. Only -1 with solution 0 fits, because
    // that solution is optimal and aims at objective -1. A different objective, a solution without
    // status, an absent one and an index out of range end in the same message.
    expectAnswers(filled, empty, {
        KY_QUERY(getOptimalObjValue(-1, 0), "12.25", "throws No optimization or solution object defined"),
        KY_QUERY(getOptimalObjValue(-2, 0), "throws There is no optimal solution",
                 "throws No optimization or solution object defined"),
        KY_QUERY(getOptimalObjValue(-1, 1), "throws There is no optimal solution",
                 "throws No optimization or solution object defined"),
        KY_QUERY(getOptimalObjValue(-1, 2), "throws There is no optimal solution",
                 "throws No optimization or solution object defined"),
        KY_QUERY(getOptimalObjValue(-1, 5), "throws There is no optimal solution",
                 "throws No optimization or solution object defined"),
    });
    // Each call gives this solution's values once; nothing accumulates.
    for (int call = 0; call < 2; ++call) {
        // The third pair shows that a value of zero is reported too and not skipped.
        EXPECT_EQ("(0 1.5)(1 2.5)(2 0)", pairs(filled.getOptimalPrimalVariableValues(0)));
        EXPECT_EQ("(0 -1)(1 4)", pairs(filled.getOptimalDualVariableValues(0)));
    }
    // Two indexes out of range, one solution without a status and one absent solution: the list
    // queries answer with an empty list where the objective query throws.
    for (int solIdx : {-1, 1, 2, 3}) {
        EXPECT_EQ("", pairs(filled.getOptimalPrimalVariableValues(solIdx)));
        EXPECT_EQ("", pairs(filled.getOptimalDualVariableValues(solIdx)));
    }
    EXPECT_EQ("", pairs(empty.getOptimalPrimalVariableValues(0)));
}

// Which status types count as optimal, and where the objective lookup stops.
TEST(OptimalValueQueries, StatusTypesAndObjectivePositions)
{
    struct Case {
        const char* type;
        bool optimal;
    };
    // The two types that do not count as optimal must give no values even though the solution has
    // a primal list.
    for (const Case& c : {Case{"optimal", true}, Case{"locallyOptimal", true}, Case{"globallyOptimal", true},
                          Case{"feasible", false}, Case{"bestSoFar", false}}) {
        SCOPED_TRACE(c.type);
        KyResult r;
        r.setVariableNumber(1);
        r.setObjectiveNumber(2);
        r.setSolutionNumber(1);
        // Setting only the type is enough to make a solution count as optimal; no description is
        // needed.
        r.setSolutionStatusType(0, c.type);
        double x[] = {3.0};
        r.setPrimalVariableValuesDense(0, x);
        EXPECT_EQ(c.optimal ? 1u : 0u, r.getOptimalPrimalVariableValues(0).size());
        // The solution keeps its default target, which matches objective -1. An optimal one passes
        // the status test, but no objective value was stored, so the answer is NaN and not an
        // exception.
        EXPECT_EQ(c.optimal ? "NaN" : "throws There is no optimal solution",
                  answer([&] { return r.getOptimalObjValue(-1, 0); }));
    }
    // An optimal solution with one objective value, aimed at an objective
    // past that list.
    for (int target : {-2, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(target);
        KyResult r;
        r.setVariableNumber(1);
        r.setObjectiveNumber(1);
        r.setSolutionNumber(1);
        r.setSolutionStatusType(0, "optimal");
        // The setter accepts a target beyond the number of objectives, so the range has to be
        // checked when the value is looked up.
        EXPECT_TRUE(r.setSolutionTargetObjectiveIdx(0, target));
        double z[] = {4.0};
        r.setObjectiveValuesDense(0, z);
        // Status and target both match here, so the lookup gets as far as the position check and
        // its message differs from the one for no optimal solution.
        EXPECT_EQ("throws objIdx is outside of range in routine getOptimalObjValue()",
                  answer([&] { return r.getOptimalObjValue(target, 0); }));
    }
}

// The first successful query fixes the count for the life of the result, so counts have to be
// final before they are asked for.
TEST(CachedCountQueries, FirstFoundCountStays)
{
    KyResult r;
    r.setVariableNumber(5);
    // This query is what stores the 5; the later 7 no longer shows through it.
    EXPECT_EQ(5, r.getVariableNumber());
    r.setVariableNumber(7);
    EXPECT_EQ(5, r.getVariableNumber());
    // The same two setters without a query in between: nothing is cached yet, so the last count
    // set is the one found.
    KyResult late;
    late.setVariableNumber(5);
    late.setVariableNumber(7);
    EXPECT_EQ(7, late.getVariableNumber());
}

}  // namespace
