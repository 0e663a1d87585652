// Random option documents: what density and conformance give, the round
// trip through the KyoL writer and reader over many seeds, and
// non-conformant documents that the destructor, the writer and the
// comparison read safely.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "foundation/KyErrorClass.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "option/KyoLWriter.h"

namespace {

// High enough for the draws to show each alternative text at least once; the tests that compare
// whole sets of texts depend on that.
const unsigned kSeeds = 300;

// The same three arguments give the same document, because the generator is seeded anew on each
// call. Tests that need two equal documents call this twice instead of copying one.
std::unique_ptr<KyOption> randomOption(unsigned seed, double density, bool conformant)
{
    std::srand(seed);
    auto option = std::make_unique<KyOption>();
    option->setRandom(density, conformant);
    return option;
}

// A new writer per call keeps the two format flags from carrying over to the next text.
std::string written(KyOption& option, bool addWhiteSpace = false, bool writeBase64 = false)
{
    KyoLWriter writer;
    writer.addWhiteSpace = addWhiteSpace;
    writer.writeBase64 = writeBase64;
    return writer.writeKyoL(&option);
}

// Reads text with the reader's echo kept out of the test's output; the
// failure text, or "" with *read set.
std::string readInto(KyoLReader& reader, const std::string& text, KyOption** read)
{
    // The capture ends after the catch block, so a refused text closes it just as a good one does.
    testing::internal::CaptureStdout();
    std::string failure;
    try {
        *read = reader.readKyoL(text);
    } catch (const ErrorClass& error) {
        failure = error.message.empty() ? "(empty failure text)" : error.message;
    }
    testing::internal::GetCapturedStdout();
    return failure;
}

// Which texts are drawn varies with the seed, while the presence of the parts at density 1 must
// not. Presence is therefore asserted for each document, and the texts are gathered in sets and
// compared after the last seed.
TEST(OptionRandomFill, DensityOneConformantFillsEveryPartWithAcceptedTexts)
{
    std::set<std::string> serviceTypes, locationTypes, transportTypes;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        auto o = randomOption(seed, 1.0, true);
        ASSERT_TRUE(o->optionHeader && o->general && o->system && o->service && o->job && o->optimization);
        ASSERT_TRUE(o->general->instanceLocation && o->general->contact && o->general->otherOptions);
        ASSERT_TRUE(o->job->maxTime && o->job->dependencies && o->job->processesToKill && o->job->outputFilesToMove);
        ASSERT_TRUE(o->optimization->variables && o->optimization->variables->initialVariableValues);
        ASSERT_TRUE(o->optimization->objectives && o->optimization->constraints && o->optimization->solverOptions);
        // Even a full conformant fill leaves these two counts at -1, the value that stands for an
        // absent count.
        EXPECT_EQ(-1, o->optimization->numberOfVariables);
        EXPECT_EQ(-1, o->optimization->numberOfConstraints);
        EXPECT_EQ("random string", o->general->password);
        // The entries are walked up to the stored count, so a conformant count above the texts
        // drawn would show up here as an empty one.
        for (int i = 0; i < o->job->dependencies->numberOfJobIDs; ++i)
            EXPECT_EQ("random string", o->job->dependencies->jobID[i]);
        serviceTypes.insert(o->service->type);
        locationTypes.insert(o->general->instanceLocation->locationType);
        transportTypes.insert(o->general->contact->transportType);
    }
    // Equality of sets fails for an extra text as well as for one not drawn. "scheduler", which
    // setServiceType accepts, is not among the drawn ones. The extra parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::set<std::string>{"solver", "agent"}), serviceTypes);
    EXPECT_EQ((std::set<std::string>{"local", "ftp"}), locationTypes);
    EXPECT_EQ((std::set<std::string>{"kyp", "ftp"}), transportTypes);
}

