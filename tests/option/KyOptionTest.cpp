/*
 * Exercises the option document in four steps: the defaults of its classes, the queries on absent
 * and present elements, the setters that replace whole lists, and the appenders that grow them.
 * Many tests are tables whose rows hold a lambda, run on a new KyOption, with the result, printed
 * text or exception message it must give. run pairs a call's result with its output, while
 * thrownText yields the message of a call that throws. Two questions recur: what a refused call
 * leaves behind in the document, and whether stored entries are copies that outlive their source.
 */
#include "option/KyOption.h"
#include "support/KyThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Call = std::function<bool(KyOption&)>;

// Refusals come in two kinds, with a message and without one, so the result alone would not tell
// them apart.
struct Outcome {
    bool result;
    std::string printed;
};

// Runs one call on the document and keeps its result and what it printed.
Outcome run(KyOption& option, const Call& call)
{
    // Only the call itself runs inside the capture. An assertion that failed in there would have
    // its own output swallowed.
    testing::internal::CaptureStdout();
    const bool result = call(option);
    return {result, testing::internal::GetCapturedStdout()};
}

// Stands for an objective bound that is not set: the lower one defaults to its negative, the upper
// one to the value itself.
const double kLargest = std::numeric_limits<double>::max();

// ------------------------------------------------------------ the classes

TEST(OptionModel, NewEntriesHoldTheirDefaults)
{
    // -1 cannot be the index of a variable, so it marks an entry not yet filled. For an objective
    // entry the same -1 is a usable index, as setAnotherInitObjValue accepts it.
    EXPECT_EQ(InitVarValue().idx, -1);
    // NaN compares unequal even to itself, so the default has to be tested with isnan and not with
    // an equality check.
    EXPECT_TRUE(std::isnan(InitVarValue().value));
    EXPECT_EQ(InitVarValueString().idx, -1);
    EXPECT_EQ(BranchingWeight().idx, -1);
    EXPECT_EQ(BranchingWeight().value, 0.0);
    EXPECT_EQ(InitObjValue().idx, -1);
    EXPECT_TRUE(std::isnan(InitObjValue().value));
    EXPECT_EQ(InitObjBound().lbValue, -kLargest);
    EXPECT_EQ(InitObjBound().ubValue, kLargest);
    // Constraint entries start at 0, which is also a valid constraint index; the default therefore
    // does not reveal an entry nobody filled.
    EXPECT_EQ(InitConValue().idx, 0);
    EXPECT_TRUE(std::isnan(InitConValue().value));
    EXPECT_EQ(InitDualVarValue().idx, 0);
    // OtherVarOption starts at 0, unlike InitVarValue with its -1, so the default index does not
    // follow from the kind of element.
    EXPECT_EQ(OtherVarOption().idx, 0);
    EXPECT_EQ(OtherObjOption().idx, -1);
    EXPECT_EQ(OtherConOption().idx, 0);
    SOSWeights sos;
    EXPECT_EQ(sos.sosIdx, -1);
    EXPECT_EQ(sos.groupWeight, 1.0);
    EXPECT_EQ(ContactOption().transportType, "kyp");
    EXPECT_EQ(InstanceLocationOption().locationType, "local");
    EXPECT_EQ(ServiceOption().type, "solver");
    EXPECT_EQ(OtherVariableOption().type, "string");
    EXPECT_EQ(OtherObjectiveOption().type, "string");
    EXPECT_EQ(OtherConstraintOption().type, "string");
    OptimizationOption optimization;
    // The counts start at the same -1 that the document's queries give when there is no
    // optimization section.
    EXPECT_EQ(optimization.numberOfVariables, -1);
    EXPECT_EQ(optimization.numberOfObjectives, -1);
    EXPECT_EQ(optimization.numberOfConstraints, -1);
    EXPECT_EQ(InitBasStatus().value, "unknown");
}

TEST(OptionModel, DestructorsSkipNullSlotsAndFreeEmptyArrays)
{
    // Run under the address sanitizer: nothing leaks, nothing is freed twice.
    auto list = std::make_unique<InitVariableValues>();
    // The count is set by hand to cover both slots, so the destructor's walk has to reach the null
    // one.
    list->numberOfVar = 2;
    list->var = new InitVarValue*[2]{new InitVarValue(), nullptr};
    auto empty = std::make_unique<SolverOptions>();
    empty->numberOfSolverOptions = 0;
    // One slot is allocated while the count says 0. The slot is never initialized, so the
    // destructor must free the array without reading it.
    empty->solverOption = new SolverOption*[1];
    // Destroying the objects here, not at the end of the scope, puts the tested step before the
    // success mark.
    list.reset();
    empty.reset();
    SUCCEED();
}

// ---------------------------------------------------------------- queries

TEST(OptionQueries, NewDocumentAnswersWithTheAbsentValues)
{
    KyOption option;
    using TextQuery = std::string (KyOption::*)() const;
    // Pointers to member functions let one loop ask every text query listed, and a new query needs
    // one more entry only if it shares this signature.
    const TextQuery texts[] = {
        &KyOption::getFileName, &KyOption::getFileSource, &KyOption::getFileDescription, &KyOption::getFileCreator,
        &KyOption::getFileLicence, &KyOption::getServiceURI, &KyOption::getServiceName, &KyOption::getInstanceName,
        &KyOption::getInstanceLocation, &KyOption::getInstanceLocationType, &KyOption::getJobID,
        &KyOption::getSolverToInvoke, &KyOption::getLicense, &KyOption::getUserName, &KyOption::getPassword,
        &KyOption::getContact, &KyOption::getContactTransportType, &KyOption::getMinDiskSpaceUnit,
        &KyOption::getMinDiskSpaceDescription, &KyOption::getMinMemoryUnit, &KyOption::getMinMemoryDescription,
        &KyOption::getMinCPUSpeedUnit, &KyOption::getMinCPUSpeedDescription, &KyOption::getMinCPUNumberDescription,
        &KyOption::getServiceType, &KyOption::getMaxTimeUnit, &KyOption::getRequestedStartTime};
    // The parentheses are needed because a call binds more tightly than the member pointer
    // operator.
    for (TextQuery query : texts) EXPECT_EQ((option.*query)(), "");
    EXPECT_EQ(option.getMinDiskSpace(), 0.0);
    EXPECT_EQ(option.getMinCPUNumber(), 0);
    EXPECT_EQ(option.getMaxTime(), 0.0);

    using CountQuery = int (KyOption::*)() const;
    // The absent value belongs to each count and cannot be derived: other options of variables and
    // objectives give 0, those of constraints -1.
    const struct {
        CountQuery query;
        int absent;
    } counts[] = {{&KyOption::getNumberOfOtherGeneralOptions, 0},
                  {&KyOption::getNumberOfOtherJobOptions, 0},
                  {&KyOption::getNumberOfJobDependencies, 0},
                  {&KyOption::getNumberOfRequiredDirectories, 0},
                  {&KyOption::getNumberOfOutputFilesToMove, 0},
                  {&KyOption::getNumberOfProcessesToKill, 0},
                  {&KyOption::getNumberOfVariables, -1},
                  {&KyOption::getNumberOfObjectives, -1},
                  {&KyOption::getNumberOfConstraints, -1},
                  {&KyOption::getNumberOfInitVarValues, -1},
                  {&KyOption::getNumberOfSOS, -1},
                  {&KyOption::getNumberOfOtherVariableOptions, 0},
                  {&KyOption::getNumberOfOtherObjectiveOptions, 0},
                  {&KyOption::getNumberOfOtherConstraintOptions, -1},
                  {&KyOption::getNumberOfInitDualVarValues, -1},
                  {&KyOption::getNumberOfSolverOptions, -1}};
    for (const auto& count : counts) EXPECT_EQ((option.*count.query)(), count.absent);

    EXPECT_EQ(option.getOtherJobOptions(), nullptr);
    // With no options at all the result is still an array and not null, so the caller has to
    // release it in this case too.
    OtherOption** all = option.getAllOtherOptions();
    EXPECT_NE(all, nullptr);
    delete[] all;
}

