// Option values read and written by key.
#include <cstddef>

#include "option/KyOption.h"

namespace {

// One row of a lookup table, joining a key to the accessor it stands for. All rows of a table
// share one Member type, which is why the getters and setters for text, int and double each have a
// table of their own.
template <class Member>
struct Keyed {
    const char* key;
    Member member;
};

// The member named by key, or null.
template <class Member, std::size_t N>
Member memberOf(const Keyed<Member> (&table)[N], const std::string& key)
{
    // A linear search that compares the characters exactly, so case matters. The first match wins,
    // and a second row with the same key would never be reached.
    for (const Keyed<Member>& entry : table)
        if (key == entry.key) return entry.member;
    return nullptr;
}

using TextGetter = std::string (KyOption::*)() const;
using IntGetter = int (KyOption::*)() const;
using DoubleGetter = double (KyOption::*)() const;
using TextSetter = bool (KyOption::*)(const std::string&);
using IntSetter = bool (KyOption::*)(int);
using DoubleSetter = bool (KyOption::*)(double);

// The keys for reading are not all keys for writing: the location type is read as
// instanceLocationType but written as locationType, and the contact's type is read as
// contactTransportType but written as transportType.
const Keyed<TextGetter> kTextReads[] = {
    {"serviceURI", &KyOption::getServiceURI},
    {"serviceName", &KyOption::getServiceName},
    {"instanceName", &KyOption::getInstanceName},
    {"instanceLocation", &KyOption::getInstanceLocation},
    {"instanceLocationType", &KyOption::getInstanceLocationType},
    {"jobID", &KyOption::getJobID},
    {"solverToInvoke", &KyOption::getSolverToInvoke},
    {"license", &KyOption::getLicense},
    {"userName", &KyOption::getUserName},
    {"password", &KyOption::getPassword},
    {"contact", &KyOption::getContact},
    {"contactTransportType", &KyOption::getContactTransportType},
    {"minDiskSpaceUnit", &KyOption::getMinDiskSpaceUnit},
    {"minMemoryUnit", &KyOption::getMinMemoryUnit},
    {"minCPUSpeedUnit", &KyOption::getMinCPUSpeedUnit},
    {"serviceType", &KyOption::getServiceType},
    {"maxTimeUnit", &KyOption::getMaxTimeUnit},
    {"requestedStartTime", &KyOption::getRequestedStartTime},
};

// The counts can only be read by key; of these rows minCPUNumber alone has a counterpart in
// kIntWrites.
const Keyed<IntGetter> kIntReads[] = {
    {"minCPUNumber", &KyOption::getMinCPUNumber},
    {"numberOfOtherGeneralOptions", &KyOption::getNumberOfOtherGeneralOptions},
    {"numberOfOtherSystemOptions", &KyOption::getNumberOfOtherSystemOptions},
    {"numberOfOtherServiceOptions", &KyOption::getNumberOfOtherServiceOptions},
    {"numberOfOtherJobOptions", &KyOption::getNumberOfOtherJobOptions},
    {"numberOfJobDependencies", &KyOption::getNumberOfJobDependencies},
    {"numberOfRequiredDirectories", &KyOption::getNumberOfRequiredDirectories},
    {"numberOfRequiredFiles", &KyOption::getNumberOfRequiredFiles},
    {"numberOfDirectoriesToMake", &KyOption::getNumberOfDirectoriesToMake},
    {"numberOfFilesToMake", &KyOption::getNumberOfFilesToMake},
    {"numberOfInputDirectoriesToMove", &KyOption::getNumberOfInputDirectoriesToMove},
    {"numberOfInputFilesToMove", &KyOption::getNumberOfInputFilesToMove},
    {"numberOfOutputDirectoriesToMove", &KyOption::getNumberOfOutputDirectoriesToMove},
    {"numberOfOutputFilesToMove", &KyOption::getNumberOfOutputFilesToMove},
    {"numberOfFilesToDelete", &KyOption::getNumberOfFilesToDelete},
    {"numberOfDirectoriesToDelete", &KyOption::getNumberOfDirectoriesToDelete},
    {"numberOfProcessesToKill", &KyOption::getNumberOfProcessesToKill},
    {"numberOfVariables", &KyOption::getNumberOfVariables},
    {"numberOfObjectives", &KyOption::getNumberOfObjectives},
    {"numberOfConstraints", &KyOption::getNumberOfConstraints},
    {"numberOfInitVarValues", &KyOption::getNumberOfInitVarValues},
    {"numberOfInitVarValuesString", &KyOption::getNumberOfInitVarValuesString},
    {"numberOfIntegerVariableBranchingWeights", &KyOption::getNumberOfIntegerVariableBranchingWeights},
    {"numberOfSOS", &KyOption::getNumberOfSOS},
    {"numberOfOtherVariableOptions", &KyOption::getNumberOfOtherVariableOptions},
    {"numberOfInitObjValues", &KyOption::getNumberOfInitObjValues},
    {"numberOfInitObjBounds", &KyOption::getNumberOfInitObjBounds},
    {"numberOfOtherObjectiveOptions", &KyOption::getNumberOfOtherObjectiveOptions},
    {"numberOfInitConValues", &KyOption::getNumberOfInitConValues},
    {"numberOfInitDualVarValues", &KyOption::getNumberOfInitDualVarValues},
    {"numberOfOtherConstraintOptions", &KyOption::getNumberOfOtherConstraintOptions},
    {"numberOfSolverOptions", &KyOption::getNumberOfSolverOptions},
};

// minDiskSpace, minMemory and minCPUSpeed are written under the same names with Value added, as in
// minMemoryValue; maxTime is the same in both directions.
const Keyed<DoubleGetter> kDoubleReads[] = {
    {"minDiskSpace", &KyOption::getMinDiskSpace},
    {"minMemory", &KyOption::getMinMemorySize},
    {"minCPUSpeed", &KyOption::getMinCPUSpeed},
    {"maxTime", &KyOption::getMaxTime},
};

// solverName and solverToInvoke lead to the same setter. The casts spell out the signature wanted,
// so the form taking a const std::string& is chosen even where a name has overloads.
const Keyed<TextSetter> kTextWrites[] = {
    {"serviceURI", &KyOption::setServiceURI},
    {"serviceName", &KyOption::setServiceName},
    {"instanceName", &KyOption::setInstanceName},
    {"instanceLocation", static_cast<TextSetter>(&KyOption::setInstanceLocation)},
    {"locationType", &KyOption::setInstanceLocationType},
    {"jobID", &KyOption::setJobID},
    {"solverName", &KyOption::setSolverToInvoke},
    {"solverToInvoke", &KyOption::setSolverToInvoke},
    {"license", &KyOption::setLicense},
    {"userName", &KyOption::setUserName},
    {"password", &KyOption::setPassword},
    {"contact", static_cast<TextSetter>(&KyOption::setContact)},
    {"transportType", &KyOption::setContactTransportType},
    {"minDiskSpaceUnit", &KyOption::setMinDiskSpaceUnit},
    {"minMemoryUnit", &KyOption::setMinMemoryUnit},
    {"minCPUSpeedUnit", &KyOption::setMinCPUSpeedUnit},
    {"serviceType", &KyOption::setServiceType},
    {"maxTimeUnit", &KyOption::setMaxTimeUnit},
    {"requestedStartTime", &KyOption::setRequestedStartTime},
};

const Keyed<IntSetter> kIntWrites[] = {
    {"minCPUNumber", static_cast<IntSetter>(&KyOption::setMinCPUNumber)},
};

const Keyed<DoubleSetter> kDoubleWrites[] = {
    {"minDiskSpaceValue", static_cast<DoubleSetter>(&KyOption::setMinDiskSpace)},
    {"minMemoryValue", static_cast<DoubleSetter>(&KyOption::setMinMemorySize)},
    {"minCPUSpeedValue", static_cast<DoubleSetter>(&KyOption::setMinCPUSpeed)},
    {"maxTime", static_cast<DoubleSetter>(&KyOption::setMaxTime)},
};

}  // namespace