TEST(OptionRandomFill, NonConformantGivesOtherTextsAndCounts)
{
    std::set<std::string> serviceTypes;
    // One seed need not show either effect, so both flags are gathered over the whole loop and
    // tested once.
    bool countGiven = false, defaultEntryLeft = false;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        auto o = randomOption(seed, 1.0, false);
        serviceTypes.insert(o->service->type);
        countGiven = countGiven || o->optimization->numberOfVariables > 0;
        // Used without a null check, which relies on density 1 giving the job section and this
        // list in non-conformant documents too.
        const DirectoriesAndFiles* files = o->job->filesToMake;
        // An entry that still holds its default empty text shows that the array was made for the
        // count while fewer texts were drawn.
        for (int i = 0; i < files->numberOfPaths; ++i) defaultEntryLeft = defaultEntryLeft || files->path[i].empty();
    }
    // Besides the two accepted types, a non-conformant fill yields the empty text and one that
    // setServiceType refuses.
    EXPECT_EQ((std::set<std::string>{"solver", "agent", "", "spy"}), serviceTypes);
    EXPECT_TRUE(countGiven);
    EXPECT_TRUE(defaultEntryLeft) << "a count above the entries drawn";
}

TEST(OptionRandomFill, DensityZeroLeavesTheDocumentEmpty)
{
    const KyOption empty;
    // Density 0 must win over conformance for whatever the seed brings, so no section at all may
    // be drawn.
    for (unsigned seed = 1; seed <= 20; ++seed) EXPECT_TRUE(randomOption(seed, 0.0, true)->IsEqual(&empty));
}

// Fill, write, read: an equal document, in each form of the writer.
TEST(OptionRandomFill, WrittenDocumentsReadBackEqual)
{
    struct Form {
        bool addWhiteSpace, writeBase64;
    };
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        // Six consecutive seeds cover the four forms: seed 1 uses neither flag, 2 white space
        // only, 3 base64 only and 6 both.
        const Form form = {seed % 2 == 0, seed % 3 == 0};
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The fill must be conformant, since the reader is expected to accept the text without a
        // failure.
        auto original = randomOption(seed, 1.0, true);
        const std::string text = written(*original, form.addWhiteSpace, form.writeBase64);
        // The test does not delete the copy it gets from the reader, so the reader stays in scope
        // until the last use of that copy.
        KyoLReader reader;
        KyOption* copy = nullptr;
        ASSERT_EQ("", readInto(reader, text, &copy)) << text;
        EXPECT_TRUE(original->IsEqual(copy)) << text;
        // Writing the copy again compares the documents a second way, through what the writer
        // prints instead of through IsEqual.
        EXPECT_EQ(text, written(*copy, form.addWhiteSpace, form.writeBase64));
    }
}

// Returns a raw pointer that the caller has to place in a document or delete. The result of
// setRandom is dropped, so a part that drew nothing is handed out all the same.
template <class T>
T* randomPart(double density, bool conformant)
{
    T* part = new T();
    part->setRandom(density, conformant);
    return part;
}

// n random entries of an option list.
template <class T>
T** randomEntries(int n)
{
    // Entries and array are allocated separately, as in the document's own lists. The array does
    // not know its length, so the caller must store the same n in the matching count.
    T** entries = new T*[n];
    for (int i = 0; i < n; ++i) entries[i] = randomPart<T>(1.0, true);
    return entries;
}

// A random document with the lists of the optimization section that its
// own fill leaves out filled alone and put in place.
std::unique_ptr<KyOption> randomOptimizationOption(unsigned seed)
{
    // Seeding happens inside this call, and the parts below go on drawing from the same sequence.
    // One seed thus still fixes the whole document, but reordering the fills changes what it
    // holds.
    auto o = randomOption(seed, 1.0, true);
    VariableOption* variables = o->optimization->variables;
    variables->initialVariableValuesString = randomPart<InitVariableValuesString>(1.0, true);
    variables->integerVariableBranchingWeights = randomPart<IntegerVariableBranchingWeights>(1.0, true);
    variables->sosVariableBranchingWeights = randomPart<SOSVariableBranchingWeights>(1.0, true);
    // The count and the array are set as a pair, because code that walks the list has only the
    // count to go by.
    variables->numberOfOtherVariableOptions = 2;
    variables->other = randomEntries<OtherVariableOption>(2);
    ObjectiveOption* objectives = o->optimization->objectives;
    objectives->initialObjectiveBounds = randomPart<InitObjectiveBounds>(1.0, true);
    objectives->numberOfOtherObjectiveOptions = 1;
    objectives->other = randomEntries<OtherObjectiveOption>(1);
    ConstraintOption* constraints = o->optimization->constraints;
    constraints->initialDualValues = randomPart<InitDualVariableValues>(1.0, true);
    constraints->numberOfOtherConstraintOptions = 2;
    constraints->other = randomEntries<OtherConstraintOption>(2);
    return o;
}

