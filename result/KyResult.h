#pragma once

#include <string>
#include <vector>

#include "foundation/KyGeneral.h"

// The result document in memory: a tree of plain classes joined by owned
// pointers. A null pointer is an absent element. A list is a count plus an
// array of owned entry pointers made with new[]; the holder deletes the
// entries and then the array. Only the solution list and the entries of the
// value lists may hold absent (null) entries.
//
// Lists that a setter may refill also record the length of their array in a
// ...Capacity member, which can exceed the count: setters grow the array when
// a new count needs more room, replace (and delete) the entries they
// overwrite, and destructors walk the whole array. Example: a values list
// with numberOfVar 2, varCapacity 3 and var = { e0, e1, nullptr }.
//
// None of the classes can be copied.
//
// Test support: IsEqual compares content down the tree (texts by bytes,
// doubles with NaN equal to NaN, lists position by position up to their
// counts, absent equal only to absent); the header is not compared, and
// samePart (foundation/KyCompare.h) compares two pointers that may be null.
// setRandom fills a new object with test data (density: the probability of
// each optional member; conformant false: texts outside the accepted ones
// and counts unlike the number of entries made). A list's array always
// holds its count's entries, those past the ones drawn being default ones.

class GeneralSubstatus {
public:
    std::string name;
    std::string description;

    GeneralSubstatus();
    ~GeneralSubstatus();
    bool IsEqual(const GeneralSubstatus* that) const;
    bool setRandom(double density, bool conformant);
    GeneralSubstatus(const GeneralSubstatus&) = delete;
    GeneralSubstatus& operator=(const GeneralSubstatus&) = delete;
};

class GeneralStatus {
public:
    int numberOfSubstatuses;
    std::string type;
    std::string description;
    GeneralSubstatus** substatus;

    GeneralStatus();
    ~GeneralStatus();
    bool IsEqual(const GeneralStatus* that) const;
    bool setRandom(double density, bool conformant);
    GeneralStatus(const GeneralStatus&) = delete;
    GeneralStatus& operator=(const GeneralStatus&) = delete;
};

class OtherResult {
public:
    std::string name;
    std::string value;
    std::string description;

    OtherResult();
    ~OtherResult();
    bool IsEqual(const OtherResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherResult(const OtherResult&) = delete;
    OtherResult& operator=(const OtherResult&) = delete;
};

// Free-form results of the general, system, service and job sections.
class OtherResults {
public:
    int numberOfOtherResults;
    OtherResult** other;

    OtherResults();
    ~OtherResults();
    bool IsEqual(const OtherResults* that) const;
    bool setRandom(double density, bool conformant);
    OtherResults(const OtherResults&) = delete;
    OtherResults& operator=(const OtherResults&) = delete;
};

class GeneralResult {
public:
    GeneralStatus* generalStatus;
    std::string message;
    std::string serviceURI;
    std::string serviceName;
    std::string instanceName;
    std::string jobID;
    std::string solverInvoked;
    std::string timeStamp;
    OtherResults* otherResults;

    GeneralResult();
    ~GeneralResult();
    bool IsEqual(const GeneralResult* that) const;
    bool setRandom(double density, bool conformant);
    GeneralResult(const GeneralResult&) = delete;
    GeneralResult& operator=(const GeneralResult&) = delete;
};

class SystemResult {
public:
    std::string systemInformation;
    StorageCapacity* availableDiskSpace;
    StorageCapacity* availableMemory;
    CPUSpeed* availableCPUSpeed;
    CPUNumber* availableCPUNumber;
    OtherResults* otherResults;

    SystemResult();
    ~SystemResult();
    bool IsEqual(const SystemResult* that) const;
    bool setRandom(double density, bool conformant);
    SystemResult(const SystemResult&) = delete;
    SystemResult& operator=(const SystemResult&) = delete;
};

// Counts of -1 and a utilization of -1.0 are unset.
class ServiceResult {
public:
    std::string currentState;
    int currentJobCount;
    int totalJobsSoFar;
    std::string timeServiceStarted;
    double serviceUtilization;
    OtherResults* otherResults;

    ServiceResult();
    ~ServiceResult();
    bool IsEqual(const ServiceResult* that) const;
    bool setRandom(double density, bool conformant);
    ServiceResult(const ServiceResult&) = delete;
    ServiceResult& operator=(const ServiceResult&) = delete;
};

// One time measure: unit and value from TimeSpan.
class TimeMeasurement : public TimeSpan {
public:
    std::string type;
    std::string category;
    std::string description;

    TimeMeasurement();
    ~TimeMeasurement();
    bool IsEqual(const TimeMeasurement* that) const;
    bool setRandom(double density, bool conformant);
    TimeMeasurement(const TimeMeasurement&) = delete;
    TimeMeasurement& operator=(const TimeMeasurement&) = delete;
};

class TimingInformation {
public:
    int numberOfTimes;
    TimeMeasurement** time;

