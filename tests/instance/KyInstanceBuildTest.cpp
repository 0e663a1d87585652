/*
 * Builds KyInstance objects through their setters and adders, then checks the result either
 * through the getters or by reading instanceData directly. A count setter has to run first,
 * because it makes the empty slots that the adders and whole-list setters fill. The getters give
 * views that are kept once built, so tests that inspect a build in progress look at the stored
 * sections instead. Much of the rest pins down what a refused call leaves behind and who owns the
 * matrix arrays afterwards.
 */
#include "instance/KyInstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Doubles = std::vector<double>;
using Ints = std::vector<int>;

// Reads one finished model through the getters, covering values copied from the entries and values
// derived from them, such as the constraint types and the row-major matrix.
TEST(KyInstanceBuild, SmallModelGivesItsViews) {
    auto instance = makeSmallModel();
    KyInstance& k = *instance;

    EXPECT_EQ(k.getVariableNumber(), 3);
    EXPECT_EQ(k.getObjectiveNumber(), 2);
    EXPECT_EQ(k.getConstraintNumber(), 3);
    EXPECT_EQ(k.getLinearConstraintCoefficientNumber(), 6);
    EXPECT_EQ(k.getInstanceName(), "small");

    EXPECT_EQ(asVector(k.getVariableNames(), 3), (std::vector<std::string>{"x0", "x1", "x2"}));
    EXPECT_EQ(asVector(k.getVariableTypes(), 3), (std::vector<char>{'C', 'I', 'B'}));
    EXPECT_EQ(asVector(k.getVariableLowerBounds(), 3), (Doubles{0, -1, 0}));
    EXPECT_EQ(asVector(k.getVariableUpperBounds(), 3), (Doubles{4, 5, 1}));
    EXPECT_EQ(k.getNumberOfIntegerVariables(), 1);
    EXPECT_EQ(k.getNumberOfBinaryVariables(), 1);

    EXPECT_EQ(asVector(k.getObjectiveMaxOrMins(), 2), (std::vector<std::string>{"max", "min"}));
    EXPECT_EQ(asVector(k.getObjectiveConstants(), 2), (Doubles{1.5, 0}));
    EXPECT_EQ(asVector(k.getObjectiveCoefficientNumbers(), 2), (Ints{2, 1}));
    // Each dense row has one place per variable, with zeros where the objective has no
    // coefficient. Objective 0 stores two coefficients, 2 for x0 and -1 for x2, which gives 2, 0,
    // -1.
    double** dense = k.getDenseObjectiveCoefficients();
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(asVector(dense[0], 3), (Doubles{2, 0, -1}));
    EXPECT_EQ(asVector(dense[1], 3), (Doubles{0, 1, 0}));

    // The types are derived from the bounds of each row: the second row has a lower bound of minus
    // infinity and comes out as 'L'.
    EXPECT_EQ(asVector(k.getConstraintTypes(), 3), (std::vector<char>{'E', 'L', 'R'}));
    EXPECT_EQ(asVector(k.getConstraintLowerBounds(), 3), (Doubles{3, -kInf, 1}));

    EXPECT_TRUE(k.getLinearConstraintCoefficientMajor());
    SparseMatrix* byColumn = k.getLinearConstraintCoefficientsInColumnMajor();
    ASSERT_NE(byColumn, nullptr);
    // The model is stored by column, so this view borrows the stored arrays instead of copying
    // them. The pointers must be identical and ownsArrays false, or the same memory would have two
    // owners.
    const LinearConstraintCoefficients* stored = k.instanceData->linearConstraintCoefficients;
    EXPECT_FALSE(byColumn->ownsArrays);
    EXPECT_EQ(byColumn->starts, stored->start->el);
    EXPECT_EQ(byColumn->indexes, stored->rowIdx->el);
    EXPECT_EQ(byColumn->values, stored->value->el);
    // A start list has one more entry than there are columns, the last being the number of values:
    // three variables give four starts.
    EXPECT_EQ(byColumn->startCount, 4);
    EXPECT_EQ(byColumn->valueCount, 6);

    // The other major has to be computed, so this view has arrays of its own. Row 1 runs from
    // start 2 up to but not including start 4, which picks indexes 1 and 2 with values 2 and 1,
    // that is 2 x1 + x2.
    SparseMatrix* byRow = k.getLinearConstraintCoefficientsInRowMajor();
    ASSERT_NE(byRow, nullptr);
    EXPECT_TRUE(byRow->ownsArrays);
    EXPECT_FALSE(byRow->columnMajor);
    EXPECT_EQ(asVector(byRow->starts, 4), (Ints{0, 2, 4, 6}));
    EXPECT_EQ(asVector(byRow->indexes, 6), (Ints{0, 1, 1, 2, 0, 2}));
    EXPECT_EQ(asVector(byRow->values, 6), (Doubles{1, 1, 2, 1, 1, 3}));
    // Asking again must return the same objects: callers may hold on to a view, and building the
    // second major must not replace the first.
    EXPECT_EQ(k.getLinearConstraintCoefficientsInRowMajor(), byRow);
    EXPECT_EQ(k.getLinearConstraintCoefficientsInColumnMajor(), byColumn);
}

