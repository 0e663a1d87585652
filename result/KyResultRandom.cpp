// Random test data for result documents.
#include <limits>
#include <string>

#include "foundation/KyRandom.h"
#include "result/KyResult.h"

namespace {

// Fixed texts keep the generated times independent of the clock. The first serves the service
// start, the second all four job times.
const char* const kStartedTime = "2010-07-12T01:23:45-03:00";
const char* const kEpochTime = "1970-01-01T00:00:00-00:00";

template <class T>
void fillCappedList(int& count, T**& entries, int& capacity, double density, bool conformant)
{
    fillRandomList(count, entries, density, conformant);
    // Must follow the fill, which sets the count. checkedEntry reads a slot only below the
    // capacity, so a stale smaller value would turn valid positions into null entries.
    capacity = count;
}

// The counts of the service: int(4r - 1), toward zero.
int randomJobCount()
{
    // The cast drops the fraction toward zero, so a draw of 0.1 gives -0.6 and then 0, and 0.9
    // gives 2.6 and then 2. Only a draw of exactly 0 yields -1.
    return static_cast<int>(4 * KyRand() - 1);
}

// Mixes ordinary and extreme values in four equal bands of r: a draw of 0.4 gives -1, 0.6 the
// largest double, 0.8 NaN. NaN is unequal even to itself, so a plain == on two copies of such a
// result fails.
double randomUtilization()
{
    const double r = KyRand();
    // Draws again, because r is at most 0.25 here and returning it would leave out the larger
    // fractions.
    if (r <= 0.25) return KyRand();
    if (r <= 0.5) return -1.0;
    if (r <= 0.75) return std::numeric_limits<double>::max();
    return std::numeric_limits<double>::quiet_NaN();
}

// The factors match the 10 variables and 5 constraints set in OptimizationResult::setRandom: a
// draw of 0.73 gives variable 7 and constraint 3. Change them together with those counts.
int randomVariableIdx() { return static_cast<int>(10 * KyRand()); }
int randomConstraintIdx() { return static_cast<int>(5 * KyRand()); }

std::string randomOptionalText()
{
    // An empty value is a deliberate outcome, so entries can carry an index without text.
    return KyRand() <= 0.5 ? kRandomText : "";
}

// Per-index texts or enumerations of an other result, with probability
// density; enumeration indexes from iMin to iMax.
template <class Other, class Entry>
void fillOtherLists(Other& other, int Other::*count, Entry** Other::*entries, int Other::*capacity,
                    double density, bool conformant, int iMin, int iMax)
{
    // The name is set unconditionally, so an other result that gets neither list still has one.
    other.name = kRandomText;
    fillRandomText(other.value, density);
    fillRandomText(other.description, density);
    if (!withProbability(density)) return;
    // Either the per-index list or the enumerations are filled in one call, not both; the early
    // return keeps the branches apart.
    if (KyRand() <= 0.5) {
        fillCappedList(other.*count, other.*entries, other.*capacity, density, conformant);
        return;
    }
    // Count and capacity both take size.count, so every position that passes the range test in
    // enumerationAt also lies within the capacity.
    const RandomListSize size = randomListSize(conformant, randomCount);
    other.numberOfEnumerations = size.count;
    other.enumerationCapacity = size.count;
    other.enumeration = newRandomEntries<OtherOptionEnumeration>(size, [&](OtherOptionEnumeration& enumeration) {
        enumeration.setRandom(density, conformant, iMin, iMax);
    });
}

// Name, count, category, description and items of an other solution result
// or a solver output.
template <class Holder>
void fillItems(Holder& holder, double density, bool conformant)
{
    holder.name = kRandomText;
    holder.numberOfItems = randomSmallCount();
    fillRandomText(holder.category, density);
    fillRandomText(holder.description, density);
    // A conformant holder fills as many items as it declares. Otherwise the number is drawn
    // separately and may be smaller or larger than numberOfItems.
    const int drawn = conformant ? holder.numberOfItems : randomCount();
    // The extra draw happens only when there is nothing to fill. It decides whether item stays
    // unset or becomes an array of empty strings.
    if (drawn == 0 && KyRand() > density) return;
    // The larger number is allocated, so a reader that trusts numberOfItems stays inside the
    // array. With 3 declared and 1 drawn, three strings exist and the last two are empty; with 2
    // declared and 4 drawn, all four are filled.
    const int length = drawn > holder.numberOfItems ? drawn : holder.numberOfItems;
    if (length == 0) return;
    holder.item = new std::string[length];
    for (int i = 0; i < drawn; ++i) holder.item[i] = kRandomText;
}

}  // namespace

