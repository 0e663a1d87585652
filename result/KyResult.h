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

class GeneralSubstatus {
public:
    std::string name;
    std::string description;

    GeneralSubstatus();
    ~GeneralSubstatus();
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
    TimeMeasurement(const TimeMeasurement&) = delete;
    TimeMeasurement& operator=(const TimeMeasurement&) = delete;
};

class TimingInformation {
public:
    int numberOfTimes;
    TimeMeasurement** time;

    TimingInformation();
    ~TimingInformation();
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
    VariableValues(const VariableValues&) = delete;
    VariableValues& operator=(const VariableValues&) = delete;
};

class VarValueString {
public:
    int idx;
    std::string value;

    VarValueString();
    ~VarValueString();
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
    VariableValuesString(const VariableValuesString&) = delete;
    VariableValuesString& operator=(const VariableValuesString&) = delete;
};

class ObjValue {
public:
    int idx;
    double value;

    ObjValue();
    ~ObjValue();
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
    ObjectiveValues(const ObjectiveValues&) = delete;
    ObjectiveValues& operator=(const ObjectiveValues&) = delete;
};

class DualVarValue {
public:
    int idx;
    double value;

    DualVarValue();
    ~DualVarValue();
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
    OtherVariableResult(const OtherVariableResult&) = delete;
    OtherVariableResult& operator=(const OtherVariableResult&) = delete;
};

class OtherObjResult {
public:
    int idx;
    std::string value;

    OtherObjResult();
    ~OtherObjResult();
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
    OtherObjectiveResult(const OtherObjectiveResult&) = delete;
    OtherObjectiveResult& operator=(const OtherObjectiveResult&) = delete;
};

class OtherConResult {
public:
    int idx;
    std::string value;

    OtherConResult();
    ~OtherConResult();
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
    ConstraintSolution(const ConstraintSolution&) = delete;
    ConstraintSolution& operator=(const ConstraintSolution&) = delete;
};

class OptimizationSolutionSubstatus {
public:
    std::string type;
    std::string description;

    OptimizationSolutionSubstatus();
    ~OptimizationSolutionSubstatus();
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
    OtherSolutionResult(const OtherSolutionResult&) = delete;
    OtherSolutionResult& operator=(const OtherSolutionResult&) = delete;
};

class OtherSolutionResults {
public:
    int numberOfOtherSolutionResults;
    OtherSolutionResult** otherSolutionResult;

    OtherSolutionResults();
    ~OtherSolutionResults();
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
    SolverOutput(const SolverOutput&) = delete;
    SolverOutput& operator=(const SolverOutput&) = delete;
};

class OtherSolverOutput {
public:
    int numberOfSolverOutputs;
    SolverOutput** solverOutput;

    OtherSolverOutput();
    ~OtherSolverOutput();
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
    // Pairs handed out by the optimal-value queries; owned by the result.
    std::vector<IndexValuePair*> m_primalVals;
    std::vector<IndexValuePair*> m_dualVals;

    KyResult();
    ~KyResult();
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
};