// A producer that lends its arrays clears ownsArrays before deleting the
// instance; the arrays stay its own.
TEST(KyInstanceBuild, LentArraysOutliveTheInstance) {
    // Declared outside the inner block so that the arrays are still alive when the instance is
    // destroyed and can be checked afterwards.
    Doubles values{4, 5};
    Ints rows{1, 0};
    Ints starts{0, 1, 2};
    {
        KyInstance instance;
        instance.setVariableNumber(2);
        instance.setConstraintNumber(2);
        instance.addVariable(0, "a", 0, 1, 'C');
        instance.addVariable(1, "b", 0, 1, 'C');
        instance.addConstraint(0, "r0", 0, 1, 0);
        instance.addConstraint(1, "r1", 0, 1, 0);
        // The begin and end arguments are inclusive: 0 to 1 covers two values, 0 to 2 covers three
        // starts. Ranges that begin at 0 make the instance keep the caller's pointers, as the next
        // check shows.
        ASSERT_TRUE(instance.setLinearConstraintCoefficients(2, true, values.data(), 0, 1, rows.data(), 0, 1,
                                                             starts.data(), 0, 2));
        LinearConstraintCoefficients* matrix = instance.instanceData->linearConstraintCoefficients;
        EXPECT_EQ(matrix->value->el, values.data());
        // Column 0 holds 4 in row 1 and column 1 holds 5 in row 0. Read by row, row 0 therefore
        // names column 1 and row 1 names column 0.
        EXPECT_EQ(asVector(instance.getLinearConstraintCoefficientsInRowMajor()->indexes, 2), (Ints{1, 0}));
        // All three flags must be cleared before the block ends. The vectors release this memory
        // themselves, so an instance that still owned it would free it a second time.
        matrix->start->ownsArrays = false;
        matrix->rowIdx->ownsArrays = false;
        matrix->value->ownsArrays = false;
    }
    EXPECT_EQ(values, (Doubles{4, 5}));
    EXPECT_EQ(starts, (Ints{0, 1, 2}));
}

// A negative count is refused and leaves the old count in place. A positive count gives an array
// of null slots, while zero gives no array at all.
TEST(KyInstanceBuild, CountSettersMakeEmptySlots) {
    KyInstance instance;
    EXPECT_FALSE(instance.setVariableNumber(-1));
    EXPECT_EQ(instance.instanceData->variables->numberOfVariables, 0);
    ASSERT_TRUE(instance.setVariableNumber(2));
    ASSERT_TRUE(instance.setObjectiveNumber(0));
    EXPECT_EQ(instance.instanceData->variables->numberOfVariables, 2);
    EXPECT_EQ(instance.instanceData->variables->var[0], nullptr);
    EXPECT_EQ(instance.instanceData->objectives->obj, nullptr);

    // The pointer is set to null after the delete so that the setter sees a missing section and
    // creates a new one, rather than using freed memory.
    delete instance.instanceData->constraints;
    instance.instanceData->constraints = nullptr;
    ASSERT_TRUE(instance.setConstraintNumber(1));
    EXPECT_EQ(instance.instanceData->constraints->numberOfConstraints, 1);
}

