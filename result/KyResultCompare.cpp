// Deep comparison of result documents.
#include "foundation/KyCompare.h"
#include "result/KyResult.h"

namespace {

// Lists that record their array length: positions past it read as absent.
template <class T>
bool sameCappedList(int countA, T* const* a, int capacityA, int countB, T* const* b, int capacityB)
{
    // The counts must match first, because the loop below uses one index for both lists.
    // Capacities are passed in only to bound reads and are never compared, so two lists with equal
    // counts can still match when their arrays were allocated at different lengths. Two zero
    // counts return true without either array being read.
    if (countA != countB) return false;
    for (int i = 0; i < countA; ++i) {
        // An entry is read only when the array exists and the index is inside its recorded length;
        // otherwise the position becomes nullptr. With a count of 3 and a capacity of 2, indexes 0
        // and 1 are read and index 2 yields nullptr instead of reading past the end. A null array
        // makes each position nullptr.
        const T* x = a && i < capacityA ? a[i] : nullptr;
        const T* y = b && i < capacityB ? b[i] : nullptr;
        // Entries are paired by position, not looked up by their idx. Either pointer, or both, may
        // be null here, so samePart has to settle absent entries as well as present ones. The
        // first pair that differs ends the walk.
        if (!samePart(x, y)) return false;
    }
    return true;
}

template <class Entry>
bool sameIndexedValue(const Entry& a, const Entry& b)
{
    // The index must match exactly, while the value goes through sameNumber, which alone decides
    // when two numbers count as the same. Replacing it with == would bypass that rule for the
    // variable, objective, constraint and dual values that share this helper.
    return a.idx == b.idx && sameNumber(a.value, b.value);
}

template <class Entry>
bool sameIndexedText(const Entry& a, const Entry& b)
{
    // The counterpart of sameIndexedValue for entries whose value is compared with plain ==,
    // without the numeric rule.
    return a.idx == b.idx && a.value == b.value;
}

template <class Holder>
bool sameItems(const Holder& a, const Holder& b)
{
    // Only a's item count is handed to sameTexts, so the counts have to be compared before it in
    // the chain. With 2 items against 3, the && stops at the count and neither item array is
    // touched.
    return a.name == b.name && a.category == b.category && a.description == b.description &&
           a.numberOfItems == b.numberOfItems && sameTexts(a.item, b.item, a.numberOfItems);
}

// Name, value, description, the per-index entries and the enumerations of
// an other variable, objective or constraint result.
template <class Other, class Entry>
bool sameOther(const Other& a, const Other& b, int Other::*count, Entry** Other::*entries,
               int Other::*capacity)
{
    // The pointers to members let one body serve classes that name their arrays differently: for a
    // variable result, a.*count reads numberOfVar and a.*entries reads var. The enumeration
    // members are named directly, so a class used here must have them under these exact names.
    // Both lists carry their own capacity and go through the bounded comparison.
    return a.name == b.name && a.value == b.value && a.description == b.description &&
           sameCappedList(a.*count, a.*entries, a.*capacity, b.*count, b.*entries, b.*capacity) &&
           sameCappedList(a.numberOfEnumerations, a.enumeration, a.enumerationCapacity, b.numberOfEnumerations,
                          b.enumeration, b.enumerationCapacity);
}

}  // namespace

// Starts the comparison at the document root; each section then compares its own parts down to
// single entries. A field takes part only if it is named in its class's IsEqual or in a helper
// that it calls, so a newly added field must be listed there too, or differences in it go
// unnoticed.
bool KyResult::IsEqual(const KyResult* that) const
{
    // The null test comes first because the rest of the chain dereferences that. A null argument
    // therefore gives false.
    return that && samePart(general, that->general) && samePart(system, that->system) &&
           samePart(service, that->service) && samePart(job, that->job) &&
           samePart(optimization, that->optimization);
}

bool GeneralResult::IsEqual(const GeneralResult* that) const
{
    // The job ID and time stamp count as content, so two results that agree in everything else but
    // were stamped at different times are unequal.
    return that && message == that->message && serviceURI == that->serviceURI &&
           serviceName == that->serviceName && instanceName == that->instanceName && jobID == that->jobID &&
           solverInvoked == that->solverInvoked && timeStamp == that->timeStamp &&
           samePart(generalStatus, that->generalStatus) && samePart(otherResults, that->otherResults);
}