TEST(OptionQueries, ArrayQueriesNameTheOutermostAbsentElement)
{
    // Kept as a constant because queries of different lists share it. The job queries vary the end
    // of their text, with jobIDs, processes or paths.
    const std::string optimizationMissing = "<optimization> object must be defined before getting the data";
    const std::string jobMissing = "<job> object must be defined before getting the paths";
    const struct {
        const char* name;
        // Creates the outer elements up to a chosen depth. Rows that need an empty document only
        // return true, which satisfies the check on the result below.
        Call prepare;
        std::function<void(KyOption&)> query;
        std::string message;
    } cases[] = {
        {"solver options", [](KyOption&) { return true; }, [](KyOption& o) { o.getAllSolverOptions(); },
         optimizationMissing},
        {"solver options list", [](KyOption& o) { return o.setNumberOfVariables(2); },
         [](KyOption& o) { o.getSolverOptions("ipopt"); },
         "<solverOptions> object must be defined before getting the data"},
        {"objectives section", [](KyOption& o) { return o.setAnotherInitVarValue(0, 1.0); },
         [](KyOption& o) { o.getOtherObjectiveOptions("cbc"); },
         "<objectives> object must be defined before getting the data"},
        {"initial values list", [](KyOption& o) { return o.setAnotherIntegerVariableBranchingWeight(0, 1.0); },
         [](KyOption& o) { o.getInitVarValuesSparse(); },
         "<initialVariableValues> object must be defined before getting the data"},
        {"dual values", [](KyOption& o) { return o.setAnotherInitConValue(0, 1.0); },
         [](KyOption& o) { o.getInitDualVarValuesSparse(); },
         "<initialDualValues> object must be defined before getting the data"},
        {"constraints section", [](KyOption&) { return true; },
         [](KyOption& o) { o.getAllOtherConstraintOptions(); }, optimizationMissing},
        {"job ids", [](KyOption&) { return true; }, [](KyOption& o) { o.getJobDependencies(); },
         "<job> object must be defined before getting the jobIDs"},
        {"processes", [](KyOption&) { return true; }, [](KyOption& o) { o.getProcessesToKill(); },
         "<job> object must be defined before getting the processes"},
        {"paths", [](KyOption&) { return true; }, [](KyOption& o) { o.getFilesToDelete(); }, jobMissing},
        {"path list", [](KyOption& o) { return o.setRequestedStartTime("now"); },
         [](KyOption& o) { o.getOutputDirectoriesToMove(); },
         "<outputDirectoriesToMove> object must be defined before getting the paths"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from nothing, so the elements present are exactly those its prepare step
        // created, and the message must name the first absent one on the way in.
        KyOption option;
        ASSERT_TRUE(c.prepare(option));
        EXPECT_EQ(thrownText([&] { c.query(option); }), c.message);
    }
}

TEST(OptionQueries, TextsComeBackAsStored)
{
    // The rows read a field that is easy to mix up or was not passed. The header takes five texts
    // and the fourth must return as creator; a location set without a type must report "local".
    const struct {
        const char* name;
        Call set;
        std::string (KyOption::*get)() const;
        std::string expected;
    } cases[] = {
        {"header", [](KyOption& o) { return o.setOptionHeader("n", "s", "d", "c", "l"); }, &KyOption::getFileCreator,
         "c"},
        {"location", [](KyOption& o) { return o.setInstanceLocation("/data/x.kyil"); },
         &KyOption::getInstanceLocation, "/data/x.kyil"},
        {"location type default", [](KyOption& o) { return o.setInstanceLocation("x"); },
         &KyOption::getInstanceLocationType, "local"},
        {"contact", [](KyOption& o) { return o.setContact("me@host", "smtp"); },
         &KyOption::getContactTransportType, "smtp"},
        {"password", [](KyOption& o) { return o.setPassword("12345"); }, &KyOption::getPassword, "12345"},
        {"service type default", [](KyOption& o) { return o.setAnOtherServiceOption("a", "", ""); },
         &KyOption::getServiceType, "solver"},
        {"disk unit", [](KyOption& o) { return o.setMinDiskSpace("gigabyte", "scratch", 2.5); },
         &KyOption::getMinDiskSpaceDescription, "scratch"},
        {"cpu number", [](KyOption& o) { return o.setMinCPUNumber(4, "cores"); },
         &KyOption::getMinCPUNumberDescription, "cores"},
        {"time unit", [](KyOption& o) { return o.setMaxTime(5.0, "minute"); }, &KyOption::getMaxTimeUnit,
         "minute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyOption option;
        ASSERT_TRUE(c.set(option));
        EXPECT_EQ((option.*c.get)(), c.expected);
    }
}

TEST(OptionQueries, SystemSectionWithoutCPUNumberAnswersZero)
{
    KyOption option;
    // Creates the system section with nothing but disk space in it. The unit was not given and
    // must come out as "byte".
    ASSERT_TRUE(option.setMinDiskSpace(100.0));
    EXPECT_EQ(option.getMinCPUNumber(), 0);
    EXPECT_EQ(option.getMinCPUNumberDescription(), "");
    EXPECT_EQ(option.getMinDiskSpace(), 100.0);
    EXPECT_EQ(option.getMinDiskSpaceUnit(), "byte");
}

TEST(OptionQueries, SolverOptionsAreSelectedByExactSolverName)
{
    KyOption option;
    // Positions 0 and 3 match "ipopt" exactly. Position 1 differs in case, 2 has a trailing blank
    // and 4 is empty, so the selection must return two entries.
    const char* solvers[] = {"ipopt", "Ipopt", "ipopt ", "ipopt", ""};
    for (const char* solver : solvers) ASSERT_TRUE(option.setAnotherSolverOption("opt", "1", solver, "", "", ""));
    // Taken after the last append, so that its positions match those of the solver names above.
    SolverOption** all = option.getAllSolverOptions();

    const std::vector<SolverOption*> ipopt = option.getSolverOptions("ipopt");
    ASSERT_EQ(ipopt.size(), 2u);
    // Comparing pointers shows that the selection returns the document's own entries in their
    // order, not copies. Changing one through the result changes the document.
    EXPECT_EQ(ipopt[0], all[0]);
    EXPECT_EQ(ipopt[1], all[3]);
    // An empty solver name is matched literally: it selects the entry stored without a solver and
    // does not act as a wildcard.
    const std::vector<SolverOption*> unnamed = option.getSolverOptions("");
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0], all[4]);
    // A name that matches nothing gives an empty vector; the throwing path is for an absent list.
    EXPECT_TRUE(option.getSolverOptions("cbc").empty());
}

