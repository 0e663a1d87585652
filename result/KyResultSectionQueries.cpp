// Queries of the general, system, service and job sections and of the
// solver outputs.
#include <limits>

#include "foundation/KyErrorClass.h"
#include "result/KyResult.h"
#include "result/KyResultLookup.h"

namespace {

// Answers read-only questions about the general, system, service and job sections and the solver
// outputs by walking pointers from KyResult down to one nested field. A missing link on the way is
// not an error: text comes back empty, counts come back as -1, and numbers get a marker that
// depends on the getter. The helpers in the anonymous namespace hold this null handling, so most
// getters only name a section and a field. Getters that take an index pass on their own name
// through __func__, because inside a helper it would name the helper. Nothing is cached, so a
// getter sees the structure as it is at the call.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// part->*field, or absent without the part.
template <class Part, class T>
T fieldOf(const Part* part, T Part::*field, T absent)
{
    // T is deduced from both field and absent, so the two types must agree exactly. That is why
    // text getters pass std::string(); a plain "" would make the deduction conflict and fail to
    // compile.
    return part ? part->*field : absent;
}

// Works for disk space, memory and CPU speed alike, as it needs no more than a unit member. A
// missing measure and a measure with an empty unit give the same answer.
template <class Measure>
std::string unitOf(const Measure* measure)
{
    return measure ? measure->unit : "";
}

// Also used for CPUNumber, which the getters here never ask for a unit.
template <class Measure>
std::string descriptionOf(const Measure* measure)
{
    return measure ? measure->description : "";
}

// The marker for a missing measure is -1.0, so a caller has to test for it before doing arithmetic
// with the result.
template <class Measure>
double valueOf(const Measure* measure)
{
    return measure ? measure->value : -1.0;
}

// Both overloads fit a CPUNumber pointer equally well, and the non-template one wins such a tie.
// The CPU count therefore stays an int instead of passing through double.
int valueOf(const CPUNumber* number)
{
    return number ? number->value : -1;
}

// Null stands for a missing section as well as for a section without other results; callers cannot
// tell the two apart.
template <class Section>
const OtherResults* othersOf(const Section* section)
{
    return section ? section->otherResults : nullptr;
}

// -1 means there is no block at all, while 0 is the stored count of an empty one.
int otherCount(const OtherResults* others)
{
    return others ? others->numberOfOtherResults : -1;
}

std::string otherField(const OtherResults* others, int idx, std::string OtherResult::*field,
                       const char* routine)
{
    // Without a block the index is not looked at: idx 99 then yields "", whereas with a block of
    // two entries the same idx goes to checkedEntry.
    if (!others) return "";
    const OtherResult* entry =
        checkedEntry(others->other, others->numberOfOtherResults, idx, "idx", routine);
    return entry ? entry->*field : "";
}

// Field of a TimeMeasurement or of its TimeSpan base.
template <class T, class Holder>
T timeField(const JobResult* job, int idx, T Holder::*field, T absent, const char* routine)
{
    const TimingInformation* timing = job ? job->timingInformation : nullptr;
    // As in otherField, absent timing information answers before idx is examined.
    if (!timing) return absent;
    const TimeMeasurement* entry = checkedEntry(timing->time, timing->numberOfTimes, idx, "idx", routine);
    // The pointer to an inherited member has the base class in its type, even when written
    // &TimeMeasurement::value. Holder is therefore deduced apart from the entry type, and ->*
    // converts the entry to that base.
    return entry ? entry->*field : absent;
}

// Joins the two null steps, so getNumberOfSolverOutputs, solverOutputAt and getSolverOutputItem
// share one test.
const OtherSolverOutput* solverOutputsOf(const OptimizationResult* optimization)
{
    return optimization ? optimization->otherSolverOutput : nullptr;
}

// Returns null without looking at otherIdx when there is no list. The word is the index name
// handed to checkedEntry for its error text.
const SolverOutput* solverOutputAt(const OptimizationResult* optimization, int otherIdx,
                                   const char* word, const char* routine)
{
    const OtherSolverOutput* outputs = solverOutputsOf(optimization);
    if (!outputs) return nullptr;
    return checkedEntry(outputs->solverOutput, outputs->numberOfSolverOutputs, otherIdx, word, routine);
}

// The caller picks absent to suit the field: an empty string for texts, -1 for numberOfItems.
template <class T>
T solverOutputField(const OptimizationResult* optimization, int otherIdx, T SolverOutput::*field,
                    T absent, const char* routine)
{
    const SolverOutput* output = solverOutputAt(optimization, otherIdx, "otherIdx", routine);
    return output ? output->*field : absent;
}

}  // namespace