    TimingInformation();
    ~TimingInformation();
    bool IsEqual(const TimingInformation* that) const;
    bool setRandom(double density, bool conformant);
    TimingInformation(const TimingInformation&) = delete;
    TimingInformation& operator=(const TimingInformation&) = delete;
};

class JobResult {
public:
    std::string status;
    std::string submitTime;
    std::string scheduledStartTime;
    std::string actualStartTime;
    std::string endTime;
    TimingInformation* timingInformation;
    StorageCapacity* usedDiskSpace;
    StorageCapacity* usedMemory;
    CPUSpeed* usedCPUSpeed;
    CPUNumber* usedCPUNumber;
    OtherResults* otherResults;

    JobResult();
    ~JobResult();
    bool IsEqual(const JobResult* that) const;
    bool setRandom(double density, bool conformant);
    JobResult(const JobResult&) = delete;
    JobResult& operator=(const JobResult&) = delete;
};

// Value lists. idx is the variable, objective (-1, -2, ...) or constraint
// that an entry belongs to, so a list may name any subset in any order.

class VarValue {
public:
    int idx;
    double value;

    VarValue();
    ~VarValue();
    bool IsEqual(const VarValue* that) const;
    bool setRandom(double density, bool conformant);
    VarValue(const VarValue&) = delete;
    VarValue& operator=(const VarValue&) = delete;
};

class VariableValues {
public:
    int numberOfVar;
    VarValue** var;
    int varCapacity;

    VariableValues();
    ~VariableValues();
    bool IsEqual(const VariableValues* that) const;
    bool setRandom(double density, bool conformant);
    VariableValues(const VariableValues&) = delete;
    VariableValues& operator=(const VariableValues&) = delete;
};

class VarValueString {
public:
    int idx;
    std::string value;

    VarValueString();
    ~VarValueString();
    bool IsEqual(const VarValueString* that) const;
    bool setRandom(double density, bool conformant);
    VarValueString(const VarValueString&) = delete;
    VarValueString& operator=(const VarValueString&) = delete;
};

class VariableValuesString {
public:
    int numberOfVar;
    VarValueString** var;
    int varCapacity;

    VariableValuesString();
    ~VariableValuesString();
    bool IsEqual(const VariableValuesString* that) const;
    bool setRandom(double density, bool conformant);
    VariableValuesString(const VariableValuesString&) = delete;
    VariableValuesString& operator=(const VariableValuesString&) = delete;
};

class ObjValue {
public:
    int idx;
    double value;

    ObjValue();
    ~ObjValue();
    bool IsEqual(const ObjValue* that) const;
    bool setRandom(double density, bool conformant);
    ObjValue(const ObjValue&) = delete;
    ObjValue& operator=(const ObjValue&) = delete;
};

class ObjectiveValues {
public:
    int numberOfObj;
    ObjValue** obj;
    int objCapacity;

    ObjectiveValues();
    ~ObjectiveValues();
    bool IsEqual(const ObjectiveValues* that) const;
    bool setRandom(double density, bool conformant);
    ObjectiveValues(const ObjectiveValues&) = delete;
    ObjectiveValues& operator=(const ObjectiveValues&) = delete;
};

class DualVarValue {
public:
    int idx;
    double value;

    DualVarValue();
    ~DualVarValue();
    bool IsEqual(const DualVarValue* that) const;
    bool setRandom(double density, bool conformant);
    DualVarValue(const DualVarValue&) = delete;
    DualVarValue& operator=(const DualVarValue&) = delete;
};

class DualVariableValues {
public:
    int numberOfCon;
    DualVarValue** con;
    int conCapacity;

    DualVariableValues();
    ~DualVariableValues();
    bool IsEqual(const DualVariableValues* that) const;
    bool setRandom(double density, bool conformant);
    DualVariableValues(const DualVariableValues&) = delete;
    DualVariableValues& operator=(const DualVariableValues&) = delete;
};

// Values of the constraint functions (row activities), kept apart from the
// dual values.
class ConValue {
public:
    int idx;
    double value;

    ConValue();
    ~ConValue();
    bool IsEqual(const ConValue* that) const;
    ConValue(const ConValue&) = delete;
    ConValue& operator=(const ConValue&) = delete;
};

class ConstraintValues {
public:
    int numberOfCon;
    ConValue** con;
    int conCapacity;

    ConstraintValues();
    ~ConstraintValues();
    bool IsEqual(const ConstraintValues* that) const;
    ConstraintValues(const ConstraintValues&) = delete;
    ConstraintValues& operator=(const ConstraintValues&) = delete;
};

// Free-form results over the variables, objectives or constraints of one
// solution: one value for the whole result, per-index texts, or enumerated
// values with the indexes that take them.

class OtherVarResult {
public:
    int idx;
    std::string value;

    OtherVarResult();
    ~OtherVarResult();
    bool IsEqual(const OtherVarResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherVarResult(const OtherVarResult&) = delete;
    OtherVarResult& operator=(const OtherVarResult&) = delete;
};

class OtherVariableResult {
public:
    int numberOfVar;
    int numberOfEnumerations;
    std::string name;
    std::string value;
    std::string description;
    OtherVarResult** var;
    OtherOptionEnumeration** enumeration;
    int varCapacity;
    int enumerationCapacity;