// Without a count there are no slots, so even index 0 is refused. With two slots the valid indexes
// are 0 and 1, and the loop tries the nearest value on either side.
TEST(KyInstanceBuild, AddVariableRefusesIndexesOutsideTheSlots) {
    KyInstance empty;
    EXPECT_FALSE(empty.addVariable(0, "x", 0, 1, 'C'));

    KyInstance instance;
    instance.setVariableNumber(2);
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(instance.addVariable(index, "x", 0, 1, 'C'));
    }
    EXPECT_EQ(instance.instanceData->variables->var[0], nullptr);
    EXPECT_EQ(instance.instanceData->variables->var[1], nullptr);

    // An unknown type letter does not make the call fail: 'Q' is accepted and stored as 'C',
    // whereas 'J' is a known type and is kept.
    ASSERT_TRUE(instance.addVariable(0, "x", 0, 1, 'Q'));
    EXPECT_EQ(instance.instanceData->variables->var[0]->type, 'C');
    ASSERT_TRUE(instance.addVariable(1, "y", 0, 1, 'J'));
    EXPECT_EQ(instance.instanceData->variables->var[1]->type, 'J');
    // Variable slots do not help here: constraints need their own count first.
    EXPECT_FALSE(instance.addConstraint(0, "c", 0, 1, 0));
}

// Objectives are addressed by negative rows, with row -1 in slot 0 and row -2 in slot 1, so the
// slot is -index - 1. With two slots, 0 and -3 are both out of range.
TEST(KyInstanceBuild, AddObjectiveTakesRowsAndChecksTheSense) {
    KyInstance instance;
    instance.setObjectiveNumber(2);
    // Taken once and read after every later call, which relies on addObjective filling the
    // existing array in place.
    Objective** slots = instance.instanceData->objectives->obj;
    EXPECT_FALSE(instance.addObjective(0, "f", "min", 0, 1, nullptr));
    EXPECT_FALSE(instance.addObjective(-3, "f", "min", 0, 1, nullptr));
    EXPECT_EQ(slots[0], nullptr);

    SparseVector coefficients(1);
    coefficients.indexes[0] = 1;
    coefficients.values[0] = 7;
    // A false result does not mean an untouched slot here. The objective is created and named
    // before the sense is checked, so it stays with the default "min" and without coefficients.
    EXPECT_FALSE(instance.addObjective(-1, "f", "maximize", 2, 3, &coefficients));
    ASSERT_NE(slots[0], nullptr);
    EXPECT_EQ(slots[0]->name, "f");
    EXPECT_EQ(slots[0]->maxOrMin, "min");
    EXPECT_EQ(slots[0]->numberOfObjCoef, 0);

    ASSERT_TRUE(instance.addObjective(-2, "g", "max", 2, 3, &coefficients));
    EXPECT_EQ(slots[1]->maxOrMin, "max");
    EXPECT_EQ(slots[1]->constant, 2);
    EXPECT_EQ(slots[1]->weight, 3);
    ASSERT_EQ(slots[1]->numberOfObjCoef, 1);
    EXPECT_EQ(slots[1]->coef[0]->idx, 1);
    EXPECT_EQ(slots[1]->coef[0]->value, 7);

    // Adding to an occupied slot is allowed. A null vector is valid too and means an objective
    // with no coefficients and no coefficient array.
    ASSERT_TRUE(instance.addObjective(-1, "h", "min", 0, 1, nullptr));
    EXPECT_EQ(slots[0]->numberOfObjCoef, 0);
    EXPECT_EQ(slots[0]->coef, nullptr);
}

