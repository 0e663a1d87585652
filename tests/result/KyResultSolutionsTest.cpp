/*
 * Checks how KyResult builds and edits the solution part of its result tree: section counts, value
 * lists, status, basis, other results and solver output. Most tests call prepare to get one
 * solution, run setters by index, then compare the returned bool and the tree, often through the
 * text that shape makes of solution 0. Counts must be set before the dense setters, because their
 * arrays carry no length and the size comes from those counts. Tables of member pointers or
 * lambdas run one check over several setters, and SCOPED_TRACE names the row that fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "result/KyResult.h"

namespace {

// A result with the given counts (negative: left unset) and one solution.
void prepare(KyResult& result, int variables, int objectives, int constraints)
{
    // A negative count skips the call instead of passing it on, because the setter refuses -1 and
    // the assertion would then fail.
    if (variables >= 0) {
        // ASSERT_TRUE returns from the enclosing function, so it needs a void one. A failure here
        // leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(result.setVariableNumber(variables));
    }
    if (objectives >= 0) {
        ASSERT_TRUE(result.setObjectiveNumber(objectives));
    }
    if (constraints >= 0) {
        ASSERT_TRUE(result.setConstraintNumber(constraints));
    }
    // With all three counts unset, this call has to make the optimization section itself. A
    // solution number of 0 would not do that.
    ASSERT_TRUE(result.setSolutionNumber(1));
}

// Gives null when the section or its list is missing, so callers can tell "no solution" from an
// empty one. A list that exists must have at least one entry, which prepare ensures.
const OptimizationSolution* solution0(const KyResult& result)
{
    if (!result.optimization || !result.optimization->solution) return nullptr;
    return result.optimization->solution[0];
}

// The template lets one function serve entry arrays of different types. It reports the stored
// count beside the number of non-null pointers: a count of 4 with one filled slot gives "4/1".
template <class Entry>
std::string listShape(Entry* const* entries, int count, int capacity)
{
    int present = 0;
    // The loop stops at the smaller of count and capacity, so a count above the allocated size is
    // not read past the array. A null array gives 0 present entries whatever the count is.
    for (int i = 0; entries && i < count && i < capacity; ++i)
        if (entries[i]) ++present;
    return std::to_string(count) + "/" + std::to_string(present);
}

// "count/present" of each value list of solution 0, "-" for an absent part
// and "none" for an absent list.
std::string shape(const KyResult& result)
{
    const OptimizationSolution* s = solution0(result);
    if (!s) return "no solution";
    std::string text = "variables ";
    // An absent part ("-") and a part without a value list ("none") are kept apart, because some
    // setters make the part and then leave or remove its list.
    if (!s->variables)
        text += "-";
    else if (const VariableValues* v = s->variables->values)
        text += listShape(v->var, v->numberOfVar, v->varCapacity);
    else
        text += "none";
    text += ", objectives ";
    if (!s->objectives)
        text += "-";
    else if (const ObjectiveValues* v = s->objectives->values)
        text += listShape(v->obj, v->numberOfObj, v->objCapacity);
    else
        text += "none";
    text += ", constraints ";
    // Without a constraints part the text ends here and has no duals section. With one, both lists
    // are printed, as in "constraints none duals 2/2".
    if (!s->constraints) return text + "-";
    const ConstraintSolution* c = s->constraints;
    text += c->values ? listShape(c->values->con, c->values->numberOfCon, c->values->conCapacity)
                      : "none";
    text += " duals ";
    text += c->dualValues
                ? listShape(c->dualValues->con, c->dualValues->numberOfCon, c->dualValues->conCapacity)
                : "none";
    return text;
}

// Shows which calls create the optimization section: refused counts and a solution number of 0
// leave it null, while a variable count of 0 already makes it.
TEST(ResultSolutions, CountsAndSolutionNumber)
{
    KyResult result;
    EXPECT_FALSE(result.setSolutionNumber(-1));
    EXPECT_TRUE(result.setSolutionNumber(0));
    EXPECT_EQ(result.optimization, nullptr);
    EXPECT_FALSE(result.setVariableNumber(-1));
    EXPECT_FALSE(result.setObjectiveNumber(-1));
    EXPECT_FALSE(result.setConstraintNumber(-1));
    EXPECT_EQ(result.optimization, nullptr);

    EXPECT_TRUE(result.setVariableNumber(0));
    ASSERT_NE(result.optimization, nullptr);
    EXPECT_EQ(result.optimization->numberOfSolutions, 0);
    EXPECT_EQ(result.optimization->numberOfVariables, 0);
    EXPECT_TRUE(result.setObjectiveNumber(1));
    EXPECT_TRUE(result.setConstraintNumber(4));
    EXPECT_EQ(result.optimization->numberOfObjectives, 1);
    EXPECT_EQ(result.optimization->numberOfConstraints, 4);

    ASSERT_TRUE(result.setSolutionNumber(2));
    ASSERT_TRUE(result.setSolutionMessage(1, "first list"));
    ASSERT_TRUE(result.setSolutionNumber(3));  // replaces the list and its solutions
    EXPECT_EQ(result.optimization->numberOfSolutions, 3);
    // Entry 1 held "first list" before the number changed from 2 to 3. The empty message shows
    // that it is a new solution and not one carried over.
    EXPECT_EQ(result.optimization->solution[1]->message, "");
}

// Every solution operation refuses a result without a solution list and a
// position outside the list, and creates nothing then.
TEST(ResultSolutions, SolutionOperationsRefuseBadSolutionIndexes)
{
    // Two values match the counts of 2 set below, so a dense setter that did not stop at the
    // solution index would still read inside this array.
    double values[] = {1, 2};
    int indexes[] = {0};
    std::string texts[] = {"a"};
    std::vector<IndexValuePair*> none;
    // The setters differ in their argument lists, so lambdas bring them to one signature with the
    // solution index as the sole free argument. Those that capture by reference use the local
    // arrays above, which must outlive the loop.
    const std::vector<std::pair<const char*, std::function<bool(KyResult&, int)>>> operations = {
        {"setSolutionMessage", [](KyResult& r, int s) { return r.setSolutionMessage(s, "m"); }},
        {"setSolutionWeightedObjectives",
         [](KyResult& r, int s) { return r.setSolutionWeightedObjectives(s, true); }},
        {"setSolutionTargetObjectiveIdx",
         [](KyResult& r, int s) { return r.setSolutionTargetObjectiveIdx(s, -1); }},
        {"setSolutionStatus", [](KyResult& r, int s) { return r.setSolutionStatus(s, "optimal", ""); }},
        {"setSolutionStatusType", [](KyResult& r, int s) { return r.setSolutionStatusType(s, "optimal"); }},
        {"setSolutionStatusDescription",
         [](KyResult& r, int s) { return r.setSolutionStatusDescription(s, "d"); }},
        {"setNumberOfSolutionSubstatuses",
         [](KyResult& r, int s) { return r.setNumberOfSolutionSubstatuses(s, 1); }},
        {"setPrimalVariableValuesDense",
         [&](KyResult& r, int s) { return r.setPrimalVariableValuesDense(s, values); }},
        {"setDualVariableValuesDense",
         [&](KyResult& r, int s) { return r.setDualVariableValuesDense(s, values); }},
        {"setObjectiveValuesDense", [&](KyResult& r, int s) { return r.setObjectiveValuesDense(s, values); }},
        {"setConstraintValuesDense",
         [&](KyResult& r, int s) { return r.setConstraintValuesDense(s, values); }},
        {"setPrimalVariableValuesSparse",
         [&](KyResult& r, int s) { return r.setPrimalVariableValuesSparse(s, none); }},
        {"setNumberOfVarValues", [](KyResult& r, int s) { return r.setNumberOfVarValues(s, 1); }},
        {"setNumberOfObjValues", [](KyResult& r, int s) { return r.setNumberOfObjValues(s, 1); }},
        {"setNumberOfDualValues", [](KyResult& r, int s) { return r.setNumberOfDualValues(s, 1); }},
        {"setNumberOfVarValuesString", [](KyResult& r, int s) { return r.setNumberOfVarValuesString(s, 1); }},
        {"setNumberOfPrimalVariableValues",
         [](KyResult& r, int s) { return r.setNumberOfPrimalVariableValues(s, 1); }},
        {"setNumberOfDualVariableValues",
         [](KyResult& r, int s) { return r.setNumberOfDualVariableValues(s, 1); }},
        {"setNumberOfObjectiveValues", [](KyResult& r, int s) { return r.setNumberOfObjectiveValues(s, 1); }},
        {"setBasisStatus", [&](KyResult& r, int s) { return r.setBasisStatus(s, 1, 1, indexes, 1); }},
        {"setNumberOfOtherVariableResults",
         [](KyResult& r, int s) { return r.setNumberOfOtherVariableResults(s, 1); }},
        {"setNumberOfOtherObjectiveResults",
         [](KyResult& r, int s) { return r.setNumberOfOtherObjectiveResults(s, 1); }},
        {"setNumberOfOtherConstraintResults",
         [](KyResult& r, int s) { return r.setNumberOfOtherConstraintResults(s, 1); }},
        {"setAnOtherVariableResultDense",
         [&](KyResult& r, int s) { return r.setAnOtherVariableResultDense(s, 0, "n", "", "", texts); }},
        {"setNumberOfOtherSolutionResults",
         [](KyResult& r, int s) { return r.setNumberOfOtherSolutionResults(s, 1); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // First state: nothing set at all. The refused call must not make the optimization section
        // as a side effect.
        KyResult empty;
        EXPECT_FALSE(operation(empty, 0));
        EXPECT_EQ(empty.optimization, nullptr);

        // Second state: the section exists with its counts, but there is no solution list. Index 0
        // must be refused here too, and the list must stay null.
        KyResult withoutList;
        ASSERT_TRUE(withoutList.setVariableNumber(2));
        ASSERT_TRUE(withoutList.setObjectiveNumber(2));
        ASSERT_TRUE(withoutList.setConstraintNumber(2));
        EXPECT_FALSE(operation(withoutList, 0));
        EXPECT_EQ(withoutList.optimization->solution, nullptr);

        KyResult one;
        prepare(one, 1, 1, 1);
        // Third state: a list of one solution. -1 and 1 are the nearest positions on either side
        // of the valid index 0.
        for (int solIdx : {-1, 1}) {
            SCOPED_TRACE(solIdx);
            EXPECT_FALSE(operation(one, solIdx));
        }
        EXPECT_EQ(shape(one), "variables -, objectives -, constraints -");
        // The text from shape does not cover status, so it is checked on its own.
        EXPECT_EQ(solution0(one)->status, nullptr);
    }
}

// What the dense setters do with their counts and a null array.
struct DenseCase {
    const char* setter;
    // The four dense setters share this signature, so a row can name its setter and the loop calls
    // it through the pointer.
    bool (KyResult::*set)(int, double*);
    // These go straight to prepare: -1 means the count is never set, which the setters treat
    // differently from a count of 0.
    int variables, objectives, constraints;
    bool nullArray;
    bool expected;
    // Text expected from shape after the call. It is compared for refused calls as well, which
    // shows that they leave no part behind.
    const char* shapeAfter;
};

TEST(ResultSolutions, DenseSettersByCountAndArray)
{
    // The setters differ at the edges. For a count of 0, primal files an empty list, dual and
    // objective succeed without making anything, and constraint refuses. For a null array, primal
    // makes three absent entries ("3/0"), objective refuses, and dual and constraint succeed with
    // a constraints part that has no list. A count that was never set is refused in the primal,
    // dual and objective rows even though other counts are 2, so a setter looks at its own count.
    const DenseCase cases[] = {
        {"primal", &KyResult::setPrimalVariableValuesDense, 3, -1, -1, false, true,
         "variables 3/3, objectives -, constraints -"},
        {"primal", &KyResult::setPrimalVariableValuesDense, 0, -1, -1, false, true,
         "variables 0/0, objectives -, constraints -"},
        {"primal", &KyResult::setPrimalVariableValuesDense, 3, -1, -1, true, true,
         "variables 3/0, objectives -, constraints -"},
        {"primal", &KyResult::setPrimalVariableValuesDense, -1, 2, 2, false, false,
         "variables -, objectives -, constraints -"},
        {"dual", &KyResult::setDualVariableValuesDense, -1, -1, 2, false, true,
         "variables -, objectives -, constraints none duals 2/2"},
        {"dual", &KyResult::setDualVariableValuesDense, -1, -1, 0, false, true,
         "variables -, objectives -, constraints -"},
        {"dual", &KyResult::setDualVariableValuesDense, -1, -1, 4, true, true,
         "variables -, objectives -, constraints none duals none"},
        {"dual", &KyResult::setDualVariableValuesDense, 2, 2, -1, false, false,
         "variables -, objectives -, constraints -"},
        {"objective", &KyResult::setObjectiveValuesDense, -1, 2, -1, false, true,
         "variables -, objectives 2/2, constraints -"},
        {"objective", &KyResult::setObjectiveValuesDense, -1, 0, -1, false, true,
         "variables -, objectives -, constraints -"},
        {"objective", &KyResult::setObjectiveValuesDense, -1, 2, -1, true, false,
         "variables -, objectives -, constraints -"},
        {"objective", &KyResult::setObjectiveValuesDense, 2, -1, 2, false, false,
         "variables -, objectives -, constraints -"},
        {"constraint", &KyResult::setConstraintValuesDense, -1, -1, 2, false, true,
         "variables -, objectives -, constraints 2/2 duals none"},
        {"constraint", &KyResult::setConstraintValuesDense, -1, -1, 0, false, false,
         "variables -, objectives -, constraints -"},
        {"constraint", &KyResult::setConstraintValuesDense, -1, -1, 4, true, true,
         "variables -, objectives -, constraints none duals none"},
    };
    // Four values cover the largest count in the table. The setter cannot see the array's length
    // and reads as many values as its count says.
    double values[] = {1.5, 0, -2, 7};
    for (const DenseCase& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " counts " + std::to_string(c.variables) + "/" +
                     std::to_string(c.objectives) + "/" + std::to_string(c.constraints) +
                     (c.nullArray ? " null array" : ""));
        KyResult result;
        prepare(result, c.variables, c.objectives, c.constraints);
        // The parentheses around result.*c.set are required, since a call binds tighter than the
        // member pointer operator.
        EXPECT_EQ((result.*c.set)(0, c.nullArray ? nullptr : values), c.expected);
        EXPECT_EQ(shape(result), c.shapeAfter);
    }
}

// Fills all four lists of one solution and reads them back. The arrays hold different numbers, so
// values filed in the wrong list would show up.
TEST(ResultSolutions, DenseSettersFileTheirIndexesAndValues)
{
    KyResult result;
    prepare(result, 3, 2, 2);
    double x[] = {1.5, 0, -2};
    double z[] = {10, 20};
    double y[] = {0.25, -0.5};
    double rows[] = {4, 5};
    ASSERT_TRUE(result.setPrimalVariableValuesDense(0, x));
    ASSERT_TRUE(result.setObjectiveValuesDense(0, z));
    ASSERT_TRUE(result.setDualVariableValuesDense(0, y));
    ASSERT_TRUE(result.setConstraintValuesDense(0, rows));
    const OptimizationSolution* s = solution0(result);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->variables->values->var[i]->idx, i);
        EXPECT_EQ(s->variables->values->var[i]->value, x[i]);
    }
    for (int i = 0; i < 2; ++i) {
        // Objectives are numbered downwards from -1: position 0 gets idx -1 and position 1 gets
        // -2. Variables and constraints use the position itself.
        EXPECT_EQ(s->objectives->values->obj[i]->idx, -(i + 1));
        EXPECT_EQ(s->objectives->values->obj[i]->value, z[i]);
        // Dual values and constraint values are separate lists inside the same constraints part,
        // so both must survive the other's setter.
        EXPECT_EQ(s->constraints->dualValues->con[i]->idx, i);
        EXPECT_EQ(s->constraints->dualValues->con[i]->value, y[i]);
        EXPECT_EQ(s->constraints->values->con[i]->idx, i);
        EXPECT_EQ(s->constraints->values->con[i]->value, rows[i]);
    }
    // A null array removes only the list it is for.
    EXPECT_TRUE(result.setConstraintValuesDense(0, nullptr));
    EXPECT_EQ(shape(result), "variables 3/3, objectives 2/2, constraints none duals 2/2");
    EXPECT_TRUE(result.setDualVariableValuesDense(0, nullptr));
    // With both lists gone the constraints part itself remains, which is why the text reads "none
    // duals none" and not "-".
    EXPECT_EQ(shape(result), "variables 3/3, objectives 2/2, constraints none duals none");
}

// The first dense call copies the section count into m_iVariableNumber, and later dense calls size
// the list from that copy. Raising the section count from 3 to 5 afterwards changes
// numberOfVariables, but the list still gets 3 entries.
TEST(ResultSolutions, CachedCountIsTakenOnceAndNeverRefreshed)
{
    KyResult result;
    prepare(result, 3, -1, -1);
    // Five values, so that the array would be long enough even if the raised count were used.
    double x[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(result.setPrimalVariableValuesDense(0, x));
    EXPECT_EQ(result.m_iVariableNumber, 3);
    ASSERT_TRUE(result.setVariableNumber(5));
    ASSERT_TRUE(result.setPrimalVariableValuesDense(0, x));  // replaces the three entries
    EXPECT_EQ(shape(result), "variables 3/3, objectives -, constraints -");
    EXPECT_EQ(result.optimization->numberOfVariables, 5);

    // A section count of -1 leaves the cache unset, so it is taken later.
    KyResult late;
    prepare(late, -1, -1, -1);
    EXPECT_FALSE(late.setPrimalVariableValuesDense(0, x));
    EXPECT_EQ(late.m_iVariableNumber, -1);
    // The refused call left -1 in the cache, so the count of 2 set now is still picked up by the
    // next dense call.
    ASSERT_TRUE(late.setVariableNumber(2));
    EXPECT_TRUE(late.setPrimalVariableValuesDense(0, x));
    EXPECT_EQ(shape(late), "variables 2/2, objectives -, constraints -");
}

// Refilling a list that is too short grows it; refilling a longer one
// shrinks it; no entry is lost or leaked on the way.
TEST(ResultSolutions, ListsGrowAndShrinkOnRefill)
{
    KyResult result;
    prepare(result, 4, 3, 4);
    // One default entry already in the list makes the sparse fill below grow it from 1 to 3
    // instead of building a new one.
    ASSERT_TRUE(result.setNumberOfVarValues(0, 1));
    // The indexes are unsorted, and 5 and 9 lie beyond the four variables. The sparse setter takes
    // them as given: it neither sorts them nor checks them against the variable count.
    IndexValuePair pairs[3] = {{5, 1.0}, {2, 2.0}, {9, 3.0}};
    std::vector<IndexValuePair*> three = {&pairs[0], &pairs[1], &pairs[2]};
    EXPECT_TRUE(result.setPrimalVariableValuesSparse(0, three));
    EXPECT_EQ(shape(result), "variables 3/3, objectives -, constraints -");
    EXPECT_EQ(solution0(result)->variables->values->var[2]->idx, 9);
    double x[] = {1, 2, 3, 4};
    EXPECT_TRUE(result.setPrimalVariableValuesDense(0, x));
    EXPECT_EQ(shape(result), "variables 4/4, objectives -, constraints -");
    // Shrinks the list from 4 entries to 1. The remaining entry takes idx 2 from the pair, not its
    // position 0.
    EXPECT_TRUE(result.setPrimalVariableValuesSparse(0, {&pairs[1]}));
    EXPECT_EQ(shape(result), "variables 1/1, objectives -, constraints -");
    EXPECT_EQ(solution0(result)->variables->values->var[0]->idx, 2);

    ASSERT_TRUE(result.setNumberOfObjValues(0, 1));
    double z[] = {7, 8, 9};
    EXPECT_TRUE(result.setObjectiveValuesDense(0, z));
    EXPECT_EQ(solution0(result)->objectives->values->obj[2]->idx, -3);

    ASSERT_TRUE(result.setNumberOfDualValues(0, 1));
    // Raising the count from 1 to 4 keeps the default entry and adds three absent ones, hence
    // "4/1" in the text.
    EXPECT_TRUE(result.setNumberOfDualVariableValues(0, 4));
    EXPECT_EQ(shape(result), "variables 1/1, objectives 3/3, constraints none duals 4/1");
    EXPECT_TRUE(result.setDualVariableValuesSparse(0, three));
    // The sparse fill gave three present entries; lowering the count to 2 drops the last one and
    // keeps the others, hence "2/2".
    EXPECT_TRUE(result.setNumberOfDualVariableValues(0, 2));
    EXPECT_EQ(shape(result), "variables 1/1, objectives 3/3, constraints none duals 2/2");
}

// An empty vector is accepted by the three sparse setters used here, but with different results:
// dual and objective make no part, while primal makes a variables part with an empty list, shown
// as "0/0".
TEST(ResultSolutions, EmptySparseVectors)
{
    KyResult result;
    prepare(result, 2, 1, 2);
    EXPECT_TRUE(result.setDualVariableValuesSparse(0, {}));
    EXPECT_TRUE(result.setObjectiveValuesSparse(0, {}));
    EXPECT_EQ(shape(result), "variables -, objectives -, constraints -");
    EXPECT_TRUE(result.setPrimalVariableValuesSparse(0, {}));
    EXPECT_EQ(shape(result), "variables 0/0, objectives -, constraints -");
}

// First kind of count setter: default entries in a list that has none.
TEST(ResultSolutions, DefaultEntryCounts)
{
    // These setters share one signature, so the same sequence of counts can run on each, with a
    // fresh result per setter.
    const std::vector<std::pair<const char*, bool (KyResult::*)(int, int)>> setters = {
        {"setNumberOfVarValues", &KyResult::setNumberOfVarValues},
        {"setNumberOfObjValues", &KyResult::setNumberOfObjValues},
        {"setNumberOfDualValues", &KyResult::setNumberOfDualValues},
        {"setNumberOfVarValuesString", &KyResult::setNumberOfVarValuesString},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        KyResult result;
        prepare(result, 2, 2, 2);
        EXPECT_FALSE((result.*set)(0, -1));
        // A count of 0 succeeds and does not use up the setter: the count of 2 after it is still
        // accepted. Once the list has entries, repeating the call is refused.
        EXPECT_TRUE((result.*set)(0, 0));
        EXPECT_TRUE((result.*set)(0, 2));
        EXPECT_FALSE((result.*set)(0, 2));
    }
    KyResult result;
    prepare(result, 2, 2, 2);
    ASSERT_TRUE(result.setNumberOfVarValues(0, 2));
    EXPECT_EQ(shape(result), "variables 2/2, objectives -, constraints -");
    // Entries made this way exist at once and carry idx -1 until a real index is set.
    EXPECT_EQ(solution0(result)->variables->values->var[1]->idx, -1);
}

// Second kind: a count of 1 .. cached count with absent entries.
TEST(ResultSolutions, AbsentEntryCounts)
{
    const std::vector<std::pair<const char*, bool (KyResult::*)(int, int)>> setters = {
        {"setNumberOfPrimalVariableValues", &KyResult::setNumberOfPrimalVariableValues},
        {"setNumberOfObjectiveValues", &KyResult::setNumberOfObjectiveValues},
        {"setNumberOfDualVariableValues", &KyResult::setNumberOfDualVariableValues},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        KyResult result;
        // The counts of 3 set the upper limit: 0 and 4 lie just outside the accepted range of 1 to
        // 3, and 3 is its top.
        prepare(result, 3, 3, 3);
        EXPECT_FALSE((result.*set)(0, 0));
        EXPECT_FALSE((result.*set)(0, 4));
        EXPECT_TRUE((result.*set)(0, 3));
    }
    KyResult result;
    prepare(result, 3, 3, 3);
    ASSERT_TRUE(result.setNumberOfPrimalVariableValues(0, 2));
    EXPECT_FALSE(result.setNumberOfPrimalVariableValues(0, 2));  // the list has its array
    ASSERT_TRUE(result.setNumberOfObjectiveValues(0, 1));
    // The objective setter differs from the primal one: it may be called again and grows the list
    // from 1 to 3. The new slots are absent too, so the text shows "3/0".
    EXPECT_TRUE(result.setNumberOfObjectiveValues(0, 3));
    EXPECT_EQ(shape(result), "variables 2/0, objectives 3/0, constraints -");
}

// The single-entry setters write into entries that already exist. The count setters therefore have
// to run first; without them the call is refused.
TEST(ResultSolutions, SingleEntrySetters)
{
    KyResult result;
    prepare(result, 2, 2, 2);
    EXPECT_FALSE(result.setVarValue(0, 0, 0, 1.0));  // no list yet
    ASSERT_TRUE(result.setNumberOfVarValues(0, 2));
    ASSERT_TRUE(result.setNumberOfObjValues(0, 2));
    ASSERT_TRUE(result.setNumberOfDualValues(0, 2));
    ASSERT_TRUE(result.setNumberOfVarValuesString(0, 2));
    struct Case {
        const char* setter;
        std::function<bool(KyResult&, int position, int idx)> set;
        // Variables and duals need an idx of 0 or more, objectives a negative one. The good idx 4
        // is accepted with just two variables and constraints, so there is no check against the
        // section count.
        int goodIdx, badIdx;
    };
    const Case cases[] = {
        {"setVarValue", [](KyResult& r, int p, int i) { return r.setVarValue(0, p, i, 2.5); }, 4, -1},
        {"setObjValue", [](KyResult& r, int p, int i) { return r.setObjValue(0, p, i, 2.5); }, -2, 0},
        {"setDualValue", [](KyResult& r, int p, int i) { return r.setDualValue(0, p, i, 2.5); }, 4, -1},
        {"setVarValueString",
         [](KyResult& r, int p, int i) { return r.setVarValueString(0, p, i, "x"); }, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        // Position 1 is the last one in a list of two. Positions 2 and -1 are then tried with a
        // good idx, and a bad idx with the valid position 0, so each refusal has a single cause.
        EXPECT_TRUE(c.set(result, 1, c.goodIdx));
        EXPECT_FALSE(c.set(result, 2, c.goodIdx));
        EXPECT_FALSE(c.set(result, -1, c.goodIdx));
        EXPECT_FALSE(c.set(result, 0, c.badIdx));
    }
    const OptimizationSolution* s = solution0(result);
    EXPECT_EQ(s->variables->values->var[1]->idx, 4);
    EXPECT_EQ(s->variables->values->var[1]->value, 2.5);
    EXPECT_EQ(s->objectives->values->obj[1]->idx, -2);
    EXPECT_EQ(s->variables->valuesString->var[1]->value, "x");
    EXPECT_EQ(s->constraints->dualValues->con[0]->idx, -1);

    // Absent entries are filled only by the dense and sparse setters.
    KyResult absent;
    prepare(absent, 2, 2, 2);
    ASSERT_TRUE(absent.setNumberOfPrimalVariableValues(0, 2));
    EXPECT_FALSE(absent.setVarValue(0, 0, 0, 1.0));
}

// A status type must match one of a fixed set of names exactly. The test also shows what a refused
// type leaves behind.
TEST(ResultSolutions, SolutionStatusAndTexts)
{
    KyResult result;
    prepare(result, 1, 1, 1);
    // The capital letter is enough for a refusal, as the match is case-sensitive. The status
    // object is made before the type is checked, and the description "d" is not stored either.
    EXPECT_FALSE(result.setSolutionStatus(0, "Optimal", "d"));
    ASSERT_NE(solution0(result)->status, nullptr);
    EXPECT_EQ(solution0(result)->status->type, "");
    EXPECT_EQ(solution0(result)->status->description, "");
    for (const char* type : {"unbounded", "globallyOptimal", "locallyOptimal", "optimal", "bestSoFar",
                             "feasible", "infeasible", "unsure", "error", "other"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(result.setSolutionStatus(0, type, "d"));
        EXPECT_EQ(solution0(result)->status->type, type);
        EXPECT_TRUE(result.setSolutionStatusType(0, type));
    }
    EXPECT_FALSE(result.setSolutionStatusType(0, "optimum"));
    // A refused type leaves the old one in place. "other" is the last name the loop above stored.
    EXPECT_EQ(solution0(result)->status->type, "other");
    EXPECT_TRUE(result.setSolutionStatusDescription(0, "d2"));
    EXPECT_EQ(solution0(result)->status->description, "d2");

    // Objective indexes are negative, so 0 is refused. -2 is accepted although just one objective
    // was declared: the sign is checked, not the range.
    EXPECT_FALSE(result.setSolutionTargetObjectiveIdx(0, 0));
    EXPECT_TRUE(result.setSolutionTargetObjectiveIdx(0, -2));
    EXPECT_EQ(solution0(result)->targetObjectiveIdx, -2);
    EXPECT_TRUE(result.setSolutionWeightedObjectives(0, true));
    EXPECT_TRUE(solution0(result)->weightedObjectives);
    EXPECT_TRUE(result.setSolutionMessage(0, "done"));
    EXPECT_EQ(solution0(result)->message, "done");
}

// Substatuses hang below the status object, so setting a type fails until that object and the
// substatus list exist.
TEST(ResultSolutions, SolutionSubstatuses)
{
    KyResult result;
    prepare(result, 1, 1, 1);
    EXPECT_FALSE(result.setSolutionSubstatusType(0, 0, "other"));  // no status yet
    // The negative count is refused, yet the call has already made the status object, as the next
    // line checks.
    EXPECT_FALSE(result.setNumberOfSolutionSubstatuses(0, -1));
    EXPECT_NE(solution0(result)->status, nullptr);
    EXPECT_TRUE(result.setNumberOfSolutionSubstatuses(0, 2));
    // Once the list has entries its count is fixed; even the same number is refused.
    EXPECT_FALSE(result.setNumberOfSolutionSubstatuses(0, 2));
    for (const char* type : {"stoppedByLimit", "stoppedByBounds", "other"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(result.setSolutionSubstatusType(0, 1, type));
        EXPECT_EQ(solution0(result)->status->substatus[1]->type, type);
    }
    EXPECT_FALSE(result.setSolutionSubstatusType(0, 1, "stoppedByPolice"));
    // With two substatuses, position 2 is the first one past the end.
    EXPECT_FALSE(result.setSolutionSubstatusType(0, 2, "other"));
    EXPECT_TRUE(result.setSolutionSubstatusDescription(0, 0, "d"));
    EXPECT_FALSE(result.setSolutionSubstatusDescription(0, -1, "d"));
    EXPECT_EQ(solution0(result)->status->substatus[0]->description, "d");
}

// The object number selects the part that receives the basis: 1 variables, 2 objectives, 3
// constraints. Indexes must be negative for objectives and 0 or more for the other two.
TEST(ResultSolutions, BasisStatusByObjectAndIndexSign)
{
    int rows[] = {0, 1, 2};
    int objectives[] = {-1};
    struct Case {
        int object;
        int* idx;
        int n;
        bool expected;
    };
    // Rows with the wrong sign for their object are refused, and so is a length of -1. A length of
    // 0 is valid and files an empty list.
    const Case cases[] = {
        {1, rows, 3, true},   {3, rows, 3, true},       {2, objectives, 1, true},
        {2, rows, 1, false},  {1, objectives, 1, false}, {3, rows, -1, false},
        {1, rows, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("object " + std::to_string(c.object) + " n " + std::to_string(c.n));
        KyResult result;
        prepare(result, 3, 1, 3);
        EXPECT_EQ(result.setBasisStatus(0, c.object, 2, c.idx, c.n), c.expected);
        const OptimizationSolution* s = solution0(result);
        // prepare makes none of these parts, so reading through them relies on setBasisStatus
        // having made the part, which it does even when it refuses the indexes.
        const BasisStatus* basis = c.object == 1   ? s->variables->basisStatus
                                   : c.object == 2 ? s->objectives->basisStatus
                                                   : s->constraints->basisStatus;
        ASSERT_NE(basis, nullptr);  // made before the indexes are checked
        // -1 means that no list was filed for this status, which differs from 0 for a list that is
        // present but empty. The row with n = 0 must therefore give 0.
        EXPECT_EQ(basis->getNumberOfEl(2), c.expected ? c.n : -1);
    }

    KyResult result;
    prepare(result, 3, 1, 3);
    // A try block is used instead of EXPECT_THROW because the message is compared as well.
    // ADD_FAILURE reports the case where nothing is thrown.
    try {
        result.setBasisStatus(0, 4, 1, rows, 1);
        ADD_FAILURE() << "object 4 must fail";
    } catch (const ErrorClass& e) {
        EXPECT_EQ(e.message, "target object not implemented in setBasisStatus");
    }
    // An unknown status number throws as an unknown object does, whereas bad indexes just return
    // false.
    EXPECT_THROW(result.setBasisStatus(0, 1, 7, rows, 1), ErrorClass);
    ASSERT_TRUE(result.setBasisStatus(0, 1, 1, rows, 3));
    ASSERT_TRUE(result.setBasisStatus(0, 1, 1, rows, 1));  // replaces the list
    EXPECT_EQ(solution0(result)->variables->basisStatus->getNumberOfEl(1), 1);
}

// The operations of one family of other results.
struct OtherFamilyCase {
    const char* family;
    // In these signatures the first int is the solution and the second the position of the other
    // result. Where a third is an entry position, the idx or text to store comes after it.
    bool (KyResult::*setNumber)(int, int);
    bool (KyResult::*setName)(int, int, std::string);
    bool (KyResult::*setValue)(int, int, std::string);
    bool (KyResult::*setDescription)(int, int, std::string);
    bool (KyResult::*setNumberOfEntries)(int, int, int);
    bool (KyResult::*setNumberOfEnumerations)(int, int, int);
    bool (KyResult::*setEntryIdx)(int, int, int, int);
    bool (KyResult::*setEntry)(int, int, int, std::string);
    // Number that setOtherOptionEnumeration uses to find this family: 1 variables, 2 objectives, 3
    // constraints.
    int object;
    int goodIdx;
    int badIdx;  // refused as an entry index (objectives only) and in enumerations
};

// Runs one script over the three families, whose setters have matching signatures. The order
// matters: number of results first, then entries or enumerations, then their contents.
TEST(ResultSolutions, OtherResultFamilies)
{
    const OtherFamilyCase cases[] = {
        {"variables", &KyResult::setNumberOfOtherVariableResults, &KyResult::setOtherVariableResultName,
         &KyResult::setOtherVariableResultValue, &KyResult::setOtherVariableResultDescription,
         &KyResult::setOtherVariableResultNumberOfVar,
         &KyResult::setOtherVariableResultNumberOfEnumerations, &KyResult::setOtherVariableResultVarIdx,
         &KyResult::setOtherVariableResultVar, 1, 3, -1},
        {"objectives", &KyResult::setNumberOfOtherObjectiveResults,
         &KyResult::setOtherObjectiveResultName, &KyResult::setOtherObjectiveResultValue,
         &KyResult::setOtherObjectiveResultDescription, &KyResult::setOtherObjectiveResultNumberOfObj,
         &KyResult::setOtherObjectiveResultNumberOfEnumerations,
         &KyResult::setOtherObjectiveResultObjIdx, &KyResult::setOtherObjectiveResultObj, 2, -1, 0},
        {"constraints", &KyResult::setNumberOfOtherConstraintResults,
         &KyResult::setOtherConstraintResultName, &KyResult::setOtherConstraintResultValue,
         &KyResult::setOtherConstraintResultDescription, &KyResult::setOtherConstraintResultNumberOfCon,
         &KyResult::setOtherConstraintResultNumberOfEnumerations,
         &KyResult::setOtherConstraintResultConIdx, &KyResult::setOtherConstraintResultCon, 3, 3, -1},
    };
    for (const OtherFamilyCase& c : cases) {
        SCOPED_TRACE(c.family);
        KyResult result;
        prepare(result, 4, 2, 4);
        EXPECT_FALSE((result.*c.setName)(0, 0, "n"));
        EXPECT_FALSE((result.*c.setNumber)(0, -1));
        EXPECT_TRUE((result.*c.setNumber)(0, 2));
        // The number of results is fixed once set to 2, unlike the number of entries below, which
        // can be raised from 1 to 3.
        EXPECT_FALSE((result.*c.setNumber)(0, 1));
        EXPECT_TRUE((result.*c.setName)(0, 1, "n"));
        EXPECT_TRUE((result.*c.setValue)(0, 1, "v"));
        EXPECT_TRUE((result.*c.setDescription)(0, 1, "d"));
        EXPECT_FALSE((result.*c.setName)(0, 2, "n"));

        EXPECT_FALSE((result.*c.setEntryIdx)(0, 1, 0, c.goodIdx));  // no entries yet
        EXPECT_FALSE((result.*c.setNumberOfEntries)(0, 1, -1));
        EXPECT_TRUE((result.*c.setNumberOfEntries)(0, 1, 1));
        EXPECT_TRUE((result.*c.setNumberOfEntries)(0, 1, 3));  // grows the entry array
        EXPECT_TRUE((result.*c.setEntryIdx)(0, 1, 2, c.goodIdx));
        EXPECT_TRUE((result.*c.setEntry)(0, 1, 2, "e"));
        EXPECT_FALSE((result.*c.setEntry)(0, 1, 3, "e"));
        // Just the objective family checks the sign of an entry idx: it refuses 0, while the
        // variable and constraint families accept -1.
        EXPECT_EQ((result.*c.setEntryIdx)(0, 1, 0, c.badIdx), c.object != 2);

        int good[] = {c.goodIdx};
        int bad[] = {c.badIdx};
        // Refused because the result has no enumerations yet; the same arguments at position 1
        // succeed after the next call.
        EXPECT_FALSE(result.setOtherOptionEnumeration(0, 1, c.object, 0, "a", "", good, 1));
        EXPECT_TRUE((result.*c.setNumberOfEnumerations)(0, 1, 2));
        EXPECT_TRUE(result.setOtherOptionEnumeration(0, 1, c.object, 1, "a", "b", good, 1));
        EXPECT_FALSE(result.setOtherOptionEnumeration(0, 1, c.object, 2, "a", "", good, 1));
        // Here position 0 is valid, so the refusal comes from the idx. Enumerations check its sign
        // in all three families, unlike the entry setters above.
        EXPECT_FALSE(result.setOtherOptionEnumeration(0, 1, c.object, 0, "a", "", bad, 1));
        // An enumeration that is already filled can be filled again.
        EXPECT_TRUE(result.setOtherOptionEnumeration(0, 1, c.object, 1, "c", "", good, 1));
        EXPECT_THROW(result.setOtherOptionEnumeration(0, 1, 4, 0, "a", "", good, 1), ErrorClass);
    }
    const OptimizationSolution* s = nullptr;
    KyResult result;
    prepare(result, 4, 2, 4);
    ASSERT_TRUE(result.setNumberOfOtherObjectiveResults(0, 1));
    ASSERT_TRUE(result.setOtherObjectiveResultNumberOfObj(0, 0, 2));
    ASSERT_TRUE(result.setOtherObjectiveResultObjIdx(0, 0, 1, -2));
    ASSERT_TRUE(result.setOtherObjectiveResultObj(0, 0, 1, "x"));
    s = solution0(result);
    EXPECT_EQ(s->objectives->other[0]->obj[1]->idx, -2);
    EXPECT_EQ(s->objectives->other[0]->obj[1]->value, "x");
    // Entry 0 was never written and still has the default idx -1, which here looks the same as the
    // index of the first objective.
    EXPECT_EQ(s->objectives->other[0]->obj[0]->idx, -1);
}

// Pins the order of the checks. The solution has no other results at all, yet object 0 throws, so
// the object is checked before the result position.
TEST(ResultSolutions, OtherOptionEnumerationFailsOnUnknownObject)
{
    KyResult result;
    prepare(result, 1, 1, 1);
    int idx[] = {0};
    try {
        result.setOtherOptionEnumeration(0, 0, 0, 0, "a", "", idx, 1);
        ADD_FAILURE() << "object 0 must fail";
    } catch (const ErrorClass& e) {
        EXPECT_EQ(e.message, "target object not implemented in setOtherOptionEnumeration");
    }
    // With a bad solution index the same unknown object gives false and no exception: the solution
    // index is checked before the object.
    EXPECT_FALSE(result.setOtherOptionEnumeration(1, 0, 0, 0, "a", "", idx, 1));
}

TEST(ResultSolutions, ReducedCostsAsTheAdaptersStoreThem)
{
    KyResult result;
    prepare(result, 3, 1, 1);
    int idx[] = {0, 1, 2};
    std::string costs[] = {"0", "1.5", "-2"};
    // The sparse setter fills a result that must already exist; it does not create one, so it
    // fails until the number of results is set.
    EXPECT_FALSE(result.setAnOtherVariableResultSparse(0, 0, "reduced costs", "",
                                                       "the variable reduced costs", idx, costs, 3));
    ASSERT_TRUE(result.setNumberOfOtherVariableResults(0, 1));
    EXPECT_FALSE(result.setAnOtherVariableResultSparse(0, 0, "n", "", "", idx, costs, -1));
    // A length of 0 still stores name, value and description and leaves the result without
    // entries.
    EXPECT_TRUE(result.setAnOtherVariableResultSparse(0, 0, "n", "v", "d", idx, costs, 0));
    // This pointer is read again after each later call, so the test relies on the setters
    // refilling the same object instead of replacing it.
    const OtherVariableResult* other = solution0(result)->variables->other[0];
    EXPECT_EQ(other->name, "n");
    EXPECT_EQ(other->value, "v");
    EXPECT_EQ(other->description, "d");
    EXPECT_EQ(other->numberOfVar, 0);

    EXPECT_TRUE(result.setAnOtherVariableResultSparse(0, 0, "reduced costs", "",
                                                      "the variable reduced costs", idx, costs, 3));
    EXPECT_EQ(other->name, "reduced costs");
    EXPECT_EQ(other->numberOfVar, 3);
    EXPECT_EQ(other->var[2]->idx, 2);
    EXPECT_EQ(other->var[2]->value, "-2");

    int reversed[] = {2, 1};
    // Refilling with two entries shrinks the list from 3. The idx comes from the given array, so
    // entry 0 gets idx 2 and not its position.
    EXPECT_TRUE(result.setAnOtherVariableResultSparse(0, 0, "r", "", "", reversed, costs, 2));
    EXPECT_EQ(other->numberOfVar, 2);
    EXPECT_EQ(other->var[0]->idx, 2);

    std::string dense[] = {"a", "b", "c"};
    // The dense form takes no length: it uses the variable count of 3 and numbers the entries by
    // position, which also grows the list back from 2.
    EXPECT_TRUE(result.setAnOtherVariableResultDense(0, 0, "dense", "", "", dense));
    EXPECT_EQ(other->numberOfVar, 3);
    EXPECT_EQ(other->var[1]->idx, 1);
    EXPECT_EQ(other->var[1]->value, "b");
}

// These results belong to the solution as a whole and hold plain text items. Both the results and
// the items of a result are counted once, then filled by position.
TEST(ResultSolutions, OtherSolutionResultsAndItems)
{
    KyResult result;
    prepare(result, 1, 1, 1);
    EXPECT_FALSE(result.setOtherSolutionResultNumberOfItems(0, 0, 1));
    EXPECT_FALSE(result.setNumberOfOtherSolutionResults(0, -1));
    // The refused count of -1 has still made the holder object, though without any results in it.
    EXPECT_NE(solution0(result)->otherSolutionResults, nullptr);
    EXPECT_TRUE(result.setNumberOfOtherSolutionResults(0, 2));
    EXPECT_FALSE(result.setNumberOfOtherSolutionResults(0, 2));
    EXPECT_TRUE(result.setOtherSolutionResultName(0, 1, "n"));
    EXPECT_TRUE(result.setOtherSolutionResultCategory(0, 1, "c"));
    EXPECT_TRUE(result.setOtherSolutionResultDescription(0, 1, "d"));
    EXPECT_FALSE(result.setOtherSolutionResultName(0, 2, "n"));
    // Position 0 is refused until the number of items has been set.
    EXPECT_FALSE(result.setOtherSolutionResultItem(0, 1, 0, "i"));
    EXPECT_FALSE(result.setOtherSolutionResultNumberOfItems(0, 1, -1));
    EXPECT_TRUE(result.setOtherSolutionResultNumberOfItems(0, 1, 2));
    EXPECT_FALSE(result.setOtherSolutionResultNumberOfItems(0, 1, 3));
    EXPECT_TRUE(result.setOtherSolutionResultItem(0, 1, 1, "i"));
    EXPECT_FALSE(result.setOtherSolutionResultItem(0, 1, 2, "i"));
    const OtherSolutionResult* other = solution0(result)->otherSolutionResults->otherSolutionResult[1];
    EXPECT_EQ(other->name, "n");
    EXPECT_EQ(other->category, "c");
    EXPECT_EQ(other->description, "d");
    EXPECT_EQ(other->item[1], "i");
    // Items that were counted but never written stay empty strings.
    EXPECT_EQ(other->item[0], "");
}

// Solver output hangs below the optimization section and not below a solution, so this test needs
// no solution list.
TEST(ResultSolutions, SolverOutputs)
{
    KyResult result;
    // Unlike the variable count, this setter does not make the optimization section; it fails
    // until another call has made it.
    EXPECT_FALSE(result.setNumberOfSolverOutputs(1));
    EXPECT_EQ(result.optimization, nullptr);
    ASSERT_TRUE(result.setVariableNumber(1));
    EXPECT_FALSE(result.setSolverOutputName(0, "n"));
    EXPECT_FALSE(result.setNumberOfSolverOutputs(-1));
    // As with other solution results, a refused negative count leaves the holder in place, and the
    // later count of 2 still succeeds.
    EXPECT_NE(result.optimization->otherSolverOutput, nullptr);
    EXPECT_TRUE(result.setNumberOfSolverOutputs(2));
    EXPECT_FALSE(result.setNumberOfSolverOutputs(1));
    EXPECT_TRUE(result.setSolverOutputName(1, "log"));
    EXPECT_TRUE(result.setSolverOutputCategory(1, "c"));
    EXPECT_TRUE(result.setSolverOutputDescription(1, "d"));
    EXPECT_FALSE(result.setSolverOutputDescription(2, "d"));
    EXPECT_TRUE(result.setSolverOutputNumberOfItems(1, 1));
    // The first refusal is for a repeated item count on output 1, the second for output 2, which
    // lies past the end of the two outputs.
    EXPECT_FALSE(result.setSolverOutputNumberOfItems(1, 1));
    EXPECT_FALSE(result.setSolverOutputNumberOfItems(2, 1));
    EXPECT_TRUE(result.setSolverOutputItem(1, 0, "line"));
    EXPECT_FALSE(result.setSolverOutputItem(1, 1, "line"));
    const SolverOutput* output = result.optimization->otherSolverOutput->solverOutput[1];
    EXPECT_EQ(output->name, "log");
    EXPECT_EQ(output->category, "c");
    EXPECT_EQ(output->item[0], "line");
}

}  // namespace
