// Deep comparison of results: the rules, and one changed field per section
// of a fully filled result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "foundation/KyCompare.h"
#include "result/KyResult.h"

namespace {

// By the rules of floating point this value is not equal to itself, so a plain == on doubles would
// call two identical results different.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Density 1, conformant: every optional part is present.
std::unique_ptr<KyResult> fullResult(unsigned seed)
{
    // Seeding right before the fill makes the result depend on the seed alone, so two calls with
    // the same seed give equal but separate results. Drawing a random number between the two steps
    // would break that.
    std::srand(seed);
    auto result = std::make_unique<KyResult>();
    result->setRandom(1.0, true);
    return result;
}

// A result with one solution whose value lists are set densely.
std::unique_ptr<KyResult> smallResult(double primal, double objective)
{
    auto result = std::make_unique<KyResult>();
    // The counts come before the values because the dense setters get bare arrays without a
    // length: x needs two entries for two variables, z one for the single objective.
    result->setVariableNumber(2);
    result->setObjectiveNumber(1);
    result->setSolutionNumber(1);
    double x[] = {primal, 1.0};
    double z[] = {objective};
    result->setPrimalVariableValuesDense(0, x);
    result->setObjectiveValuesDense(0, z);
    return result;
}

TEST(ResultComparison, Rules)
{
    // These two start out equal and are changed step by step, so each check below depends on the
    // ones before it.
    KyResult a, b;
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(nullptr));
    // samePart settles the null cases that a member call cannot: one side absent is a difference,
    // both absent is a match. The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(samePart<KyResult>(nullptr, &a));
    EXPECT_TRUE(samePart<KyResult>(nullptr, nullptr));

    a.setResultHeader("a", "b", "c", "d", "e");
    EXPECT_TRUE(a.IsEqual(&b)) << "the header is not compared";

    b.service = new ServiceResult();
    EXPECT_FALSE(a.IsEqual(&b)) << "a section at its initial values differs from none";

    // NaN values compare equal, objective values included, so a result with
    // a NaN objective value equals itself and its twin; 0 equals -0.
    auto nanResult = smallResult(kNaN, kNaN);
    EXPECT_TRUE(nanResult->IsEqual(nanResult.get()));
    EXPECT_TRUE(nanResult->IsEqual(smallResult(kNaN, kNaN).get()));
    // Equality of NaN values must not turn into NaN matching anything: a NaN against 1 differs,
    // here in the primal value and in the next line in the objective value.
    EXPECT_FALSE(nanResult->IsEqual(smallResult(1.0, kNaN).get()));
    EXPECT_FALSE(smallResult(kNaN, 1.0)->IsEqual(smallResult(kNaN, kNaN).get()));
    EXPECT_TRUE(smallResult(0.0, 0.0)->IsEqual(smallResult(-0.0, -0.0).get()));
}

TEST(ResultComparison, ListsMatchByPosition)
{
    auto a = smallResult(2.0, 1.0), b = smallResult(2.0, 1.0);
    VariableValues* values = b->optimization->solution[0]->variables->values;
    // The swap exchanges the entry pointers, so each index keeps its value and the list still
    // describes the same solution: index 1 with 1.0 now stands before index 0 with 2.0. Comparison
    // goes by position and does not sort by index.
    std::swap(values->var[0], values->var[1]);
    EXPECT_FALSE(a->IsEqual(b.get())) << "same entries in another order";

    auto c = smallResult(2.0, 1.0), d = smallResult(2.0, 1.0);
    VariableValues* first = c->optimization->solution[0]->variables->values;
    VariableValues* second = d->optimization->solution[0]->variables->values;
    delete first->var[1];
    // The pointer is cleared after the delete so that the result does not free the entry again
    // when it is destroyed.
    first->var[1] = nullptr;
    // The counterpart is given index -1 and value 0, the content of an untouched entry, so the
    // sole difference left is that one entry exists and the other does not.
    second->var[1]->idx = -1;
    second->var[1]->value = 0.0;
    EXPECT_FALSE(c->IsEqual(d.get())) << "an absent entry and a default one";
    delete second->var[1];
    second->var[1] = nullptr;
    EXPECT_TRUE(c->IsEqual(d.get())) << "absent at the same position";
}