// ---- General section

GeneralStatus* KyResult::getGeneralStatus() const
{
    // Hands out the stored object itself, not a copy, so a change made through the pointer shows
    // up in the getters below. May be null.
    return general ? general->generalStatus : nullptr;
}

std::string KyResult::getGeneralStatusType() const
{
    return fieldOf(getGeneralStatus(), &GeneralStatus::type, std::string());
}

std::string KyResult::getGeneralStatusDescription() const
{
    return fieldOf(getGeneralStatus(), &GeneralStatus::description, std::string());
}

// Gives -1 without a status and 0 for a status without substatuses; a loop counting up from 0 runs
// zero times in both cases.
int KyResult::getNumberOfGeneralSubstatuses() const
{
    return fieldOf(getGeneralStatus(), &GeneralStatus::numberOfSubstatuses, -1);
}

std::string KyResult::getGeneralSubstatusName(int idx) const
{
    const GeneralStatus* status = getGeneralStatus();
    // With no status every idx yields "", so an index error can arise only once a status exists.
    if (!status) return "";
    const GeneralSubstatus* substatus =
        checkedEntry(status->substatus, status->numberOfSubstatuses, idx, "idx", __func__);
    // fieldOf also covers a null substatus coming back from checkedEntry.
    return fieldOf(substatus, &GeneralSubstatus::name, std::string());
}

std::string KyResult::getGeneralSubstatusDescription(int idx) const
{
    const GeneralStatus* status = getGeneralStatus();
    if (!status) return "";
    const GeneralSubstatus* substatus =
        checkedEntry(status->substatus, status->numberOfSubstatuses, idx, "idx", __func__);
    return fieldOf(substatus, &GeneralSubstatus::description, std::string());
}

// For this group of texts, a missing general section and a field that was left empty look the same
// to the caller.
std::string KyResult::getGeneralMessage() const { return fieldOf(general, &GeneralResult::message, std::string()); }
std::string KyResult::getServiceURI() const { return fieldOf(general, &GeneralResult::serviceURI, std::string()); }
std::string KyResult::getServiceName() const { return fieldOf(general, &GeneralResult::serviceName, std::string()); }
std::string KyResult::getInstanceName() const { return fieldOf(general, &GeneralResult::instanceName, std::string()); }
std::string KyResult::getJobID() const { return fieldOf(general, &GeneralResult::jobID, std::string()); }
std::string KyResult::getSolverInvoked() const { return fieldOf(general, &GeneralResult::solverInvoked, std::string()); }
std::string KyResult::getTimeStamp() const { return fieldOf(general, &GeneralResult::timeStamp, std::string()); }

int KyResult::getNumberOfOtherGeneralResults() const { return otherCount(othersOf(general)); }

std::string KyResult::getOtherGeneralResultName(int idx) const
{
    return otherField(othersOf(general), idx, &OtherResult::name, __func__);
}

std::string KyResult::getOtherGeneralResultValue(int idx) const
{
    return otherField(othersOf(general), idx, &OtherResult::value, __func__);
}

std::string KyResult::getOtherGeneralResultDescription(int idx) const
{
    return otherField(othersOf(general), idx, &OtherResult::description, __func__);
}

// ---- System section

std::string KyResult::getSystemInformation() const
{
    return fieldOf(system, &SystemResult::systemInformation, std::string());
}

// Two links may be null here: the conditional covers the section, and the helper covers the
// measure inside it. The other measure getters follow the same pattern.
std::string KyResult::getAvailableDiskSpaceUnit() const { return unitOf(system ? system->availableDiskSpace : nullptr); }
std::string KyResult::getAvailableDiskSpaceDescription() const { return descriptionOf(system ? system->availableDiskSpace : nullptr); }
double KyResult::getAvailableDiskSpaceValue() const { return valueOf(system ? system->availableDiskSpace : nullptr); }
std::string KyResult::getAvailableMemoryUnit() const { return unitOf(system ? system->availableMemory : nullptr); }
std::string KyResult::getAvailableMemoryDescription() const { return descriptionOf(system ? system->availableMemory : nullptr); }
double KyResult::getAvailableMemoryValue() const { return valueOf(system ? system->availableMemory : nullptr); }
std::string KyResult::getAvailableCPUSpeedUnit() const { return unitOf(system ? system->availableCPUSpeed : nullptr); }
std::string KyResult::getAvailableCPUSpeedDescription() const { return descriptionOf(system ? system->availableCPUSpeed : nullptr); }
double KyResult::getAvailableCPUSpeedValue() const { return valueOf(system ? system->availableCPUSpeed : nullptr); }
std::string KyResult::getAvailableCPUNumberDescription() const { return descriptionOf(system ? system->availableCPUNumber : nullptr); }
// Resolves to the int overload of valueOf, so the marker is -1 rather than -1.0.
int KyResult::getAvailableCPUNumberValue() const { return valueOf(system ? system->availableCPUNumber : nullptr); }

