/*
 * Checks the IsEqual methods that compare two instances part by part and write a line to standard
 * output for the parts they enter. The helpers build pairs of models that are alike, a test alters
 * one side, and traced returns both the answer and the captured text. The trace shows which parts
 * were visited and where the comparison stopped. The last tests deal with matrices whose start
 * lists differ in major or length, where reading beyond the shorter list is the danger.
 */
#include "KyInstanceTestSupport.h"
#include "KynLNodeTestTrees.h"

#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

// NaN is unequal to itself under ==, so a comparison has to treat a pair of NaNs separately. The
// tests use it both as a matching pair and against an ordinary number.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The small model plus two quadratic terms and one expression x0 * x1 in c1.
std::unique_ptr<KyInstance> makeFullModel()
{
    std::unique_ptr<KyInstance> instance = makeSmallModel();
    // Read down the columns, the terms are 2.5 x0 x1 in row -1, which is the first objective, and
    // -x1 x1 in row 0. The last two arguments of the setter are an inclusive range.
    const int rows[] = {-1, 0}, ones[] = {0, 1}, twos[] = {1, 1};
    const double coefficients[] = {2.5, -1.0};
    instance->setQuadraticTerms(2, rows, ones, twos, coefficients, 0, 1);
    NonlinearExpressions* expressions = instance->instanceData->nonlinearExpressions;
    // The expressions are put in by hand, so the count, the array and its single entry must agree.
    // All of it is allocated with new because it is handed over to the instance.
    expressions->numberOfNonlinearExpressions = 1;
    expressions->nl = new Nl*[1];
    expressions->nl[0] = new Nl();
    expressions->nl[0]->idx = 1;
    expressions->nl[0]->expressionTree = new KyExpressionTree();
    expressions->nl[0]->expressionTree->root = node<KynLNodeTimes>({var(0), var(1)});
    return instance;
}

// The comparison's answer and what it wrote.
struct Outcome {
    bool equal;
    std::string trace;
};

// Runs one comparison with standard output captured. GoogleTest allows one stdout capture at a
// time, so calls must not be nested, and the comparison has to finish before the text is fetched,
// which also ends the capture.
template <class Compare>
Outcome traced(Compare compare)
{
    testing::internal::CaptureStdout();
    const bool equal = compare();
    return {equal, testing::internal::GetCapturedStdout()};
}