    OtherVariableResult();
    ~OtherVariableResult();
    bool IsEqual(const OtherVariableResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherVariableResult(const OtherVariableResult&) = delete;
    OtherVariableResult& operator=(const OtherVariableResult&) = delete;
};

class OtherObjResult {
public:
    int idx;
    std::string value;

    OtherObjResult();
    ~OtherObjResult();
    bool IsEqual(const OtherObjResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherObjResult(const OtherObjResult&) = delete;
    OtherObjResult& operator=(const OtherObjResult&) = delete;
};

class OtherObjectiveResult {
public:
    int numberOfObj;
    int numberOfEnumerations;
    std::string name;
    std::string value;
    std::string description;
    OtherObjResult** obj;
    OtherOptionEnumeration** enumeration;
    int objCapacity;
    int enumerationCapacity;

    OtherObjectiveResult();
    ~OtherObjectiveResult();
    bool IsEqual(const OtherObjectiveResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherObjectiveResult(const OtherObjectiveResult&) = delete;
    OtherObjectiveResult& operator=(const OtherObjectiveResult&) = delete;
};

class OtherConResult {
public:
    int idx;
    std::string value;

    OtherConResult();
    ~OtherConResult();
    bool IsEqual(const OtherConResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherConResult(const OtherConResult&) = delete;
    OtherConResult& operator=(const OtherConResult&) = delete;
};

class OtherConstraintResult {
public:
    int numberOfCon;
    int numberOfEnumerations;
    std::string name;
    std::string value;
    std::string description;
    OtherConResult** con;
    OtherOptionEnumeration** enumeration;
    int conCapacity;
    int enumerationCapacity;

    OtherConstraintResult();
    ~OtherConstraintResult();
    bool IsEqual(const OtherConstraintResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherConstraintResult(const OtherConstraintResult&) = delete;
    OtherConstraintResult& operator=(const OtherConstraintResult&) = delete;
};

class VariableSolution {
public:
    int numberOfOtherVariableResults;
    VariableValues* values;
    VariableValuesString* valuesString;
    BasisStatus* basisStatus;
    OtherVariableResult** other;

    VariableSolution();
    ~VariableSolution();
    bool IsEqual(const VariableSolution* that) const;
    bool setRandom(double density, bool conformant);
    VariableSolution(const VariableSolution&) = delete;
    VariableSolution& operator=(const VariableSolution&) = delete;
};

class ObjectiveSolution {
public:
    int numberOfOtherObjectiveResults;
    ObjectiveValues* values;
    BasisStatus* basisStatus;
    OtherObjectiveResult** other;

    ObjectiveSolution();
    ~ObjectiveSolution();
    bool IsEqual(const ObjectiveSolution* that) const;
    bool setRandom(double density, bool conformant);
    ObjectiveSolution(const ObjectiveSolution&) = delete;
    ObjectiveSolution& operator=(const ObjectiveSolution&) = delete;
};

class ConstraintSolution {
public:
    int numberOfOtherConstraintResults;
    ConstraintValues* values;
    DualVariableValues* dualValues;
    BasisStatus* basisStatus;
    OtherConstraintResult** other;

    ConstraintSolution();
    ~ConstraintSolution();
    bool IsEqual(const ConstraintSolution* that) const;
    bool setRandom(double density, bool conformant);
    ConstraintSolution(const ConstraintSolution&) = delete;
    ConstraintSolution& operator=(const ConstraintSolution&) = delete;
};

class OptimizationSolutionSubstatus {
public:
    std::string type;
    std::string description;

    OptimizationSolutionSubstatus();
    ~OptimizationSolutionSubstatus();
    bool IsEqual(const OptimizationSolutionSubstatus* that) const;
    bool setRandom(double density, bool conformant);
    OptimizationSolutionSubstatus(const OptimizationSolutionSubstatus&) = delete;
    OptimizationSolutionSubstatus& operator=(const OptimizationSolutionSubstatus&) = delete;
};

class OptimizationSolutionStatus {
public:
    int numberOfSubstatuses;
    std::string type;
    std::string description;
    OptimizationSolutionSubstatus** substatus;

    OptimizationSolutionStatus();
    ~OptimizationSolutionStatus();
    bool IsEqual(const OptimizationSolutionStatus* that) const;
    bool setRandom(double density, bool conformant);
    OptimizationSolutionStatus(const OptimizationSolutionStatus&) = delete;
    OptimizationSolutionStatus& operator=(const OptimizationSolutionStatus&) = delete;
};

// item is one new[] array of numberOfItems texts.
class OtherSolutionResult {
public:
    std::string name;
    std::string category;
    std::string description;
    int numberOfItems;
    std::string* item;

    OtherSolutionResult();
    ~OtherSolutionResult();
    bool IsEqual(const OtherSolutionResult* that) const;
    bool setRandom(double density, bool conformant);
    OtherSolutionResult(const OtherSolutionResult&) = delete;
    OtherSolutionResult& operator=(const OtherSolutionResult&) = delete;
};

class OtherSolutionResults {
public:
    int numberOfOtherSolutionResults;
    OtherSolutionResult** otherSolutionResult;