int KyResult::getNumberOfOtherSystemResults() const { return otherCount(othersOf(system)); }

std::string KyResult::getOtherSystemResultName(int idx) const
{
    return otherField(othersOf(system), idx, &OtherResult::name, __func__);
}

std::string KyResult::getOtherSystemResultValue(int idx) const
{
    return otherField(othersOf(system), idx, &OtherResult::value, __func__);
}

std::string KyResult::getOtherSystemResultDescription(int idx) const
{
    return otherField(othersOf(system), idx, &OtherResult::description, __func__);
}

// ---- Service section

std::string KyResult::getCurrentState() const { return fieldOf(service, &ServiceResult::currentState, std::string()); }
// -1 says that the service section is missing; 0 is a genuine count.
int KyResult::getCurrentJobCount() const { return fieldOf(service, &ServiceResult::currentJobCount, -1); }
int KyResult::getTotalJobsSoFar() const { return fieldOf(service, &ServiceResult::totalJobsSoFar, -1); }
std::string KyResult::getTimeServiceStarted() const { return fieldOf(service, &ServiceResult::timeServiceStarted, std::string()); }
// A missing section gives -1.0, which keeps it apart from a utilization of 0.0.
double KyResult::getServiceUtilization() const { return fieldOf(service, &ServiceResult::serviceUtilization, -1.0); }

int KyResult::getNumberOfOtherServiceResults() const { return otherCount(othersOf(service)); }

std::string KyResult::getOtherServiceResultName(int idx) const
{
    return otherField(othersOf(service), idx, &OtherResult::name, __func__);
}

std::string KyResult::getOtherServiceResultValue(int idx) const
{
    return otherField(othersOf(service), idx, &OtherResult::value, __func__);
}

std::string KyResult::getOtherServiceResultDescription(int idx) const
{
    return otherField(othersOf(service), idx, &OtherResult::description, __func__);
}

// ---- Job section

std::string KyResult::getJobStatus() const { return fieldOf(job, &JobResult::status, std::string()); }
// The times in this group are returned as the stored text, with no parsing or conversion.
std::string KyResult::getJobSubmitTime() const { return fieldOf(job, &JobResult::submitTime, std::string()); }
std::string KyResult::getScheduledStartTime() const { return fieldOf(job, &JobResult::scheduledStartTime, std::string()); }
std::string KyResult::getActualStartTime() const { return fieldOf(job, &JobResult::actualStartTime, std::string()); }
std::string KyResult::getJobEndTime() const { return fieldOf(job, &JobResult::endTime, std::string()); }

int KyResult::getNumberOfTimes() const
{
    // The conditional handles a missing job and fieldOf handles missing timing information; both
    // end in -1.
    return fieldOf(job ? job->timingInformation : nullptr, &TimingInformation::numberOfTimes, -1);
}

// A second name for getNumberOfTimes, with the same -1 when timing is absent.
int KyResult::getTimeNumber() const
{
    return getNumberOfTimes();
}

double KyResult::getTimeValue() const
{
    const TimingInformation* timing = job ? job->timingInformation : nullptr;
    // The order matters: time[0] may be read only after the timing object, a positive count and
    // the array are known to exist.
    if (!timing || timing->numberOfTimes <= 0 || !timing->time || !timing->time[0]) return 0.0;
    return timing->time[0]->value;
}

std::string KyResult::getTimingInfoUnit(int idx) const
{
    return timeField(job, idx, &TimeMeasurement::unit, std::string(), __func__);
}

std::string KyResult::getTimingInfoType(int idx) const
{
    return timeField(job, idx, &TimeMeasurement::type, std::string(), __func__);
}

std::string KyResult::getTimingInfoCategory(int idx) const
{
    return timeField(job, idx, &TimeMeasurement::category, std::string(), __func__);
}

std::string KyResult::getTimingInfoDescription(int idx) const
{
    return timeField(job, idx, &TimeMeasurement::description, std::string(), __func__);
}

