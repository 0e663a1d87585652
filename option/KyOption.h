// The KyoL option document in memory.
//
// A document is a tree of plain classes rooted at KyOption. Every pointer to
// a child is owned by its parent and is null while the element is absent. A
// list is a count plus an array: either an array of owned entry pointers
// (T**, each entry allocated singly) or an array of texts (std::string[]).
// While an array exists it holds exactly count entries; a missing array means
// an empty list whatever the count says.
//
//   <initialVariableValues numberOfVar="2">      InitVariableValues
//     <var idx="0" value="1.5"/>                   numberOfVar = 2
//     <var idx="3" value="-2"/>                    var -> [InitVarValue{0, 1.5},
//   </initialVariableValues>                               InitVarValue{3, -2}]
//
// Indexes: variables and constraints from 0, objectives -1, -2, ...
// The nodes own raw pointers; never copy them (a copy would share children).
//
// Setters and appenders return false on a refusal, either silently or after
// printing the message and a line feed on standard output.
//
// Test support: IsEqual compares content (doubles with NaN equal to NaN,
// lists position by position up to their counts, absent equal only to
// absent; samePart in foundation/KyCompare.h takes two pointers that may be
// null). setRandom fills a new part with sample content; a non-conformant
// list may count more entries than were drawn, the rest being default ones,
// so that its array always holds its count's entries.
#pragma once

#include <string>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"

// The closed value sets of the option language (exact, case-sensitive).
bool isOptionServiceType(const std::string& value);
bool isOptionTransportType(const std::string& value);
bool isOptionLocationType(const std::string& value);
bool isOptionTimeUnit(const std::string& value);
bool isOptionStorageUnit(const std::string& value);
bool isOptionCPUSpeedUnit(const std::string& value);

// ---------------------------------------------------------------- general

class InstanceLocationOption {
public:
    std::string locationType;  // "local", "http" or "ftp"
    std::string value;
    InstanceLocationOption();
    ~InstanceLocationOption();
    bool IsEqual(const InstanceLocationOption* that) const;
    bool setRandom(double density, bool conformant);
};

class ContactOption {
public:
    std::string transportType;  // "kyp", "http", "smtp", "ftp" or "other"
    std::string value;
    ContactOption();
    ~ContactOption();
    bool IsEqual(const ContactOption* that) const;
    bool setRandom(double density, bool conformant);
};

class OtherOption {
public:
    std::string name;
    std::string value;
    std::string description;
    OtherOption();
    ~OtherOption();
    bool IsEqual(const OtherOption* that) const;
    bool setRandom(double density, bool conformant);
};

class OtherOptions {
public:
    int numberOfOtherOptions;
    OtherOption** other;
    OtherOptions();
    ~OtherOptions();
    bool IsEqual(const OtherOptions* that) const;
    bool setRandom(double density, bool conformant);
    bool setOther(int n, OtherOption* const* entries);
    bool addOther(const std::string& name, const std::string& value, const std::string& description);
};

class GeneralOption {
public:
    std::string serviceURI;
    std::string serviceName;
    std::string instanceName;
    InstanceLocationOption* instanceLocation;
    std::string jobID;
    std::string solverToInvoke;
    std::string license;
    std::string userName;
    std::string password;  // never printed by the model
    ContactOption* contact;
    OtherOptions* otherOptions;
    GeneralOption();
    ~GeneralOption();
    bool IsEqual(const GeneralOption* that) const;
    bool setRandom(double density, bool conformant);
};

// ----------------------------------------------------------------- system

class SystemOption {
public:
    StorageCapacity* minDiskSpace;
    StorageCapacity* minMemorySize;
    CPUSpeed* minCPUSpeed;
    CPUNumber* minCPUNumber;
    OtherOptions* otherOptions;
    SystemOption();
    ~SystemOption();
    bool IsEqual(const SystemOption* that) const;
    bool setRandom(double density, bool conformant);
};

// ---------------------------------------------------------------- service

class ServiceOption {
public:
    std::string type;  // one of the service types, "solver" by default
    OtherOptions* otherOptions;
    ServiceOption();
    ~ServiceOption();
    bool IsEqual(const ServiceOption* that) const;
    bool setRandom(double density, bool conformant);
};

// -------------------------------------------------------------------- job

class JobDependencies {
public:
    int numberOfJobIDs;
    std::string* jobID;
    JobDependencies();
    ~JobDependencies();
    bool IsEqual(const JobDependencies* that) const;
    bool setRandom(double density, bool conformant);
    bool setJobID(int n, const std::string* jobIDs);
    bool addJobID(const std::string& jobID);
};

class DirectoriesAndFiles {
public:
    int numberOfPaths;
    std::string* path;
    DirectoriesAndFiles();
    ~DirectoriesAndFiles();
    bool IsEqual(const DirectoriesAndFiles* that) const;
    bool setRandom(double density, bool conformant);
    bool setPath(int n, const std::string* paths);
    bool addPath(const std::string& path);
};