    OtherSolutionResults();
    ~OtherSolutionResults();
    bool IsEqual(const OtherSolutionResults* that) const;
    bool setRandom(double density, bool conformant);
    OtherSolutionResults(const OtherSolutionResults&) = delete;
    OtherSolutionResults& operator=(const OtherSolutionResults&) = delete;
};

// Same layout as OtherSolutionResult.
class SolverOutput {
public:
    std::string name;
    std::string category;
    std::string description;
    int numberOfItems;
    std::string* item;

    SolverOutput();
    ~SolverOutput();
    bool IsEqual(const SolverOutput* that) const;
    bool setRandom(double density, bool conformant);
    SolverOutput(const SolverOutput&) = delete;
    SolverOutput& operator=(const SolverOutput&) = delete;
};

class OtherSolverOutput {
public:
    int numberOfSolverOutputs;
    SolverOutput** solverOutput;

    OtherSolverOutput();
    ~OtherSolverOutput();
    bool IsEqual(const OtherSolverOutput* that) const;
    bool setRandom(double density, bool conformant);
    OtherSolverOutput(const OtherSolverOutput&) = delete;
    OtherSolverOutput& operator=(const OtherSolverOutput&) = delete;
};

class OptimizationSolution {
public:
    int targetObjectiveIdx;
    bool weightedObjectives;
    OptimizationSolutionStatus* status;
    std::string message;
    VariableSolution* variables;
    ObjectiveSolution* objectives;
    ConstraintSolution* constraints;
    OtherSolutionResults* otherSolutionResults;

    OptimizationSolution();
    ~OptimizationSolution();
    bool IsEqual(const OptimizationSolution* that) const;
    bool setRandom(double density, bool conformant);
    OptimizationSolution(const OptimizationSolution&) = delete;
    OptimizationSolution& operator=(const OptimizationSolution&) = delete;
};

// Counts of -1 are unset.
class OptimizationResult {
public:
    int numberOfSolutions;
    int numberOfVariables;
    int numberOfObjectives;
    int numberOfConstraints;
    OptimizationSolution** solution;
    OtherSolverOutput* otherSolverOutput;

    OptimizationResult();
    ~OptimizationResult();
    bool IsEqual(const OptimizationResult* that) const;
    bool setRandom(double density, bool conformant);
    OptimizationResult(const OptimizationResult&) = delete;
    OptimizationResult& operator=(const OptimizationResult&) = delete;
};

// The document and its building operations. Every setter returns false on a
// bad index, count or text and creates the parts it writes into on the way.
// Solution setters need the optimization section and its solution list
// (made by setVariableNumber, setObjectiveNumber, setConstraintNumber and
// setSolutionNumber) and create a missing solution. Accepted texts are
// matched exactly and case-sensitively.
//
// The three cached counts start at -1; the first operation that needs one
// while the optimization section exists copies the section's count into it,
// and from then on it is never refreshed.
class KyResult {
public:
    GeneralFileHeader* resultHeader;
    GeneralResult* general;
    SystemResult* system;
    ServiceResult* service;
    JobResult* job;
    OptimizationResult* optimization;

    int m_iVariableNumber;
    int m_iObjectiveNumber;
    int m_iConstraintNumber;

    KyResult();
    ~KyResult();
    bool IsEqual(const KyResult* that) const;
    bool setRandom(double density, bool conformant);
    KyResult(const KyResult&) = delete;
    KyResult& operator=(const KyResult&) = delete;

    // Header.
    bool setResultHeader(std::string name, std::string source, std::string description,
                         std::string fileCreator, std::string licence);

    // General section.
    bool setGeneralStatus(GeneralStatus* status);
    bool setGeneralStatusType(std::string type);
    bool setGeneralStatusDescription(std::string description);
    bool setNumberOfGeneralSubstatuses(int n);
    bool setGeneralSubstatusName(int idx, std::string name);
    bool setGeneralSubstatusDescription(int idx, std::string description);
    bool setGeneralMessage(std::string message);
    bool setServiceURI(std::string serviceURI);
    bool setServiceName(std::string serviceName);
    bool setInstanceName(std::string instanceName);
    bool setJobID(std::string jobID);
    bool setSolverInvoked(std::string solverInvoked);
    bool setTimeStamp(std::string timeStamp);
    bool setNumberOfOtherGeneralResults(int n);
    bool setOtherGeneralResultName(int idx, std::string name);
    bool setOtherGeneralResultValue(int idx, std::string value);
    bool setOtherGeneralResultDescription(int idx, std::string description);

    // System section.
    bool setSystemInformation(std::string systemInformation);
    bool setAvailableDiskSpaceUnit(std::string unit);
    bool setAvailableDiskSpaceValue(double value);
    bool setAvailableDiskSpaceDescription(std::string description);
    bool setAvailableMemoryUnit(std::string unit);
    bool setAvailableMemoryValue(double value);
    bool setAvailableMemoryDescription(std::string description);
    bool setAvailableCPUSpeedUnit(std::string unit);
    bool setAvailableCPUSpeedValue(double value);
    bool setAvailableCPUSpeedDescription(std::string description);
    bool setAvailableCPUNumberValue(int value);
    bool setAvailableCPUNumberDescription(std::string description);
    bool setNumberOfOtherSystemResults(int n);
    bool setOtherSystemResultName(int idx, std::string name);
    bool setOtherSystemResultValue(int idx, std::string value);
    bool setOtherSystemResultDescription(int idx, std::string description);

