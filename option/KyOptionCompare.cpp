// Deep comparison of option documents.
#include "foundation/KyCompare.h"
#include "option/KyOption.h"

namespace {

// Counts of the optimization section differ only when neither is 0.
bool sameCountOrZero(int a, int b)
{
    // The result is not transitive: 3 matches 0 and 0 matches 5, but 3 does not match 5. A
    // comparison built on this therefore cannot serve to group or deduplicate documents as a true
    // equality could.
    return a == b || a == 0 || b == 0;
}

// Works for an entry type that has an idx and one numeric value. The index must match exactly,
// while the value goes through sameNumber instead of a plain ==, so the rule for equal numbers
// stays in one place.
template <class Entry>
bool sameIndexedValue(const Entry& a, const Entry& b)
{
    return a.idx == b.idx && sameNumber(a.value, b.value);
}

// Unlike sameIndexedValue, this compares the value and both bounds with plain ==, so no numeric
// comparison rule is applied to them.
template <class Entry>
bool sameTextEntry(const Entry& a, const Entry& b)
{
    return a.idx == b.idx && a.value == b.value && a.lbValue == b.lbValue && a.ubValue == b.ubValue;
}

// The unit is compared as it stands and nothing is converted: the same amount given once in one
// unit and once in another counts as different. A differing description is also enough to make two
// measures unequal.
template <class Measure>
bool sameMeasure(const Measure& a, const Measure& b)
{
    return a.unit == b.unit && sameNumber(a.value, b.value) && a.description == b.description;
}

// The texts and entries of an other option over variables, objectives or
// constraints.
template <class Other, class Entry>
bool sameOtherOption(const Other& a, const Other& b, int Other::*count, Entry** Other::*entries)
{
    // For an OtherVariableOption, a.*count reads a.numberOfVar and a.*entries reads a.var.
    // Enumerations are not covered here, so a caller that wants them compared has to add that
    // itself.
    return a.name == b.name && a.value == b.value && a.solver == b.solver && a.category == b.category &&
           a.type == b.type && a.description == b.description && sameList(a.*count, a.*entries, b.*count, b.*entries);
}

}  // namespace

// Entry point for whole documents: the result is true only if all six sections match. The
// comparison is written out by hand at each level, so a member added to a class is ignored until
// it is also added to that class's IsEqual.
bool KyOption::IsEqual(const KyOption* that) const
{
    // The test of that comes first because && stops at the first false operand. A null argument
    // thus gives false before any member is read through it, and the other methods here rely on
    // the same order.
    return that && samePart(optionHeader, that->optionHeader) && samePart(general, that->general) &&
           samePart(system, that->system) && samePart(service, that->service) && samePart(job, that->job) &&
           samePart(optimization, that->optimization);
}

// The login data and the job ID take part too, so two documents that ask for the same work under
// different users or job IDs are unequal. The plain members are compared before the nested parts,
// so a simple difference ends the comparison early.
bool GeneralOption::IsEqual(const GeneralOption* that) const
{
    return that && serviceURI == that->serviceURI && serviceName == that->serviceName &&
           instanceName == that->instanceName && jobID == that->jobID && solverToInvoke == that->solverToInvoke &&
           license == that->license && userName == that->userName && password == that->password &&
           samePart(instanceLocation, that->instanceLocation) && samePart(contact, that->contact) &&
           samePart(otherOptions, that->otherOptions);
}

bool InstanceLocationOption::IsEqual(const InstanceLocationOption* that) const
{
    return that && locationType == that->locationType && value == that->value;
}

bool ContactOption::IsEqual(const ContactOption* that) const
{
    return that && transportType == that->transportType && value == that->value;
}

// Passes each side's count along with its own array, since the two lengths may differ when
// sameList is called.
bool OtherOptions::IsEqual(const OtherOptions* that) const
{
    return that && sameList(numberOfOtherOptions, other, that->numberOfOtherOptions, that->other);
}

