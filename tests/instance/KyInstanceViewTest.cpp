/*
 * Checks how an instance turns its stored data into counts, arrays and matrices when a getter
 * first asks for them. Most tests fill or damage the data, call a getter, and compare the arrays
 * or the failure text. Two rules run through them: a finished result is kept and handed out again,
 * while a failed one is not, so the next request processes the data anew. Tests that change data
 * after a getter has run therefore depend on the order of their calls.
 */
#include "instance/KyInstanceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

using Doubles = std::vector<double>;
using Ints = std::vector<int>;

// n variables of the given types, all [0, 1].
void addVariables(KyInstance& instance, const std::string& types) {
    // The length of the string sets the number of variables, and letter i is the type of variable
    // i, so "CIBB" makes four.
    const int n = static_cast<int>(types.size());
    instance.setVariableNumber(n);
    for (int i = 0; i < n; ++i) instance.addVariable(i, "v" + std::to_string(i), 0, 1, types[i]);
}

void addConstraints(KyInstance& instance, const std::vector<std::pair<double, double>>& bounds) {
    const int m = static_cast<int>(bounds.size());
    instance.setConstraintNumber(m);
    for (int i = 0; i < m; ++i) instance.addConstraint(i, "c" + std::to_string(i), bounds[i].first, bounds[i].second, 0);
}

// Empty is a valid state: counts are 0 and arrays are null instead of a failure. The coefficient
// major has no such neutral answer and reports true, column major, when there is no matrix.
TEST(KyInstanceView, NewInstanceHasNothing) {
    KyInstance instance;
    EXPECT_EQ(instance.getVariableNumber(), 0);
    EXPECT_EQ(instance.getObjectiveNumber(), 0);
    EXPECT_EQ(instance.getConstraintNumber(), 0);
    EXPECT_EQ(instance.getNumberOfQuadraticTerms(), 0);
    EXPECT_EQ(instance.getNumberOfNonlinearExpressions(), 0);
    EXPECT_EQ(instance.getLinearConstraintCoefficientNumber(), 0);
    EXPECT_EQ(instance.getVariableLowerBounds(), nullptr);
    EXPECT_EQ(instance.getObjectiveNames(), nullptr);
    EXPECT_EQ(instance.getConstraintTypes(), nullptr);
    EXPECT_EQ(instance.getDenseObjectiveCoefficients(), nullptr);
    EXPECT_EQ(instance.getNumberOfIntegerVariables(), 0);
    EXPECT_TRUE(instance.getLinearConstraintCoefficientMajor());
    EXPECT_EQ(instance.getLinearConstraintCoefficientsInColumnMajor(), nullptr);
    EXPECT_EQ(instance.getLinearConstraintCoefficientsInRowMajor(), nullptr);
    EXPECT_EQ(instance.getInstanceName(), "");
}

TEST(KyInstanceView, TypeCountersCountEachLetter) {
    KyInstance instance;
    addVariables(instance, "CIBBSDJJ");
    EXPECT_EQ(instance.getNumberOfIntegerVariables(), 1);
    EXPECT_EQ(instance.getNumberOfBinaryVariables(), 2);
    EXPECT_EQ(instance.getNumberOfStringVariables(), 1);
    EXPECT_EQ(instance.getNumberOfSemiContinuousVariables(), 1);
    EXPECT_EQ(instance.getNumberOfSemiIntegerVariables(), 2);
}

TEST(KyInstanceView, ConstraintTypesFollowTheBounds) {
    KyInstance instance;
    // One pair for each outcome: equal bounds give E, no finite bound U, only an upper bound L,
    // only a lower bound G, and two different finite bounds R.
    addConstraints(instance, {{5, 5}, {-kInf, kInf}, {-kInf, 3}, {1, kInf}, {1, 3}});
    EXPECT_EQ(asVector(instance.getConstraintTypes(), 5), (std::vector<char>{'E', 'U', 'L', 'G', 'R'}));
    EXPECT_EQ(asVector(instance.getConstraintUpperBounds(), 5), (Doubles{5, kInf, 3, kInf, 3}));
}

