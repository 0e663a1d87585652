// Random test data for option documents.
#include <string>

#include "foundation/KyRandom.h"
#include "option/KyOption.h"

namespace {

const char* const kSampleAddress = "http://www.kysolverservice.org/samples/instance.kyil";
const char* const kStartTime = "1997-08-11T01:23:45-09:13";
// The texts of the other options' second round are spelt so.
const char* const kOtherOptionText = "randon string";

// The declared count and the number of filled places come separately from randomListSize: the
// array has size.count places, the first size.filled of them get kRandomText, and any others stay
// empty strings. The filled number must not exceed the count, or the loop would write past the
// array. The array comes from new[], so it must be released with delete[].
void fillTexts(int& count, std::string*& texts, bool conformant)
{
    const RandomListSize size = randomListSize(conformant, randomCount);
    count = size.count;
    texts = new std::string[size.count];
    for (int i = 0; i < size.filled; ++i) texts[i] = kRandomText;
}

bool randomBool()
{
    return KyRand() <= 0.5;
}

// A new optimization count when not conformant: 1 to 9 (10 for r = 1).
void fillOptimizationCount(int& count, double density, bool conformant)
{
    // r is drawn before conformant is looked at, so a conformant call uses up one number too but
    // leaves count as it was. Otherwise, with density 0.7 and r 0.4, a second draw sets the count:
    // 0.5 gives 1 + 4 = 5.
    const double r = KyRand();
    if (!conformant && density >= r) count = 1 + static_cast<int>(9 * KyRand());
}

// The name of an other option or a solver option: always set in a
// conformant document.
template <class Holder>
void fillOptionName(Holder& holder, double density, bool conformant)
{
    // A conformant document gets its name whatever the density; otherwise the name is treated like
    // the optional texts.
    if (conformant)
        holder.name = kRandomText;
    else
        fillRandomText(holder.name, density);
}

// An other option over variables, objectives or constraints: texts, then
// either per-index entries or enumerations with indexes iMin .. iMax.
template <class Other, class Entry>
void fillOtherOption(Other& other, int Other::*count, Entry** Other::*entries, double density, bool conformant,
                     int iMin, int iMax)
{
    // Set before the loop so that the name is there even when its own draw below fails; a draw
    // that succeeds replaces it with kOtherOptionText.
    other.name = kRandomText;
    for (std::string* text : {&other.name, &other.value, &other.solver, &other.category, &other.type, &other.description})
        if (withProbability(density)) *text = kOtherOptionText;
    // When this draw fails, neither entries nor enumerations are added, and both counts keep their
    // earlier values.
    if (!withProbability(density)) return;
    // This draw picks one of the two forms, so a single call never fills both lists. count and
    // entries are member pointers, which let the same code reach numberOfVar and var, numberOfObj
    // and obj, or numberOfCon and con.
    if (KyRand() <= 0.5) {
        fillRandomList(other.*count, other.*entries, density, conformant, randomSmallCount);
        return;
    }
    const RandomListSize size = randomListSize(conformant, randomSmallCount);
    other.numberOfEnumerations = size.count;
    other.enumeration = newRandomEntries<OtherOptionEnumeration>(size, [&](OtherOptionEnumeration& enumeration) {
        enumeration.setRandom(density, conformant, iMin, iMax);
    });
}

}  // namespace

// Every section gets the same density and conformant flag, and the result is true whatever the
// sections return. The draws are used up in the order of these calls, so moving a call changes
// which random numbers each section gets.
bool KyOption::setRandom(double density, bool conformant)
{
    fillRandomPart(optionHeader, density, conformant);
    fillRandomPart(general, density, conformant);
    fillRandomPart(system, density, conformant);
    fillRandomPart(service, density, conformant);
    fillRandomPart(job, density, conformant);
    fillRandomPart(optimization, density, conformant);
    return true;
}

bool GeneralOption::setRandom(double density, bool conformant)
{
    for (std::string* text : {&serviceURI, &serviceName, &instanceName, &jobID, &solverToInvoke, &license, &userName,
                              &password})
        fillRandomText(*text, density);
    fillRandomPart(instanceLocation, density, conformant);
    fillRandomPart(contact, density, conformant);
    fillRandomPart(otherOptions, density, conformant);
    return true;
}

bool InstanceLocationOption::setRandom(double density, bool conformant)
{
    if (withProbability(density)) value = kSampleAddress;
    if (withProbability(density)) locationType = randomChoice(conformant, "local", "ftp", "", "global");
    return true;
}

bool ContactOption::setRandom(double density, bool conformant)
{
    if (withProbability(density)) value = kSampleAddress;
    if (withProbability(density)) transportType = randomChoice(conformant, "kyp", "ftp", "", "nlp");
    return true;
}