bool GeneralStatus::IsEqual(const GeneralStatus* that) const
{
    // sameEntries receives a single count for both arrays, so the equality of the two counts must
    // be established earlier in the chain.
    return that && numberOfSubstatuses == that->numberOfSubstatuses && type == that->type &&
           description == that->description && sameEntries(substatus, that->substatus, numberOfSubstatuses);
}

bool GeneralSubstatus::IsEqual(const GeneralSubstatus* that) const
{
    return that && name == that->name && description == that->description;
}

bool SystemResult::IsEqual(const SystemResult* that) const
{
    return that && systemInformation == that->systemInformation &&
           samePart(availableDiskSpace, that->availableDiskSpace) &&
           samePart(availableMemory, that->availableMemory) &&
           samePart(availableCPUSpeed, that->availableCPUSpeed) &&
           samePart(availableCPUNumber, that->availableCPUNumber) && samePart(otherResults, that->otherResults);
}

bool ServiceResult::IsEqual(const ServiceResult* that) const
{
    // Utilization is the one field here compared through sameNumber; the counters and the start
    // time need exact equality.
    return that && currentState == that->currentState && currentJobCount == that->currentJobCount &&
           totalJobsSoFar == that->totalJobsSoFar && timeServiceStarted == that->timeServiceStarted &&
           sameNumber(serviceUtilization, that->serviceUtilization) && samePart(otherResults, that->otherResults);
}

bool JobResult::IsEqual(const JobResult* that) const
{
    return that && status == that->status && submitTime == that->submitTime &&
           scheduledStartTime == that->scheduledStartTime && actualStartTime == that->actualStartTime &&
           endTime == that->endTime && samePart(timingInformation, that->timingInformation) &&
           samePart(usedDiskSpace, that->usedDiskSpace) && samePart(usedMemory, that->usedMemory) &&
           samePart(usedCPUSpeed, that->usedCPUSpeed) && samePart(usedCPUNumber, that->usedCPUNumber) &&
           samePart(otherResults, that->otherResults);
}

bool TimingInformation::IsEqual(const TimingInformation* that) const
{
    // sameList is given both counts, so no separate count test precedes it, unlike the calls to
    // sameEntries.
    return that && sameList(numberOfTimes, time, that->numberOfTimes, that->time);
}

bool TimeMeasurement::IsEqual(const TimeMeasurement* that) const
{
    // The qualified call compares the part inherited from TimeSpan. Without the qualifier the name
    // would resolve to this same method, which would call itself without end.
    return that && type == that->type && category == that->category && description == that->description &&
           TimeSpan::IsEqual(that);
}

bool OtherResults::IsEqual(const OtherResults* that) const
{
    return that && sameList(numberOfOtherResults, other, that->numberOfOtherResults, that->other);
}

bool OtherResult::IsEqual(const OtherResult* that) const
{
    return that && name == that->name && value == that->value && description == that->description;
}

bool OptimizationResult::IsEqual(const OptimizationResult* that) const
{
    // The solution count must be checked before sameEntries, which walks both arrays with this
    // object's count. The variable, objective and constraint counts are compared only as numbers
    // here; the values themselves are reached through each solution.
    return that && numberOfSolutions == that->numberOfSolutions &&
           numberOfVariables == that->numberOfVariables && numberOfObjectives == that->numberOfObjectives &&
           numberOfConstraints == that->numberOfConstraints &&
           sameEntries(solution, that->solution, numberOfSolutions) &&
           samePart(otherSolverOutput, that->otherSolverOutput);
}

bool OptimizationSolution::IsEqual(const OptimizationSolution* that) const
{
    return that && targetObjectiveIdx == that->targetObjectiveIdx &&
           weightedObjectives == that->weightedObjectives && message == that->message &&
           samePart(status, that->status) && samePart(variables, that->variables) &&
           samePart(objectives, that->objectives) && samePart(constraints, that->constraints) &&
           samePart(otherSolutionResults, that->otherSolutionResults);
}

bool OptimizationSolutionStatus::IsEqual(const OptimizationSolutionStatus* that) const
{
    return that && type == that->type && description == that->description &&
           sameList(numberOfSubstatuses, substatus, that->numberOfSubstatuses, that->substatus);
}

bool OptimizationSolutionSubstatus::IsEqual(const OptimizationSolutionSubstatus* that) const
{
    return that && type == that->type && description == that->description;
}

bool VariableSolution::IsEqual(const VariableSolution* that) const
{
    return that &&
           sameList(numberOfOtherVariableResults, other, that->numberOfOtherVariableResults, that->other) &&
           samePart(values, that->values) && samePart(valuesString, that->valuesString) &&
           samePart(basisStatus, that->basisStatus);
}