// Two absent parts are equal, one absent part is not, and the message says which side is missing.
// The opening line is written in every case, before the null checks decide.
TEST(InstanceComparison, AbsentObjects)
{
    Variables present;
    // A typed null pointer, so that the comparison still knows which class it deals with and can
    // name Variables in the trace.
    const Variables* none = nullptr;
    struct Case {
        const char* name;
        const Variables* a;
        const Variables* b;
        bool equal;
        const char* trace;
    };
    const Case cases[] = {
        {"both absent", none, none, true, "Start comparing in Variables\n"},
        {"first absent", none, &present, false,
         "Start comparing in Variables\nFirst object is NULL, second is not\n"},
        {"second absent", &present, none, false,
         "Start comparing in Variables\nSecond object is NULL, first is not\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = traced([&] { return instancePartsEqual(c.a, c.b); });
        EXPECT_EQ(c.equal, outcome.equal);
        EXPECT_EQ(c.trace, outcome.trace);
    }
    // The member function must also cope with a null argument and answer false.
    EXPECT_FALSE(traced([&] { return present.IsEqual(nullptr); }).equal);
}

// Fixes the order of the sections. They are all empty, so no lines for single entries appear, and
// the header gets no line of its own although its fields are compared.
TEST(InstanceComparison, NewInstancesWriteOneLinePerSection)
{
    KyInstance a, b;
    const Outcome outcome = traced([&] { return a.IsEqual(&b); });
    EXPECT_TRUE(outcome.equal);
    EXPECT_EQ("Start comparing in KyInstance\n"
              "Start comparing in InstanceData\n"
              "Start comparing in Variables\n"
              "Start comparing in Objectives\n"
              "Start comparing in Constraints\n"
              "Start comparing in LinearConstraintCoefficients\n"
              "Start comparing in QuadraticCoefficients\n"
              "Start comparing in NonlinearExpressions\n",
              outcome.trace);
}

TEST(InstanceComparison, CountsDifferBeforeAnyEntryIsVisited)
{
    KyInstance a, b;
    // Only the counts are set, so the slots on both sides are null. Differing counts must end the
    // comparison before it walks over 2 or 3 entries.
    a.setVariableNumber(2);
    b.setVariableNumber(3);
    const Outcome outcome = traced([&] { return a.IsEqual(&b); });
    EXPECT_FALSE(outcome.equal);
    // The newline is part of the search text: it tells the line for a single Variable from the one
    // for the Variables section, which is expected to be there. No "Objectives" means that the
    // first difference stops everything after it.
    EXPECT_EQ(std::string::npos, outcome.trace.find("Start comparing in Variable\n"));
    EXPECT_EQ(std::string::npos, outcome.trace.find("Objectives"));
}

// An objective at its default weight NaN equals itself and its twin; the
// time domain is not part of the comparison.
TEST(InstanceComparison, EqualModels)
{
    std::unique_ptr<KyInstance> a = makeFullModel(), b = makeFullModel();
    a->instanceData->objectives->obj[0]->weight = kNaN;
    b->instanceData->objectives->obj[0]->weight = kNaN;
    // Only one of the two models gets a time domain, and the answer must stay true.
    b->instanceData->timeDomain = new TimeDomain();
    b->instanceData->timeDomain->interval = new TimeDomainInterval();
    EXPECT_TRUE(traced([&] { return a->IsEqual(a.get()); }).equal);
    const Outcome outcome = traced([&] { return a->IsEqual(b.get()); });
    EXPECT_TRUE(outcome.equal);
    // Looks for a line from each kind of entry, so that a comparison that merely skipped the
    // entries could not pass as equal.
    for (const char* line : {"Variable\n", "Objective\n", "ObjCoef\n", "Constraint\n", "QuadraticTerm\n", "Nl\n"})
        EXPECT_NE(std::string::npos, outcome.trace.find(std::string("Start comparing in ") + line)) << line;
}

// Each case changes one thing in the second of two equal models, so a field left out of the
// comparison shows up as a case that still reports equality.
TEST(InstanceComparison, OneChangedFieldMakesModelsUnequal)
{
    struct Case {
        const char* name;
        std::function<void(InstanceData&, GeneralFileHeader&)> change;
    };
    // The values are picked to differ from the model by one field only. For example, column 0 has
    // two entries, so its end in the start list is 2, and the "matrix start" case makes it 1. The
    // NaN cases check that NaN equals only another NaN.
    const Case cases[] = {
        {"header name", [](InstanceData&, GeneralFileHeader& h) { h.name = "other"; }},
        {"header licence", [](InstanceData&, GeneralFileHeader& h) { h.licence = "other"; }},
        {"variable lb", [](InstanceData& d, GeneralFileHeader&) { d.variables->var[1]->lb = -2; }},
        {"variable ub", [](InstanceData& d, GeneralFileHeader&) { d.variables->var[0]->ub = kNaN; }},
        {"variable type", [](InstanceData& d, GeneralFileHeader&) { d.variables->var[2]->type = 'I'; }},
        {"variable name", [](InstanceData& d, GeneralFileHeader&) { d.variables->var[0]->name = "y"; }},
        {"objective name", [](InstanceData& d, GeneralFileHeader&) { d.objectives->obj[1]->name = "z"; }},
        {"objective sense", [](InstanceData& d, GeneralFileHeader&) { d.objectives->obj[0]->maxOrMin = "min"; }},
        {"objective constant", [](InstanceData& d, GeneralFileHeader&) { d.objectives->obj[0]->constant = 0; }},
        {"objective weight", [](InstanceData& d, GeneralFileHeader&) { d.objectives->obj[1]->weight = kNaN; }},
        {"coefficient index", [](InstanceData& d, GeneralFileHeader&) { d.objectives->obj[0]->coef[1]->idx = 1; }},
        {"coefficient value", [](InstanceData& d, GeneralFileHeader&) { d.objectives->obj[0]->coef[0]->value = 3; }},
        {"constraint name", [](InstanceData& d, GeneralFileHeader&) { d.constraints->con[0]->name = "c"; }},
        {"constraint constant", [](InstanceData& d, GeneralFileHeader&) { d.constraints->con[0]->constant = 1; }},
        {"constraint lb", [](InstanceData& d, GeneralFileHeader&) { d.constraints->con[2]->lb = 0; }},
        {"constraint ub", [](InstanceData& d, GeneralFileHeader&) { d.constraints->con[1]->ub = 9; }},
        {"matrix value", [](InstanceData& d, GeneralFileHeader&) { d.linearConstraintCoefficients->value->el[5] = 4; }},
        {"matrix row", [](InstanceData& d, GeneralFileHeader&) { d.linearConstraintCoefficients->rowIdx->el[0] = 1; }},
        {"matrix start", [](InstanceData& d, GeneralFileHeader&) { d.linearConstraintCoefficients->start->el[1] = 1; }},
        {"matrix count", [](InstanceData& d, GeneralFileHeader&) { d.linearConstraintCoefficients->numberOfValues = 5; }},
        {"quadratic row", [](InstanceData& d, GeneralFileHeader&) { d.quadraticCoefficients->qTerm[0]->idx = 1; }},
        {"quadratic first variable", [](InstanceData& d, GeneralFileHeader&) { d.quadraticCoefficients->qTerm[0]->idxOne = 1; }},
        {"quadratic second variable", [](InstanceData& d, GeneralFileHeader&) { d.quadraticCoefficients->qTerm[1]->idxTwo = 0; }},
        {"quadratic coefficient", [](InstanceData& d, GeneralFileHeader&) { d.quadraticCoefficients->qTerm[1]->coef = 1; }},
        {"expression row", [](InstanceData& d, GeneralFileHeader&) { d.nonlinearExpressions->nl[0]->idx = 2; }},
        {"expression tree", [](InstanceData& d, GeneralFileHeader&) {
             // The old root is deleted before it is replaced, since the tree holds just this one
             // pointer to it. The operands stay x0 and x1, so the operator is the only difference.
             KyExpressionTree* tree = d.nonlinearExpressions->nl[0]->expressionTree;
             delete tree->root;
             tree->root = node<KynLNodePlus>({var(0), var(1)});
         }},
        {"expression absent", [](InstanceData& d, GeneralFileHeader&) {
             // The slot is set to null after the delete while the count stays 1, so the comparison
             // meets a present entry on one side and a null one on the other.
             delete d.nonlinearExpressions->nl[0];
             d.nonlinearExpressions->nl[0] = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for every case, so that changes do not add up.
        std::unique_ptr<KyInstance> a = makeFullModel(), b = makeFullModel();
        c.change(*b->instanceData, *b->instanceHeader);
        // Asked in both directions, because a check that looks at one side only, such as for a
        // null entry, could miss the difference the other way round.
        EXPECT_FALSE(traced([&] { return a->IsEqual(b.get()); }).equal);
        EXPECT_FALSE(traced([&] { return b->IsEqual(a.get()); }).equal);
    }
}

// c0: x0 <= 1, c1: x1 <= 1 over three variables (x2 in no row), stored in
// the given major: column-major starts 0 1 2 2, row-major starts 0 1 2.
std::unique_ptr<KyInstance> makeDiagonalModel(bool columnMajor)
{
    auto instance = std::make_unique<KyInstance>();
    instance->setVariableNumber(3);
    instance->setConstraintNumber(2);
    for (int j = 0; j < 3; ++j) instance->addVariable(j, "x" + std::to_string(j), 0, 1, 'C');
    for (int i = 0; i < 2; ++i) instance->addConstraint(i, "c" + std::to_string(i), -kInf, 1, 0);
    // Column 2 has no entries, so its start and end are both 2 and the column-major list has four
    // numbers against three for the rows. The arrays come from newArray because the instance
    // adopts ranges that begin at 0.
    int* starts = columnMajor ? newArray<int>({0, 1, 2, 2}) : newArray<int>({0, 1, 2});
    instance->setLinearConstraintCoefficients(2, columnMajor, newArray<double>({1, 1}), 0, 1,
                                              newArray<int>({0, 1}), 0, 1, starts, 0, columnMajor ? 3 : 2);
    return instance;
}

// The same matrix in the two majors is not the same stored matrix; telling
// them apart reads neither start list past its end.
TEST(InstanceComparison, MatricesOfTheTwoMajorsDiffer)
{
    // Values 1, 1 and indexes 0, 1 are the same in both models, and the start lists agree in their
    // first three numbers. That leaves the major and the fourth start to tell them apart.
    std::unique_ptr<KyInstance> byColumn = makeDiagonalModel(true), byRow = makeDiagonalModel(false);
    // The temporary model lives until the end of the full expression, so the pointer from get() is
    // valid throughout the comparison.
    EXPECT_TRUE(traced([&] { return byColumn->IsEqual(makeDiagonalModel(true).get()); }).equal);
    EXPECT_TRUE(traced([&] { return byRow->IsEqual(makeDiagonalModel(false).get()); }).equal);
    EXPECT_FALSE(traced([&] { return byColumn->IsEqual(byRow.get()); }).equal);
    EXPECT_FALSE(traced([&] { return byRow->IsEqual(byColumn.get()); }).equal);
}

// c0 and c1 over three variables with the entries 1 (row 0) and 1 (row 1)
// and the given column starts, handed over to be adopted.
std::unique_ptr<KyInstance> makeColumnModel(const std::vector<int>& starts)
{
    auto instance = std::make_unique<KyInstance>();
    instance->setVariableNumber(3);
    instance->setConstraintNumber(2);
    for (int j = 0; j < 3; ++j) instance->addVariable(j, "", 0, 1, 'C');
    for (int i = 0; i < 2; ++i) instance->addConstraint(i, "", -kInf, 1, 0);
    // The last index follows from the list itself, so {0, 2} is passed as the range 0 to 1 even
    // though three columns would need four starts. The setter takes the list as given.
    instance->setLinearConstraintCoefficients(2, true, newArray<double>({1, 1}), 0, 1, newArray<int>({0, 1}), 0, 1,
                                              newArray<int>(starts), 0, static_cast<int>(starts.size()) - 1);
    return instance;
}

// Returns a pointer into the instance, valid only as long as that instance lives; a temporary may
// be passed only within the same expression.
const LinearConstraintCoefficients* matrixOf(const std::unique_ptr<KyInstance>& instance)
{
    return instance->instanceData->linearConstraintCoefficients;
}

// Start lists handed to the builder compare over their own lengths, also
// when one is shorter than the columns need.
TEST(InstanceComparison, AdoptedStartListsAreCompared)
{
    // Values and row indexes are identical in all three models. With starts 0, 1, 2, 2 the entries
    // lie in columns 0 and 1, with 0, 2, 2, 2 both lie in column 0.
    const std::unique_ptr<KyInstance> firstInColumn0 = makeColumnModel({0, 1, 2, 2});
    const std::unique_ptr<KyInstance> bothInColumn0 = makeColumnModel({0, 2, 2, 2});
    const std::unique_ptr<KyInstance> short0 = makeColumnModel({0, 2});
    EXPECT_TRUE(traced([&] { return matrixOf(firstInColumn0)->IsEqual(matrixOf(makeColumnModel({0, 1, 2, 2}))); }).equal);
    EXPECT_FALSE(traced([&] { return matrixOf(firstInColumn0)->IsEqual(matrixOf(bothInColumn0)); }).equal);
    EXPECT_FALSE(traced([&] { return firstInColumn0->IsEqual(bothInColumn0.get()); }).equal);
    EXPECT_TRUE(traced([&] { return short0->IsEqual(makeColumnModel({0, 2}).get()); }).equal);
    // The short list 0, 2 matches the first two numbers of 0, 2, 2, 2, so the lengths have to be
    // compared as well. The longer list is also put first in the next check, where a loop over its
    // length would run past the short one.
    EXPECT_FALSE(traced([&] { return short0->IsEqual(bothInColumn0.get()); }).equal);
    EXPECT_FALSE(traced([&] { return matrixOf(bothInColumn0)->IsEqual(matrixOf(short0)); }).equal);
    // The short list is accepted when it is set and compared without trouble, but it cannot
    // describe three columns. The error comes only when a getter first processes the matrix.
    EXPECT_EQ(failureText([&] { short0->getLinearConstraintCoefficientMajor(); }),
              "linear constraint coefficient starts are inconsistent in KyInstance::processLinearConstraintCoefficients");
}

}  // namespace