TEST(KyInstanceView, InfeasibleBoundsNameTheConstraint) {
    // The last two pairs have equal bounds and would pass for E in a plain comparison. No finite
    // value can satisfy them, so they have to be refused just like 3 > 1.
    const std::pair<double, double> infeasible[] = {{3, 1}, {kInf, kInf}, {-kInf, -kInf}};
    for (const auto& bounds : infeasible) {
        SCOPED_TRACE(bounds.first);
        KyInstance instance;
        // The bad bounds come last, behind four good constraints, so the 4 in the message has to
        // be the index of the failing constraint and not a fixed text.
        addConstraints(instance, {{0, 1}, {0, 1}, {0, 1}, {0, 1}, bounds});
        EXPECT_EQ(failureText([&] { instance.getConstraintTypes(); }), "Constraint  4 is infeasible");
        // The view stays unbuilt: mended data is processed on the next request.
        instance.instanceData->constraints->con[4]->lb = -kInf;
        instance.instanceData->constraints->con[4]->ub = 0;
        EXPECT_EQ(instance.getConstraintTypes()[4], 'L');
    }
}

TEST(KyInstanceView, MissingDataObjectsAreNamed) {
    // One row of the table: remove takes a data object away, ask calls the getter that needs it,
    // and text is the failure expected from it.
    struct Case {
        std::function<void(InstanceData&)> remove;
        std::function<void(KyInstance&)> ask;
        const char* text;
    };
    const Case cases[] = {
        {[](InstanceData& d) { delete d.variables; d.variables = nullptr; },
         [](KyInstance& k) { k.getVariableNumber(); }, "data object undefined in method getVariableNumber()"},
        {[](InstanceData& d) { delete d.objectives; d.objectives = nullptr; },
         [](KyInstance& k) { k.getObjectiveNumber(); }, "data object undefined in method getObjectiveNumber()"},
        {[](InstanceData& d) { delete d.constraints; d.constraints = nullptr; },
         [](KyInstance& k) { k.getConstraintNumber(); }, "data object undefined in method getConstraintNumber()"},
        {[](InstanceData& d) { delete d.quadraticCoefficients; d.quadraticCoefficients = nullptr; },
         [](KyInstance& k) { k.getNumberOfQuadraticTerms(); },
         "data object undefined in method getNumberOfQuadraticTerms()"},
        {[](InstanceData& d) { delete d.nonlinearExpressions; d.nonlinearExpressions = nullptr; },
         [](KyInstance& k) { k.getNumberOfNonlinearExpressions(); },
         "data object undefined in method getNumberOfNonlinearExpressions()"},
        {[](InstanceData& d) { delete d.linearConstraintCoefficients; d.linearConstraintCoefficients = nullptr; },
         [](KyInstance& k) { k.getLinearConstraintCoefficientNumber(); },
         "data object undefined in method getLinearConstraintCoefficientNumber()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KyInstance instance;
        // The coefficient count is 0 without variables, so the last case needs one variable for
        // its getter to get as far as the missing matrix object.
        addVariables(instance, "C");
        addConstraints(instance, {{0, 1}});
        // Each remove sets the pointer to null after the delete, since the getter must find null
        // there and not the address of a freed object.
        c.remove(*instance.instanceData);
        EXPECT_EQ(failureText([&] { c.ask(instance); }), c.text);
    }

    KyInstance noData;
    // With the whole data object gone the text is the same as for missing variables: the getter
    // has to test the outer pointer before it follows the inner one.
    delete noData.instanceData;
    noData.instanceData = nullptr;
    EXPECT_EQ(failureText([&] { noData.getVariableNumber(); }), "data object undefined in method getVariableNumber()");
}

TEST(KyInstanceView, HeaderTextsAreCopiedOnceTheyHoldText) {
    KyInstance instance;
    // An empty name is not kept as the final answer, so this early request does not hide the "a"
    // set next. Once "a" has been handed out it stays, and the later "b" is no longer seen.
    EXPECT_EQ(instance.getInstanceName(), "");
    instance.setInstanceName("a");
    EXPECT_EQ(instance.getInstanceName(), "a");
    instance.setInstanceName("b");
    EXPECT_EQ(instance.getInstanceName(), "a");

    instance.setInstanceSource("s");
    instance.setInstanceDescription("d");
    EXPECT_EQ(instance.getInstanceSource(), "s");
    EXPECT_EQ(instance.getInstanceDescription(), "d");

    KyInstance headless;
    delete headless.instanceHeader;
    headless.instanceHeader = nullptr;
    EXPECT_EQ(failureText([&] { headless.getInstanceName(); }),
              "instanceHeader object undefined in method getInstanceName()");
    EXPECT_EQ(failureText([&] { headless.getInstanceSource(); }),
              "instanceHeader object undefined in method getInstanceSource()");
    EXPECT_EQ(failureText([&] { headless.getInstanceDescription(); }),
              "instanceHeader object undefined in method getInstanceDescription()");
}

TEST(KyInstanceView, CountsAreTakenOnce) {
    auto instance = makeSmallModel();
    EXPECT_EQ(instance->getVariableNumber(), 3);
    EXPECT_EQ(instance->getLinearConstraintCoefficientNumber(), 6);
    // The raw counts are changed behind the instance's back. Answers of 3 and 6 prove that the
    // getters use the numbers taken at the first request.
    instance->instanceData->variables->numberOfVariables = 5;
    instance->instanceData->linearConstraintCoefficients->numberOfValues = 1;
    EXPECT_EQ(instance->getVariableNumber(), 3);
    EXPECT_EQ(instance->getLinearConstraintCoefficientNumber(), 6);
    // Puts back the count that fits the three slots of the list, so that whatever walks the list
    // by this count stays inside it.
    instance->instanceData->variables->numberOfVariables = 3;
}

TEST(KyInstanceView, NoCoefficientNumberWithoutVariables) {
    KyInstance instance;
    addConstraints(instance, {{0, 1}});
    // The data claims four coefficients, yet without variables there are no columns to hold them.
    // The getter answers 0 but leaves its own field at -1, not taken, so this 0 does not become a
    // lasting answer.
    instance.instanceData->linearConstraintCoefficients->numberOfValues = 4;
    EXPECT_EQ(instance.getLinearConstraintCoefficientNumber(), 0);
    EXPECT_EQ(instance.m_iNumberOfLinearCoefficients, -1);
}

TEST(KyInstanceView, BadElementsFailTheirGroup) {
    // One row of the table: spoil damages a freshly built small model, ask requests one array of
    // the damaged group, and text is the failure expected.
    struct Case {
        const char* what;
        std::function<void(KyInstance&)> spoil;
        std::function<void(KyInstance&)> ask;
        const char* text;
    };
    const Case cases[] = {
        {"missing variable", [](KyInstance& k) { k.setVariableNumber(2); k.addVariable(0, "x", 0, 1, 'C'); },
         [](KyInstance& k) { k.getVariableNames(); }, "processVariables(): var element was never defined"},
        {"unknown type", [](KyInstance& k) { k.instanceData->variables->var[1]->type = 'X'; },
         [](KyInstance& k) { k.getVariableTypes(); }, "unknown variable type"},
        {"missing objective", [](KyInstance& k) { k.setObjectiveNumber(2); },
         [](KyInstance& k) { k.getObjectiveNames(); }, "processObjectives(): obj element was never defined"},
        {"coefficient count without array",
         [](KyInstance& k) {
             // Builds an objective that claims two coefficients but has no array. The single entry
             // and the array are freed first because nothing points to them once coef is null.
             Objective* objective = k.instanceData->objectives->obj[1];
             delete objective->coef[0];
             delete[] objective->coef;
             objective->coef = nullptr;
             objective->numberOfObjCoef = 2;
         },
         [](KyInstance& k) { k.getObjectiveCoefficients(); },
         "objective coefficient number inconsistent with objective coefficient array"},
        {"missing constraint", [](KyInstance& k) { k.setConstraintNumber(1); },
         [](KyInstance& k) { k.getConstraintNames(); }, "processConstraints(): con element was never defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto instance = makeSmallModel();
        c.spoil(*instance);
        EXPECT_EQ(failureText([&] { c.ask(*instance); }), c.text);
        // The second request must fail in the same way. If the first failure had marked the group
        // as done, this call would hand out half-filled arrays.
        EXPECT_EQ(failureText([&] { c.ask(*instance); }), c.text);
    }
}

// A count taken before its list was made shorter names slots the list no
// longer has: they count as never defined, and nothing is read past the list.
TEST(KyInstanceView, ListsShorterThanTheirTakenCountFail) {
    // The three steps run in the order count, shrink, ask. Counting first makes the instance keep
    // the old, larger number; shrinking then replaces the list beneath it.
    struct Case {
        const char* what;
        std::function<void(KyInstance&)> count;
        std::function<void(KyInstance&)> shrink;
        std::function<void(KyInstance&)> ask;
        const char* text;
    };
    // A single zero serves as row, first variable and second variable of the one term that remains
    // after the shrink.
    const int one[1] = {0};
    const double coef[1] = {1};
    const Case cases[] = {
        {"variables", [](KyInstance& k) { k.getVariableNumber(); },
         [](KyInstance& k) {
             // The small model has three variables and that count is already taken. The new list
             // has only slots 0 and 1, so slot 2 is the one reported as never defined.
             k.setVariableNumber(2);
             k.addVariable(0, "a", 0, 1, 'C');
             k.addVariable(1, "b", 0, 1, 'C');
         },
         [](KyInstance& k) { k.getVariableNames(); }, "processVariables(): var element was never defined"},
        {"objectives", [](KyInstance& k) { k.getObjectiveNumber(); },
         [](KyInstance& k) {
             k.setObjectiveNumber(1);
             k.addObjective(-1, "f", "min", 0, 1, nullptr);
         },
         [](KyInstance& k) { k.getObjectiveNames(); }, "processObjectives(): obj element was never defined"},
        {"constraints", [](KyInstance& k) { k.getConstraintNumber(); },
         [](KyInstance& k) {
             // Same pattern with constraints: the kept count is that of the small model, the list
             // now holds only c.
             k.setConstraintNumber(1);
             k.addConstraint(0, "c", 0, 1, 0);
         },
         [](KyInstance& k) { k.getConstraintNames(); }, "processConstraints(): con element was never defined"},
        {"quadratic terms",
         [&](KyInstance& k) {
             // The same array stands for the rows and both variables, because only the number of
             // terms matters here: two are counted, then one is left.
             const int rows[2] = {-1, -1};
             const double coefs[2] = {1, 2};
             k.setQuadraticTerms(2, rows, rows, rows, coefs, 0, 1);
             k.getNumberOfQuadraticTerms();
         },
         [&](KyInstance& k) { k.setQuadraticTerms(1, one, one, one, coef, 0, 0); },
         [](KyInstance& k) { k.getQuadraticTerms(); },
         "quadratic term was never defined in KyInstance::getQuadraticTerms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto instance = makeSmallModel();
        c.count(*instance);
        c.shrink(*instance);
        EXPECT_EQ(failureText([&] { c.ask(*instance); }), c.text);
    }
}

TEST(KyInstanceView, WrongSenseFailsEveryObjectiveGetter) {
    const std::function<void(KyInstance&)> getters[] = {
        [](KyInstance& k) { k.getObjectiveNames(); },
        [](KyInstance& k) { k.getObjectiveMaxOrMins(); },
        [](KyInstance& k) { k.getObjectiveCoefficientNumbers(); },
        [](KyInstance& k) { k.getObjectiveConstants(); },
        [](KyInstance& k) { k.getObjectiveWeights(); },
        [](KyInstance& k) { k.getObjectiveCoefficients(); },
        [](KyInstance& k) { k.getDenseObjectiveCoefficients(); },
    };
    // One instance serves all getters on purpose. Each of them meets the wrong sense again after
    // the earlier failures, which shows that they share the check and that none gets past it.
    auto instance = makeSmallModel();
    // Only the exact word counts: "minimize" is not accepted in place of "min".
    instance->instanceData->objectives->obj[1]->maxOrMin = "minimize";
    for (size_t i = 0; i < std::size(getters); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(failureText([&] { getters[i](*instance); }), "wrong objective maxOrMin");
    }
}

TEST(KyInstanceView, ObjectiveViewKeepsDocumentOrder) {
    auto instance = makeSmallModel();
    SparseVector** vectors = instance->getObjectiveCoefficients();
    ASSERT_NE(vectors, nullptr);
    // The objective "profit" is 2 x0 - x2. The sparse form lists just the variables that occur, so
    // index 1 is absent here, while the dense row would hold a 0 for it.
    EXPECT_EQ(asVector(vectors[0]->indexes, vectors[0]->count), (Ints{0, 2}));
    EXPECT_EQ(asVector(vectors[0]->values, vectors[0]->count), (Doubles{2, -1}));
    EXPECT_EQ(asVector(instance->getObjectiveNames(), 2), (std::vector<std::string>{"profit", "size"}));
    EXPECT_EQ(asVector(instance->getObjectiveWeights(), 2), (Doubles{1, 1}));
}

TEST(KyInstanceView, DenseObjectiveSumsTheEntriesOfAVariable) {
    KyInstance instance;
    addVariables(instance, "CCCC");
    instance.setObjectiveNumber(1);
    SparseVector coefficients(2);
    // Both entries name variable 2. The dense row has to add them, 1.5 + 4.0 = 5.5; plain
    // assignment would leave 4.0.
    coefficients.indexes[0] = 2;
    coefficients.values[0] = 1.5;
    coefficients.indexes[1] = 2;
    coefficients.values[1] = 4.0;
    instance.addObjective(-1, "f", "min", 0, 1, &coefficients);
    double** dense = instance.getDenseObjectiveCoefficients();
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(asVector(dense[0], 4), (Doubles{0, 0, 5.5, 0}));
    EXPECT_EQ(instance.getDenseObjectiveCoefficients(), dense);
}

TEST(KyInstanceView, DenseObjectiveRefusesVariablesOutsideTheRow) {
    // The two values lie just outside the valid indexes 0 to 2 of the three variables, one on each
    // side.
    for (int index : {-1, 3}) {
        SCOPED_TRACE(index);
        auto instance = makeSmallModel();
        instance->instanceData->objectives->obj[1]->coef[0]->idx = index;
        const std::string text = "objective coefficient index out of range in KyInstance::getDenseObjectiveCoefficients";
        EXPECT_EQ(failureText([&] { instance->getDenseObjectiveCoefficients(); }), text);
        // The flag may be set only after every row is filled. Were it set already, the second
        // request would return the unfinished rows instead of failing.
        EXPECT_FALSE(instance->m_bDenseObjectiveCoefficientsBuilt);
        EXPECT_EQ(failureText([&] { instance->getDenseObjectiveCoefficients(); }), text);
    }
}

TEST(KyInstanceView, StoredMatrixMustStayInRange) {
    // The small model stores six entries by column for three variables, which takes four starts:
    // they begin at 0 or above, never decrease and end at 6 or below. Every row index must lie in
    // 0 to 2. Each case breaks one of these rules, apart from the last, which fills both index
    // arrays and so leaves the major undecided.
    const char* const badStarts =
        "linear constraint coefficient starts are inconsistent in KyInstance::processLinearConstraintCoefficients";
    const char* const badIndex =
        "linear constraint coefficient index out of range in KyInstance::processLinearConstraintCoefficients";
    struct Case {
        const char* what;
        std::function<void(LinearConstraintCoefficients&)> spoil;
        const char* text;
    };
    const Case cases[] = {
        {"row index equal to the row count", [](LinearConstraintCoefficients& m) { m.rowIdx->el[3] = 3; }, badIndex},
        {"negative row index", [](LinearConstraintCoefficients& m) { m.rowIdx->el[0] = -1; }, badIndex},
        {"decreasing starts", [](LinearConstraintCoefficients& m) { m.start->el[1] = 5; }, badStarts},
        {"negative first start", [](LinearConstraintCoefficients& m) { m.start->el[0] = -2; }, badStarts},
        {"starts past the values", [](LinearConstraintCoefficients& m) { m.start->el[3] = 7; }, badStarts},
        {"start list shorter than the columns", [](LinearConstraintCoefficients& m) { m.start->numberOfEl = 3; },
         badStarts},
        {"index list shorter than the entries", [](LinearConstraintCoefficients& m) { m.rowIdx->numberOfEl = 5; },
         badIndex},
        {"no start array",
         [](LinearConstraintCoefficients& m) {
             // The old array is freed before the pointer is cleared, as nothing else in this case
             // would release it.
             delete[] m.start->el;
             m.start->el = nullptr;
         },
         badStarts},
        {"both majors", [](LinearConstraintCoefficients& m) { m.colIdx->el = newArray<int>({0, 1, 2, 0, 1, 2}); },
         "ambiguous linear constraint coefficient major"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto instance = makeSmallModel();
        c.spoil(*instance->instanceData->linearConstraintCoefficients);
        // Asking for the other major needs the stored matrix first, so its failure must come
        // through here before any transposing starts.
        EXPECT_EQ(failureText([&] { instance->getLinearConstraintCoefficientsInRowMajor(); }), c.text);
        EXPECT_EQ(failureText([&] { instance->getLinearConstraintCoefficientMajor(); }), c.text);
        // No matrix object may remain after a failure, or a later getter would take it for a
        // finished one.
        EXPECT_EQ(instance->m_coefficientsInColumnMajor, nullptr);
    }
}

TEST(KyInstanceView, RowMajorWithoutIndexesIsRefused) {
    KyInstance instance;
    addVariables(instance, "CC");
    addConstraints(instance, {{0, 1}});
    LinearConstraintCoefficients* matrix = instance.instanceData->linearConstraintCoefficients;
    matrix->numberOfValues = 2;
    // Two starts suit the single row; two columns would need three. The failure names the index
    // and not the starts, so with neither index array present the matrix was read by row.
    matrix->start->el = newArray<int>({0, 2});
    matrix->value->el = newArray<double>({1, 2});
    EXPECT_EQ(failureText([&] { instance.getLinearConstraintCoefficientsInColumnMajor(); }),
              "linear constraint coefficient index out of range in KyInstance::processLinearConstraintCoefficients");
}

TEST(KyInstanceView, RowMajorStorageIsTransposedOnce) {
    KyInstance instance;
    addVariables(instance, "CCC");
    addConstraints(instance, {{0, 1}, {0, 1}});
    // [ 0 6 8 ]
    // [ 5 7 0 ]
    ASSERT_TRUE(instance.setLinearConstraintCoefficients(4, false, newArray<double>({6, 8, 5, 7}), 0, 3,
                                                         newArray<int>({1, 2, 0, 1}), 0, 3,
                                                         newArray<int>({0, 2, 4}), 0, 2));
    EXPECT_FALSE(instance.getLinearConstraintCoefficientMajor());
    SparseMatrix* byRow = instance.getLinearConstraintCoefficientsInRowMajor();
    ASSERT_NE(byRow, nullptr);
    // The view by row points at the array in the instance data and is not a copy, so it is valid
    // only as long as that data is.
    EXPECT_EQ(byRow->starts, instance.instanceData->linearConstraintCoefficients->start->el);
    EXPECT_EQ(byRow->startCount, 3);
    SparseMatrix* byColumn = instance.getLinearConstraintCoefficientsInColumnMajor();
    ASSERT_NE(byColumn, nullptr);
    EXPECT_TRUE(byColumn->columnMajor);
    // Column 0 holds 5, column 1 holds 6 and 7, column 2 holds 8. Sizes 1, 2 and 1 add up to the
    // starts 0, 1, 3, 4, and within a column the rows ascend.
    EXPECT_EQ(asVector(byColumn->starts, 4), (Ints{0, 1, 3, 4}));
    EXPECT_EQ(asVector(byColumn->indexes, 4), (Ints{1, 0, 1, 0}));
    EXPECT_EQ(asVector(byColumn->values, 4), (Doubles{5, 6, 7, 8}));
    // The same pointer shows that the transposed matrix is built once and kept.
    EXPECT_EQ(instance.getLinearConstraintCoefficientsInColumnMajor(), byColumn);
}

TEST(KyInstanceView, MatrixWithoutVariablesIsAbsent) {
    KyInstance instance;
    addConstraints(instance, {{0, 1}});
    // Having no columns counts as having no matrix, so null is returned and nothing fails.
    EXPECT_EQ(instance.getLinearConstraintCoefficientsInColumnMajor(), nullptr);
    EXPECT_EQ(instance.getLinearConstraintCoefficientsInRowMajor(), nullptr);
    EXPECT_TRUE(instance.getLinearConstraintCoefficientMajor());
}

TEST(KyInstanceView, QuadraticTermsAsParallelArrays) {
    KyInstance instance;
    // The first term, 2.5 x0 x1, belongs to the first objective, the second, -1 times x1 squared,
    // to constraint 0. The closing 0 and 1 of the call are the first and last positions to read,
    // both included.
    const int rows[2] = {-1, 0};
    const int ones[2] = {0, 1};
    const int twos[2] = {1, 1};
    const double coefs[2] = {2.5, -1};
    instance.setQuadraticTerms(2, rows, ones, twos, coefs, 0, 1);
    QuadraticTerms* terms = instance.getQuadraticTerms();
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(asVector(terms->qTermIdx, 2), (Ints{-1, 0}));
    EXPECT_EQ(asVector(terms->qTermIdxOne, 2), (Ints{0, 1}));
    EXPECT_EQ(asVector(terms->qTermIdxTwo, 2), (Ints{1, 1}));
    EXPECT_EQ(asVector(terms->qTermCoef, 2), (Doubles{2.5, -1}));
    EXPECT_EQ(instance.getQuadraticTerms(), terms);
}

TEST(KyInstanceView, QuadraticTermsStayAbsentOnceAskedWithoutTerms) {
    KyInstance instance;
    // Unlike an empty header text, this null is a lasting answer: a term added afterwards no
    // longer shows up, so terms must be set before the first request.
    EXPECT_EQ(instance.getQuadraticTerms(), nullptr);
    const int one[1] = {0};
    const double coef[1] = {1};
    instance.setQuadraticTerms(1, one, one, one, coef, 0, 0);
    EXPECT_EQ(instance.getQuadraticTerms(), nullptr);
}

TEST(KyInstanceView, ObjectiveGradientsStartAsDenseRows) {
    auto instance = makeSmallModel();
    ASSERT_TRUE(instance->initObjGradients());
    ASSERT_NE(instance->m_mmdObjectiveGradients, nullptr);
    // The gradient rows must be separate arrays. If they were the dense coefficient rows
    // themselves, writing a gradient would change the linear coefficients.
    EXPECT_NE(instance->m_mmdObjectiveGradients[0], instance->getDenseObjectiveCoefficients()[0]);
    EXPECT_EQ(asVector(instance->m_mmdObjectiveGradients[0], 3), (Doubles{2, 0, -1}));
    EXPECT_EQ(asVector(instance->m_mmdObjectiveGradients[1], 3), (Doubles{0, 1, 0}));

    // Without objectives there is nothing to allocate: the call still succeeds and the pointer
    // stays null, so success alone does not promise an array.
    KyInstance withoutObjectives;
    ASSERT_TRUE(withoutObjectives.initObjGradients());
    EXPECT_EQ(withoutObjectives.m_mmdObjectiveGradients, nullptr);
}

}  // namespace