    // Service section.
    bool setCurrentState(std::string state);
    bool setCurrentJobCount(int jobCount);
    bool setTotalJobsSoFar(int number);
    bool setTimeServiceStarted(std::string startTime);
    bool setServiceUtilization(double value);
    bool setNumberOfOtherServiceResults(int n);
    bool setOtherServiceResultName(int idx, std::string name);
    bool setOtherServiceResultValue(int idx, std::string value);
    bool setOtherServiceResultDescription(int idx, std::string description);

    // Job section.
    bool setJobStatus(std::string status);
    bool setJobSubmitTime(std::string time);
    bool setScheduledStartTime(std::string time);
    bool setActualStartTime(std::string time);
    bool setJobEndTime(std::string time);
    bool setNumberOfTimes(int n);
    bool setTimeNumber(int n);
    bool setTimingInformation(int idx, std::string type, std::string category, std::string unit,
                              std::string description, double value);
    // Appends a time entry; an unknown unit throws ErrorClass.
    bool addTimingInformation(std::string type, std::string category, std::string unit,
                              std::string description, double value);
    // Appends an elapsed total time in seconds.
    bool setTime(double value);
    bool setUsedDiskSpaceUnit(std::string unit);
    bool setUsedDiskSpaceValue(double value);
    bool setUsedDiskSpaceDescription(std::string description);
    bool setUsedMemoryUnit(std::string unit);
    bool setUsedMemoryValue(double value);
    bool setUsedMemoryDescription(std::string description);
    bool setUsedCPUSpeedUnit(std::string unit);
    bool setUsedCPUSpeedValue(double value);
    bool setUsedCPUSpeedDescription(std::string description);
    bool setUsedCPUNumberValue(int value);
    bool setUsedCPUNumberDescription(std::string description);
    bool setNumberOfOtherJobResults(int n);
    bool setOtherJobResultName(int idx, std::string name);
    bool setOtherJobResultValue(int idx, std::string value);
    bool setOtherJobResultDescription(int idx, std::string description);

    // Optimization section: counts and solutions.
    bool setVariableNumber(int n);
    bool setObjectiveNumber(int n);
    bool setConstraintNumber(int n);
    // n > 0 replaces the solution list by n new solutions.
    bool setSolutionNumber(int n);

    bool setSolutionMessage(int solIdx, std::string message);
    bool setSolutionWeightedObjectives(int solIdx, bool weighted);
    bool setSolutionTargetObjectiveIdx(int solIdx, int idx);
    bool setSolutionStatus(int solIdx, std::string type, std::string description);
    bool setSolutionStatusType(int solIdx, std::string type);
    bool setSolutionStatusDescription(int solIdx, std::string description);
    bool setNumberOfSolutionSubstatuses(int solIdx, int n);
    bool setSolutionSubstatusType(int solIdx, int substatusIdx, std::string type);
    bool setSolutionSubstatusDescription(int solIdx, int substatusIdx, std::string description);

    // Dense values: one per variable, constraint or objective of the cached
    // count, stored with idx 0, 1, ... (objectives -1, -2, ...).
    bool setPrimalVariableValuesDense(int solIdx, double* x);
    bool setDualVariableValuesDense(int solIdx, double* y);
    bool setObjectiveValuesDense(int solIdx, double* z);
    bool setConstraintValuesDense(int solIdx, double* values);

    // Sparse values: copies of the pairs (the caller keeps its pairs).
    bool setPrimalVariableValuesSparse(int solIdx, std::vector<IndexValuePair*> v);
    bool setDualVariableValuesSparse(int solIdx, std::vector<IndexValuePair*> v);
    bool setObjectiveValuesSparse(int solIdx, std::vector<IndexValuePair*> v);

    // n default entries in an empty list.
    bool setNumberOfVarValues(int solIdx, int n);
    bool setNumberOfObjValues(int solIdx, int n);
    bool setNumberOfDualValues(int solIdx, int n);
    bool setNumberOfVarValuesString(int solIdx, int n);

    // A count of 1 .. cached count with absent entries.
    bool setNumberOfPrimalVariableValues(int solIdx, int n);
    bool setNumberOfDualVariableValues(int solIdx, int n);
    bool setNumberOfObjectiveValues(int solIdx, int n);

    // Writes into an existing entry of a value list.
    bool setVarValue(int solIdx, int varIdx, int idx, double value);
    bool setObjValue(int solIdx, int objIdx, int idx, double value);
    bool setDualValue(int solIdx, int conIdx, int idx, double value);
    bool setVarValueString(int solIdx, int varIdx, int idx, std::string value);

    // object: 1 variables, 2 objectives, 3 constraints (else ErrorClass);
    // status: 1 basic, 2 atLower, 3 atUpper, 4 isFree, 5 superbasic, 6 unknown.
    bool setBasisStatus(int solIdx, int object, int status, int* idx, int n);