bool ObjectiveSolution::IsEqual(const ObjectiveSolution* that) const
{
    return that &&
           sameList(numberOfOtherObjectiveResults, other, that->numberOfOtherObjectiveResults, that->other) &&
           samePart(values, that->values) && samePart(basisStatus, that->basisStatus);
}

bool ConstraintSolution::IsEqual(const ConstraintSolution* that) const
{
    return that &&
           sameList(numberOfOtherConstraintResults, other, that->numberOfOtherConstraintResults, that->other) &&
           samePart(values, that->values) && samePart(dualValues, that->dualValues) &&
           samePart(basisStatus, that->basisStatus);
}

bool VariableValues::IsEqual(const VariableValues* that) const
{
    // The recorded array lengths go along with the counts, so a count larger than its array is
    // compared without reading beyond it.
    return that && sameCappedList(numberOfVar, var, varCapacity, that->numberOfVar, that->var, that->varCapacity);
}

bool VariableValuesString::IsEqual(const VariableValuesString* that) const
{
    return that && sameCappedList(numberOfVar, var, varCapacity, that->numberOfVar, that->var, that->varCapacity);
}

bool ObjectiveValues::IsEqual(const ObjectiveValues* that) const
{
    return that && sameCappedList(numberOfObj, obj, objCapacity, that->numberOfObj, that->obj, that->objCapacity);
}

bool DualVariableValues::IsEqual(const DualVariableValues* that) const
{
    return that && sameCappedList(numberOfCon, con, conCapacity, that->numberOfCon, that->con, that->conCapacity);
}

bool ConstraintValues::IsEqual(const ConstraintValues* that) const
{
    return that && sameCappedList(numberOfCon, con, conCapacity, that->numberOfCon, that->con, that->conCapacity);
}

// The null test must stay to the left of &&, since *that is formed only after it passes.
bool VarValue::IsEqual(const VarValue* that) const { return that && sameIndexedValue(*this, *that); }
bool ObjValue::IsEqual(const ObjValue* that) const { return that && sameIndexedValue(*this, *that); }
bool DualVarValue::IsEqual(const DualVarValue* that) const { return that && sameIndexedValue(*this, *that); }
bool ConValue::IsEqual(const ConValue* that) const { return that && sameIndexedValue(*this, *that); }
bool VarValueString::IsEqual(const VarValueString* that) const { return that && sameIndexedText(*this, *that); }
bool OtherVarResult::IsEqual(const OtherVarResult* that) const { return that && sameIndexedText(*this, *that); }
bool OtherObjResult::IsEqual(const OtherObjResult* that) const { return that && sameIndexedText(*this, *that); }
bool OtherConResult::IsEqual(const OtherConResult* that) const { return that && sameIndexedText(*this, *that); }

bool OtherVariableResult::IsEqual(const OtherVariableResult* that) const
{
    // The count and the capacity are both int members, so swapping these two arguments would still
    // compile but would make the capacity drive the loop. Keep the order count, entries, capacity.
    return that && sameOther(*this, *that, &OtherVariableResult::numberOfVar, &OtherVariableResult::var,
                             &OtherVariableResult::varCapacity);
}

bool OtherObjectiveResult::IsEqual(const OtherObjectiveResult* that) const
{
    return that && sameOther(*this, *that, &OtherObjectiveResult::numberOfObj, &OtherObjectiveResult::obj,
                             &OtherObjectiveResult::objCapacity);
}

bool OtherConstraintResult::IsEqual(const OtherConstraintResult* that) const
{
    return that && sameOther(*this, *that, &OtherConstraintResult::numberOfCon, &OtherConstraintResult::con,
                             &OtherConstraintResult::conCapacity);
}

bool OtherSolutionResults::IsEqual(const OtherSolutionResults* that) const
{
    return that && sameList(numberOfOtherSolutionResults, otherSolutionResult, that->numberOfOtherSolutionResults,
                            that->otherSolutionResult);
}

bool OtherSolutionResult::IsEqual(const OtherSolutionResult* that) const
{
    // Shares sameItems with SolverOutput, so a field added to only one of the two classes has to
    // be compared here or there, outside the template.
    return that && sameItems(*this, *that);
}

bool OtherSolverOutput::IsEqual(const OtherSolverOutput* that) const
{
    return that && sameList(numberOfSolverOutputs, solverOutput, that->numberOfSolverOutputs, that->solverOutput);
}

bool SolverOutput::IsEqual(const SolverOutput* that) const
{
    return that && sameItems(*this, *that);
}