TEST(OptionQueries, OtherOptionsOfSectionsAreSelectedByKindAndSolver)
{
    KyOption option;
    // The entries live on the stack, so the document cannot take them over and has to keep copies.
    OtherVariableOption forCbc;
    forCbc.name = "priority";
    forCbc.solver = "cbc";
    OtherVariableOption forIpopt;
    forIpopt.name = "scaling";
    forIpopt.solver = "ipopt";
    ASSERT_TRUE(option.setAnOtherVariableOption(&forCbc));
    ASSERT_TRUE(option.setAnOtherVariableOption(&forIpopt));
    const std::vector<OtherVariableOption*> selected = option.getOtherVariableOptions("ipopt");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->name, "scaling");
    EXPECT_NE(selected[0], &forIpopt);  // the document holds its own copy
    // variables exist, objectives do not
    EXPECT_EQ(thrownText([&] { option.getOtherObjectiveOptions("ipopt"); }),
              "<objectives> object must be defined before getting the data");
    // For the same absent element the count query answers 0 where the list query throws, so a
    // caller can ask for the count first.
    EXPECT_EQ(option.getNumberOfOtherObjectiveOptions(), 0);
}

TEST(OptionQueries, AllOtherOptionsComeInSectionOrder)
{
    KyOption option;
    ASSERT_TRUE(option.setAnOtherGeneralOption("g1", "", ""));
    ASSERT_TRUE(option.setAnOtherGeneralOption("g2", "", ""));
    ASSERT_TRUE(option.setAnOtherServiceOption("s1", "", ""));
    for (const char* name : {"j1", "j2", "j3"}) ASSERT_TRUE(option.setAnOtherJobOption(name, "", ""));

    // The result joins the lists in the order general, service, job, and within each section the
    // order of appending is kept.
    OtherOption** all = option.getAllOtherOptions();
    std::vector<std::string> names;
    // The array carries no length. The bound is the sum of the section counts, here 2 + 1 + 3 = 6.
    for (int i = 0; i < 6; ++i) names.push_back(all[i]->name);
    // Only the array belongs to the caller; the entries remain in the document, so they are not
    // deleted one by one.
    delete[] all;
    EXPECT_EQ(names, (std::vector<std::string>{"g1", "g2", "s1", "j1", "j2", "j3"}));
    // The same pointer is expected, so this query hands out the section's own array, unlike
    // getAllOtherOptions, and it must not be deleted.
    EXPECT_EQ(option.getOtherOptions("job"), option.getOtherJobOptions());
    // Section names are matched with their case, and a name it does not serve gives null instead
    // of an exception.
    EXPECT_EQ(option.getOtherOptions("Job"), nullptr);
    EXPECT_EQ(option.getOtherOptions("optimization"), nullptr);
}

TEST(OptionQueries, SOSWeightCountsByPosition)
{
    KyOption option;
    const int idx[] = {1, 2, 3};
    const double weights[] = {1.0, 2.0, 3.0};
    ASSERT_TRUE(option.setAnotherSOSVariableBranchingWeight(0, 3, 1.5, idx, weights));
    EXPECT_EQ(option.getNumberOfSOS(), 1);
    // The argument is a position in the list, not the sosIdx of a group. Both happen to be 0 here,
    // and a position on either side of the list answers -1.
    EXPECT_EQ(option.getNumberOfSOSVarBranchingWeights(0), 3);
    EXPECT_EQ(option.getNumberOfSOSVarBranchingWeights(1), -1);
    EXPECT_EQ(option.getNumberOfSOSVarBranchingWeights(-1), -1);
}

// ---------------------------------------------------------------- setters

TEST(OptionSetters, EnumeratedValuesAreCheckedAgainstTheirSets)
{
    // The refused texts are near misses, such as another case, a plural or an abbreviation. Their
    // last column is then the default of the element, as the refused text must not be stored.
    const struct {
        const char* name;
        Call call;
        bool result;
        std::string printed;
        std::string (KyOption::*get)() const;
        std::string stored;
    } cases[] = {
        {"service type case", [](KyOption& o) { return o.setServiceType("Solver"); }, false,
         "service type not recognized.\n", &KyOption::getServiceType, "solver"},
        {"service type", [](KyOption& o) { return o.setServiceType("scheduler"); }, true, "",
         &KyOption::getServiceType, "scheduler"},
        {"transport", [](KyOption& o) { return o.setContactTransportType("mail"); }, false,
         "transport type not recognized.\n", &KyOption::getContactTransportType, "kyp"},
        {"disk unit", [](KyOption& o) { return o.setMinDiskSpaceUnit("bytes"); }, false,
         "disk space unit not recognized.\n", &KyOption::getMinDiskSpaceUnit, "byte"},
        {"memory unit", [](KyOption& o) { return o.setMinMemoryUnit("Gigabyte"); }, false,
         "memory size unit not recognized.\n", &KyOption::getMinMemoryUnit, "byte"},
        {"memory unit good", [](KyOption& o) { return o.setMinMemoryUnit("yottabyte"); }, true, "",
         &KyOption::getMinMemoryUnit, "yottabyte"},
        {"cpu unit", [](KyOption& o) { return o.setMinCPUSpeedUnit("hz"); }, false,
         "CPU speed unit not recognized.\n", &KyOption::getMinCPUSpeedUnit, "hertz"},
        {"time unit", [](KyOption& o) { return o.setMaxTimeUnit("seconds"); }, false, "time unit not recognized.\n",
         &KyOption::getMaxTimeUnit, "second"},
        {"location type", [](KyOption& o) { return o.setInstanceLocationType("/tmp/x"); }, false, "",
         &KyOption::getInstanceLocationType, "local"},
        {"location type good", [](KyOption& o) { return o.setInstanceLocationType("ftp"); }, true, "",
         &KyOption::getInstanceLocationType, "ftp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyOption option;
        // One call on a new document, so a stored value other than the default can only come from
        // the row's own text.
        const Outcome outcome = run(option, c.call);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.printed, c.printed);
        EXPECT_EQ((option.*c.get)(), c.stored);  // the element exists even after a refusal
    }
}