class PathPair {
public:
    std::string from;
    std::string to;
    bool makeCopy;
    PathPair();
    ~PathPair();
    bool IsEqual(const PathPair* that) const;
    bool setRandom(double density, bool conformant);
};

class PathPairs {
public:
    int numberOfPathPairs;
    PathPair** pathPair;
    PathPairs();
    ~PathPairs();
    bool IsEqual(const PathPairs* that) const;
    bool setRandom(double density, bool conformant);
    // Copies of the n entries; refused when the list already holds pairs.
    bool setPathPair(int n, PathPair* const* entries);
    // Replaces whatever the list held by the n pairs (from[i], to[i], makeCopy[i]).
    bool setPathPair(const std::string* from, const std::string* to, const bool* makeCopy, int n);
    bool addPathPair(const std::string& from, const std::string& to, bool makeCopy);
};

class Processes {
public:
    int numberOfProcesses;
    std::string* process;
    Processes();
    ~Processes();
    bool IsEqual(const Processes* that) const;
    bool setRandom(double density, bool conformant);
    bool setProcess(int n, const std::string* processes);
    bool addProcess(const std::string& process);
};

class JobOption {
public:
    TimeSpan* maxTime;
    std::string requestedStartTime;
    JobDependencies* dependencies;
    DirectoriesAndFiles* requiredDirectories;
    DirectoriesAndFiles* requiredFiles;
    DirectoriesAndFiles* directoriesToMake;
    DirectoriesAndFiles* filesToMake;
    PathPairs* inputDirectoriesToMove;
    PathPairs* inputFilesToMove;
    PathPairs* outputFilesToMove;
    PathPairs* outputDirectoriesToMove;
    DirectoriesAndFiles* filesToDelete;
    DirectoriesAndFiles* directoriesToDelete;
    Processes* processesToKill;
    OtherOptions* otherOptions;
    JobOption();
    ~JobOption();
    bool IsEqual(const JobOption* that) const;
    bool setRandom(double density, bool conformant);
};

// ----------------------------------------------------- optimization entries

class InitVarValue {
public:
    int idx;       // -1
    double value;  // quiet NaN
    InitVarValue();
    ~InitVarValue();
    bool IsEqual(const InitVarValue* that) const;
    bool setRandom(double density, bool conformant);
};

class InitVarValueString {
public:
    int idx;  // -1
    std::string value;
    InitVarValueString();
    ~InitVarValueString();
    bool IsEqual(const InitVarValueString* that) const;
    bool setRandom(double density, bool conformant);
};

class BranchingWeight {
public:
    int idx;       // -1
    double value;  // 0.0
    BranchingWeight();
    ~BranchingWeight();
    bool IsEqual(const BranchingWeight* that) const;
    bool setRandom(double density, bool conformant);
};

class SOSWeights {
public:
    int sosIdx;          // -1
    double groupWeight;  // 1.0
    int numberOfVar;
    BranchingWeight** var;
    SOSWeights();
    ~SOSWeights();
    bool IsEqual(const SOSWeights* that) const;
    bool setRandom(double density, bool conformant);
    bool setVar(int n, BranchingWeight* const* entries);
    bool addVar(int idx, double value);
};

class InitObjValue {
public:
    int idx;       // -1
    double value;  // quiet NaN
    InitObjValue();
    ~InitObjValue();
    bool IsEqual(const InitObjValue* that) const;
    bool setRandom(double density, bool conformant);
};

class InitObjBound {
public:
    int idx;         // -1
    double lbValue;  // minus the largest finite double
    double ubValue;  // the largest finite double
    InitObjBound();
    ~InitObjBound();
    bool IsEqual(const InitObjBound* that) const;
    bool setRandom(double density, bool conformant);
};

class InitConValue {
public:
    int idx;       // 0
    double value;  // quiet NaN
    InitConValue();
    ~InitConValue();
    bool IsEqual(const InitConValue* that) const;
    bool setRandom(double density, bool conformant);
};

class InitDualVarValue {
public:
    int idx;  // 0
    double lbDualValue;
    double ubDualValue;
    InitDualVarValue();
    ~InitDualVarValue();
    bool IsEqual(const InitDualVarValue* that) const;
    bool setRandom(double density, bool conformant);
};

class OtherVarOption {
public:
    int idx;  // 0
    std::string value;
    std::string lbValue;
    std::string ubValue;
    OtherVarOption();
    ~OtherVarOption();
    bool IsEqual(const OtherVarOption* that) const;
    bool setRandom(double density, bool conformant);
};

class OtherObjOption {
public:
    int idx;  // -1
    std::string value;
    std::string lbValue;
    std::string ubValue;
    OtherObjOption();
    ~OtherObjOption();
    bool IsEqual(const OtherObjOption* that) const;
    bool setRandom(double density, bool conformant);
};