    // Other variable results.
    bool setNumberOfOtherVariableResults(int solIdx, int n);
    bool setOtherVariableResultName(int solIdx, int otherIdx, std::string name);
    bool setOtherVariableResultValue(int solIdx, int otherIdx, std::string value);
    bool setOtherVariableResultDescription(int solIdx, int otherIdx, std::string description);
    bool setOtherVariableResultNumberOfVar(int solIdx, int otherIdx, int n);
    bool setOtherVariableResultNumberOfEnumerations(int solIdx, int otherIdx, int n);
    bool setOtherVariableResultVarIdx(int solIdx, int otherIdx, int varIdx, int idx);
    bool setOtherVariableResultVar(int solIdx, int otherIdx, int varIdx, std::string value);
    bool setAnOtherVariableResultSparse(int solIdx, int otherIdx, std::string name,
                                        std::string value, std::string description, int* idx,
                                        std::string* s, int n);
    bool setAnOtherVariableResultDense(int solIdx, int otherIdx, std::string name,
                                       std::string value, std::string description,
                                       std::string* s);

    // Other objective results.
    bool setNumberOfOtherObjectiveResults(int solIdx, int n);
    bool setOtherObjectiveResultName(int solIdx, int otherIdx, std::string name);
    bool setOtherObjectiveResultValue(int solIdx, int otherIdx, std::string value);
    bool setOtherObjectiveResultDescription(int solIdx, int otherIdx, std::string description);
    bool setOtherObjectiveResultNumberOfObj(int solIdx, int otherIdx, int n);
    bool setOtherObjectiveResultNumberOfEnumerations(int solIdx, int otherIdx, int n);
    bool setOtherObjectiveResultObjIdx(int solIdx, int otherIdx, int objIdx, int idx);
    bool setOtherObjectiveResultObj(int solIdx, int otherIdx, int objIdx, std::string value);

    // Other constraint results.
    bool setNumberOfOtherConstraintResults(int solIdx, int n);
    bool setOtherConstraintResultName(int solIdx, int otherIdx, std::string name);
    bool setOtherConstraintResultValue(int solIdx, int otherIdx, std::string value);
    bool setOtherConstraintResultDescription(int solIdx, int otherIdx, std::string description);
    bool setOtherConstraintResultNumberOfCon(int solIdx, int otherIdx, int n);
    bool setOtherConstraintResultNumberOfEnumerations(int solIdx, int otherIdx, int n);
    bool setOtherConstraintResultConIdx(int solIdx, int otherIdx, int conIdx, int idx);
    bool setOtherConstraintResultCon(int solIdx, int otherIdx, int conIdx, std::string value);

    // Enumeration enumIdx of other result otherIdx of the object (1
    // variables, 2 objectives, 3 constraints; else ErrorClass).
    bool setOtherOptionEnumeration(int solIdx, int otherIdx, int object, int enumIdx,
                                   std::string value, std::string description, int* idx, int n);

    // Other solution results.
    bool setNumberOfOtherSolutionResults(int solIdx, int n);
    bool setOtherSolutionResultNumberOfItems(int solIdx, int otherIdx, int n);
    bool setOtherSolutionResultName(int solIdx, int otherIdx, std::string name);
    bool setOtherSolutionResultCategory(int solIdx, int otherIdx, std::string category);
    bool setOtherSolutionResultDescription(int solIdx, int otherIdx, std::string description);
    bool setOtherSolutionResultItem(int solIdx, int otherIdx, int itemIdx, std::string item);

    // Solver output of the optimization section.
    bool setNumberOfSolverOutputs(int n);
    bool setSolverOutputNumberOfItems(int otherIdx, int n);
    bool setSolverOutputName(int otherIdx, std::string name);
    bool setSolverOutputCategory(int otherIdx, std::string category);
    bool setSolverOutputDescription(int otherIdx, std::string description);
    bool setSolverOutputItem(int otherIdx, int itemIdx, std::string item);

    // ---- Queries. An absent section, part or entry gives the query's
    // absent value: "" for texts, -1 for counts and integers, -1.0 for
    // measure values, NaN for list values, null for objects (other values
    // are named below). A position outside its list throws ErrorClass with
    // "<argument> is outside of range in routine <query>()". The solution
    // queries throw "No solution defined" when the result has no solution
    // list.

    // General, system, service and job sections.
    GeneralStatus* getGeneralStatus() const;
    std::string getGeneralStatusType() const;
    std::string getGeneralStatusDescription() const;
    int getNumberOfGeneralSubstatuses() const;
    std::string getGeneralSubstatusName(int idx) const;
    std::string getGeneralSubstatusDescription(int idx) const;
    std::string getGeneralMessage() const;
    std::string getServiceURI() const;
    std::string getServiceName() const;
    std::string getInstanceName() const;
    std::string getJobID() const;
    std::string getSolverInvoked() const;
    std::string getTimeStamp() const;
    int getNumberOfOtherGeneralResults() const;
    std::string getOtherGeneralResultName(int idx) const;
    std::string getOtherGeneralResultValue(int idx) const;
    std::string getOtherGeneralResultDescription(int idx) const;