// Starts a descent through the result tree: each part that is created fills its own children in
// its setRandom, with density and conformant handed down unchanged.
bool KyResult::setRandom(double density, bool conformant)
{
    // A failed draw leaves resultHeader as it was; nothing here clears it.
    if (withProbability(density)) {
        resultHeader = new GeneralFileHeader();
        resultHeader->setRandom(density, conformant);
    }
    fillRandomPart(general, density, conformant);
    fillRandomPart(system, density, conformant);
    fillRandomPart(service, density, conformant);
    fillRandomPart(job, density, conformant);
    fillRandomPart(optimization, density, conformant);
    return true;
}

bool GeneralResult::setRandom(double density, bool conformant)
{
    // The list holds pointers so that the loop writes to the members themselves. Each text gets
    // its own call and can be filled or left out independently.
    for (std::string* text : {&message, &serviceURI, &serviceName, &instanceName, &jobID, &solverInvoked, &timeStamp})
        fillRandomText(*text, density);
    fillRandomPart(generalStatus, density, conformant);
    fillRandomPart(otherResults, density, conformant);
    return true;
}

bool GeneralStatus::setRandom(double density, bool conformant)
{
    // Drawn before the list because randomListSize takes this count as input below.
    if (withProbability(density)) numberOfSubstatuses = randomCount();
    // One of the two types is assigned in either case, so density shifts the balance between them
    // and not whether a type is present.
    type = withProbability(density) ? "normal" : "error";
    fillRandomText(description, density);
    const RandomListSize size = randomListSize(conformant, numberOfSubstatuses, randomCount);
    substatus = newRandomEntries<GeneralSubstatus>(
        size, [&](GeneralSubstatus& entry) { entry.setRandom(density, conformant); });
    return true;
}

bool GeneralSubstatus::setRandom(double density, bool)
{
    name = "substatus name";
    fillRandomText(description, density);
    return true;
}

bool SystemResult::setRandom(double density, bool conformant)
{
    fillRandomText(systemInformation, density);
    fillRandomPart(availableDiskSpace, density, conformant);
    fillRandomPart(availableMemory, density, conformant);
    fillRandomPart(availableCPUSpeed, density, conformant);
    fillRandomPart(availableCPUNumber, density, conformant);
    fillRandomPart(otherResults, density, conformant);
    return true;
}

bool ServiceResult::setRandom(double density, bool conformant)
{
    // Each field has its own draw, and one that fails keeps the value the object already had.
    if (withProbability(density)) currentState = randomChoice(conformant, "unknown", "busy", "", "known");
    if (withProbability(density)) currentJobCount = randomJobCount();
    if (withProbability(density)) totalJobsSoFar = randomJobCount();
    if (withProbability(density)) timeServiceStarted = kStartedTime;
    if (withProbability(density)) serviceUtilization = randomUtilization();
    fillRandomPart(otherResults, density, conformant);
    return true;
}

bool JobResult::setRandom(double density, bool conformant)
{
    if (withProbability(density)) status = randomChoice(conformant, "finished", "running", "", "walking");
    // All four times get the same text, so they carry no order from submission to end.
    for (std::string* time : {&submitTime, &scheduledStartTime, &actualStartTime, &endTime})
        if (withProbability(density)) *time = kEpochTime;
    fillRandomPart(timingInformation, density, conformant);
    fillRandomPart(usedDiskSpace, density, conformant);
    fillRandomPart(usedMemory, density, conformant);
    fillRandomPart(usedCPUSpeed, density, conformant);
    fillRandomPart(usedCPUNumber, density, conformant);
    fillRandomPart(otherResults, density, conformant);
    return true;
}