class OtherConOption {
public:
    int idx;  // 0
    std::string value;
    std::string lbValue;
    std::string ubValue;
    OtherConOption();
    ~OtherConOption();
    bool IsEqual(const OtherConOption* that) const;
    bool setRandom(double density, bool conformant);
};

class SolverOption {
public:
    std::string name;
    std::string value;
    std::string solver;  // the solver the option is addressed to
    std::string category;
    std::string type;
    std::string description;
    int numberOfItems;
    std::string* item;
    SolverOption();
    ~SolverOption();
    bool IsEqual(const SolverOption* that) const;
    bool setRandom(double density, bool conformant);
};

// An <other> option of <variables>.
class OtherVariableOption {
public:
    int numberOfVar;
    int numberOfEnumerations;
    std::string name;
    std::string value;
    std::string solver;
    std::string category;
    std::string type;  // "string"
    std::string description;
    OtherVarOption** var;
    OtherOptionEnumeration** enumeration;
    OtherVariableOption();
    ~OtherVariableOption();
    bool IsEqual(const OtherVariableOption* that) const;
    bool setRandom(double density, bool conformant);
    bool setVar(int n, OtherVarOption* const* entries);
    bool addVar(int idx, const std::string& value, const std::string& lbValue, const std::string& ubValue);
};

// An <other> option of <objectives>.
class OtherObjectiveOption {
public:
    int numberOfObj;
    int numberOfEnumerations;
    std::string name;
    std::string value;
    std::string solver;
    std::string category;
    std::string type;  // "string"
    std::string description;
    OtherObjOption** obj;
    OtherOptionEnumeration** enumeration;
    OtherObjectiveOption();
    ~OtherObjectiveOption();
    bool IsEqual(const OtherObjectiveOption* that) const;
    bool setRandom(double density, bool conformant);
    bool setObj(int n, OtherObjOption* const* entries);
    bool addObj(int idx, const std::string& value, const std::string& lbValue, const std::string& ubValue);
};

// An <other> option of <constraints>.
class OtherConstraintOption {
public:
    int numberOfCon;
    int numberOfEnumerations;
    std::string name;
    std::string value;
    std::string solver;
    std::string category;
    std::string type;  // "string"
    std::string description;
    OtherConOption** con;
    OtherOptionEnumeration** enumeration;
    OtherConstraintOption();
    ~OtherConstraintOption();
    bool IsEqual(const OtherConstraintOption* that) const;
    bool setRandom(double density, bool conformant);
    bool setCon(int n, OtherConOption* const* entries);
    bool addCon(int idx, const std::string& value, const std::string& lbValue, const std::string& ubValue);
};

// ------------------------------------------------------- optimization lists

class InitVariableValues {
public:
    int numberOfVar;
    InitVarValue** var;
    InitVariableValues();
    ~InitVariableValues();
    bool IsEqual(const InitVariableValues* that) const;
    bool setRandom(double density, bool conformant);
    bool setVar(int n, InitVarValue* const* entries);
    bool setVar(int n, const int* idx, const double* value);
    bool addVar(int idx, double value);
};

class InitVariableValuesString {
public:
    int numberOfVar;
    InitVarValueString** var;
    InitVariableValuesString();
    ~InitVariableValuesString();
    bool IsEqual(const InitVariableValuesString* that) const;
    bool setRandom(double density, bool conformant);
    bool setVar(int n, InitVarValueString* const* entries);
    bool setVar(int n, const int* idx, const std::string* value);
    bool addVar(int idx, const std::string& value);
};

class IntegerVariableBranchingWeights {
public:
    int numberOfVar;
    BranchingWeight** var;
    IntegerVariableBranchingWeights();
    ~IntegerVariableBranchingWeights();
    bool IsEqual(const IntegerVariableBranchingWeights* that) const;
    bool setRandom(double density, bool conformant);
    bool setVar(int n, BranchingWeight* const* entries);  // refuses silently
    bool setVar(int n, const int* idx, const double* value);
    bool addVar(int idx, double value);
};

class SOSVariableBranchingWeights {
public:
    int numberOfSOS;
    SOSWeights** sos;
    SOSVariableBranchingWeights();
    ~SOSVariableBranchingWeights();
    bool IsEqual(const SOSVariableBranchingWeights* that) const;
    bool setRandom(double density, bool conformant);
    bool setSOS(int n, SOSWeights* const* entries);
    // One group of numberOfVar weights; the arrays are read, not kept.
    bool addSOS(int sosIdx, int numberOfVar, double groupWeight, const int* idx, const double* value);
};

class InitObjectiveValues {
public:
    int numberOfObj;
    InitObjValue** obj;
    InitObjectiveValues();
    ~InitObjectiveValues();
    bool IsEqual(const InitObjectiveValues* that) const;
    bool setRandom(double density, bool conformant);
    bool setObj(int n, InitObjValue* const* entries);
    bool setObj(int n, const int* idx, const double* value);
    bool addObj(int idx, double value);
};