TEST(OptionSetters, CombinedSettersCheckBeforeCreatingAnything)
{
    // These setters take the checked text together with the value. Unlike the single setters
    // above, they refuse in silence and leave no element behind.
    const struct {
        const char* name;
        Call call;
    } refused[] = {
        {"max time", [](KyOption& o) { return o.setMaxTime(5.0, "seconds"); }},
        {"disk", [](KyOption& o) { return o.setMinDiskSpace("Byte", "", 1.0); }},
        {"memory", [](KyOption& o) { return o.setMinMemorySize("", "", 1.0); }},
        {"cpu", [](KyOption& o) { return o.setMinCPUSpeed("flop", "", 1.0); }},
        {"contact", [](KyOption& o) { return o.setContact("x", "KYP"); }},
        {"location", [](KyOption& o) { return o.setInstanceLocation("x", "local "); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        KyOption option;
        const Outcome outcome = run(option, c.call);
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.printed, "");
        // The three sections are checked for each row, whichever of them the call would have used.
        EXPECT_EQ(option.general, nullptr);
        EXPECT_EQ(option.system, nullptr);
        EXPECT_EQ(option.job, nullptr);
    }
    KyOption option;
    // An accepted unit goes through the same setter, so the refusals above are due to the texts
    // and not to the call.
    ASSERT_TRUE(option.setMaxTime(5.0, "minute"));
    EXPECT_EQ(option.getMaxTime(), 5.0);
}

// The text lists of the job section, by setter and queries.
struct TextList {
    // Used only to label a failure with the list it came from.
    const char* name;
    // The four setters have different names but the same shape; a lambda for each hides that, so
    // one test body serves them.
    std::function<bool(KyOption&, int, const std::string*)> set;
    // Fetches the array anew on each use, as the test replaces the list and an earlier pointer
    // would no longer be valid.
    std::function<std::string*(KyOption&)> get;
    int (KyOption::*count)() const;
    // The message names the array concerned, so job ids, paths and processes each bring their own
    // text.
    std::string negativeMessage;
};

std::vector<TextList> textLists()
{
    // The two path lists stand for the files and the directories; they share the message about the
    // path array.
    return {
        {"dependencies", [](KyOption& o, int n, const std::string* t) { return o.setJobDependencies(n, t); },
         [](KyOption& o) { return o.getJobDependencies(); }, &KyOption::getNumberOfJobDependencies,
         "length of jobID array cannot be negative.\n"},
        {"required files", [](KyOption& o, int n, const std::string* t) { return o.setRequiredFiles(n, t); },
         [](KyOption& o) { return o.getRequiredFiles(); }, &KyOption::getNumberOfRequiredFiles,
         "length of path array cannot be negative.\n"},
        {"directories to delete",
         [](KyOption& o, int n, const std::string* t) { return o.setDirectoriesToDelete(n, t); },
         [](KyOption& o) { return o.getDirectoriesToDelete(); }, &KyOption::getNumberOfDirectoriesToDelete,
         "length of path array cannot be negative.\n"},
        {"processes", [](KyOption& o, int n, const std::string* t) { return o.setProcessesToKill(n, t); },
         [](KyOption& o) { return o.getProcessesToKill(); }, &KyOption::getNumberOfProcessesToKill,
         "length of process array cannot be negative.\n"},
    };
}

TEST(OptionSetters, TextListsAreReplacedByCopies)
{
    for (const TextList& list : textLists()) {
        SCOPED_TRACE(list.name);
        KyOption option;
        // A count of 0 with a null array is valid input and leaves a present but empty list, with
        // no array allocated.
        EXPECT_TRUE(list.set(option, 0, nullptr));
        EXPECT_EQ((option.*list.count)(), 0);
        EXPECT_EQ(list.get(option), nullptr);

        std::string first[] = {"a", "b"};
        ASSERT_TRUE(list.set(option, 2, first));
        // Changing the source after the call would show through if the document had kept the
        // pointer.
        first[0] = "changed";
        std::string* held = list.get(option);
        ASSERT_EQ((option.*list.count)(), 2);
        EXPECT_EQ(held[0], "a");
        EXPECT_EQ(held[1], "b");

        // the list may be set from its own texts
        ASSERT_TRUE(list.set(option, 1, held + 1));
        // The new text came out of the list being replaced, so the setter must copy it before it
        // frees the old array. From here on the pointer held refers to the replaced list and is
        // not used again.
        ASSERT_EQ((option.*list.count)(), 1);
        EXPECT_EQ(list.get(option)[0], "b");

        // The list still holds "b" at this point, which makes the loss visible: a negative count
        // is refused and yet empties what was there.
        const Outcome negative = run(option, [&](KyOption& o) { return list.set(o, -1, first); });
        EXPECT_FALSE(negative.result);
        EXPECT_EQ(negative.printed, list.negativeMessage);
        EXPECT_EQ((option.*list.count)(), 0);
        EXPECT_EQ(list.get(option), nullptr);
    }
}

TEST(OptionSetters, ListSettersRefuseAnArrayAlreadyInUse)
{
    const std::string one[] = {"42"};
    // The entries are on the stack while the lists delete what they hold, so each setter below has
    // to store copies.
    InitVarValue value;
    InitVarValue* values[] = {&value};
    BranchingWeight weight;
    BranchingWeight* weights[] = {&weight};
    OtherConOption entry;
    OtherConOption* entries[] = {&entry};
    const struct {
        const char* name;
        // Each lambda builds its own list, so the first call finds it empty and the second finds
        // it in use.
        std::function<bool()> twice;
        std::string printed;
    } cases[] = {
        {"job ids",
         [&] {
             JobDependencies list;
             // The second call runs only if the first succeeded, and the printed text shows that
             // the refusal came from the array already being in use.
             return list.setJobID(1, one) && list.setJobID(1, one);
         },
         "jobID array previously used.\n"},
        {"paths",
         [&] {
             DirectoriesAndFiles list;
             return list.setPath(1, one) && list.setPath(1, one);
         },
         "path array previously used.\n"},
        {"initial values",
         [&] {
             InitVariableValues list;
             return list.setVar(1, values) && list.setVar(1, values);
         },
         "InitVarValue array previously used.\n"},
        {"branching weights, silent",
         [&] {
             // SOSWeights below takes the same kind of entries but prints a message; this list
             // refuses without one.
             IntegerVariableBranchingWeights list;
             return list.setVar(1, weights) && list.setVar(1, weights);
         },
         ""},
        {"sos weights",
         [&] {
             SOSWeights list;
             return list.setVar(1, weights) && list.setVar(1, weights);
         },
         "BranchingWeight array previously used.\n"},
        {"other constraint entries",
         [&] {
             OtherConstraintOption list;
             return list.setCon(1, entries) && list.setCon(1, entries);
         },
         "OtherConOption array previously used.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are used without a document here, so the capture is made directly and not
        // through run.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(c.twice());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
}

TEST(OptionSetters, SingleIdentifierSurvivesASecondSetOfTheSameList)
{
    JobDependencies list;
    const std::string first[] = {"job-1"};
    const std::string second[] = {"job-2"};
    ASSERT_TRUE(list.setJobID(1, first));
    testing::internal::CaptureStdout();
    // Refusing must come before any change: a setter that cleared the old array first would lose
    // "job-1", which is checked below.
    EXPECT_FALSE(list.setJobID(1, second));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "jobID array previously used.\n");
    EXPECT_EQ(list.jobID[0], "job-1");
}

TEST(OptionSetters, NegativeOtherOptionCountEmptiesTheSectionList)
{
    KyOption option;
    // Three entries are put in first, so that a count of 0 afterwards shows the list was emptied
    // and not merely left unset.
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(option.setAnOtherJobOption(name, "v", ""));
    OtherOption entry;
    OtherOption* entries[] = {&entry};
    // The array is valid and only the count is wrong, so the refusal rests on the count alone.
    const Outcome outcome = run(option, [&](KyOption& o) { return o.setOtherJobOptions(-1, entries); });
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.printed, "length of otherOptions array cannot be negative.\n");
    EXPECT_EQ(option.getNumberOfOtherJobOptions(), 0);
    EXPECT_EQ(option.getOtherJobOptions(), nullptr);
}

TEST(OptionSetters, SolverOptionsAreDeepCopies)
{
    KyOption option;
    // Held by a smart pointer so that it can be destroyed in the middle of the test, before the
    // document is read.
    auto entry = std::make_unique<SolverOption>();
    entry->name = "max_iter";
    entry->solver = "ipopt";
    entry->numberOfItems = 2;
    // The entry frees this array itself, so it has to come from new[] and match the count set
    // above.
    entry->item = new std::string[2]{"first", "second"};
    SolverOption* entries[] = {entry.get()};
    ASSERT_TRUE(option.setSolverOptions(1, entries));
    // With the source gone, a copy that shared the item array would now point to freed memory.
    entry.reset();

    SolverOption* held = option.getAllSolverOptions()[0];
    EXPECT_EQ(held->name, "max_iter");
    ASSERT_EQ(held->numberOfItems, 2);
    EXPECT_EQ(held->item[1], "second");
    EXPECT_EQ(option.getSolverOptions("ipopt").size(), 1u);
}

TEST(OptionSetters, OtherOptionsWithANegativeEntryCountAreRefused)
{
    OtherVariableOption good;
    good.name = "good";
    good.numberOfVar = 1;
    // Array and entry are both allocated with new, because the option releases them in its
    // destructor.
    good.var = new OtherVarOption*[1]{new OtherVarOption()};
    good.var[0]->idx = 3;
    good.numberOfEnumerations = 1;
    good.enumeration = new OtherOptionEnumeration*[1]{new OtherOptionEnumeration()};
    const int indexes[] = {0, 3};
    // The indexes are passed with their number last; they are read back below to check that
    // copying reaches the innermost array.
    good.enumeration[0]->setOtherOptionEnumeration("up", "branch up", indexes, 2);
    OtherVariableOption bad;
    // Only the count is wrong and no array is allocated, so the check has to look at the count
    // before it copies anything.
    bad.numberOfVar = -1;
    OtherVariableOption* entries[] = {&good, &bad};

    KyOption option;
    // The valid entry comes first, so the setter may already have copied it when it meets the
    // second. The call must still end with an empty list and no array.
    Outcome outcome = run(option, [&](KyOption& o) { return o.setOtherVariableOptions(2, entries); });
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.printed, "the number of variables in otherVariableOption cannot be negative.\n");
    EXPECT_EQ(option.getNumberOfOtherVariableOptions(), 0);
    EXPECT_EQ(option.getAllOtherVariableOptions(), nullptr);

    // The same array with a count of 1 stops before the bad entry. It also shows that the document
    // accepts a list after a refusal.
    outcome = run(option, [&](KyOption& o) { return o.setOtherVariableOptions(1, entries); });
    ASSERT_TRUE(outcome.result);
    const OtherVariableOption* held = option.getAllOtherVariableOptions()[0];
    EXPECT_EQ(held->var[0]->idx, 3);
    ASSERT_EQ(held->numberOfEnumerations, 1);
    ASSERT_EQ(held->enumeration[0]->numberOfEl, 2);
    EXPECT_EQ(held->enumeration[0]->el[1], 3);
    EXPECT_EQ(held->enumeration[0]->value, "up");
}