bool OtherOption::IsEqual(const OtherOption* that) const
{
    return that && name == that->name && value == that->value && description == that->description;
}

bool SystemOption::IsEqual(const SystemOption* that) const
{
    return that && samePart(minDiskSpace, that->minDiskSpace) && samePart(minMemorySize, that->minMemorySize) &&
           samePart(minCPUSpeed, that->minCPUSpeed) && samePart(minCPUNumber, that->minCPUNumber) &&
           samePart(otherOptions, that->otherOptions);
}

bool ServiceOption::IsEqual(const ServiceOption* that) const
{
    return that && type == that->type && samePart(otherOptions, that->otherOptions);
}

// Each list of paths has its own role and is compared only with the list of the same role. A path
// moved from requiredFiles to filesToDelete, for example, makes the jobs unequal.
bool JobOption::IsEqual(const JobOption* that) const
{
    return that && requestedStartTime == that->requestedStartTime && samePart(maxTime, that->maxTime) &&
           samePart(dependencies, that->dependencies) && samePart(requiredDirectories, that->requiredDirectories) &&
           samePart(requiredFiles, that->requiredFiles) && samePart(directoriesToMake, that->directoriesToMake) &&
           samePart(filesToMake, that->filesToMake) &&
           samePart(inputDirectoriesToMove, that->inputDirectoriesToMove) &&
           samePart(inputFilesToMove, that->inputFilesToMove) &&
           samePart(outputFilesToMove, that->outputFilesToMove) &&
           samePart(outputDirectoriesToMove, that->outputDirectoriesToMove) &&
           samePart(filesToDelete, that->filesToDelete) && samePart(directoriesToDelete, that->directoriesToDelete) &&
           samePart(processesToKill, that->processesToKill) && samePart(otherOptions, that->otherOptions);
}

bool JobDependencies::IsEqual(const JobDependencies* that) const
{
    // sameTexts receives a single length for both arrays, so the counts must be compared first.
    // With 2 IDs against 3, the method returns false before sameTexts is reached; without that
    // check, the length of this object would be applied to the other array as well.
    return that && numberOfJobIDs == that->numberOfJobIDs && sameTexts(jobID, that->jobID, numberOfJobIDs);
}

bool DirectoriesAndFiles::IsEqual(const DirectoriesAndFiles* that) const
{
    // As with the job IDs, equal counts are the precondition for passing one length for both
    // arrays.
    return that && numberOfPaths == that->numberOfPaths && sameTexts(path, that->path, numberOfPaths);
}

bool Processes::IsEqual(const Processes* that) const
{
    return that && numberOfProcesses == that->numberOfProcesses &&
           sameTexts(process, that->process, numberOfProcesses);
}

bool PathPairs::IsEqual(const PathPairs* that) const
{
    return that && sameList(numberOfPathPairs, pathPair, that->numberOfPathPairs, that->pathPair);
}

bool PathPair::IsEqual(const PathPair* that) const
{
    // The direction matters, as from is compared only with from and to only with to. The same two
    // paths with a different makeCopy are also unequal.
    return that && from == that->from && to == that->to && makeCopy == that->makeCopy;
}

bool OptimizationOption::IsEqual(const OptimizationOption* that) const
{
    // The three counts are compared leniently: 0 against 10 variables passes, while 8 against 10
    // fails. The sections that follow are still compared in full, so a count of 0 does not excuse
    // a difference in them. Because of the lenient counts, this method and KyOption::IsEqual above
    // it are not transitive.
    return that && sameCountOrZero(numberOfVariables, that->numberOfVariables) &&
           sameCountOrZero(numberOfObjectives, that->numberOfObjectives) &&
           sameCountOrZero(numberOfConstraints, that->numberOfConstraints) &&
           samePart(variables, that->variables) && samePart(objectives, that->objectives) &&
           samePart(constraints, that->constraints) && samePart(solverOptions, that->solverOptions);
}

