// Random fill of results: what density and conformance give, repeatable
// documents over many seeds, and non-conformant documents that the
// destructor, the writer, the comparison and the queries read safely.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "foundation/KyErrorClass.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"

namespace {

// The set comparisons below need each text to be drawn at least once over all seeds. Lowering the
// number can make them fail although nothing else changed.
const unsigned kSeeds = 300;

// Seeds the global C generator right before the fill, so a result depends only on the three
// arguments and not on what was drawn earlier. Any call that draws numbers between the seeding and
// the fill would break the repeatability the tests compare.
std::unique_ptr<KyResult> randomResult(unsigned seed, double density, bool conformant)
{
    std::srand(seed);
    auto result = std::make_unique<KyResult>();
    result->setRandom(density, conformant);
    return result;
}

// Uses a new writer for each document, so two texts can be compared without anything carried over
// from an earlier write.
std::string written(KyResult& result)
{
    KyrLWriter writer;
    return writer.writeKyrL(&result);
}

// The texts the choosers gave, gathered over many documents.
struct Choices {
    // Sets drop the repeats, so after hundreds of documents each holds just the distinct texts
    // that came up.
    std::set<std::string> states, jobStatuses, timeTypes, solutionTypes, substatusTypes;

    void gather(const KyResult& r)
    {
        // Parts may be null, so each is checked before its texts are read.
        if (r.service) states.insert(r.service->currentState);
        if (r.job) jobStatuses.insert(r.job->status);
        if (r.job && r.job->timingInformation)
            for (int i = 0; i < r.job->timingInformation->numberOfTimes; ++i)
                timeTypes.insert(r.job->timingInformation->time[i]->type);
        if (!r.optimization) return;
        for (int s = 0; s < r.optimization->numberOfSolutions; ++s) {
            const OptimizationSolutionStatus* status = r.optimization->solution[s]->status;
            if (!status) continue;  // a default solution past the ones drawn
            solutionTypes.insert(status->type);
            for (int i = 0; i < status->numberOfSubstatuses; ++i) substatusTypes.insert(status->substatus[i]->type);
        }
    }
};

// Checks that full density leaves no gaps and that the choosers stay within the accepted texts
// over all seeds.
TEST(ResultRandomFill, DensityOneConformantFillsEveryPartWithAcceptedTexts)
{
    Choices choices;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        auto r = randomResult(seed, 1.0, true);
        // ASSERT leaves the test on failure, which matters here because the lines below follow
        // these pointers. EXPECT would carry on into a null pointer.
        ASSERT_TRUE(r->resultHeader && r->general && r->system && r->service && r->job && r->optimization);
        EXPECT_EQ("random string", r->general->message);
        EXPECT_EQ("normal", r->general->generalStatus->type);
        ASSERT_TRUE(r->system->availableDiskSpace && r->system->availableCPUNumber && r->system->otherResults);
        ASSERT_TRUE(r->job->timingInformation && r->job->usedMemory && r->job->otherResults);
        EXPECT_EQ(10, r->optimization->numberOfVariables);
        EXPECT_EQ(2, r->optimization->numberOfObjectives);
        EXPECT_EQ(5, r->optimization->numberOfConstraints);
        // Full density does not reach this part: it is expected to stay null.
        EXPECT_EQ(nullptr, r->optimization->otherSolverOutput);
        for (int s = 0; s < r->optimization->numberOfSolutions; ++s) {
            const OptimizationSolution* solution = r->optimization->solution[s];
            ASSERT_NE(nullptr, solution->status);
            // With two objectives the valid indexes are -1 and -2, so 0 or -3 would be wrong.
            EXPECT_TRUE(solution->targetObjectiveIdx == -1 || solution->targetObjectiveIdx == -2);
            ASSERT_TRUE(solution->variables && solution->objectives && solution->constraints);
            ASSERT_TRUE(solution->variables->values && solution->variables->basisStatus);
            // Every entry made is a random one: no default idx -1 is left.
            for (int i = 0; i < solution->variables->values->numberOfVar; ++i)
                EXPECT_GE(solution->variables->values->var[i]->idx, 0);
        }
        choices.gather(*r);
    }
    // Comparing whole sets checks two things at once: no other text was drawn, and both of the
    // listed ones were.
    EXPECT_EQ((std::set<std::string>{"unknown", "busy"}), choices.states);
    EXPECT_EQ((std::set<std::string>{"finished", "running"}), choices.jobStatuses);
    EXPECT_EQ((std::set<std::string>{"elapsedTime", "cpuTime"}), choices.timeTypes);
    EXPECT_EQ((std::set<std::string>{"optimal", "unsure"}), choices.solutionTypes);
    EXPECT_EQ((std::set<std::string>{"stoppedByLimit", "stoppedByBounds"}), choices.substatusTypes);
}