TEST(OptionSetters, SOSGroupsWithANegativeCountAreRefused)
{
    SOSWeights bad;
    bad.numberOfVar = -2;
    SOSWeights* entries[] = {&bad};
    KyOption option;
    // The group's own count is at fault here, not the number of groups, which is a valid 1.
    const Outcome outcome = run(option, [&](KyOption& o) { return o.setSOSVariableBranchingWeights(1, entries); });
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.printed, "the number of variables in the SOS cannot be negative.\n");
    // The answer is 0 and not the -1 of an absent list, so the refused call has left an empty
    // element behind.
    EXPECT_EQ(option.getNumberOfSOS(), 0);
}

TEST(OptionSetters, ParallelArraysFillOnlyAMissingElement)
{
    const int idx[] = {0, 2};
    const double values[] = {1.5, 2.5};
    KyOption option;
    EXPECT_FALSE(option.setInitVarValues(-1, idx, values));
    EXPECT_EQ(option.getNumberOfInitVarValues(), 0);  // the new element stays, empty

    KyOption filled;
    ASSERT_TRUE(filled.setInitVarValues(2, idx, values));
    const double others[] = {9.0, 9.0};
    // The list now exists, so a second fill with other values is refused without a message.
    const Outcome again = run(filled, [&](KyOption& o) { return o.setInitVarValues(2, idx, others); });
    EXPECT_FALSE(again.result);
    EXPECT_EQ(again.printed, "");
    // The 2.5 of the first fill must still be there, not the 9.0 that was refused.
    EXPECT_EQ(filled.getInitVarValuesSparse()[1]->value, 2.5);

    // In contrast to the parallel arrays, the sparse setter replaces a list in use: two entries
    // become one.
    InitVarValue replacement;
    replacement.idx = 7;
    replacement.value = 0.25;
    InitVarValue* entries[] = {&replacement};
    ASSERT_TRUE(filled.setInitVarValuesSparse(1, entries));
    ASSERT_EQ(filled.getNumberOfInitVarValues(), 1);
    EXPECT_EQ(filled.getInitVarValuesSparse()[0]->idx, 7);

    // a list may be replaced by copies of its own entries
    ASSERT_TRUE(filled.setInitVarValuesSparse(1, filled.getInitVarValuesSparse()));
    // Here source and target were the same array, so the value survives only if the copies are
    // made before the old entries are deleted.
    EXPECT_EQ(filled.getInitVarValuesSparse()[0]->value, 0.25);
}