class InitObjectiveBounds {
public:
    int numberOfObj;
    InitObjBound** obj;
    InitObjectiveBounds();
    ~InitObjectiveBounds();
    bool IsEqual(const InitObjectiveBounds* that) const;
    bool setRandom(double density, bool conformant);
    bool setObj(int n, InitObjBound* const* entries);
    bool setObj(int n, const int* idx, const double* lbValue, const double* ubValue);
    bool addObj(int idx, double lbValue, double ubValue);
};

class InitConstraintValues {
public:
    int numberOfCon;
    InitConValue** con;
    InitConstraintValues();
    ~InitConstraintValues();
    bool IsEqual(const InitConstraintValues* that) const;
    bool setRandom(double density, bool conformant);
    bool setCon(int n, InitConValue* const* entries);
    bool setCon(int n, const int* idx, const double* value);
    bool addCon(int idx, double value);
};

class InitDualVariableValues {
public:
    int numberOfCon;
    InitDualVarValue** con;
    InitDualVariableValues();
    ~InitDualVariableValues();
    bool IsEqual(const InitDualVariableValues* that) const;
    bool setRandom(double density, bool conformant);
    bool setCon(int n, InitDualVarValue* const* entries);
    bool setCon(int n, const int* idx, const double* lbDualValue, const double* ubDualValue);
    bool addCon(int idx, double lbDualValue, double ubDualValue);
};

class SolverOptions {
public:
    int numberOfSolverOptions;
    SolverOption** solverOption;
    SolverOptions();
    ~SolverOptions();
    bool IsEqual(const SolverOptions* that) const;
    bool setRandom(double density, bool conformant);
    bool setSolverOptions(int n, SolverOption* const* entries);
    bool addSolverOption(const std::string& name, const std::string& value, const std::string& solver,
                         const std::string& category, const std::string& type, const std::string& description);
};

// ---------------------------------------------------- optimization sections

class VariableOption {
public:
    int numberOfOtherVariableOptions;
    InitVariableValues* initialVariableValues;
    InitVariableValuesString* initialVariableValuesString;
    BasisStatus* initialBasisStatus;
    IntegerVariableBranchingWeights* integerVariableBranchingWeights;
    SOSVariableBranchingWeights* sosVariableBranchingWeights;
    OtherVariableOption** other;
    VariableOption();
    ~VariableOption();
    bool IsEqual(const VariableOption* that) const;
    bool setRandom(double density, bool conformant);
    bool setOther(int n, OtherVariableOption* const* entries);
    // Appends a deep copy; the caller keeps the entry.
    bool addOther(const OtherVariableOption* entry);
};

class ObjectiveOption {
public:
    int numberOfOtherObjectiveOptions;
    InitObjectiveValues* initialObjectiveValues;
    InitObjectiveBounds* initialObjectiveBounds;
    BasisStatus* initialBasisStatus;
    OtherObjectiveOption** other;
    ObjectiveOption();
    ~ObjectiveOption();
    bool IsEqual(const ObjectiveOption* that) const;
    bool setRandom(double density, bool conformant);
    bool setOther(int n, OtherObjectiveOption* const* entries);
    bool addOther(const OtherObjectiveOption* entry);
};

class ConstraintOption {
public:
    int numberOfOtherConstraintOptions;
    InitConstraintValues* initialConstraintValues;
    InitDualVariableValues* initialDualValues;
    BasisStatus* initialBasisStatus;
    OtherConstraintOption** other;
    ConstraintOption();
    ~ConstraintOption();
    bool IsEqual(const ConstraintOption* that) const;
    bool setRandom(double density, bool conformant);
    bool setOther(int n, OtherConstraintOption* const* entries);
    bool addOther(const OtherConstraintOption* entry);
};

class OptimizationOption {
public:
    int numberOfVariables;    // -1: not given
    int numberOfObjectives;   // -1: not given
    int numberOfConstraints;  // -1: not given
    VariableOption* variables;
    ObjectiveOption* objectives;
    ConstraintOption* constraints;
    SolverOptions* solverOptions;
    OptimizationOption();
    ~OptimizationOption();
    bool IsEqual(const OptimizationOption* that) const;
    bool setRandom(double density, bool conformant);
};

// ------------------------------------- classes that hold no document element

class InitBasStatus {
public:
    int idx;            // -1
    std::string value;  // "unknown"
    InitBasStatus();
    ~InitBasStatus();
    bool IsEqual(const InitBasStatus* that) const;
};

class InitialBasisStatus {
public:
    int numberOfVar;
    InitBasStatus** var;
    InitialBasisStatus();
    ~InitialBasisStatus();
    bool IsEqual(const InitialBasisStatus* that) const;
    bool setVar(int n, InitBasStatus* const* entries);
    bool addVar(int idx, const std::string& value);
};