TEST(ResultComparison, OneChangedFieldPerSectionMakesResultsUnequal)
{
    struct Case {
        const char* name;
        // The changes that go through the solution helper capture it, so they cannot be plain
        // function pointers and std::function is needed.
        std::function<void(KyResult&)> change;
    };
    // Returns a reference, so an assignment made through it changes the result itself and not a
    // copy.
    auto solution = [](KyResult& r) -> OptimizationSolution& { return *r.optimization->solution[0]; };
    // Each change must produce something the random fill does not already hold, or the results
    // would stay equal and the case would fail; the weighted flag is therefore inverted instead of
    // set. The changes reach first entries such as time[0] without a check and rely on the full
    // density for them to exist. Where a part is removed, its pointer is set to null as well,
    // since the result is still compared and destroyed afterwards.
    const Case cases[] = {
        {"general message", [](KyResult& r) { r.general->message = "x"; }},
        {"general time stamp", [](KyResult& r) { r.general->timeStamp = "x"; }},
        {"general status type", [](KyResult& r) { r.general->generalStatus->type = "warning"; }},
        {"general substatus", [](KyResult& r) { r.general->generalStatus->substatus[0]->description = "x"; }},
        {"general other result", [](KyResult& r) { r.general->otherResults->other[0]->value = "x"; }},
        {"system information", [](KyResult& r) { r.system->systemInformation = "x"; }},
        {"system disk unit", [](KyResult& r) { r.system->availableDiskSpace->unit = "terabyte"; }},
        {"system memory value", [](KyResult& r) { r.system->availableMemory->value = 7; }},
        {"system CPU speed", [](KyResult& r) { r.system->availableCPUSpeed->description = "x"; }},
        {"system CPU number", [](KyResult& r) { r.system->availableCPUNumber->value = 99; }},
        {"service state", [](KyResult& r) { r.service->currentState = "idle"; }},
        {"service job count", [](KyResult& r) { r.service->currentJobCount = 40; }},
        {"service utilization", [](KyResult& r) { r.service->serviceUtilization = 0.125; }},
        {"service other results absent", [](KyResult& r) { delete r.service->otherResults; r.service->otherResults = nullptr; }},
        {"job status", [](KyResult& r) { r.job->status = "killed"; }},
        {"job end time", [](KyResult& r) { r.job->endTime = "x"; }},
        {"job time value", [](KyResult& r) { r.job->timingInformation->time[0]->value = 1.5; }},
        {"job time category", [](KyResult& r) { r.job->timingInformation->time[0]->category = "output"; }},
        {"job used CPU number", [](KyResult& r) { r.job->usedCPUNumber->description = "x"; }},
        {"optimization variable count", [](KyResult& r) { r.optimization->numberOfVariables = 11; }},
        {"solution message", [&](KyResult& r) { solution(r).message = "x"; }},
        {"solution target", [&](KyResult& r) { solution(r).targetObjectiveIdx = -3; }},
        {"solution weighted", [&](KyResult& r) { solution(r).weightedObjectives = !solution(r).weightedObjectives; }},
        {"solution status", [&](KyResult& r) { solution(r).status->description = "x"; }},
        {"primal value", [&](KyResult& r) { solution(r).variables->values->var[0]->value = 1; }},
        {"primal index", [&](KyResult& r) { solution(r).variables->values->var[0]->idx = 77; }},
        {"primal text", [&](KyResult& r) { solution(r).variables->valuesString->var[0]->value = "x"; }},
        {"variable basis", [&](KyResult& r) { delete solution(r).variables->basisStatus->isFree; solution(r).variables->basisStatus->isFree = nullptr; }},
        {"objective value", [&](KyResult& r) { solution(r).objectives->values->obj[0]->value = kNaN; }},
        {"dual value", [&](KyResult& r) { solution(r).constraints->dualValues->con[0]->value = 0; }},
        {"constraint basis", [&](KyResult& r) { solution(r).constraints->basisStatus->addIdx(1, 3); }},
        {"other variable result", [&](KyResult& r) { solution(r).variables->other[0]->name = "x"; }},
        {"other objective result", [&](KyResult& r) { solution(r).objectives->other[0]->description = "x"; }},
        {"other constraint result", [&](KyResult& r) { solution(r).constraints->other[0]->value = "x"; }},
        {"other solution results absent", [&](KyResult& r) { delete solution(r).otherSolutionResults; solution(r).otherSolutionResults = nullptr; }},
    };
    for (unsigned seed : {3u, 11u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // Both results are built anew for each case, because a change is not undone and would
            // otherwise hide the effect of the next one.
            auto a = fullResult(seed), b = fullResult(seed);
            // Equality before the change is what gives the later checks their meaning: the
            // difference found must come from that one change.
            ASSERT_TRUE(a->IsEqual(b.get()));
            c.change(*b);
            EXPECT_FALSE(a->IsEqual(b.get()));
            // Both directions are tried since the sides play different roles, most visibly when a
            // part was removed: one call meets a present part against null, the other null against
            // a present part.
            EXPECT_FALSE(b->IsEqual(a.get()));
        }
    }
}