    std::string getSystemInformation() const;
    std::string getAvailableDiskSpaceUnit() const;
    std::string getAvailableDiskSpaceDescription() const;
    double getAvailableDiskSpaceValue() const;
    std::string getAvailableMemoryUnit() const;
    std::string getAvailableMemoryDescription() const;
    double getAvailableMemoryValue() const;
    std::string getAvailableCPUSpeedUnit() const;
    std::string getAvailableCPUSpeedDescription() const;
    double getAvailableCPUSpeedValue() const;
    std::string getAvailableCPUNumberDescription() const;
    int getAvailableCPUNumberValue() const;
    int getNumberOfOtherSystemResults() const;
    std::string getOtherSystemResultName(int idx) const;
    std::string getOtherSystemResultValue(int idx) const;
    std::string getOtherSystemResultDescription(int idx) const;

    std::string getCurrentState() const;
    int getCurrentJobCount() const;
    int getTotalJobsSoFar() const;
    std::string getTimeServiceStarted() const;
    double getServiceUtilization() const;
    int getNumberOfOtherServiceResults() const;
    std::string getOtherServiceResultName(int idx) const;
    std::string getOtherServiceResultValue(int idx) const;
    std::string getOtherServiceResultDescription(int idx) const;

    std::string getJobStatus() const;
    std::string getJobSubmitTime() const;
    std::string getScheduledStartTime() const;
    std::string getActualStartTime() const;
    std::string getJobEndTime() const;
    int getNumberOfTimes() const;
    int getTimeNumber() const;
    // The first time entry's value; 0.0 without one.
    double getTimeValue() const;
    std::string getTimingInfoUnit(int idx) const;
    std::string getTimingInfoType(int idx) const;
    std::string getTimingInfoCategory(int idx) const;
    std::string getTimingInfoDescription(int idx) const;
    double getTimingInfoValue(int idx) const;
    std::string getUsedDiskSpaceUnit() const;
    std::string getUsedDiskSpaceDescription() const;
    double getUsedDiskSpaceValue() const;
    std::string getUsedMemoryUnit() const;
    std::string getUsedMemoryDescription() const;
    double getUsedMemoryValue() const;
    std::string getUsedCPUSpeedUnit() const;
    std::string getUsedCPUSpeedDescription() const;
    double getUsedCPUSpeedValue() const;
    std::string getUsedCPUNumberDescription() const;
    int getUsedCPUNumberValue() const;
    int getNumberOfOtherJobResults() const;
    std::string getOtherJobResultName(int idx) const;
    std::string getOtherJobResultValue(int idx) const;
    std::string getOtherJobResultDescription(int idx) const;

    int getNumberOfSolverOutputs() const;
    std::string getSolverOutputName(int otherIdx) const;
    std::string getSolverOutputCategory(int otherIdx) const;
    std::string getSolverOutputDescription(int otherIdx) const;
    int getSolverOutputNumberOfItems(int otherIdx) const;
    std::string getSolverOutputItem(int otherIdx, int itemIdx) const;

    // Optimization section. The three instance counts are the cached ones
    // (fixed by the first query or setter that finds the section).
    int getVariableNumber();
    int getObjectiveNumber();
    int getConstraintNumber();
    // 0 without a solution list.
    int getSolutionNumber() const;

    // One solution, named by its position solIdx.
    int getSolutionTargetObjectiveIdx(int solIdx) const;        // absent: 0
    bool getSolutionWeightedObjectives(int solIdx) const;       // absent: false
    // "there is no solution" for any absent level or position; never throws.
    std::string getSolutionMessage(int solIdx) const;
    OptimizationSolutionStatus* getSolutionStatus(int solIdx) const;
    std::string getSolutionStatusType(int solIdx) const;
    std::string getSolutionStatusDescription(int solIdx) const;
    int getNumberOfSolutionSubstatuses(int solIdx) const;
    std::string getSolutionSubstatusType(int solIdx, int substatusIdx) const;
    // Not range-checked: "" outside the list.
    std::string getSolutionSubstatusDescription(int solIdx, int substatusIdx) const;

    // Value lists by position in the list (not by the idx stored there).
    int getNumberOfVarValues(int solIdx) const;
    int getNumberOfPrimalVariableValues(int solIdx) const;
    double getVarValue(int solIdx, int varIdx) const;
    int getVarValueIdx(int solIdx, int varIdx) const;
    int getNumberOfVarValuesString(int solIdx) const;
    std::string getVarValueString(int solIdx, int varIdx) const;
    int getVarValueStringIdx(int solIdx, int varIdx) const;
    int getNumberOfObjValues(int solIdx) const;
    double getObjValue(int solIdx, int objIdx) const;
    int getObjValueIdx(int solIdx, int objIdx) const;          // absent: 0
    int getNumberOfDualValues(int solIdx) const;
    double getDualValue(int solIdx, int conIdx) const;
    int getDualValueIdx(int solIdx, int conIdx) const;