bool VariableOption::IsEqual(const VariableOption* that) const
{
    return that && samePart(initialVariableValues, that->initialVariableValues) &&
           samePart(initialVariableValuesString, that->initialVariableValuesString) &&
           samePart(initialBasisStatus, that->initialBasisStatus) &&
           samePart(integerVariableBranchingWeights, that->integerVariableBranchingWeights) &&
           samePart(sosVariableBranchingWeights, that->sosVariableBranchingWeights) &&
           sameList(numberOfOtherVariableOptions, other, that->numberOfOtherVariableOptions, that->other);
}

bool ObjectiveOption::IsEqual(const ObjectiveOption* that) const
{
    return that && samePart(initialObjectiveValues, that->initialObjectiveValues) &&
           samePart(initialObjectiveBounds, that->initialObjectiveBounds) &&
           samePart(initialBasisStatus, that->initialBasisStatus) &&
           sameList(numberOfOtherObjectiveOptions, other, that->numberOfOtherObjectiveOptions, that->other);
}

bool ConstraintOption::IsEqual(const ConstraintOption* that) const
{
    return that && samePart(initialConstraintValues, that->initialConstraintValues) &&
           samePart(initialDualValues, that->initialDualValues) &&
           samePart(initialBasisStatus, that->initialBasisStatus) &&
           sameList(numberOfOtherConstraintOptions, other, that->numberOfOtherConstraintOptions, that->other);
}

bool InitVariableValues::IsEqual(const InitVariableValues* that) const
{
    return that && sameList(numberOfVar, var, that->numberOfVar, that->var);
}

bool InitVariableValuesString::IsEqual(const InitVariableValuesString* that) const
{
    return that && sameList(numberOfVar, var, that->numberOfVar, that->var);
}

bool IntegerVariableBranchingWeights::IsEqual(const IntegerVariableBranchingWeights* that) const
{
    return that && sameList(numberOfVar, var, that->numberOfVar, that->var);
}

bool InitObjectiveValues::IsEqual(const InitObjectiveValues* that) const
{
    return that && sameList(numberOfObj, obj, that->numberOfObj, that->obj);
}

bool InitObjectiveBounds::IsEqual(const InitObjectiveBounds* that) const
{
    return that && sameList(numberOfObj, obj, that->numberOfObj, that->obj);
}

bool InitConstraintValues::IsEqual(const InitConstraintValues* that) const
{
    return that && sameList(numberOfCon, con, that->numberOfCon, that->con);
}

bool InitDualVariableValues::IsEqual(const InitDualVariableValues* that) const
{
    return that && sameList(numberOfCon, con, that->numberOfCon, that->con);
}

// The helper takes references, so that may be dereferenced only after the null test to its left.
// The next three methods depend on this order as well.
bool InitVarValue::IsEqual(const InitVarValue* that) const { return that && sameIndexedValue(*this, *that); }
bool InitConValue::IsEqual(const InitConValue* that) const { return that && sameIndexedValue(*this, *that); }
bool InitObjValue::IsEqual(const InitObjValue* that) const { return that && sameIndexedValue(*this, *that); }
bool BranchingWeight::IsEqual(const BranchingWeight* that) const { return that && sameIndexedValue(*this, *that); }

bool InitObjBound::IsEqual(const InitObjBound* that) const
{
    // There are two numbers per index here, so sameIndexedValue does not fit. Both bounds must
    // match; an equal lower bound alone is not enough.
    return that && idx == that->idx && sameNumber(lbValue, that->lbValue) && sameNumber(ubValue, that->ubValue);
}

bool InitDualVarValue::IsEqual(const InitDualVarValue* that) const
{
    return that && idx == that->idx && sameNumber(lbDualValue, that->lbDualValue) &&
           sameNumber(ubDualValue, that->ubDualValue);
}