bool TimingInformation::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfTimes, time, density, conformant);
    return true;
}

bool TimeMeasurement::setRandom(double density, bool conformant)
{
    fillRandomText(description, density);
    if (withProbability(density)) type = randomChoice(conformant, "elapsedTime", "cpuTime", "", "dinnerTime");
    if (withProbability(density)) category = randomChoice(conformant, "total", "input", "", "lunchTime");
    // The qualified name is needed: a plain setRandom call would select this method again and
    // recurse without end.
    if (withProbability(density)) TimeSpan::setRandom(density, conformant);
    return true;
}

bool OtherResults::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfOtherResults, other, density, conformant);
    return true;
}

// Ignores both parameters, so an entry that exists has all three texts at any density.
bool OtherResult::setRandom(double, bool)
{
    name = "other result";
    value = kRandomText;
    description = kRandomText;
    return true;
}

bool OptimizationResult::setRandom(double density, bool conformant)
{
    // The index ranges used below rest on these sizes: variables 0 to 9, objectives -2 to -1,
    // constraints 0 to 4.
    numberOfVariables = 10;
    numberOfObjectives = 2;
    numberOfConstraints = 5;
    fillRandomList(numberOfSolutions, solution, density, conformant);
    return true;
}

bool OptimizationSolution::setRandom(double density, bool conformant)
{
    // Two draws in a row: at density 0.5 the index is -1 in a quarter of the cases, -2 in another
    // quarter, and otherwise unchanged.
    if (withProbability(density)) targetObjectiveIdx = withProbability(density) ? -1 : -2;
    if (withProbability(density)) weightedObjectives = KyRand() < 0.5;
    fillRandomText(message, density);
    // Assigned without a draw at this level, unlike the parts that follow, so the status does not
    // depend on the density for being created.
    status = newRandomPart<OptimizationSolutionStatus>(density, conformant);
    fillRandomPart(variables, density, conformant);
    fillRandomPart(objectives, density, conformant);
    fillRandomPart(constraints, density, conformant);
    fillRandomPart(otherSolutionResults, density, conformant);
    return true;
}

bool OptimizationSolutionStatus::setRandom(double density, bool conformant)
{
    type = randomChoice(conformant, "optimal", "unsure", "", "sure");
    fillRandomText(description, density);
    // This draw comes before any list handling; when it fails, count and list both stay untouched.
    if (withProbability(density)) fillRandomList(numberOfSubstatuses, substatus, density, conformant);
    return true;
}

bool OptimizationSolutionSubstatus::setRandom(double density, bool conformant)
{
    type = randomChoice(conformant, "stoppedByLimit", "stoppedByBounds", "", "stoppedByPolice");
    fillRandomText(description, density);
    return true;
}

bool VariableSolution::setRandom(double density, bool conformant)
{
    if (withProbability(density)) fillRandomList(numberOfOtherVariableResults, other, density, conformant);
    fillRandomPart(values, density, conformant);
    fillRandomPart(valuesString, density, conformant);
    // Created by hand because this setRandom also needs the lowest and highest index, which the
    // fillRandomPart calls do not carry. 0 to 9 covers the 10 variables.
    if (withProbability(density)) {
        basisStatus = new BasisStatus();
        basisStatus->setRandom(density, conformant, 0, 9);
    }
    return true;
}

bool ObjectiveSolution::setRandom(double density, bool conformant)
{
    if (withProbability(density)) fillRandomList(numberOfOtherObjectiveResults, other, density, conformant);
    fillRandomPart(values, density, conformant);
    if (withProbability(density)) {
        basisStatus = new BasisStatus();
        // Objectives are numbered downward from -1, so two of them span -2 to -1, with the lower
        // bound first.
        basisStatus->setRandom(density, conformant, -2, -1);
    }
    return true;
}