TEST(ResultRandomFill, NonConformantGivesTextsOutsideTheAcceptedOnes)
{
    Choices choices;
    // Collected over all seeds, since a single document need not show the gap. One solution
    // without a status anywhere is enough.
    bool defaultEntryLeft = false;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        auto r = randomResult(seed, 1.0, false);
        choices.gather(*r);
        for (int s = 0; s < r->optimization->numberOfSolutions; ++s) {
            const OptimizationSolution* solution = r->optimization->solution[s];
            defaultEntryLeft = defaultEntryLeft || !solution->status;
        }
    }
    // Only the first pair spells out its type, and the other braces take theirs from it. The check
    // asks just for the presence of the extra text, so accepted texts may be in the set as well.
    for (const auto& [set, fourth] : {std::pair{&choices.states, "known"}, {&choices.jobStatuses, "walking"},
                                      {&choices.timeTypes, "dinnerTime"}, {&choices.solutionTypes, "sure"},
                                      {&choices.substatusTypes, "stoppedByPolice"}})
        EXPECT_EQ(1u, set->count(fourth)) << fourth;
    EXPECT_TRUE(defaultEntryLeft) << "a solution count above the solutions drawn";
}

TEST(ResultRandomFill, DensityZeroLeavesTheDocumentEmpty)
{
    // A result straight from the constructor is the measure of empty, so the fill must add no
    // section at all at density zero.
    const KyResult empty;
    for (unsigned seed = 1; seed <= 20; ++seed) EXPECT_TRUE(randomResult(seed, 0.0, true)->IsEqual(&empty));
}

// Without a KyrL reader, the round trip is: the same seed gives an equal
// document and the same text, and a changed field gives another text.
TEST(ResultRandomFill, SameSeedGivesEqualDocumentsAndTexts)
{
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        // Each call seeds again, so b repeats the draws of a instead of continuing them.
        auto a = randomResult(seed, 1.0, true), b = randomResult(seed, 1.0, true);
        ASSERT_TRUE(a->IsEqual(b.get()));
        // The text is kept from before the change, so the last check compares b's new text with
        // the unchanged one. It shows that the writer puts the instance name into the document,
        // and the comparison before it that IsEqual looks at it.
        const std::string text = written(*a);
        ASSERT_EQ(text, written(*b));
        b->general->instanceName = "changed";
        EXPECT_FALSE(a->IsEqual(b.get()));
        EXPECT_NE(text, written(*b));
    }
}