class MinCPUNumber {
public:
    std::string description;
    int value;
    MinCPUNumber();
    ~MinCPUNumber();
    bool IsEqual(const MinCPUNumber* that) const;
};

class MinCPUSpeed {
public:
    std::string unit;  // "hertz"
    std::string description;
    double value;
    MinCPUSpeed();
    ~MinCPUSpeed();
    bool IsEqual(const MinCPUSpeed* that) const;
};

class MinMemorySize {
public:
    std::string unit;  // "byte"
    std::string description;
    double value;
    MinMemorySize();
    ~MinMemorySize();
    bool IsEqual(const MinMemorySize* that) const;
};

class MinDiskSpace {
public:
    std::string unit;  // "byte"
    std::string description;
    double value;
    MinDiskSpace();
    ~MinDiskSpace();
    bool IsEqual(const MinDiskSpace* that) const;
};

// --------------------------------------------------------------- document

class KyOption {
public:
    GeneralFileHeader* optionHeader;
    GeneralOption* general;
    SystemOption* system;
    ServiceOption* service;
    JobOption* job;
    OptimizationOption* optimization;

    // Dense views, owned by the document and rebuilt by their getters. An
    // array stays valid until the next call of a getter of the same cache
    // (the three basis getters share initialBasisStatusDense).
    double* initVarValuesDense;
    std::string* initVarValuesStringDense;
    int* initialBasisStatusDense;
    double* integerVariableBranchingWeightsDense;
    double* initObjValuesDense;
    double* initObjLowerBoundsDense;
    double* initObjUpperBoundsDense;
    double* initConValuesDense;
    double* initDualVarLowerBoundsDense;
    double* initDualVarUpperBoundsDense;

    KyOption();
    ~KyOption();
    KyOption(const KyOption&) = delete;
    KyOption& operator=(const KyOption&) = delete;

    // ---- test support: deep comparison (the dense views are not compared)
    // and random content for a new document
    bool IsEqual(const KyOption* that) const;
    bool setRandom(double density, bool conformant);

    // ---- values by key. The readers answer as the getters named "get" and
    // the key do (the empty text, -1 or 0.0 for an unknown key); the writers
    // store through the setters and return their result (false for an
    // unknown key). Read and write keys differ in places: "solverName",
    // "locationType" and "transportType" are write keys only, the value
    // keys of the measures end in "Value" when written.
    std::string getOptionStr(std::string key) const;
    int getOptionInt(std::string key) const;
    double getOptionDbl(std::string key) const;
    bool setOptionStr(std::string key, std::string value);
    bool setOptionInt(std::string key, int value);
    bool setOptionDbl(std::string key, double value);

    // ---- texts: the empty text when an element on the path is absent
    std::string getFileName() const;
    std::string getFileSource() const;
    std::string getFileDescription() const;
    std::string getFileCreator() const;
    std::string getFileLicence() const;
    std::string getServiceURI() const;
    std::string getServiceName() const;
    std::string getInstanceName() const;
    std::string getInstanceLocation() const;
    std::string getInstanceLocationType() const;
    std::string getJobID() const;
    std::string getSolverToInvoke() const;
    std::string getLicense() const;
    std::string getUserName() const;
    std::string getPassword() const;
    std::string getContact() const;
    std::string getContactTransportType() const;
    std::string getMinDiskSpaceUnit() const;
    std::string getMinDiskSpaceDescription() const;
    std::string getMinMemoryUnit() const;
    std::string getMinMemoryDescription() const;
    std::string getMinCPUSpeedUnit() const;
    std::string getMinCPUSpeedDescription() const;
    std::string getMinCPUNumberDescription() const;
    std::string getServiceType() const;
    std::string getMaxTimeUnit() const;
    std::string getRequestedStartTime() const;

    // ---- numbers: 0 when an element on the path is absent
    double getMinDiskSpace() const;
    double getMinMemorySize() const;
    double getMinCPUSpeed() const;
    int getMinCPUNumber() const;
    double getMaxTime() const;

    // ---- counts: 0 (general to job, other variable and objective options)
    // or -1 (the rest of the optimization section) when absent
    int getNumberOfOtherGeneralOptions() const;
    int getNumberOfOtherSystemOptions() const;
    int getNumberOfOtherServiceOptions() const;
    int getNumberOfOtherJobOptions() const;
    int getNumberOfJobDependencies() const;
    int getNumberOfRequiredDirectories() const;
    int getNumberOfRequiredFiles() const;
    int getNumberOfDirectoriesToMake() const;
    int getNumberOfFilesToMake() const;
    int getNumberOfInputDirectoriesToMove() const;
    int getNumberOfInputFilesToMove() const;
    int getNumberOfOutputDirectoriesToMove() const;
    int getNumberOfOutputFilesToMove() const;
    int getNumberOfFilesToDelete() const;
    int getNumberOfDirectoriesToDelete() const;
    int getNumberOfProcessesToKill() const;
    int getNumberOfVariables() const;
    int getNumberOfObjectives() const;
    int getNumberOfConstraints() const;
    int getNumberOfInitVarValues() const;
    int getNumberOfInitVarValuesString() const;
    int getNumberOfIntegerVariableBranchingWeights() const;
    int getNumberOfSOS() const;
    int getNumberOfSOSVarBranchingWeights(int position) const;
    int getNumberOfOtherVariableOptions() const;
    int getNumberOfInitObjValues() const;
    int getNumberOfInitObjBounds() const;
    int getNumberOfOtherObjectiveOptions() const;
    int getNumberOfInitConValues() const;
    int getNumberOfInitDualVarValues() const;
    int getNumberOfOtherConstraintOptions() const;
    int getNumberOfSolverOptions() const;