bool OtherOptions::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfOtherOptions, other, density, conformant);
    return true;
}

bool OtherOption::setRandom(double density, bool conformant)
{
    fillOptionName(*this, density, conformant);
    fillRandomText(value, density);
    fillRandomText(description, density);
    return true;
}

bool SystemOption::setRandom(double density, bool conformant)
{
    fillRandomPart(minDiskSpace, density, conformant);
    fillRandomPart(minMemorySize, density, conformant);
    fillRandomPart(minCPUSpeed, density, conformant);
    fillRandomPart(minCPUNumber, density, conformant);
    fillRandomPart(otherOptions, density, conformant);
    return true;
}

bool ServiceOption::setRandom(double density, bool conformant)
{
    if (withProbability(density)) type = randomChoice(conformant, "solver", "agent", "", "spy");
    fillRandomPart(otherOptions, density, conformant);
    return true;
}

bool JobOption::setRandom(double density, bool conformant)
{
    if (withProbability(density)) requestedStartTime = kStartTime;
    fillRandomPart(maxTime, density, conformant);
    fillRandomPart(dependencies, density, conformant);
    // The loop runs over the addresses of the member pointers, so *paths is the member itself and
    // whatever fillRandomPart assigns to it stays in this object.
    for (DirectoriesAndFiles** paths : {&requiredDirectories, &requiredFiles, &directoriesToMake, &filesToMake})
        fillRandomPart(*paths, density, conformant);
    for (PathPairs** pairs : {&inputDirectoriesToMove, &inputFilesToMove, &outputFilesToMove, &outputDirectoriesToMove})
        fillRandomPart(*pairs, density, conformant);
    fillRandomPart(filesToDelete, density, conformant);
    fillRandomPart(directoriesToDelete, density, conformant);
    fillRandomPart(processesToKill, density, conformant);
    fillRandomPart(otherOptions, density, conformant);
    return true;
}

// The density is not used: once this element is being filled, its list is always made, and only
// conformant is passed on to affect its size.
bool JobDependencies::setRandom(double, bool conformant)
{
    fillTexts(numberOfJobIDs, jobID, conformant);
    return true;
}

bool DirectoriesAndFiles::setRandom(double, bool conformant)
{
    fillTexts(numberOfPaths, path, conformant);
    return true;
}

bool Processes::setRandom(double, bool conformant)
{
    fillTexts(numberOfProcesses, process, conformant);
    return true;
}

bool PathPairs::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfPathPairs, pathPair, density, conformant);
    return true;
}

// Both paths are always set. makeCopy depends on two draws, one for whether to set it and one for
// its value; if the first fails it keeps what it had.
bool PathPair::setRandom(double density, bool)
{
    from = kRandomText;
    to = kRandomText;
    if (withProbability(density)) makeCopy = randomBool();
    return true;
}

// The three counts are drawn apart from the sections below and change only when the document is
// not conformant. A section that returns false does not alter the result here, which is always
// true.
bool OptimizationOption::setRandom(double density, bool conformant)
{
    fillOptimizationCount(numberOfVariables, density, conformant);
    fillOptimizationCount(numberOfObjectives, density, conformant);
    fillOptimizationCount(numberOfConstraints, density, conformant);
    fillRandomPart(variables, density, conformant);
    fillRandomPart(objectives, density, conformant);
    fillRandomPart(constraints, density, conformant);
    fillRandomPart(solverOptions, density, conformant);
    return true;
}

// The three sections get their initial values only, and say so by false.
bool VariableOption::setRandom(double density, bool conformant)
{
    fillRandomPart(initialVariableValues, density, conformant);
    // False marks a partial filling, not an error; the initial values set above remain in place.
    return false;
}

bool ObjectiveOption::setRandom(double density, bool conformant)
{
    fillRandomPart(initialObjectiveValues, density, conformant);
    return false;
}

bool ConstraintOption::setRandom(double density, bool conformant)
{
    fillRandomPart(initialConstraintValues, density, conformant);
    return false;
}

// The count and the array go to fillRandomList together, as the two must describe the same list;
// the other list elements below work the same way.
bool InitVariableValues::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfVar, var, density, conformant);
    return true;
}

bool InitVariableValuesString::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfVar, var, density, conformant);
    return true;
}

bool IntegerVariableBranchingWeights::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfVar, var, density, conformant);
    return true;
}

bool SOSVariableBranchingWeights::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfSOS, sos, density, conformant);
    return true;
}

bool InitObjectiveValues::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfObj, obj, density, conformant);
    return true;
}

bool InitObjectiveBounds::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfObj, obj, density, conformant);
    return true;
}

bool InitConstraintValues::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfCon, con, density, conformant);
    return true;
}