// Every query of the tree, at every position its counts name.
void askEverything(KyResult& r)
{
    // The answers are dropped, because what counts is that no query throws or reads outside an
    // array. An absent list reports -1, so its loop does not run.
    r.getTimeValue();
    for (int i = 0; i < r.getNumberOfGeneralSubstatuses(); ++i) r.getGeneralSubstatusName(i);
    for (int i = 0; i < r.getNumberOfOtherGeneralResults(); ++i) r.getOtherGeneralResultDescription(i);
    for (int i = 0; i < r.getNumberOfOtherJobResults(); ++i) r.getOtherJobResultValue(i);
    for (int i = 0; i < r.getNumberOfTimes(); ++i) r.getTimingInfoValue(i);
    for (int s = 0; s < r.getSolutionNumber(); ++s) {
        r.getSolutionMessage(s);
        for (int i = 0; i < r.getNumberOfSolutionSubstatuses(s); ++i) r.getSolutionSubstatusType(s, i);
        for (int i = 0; i < r.getNumberOfVarValues(s); ++i) r.getVarValue(s, i);
        for (int i = 0; i < r.getNumberOfVarValuesString(s); ++i) r.getVarValueString(s, i);
        for (int i = 0; i < r.getNumberOfObjValues(s); ++i) r.getObjValueIdx(s, i);
        for (int i = 0; i < r.getNumberOfDualValues(s); ++i) r.getDualValue(s, i);
        // No count query gives the bounds of these two codes, so they are fixed here: 3 times 6
        // pairs are asked for each solution, and only the elements in each are counted by a query.
        for (int object = 1; object <= 3; ++object)
            for (int status = 1; status <= 6; ++status)
                for (int j = 0; j < r.getBasisStatusNumberOfEl(s, object, status); ++j)
                    r.getBasisStatusEl(s, object, status, j);
        for (int k = 0; k < r.getNumberOfOtherSolutionResults(s); ++k)
            for (int i = 0; i < r.getOtherSolutionResultNumberOfItems(s, k); ++i) r.getOtherSolutionResultItem(s, k, i);
        // Every index comes from the count query one level up. A throw in here therefore means
        // that a count and the query it belongs to disagree.
        for (int k = 0; k < r.getNumberOfOtherVariableResults(s); ++k) {
            for (int i = 0; i < r.getOtherVariableResultNumberOfVar(s, k); ++i) r.getOtherVariableResultVar(s, k, i);
            for (int e = 0; e < r.getOtherVariableResultNumberOfEnumerations(s, k); ++e)
                for (int j = 0; j < r.getOtherVariableResultEnumerationNumberOfEl(s, k, e); ++j)
                    r.getOtherVariableResultEnumerationEl(s, k, e, j);
        }
        for (int k = 0; k < r.getNumberOfOtherObjectiveResults(s); ++k)
            for (int i = 0; i < r.getOtherObjectiveResultNumberOfObj(s, k); ++i) r.getOtherObjectiveResultObjIdx(s, k, i);
        for (int k = 0; k < r.getNumberOfOtherConstraintResults(s); ++k)
            for (int e = 0; e < r.getOtherConstraintResultNumberOfEnumerations(s, k); ++e)
                r.getOtherConstraintResultEnumerationValue(s, k, e);
        r.getOptimalPrimalVariableValues(s);
    }
}

// Counts and entries drawn apart: destroying, writing, comparing and
// querying stay inside every array (AddressSanitizer watches in CI).
TEST(ResultRandomFill, NonConformantDocumentsAreSafeToReadAndDestroy)
{
    // Densities below one leave some parts out, so the documents mix missing parts with counts
    // that do not match their entries.
    for (double density : {0.5, 0.9}) {
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            // Names the document in a failure, for instance "0.500000, seed 1", so it can be
            // rebuilt with randomResult.
            SCOPED_TRACE(std::to_string(density) + ", seed " + std::to_string(seed));
            // Both results are destroyed at the end of each pass, so the destructor runs on 2
            // times 300 pairs.
            auto a = randomResult(seed, density, false), b = randomResult(seed, density, false);
            EXPECT_TRUE(a->IsEqual(b.get()));
            EXPECT_EQ(written(*a), written(*b));
            try {
                askEverything(*a);
            } catch (const ErrorClass& error) {
                // Records the failure without leaving the loops, so one run reports every seed
                // that throws.
                ADD_FAILURE() << error.message;
            }
        }
    }
}

}  // namespace