    // ---- other options of a section: null when absent
    OtherOption** getOtherGeneralOptions();
    OtherOption** getOtherSystemOptions();
    OtherOption** getOtherServiceOptions();
    OtherOption** getOtherJobOptions();
    // "general", "system", "service" or "job"; null for any other name.
    OtherOption** getOtherOptions(const std::string& section);
    // A new array of the four sections' entries in that order; the caller
    // frees the array with delete[], the entries stay the document's.
    OtherOption** getAllOtherOptions();

    // ---- the document's own arrays; throw ErrorClass naming the outermost
    // absent element, null for a list without an array
    SolverOption** getAllSolverOptions();
    OtherVariableOption** getAllOtherVariableOptions();
    OtherObjectiveOption** getAllOtherObjectiveOptions();
    OtherConstraintOption** getAllOtherConstraintOptions();
    InitVarValue** getInitVarValuesSparse();
    InitVarValueString** getInitVarValuesStringSparse();
    BranchingWeight** getIntegerVariableBranchingWeightsSparse();
    SOSWeights** getSOSVariableBranchingWeightsSparse();
    InitObjValue** getInitObjValuesSparse();
    InitObjBound** getInitObjBoundsSparse();
    InitConValue** getInitConValuesSparse();
    InitDualVarValue** getInitDualVarValuesSparse();
    std::string* getJobDependencies();
    std::string* getRequiredDirectories();
    std::string* getRequiredFiles();
    std::string* getDirectoriesToMake();
    std::string* getFilesToMake();
    PathPair** getInputDirectoriesToMove();
    PathPair** getInputFilesToMove();
    PathPair** getOutputFilesToMove();
    PathPair** getOutputDirectoriesToMove();
    std::string* getFilesToDelete();
    std::string* getDirectoriesToDelete();
    std::string* getProcessesToKill();

    // ---- entries whose solver text equals the name exactly, in document order
    std::vector<SolverOption*> getSolverOptions(const std::string& solverName);
    std::vector<OtherVariableOption*> getOtherVariableOptions(const std::string& solverName);
    std::vector<OtherObjectiveOption*> getOtherObjectiveOptions(const std::string& solverName);
    std::vector<OtherConstraintOption*> getOtherConstraintOptions(const std::string& solverName);

    // ---- single values (never refused)
    bool setOptionHeader(const std::string& name, const std::string& source, const std::string& description,
                         const std::string& fileCreator, const std::string& licence);
    bool setServiceURI(const std::string& value);
    bool setServiceName(const std::string& value);
    bool setInstanceName(const std::string& value);
    bool setJobID(const std::string& value);
    bool setSolverToInvoke(const std::string& value);
    bool setLicense(const std::string& value);
    bool setUserName(const std::string& value);
    bool setPassword(const std::string& value);
    bool setInstanceLocation(const std::string& value);
    bool setContact(const std::string& value);
    bool setRequestedStartTime(const std::string& value);
    bool setNumberOfVariables(int n);
    bool setNumberOfObjectives(int n);
    bool setNumberOfConstraints(int n);
    bool setMinDiskSpace(double value);
    bool setMinMemorySize(double value);
    bool setMinCPUSpeed(double value);
    bool setMinCPUNumber(int value);
    bool setMinCPUNumber(int value, const std::string& description);
    bool setMaxTime(double value);

    // ---- enumerated values, refusal reported; the target element is
    // created before the check
    bool setServiceType(const std::string& type);
    bool setContactTransportType(const std::string& transportType);
    bool setMinDiskSpaceUnit(const std::string& unit);
    bool setMinMemoryUnit(const std::string& unit);
    bool setMinCPUSpeedUnit(const std::string& unit);
    bool setMaxTimeUnit(const std::string& unit);

    // ---- enumerated values, refused silently; setInstanceLocationType
    // creates its element first, the others check before creating anything
    bool setInstanceLocationType(const std::string& locationType);
    bool setInstanceLocation(const std::string& value, const std::string& locationType);
    bool setContact(const std::string& value, const std::string& transportType);
    bool setMinDiskSpace(const std::string& unit, const std::string& description, double value);
    bool setMinMemorySize(const std::string& unit, const std::string& description, double value);
    bool setMinCPUSpeed(const std::string& unit, const std::string& description, double value);
    bool setMaxTime(double value, const std::string& unit);