bool InitVarValueString::IsEqual(const InitVarValueString* that) const
{
    // The value is compared with plain == here, not through sameNumber as in InitVarValue.
    return that && idx == that->idx && value == that->value;
}

bool SOSVariableBranchingWeights::IsEqual(const SOSVariableBranchingWeights* that) const
{
    return that && sameList(numberOfSOS, sos, that->numberOfSOS, that->sos);
}

bool SOSWeights::IsEqual(const SOSWeights* that) const
{
    // A set matches only if its index, its group weight and its list of variable weights all
    // match. The two cheap tests run before the list is walked.
    return that && sosIdx == that->sosIdx && sameNumber(groupWeight, that->groupWeight) &&
           sameList(numberOfVar, var, that->numberOfVar, that->var);
}

bool OtherVariableOption::IsEqual(const OtherVariableOption* that) const
{
    // The shared helper covers the texts and the var entries, and the second call adds the
    // enumerations. Two options with equal entries but different enumerations are therefore
    // unequal.
    return that && sameOtherOption(*this, *that, &OtherVariableOption::numberOfVar, &OtherVariableOption::var) &&
           sameList(numberOfEnumerations, enumeration, that->numberOfEnumerations, that->enumeration);
}

// The enumerations of objective and constraint options are not compared.
bool OtherObjectiveOption::IsEqual(const OtherObjectiveOption* that) const
{
    return that && sameOtherOption(*this, *that, &OtherObjectiveOption::numberOfObj, &OtherObjectiveOption::obj);
}

bool OtherConstraintOption::IsEqual(const OtherConstraintOption* that) const
{
    return that && sameOtherOption(*this, *that, &OtherConstraintOption::numberOfCon, &OtherConstraintOption::con);
}

// An entry is compared by its index, value and bounds only, so any further member these three
// entry types may gain needs a change in sameTextEntry.
bool OtherVarOption::IsEqual(const OtherVarOption* that) const { return that && sameTextEntry(*this, *that); }
bool OtherObjOption::IsEqual(const OtherObjOption* that) const { return that && sameTextEntry(*this, *that); }
bool OtherConOption::IsEqual(const OtherConOption* that) const { return that && sameTextEntry(*this, *that); }

bool SolverOptions::IsEqual(const SolverOptions* that) const
{
    return that && sameList(numberOfSolverOptions, solverOption, that->numberOfSolverOptions, that->solverOption);
}

// The items are not compared.
bool SolverOption::IsEqual(const SolverOption* that) const
{
    // The six members are compared with plain ==, so the same name and value with another solver,
    // category or type is a different option.
    return that && name == that->name && value == that->value && solver == that->solver &&
           category == that->category && type == that->type && description == that->description;
}

bool MinDiskSpace::IsEqual(const MinDiskSpace* that) const { return that && sameMeasure(*this, *that); }
bool MinMemorySize::IsEqual(const MinMemorySize* that) const { return that && sameMeasure(*this, *that); }
bool MinCPUSpeed::IsEqual(const MinCPUSpeed* that) const { return that && sameMeasure(*this, *that); }

bool MinCPUNumber::IsEqual(const MinCPUNumber* that) const
{
    // There is no unit to compare, and the value is tested with == instead of sameNumber, which is
    // why sameMeasure is not used.
    return that && description == that->description && value == that->value;
}

bool InitialBasisStatus::IsEqual(const InitialBasisStatus* that) const
{
    return that && sameList(numberOfVar, var, that->numberOfVar, that->var);
}

// An unknown or empty status says nothing about its index.
bool InitBasStatus::IsEqual(const InitBasStatus* that) const
{
    // The values must be equal first, so testing only this side for "unknown" or empty covers
    // both. With "unknown" on both sides, index 3 equals index 7; with "basic" on both sides, it
    // does not. An "unknown" and an empty value still differ from each other, because the first
    // test fails.
    return that && value == that->value && (idx == that->idx || value == "unknown" || value.empty());
}
