/*
 * Checks that the setters of KyResult put their data in the right section, what they refuse, and
 * what a refused call leaves behind. Sections start as null pointers and come into being when a
 * setter first needs them, so many tests look at both the return value and which sections exist
 * afterwards. Most tests are tables: a row holds a setter and small functions that read the model
 * back, and a loop runs the rows against fresh results. Lists such as substatuses, other results
 * and times need their count set before entries can be filled by index, while the appending time
 * setters grow their list themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"

namespace {

// Pins the defaults that the later tests rely on to recognise an untouched object. For counts, -1
// means not set, which stays distinct from a real count of 0.
TEST(ResultModel, NewObjectsHoldTheirInitialValues)
{
    // The section pointers are null in a new result, so code reading the model has to test them
    // before it follows them.
    KyResult result;
    EXPECT_EQ(result.resultHeader, nullptr);
    EXPECT_EQ(result.general, nullptr);
    EXPECT_EQ(result.system, nullptr);
    EXPECT_EQ(result.service, nullptr);
    EXPECT_EQ(result.job, nullptr);
    EXPECT_EQ(result.optimization, nullptr);
    EXPECT_EQ(result.m_iVariableNumber, -1);
    EXPECT_EQ(result.m_iObjectiveNumber, -1);
    EXPECT_EQ(result.m_iConstraintNumber, -1);
    // Asking for optimal values when there is no solution gives an empty list and does not throw.
    EXPECT_TRUE(result.getOptimalPrimalVariableValues(0).empty());
    EXPECT_TRUE(result.getOptimalDualVariableValues(0).empty());

    ServiceResult service;
    EXPECT_EQ(service.currentState, "unknown");
    EXPECT_EQ(service.currentJobCount, -1);
    EXPECT_EQ(service.totalJobsSoFar, -1);
    EXPECT_EQ(service.timeServiceStarted, "1970-01-01T00:00:00-00:00");
    EXPECT_EQ(service.serviceUtilization, -1.0);

    JobResult job;
    EXPECT_EQ(job.status, "finished");
    // The list holds addresses of the job's own members, so one loop compares the four time fields
    // with the shared default date.
    for (const std::string* time :
         {&job.submitTime, &job.scheduledStartTime, &job.actualStartTime, &job.endTime})
        EXPECT_EQ(*time, "1970-01-01T00:00:00-00:00");

    TimeMeasurement time;
    EXPECT_EQ(time.type, "elapsedTime");
    EXPECT_EQ(time.category, "total");
    EXPECT_EQ(time.unit, "second");
    EXPECT_EQ(time.value, 0.0);
    EXPECT_EQ(time.description, "");

    OptimizationResult optimization;
    // The solution count starts at 0, a real empty list, unlike the three counts below, which
    // start at -1 for not set.
    EXPECT_EQ(optimization.numberOfSolutions, 0);
    EXPECT_EQ(optimization.numberOfVariables, -1);
    EXPECT_EQ(optimization.numberOfObjectives, -1);
    EXPECT_EQ(optimization.numberOfConstraints, -1);

    OptimizationSolution solution;
    // Objectives are numbered downwards from -1, so this default already points at the first
    // objective.
    EXPECT_EQ(solution.targetObjectiveIdx, -1);
    EXPECT_FALSE(solution.weightedObjectives);

    VarValue var;
    ObjValue obj;
    DualVarValue con;
    // The three value kinds share -1 as initial index. For a variable or constraint that is no
    // valid index, while for an objective it is the first one.
    EXPECT_EQ(var.idx, -1);
    EXPECT_EQ(obj.idx, -1);
    EXPECT_EQ(con.idx, -1);
    EXPECT_EQ(var.value, 0.0);
    EXPECT_EQ(obj.value, 0.0);
    EXPECT_EQ(con.value, 0.0);
}

// Folds over the type list with &&, so one copyable type makes the whole constant false. A type
// must lack both copy construction and copy assignment: with the constructor deleted but the
// assignment left in, the result is still false.
template <class... T>
constexpr bool noneCopyable = ((!std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>) && ...);

// Checked at compile time, so making one of these classes copyable breaks the build before a test
// can run. A generated copy would duplicate the pointers, and two destructors would then free the
// same objects. A new model class is covered only once it is added to this list.
static_assert(noneCopyable<KyResult, GeneralResult, GeneralStatus, SystemResult, ServiceResult,
                           JobResult, TimingInformation, TimeMeasurement, OtherResults,
                           OptimizationResult, OptimizationSolution, VariableSolution,
                           ObjectiveSolution, ConstraintSolution, VariableValues,
                           VariableValuesString, ObjectiveValues, DualVariableValues,
                           ConstraintValues, OtherVariableResult, OtherObjectiveResult,
                           OtherConstraintResult, OtherSolutionResults, OtherSolutionResult,
                           OtherSolverOutput, SolverOutput, KyrLWriter>,
              "the model classes own raw pointers and must not be copied");

// A text setter tested against its list of accepted values. `stored` finds
// the text (null while its holder is absent); `refusalLeft` tells whether a
// refusal left the document as it should.
struct CheckedTextCase {
    // Used only in the trace text, so that a failure names its row.
    const char* setter;
    // Called as (result.*set)(text); the bool tells whether the text was accepted.
    bool (KyResult::*set)(std::string);
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
    // Points into the result it is given, so the pointer must not be used after that result is
    // gone.
    const std::string* (*stored)(const KyResult&);
    // Differs by row because the setters check at different moments: some refuse before they
    // create anything, others after their section already exists.
    bool (*refusalLeft)(const KyResult&);
};

// The lists are closed and matched exactly, including case: "error" passes while "Error", "errors"
// and the empty string do not. A text is tried on a new KyResult, so nothing stored by an earlier
// text can hide a failure.
TEST(ResultSections, CheckedTextsAcceptExactlyTheirLists)
{
    // Shared by the four disk space and memory setters, available and used alike. A unit added to
    // the accepted set has to be added here too, or it goes untested.
    const std::vector<const char*> storageUnits = {"byte",     "kilobyte", "megabyte",
                                                   "gigabyte", "terabyte", "petabyte",
                                                   "exabyte",  "zettabyte", "yottabyte"};
    // Shared by the available and the used CPU speed setters.
    const std::vector<const char*> speedUnits = {
        "hertz",     "kilohertz", "megahertz", "gigahertz", "terahertz", "flops",
        "kiloflops", "megaflops", "gigaflops", "teraflops", "petaflops"};
    // The lambdas capture nothing, which lets them convert to the plain function pointers of the
    // struct. The values are matched by position, so the order here must follow the order of the
    // fields.
    const CheckedTextCase cases[] = {
        {"setGeneralStatusType", &KyResult::setGeneralStatusType, {"error", "warning", "normal"},
         {"Error", "errors", ""},
         [](const KyResult& r) -> const std::string* {
             // The status hangs two levels down, so both pointers are tested. After a refusal the
             // general section exists but its status does not, which is what the last function of
             // this row expects.
             return r.general && r.general->generalStatus ? &r.general->generalStatus->type
                                                          : nullptr;
         },
         [](const KyResult& r) { return r.general && !r.general->generalStatus; }},
        {"setJobStatus", &KyResult::setJobStatus,
         {"waiting", "running", "killed", "finished", "unknown"}, {"walking", "Running", ""},
         [](const KyResult& r) -> const std::string* { return r.job ? &r.job->status : nullptr; },
         [](const KyResult& r) { return !r.job; }},
        {"setCurrentState", &KyResult::setCurrentState,
         {"busy", "busyButAccepting", "idle", "idleButNotAccepting", "noResponse"},
         {"unknown", "Idle", ""},
         [](const KyResult& r) -> const std::string* {
             // The refused list above contains "unknown" although a new ServiceResult starts with
             // that state: it can be an initial value but cannot be set. For the job status,
             // "unknown" is an accepted text.
             return r.service ? &r.service->currentState : nullptr;
         },
         [](const KyResult& r) { return !r.service; }},
        {"setAvailableDiskSpaceUnit", &KyResult::setAvailableDiskSpaceUnit, storageUnits,
         {"bytes", "Byte", ""},
         [](const KyResult& r) -> const std::string* {
             // Null while either the system section or its disk space measure is absent.
             return r.system && r.system->availableDiskSpace ? &r.system->availableDiskSpace->unit
                                                             : nullptr;
         },
         [](const KyResult& r) {
             // A refused unit still leaves the system section and the measure behind, with the
             // default unit "byte". The refusal is therefore visible in the return value and the
             // unchanged unit, not in a missing object.
             return r.system && r.system->availableDiskSpace &&
                    r.system->availableDiskSpace->unit == "byte";
         }},
        {"setAvailableMemoryUnit", &KyResult::setAvailableMemoryUnit, storageUnits,
         {"bytes", "KB"},
         [](const KyResult& r) -> const std::string* {
             return r.system && r.system->availableMemory ? &r.system->availableMemory->unit
                                                          : nullptr;
         },
         [](const KyResult& r) {
             // Same outcome as for disk space: the measure is created first and keeps "byte" when
             // the unit is refused.
             return r.system && r.system->availableMemory &&
                    r.system->availableMemory->unit == "byte";
         }},
        {"setAvailableCPUSpeedUnit", &KyResult::setAvailableCPUSpeedUnit, speedUnits,
         {"Hz", "hertzs"},
         [](const KyResult& r) -> const std::string* {
             return r.system && r.system->availableCPUSpeed ? &r.system->availableCPUSpeed->unit
                                                            : nullptr;
         },
         [](const KyResult& r) {
             // The default for speeds is "hertz", so a refused "Hz" leaves "hertz" in place.
             return r.system && r.system->availableCPUSpeed &&
                    r.system->availableCPUSpeed->unit == "hertz";
         }},
        {"setUsedDiskSpaceUnit", &KyResult::setUsedDiskSpaceUnit, storageUnits, {"bytes", ""},
         [](const KyResult& r) -> const std::string* {
             // The setters for used amounts check the unit first. A refusal leaves no job section
             // at all, in contrast to the setters for available amounts above.
             return r.job && r.job->usedDiskSpace ? &r.job->usedDiskSpace->unit : nullptr;
         },
         [](const KyResult& r) { return !r.job; }},
        {"setUsedMemoryUnit", &KyResult::setUsedMemoryUnit, storageUnits, {"Megabyte"},
         [](const KyResult& r) -> const std::string* {
             return r.job && r.job->usedMemory ? &r.job->usedMemory->unit : nullptr;
         },
         [](const KyResult& r) { return !r.job; }},
        {"setUsedCPUSpeedUnit", &KyResult::setUsedCPUSpeedUnit, speedUnits, {"flop"},
         [](const KyResult& r) -> const std::string* {
             return r.job && r.job->usedCPUSpeed ? &r.job->usedCPUSpeed->unit : nullptr;
         },
         [](const KyResult& r) { return !r.job; }},
    };
    // Accepted and refused texts are walked separately because they need different evidence: the
    // stored text in one case, the state left behind in the other.
    for (const CheckedTextCase& c : cases) {
        for (const char* text : c.accepted) {
            // Adds the setter and the text to failure messages within this scope; without it a
            // failing row could not be told from the others.
            SCOPED_TRACE(std::string(c.setter) + " accepts " + text);
            KyResult result;
            EXPECT_TRUE((result.*c.set)(text));
            const std::string* stored = c.stored(result);
            // An assertion that ends the test, since the next line follows the pointer.
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(*stored, text);
        }
        for (const char* text : c.refused) {
            SCOPED_TRACE(std::string(c.setter) + " refuses \"" + text + "\"");
            KyResult result;
            EXPECT_FALSE((result.*c.set)(text));
            // Evaluated on a result that has seen only the refused call, so whatever exists here
            // was created by that call.
            EXPECT_TRUE(c.refusalLeft(result));
        }
    }
}

// Covers refusal on a section that already holds a value. The job status setter creates nothing on
// refusal, while the CPU speed setter creates a default measure. Neither may reset what an earlier
// call stored, so "gigahertz" must not fall back to "hertz".
TEST(ResultSections, RefusedTextKeepsTheTextStoredBefore)
{
    KyResult result;
    // If this first call failed, the job section might be null and the reads below would crash,
    // hence ASSERT.
    ASSERT_TRUE(result.setJobStatus("killed"));
    EXPECT_FALSE(result.setJobStatus("walking"));
    EXPECT_EQ(result.job->status, "killed");
    ASSERT_TRUE(result.setAvailableCPUSpeedUnit("gigahertz"));
    EXPECT_FALSE(result.setAvailableCPUSpeedUnit("GHz"));
    EXPECT_EQ(result.system->availableCPUSpeed->unit, "gigahertz");
}

// Each plain text setter files its text in its own member and nowhere else.
struct PlainTextCase {
    const char* setter;
    bool (KyResult::*set)(std::string);
    // Returns a copy and copes with absent sections, so it can be called for any row on any
    // result.
    std::string (*read)(const KyResult&);
};

// Despite its name it gives "<absent>" for a null pointer, not an empty string, which keeps a
// missing holder apart from a holder with an empty text.
const std::string& orEmpty(const std::string* text)
{
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller reads it.
    static const std::string none = "<absent>";
    return text ? *text : none;
}

// Sets one text, then reads the result through the whole table. With 14 rows that makes 196 reads,
// and only the 14 where setter and reader match may give the text back. A setter writing to the
// wrong member, or to two members, fails here.
TEST(ResultSections, PlainTextsAreFiledWhereTheirNamesSay)
{
    const PlainTextCase cases[] = {
        {"setGeneralMessage", &KyResult::setGeneralMessage,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->message : nullptr); }},
        {"setServiceURI", &KyResult::setServiceURI,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->serviceURI : nullptr); }},
        {"setServiceName", &KyResult::setServiceName,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->serviceName : nullptr); }},
        {"setInstanceName", &KyResult::setInstanceName,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->instanceName : nullptr); }},
        {"setJobID", &KyResult::setJobID,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->jobID : nullptr); }},
        {"setSolverInvoked", &KyResult::setSolverInvoked,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->solverInvoked : nullptr); }},
        {"setTimeStamp", &KyResult::setTimeStamp,
         [](const KyResult& r) { return orEmpty(r.general ? &r.general->timeStamp : nullptr); }},
        {"setGeneralStatusDescription", &KyResult::setGeneralStatusDescription,
         [](const KyResult& r) {
             // The description lives in the status, one level below the general section, so both
             // pointers are tested.
             return orEmpty(r.general && r.general->generalStatus
                                ? &r.general->generalStatus->description
                                : nullptr);
         }},
        {"setSystemInformation", &KyResult::setSystemInformation,
         [](const KyResult& r) {
             return orEmpty(r.system ? &r.system->systemInformation : nullptr);
         }},
        {"setTimeServiceStarted", &KyResult::setTimeServiceStarted,
         [](const KyResult& r) {
             return orEmpty(r.service ? &r.service->timeServiceStarted : nullptr);
         }},
        {"setJobSubmitTime", &KyResult::setJobSubmitTime,
         [](const KyResult& r) { return orEmpty(r.job ? &r.job->submitTime : nullptr); }},
        {"setScheduledStartTime", &KyResult::setScheduledStartTime,
         [](const KyResult& r) { return orEmpty(r.job ? &r.job->scheduledStartTime : nullptr); }},
        {"setActualStartTime", &KyResult::setActualStartTime,
         [](const KyResult& r) { return orEmpty(r.job ? &r.job->actualStartTime : nullptr); }},
        {"setJobEndTime", &KyResult::setJobEndTime,
         [](const KyResult& r) { return orEmpty(r.job ? &r.job->endTime : nullptr); }},
    };
    // Neither a default value nor "<absent>", so finding it proves the setter wrote it. The
    // characters after the date must come back unchanged even from the time fields: these setters
    // neither check a date format nor escape markup.
    const std::string text = "2011-02-03T04:05:06-07:00 <&\"'>";
    for (const PlainTextCase& c : cases) {
        SCOPED_TRACE(c.setter);
        KyResult result;
        EXPECT_TRUE((result.*c.set)(text));
        for (const PlainTextCase& other : cases) {
            SCOPED_TRACE(std::string("read back as ") + other.setter);
            // Compares addresses, so a row matches only itself.
            if (&other == &c)
                EXPECT_EQ(other.read(result), text);
            else
                EXPECT_NE(other.read(result), text);
        }
    }
}

// A negative count and a NaN are accepted as they are, so readers of the service section cannot
// assume a valid range.
TEST(ResultSections, ServiceNumbersAreStoredUnchecked)
{
    KyResult result;
    EXPECT_TRUE(result.setCurrentJobCount(-7));
    EXPECT_TRUE(result.setTotalJobsSoFar(12));
    EXPECT_TRUE(result.setServiceUtilization(std::nan("")));
    EXPECT_EQ(result.service->currentJobCount, -7);
    EXPECT_EQ(result.service->totalJobsSoFar, 12);
    // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(result.service->serviceUtilization));
}

// The value and description setters of one measure.
struct MeasureCase {
    const char* measure;
    // A function around the setter rather than a member pointer: the literal 2 inside converts to
    // whatever number type the setter takes, so the rows fit one field type.
    bool (*setValue)(KyResult&);
    bool (*setDescription)(KyResult&);
    // value and description of the measure, or "" when it is absent.
    std::string (*read)(const KyResult&);
};

// A template because the measures are of different classes. The cast to double gives one text
// form: a value of 2 with description "d" becomes "2.000000 d". A measure that exists yields at
// least a number and a space, so the empty string can only mean that it is absent.
template <class M>
std::string measureText(const M* m)
{
    return m ? std::to_string(static_cast<double>(m->value)) + " " + m->description : "";
}

// Both setters of a row act on the same result, and the reading must show both their effects. The
// seven other measures must still be absent, including those in the same section.
TEST(ResultSections, MeasureSettersFillTheirOwnMeasure)
{
    const MeasureCase cases[] = {
        {"availableDiskSpace", [](KyResult& r) { return r.setAvailableDiskSpaceValue(2); },
         [](KyResult& r) { return r.setAvailableDiskSpaceDescription("d"); },
         [](const KyResult& r) { return measureText(r.system ? r.system->availableDiskSpace : nullptr); }},
        {"availableMemory", [](KyResult& r) { return r.setAvailableMemoryValue(2); },
         [](KyResult& r) { return r.setAvailableMemoryDescription("d"); },
         [](const KyResult& r) { return measureText(r.system ? r.system->availableMemory : nullptr); }},
        {"availableCPUSpeed", [](KyResult& r) { return r.setAvailableCPUSpeedValue(2); },
         [](KyResult& r) { return r.setAvailableCPUSpeedDescription("d"); },
         [](const KyResult& r) { return measureText(r.system ? r.system->availableCPUSpeed : nullptr); }},
        {"availableCPUNumber", [](KyResult& r) { return r.setAvailableCPUNumberValue(2); },
         [](KyResult& r) { return r.setAvailableCPUNumberDescription("d"); },
         [](const KyResult& r) { return measureText(r.system ? r.system->availableCPUNumber : nullptr); }},
        {"usedDiskSpace", [](KyResult& r) { return r.setUsedDiskSpaceValue(2); },
         [](KyResult& r) { return r.setUsedDiskSpaceDescription("d"); },
         [](const KyResult& r) { return measureText(r.job ? r.job->usedDiskSpace : nullptr); }},
        {"usedMemory", [](KyResult& r) { return r.setUsedMemoryValue(2); },
         [](KyResult& r) { return r.setUsedMemoryDescription("d"); },
         [](const KyResult& r) { return measureText(r.job ? r.job->usedMemory : nullptr); }},
        {"usedCPUSpeed", [](KyResult& r) { return r.setUsedCPUSpeedValue(2); },
         [](KyResult& r) { return r.setUsedCPUSpeedDescription("d"); },
         [](const KyResult& r) { return measureText(r.job ? r.job->usedCPUSpeed : nullptr); }},
        {"usedCPUNumber", [](KyResult& r) { return r.setUsedCPUNumberValue(2); },
         [](KyResult& r) { return r.setUsedCPUNumberDescription("d"); },
         [](const KyResult& r) { return measureText(r.job ? r.job->usedCPUNumber : nullptr); }},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.measure);
        KyResult result;
        EXPECT_TRUE(c.setValue(result));
        // Runs after the value setter and must reuse the measure that one made; a fresh measure
        // would lose the 2 and show 0.000000.
        EXPECT_TRUE(c.setDescription(result));
        for (const MeasureCase& other : cases) {
            SCOPED_TRACE(std::string("read as ") + other.measure);
            // The row's own measure must read "2.000000 d". For the others even a default measure
            // would fail, as its text would not be empty.
            EXPECT_EQ(other.read(result), &other == &c ? std::to_string(2.0) + " d" : "");
        }
    }
}

// Follows one result through refusals before and after the list is made, so the order of the calls
// matters.
TEST(ResultSections, GeneralSubstatusesAreCountedOnce)
{
    KyResult result;
    // A negative count is turned down before the general section is created, as the next line
    // shows.
    EXPECT_FALSE(result.setNumberOfGeneralSubstatuses(-1));
    EXPECT_EQ(result.general, nullptr);
    // With no list, index 0 is out of range, yet the attempt leaves the general section behind.
    EXPECT_FALSE(result.setGeneralSubstatusName(0, "a"));
    EXPECT_NE(result.general, nullptr);

    ASSERT_TRUE(result.setNumberOfGeneralSubstatuses(2));
    // The count can be set once; a second call is refused and the two entries stay as they are.
    EXPECT_FALSE(result.setNumberOfGeneralSubstatuses(3));
    EXPECT_EQ(result.general->generalStatus->numberOfSubstatuses, 2);
    EXPECT_TRUE(result.setGeneralSubstatusName(1, "limit"));
    EXPECT_TRUE(result.setGeneralSubstatusDescription(1, "time limit"));
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(result.setGeneralSubstatusName(2, "x"));
    EXPECT_FALSE(result.setGeneralSubstatusDescription(-1, "x"));
    EXPECT_EQ(result.general->generalStatus->substatus[1]->name, "limit");
    EXPECT_EQ(result.general->generalStatus->substatus[1]->description, "time limit");
    // Setting the count creates the entries themselves, so the one not filled can be read and has
    // an empty name.
    EXPECT_EQ(result.general->generalStatus->substatus[0]->name, "");
}

TEST(ResultSections, GeneralStatusIsReplacedWithoutLeakingTheOldOne)
{
    KyResult result;
    // Creates a status first, so that the call below has an old one to replace.
    ASSERT_TRUE(result.setGeneralStatusType("normal"));
    // Ownership passes to the result with setGeneralStatus, so the test must not delete it.
    GeneralStatus* given = new GeneralStatus();
    given->type = "warning";
    EXPECT_TRUE(result.setGeneralStatus(given));
    EXPECT_TRUE(result.setGeneralStatus(given));  // the same status again stays owned once
    EXPECT_EQ(result.general->generalStatus, given);
    // Reads through the pointer after it was set twice. Had the second call deleted its own
    // argument as the old status, this would touch freed memory.
    EXPECT_EQ(result.general->generalStatus->type, "warning");
}

// The four operations of one section's other results.
struct OtherResultsCase {
    const char* section;
    bool (KyResult::*setNumber)(int);
    bool (KyResult::*setName)(int, std::string);
    bool (KyResult::*setValue)(int, std::string);
    bool (KyResult::*setDescription)(int, std::string);
    // Null while either the section or its list is absent.
    OtherResults* (*others)(const KyResult&);
    bool (*sectionExists)(const KyResult&);
    // What a refused negative count leaves behind: true if the section and an empty list exist
    // afterwards, false if the section stays null. Only the service row has false.
    bool negativeCountCreatesSection;
};

// Runs the same script on the four sections, which behave alike except for what a negative count
// creates.
TEST(ResultSections, OtherResultsOfEachSection)
{
    const OtherResultsCase cases[] = {
        {"general", &KyResult::setNumberOfOtherGeneralResults, &KyResult::setOtherGeneralResultName,
         &KyResult::setOtherGeneralResultValue, &KyResult::setOtherGeneralResultDescription,
         [](const KyResult& r) { return r.general ? r.general->otherResults : nullptr; },
         [](const KyResult& r) { return r.general != nullptr; }, true},
        {"system", &KyResult::setNumberOfOtherSystemResults, &KyResult::setOtherSystemResultName,
         &KyResult::setOtherSystemResultValue, &KyResult::setOtherSystemResultDescription,
         [](const KyResult& r) { return r.system ? r.system->otherResults : nullptr; },
         [](const KyResult& r) { return r.system != nullptr; }, true},
        {"service", &KyResult::setNumberOfOtherServiceResults, &KyResult::setOtherServiceResultName,
         &KyResult::setOtherServiceResultValue, &KyResult::setOtherServiceResultDescription,
         [](const KyResult& r) { return r.service ? r.service->otherResults : nullptr; },
         [](const KyResult& r) { return r.service != nullptr; }, false},
        {"job", &KyResult::setNumberOfOtherJobResults, &KyResult::setOtherJobResultName,
         &KyResult::setOtherJobResultValue, &KyResult::setOtherJobResultDescription,
         [](const KyResult& r) { return r.job ? r.job->otherResults : nullptr; },
         [](const KyResult& r) { return r.job != nullptr; }, true},
    };
    for (const OtherResultsCase& c : cases) {
        SCOPED_TRACE(c.section);
        {
            // Naming an entry before a count is set fails, but the section has been created by
            // then.
            KyResult result;
            EXPECT_FALSE((result.*c.setName)(0, "a"));
            EXPECT_TRUE(c.sectionExists(result));
        }
        {
            KyResult result;
            EXPECT_FALSE((result.*c.setNumber)(-1));
            EXPECT_EQ(c.sectionExists(result), c.negativeCountCreatesSection);
            if (c.negativeCountCreatesSection) {
                ASSERT_NE(c.others(result), nullptr);
                // The list object is there but holds no entries, so the refused -1 was not stored.
                EXPECT_EQ(c.others(result)->numberOfOtherResults, 0);
            }
        }
        // A new result, because a section left over from the refused calls could influence the
        // normal course tested here.
        KyResult result;
        EXPECT_TRUE((result.*c.setNumber)(2));
        // The count is fixed after the first success; even the same number again is refused.
        EXPECT_FALSE((result.*c.setNumber)(2));
        EXPECT_TRUE((result.*c.setName)(1, "n"));
        EXPECT_TRUE((result.*c.setValue)(1, "v"));
        EXPECT_TRUE((result.*c.setDescription)(1, "d"));
        // Checks both ends of the range: 2 is one past the last entry, and -1 below lies before
        // the first.
        EXPECT_FALSE((result.*c.setName)(2, "x"));
        EXPECT_FALSE((result.*c.setValue)(-1, "x"));
        const OtherResults* others = c.others(result);
        ASSERT_NE(others, nullptr);
        EXPECT_EQ(others->numberOfOtherResults, 2);
        EXPECT_EQ(others->other[1]->name, "n");
        EXPECT_EQ(others->other[1]->value, "v");
        EXPECT_EQ(others->other[1]->description, "d");
        // Filling entry 1 must leave its neighbour at the default.
        EXPECT_EQ(others->other[0]->name, "");
    }
}

// Lists the types in order, so one comparison checks both the length and the sequence of the time
// list. A missing job or timing section gives an empty list.
std::vector<std::string> timeTypes(const KyResult& result)
{
    std::vector<std::string> types;
    const TimingInformation* timing = result.job ? result.job->timingInformation : nullptr;
    // The test of timing sits in the loop condition, so a null pointer ends the loop before its
    // count is read.
    for (int i = 0; timing && i < timing->numberOfTimes; ++i) types.push_back(timing->time[i]->type);
    return types;
}

// The first call creates the job section and its time list, the second appends. The fixed texts
// equal the defaults of TimeMeasurement.
TEST(ResultSections, SetTimeAppendsElapsedTotalSeconds)
{
    KyResult result;
    EXPECT_TRUE(result.setTime(2.5));
    EXPECT_TRUE(result.setTime(4));
    const TimingInformation* timing = result.job->timingInformation;
    // Stops the test if an entry is missing, since both are read by index below.
    ASSERT_EQ(timing->numberOfTimes, 2);
    const TimeMeasurement* first = timing->time[0];
    EXPECT_EQ(first->type, "elapsedTime");
    EXPECT_EQ(first->category, "total");
    EXPECT_EQ(first->unit, "second");
    EXPECT_EQ(first->description, "");
    EXPECT_EQ(first->value, 2.5);
    EXPECT_EQ(timing->time[1]->value, 4);
}

// Appending differs from setTimingInformation in two ways: a bad unit throws instead of returning
// false, and type and category are taken as they come.
TEST(ResultSections, AddTimingInformationChecksOnlyTheUnit)
{
    KyResult result;
    try {
        // "seconds" is the plural of an accepted unit, so a loose comparison would let it pass.
        result.addTimingInformation("elapsedTime", "total", "seconds", "", 1);
        ADD_FAILURE() << "an unknown unit must fail";
    } catch (const ErrorClass& e) {
        EXPECT_EQ(e.message, "Invalid unit of time in addTimingInformation()");
    }
    // The unit is checked before anything is created, so the failed call leaves no job section.
    EXPECT_EQ(result.job, nullptr);
    EXPECT_TRUE(result.addTimingInformation("dinner", "dessert", "hour", "long", 2));
    EXPECT_EQ(timeTypes(result), std::vector<std::string>{"dinner"});
    EXPECT_EQ(result.job->timingInformation->time[0]->category, "dessert");
}

TEST(ResultSections, SetTimingInformationChecksUnitTypeAndCategory)
{
    {
        KyResult result;
        // The arguments are valid apart from the index: no count has been set, so entry 0 does not
        // exist.
        EXPECT_FALSE(result.setTimingInformation(0, "cpuTime", "input", "tick", "", 1));
        EXPECT_NE(result.job, nullptr);  // created before the missing list is found
    }
    struct Case {
        const char* type;
        const char* category;
        const char* unit;
        bool accepted;
    };
    // A rejected row spoils exactly one of unit, type and category, which shows that they are
    // checked separately. "Input" shows that case matters.
    const Case cases[] = {
        {"cpuTime", "preprocessing", "millisecond", true},
        {"other", "other", "year", true},
        {"cpuTime", "input", "seconds", false},
        {"dinnerTime", "input", "second", false},
        {"cpuTime", "Input", "second", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.category + "/" + c.unit);
        KyResult result;
        // Makes two default entries, so the entry at index 1 can be inspected whether or not the
        // call below succeeds.
        ASSERT_TRUE(result.setNumberOfTimes(2));
        EXPECT_EQ(result.setTimingInformation(1, c.type, c.category, c.unit, "d", 3), c.accepted);
        const TimeMeasurement* entry = result.job->timingInformation->time[1];
        // A refused call must change nothing: the type stays "elapsedTime" and the value 0, even
        // when only the unit was wrong.
        EXPECT_EQ(entry->type, c.accepted ? c.type : "elapsedTime");
        EXPECT_EQ(entry->value, c.accepted ? 3 : 0);
        // Valid texts with index 2 in a list of two, so only the range check can refuse it.
        EXPECT_FALSE(result.setTimingInformation(2, "cpuTime", "input", "second", "", 1));
    }
}

// Contrasts the two ways to set the length: setTimeNumber resizes and keeps entries,
// setNumberOfTimes starts over. After either one, the count must match the array, or the next
// append would write to the wrong place.
TEST(ResultSections, TimeCountsKeepTheListInStep)
{
    KyResult result;
    // Both refuse a negative length before the job section is created.
    EXPECT_FALSE(result.setNumberOfTimes(-1));
    EXPECT_FALSE(result.setTimeNumber(-1));
    EXPECT_EQ(result.job, nullptr);

    ASSERT_TRUE(result.setTime(1));
    ASSERT_TRUE(result.addTimingInformation("cpuTime", "total", "second", "", 2));
    // setTimeNumber keeps the entries it can and makes the missing ones.
    EXPECT_TRUE(result.setTimeNumber(3));
    // The two stored entries survive and the third is a default one, hence "elapsedTime" at the
    // end.
    EXPECT_EQ(timeTypes(result), (std::vector<std::string>{"elapsedTime", "cpuTime", "elapsedTime"}));
    EXPECT_TRUE(result.setTimeNumber(1));
    EXPECT_EQ(timeTypes(result), std::vector<std::string>{"elapsedTime"});
    // After shrinking to one entry, the new one must land at index 1, right behind the entry kept.
    EXPECT_TRUE(result.setTime(5));
    EXPECT_EQ(result.job->timingInformation->time[1]->value, 5);
    // setNumberOfTimes replaces the list by default entries.
    EXPECT_TRUE(result.setNumberOfTimes(2));
    // The 1 stored by the first setTime is gone, which shows that old entries are not carried
    // over.
    EXPECT_EQ(result.job->timingInformation->time[0]->value, 0);
    EXPECT_TRUE(result.setNumberOfTimes(0));
    EXPECT_EQ(result.job->timingInformation->numberOfTimes, 0);
    // An empty list has a null array, so the count has to be looked at before the array is used.
    EXPECT_EQ(result.job->timingInformation->time, nullptr);
    // Appending has to work from a null array as well, not only from a filled one.
    EXPECT_TRUE(result.setTime(6));
    EXPECT_EQ(timeTypes(result), std::vector<std::string>{"elapsedTime"});
}

TEST(ResultSections, HeaderTakesAllFiveTexts)
{
    KyResult result;
    EXPECT_TRUE(result.setResultHeader("n", "s", "d", "f", "l"));
    // A second call replaces the whole header. Empty arguments overwrite as well: the source goes
    // from "s" to "" and does not keep its old text.
    EXPECT_TRUE(result.setResultHeader("n2", "", "", "", "l2"));
    EXPECT_EQ(result.resultHeader->name, "n2");
    EXPECT_EQ(result.resultHeader->source, "");
    EXPECT_EQ(result.resultHeader->licence, "l2");
}

}  // namespace