    // ---- whole lists replaced by copies of n entries
    bool setJobDependencies(int n, const std::string* jobIDs);
    bool setRequiredDirectories(int n, const std::string* paths);
    bool setRequiredFiles(int n, const std::string* paths);
    bool setDirectoriesToMake(int n, const std::string* paths);
    bool setFilesToMake(int n, const std::string* paths);
    bool setFilesToDelete(int n, const std::string* paths);
    bool setDirectoriesToDelete(int n, const std::string* paths);
    bool setProcessesToKill(int n, const std::string* processes);
    bool setInputDirectoriesToMove(int n, PathPair* const* pairs);
    bool setInputFilesToMove(int n, PathPair* const* pairs);
    bool setOutputFilesToMove(int n, PathPair* const* pairs);
    bool setOutputDirectoriesToMove(int n, PathPair* const* pairs);
    bool setOtherGeneralOptions(int n, OtherOption* const* entries);
    bool setOtherSystemOptions(int n, OtherOption* const* entries);
    bool setOtherServiceOptions(int n, OtherOption* const* entries);
    bool setOtherJobOptions(int n, OtherOption* const* entries);
    bool setSolverOptions(int n, SolverOption* const* entries);
    bool setOtherVariableOptions(int n, OtherVariableOption* const* entries);
    bool setOtherObjectiveOptions(int n, OtherObjectiveOption* const* entries);
    bool setOtherConstraintOptions(int n, OtherConstraintOption* const* entries);
    bool setInitVarValuesSparse(int n, InitVarValue* const* entries);
    bool setInitVarValuesStringSparse(int n, InitVarValueString* const* entries);
    bool setIntegerVariableBranchingWeightsSparse(int n, BranchingWeight* const* entries);
    bool setSOSVariableBranchingWeights(int n, SOSWeights* const* entries);
    bool setInitObjValuesSparse(int n, InitObjValue* const* entries);
    bool setInitObjBoundsSparse(int n, InitObjBound* const* entries);
    bool setInitConValuesSparse(int n, InitConValue* const* entries);
    bool setInitDualVarValuesSparse(int n, InitDualVarValue* const* entries);

    // ---- lists from parallel arrays; refused silently when the element exists
    bool setInitVarValues(int n, const int* idx, const double* value);
    bool setInitVarValuesString(int n, const int* idx, const std::string* value);
    bool setIntegerVariableBranchingWeights(int n, const int* idx, const double* value);
    bool setInitObjValues(int n, const int* idx, const double* value);
    bool setInitObjBounds(int n, const int* idx, const double* lbValue, const double* ubValue);
    bool setInitConValues(int n, const int* idx, const double* value);
    bool setInitDualValues(int n, const int* idx, const double* lbDualValue, const double* ubDualValue);

    // ---- counts first, then entries by position (refusals silent)
    bool setNumberOfSolverOptions(int n);
    bool setSolverOptionContent(int i, int numberOfItems, const std::string& name, const std::string& value,
                                const std::string& solver, const std::string& category, const std::string& type,
                                const std::string& description, const std::string* items);
    bool setNumberOfOtherVariableOptions(int n);
    bool setNumberOfOtherObjectiveOptions(int n);
    bool setNumberOfOtherConstraintOptions(int n);
    bool setOtherVariableOptionAttributes(int i, int numberOfVar, int numberOfEnumerations, const std::string& name,
                                          const std::string& value, const std::string& solver,
                                          const std::string& category, const std::string& type,
                                          const std::string& description);
    bool setOtherObjectiveOptionAttributes(int i, int numberOfObj, int numberOfEnumerations, const std::string& name,
                                           const std::string& value, const std::string& solver,
                                           const std::string& category, const std::string& type,
                                           const std::string& description);
    bool setOtherConstraintOptionAttributes(int i, int numberOfCon, int numberOfEnumerations,
                                            const std::string& name, const std::string& value,
                                            const std::string& solver, const std::string& category,
                                            const std::string& type, const std::string& description);
    bool setOtherVariableOptionVar(int i, int j, int idx, const std::string& value, const std::string& lbValue,
                                   const std::string& ubValue);
    bool setOtherObjectiveOptionObj(int i, int j, int idx, const std::string& value, const std::string& lbValue,
                                    const std::string& ubValue);
    bool setOtherConstraintOptionCon(int i, int j, int idx, const std::string& value, const std::string& lbValue,
                                     const std::string& ubValue);
    // object 1 variables, 2 objectives, 3 constraints; any other code with an
    // optimization section throws ErrorClass
    bool setOtherOptionEnumeration(int object, int i, int k, int numberOfEl, const std::string& value,
                                   const std::string& description, const int* el);