TEST(OptionSetters, BranchingWeightListRefusesANegativeCountSilently)
{
    KyOption option;
    // A negative count and a null array come together, so the count must be rejected before the
    // array is read.
    const Outcome outcome =
        run(option, [](KyOption& o) { return o.setIntegerVariableBranchingWeightsSparse(-1, nullptr); });
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.printed, "");
}

TEST(OptionSetters, SolverOptionsByCountThenContent)
{
    KyOption option;
    // The count can be set only once the optimization section exists; the call does not create
    // that section, as the next line checks.
    EXPECT_FALSE(option.setNumberOfSolverOptions(2));
    EXPECT_EQ(option.optimization, nullptr);

    ASSERT_TRUE(option.setNumberOfVariables(3));
    ASSERT_TRUE(option.setNumberOfSolverOptions(2));
    // The second call is refused even though it repeats the same count, so the number of entries
    // is fixed by the first.
    EXPECT_FALSE(option.setNumberOfSolverOptions(2));
    const std::string items[] = {"x", "y"};
    // Content is written by position. With a count of 2 the positions 0 and 1 exist, so 2 and -1
    // are refused below.
    ASSERT_TRUE(option.setSolverOptionContent(1, 2, "cuts", "off", "cbc", "", "string", "", items));
    EXPECT_FALSE(option.setSolverOptionContent(2, 0, "extra", "", "cbc", "", "", "", nullptr));
    EXPECT_FALSE(option.setSolverOptionContent(-1, 0, "extra", "", "cbc", "", "", "", nullptr));

    // Only position 1 was given a solver, so the selection finds one entry although the list has
    // two.
    const std::vector<SolverOption*> cbc = option.getSolverOptions("cbc");
    ASSERT_EQ(cbc.size(), 1u);
    EXPECT_EQ(cbc[0]->value, "off");
    ASSERT_EQ(cbc[0]->numberOfItems, 2);
    EXPECT_EQ(cbc[0]->item[0], "x");
    EXPECT_EQ(option.getAllSolverOptions()[0]->name, "");  // still the default entry

    // new content may reuse the entry's own items
    SolverOption* entry = cbc[0];
    ASSERT_TRUE(option.setSolverOptionContent(1, 1, "cuts", "on", "cbc", "", "", "", entry->item + 1));
    // The source pointed at "y" inside the very array being replaced. The new items must be copied
    // before the old ones go, and the entry itself stays at its address.
    EXPECT_EQ(entry->item[0], "y");
}

TEST(OptionSetters, NegativeOtherOptionCountIsStoredOnce)
{
    KyOption option;
    // Refused because no constraints count was set yet; the line below makes the element that the
    // call needs.
    EXPECT_FALSE(option.setNumberOfOtherConstraintOptions(1));
    ASSERT_TRUE(option.setNumberOfConstraints(2));
    // This call accepts a negative count and stores it unchanged, so the query returns -3. The
    // count then passes for given, and a later valid 2 is refused.
    EXPECT_TRUE(option.setNumberOfOtherConstraintOptions(-3));
    EXPECT_EQ(option.getNumberOfOtherConstraintOptions(), -3);
    EXPECT_FALSE(option.setNumberOfOtherConstraintOptions(2));
}

TEST(OptionSetters, OtherOptionsByCountThenAttributesThenEntries)
{
    KyOption option;
    // The steps depend on each other: this creates the objectives element, the next call makes the
    // option slots, the attributes size the inner arrays, and only then can entries be written.
    ASSERT_TRUE(option.setNumberOfObjectives(2));
    ASSERT_TRUE(option.setNumberOfOtherObjectiveOptions(1));
    // With one option in the list, position 0 is the only valid one.
    EXPECT_FALSE(option.setOtherObjectiveOptionAttributes(1, 1, 0, "weight", "", "", "", "", ""));
    // The 2 and the 1 give the option two objective entries and one enumeration; the position
    // checks below are made against these sizes.
    ASSERT_TRUE(option.setOtherObjectiveOptionAttributes(0, 2, 1, "weight", "", "cbc", "", "double", ""));

    // The position j must lie within the two slots and the objective index must be negative. Row
    // {0, 0} fails on the index and row {2, -1} on the position.
    const struct {
        int j;
        int idx;
        bool result;
    } entries[] = {{0, 0, false}, {0, -1, true}, {1, -2, true}, {2, -1, false}, {-1, -1, false}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.j);
        // The rows share one document, so position 0 is first refused for its index and then
        // filled: a refusal does not use up the slot.
        EXPECT_EQ(option.setOtherObjectiveOptionObj(0, e.j, e.idx, "1", "", ""), e.result);
    }
    const int good[] = {-1, -2};
    const int mixed[] = {-1, 0};
    // The first argument selects the kind of option, 2 being the objectives as the read below
    // shows. One index of 0 among the elements is enough to refuse the whole enumeration.
    EXPECT_FALSE(option.setOtherOptionEnumeration(2, 0, 0, 2, "hi", "", mixed));
    // The indexes are good this time, but the option was given one enumeration, so position 1 does
    // not exist.
    EXPECT_FALSE(option.setOtherOptionEnumeration(2, 0, 1, 2, "hi", "", good));
    EXPECT_FALSE(option.setOtherOptionEnumeration(2, 0, 0, -1, "hi", "", good));
    ASSERT_TRUE(option.setOtherOptionEnumeration(2, 0, 0, 2, "hi", "both", good));
    // An unknown selector throws instead of returning false, at least once the document has an
    // optimization section.
    EXPECT_EQ(thrownText([&] { option.setOtherOptionEnumeration(4, 0, 0, 2, "hi", "", good); }),
              "target object not implemented in setOtherOptionEnumeration");

    const OtherObjectiveOption* held = option.getOtherObjectiveOptions("cbc").at(0);
    EXPECT_EQ(held->type, "double");
    EXPECT_EQ(held->obj[1]->idx, -2);
    EXPECT_EQ(held->enumeration[0]->description, "both");
    // The last element is compared to show that both indexes were stored, not just the first.
    EXPECT_EQ(held->enumeration[0]->el[1], -2);

    KyOption empty;
    // Without the section the same selector gives false, so its absence is noticed before the
    // selector is looked at.
    EXPECT_FALSE(empty.setOtherOptionEnumeration(4, 0, 0, 2, "hi", "", good));
}