// The whole-list setters raise an error instead of returning false when the given count differs
// from the stored one or the section is missing. The exact texts are part of what is checked.
TEST(KyInstanceBuild, WholeListsMustMatchTheCounts) {
    struct Case {
        const char* what;
        std::function<void(KyInstance&)> call;
        const char* text;
    };
    // The lambdas below capture these names by reference, so they must outlive the list of cases.
    const std::string names[2] = {"a", "b"};
    const std::vector<Case> cases = {
        {"variables", [&](KyInstance& k) { k.setVariables(2, names, nullptr, nullptr, nullptr); },
         "input number of variables not equal to number in class"},
        {"constraints", [&](KyInstance& k) { k.setConstraints(2, names, nullptr, nullptr, nullptr); },
         "input number of constraints not equal to number in class"},
        {"objectives", [&](KyInstance& k) { k.setObjectives(2, names, nullptr, nullptr, nullptr, nullptr); },
         "input number of objective not equal to number in class"},
        {"no variables object",
         [&](KyInstance& k) {
             // The null assignment matters as much as the delete: the setter tests the pointer,
             // and the instance's destructor would otherwise meet a dangling one.
             delete k.instanceData->variables;
             k.instanceData->variables = nullptr;
             k.setVariables(2, names, nullptr, nullptr, nullptr);
         },
         "There is no variables object"},
        {"no constraints object",
         [&](KyInstance& k) {
             delete k.instanceData->constraints;
             k.instanceData->constraints = nullptr;
             k.setConstraints(2, names, nullptr, nullptr, nullptr);
         },
         "there is no constraints object"},
        {"no objectives object",
         [&](KyInstance& k) {
             delete k.instanceData->objectives;
             k.instanceData->objectives = nullptr;
             k.setObjectives(2, names, nullptr, nullptr, nullptr, nullptr);
         },
         "there is no objectives object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KyInstance instance;
        // All counts are 3 while the calls pass 2, so the first three cases fail on the mismatch
        // and the other three on the absent section.
        instance.setVariableNumber(3);
        instance.setConstraintNumber(3);
        instance.setObjectiveNumber(3);
        EXPECT_EQ(failureText([&] { c.call(instance); }), c.text);
    }

    KyInstance instance;
    // On a new instance all counts are 0, so the numbers agree, yet the answers differ:
    // setVariables returns false for an empty list, the other two return true.
    EXPECT_FALSE(instance.setVariables(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(instance.setConstraints(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(instance.setObjectives(0, nullptr, nullptr, nullptr, nullptr, nullptr));
}

// A null array means that the field keeps its default, here a lower bound of 0. The unknown type
// 'Z' is stored as 'C', and the caller's own array keeps its 'Z'.
TEST(KyInstanceBuild, SetVariablesFillsGivenFieldsAndKeepsDefaults) {
    KyInstance instance;
    instance.setVariableNumber(2);
    const double ubs[2] = {3, 9};
    const char types[2] = {'I', 'Z'};
    ASSERT_TRUE(instance.setVariables(2, nullptr, nullptr, ubs, types));
    Variable** var = instance.instanceData->variables->var;
    EXPECT_EQ(var[0]->lb, 0);
    EXPECT_EQ(var[1]->ub, 9);
    EXPECT_EQ(var[0]->type, 'I');
    EXPECT_EQ(var[1]->type, 'C');
    EXPECT_EQ(types[1], 'Z');
}

TEST(KyInstanceBuild, SetObjectivesStopsAtTheFirstBadSense) {
    KyInstance instance;
    instance.setObjectiveNumber(3);
    const std::string names[3] = {"a", "b", "c"};
    const std::string senses[3] = {"max", "", "min"};
    const double constants[3] = {1, 2, 3};
    // Names are written for all objectives before the senses are looked at, and constants come
    // after. The empty sense at position 1 thus leaves "c" in place, "max" applied to the first
    // objective only, and each constant at 0.
    EXPECT_FALSE(instance.setObjectives(3, names, senses, constants, nullptr, nullptr));
    Objective** obj = instance.instanceData->objectives->obj;
    EXPECT_EQ(obj[0]->maxOrMin, "max");
    EXPECT_EQ(obj[1]->maxOrMin, "min");
    EXPECT_EQ(obj[2]->maxOrMin, "min");
    EXPECT_EQ(obj[2]->name, "c");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(obj[i]->constant, 0);

    // This vector claims two entries but has no index array. It must be taken as having no
    // coefficients, just like the null pointer beside it.
    SparseVector withoutIndexes;
    withoutIndexes.count = 2;
    SparseVector two(2);
    two.indexes[0] = 0;
    two.indexes[1] = 2;
    two.values[0] = 5;
    two.values[1] = 6;
    SparseVector* vectors[3] = {&two, nullptr, &withoutIndexes};
    const std::string good[3] = {"min", "max", "min"};
    const double weights[3] = {0.5, 0.25, 1};
    ASSERT_TRUE(instance.setObjectives(3, names, good, constants, weights, vectors));
    // Fetched again after the second call, so that the checks do not depend on the earlier array
    // still being in use.
    obj = instance.instanceData->objectives->obj;
    EXPECT_EQ(obj[1]->maxOrMin, "max");
    EXPECT_EQ(obj[2]->constant, 3);
    EXPECT_EQ(obj[1]->weight, 0.25);
    ASSERT_EQ(obj[0]->numberOfObjCoef, 2);
    EXPECT_EQ(obj[0]->coef[1]->idx, 2);
    EXPECT_EQ(obj[0]->coef[1]->value, 6);
    EXPECT_EQ(obj[1]->numberOfObjCoef, 0);
    EXPECT_EQ(obj[2]->numberOfObjCoef, 0);
}

// Every case starts from valid arguments, three values with the inclusive ranges 0 to 2, and
// spoils one array or range, or the count itself.
TEST(KyInstanceBuild, LinearCoefficientsRefuseBadRanges) {
    double values[3] = {1, 2, 3};
    int indexes[3] = {0, 1, 0};
    int starts[3] = {0, 2, 3};
    struct Case {
        const char* what;
        int numberOfValues;
        double* values;
        int valuesBegin, valuesEnd;
        int* indexes;
        int indexesBegin, indexesEnd;
        int* starts;
        int startsBegin, startsEnd;
    };
    // "values begin" covers three entries, -1 to 1, so its length is right and only the negative
    // start can cause the refusal. For the starts, begin must be below end, which 2 and 2
    // violates.
    const Case cases[] = {
        {"negative count", -1, values, 0, 2, indexes, 0, 2, starts, 0, 2},
        {"no values", 3, nullptr, 0, 2, indexes, 0, 2, starts, 0, 2},
        {"values range", 3, values, 0, 1, indexes, 0, 2, starts, 0, 2},
        {"values begin", 3, values, -1, 1, indexes, 0, 2, starts, 0, 2},
        {"no indexes", 3, values, 0, 2, nullptr, 0, 2, starts, 0, 2},
        {"indexes range", 3, values, 0, 2, indexes, 1, 2, starts, 0, 2},
        {"no starts", 3, values, 0, 2, indexes, 0, 2, nullptr, 0, 2},
        {"starts begin equals end", 3, values, 0, 2, indexes, 0, 2, starts, 2, 2},
        {"starts begin negative", 3, values, 0, 2, indexes, 0, 2, starts, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KyInstance instance;
        EXPECT_FALSE(instance.setLinearConstraintCoefficients(c.numberOfValues, true, c.values, c.valuesBegin,
                                                              c.valuesEnd, c.indexes, c.indexesBegin,
                                                              c.indexesEnd, c.starts, c.startsBegin,
                                                              c.startsEnd));
        // A refused call must not have kept any pointer. These arrays live on the stack, and an
        // instance that had adopted them would try to free them.
        const LinearConstraintCoefficients* matrix = instance.instanceData->linearConstraintCoefficients;
        EXPECT_EQ(matrix->numberOfValues, 0);
        EXPECT_EQ(matrix->value->el, nullptr);
        EXPECT_EQ(matrix->start->el, nullptr);
    }
    KyInstance instance;
    // With no values there is nothing to read, so null arrays are accepted.
    EXPECT_TRUE(instance.setLinearConstraintCoefficients(0, true, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, 0));
}

// Ranges that begin past 0 are copied, since a pointer into the middle of an array could not be
// freed later. The leading 9s lie outside the ranges and must not turn up in the result.
TEST(KyInstanceBuild, LinearCoefficientsCopyRangesThatDoNotStartAtZero) {
    const double values[4] = {9, 1, 2, 3};
    const int indexes[5] = {9, 9, 1, 0, 1};
    const int starts[4] = {9, 0, 1, 3};
    KyInstance instance;
    // Row-major input sends the indexes to colIdx and leaves rowIdx empty. The copied starts 0, 1,
    // 3 give row 0 one entry and row 1 two. The casts only satisfy the parameter types.
    ASSERT_TRUE(instance.setLinearConstraintCoefficients(3, false, const_cast<double*>(values), 1, 3,
                                                         const_cast<int*>(indexes), 2, 4,
                                                         const_cast<int*>(starts), 1, 3));
    const LinearConstraintCoefficients* matrix = instance.instanceData->linearConstraintCoefficients;
    EXPECT_EQ(matrix->numberOfValues, 3);
    EXPECT_EQ(asVector(matrix->value->el, 3), (Doubles{1, 2, 3}));
    EXPECT_EQ(asVector(matrix->colIdx->el, 3), (Ints{1, 0, 1}));
    EXPECT_EQ(asVector(matrix->start->el, 3), (Ints{0, 1, 3}));
    EXPECT_EQ(matrix->rowIdx->el, nullptr);
    // The element count stays 0 although three starts are stored, so the length cannot be read
    // from it here.
    EXPECT_EQ(matrix->start->numberOfEl, 0);
}

// The 7s stand before the range that is used and would show up if the begin argument were ignored.
TEST(KyInstanceBuild, QuadraticTermsReplaceTheList) {
    const int rows[3] = {7, -1, 0};
    const int ones[3] = {7, 0, 1};
    const int twos[3] = {7, 1, 1};
    const double coefs[3] = {7, 2.5, -1};
    KyInstance instance;
    // The range 0 to -2 has length -1 and so agrees with the count, which leaves the negative
    // count as the reason for refusal. In the next call 0 to 0 covers one entry, but the count is
    // 0.
    EXPECT_FALSE(instance.setQuadraticTerms(-1, rows, ones, twos, coefs, 0, -2));
    EXPECT_FALSE(instance.setQuadraticTerms(0, rows, ones, twos, coefs, 0, 0));
    EXPECT_FALSE(instance.setQuadraticTerms(2, rows, nullptr, twos, coefs, 1, 2));

    ASSERT_TRUE(instance.setQuadraticTerms(2, rows, ones, twos, coefs, 1, 2));
    const QuadraticCoefficients* list = instance.instanceData->quadraticCoefficients;
    ASSERT_EQ(list->numberOfQuadraticTerms, 2);
    EXPECT_EQ(list->qTerm[0]->idx, -1);
    EXPECT_EQ(list->qTerm[0]->coef, 2.5);
    EXPECT_EQ(list->qTerm[1]->idxOne, 1);
    EXPECT_EQ(list->qTerm[1]->idxTwo, 1);

    // The range 0 to -1 is the empty one, so this call succeeds and empties the list. The checks
    // go through instanceData again because the earlier pointer may no longer be valid.
    ASSERT_TRUE(instance.setQuadraticTerms(0, nullptr, nullptr, nullptr, nullptr, 0, -1));
    EXPECT_EQ(instance.instanceData->quadraticCoefficients->numberOfQuadraticTerms, 0);
    EXPECT_EQ(instance.instanceData->quadraticCoefficients->qTerm, nullptr);
}

TEST(KyInstanceBuild, BuildingLeavesBuiltViewsAsTheyWere) {
    auto instance = makeSmallModel();
    // These two calls build the views before anything is changed; without them the later getters
    // would see the new values.
    ASSERT_EQ(instance->getNumberOfIntegerVariables(), 1);
    ASSERT_EQ(instance->getInstanceName(), "small");
    instance->addVariable(0, "x0", 0, 4, 'I');
    instance->setInstanceName("other");
    // A fresh count would give 2, since x0 is now an integer variable as well as x1. The type view
    // was also in place already, so it still shows 'C', while the header itself has the new name.
    EXPECT_EQ(instance->getNumberOfIntegerVariables(), 1);
    EXPECT_EQ(instance->getVariableTypes()[0], 'C');
    EXPECT_EQ(instance->getInstanceName(), "small");
    EXPECT_EQ(instance->instanceHeader->name, "other");
}

}  // namespace