// An unknown key gives an empty string, the same as an option whose text is empty. A key of
// another type counts as unknown too: maxTime is not in kTextReads, so asking for it here gives
// the empty string.
std::string KyOption::getOptionStr(std::string key) const
{
    const TextGetter get = memberOf(kTextReads, key);
    return get ? (this->*get)() : "";
}

// An unknown key gives -1 rather than 0, so it is not mistaken for an empty list. For example,
// numberOfSOS reaches getNumberOfSOS, while maxTime is not in kIntReads and gives -1.
int KyOption::getOptionInt(std::string key) const
{
    const IntGetter get = memberOf(kIntReads, key);
    return get ? (this->*get)() : -1;
}

// An unknown key gives 0.0, which a caller cannot tell from a stored zero; minMemoryValue, a key
// for writing only, ends there as well.
double KyOption::getOptionDbl(std::string key) const
{
    const DoubleGetter get = memberOf(kDoubleReads, key);
    return get ? (this->*get)() : 0.0;
}

// False means either that the key is not in kTextWrites or that the setter itself returned false;
// the result does not say which.
bool KyOption::setOptionStr(std::string key, std::string value)
{
    const TextSetter set = memberOf(kTextWrites, key);
    // The test of set comes first because calling through a null member pointer is undefined
    // behaviour; the && skips the call for an unknown key.
    return set && (this->*set)(value);
}

// Accepts minCPUNumber only; every other key returns false and changes nothing.
bool KyOption::setOptionInt(std::string key, int value)
{
    const IntSetter set = memberOf(kIntWrites, key);
    return set && (this->*set)(value);
}

// Keys are looked up among the double setters alone: minCPUNumber returns false here, and so does
// minMemory, whose key for writing is minMemoryValue.
bool KyOption::setOptionDbl(std::string key, double value)
{
    const DoubleSetter set = memberOf(kDoubleWrites, key);
    return set && (this->*set)(value);
}