    // object 1 inputDirectoriesToMove, 2 inputFilesToMove, 3 outputFilesToMove,
    // 4 outputDirectoriesToMove; any other code throws ErrorClass
    bool setPathPairs(int object, const std::string* from, const std::string* to, const bool* makeCopy, int n);

    // ---- one more other option
    bool setAnOtherGeneralOption(const std::string& name, const std::string& value, const std::string& description);
    bool setAnOtherSystemOption(const std::string& name, const std::string& value, const std::string& description);
    bool setAnOtherServiceOption(const std::string& name, const std::string& value, const std::string& description);
    bool setAnOtherJobOption(const std::string& name, const std::string& value, const std::string& description);
    bool setAnOtherVariableOption(const OtherVariableOption* entry);
    bool setAnOtherObjectiveOption(const OtherObjectiveOption* entry);
    bool setAnOtherConstraintOption(const OtherConstraintOption* entry);

    // ---- appenders: one entry at the end of a list, missing elements created
    bool setAnotherInitVarValue(int idx, double value);
    bool setAnotherInitVarValueString(int idx, const std::string& value);
    bool setAnotherIntegerVariableBranchingWeight(int idx, double weight);
    bool setAnotherSOSVariableBranchingWeight(int sosIdx, int numberOfVar, double groupWeight, const int* idx,
                                              const double* weight);
    bool setAnotherInitObjValue(int idx, double value);
    bool setAnotherInitObjBound(int idx, double lbValue, double ubValue);
    bool setAnotherInitConValue(int idx, double value);
    bool setAnotherInitDualVarValue(int idx, double lbDualValue, double ubDualValue);
    bool setAnotherSolverOption(const std::string& name, const std::string& value, const std::string& solver,
                                const std::string& category, const std::string& type,
                                const std::string& description);
    bool setAnotherJobDependency(const std::string& jobID);
    bool setAnotherRequiredDirectory(const std::string& path);
    bool setAnotherRequiredFile(const std::string& path);
    bool setAnotherDirectoryToMake(const std::string& path);
    bool setAnotherFileToMake(const std::string& path);
    bool setAnotherDirectoryToDelete(const std::string& path);
    bool setAnotherFileToDelete(const std::string& path);
    bool setAnotherProcessToKill(const std::string& process);
    bool setAnotherInputDirectoryToMove(const std::string& from, const std::string& to, bool makeCopy);
    bool setAnotherInputFileToMove(const std::string& from, const std::string& to, bool makeCopy);
    bool setAnotherOutputFileToMove(const std::string& from, const std::string& to, bool makeCopy);
    bool setAnotherOutputDirectoryToMove(const std::string& from, const std::string& to, bool makeCopy);

    // ---- dense views. Without argument the length is the optimization
    // section's count, with n it is n. Variable and constraint index i is at
    // position i, objective -k at position k-1. Null when the list is absent.
    double* getInitVarValuesDense();
    double* getInitVarValuesDense(int n);
    std::string* getInitVarValuesStringDense();
    std::string* getInitVarValuesStringDense(int n);
    double* getIntegerVariableBranchingWeightsDense();
    double* getIntegerVariableBranchingWeightsDense(int n);
    double* getInitObjValuesDense();
    double* getInitObjValuesDense(int n);
    double* getInitObjLowerBoundsDense();
    double* getInitObjLowerBoundsDense(int n);
    double* getInitObjUpperBoundsDense();
    double* getInitObjUpperBoundsDense(int n);
    double* getInitConValuesDense();
    double* getInitConValuesDense(int n);
    double* getInitDualVarLowerBoundsDense();
    double* getInitDualVarLowerBoundsDense(int n);
    double* getInitDualVarUpperBoundsDense();
    double* getInitDualVarUpperBoundsDense(int n);

    bool setInitVarValuesDense(int n, const double* values);
    bool setInitVarValuesStringDense(int n, const std::string* values);  // empty texts left out
    bool setIntegerVariableBranchingWeightsDense(int n, const double* weights);
    bool setInitObjValuesDense(int n, const double* values);
    bool setInitObjBoundsDense(int n, const double* lbValues, const double* ubValues);
    bool setInitConValuesDense(int n, const double* values);
    bool setInitDualVarValuesDense(int n, const double* lbValues, const double* ubValues);  // zero pairs left out

    // ---- initial basis. object: 1 variables, 2 objectives, 3 constraints
    // (slack variables); status: 1 basic, 2 atLower, 3 atUpper, 4 isFree,
    // 5 superbasic, 6 unknown.
    bool setInitBasisStatus(int object, int status, const int* idx, int n);
    bool setAnotherInitBasisStatus(int object, int idx, int status);
    int getNumberOfInitialBasisElements(int object, int status) const;
    bool getInitialBasisElements(int object, int status, int* out) const;
    // n status codes, 6 where no list names the position.
    int* getVariableInitialBasisStatusDense(int n);
    int* getObjectiveInitialBasisStatusDense(int n);
    int* getSlackVariableInitialBasisStatusDense(int n);
};