bool InitDualVariableValues::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfCon, con, density, conformant);
    return true;
}

bool SolverOptions::setRandom(double density, bool conformant)
{
    fillRandomList(numberOfSolverOptions, solverOption, density, conformant);
    return true;
}

bool SolverOption::setRandom(double density, bool conformant)
{
    fillOptionName(*this, density, conformant);
    for (std::string* text : {&value, &solver, &category, &type, &description}) fillRandomText(*text, density);
    // When this draw fails, numberOfItems and item are both left alone, so they still agree with
    // each other.
    if (!withProbability(density)) return true;
    numberOfItems = randomSmallCount();
    // A count of zero gives a null pointer rather than an array of length zero. Unlike fillTexts,
    // this fills every counted place, conformant or not.
    item = numberOfItems > 0 ? new std::string[numberOfItems] : nullptr;
    for (int i = 0; i < numberOfItems; ++i) item[i] = kRandomText;
    return true;
}

bool SOSWeights::setRandom(double density, bool conformant)
{
    sosIdx = randomSmallCount();
    // Must be drawn before the call of randomListSize below, which takes it as an argument.
    numberOfVar = randomSmallCount();
    if (withProbability(density)) groupWeight = KyRand();
    const RandomListSize size = randomListSize(conformant, numberOfVar, randomSmallCount);
    var = newRandomEntries<BranchingWeight>(size, [&](BranchingWeight& weight) { weight.setRandom(density, conformant); });
    return true;
}

bool OtherVariableOption::setRandom(double density, bool conformant)
{
    fillOtherOption(*this, &OtherVariableOption::numberOfVar, &OtherVariableOption::var, density, conformant, 0, 9);
    return true;
}

// Enumerations here get indexes from -2 to -1, because objectives are numbered below zero, while
// those of variables (0 to 9) and constraints (0 to 4) start at 0.
bool OtherObjectiveOption::setRandom(double density, bool conformant)
{
    fillOtherOption(*this, &OtherObjectiveOption::numberOfObj, &OtherObjectiveOption::obj, density, conformant, -2,
                    -1);
    return true;
}

bool OtherConstraintOption::setRandom(double density, bool conformant)
{
    fillOtherOption(*this, &OtherConstraintOption::numberOfCon, &OtherConstraintOption::con, density, conformant, 0,
                    4);
    return true;
}

// The index is set on every call, and each of the three texts is handled on its own, so an entry
// can have an upper bound text and no lower one.
bool OtherVarOption::setRandom(double density, bool)
{
    idx = randomSmallCount();
    for (std::string* text : {&value, &lbValue, &ubValue}) fillRandomText(*text, density);
    return true;
}

// Uses randomObjectiveIdx where the variable and constraint entries use randomSmallCount, since
// objectives have an index range of their own.
bool OtherObjOption::setRandom(double density, bool)
{
    idx = randomObjectiveIdx();
    for (std::string* text : {&value, &lbValue, &ubValue}) fillRandomText(*text, density);
    return true;
}

bool OtherConOption::setRandom(double density, bool)
{
    idx = randomSmallCount();
    for (std::string* text : {&value, &lbValue, &ubValue}) fillRandomText(*text, density);
    return true;
}

// An entry always gets an index, even when the draw leaves its value as it was.
bool InitVarValue::setRandom(double density, bool)
{
    idx = randomSmallCount();
    if (withProbability(density)) value = randomSampleNumber();
    return true;
}

bool InitConValue::setRandom(double density, bool)
{
    idx = randomSmallCount();
    if (withProbability(density)) value = randomSampleNumber();
    return true;
}

bool InitObjValue::setRandom(double density, bool)
{
    idx = randomObjectiveIdx();
    if (withProbability(density)) value = randomSampleNumber();
    return true;
}

// One draw covers both bounds, so they are set together or not at all; the index is set either
// way.
bool InitObjBound::setRandom(double density, bool)
{
    idx = randomObjectiveIdx();
    if (!withProbability(density)) return true;
    lbValue = randomSampleNumber();
    ubValue = randomSampleNumber();
    return true;
}

bool InitDualVarValue::setRandom(double density, bool)
{
    idx = randomSmallCount();
    if (!withProbability(density)) return true;
    lbDualValue = randomSampleNumber();
    ubDualValue = randomSampleNumber();
    return true;
}

bool BranchingWeight::setRandom(double density, bool)
{
    idx = randomSmallCount();
    if (withProbability(density)) value = KyRand();
    return true;
}

// The value is text here, so it goes through fillRandomText instead of taking a number from
// randomSampleNumber.
bool InitVarValueString::setRandom(double density, bool)
{
    idx = randomSmallCount();
    fillRandomText(value, density);
    return true;
}