// Items, solver outputs and enumerations, which a random fill may leave out.
TEST(ResultComparison, ItemsAndEnumerations)
{
    // Builds the same result on each call, without random values. At every level the count is set
    // before the content, as the item and enumeration setters address places that the count
    // creates.
    auto build = [] {
        auto r = std::make_unique<KyResult>();
        r->setVariableNumber(3);
        r->setSolutionNumber(1);
        r->setNumberOfSolverOutputs(1);
        r->setSolverOutputNumberOfItems(0, 2);
        // Just the second of the two items is given a text; the case below changes that same item.
        r->setSolverOutputItem(0, 1, "line");
        r->setNumberOfOtherSolutionResults(0, 1);
        r->setOtherSolutionResultNumberOfItems(0, 0, 1);
        r->setOtherSolutionResultItem(0, 0, 0, "item");
        r->setNumberOfOtherVariableResults(0, 1);
        r->setOtherVariableResultNumberOfEnumerations(0, 0, 1);
        int indexes[] = {0, 2};
        // The argument 1 selects the variables, which is where the enumeration cases below look
        // for it, and the final 2 is the length of indexes.
        r->setOtherOptionEnumeration(0, 0, 1, 0, "low", "", indexes, 2);
        return r;
    };
    struct Case {
        const char* name;
        // None of these changes captures anything, so a plain function pointer is enough here.
        void (*change)(KyResult&);
    };
    // The index case replaces 2 by 1 in the list 0, 2. The new index is still valid for three
    // variables and the length stays the same, so the comparison has to look at each element to
    // notice it.
    const Case cases[] = {
        {"solver output item", [](KyResult& r) { r.optimization->otherSolverOutput->solverOutput[0]->item[1] = "x"; }},
        {"other solution result item", [](KyResult& r) { r.optimization->solution[0]->otherSolutionResults->otherSolutionResult[0]->item[0] = "x"; }},
        {"enumeration index", [](KyResult& r) { r.optimization->solution[0]->variables->other[0]->enumeration[0]->el[1] = 1; }},
        {"enumeration value", [](KyResult& r) { r.optimization->solution[0]->variables->other[0]->enumeration[0]->value = "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = build(), b = build();
        ASSERT_TRUE(a->IsEqual(b.get()));
        c.change(*b);
        EXPECT_FALSE(a->IsEqual(b.get()));
    }
}

}  // namespace