TEST(OptionSetters, PathPairsBySelectorCode)
{
    const std::string from[] = {"a", "b"};
    const std::string to[] = {"c", "d"};
    const bool copy[] = {true, false};
    KyOption option;
    // The negative length is rejected before the job section is created.
    EXPECT_FALSE(option.setPathPairs(1, from, to, copy, -1));
    EXPECT_EQ(option.job, nullptr);

    // Selector 2 reaches the input files and 3 the output files, as the queries after each call
    // show. A length of 0 is accepted.
    ASSERT_TRUE(option.setPathPairs(2, from, to, copy, 0));
    EXPECT_EQ(option.getNumberOfInputFilesToMove(), 0);
    // Stores two pairs first, so that the count of 1 after the next call proves a replacement and
    // not an addition.
    ASSERT_TRUE(option.setPathPairs(3, from, to, copy, 2));
    ASSERT_TRUE(option.setPathPairs(3, from + 1, to + 1, copy + 1, 1));  // replaces, no refusal
    ASSERT_EQ(option.getNumberOfOutputFilesToMove(), 1);
    // The offsets passed above pick the second pair, so "d" must now stand at position 0.
    EXPECT_EQ(option.getOutputFilesToMove()[0]->to, "d");

    KyOption other;
    // Here the order is the other way round than for a negative length: the job section is already
    // there when the selector is refused.
    EXPECT_EQ(thrownText([&] { other.setPathPairs(5, from, to, copy, 1); }),
              "target object not implemented in setPathPairs");
    EXPECT_NE(other.job, nullptr);
}

TEST(OptionSetters, CountOfVariablesMayBeMadeAbsentAgain)
{
    KyOption option;
    ASSERT_TRUE(option.setNumberOfVariables(4));
    // The setter accepts -1, which returns the count to its absent state while the optimization
    // section stays in place.
    ASSERT_TRUE(option.setNumberOfVariables(-1));
    EXPECT_EQ(option.getNumberOfVariables(), -1);
    EXPECT_NE(option.optimization, nullptr);
}

// -------------------------------------------------------------- appenders

TEST(OptionAppenders, RefusalsAndTheirMessages)
{
    const int idx[] = {5, 6};
    const double weights[] = {1.0, 2.0};
    // Each row makes one append on a new document. Valid border cases stand next to the refused
    // ones, such as variable 0 beside -1 and objective -1 beside 0, so a shifted comparison is
    // caught.
    const struct {
        const char* name;
        // The SOS rows capture the two arrays by reference. In the row where index and count are
        // both negative, the index is reported; where both paths of a pair are empty, it is the
        // "from" path. That fixes the order of the checks.
        Call call;
        bool result;
        std::string printed;
    } cases[] = {
        {"variable -1", [](KyOption& o) { return o.setAnotherInitVarValue(-1, 0.5); }, false,
         "the index of a variable cannot be negative.\n"},
        {"variable 0", [](KyOption& o) { return o.setAnotherInitVarValue(0, 0.5); }, true, ""},
        {"string variable", [](KyOption& o) { return o.setAnotherInitVarValueString(-3, ""); }, false,
         "the index of a variable cannot be negative.\n"},
        {"branching weight", [](KyOption& o) { return o.setAnotherIntegerVariableBranchingWeight(-1, 1); }, false,
         "the index of a variable cannot be negative.\n"},
        {"objective 0", [](KyOption& o) { return o.setAnotherInitObjValue(0, 1.0); }, false,
         "the index of an objective must be negative.\n"},
        {"objective -1", [](KyOption& o) { return o.setAnotherInitObjValue(-1, 1.0); }, true, ""},
        {"objective bound", [](KyOption& o) { return o.setAnotherInitObjBound(3, 1.0, 0.0); }, false,
         "the index of an objective must be negative.\n"},
        {"constraint", [](KyOption& o) { return o.setAnotherInitConValue(-1, 1.0); }, false,
         "the index of a constraint cannot be negative.\n"},
        {"dual", [](KyOption& o) { return o.setAnotherInitDualVarValue(-1, 0.0, 1.0); }, false,
         "the index of a constraint cannot be negative.\n"},
        {"dual 0, bounds crossed", [](KyOption& o) { return o.setAnotherInitDualVarValue(0, 2.0, 1.0); }, true, ""},
        {"sos index", [&](KyOption& o) { return o.setAnotherSOSVariableBranchingWeight(-1, -1, 1, idx, weights); },
         false, "the index of the SOS cannot be negative.\n"},
        {"sos count", [&](KyOption& o) { return o.setAnotherSOSVariableBranchingWeight(0, -1, 1, idx, weights); },
         false, "the number of variables in the SOS cannot be negative.\n"},
        {"sos empty", [&](KyOption& o) { return o.setAnotherSOSVariableBranchingWeight(0, 0, 1, nullptr, nullptr); },
         true, ""},
        {"solver option", [](KyOption& o) { return o.setAnotherSolverOption("", "1", "cbc", "", "", ""); }, false,
         "the name of a solver option cannot be empty.\n"},
        {"general other", [](KyOption& o) { return o.setAnOtherGeneralOption("", "v", "d"); }, false,
         "the name of an option cannot be empty.\n"},
        {"job id", [](KyOption& o) { return o.setAnotherJobDependency(""); }, false,
         "the name of a jobID cannot be empty.\n"},
        {"path", [](KyOption& o) { return o.setAnotherFileToMake(""); }, false, "the path cannot be empty.\n"},
        {"path of one blank", [](KyOption& o) { return o.setAnotherDirectoryToDelete(" "); }, true, ""},
        {"process", [](KyOption& o) { return o.setAnotherProcessToKill(""); }, false,
         "the name of a process cannot be empty.\n"},
        {"pair, both empty", [](KyOption& o) { return o.setAnotherInputFileToMove("", "", false); }, false,
         "the \"from\" path cannot be empty.\n"},
        {"pair, to empty", [](KyOption& o) { return o.setAnotherOutputDirectoryToMove("a", "", false); }, false,
         "the \"to\" path cannot be empty.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyOption option;
        // Values are not judged, only indexes and names: crossed dual bounds and a path of one
        // blank are accepted.
        const Outcome outcome = run(option, c.call);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.printed, c.printed);
    }
}

TEST(OptionAppenders, ARefusedAppendKeepsTheElementsCreatedOnTheWay)
{
    KyOption option;
    // The capture only keeps the message off the test's output; its text is checked in the table
    // above.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(option.setAnotherInitVarValue(-1, 0.5));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(option.optimization, nullptr);
    EXPECT_EQ(option.getNumberOfVariables(), -1);
    // The count is 0 where a new document answers -1, so the list was created before the index was
    // checked. No array was allocated for it, as the next check shows.
    EXPECT_EQ(option.getNumberOfInitVarValues(), 0);
    EXPECT_EQ(option.getInitVarValuesSparse(), nullptr);
}