// Repeats the round trip with the lists that the document's own fill does not produce, in the same
// mix of writer forms by seed.
TEST(OptionRandomFill, OptimizationListsReadBackEqual)
{
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto original = randomOptimizationOption(seed);
        const std::string text = written(*original, seed % 2 == 0, seed % 3 == 0);
        KyoLReader reader;
        KyOption* copy = nullptr;
        ASSERT_EQ("", readInto(reader, text, &copy)) << text;
        EXPECT_TRUE(original->IsEqual(copy)) << text;
    }
}

// One changed field per section of a fully filled document.
TEST(OptionRandomFill, OneChangedFieldMakesDocumentsUnequal)
{
    struct Case {
        const char* name;
        // The change edits the document in place and captures nothing, so its effect depends on
        // the document alone.
        void (*change)(KyOption&);
    };
    // A change counts only if the new value differs from what the fill gave: "x" differs from the
    // fixed random text, and makeCopy is flipped because either value may have been drawn. The row
    // that deletes an element also sets its pointer to null, or the destructor would free it
    // again.
    const Case cases[] = {
        {"header", [](KyOption& o) { o.optionHeader->licence = "x"; }},
        {"general text", [](KyOption& o) { o.general->password = "x"; }},
        {"instance location", [](KyOption& o) { o.general->instanceLocation->locationType = "http"; }},
        {"contact", [](KyOption& o) { o.general->contact->value = "x"; }},
        {"general other option", [](KyOption& o) { o.general->otherOptions->other[0]->description = "x"; }},
        {"minimum disk space", [](KyOption& o) { o.system->minDiskSpace->value = 1.0; }},
        {"minimum CPU number", [](KyOption& o) { o.system->minCPUNumber->value = 64; }},
        {"service type", [](KyOption& o) { o.service->type = "modeler"; }},
        {"service other options absent", [](KyOption& o) { delete o.service->otherOptions; o.service->otherOptions = nullptr; }},
        {"start time", [](KyOption& o) { o.job->requestedStartTime = "x"; }},
        {"maximum time", [](KyOption& o) { o.job->maxTime->unit = "hour"; }},
        {"dependency", [](KyOption& o) { o.job->dependencies->jobID[0] = "x"; }},
        {"files to delete", [](KyOption& o) { o.job->filesToDelete->path[0] = "x"; }},
        {"process", [](KyOption& o) { o.job->processesToKill->process[0] = "x"; }},
        {"path pair", [](KyOption& o) { o.job->outputDirectoriesToMove->pathPair[0]->makeCopy ^= true; }},
        {"variable count", [](KyOption& o) { o.optimization->numberOfVariables = 3; }},
        {"initial value", [](KyOption& o) { o.optimization->variables->initialVariableValues->var[0]->value = 1; }},
        {"initial index", [](KyOption& o) { o.optimization->variables->initialVariableValues->var[0]->idx = 7; }},
        {"initial text", [](KyOption& o) { o.optimization->variables->initialVariableValuesString->var[0]->value = "x"; }},
        {"branching weight", [](KyOption& o) { o.optimization->variables->integerVariableBranchingWeights->var[0]->value = 9; }},
        {"SOS group", [](KyOption& o) { o.optimization->variables->sosVariableBranchingWeights->sos[0]->groupWeight = 9; }},
        {"other variable option", [](KyOption& o) { o.optimization->variables->other[1]->solver = "x"; }},
        {"initial objective value", [](KyOption& o) { o.optimization->objectives->initialObjectiveValues->obj[0]->idx = -3; }},
        {"objective bound", [](KyOption& o) { o.optimization->objectives->initialObjectiveBounds->obj[0]->ubValue = 0; }},
        {"other objective option", [](KyOption& o) { o.optimization->objectives->other[0]->category = "x"; }},
        {"initial constraint value", [](KyOption& o) { o.optimization->constraints->initialConstraintValues->con[0]->value = 0; }},
        {"dual bound", [](KyOption& o) { o.optimization->constraints->initialDualValues->con[0]->lbDualValue = 9; }},
        {"other constraint option", [](KyOption& o) { o.optimization->constraints->other[1]->type = "x"; }},
        {"solver option", [](KyOption& o) { o.optimization->solverOptions->solverOption[0]->value = "x"; }},
        {"initial basis", [](KyOption& o) { o.setInitBasisStatus(1, 2, nullptr, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls reseed with 9, so the two documents are equal but separate, and a change to
        // one cannot reach the other.
        auto a = randomOptimizationOption(9), b = randomOptimizationOption(9);
        // Without this check, an inequality found below might have been there before the change.
        ASSERT_TRUE(a->IsEqual(b.get()));
        c.change(*b);
        // Asked in both directions, since a comparison that follows only the parts of its own side
        // could miss something the other side has in addition.
        EXPECT_FALSE(a->IsEqual(b.get()));
        EXPECT_FALSE(b->IsEqual(a.get()));
    }
}

// Counts and entries drawn apart: destroying, writing and comparing stay
// inside every array (AddressSanitizer watches in CI).
TEST(OptionRandomFill, NonConformantDocumentsAreSafeToWriteCompareAndDestroy)
{
    // Densities below 1 leave some parts out, so absent elements meet mismatched counts in the
    // same document.
    for (double density : {0.5, 0.9}) {
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(std::to_string(density) + ", seed " + std::to_string(seed));
            // The two documents share a seed and so have the same mismatches; both are destroyed
            // at the end of each pass, which puts the destructor to the test as well.
            auto a = randomOption(seed, density, false), b = randomOption(seed, density, false);
            EXPECT_TRUE(a->IsEqual(b.get()));
            // Equal documents must give equal text; memory read beyond an array could differ
            // between the two.
            EXPECT_EQ(written(*a, true, false), written(*b, true, false));
            EXPECT_EQ(written(*a, false, true), written(*b, false, true));
        }
    }
}

// The parts no document fill reaches: other options over variables,
// objectives and constraints, and initial-value entries of every kind.
TEST(OptionRandomFill, PartsFilledAlone)
{
    for (unsigned seed = 1; seed <= 100; ++seed) {
        // All fills of one pass draw from this single sequence, so inserting another fill changes
        // the values of those after it.
        std::srand(seed);
        OtherVariableOption variable;
        OtherObjectiveOption objective;
        OtherConstraintOption constraint;
        variable.setRandom(1.0, seed % 2 == 0);
        objective.setRandom(1.0, true);
        constraint.setRandom(0.7, false);
        // For an even seed the left side is true, so the name must equal the text. For an odd seed
        // both sides are the same comparison and nothing is demanded. The text is matched exactly
        // as spelled, which differs from the "random string" used for values.
        EXPECT_EQ(seed % 2 == 0 || variable.name == "randon string", variable.name == "randon string");
        for (int i = 0; i < objective.numberOfEnumerations; ++i)
            for (int j = 0; j < objective.enumeration[i]->numberOfEl; ++j) {
                // Objectives are numbered from -1 downwards, so the drawn elements may only be -1
                // or -2.
                EXPECT_GE(objective.enumeration[i]->el[j], -2);
                EXPECT_LE(objective.enumeration[i]->el[j], -1);
            }
        for (int i = 0; i < objective.numberOfObj; ++i) EXPECT_LT(objective.obj[i]->idx, 0);
        // A non-conformant part may hold a count without matching entries; comparing it with
        // itself must still end in equality.
        EXPECT_TRUE(constraint.IsEqual(&constraint));
        InitObjectiveBounds bounds;
        InitDualVariableValues duals;
        IntegerVariableBranchingWeights weights;
        SOSVariableBranchingWeights sos;
        InitVariableValuesString strings;
        // Elements of a braced list are evaluated from left to right, so the five fills run in
        // this order, before the first check.
        for (bool filled : {bounds.setRandom(1.0, true), duals.setRandom(1.0, true), weights.setRandom(1.0, true),
                            sos.setRandom(1.0, false), strings.setRandom(1.0, true)})
            EXPECT_TRUE(filled);
        // At least one entry must exist before the lines below read the element at position 0.
        EXPECT_GE(bounds.numberOfObj, 1);
        EXPECT_TRUE(bounds.obj[0]->lbValue == 3.14156 || bounds.obj[0]->lbValue == 2.71828);
        EXPECT_EQ("random string", strings.var[0]->value);
        VariableOption variables;
        // The result is false although the fill produced initial values, so the pointer is what
        // tells that something was drawn.
        EXPECT_FALSE(variables.setRandom(1.0, true));
        EXPECT_NE(nullptr, variables.initialVariableValues);
    }
}

}  // namespace