    int getNumberOfOtherSolutionResults(int solIdx) const;
    std::string getOtherSolutionResultName(int solIdx, int otherIdx) const;
    std::string getOtherSolutionResultCategory(int solIdx, int otherIdx) const;
    std::string getOtherSolutionResultDescription(int solIdx, int otherIdx) const;
    int getOtherSolutionResultNumberOfItems(int solIdx, int otherIdx) const;
    std::string getOtherSolutionResultItem(int solIdx, int otherIdx, int itemIdx) const;

    // object: 1 variables, 2 objectives, 3 constraints; status 1 .. 6 as for
    // setBasisStatus. The count is -1 when a level is absent;
    // getBasisStatusEl throws for every absent level and for j outside the
    // list.
    int getBasisStatusNumberOfEl(int solIdx, int object, int status) const;
    int getBasisStatusEl(int solIdx, int object, int status, int j) const;

    // The values of solution solIdx when it is optimal (its status type
    // holds "ptimal"), in list order; empty otherwise. Never throws.
    std::vector<IndexValuePair> getOptimalPrimalVariableValues(int solIdx) const;
    std::vector<IndexValuePair> getOptimalDualVariableValues(int solIdx) const;
    // Objective objIdx (-1, -2, ...) of optimal solution solIdx whose target
    // it is, from position |objIdx| - 1 of its objective values; NaN when
    // that list or entry is absent.
    double getOptimalObjValue(int objIdx, int solIdx) const;

    // Other results over variables, objectives and constraints of one
    // solution. The enumeration queries throw for every absent level.
    int getNumberOfOtherVariableResults(int solIdx) const;
    std::string getOtherVariableResultName(int solIdx, int otherIdx) const;
    std::string getOtherVariableResultValue(int solIdx, int otherIdx) const;
    std::string getOtherVariableResultDescription(int solIdx, int otherIdx) const;
    int getOtherVariableResultNumberOfVar(int solIdx, int otherIdx) const;
    int getAnOtherVariableResultNumberOfVar(int solIdx, int otherIdx) const;
    int getOtherVariableResultNumberOfEnumerations(int solIdx, int otherIdx) const;
    int getOtherVariableResultVarIdx(int solIdx, int otherIdx, int varIdx) const;
    std::string getOtherVariableResultVar(int solIdx, int otherIdx, int varIdx) const;
    int getOtherVariableResultEnumerationNumberOfEl(int solIdx, int otherIdx, int enumIdx) const;
    std::string getOtherVariableResultEnumerationValue(int solIdx, int otherIdx, int enumIdx) const;
    std::string getOtherVariableResultEnumerationDescription(int solIdx, int otherIdx, int enumIdx) const;
    int getOtherVariableResultEnumerationEl(int solIdx, int otherIdx, int enumIdx, int j) const;

    int getNumberOfOtherObjectiveResults(int solIdx) const;
    std::string getOtherObjectiveResultName(int solIdx, int otherIdx) const;
    std::string getOtherObjectiveResultValue(int solIdx, int otherIdx) const;
    std::string getOtherObjectiveResultDescription(int solIdx, int otherIdx) const;
    int getOtherObjectiveResultNumberOfObj(int solIdx, int otherIdx) const;
    int getOtherObjectiveResultNumberOfEnumerations(int solIdx, int otherIdx) const;
    // 0 when the solution, its objectives or their other results are absent.
    int getOtherObjectiveResultObjIdx(int solIdx, int otherIdx, int objIdx) const;
    std::string getOtherObjectiveResultObj(int solIdx, int otherIdx, int objIdx) const;
    int getOtherObjectiveResultEnumerationNumberOfEl(int solIdx, int otherIdx, int enumIdx) const;
    std::string getOtherObjectiveResultEnumerationValue(int solIdx, int otherIdx, int enumIdx) const;
    std::string getOtherObjectiveResultEnumerationDescription(int solIdx, int otherIdx, int enumIdx) const;
    int getOtherObjectiveResultEnumerationEl(int solIdx, int otherIdx, int enumIdx, int j) const;

    int getNumberOfOtherConstraintResults(int solIdx) const;
    std::string getOtherConstraintResultName(int solIdx, int otherIdx) const;
    std::string getOtherConstraintResultValue(int solIdx, int otherIdx) const;
    std::string getOtherConstraintResultDescription(int solIdx, int otherIdx) const;
    int getOtherConstraintResultNumberOfCon(int solIdx, int otherIdx) const;
    int getOtherConstraintResultNumberOfEnumerations(int solIdx, int otherIdx) const;
    int getOtherConstraintResultConIdx(int solIdx, int otherIdx, int conIdx) const;
    std::string getOtherConstraintResultCon(int solIdx, int otherIdx, int conIdx) const;
    int getOtherConstraintResultEnumerationNumberOfEl(int solIdx, int otherIdx, int enumIdx) const;
    std::string getOtherConstraintResultEnumerationValue(int solIdx, int otherIdx, int enumIdx) const;
    std::string getOtherConstraintResultEnumerationDescription(int solIdx, int otherIdx, int enumIdx) const;
    int getOtherConstraintResultEnumerationEl(int solIdx, int otherIdx, int enumIdx, int j) const;
};