TEST(OptionAppenders, EntriesKeepOrderAndIdentity)
{
    KyOption option;
    // Gives the entries (4, 2.0), (1, 0.5) and (4, 2.0). The repeated index is kept as an entry of
    // its own, and nothing is sorted.
    for (int idx : {4, 1, 4}) ASSERT_TRUE(option.setAnotherInitVarValue(idx, idx * 0.5));
    ASSERT_TRUE(option.setNumberOfVariables(5));
    EXPECT_EQ(option.getNumberOfInitVarValues(), 3);
    // The entry's address is remembered and not the array's, because only the entry is expected to
    // survive growth.
    InitVarValue* first = option.getInitVarValuesSparse()[0];
    ASSERT_TRUE(option.setAnotherInitVarValue(0, 9.0));
    // Fetched again after the append; a pointer to the array taken earlier must not be used once
    // the list has grown.
    InitVarValue** grown = option.getInitVarValuesSparse();
    // The same address means that growing moved the pointer and did not copy the entry, so
    // pointers to entries stay valid across appends.
    EXPECT_EQ(grown[0], first);
    EXPECT_EQ(grown[1]->idx, 1);
    EXPECT_EQ(grown[2]->idx, 4);
    EXPECT_EQ(grown[3]->value, 9.0);
    EXPECT_EQ(option.getNumberOfVariables(), 5);  // appenders leave the counts alone
}

TEST(OptionAppenders, AListWithoutArrayIsEmptyWhateverItsCount)
{
    InitConstraintValues values;
    // The count claims seven entries while there is no array. The append must not try to carry
    // over those seven, and the count becomes 1, not 8.
    values.numberOfCon = 7;
    ASSERT_TRUE(values.addCon(0, 1.0));
    EXPECT_EQ(values.numberOfCon, 1);
    Processes processes;
    // The text lists have to follow the same rule as the lists of entries.
    processes.numberOfProcesses = 7;
    ASSERT_TRUE(processes.addProcess("p"));
    EXPECT_EQ(processes.numberOfProcesses, 1);
}

TEST(OptionAppenders, TextListsGrowAndMayAppendTheirOwnText)
{
    KyOption option;
    ASSERT_TRUE(option.setAnotherProcessToKill("p"));
    EXPECT_NE(option.job, nullptr);
    // The argument comes from the array that is about to be replaced, so the text must be copied
    // before the old array is freed.
    ASSERT_TRUE(option.setAnotherProcessToKill(option.getProcessesToKill()[0]));
    ASSERT_EQ(option.getNumberOfProcessesToKill(), 2);
    EXPECT_EQ(option.getProcessesToKill()[0], "p");
    EXPECT_EQ(option.getProcessesToKill()[1], "p");
}

TEST(OptionAppenders, SOSGroupsCopyTheirArrays)
{
    KyOption option;
    int idx[] = {3, -7};  // variable indexes of a group are not checked
    double weights[] = {0.5, 1.5};
    ASSERT_TRUE(option.setAnotherSOSVariableBranchingWeight(2, 2, 4.0, idx, weights));
    // The source changes after the append, and the stored index must still be 3.
    idx[0] = 99;
    // The group stands at position 0 although its sosIdx is 2; the two numbers are independent.
    const SOSWeights* group = option.getSOSVariableBranchingWeightsSparse()[0];
    EXPECT_EQ(group->sosIdx, 2);
    EXPECT_EQ(group->groupWeight, 4.0);
    ASSERT_EQ(group->numberOfVar, 2);
    EXPECT_EQ(group->var[0]->idx, 3);
    EXPECT_EQ(group->var[1]->idx, -7);
    EXPECT_EQ(group->var[1]->value, 1.5);
}

TEST(OptionAppenders, AddOtherChecksCountsAndCopiesDeeply)
{
    OtherVariableOption variable;
    // For variables this call accepts a negative number of enumerations. The copy keeps the -2 and
    // has no array, whereas the objective option below is refused for the same count.
    variable.numberOfEnumerations = -2;
    KyOption option;
    ASSERT_TRUE(option.setAnOtherVariableOption(&variable));
    const OtherVariableOption* held = option.getAllOtherVariableOptions()[0];
    EXPECT_EQ(held->numberOfEnumerations, -2);
    EXPECT_EQ(held->enumeration, nullptr);

    OtherObjectiveOption objective;
    objective.numberOfEnumerations = -2;
    Outcome outcome = run(option, [&](KyOption& o) { return o.setAnOtherObjectiveOption(&objective); });
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.printed, "the number of enumerations in otherObjectiveOption cannot be negative.\n");
    // The refused option must not be counted, even though this call may have had to create the
    // elements around it.
    EXPECT_EQ(option.getNumberOfOtherObjectiveOptions(), 0);

    OtherConstraintOption constraint;
    // Here the number of constraint entries is negative, and the message names that count instead
    // of the enumerations.
    constraint.numberOfCon = -1;
    outcome = run(option, [&](KyOption& o) { return o.setAnOtherConstraintOption(&constraint); });
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.printed, "the number of constraints in otherConstraintOption cannot be negative.\n");

    // Held through a pointer so that it can be changed and then destroyed before the copy is read.
    auto source = std::make_unique<OtherConstraintOption>();
    source->name = "lazy";
    ASSERT_TRUE(source->addCon(1, "1", "", ""));
    ASSERT_TRUE(source->addCon(4, "0", "", ""));
    ASSERT_TRUE(option.setAnOtherConstraintOption(source.get()));
    // The change exposes entries shared between source and copy: the stored index must still be 1.
    // Destroying the source then exposes any array they have in common.
    source->con[0]->idx = 100;
    source.reset();
    const OtherConstraintOption* copy = option.getAllOtherConstraintOptions()[0];
    ASSERT_EQ(copy->numberOfCon, 2);
    EXPECT_EQ(copy->con[0]->idx, 1);
    EXPECT_EQ(copy->con[1]->idx, 4);
    // Counts 1 because the earlier refused constraint option left no entry.
    EXPECT_EQ(option.getNumberOfOtherConstraintOptions(), 1);
}

TEST(OptionAppenders, OtherEntriesFollowTheSignRules)
{
    const struct {
        const char* name;
        // Takes no document: each row calls the class itself on a temporary, so the sign rules are
        // shown to hold in the classes and not only in the document's appenders.
        std::function<bool()> call;
        bool result;
        std::string printed;
    } cases[] = {
        {"variable", [] { return OtherVariableOption().addVar(-1, "", "", ""); }, false,
         "the index of a variable cannot be negative.\n"},
        {"objective", [] { return OtherObjectiveOption().addObj(0, "", "", ""); }, false,
         "the index of an objective must be negative.\n"},
        {"constraint", [] { return OtherConstraintOption().addCon(-1, "", "", ""); }, false,
         "the index of a constraint cannot be negative.\n"},
        {"constraint 0", [] { return OtherConstraintOption().addCon(0, "", "", ""); }, true, ""},
        {"old basis status", [] { return InitialBasisStatus().addVar(0, "isFree"); }, false,
         "Illegal basis status isFree\n"},
        {"old basis index", [] { return InitialBasisStatus().addVar(-1, "basic"); }, false,
         "the index of a variable cannot be negative.\n"},
        {"old basis", [] { return InitialBasisStatus().addVar(2, "superbasic"); }, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectation on the result sits inside the capture, because the call has to run
        // before its output can be collected.
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
}

}  // namespace