// NaN marks a missing time and compares unequal even to itself, so callers must test for it with
// std::isnan rather than ==.
double KyResult::getTimingInfoValue(int idx) const
{
    return timeField(job, idx, &TimeMeasurement::value, kNaN, __func__);
}

// The used resources follow the rules of the available ones in the system section: empty text or a
// negative marker when the job or the measure is missing.
std::string KyResult::getUsedDiskSpaceUnit() const { return unitOf(job ? job->usedDiskSpace : nullptr); }
std::string KyResult::getUsedDiskSpaceDescription() const { return descriptionOf(job ? job->usedDiskSpace : nullptr); }
double KyResult::getUsedDiskSpaceValue() const { return valueOf(job ? job->usedDiskSpace : nullptr); }
std::string KyResult::getUsedMemoryUnit() const { return unitOf(job ? job->usedMemory : nullptr); }
std::string KyResult::getUsedMemoryDescription() const { return descriptionOf(job ? job->usedMemory : nullptr); }
double KyResult::getUsedMemoryValue() const { return valueOf(job ? job->usedMemory : nullptr); }
std::string KyResult::getUsedCPUSpeedUnit() const { return unitOf(job ? job->usedCPUSpeed : nullptr); }
std::string KyResult::getUsedCPUSpeedDescription() const { return descriptionOf(job ? job->usedCPUSpeed : nullptr); }
double KyResult::getUsedCPUSpeedValue() const { return valueOf(job ? job->usedCPUSpeed : nullptr); }
std::string KyResult::getUsedCPUNumberDescription() const { return descriptionOf(job ? job->usedCPUNumber : nullptr); }
int KyResult::getUsedCPUNumberValue() const { return valueOf(job ? job->usedCPUNumber : nullptr); }

int KyResult::getNumberOfOtherJobResults() const { return otherCount(othersOf(job)); }

std::string KyResult::getOtherJobResultName(int idx) const
{
    return otherField(othersOf(job), idx, &OtherResult::name, __func__);
}

std::string KyResult::getOtherJobResultValue(int idx) const
{
    return otherField(othersOf(job), idx, &OtherResult::value, __func__);
}

std::string KyResult::getOtherJobResultDescription(int idx) const
{
    return otherField(othersOf(job), idx, &OtherResult::description, __func__);
}

// ---- Solver outputs of the optimization section

int KyResult::getNumberOfSolverOutputs() const
{
    // -1 means no solver output block; 0 is an existing but empty list.
    return fieldOf(solverOutputsOf(optimization), &OtherSolverOutput::numberOfSolverOutputs, -1);
}

std::string KyResult::getSolverOutputName(int otherIdx) const
{
    return solverOutputField(optimization, otherIdx, &SolverOutput::name, std::string(), __func__);
}

std::string KyResult::getSolverOutputCategory(int otherIdx) const
{
    return solverOutputField(optimization, otherIdx, &SolverOutput::category, std::string(), __func__);
}

std::string KyResult::getSolverOutputDescription(int otherIdx) const
{
    return solverOutputField(optimization, otherIdx, &SolverOutput::description, std::string(), __func__);
}

// This count is the upper bound that getSolverOutputItem applies to itemIdx.
int KyResult::getSolverOutputNumberOfItems(int otherIdx) const
{
    return solverOutputField(optimization, otherIdx, &SolverOutput::numberOfItems, -1, __func__);
}

// The text for a solver output outside the list has no "()".
std::string KyResult::getSolverOutputItem(int otherIdx, int itemIdx) const
{
    const OtherSolverOutput* outputs = solverOutputsOf(optimization);
    // Without a list neither index is examined and the answer is an empty string.
    if (!outputs) return "";
    // The routine name is spelled out in this text, so renaming the method means editing the
    // literal too.
    if (otherIdx < 0 || otherIdx >= outputs->numberOfSolverOutputs)
        throw ErrorClass("otherIdx is outside of range in routine getSolverOutputItem");
    // A missing array is treated like a null slot, so a valid otherIdx then leads to "" and not to
    // a null dereference.
    const SolverOutput* output = outputs->solverOutput ? outputs->solverOutput[otherIdx] : nullptr;
    if (!output) return "";
    // itemIdx is checked before the item array is tested for null. With numberOfItems at 3, index
    // 3 is reported even if the array is missing, while index 2 then yields "".
    if (itemIdx < 0 || itemIdx >= output->numberOfItems) throwOutOfRange("itemIdx", __func__);
    return output->item ? output->item[itemIdx] : "";
}