bool ConstraintSolution::setRandom(double density, bool conformant)
{
    if (withProbability(density)) fillRandomList(numberOfOtherConstraintResults, other, density, conformant);
    fillRandomPart(dualValues, density, conformant);
    if (withProbability(density)) {
        basisStatus = new BasisStatus();
        // 0 to 4 covers the 5 constraints.
        basisStatus->setRandom(density, conformant, 0, 4);
    }
    return true;
}

bool VariableValues::setRandom(double density, bool conformant)
{
    // Uses the capped fill because this list keeps a capacity beside its count, and both must be
    // set together.
    fillCappedList(numberOfVar, var, varCapacity, density, conformant);
    return true;
}

bool VariableValuesString::setRandom(double density, bool conformant)
{
    fillCappedList(numberOfVar, var, varCapacity, density, conformant);
    return true;
}

bool ObjectiveValues::setRandom(double density, bool conformant)
{
    fillCappedList(numberOfObj, obj, objCapacity, density, conformant);
    return true;
}

bool DualVariableValues::setRandom(double density, bool conformant)
{
    fillCappedList(numberOfCon, con, conCapacity, density, conformant);
    return true;
}

bool VarValue::setRandom(double, bool)
{
    // Drawn independently for each entry, so one list can hold the same variable index twice and
    // in no particular order.
    idx = randomVariableIdx();
    value = randomSampleNumber();
    return true;
}

bool ObjValue::setRandom(double, bool)
{
    idx = randomObjectiveIdx();
    value = randomSampleNumber();
    return true;
}

bool DualVarValue::setRandom(double, bool)
{
    idx = randomConstraintIdx();
    value = randomSampleNumber();
    return true;
}

bool VarValueString::setRandom(double, bool)
{
    idx = randomVariableIdx();
    // The index is set even when the text comes out empty.
    value = randomOptionalText();
    return true;
}

bool OtherVarResult::setRandom(double, bool)
{
    idx = randomVariableIdx();
    value = randomOptionalText();
    return true;
}

bool OtherObjResult::setRandom(double, bool)
{
    idx = randomObjectiveIdx();
    value = randomOptionalText();
    return true;
}

bool OtherConResult::setRandom(double, bool)
{
    idx = randomConstraintIdx();
    value = randomOptionalText();
    return true;
}

bool OtherVariableResult::setRandom(double density, bool conformant)
{
    // The member pointers tell the shared routine which list to fill; count, entries and capacity
    // must belong to the same list. The last two arguments bound the enumeration indexes to the
    // variables.
    fillOtherLists(*this, &OtherVariableResult::numberOfVar, &OtherVariableResult::var,
                   &OtherVariableResult::varCapacity, density, conformant, 0, 9);
    return true;
}

bool OtherObjectiveResult::setRandom(double density, bool conformant)
{
    // Enumeration indexes use the negative objective numbering, as the basis status of the
    // objectives does.
    fillOtherLists(*this, &OtherObjectiveResult::numberOfObj, &OtherObjectiveResult::obj,
                   &OtherObjectiveResult::objCapacity, density, conformant, -2, -1);
    return true;
}

bool OtherConstraintResult::setRandom(double density, bool conformant)
{
    fillOtherLists(*this, &OtherConstraintResult::numberOfCon, &OtherConstraintResult::con,
                   &OtherConstraintResult::conCapacity, density, conformant, 0, 4);
    return true;
}

bool OtherSolutionResults::setRandom(double density, bool conformant)
{
    // Passes randomSmallCount as the source of the list size, where the other lists here rely on
    // the default.
    fillRandomList(numberOfOtherSolutionResults, otherSolutionResult, density, conformant, randomSmallCount);
    return true;
}

bool OtherSolutionResult::setRandom(double density, bool conformant)
{
    // Shares its filling with SolverOutput, so both types must keep the members fillItems uses:
    // name, numberOfItems, category, description and item.
    fillItems(*this, density, conformant);
    return true;
}

bool OtherSolverOutput::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfSolverOutputs, solverOutput, density, conformant);
    return true;
}

bool SolverOutput::setRandom(double density, bool conformant)
{
    fillItems(*this, density, conformant);
    return true;
}
