#include "result/KyResult.h"


GeneralSubstatus::GeneralSubstatus() {}
GeneralSubstatus::~GeneralSubstatus() {}

GeneralStatus::GeneralStatus() {}
GeneralStatus::~GeneralStatus() {}

OtherResult::OtherResult() {}
OtherResult::~OtherResult() {}

OtherResults::OtherResults() {}
OtherResults::~OtherResults() {}

GeneralResult::GeneralResult() {}
GeneralResult::~GeneralResult() {}

SystemResult::SystemResult() {}
SystemResult::~SystemResult() {}

ServiceResult::ServiceResult() {}
ServiceResult::~ServiceResult() {}

TimeMeasurement::TimeMeasurement() {}
TimeMeasurement::~TimeMeasurement() {}

TimingInformation::TimingInformation() {}
TimingInformation::~TimingInformation() {}

JobResult::JobResult() {}
JobResult::~JobResult() {}

VarValue::VarValue() {}
VarValue::~VarValue() {}

VariableValues::VariableValues() {}
VariableValues::~VariableValues() {}

VarValueString::VarValueString() {}
VarValueString::~VarValueString() {}

VariableValuesString::VariableValuesString() {}
VariableValuesString::~VariableValuesString() {}

ObjValue::ObjValue() {}
ObjValue::~ObjValue() {}

ObjectiveValues::ObjectiveValues() {}
ObjectiveValues::~ObjectiveValues() {}

DualVarValue::DualVarValue() {}
DualVarValue::~DualVarValue() {}

DualVariableValues::DualVariableValues() {}
DualVariableValues::~DualVariableValues() {}

ConValue::ConValue() {}
ConValue::~ConValue() {}

ConstraintValues::ConstraintValues() {}
ConstraintValues::~ConstraintValues() {}

OtherVarResult::OtherVarResult() {}
OtherVarResult::~OtherVarResult() {}

OtherVariableResult::OtherVariableResult() {}
OtherVariableResult::~OtherVariableResult() {}

OtherObjResult::OtherObjResult() {}
OtherObjResult::~OtherObjResult() {}

OtherObjectiveResult::OtherObjectiveResult() {}
OtherObjectiveResult::~OtherObjectiveResult() {}

OtherConResult::OtherConResult() {}
OtherConResult::~OtherConResult() {}

OtherConstraintResult::OtherConstraintResult() {}
OtherConstraintResult::~OtherConstraintResult() {}

VariableSolution::VariableSolution() {}
VariableSolution::~VariableSolution() {}

ObjectiveSolution::ObjectiveSolution() {}
ObjectiveSolution::~ObjectiveSolution() {}

ConstraintSolution::ConstraintSolution() {}
ConstraintSolution::~ConstraintSolution() {}

OptimizationSolutionSubstatus::OptimizationSolutionSubstatus() {}
OptimizationSolutionSubstatus::~OptimizationSolutionSubstatus() {}

OptimizationSolutionStatus::OptimizationSolutionStatus() {}
OptimizationSolutionStatus::~OptimizationSolutionStatus() {}

OtherSolutionResult::OtherSolutionResult() {}
OtherSolutionResult::~OtherSolutionResult() {}

OtherSolutionResults::OtherSolutionResults() {}
OtherSolutionResults::~OtherSolutionResults() {}

SolverOutput::SolverOutput() {}
SolverOutput::~SolverOutput() {}

OtherSolverOutput::OtherSolverOutput() {}
OtherSolverOutput::~OtherSolverOutput() {}

OptimizationSolution::OptimizationSolution() {}
OptimizationSolution::~OptimizationSolution() {}

OptimizationResult::OptimizationResult() {}
OptimizationResult::~OptimizationResult() {}

KyResult::KyResult() : resultHeader(nullptr), general(nullptr), system(nullptr), service(nullptr), job(nullptr), optimization(nullptr), m_iVariableNumber(-1), m_iObjectiveNumber(-1), m_iConstraintNumber(-1) {}
KyResult::~KyResult() {}

bool KyResult::setResultHeader(std::string, std::string, std::string, std::string, std::string) { return false; }

bool KyResult::setGeneralStatus(GeneralStatus*) { return false; }

bool KyResult::setGeneralStatusType(std::string) { return false; }

bool KyResult::setGeneralStatusDescription(std::string) { return false; }

bool KyResult::setNumberOfGeneralSubstatuses(int) { return false; }

bool KyResult::setGeneralSubstatusName(int, std::string) { return false; }

bool KyResult::setGeneralSubstatusDescription(int, std::string) { return false; }

bool KyResult::setGeneralMessage(std::string) { return false; }

bool KyResult::setServiceURI(std::string) { return false; }

bool KyResult::setServiceName(std::string) { return false; }

bool KyResult::setInstanceName(std::string) { return false; }

bool KyResult::setJobID(std::string) { return false; }

bool KyResult::setSolverInvoked(std::string) { return false; }

bool KyResult::setTimeStamp(std::string) { return false; }

bool KyResult::setNumberOfOtherGeneralResults(int) { return false; }

bool KyResult::setOtherGeneralResultName(int, std::string) { return false; }

bool KyResult::setOtherGeneralResultValue(int, std::string) { return false; }

bool KyResult::setOtherGeneralResultDescription(int, std::string) { return false; }

bool KyResult::setSystemInformation(std::string) { return false; }

bool KyResult::setAvailableDiskSpaceUnit(std::string) { return false; }

bool KyResult::setAvailableDiskSpaceValue(double) { return false; }

bool KyResult::setAvailableDiskSpaceDescription(std::string) { return false; }

bool KyResult::setAvailableMemoryUnit(std::string) { return false; }

bool KyResult::setAvailableMemoryValue(double) { return false; }

bool KyResult::setAvailableMemoryDescription(std::string) { return false; }

bool KyResult::setAvailableCPUSpeedUnit(std::string) { return false; }

bool KyResult::setAvailableCPUSpeedValue(double) { return false; }

bool KyResult::setAvailableCPUSpeedDescription(std::string) { return false; }

bool KyResult::setAvailableCPUNumberValue(int) { return false; }

bool KyResult::setAvailableCPUNumberDescription(std::string) { return false; }

bool KyResult::setNumberOfOtherSystemResults(int) { return false; }

bool KyResult::setOtherSystemResultName(int, std::string) { return false; }

bool KyResult::setOtherSystemResultValue(int, std::string) { return false; }

bool KyResult::setOtherSystemResultDescription(int, std::string) { return false; }

bool KyResult::setCurrentState(std::string) { return false; }

bool KyResult::setCurrentJobCount(int) { return false; }

bool KyResult::setTotalJobsSoFar(int) { return false; }

bool KyResult::setTimeServiceStarted(std::string) { return false; }

bool KyResult::setServiceUtilization(double) { return false; }

bool KyResult::setNumberOfOtherServiceResults(int) { return false; }

bool KyResult::setOtherServiceResultName(int, std::string) { return false; }

bool KyResult::setOtherServiceResultValue(int, std::string) { return false; }

bool KyResult::setOtherServiceResultDescription(int, std::string) { return false; }

bool KyResult::setJobStatus(std::string) { return false; }

bool KyResult::setJobSubmitTime(std::string) { return false; }

bool KyResult::setScheduledStartTime(std::string) { return false; }

bool KyResult::setActualStartTime(std::string) { return false; }

bool KyResult::setJobEndTime(std::string) { return false; }

bool KyResult::setNumberOfTimes(int) { return false; }

bool KyResult::setTimeNumber(int) { return false; }

bool KyResult::setTimingInformation(int, std::string, std::string, std::string, std::string, double) { return false; }

bool KyResult::addTimingInformation(std::string, std::string, std::string, std::string, double) { return false; }

bool KyResult::setTime(double) { return false; }

bool KyResult::setUsedDiskSpaceUnit(std::string) { return false; }

bool KyResult::setUsedDiskSpaceValue(double) { return false; }

bool KyResult::setUsedDiskSpaceDescription(std::string) { return false; }

bool KyResult::setUsedMemoryUnit(std::string) { return false; }

bool KyResult::setUsedMemoryValue(double) { return false; }

bool KyResult::setUsedMemoryDescription(std::string) { return false; }

bool KyResult::setUsedCPUSpeedUnit(std::string) { return false; }

bool KyResult::setUsedCPUSpeedValue(double) { return false; }

bool KyResult::setUsedCPUSpeedDescription(std::string) { return false; }

bool KyResult::setUsedCPUNumberValue(int) { return false; }

bool KyResult::setUsedCPUNumberDescription(std::string) { return false; }

bool KyResult::setNumberOfOtherJobResults(int) { return false; }

bool KyResult::setOtherJobResultName(int, std::string) { return false; }

bool KyResult::setOtherJobResultValue(int, std::string) { return false; }

bool KyResult::setOtherJobResultDescription(int, std::string) { return false; }

bool KyResult::setVariableNumber(int) { return false; }

bool KyResult::setObjectiveNumber(int) { return false; }

bool KyResult::setConstraintNumber(int) { return false; }

bool KyResult::setSolutionNumber(int) { return false; }

bool KyResult::setSolutionMessage(int, std::string) { return false; }

bool KyResult::setSolutionWeightedObjectives(int, bool) { return false; }

bool KyResult::setSolutionTargetObjectiveIdx(int, int) { return false; }

bool KyResult::setSolutionStatus(int, std::string, std::string) { return false; }

bool KyResult::setSolutionStatusType(int, std::string) { return false; }

bool KyResult::setSolutionStatusDescription(int, std::string) { return false; }

bool KyResult::setNumberOfSolutionSubstatuses(int, int) { return false; }

bool KyResult::setSolutionSubstatusType(int, int, std::string) { return false; }

bool KyResult::setSolutionSubstatusDescription(int, int, std::string) { return false; }

bool KyResult::setPrimalVariableValuesDense(int, double*) { return false; }

bool KyResult::setDualVariableValuesDense(int, double*) { return false; }

bool KyResult::setObjectiveValuesDense(int, double*) { return false; }

bool KyResult::setConstraintValuesDense(int, double*) { return false; }

bool KyResult::setPrimalVariableValuesSparse(int, std::vector<IndexValuePair*>) { return false; }

bool KyResult::setDualVariableValuesSparse(int, std::vector<IndexValuePair*>) { return false; }

bool KyResult::setObjectiveValuesSparse(int, std::vector<IndexValuePair*>) { return false; }

bool KyResult::setNumberOfVarValues(int, int) { return false; }

bool KyResult::setNumberOfObjValues(int, int) { return false; }

bool KyResult::setNumberOfDualValues(int, int) { return false; }

bool KyResult::setNumberOfVarValuesString(int, int) { return false; }

bool KyResult::setNumberOfPrimalVariableValues(int, int) { return false; }

bool KyResult::setNumberOfDualVariableValues(int, int) { return false; }

bool KyResult::setNumberOfObjectiveValues(int, int) { return false; }

bool KyResult::setVarValue(int, int, int, double) { return false; }

bool KyResult::setObjValue(int, int, int, double) { return false; }

bool KyResult::setDualValue(int, int, int, double) { return false; }

bool KyResult::setVarValueString(int, int, int, std::string) { return false; }

bool KyResult::setBasisStatus(int, int, int, int*, int) { return false; }

bool KyResult::setNumberOfOtherVariableResults(int, int) { return false; }

bool KyResult::setOtherVariableResultName(int, int, std::string) { return false; }

bool KyResult::setOtherVariableResultValue(int, int, std::string) { return false; }

bool KyResult::setOtherVariableResultDescription(int, int, std::string) { return false; }

bool KyResult::setOtherVariableResultNumberOfVar(int, int, int) { return false; }

bool KyResult::setOtherVariableResultNumberOfEnumerations(int, int, int) { return false; }

bool KyResult::setOtherVariableResultVarIdx(int, int, int, int) { return false; }

bool KyResult::setOtherVariableResultVar(int, int, int, std::string) { return false; }

bool KyResult::setAnOtherVariableResultSparse(int, int, std::string, std::string, std::string, int*, std::string*, int) { return false; }

bool KyResult::setAnOtherVariableResultDense(int, int, std::string, std::string, std::string, std::string*) { return false; }

bool KyResult::setNumberOfOtherObjectiveResults(int, int) { return false; }

bool KyResult::setOtherObjectiveResultName(int, int, std::string) { return false; }

bool KyResult::setOtherObjectiveResultValue(int, int, std::string) { return false; }

bool KyResult::setOtherObjectiveResultDescription(int, int, std::string) { return false; }

bool KyResult::setOtherObjectiveResultNumberOfObj(int, int, int) { return false; }

bool KyResult::setOtherObjectiveResultNumberOfEnumerations(int, int, int) { return false; }

bool KyResult::setOtherObjectiveResultObjIdx(int, int, int, int) { return false; }

bool KyResult::setOtherObjectiveResultObj(int, int, int, std::string) { return false; }

bool KyResult::setNumberOfOtherConstraintResults(int, int) { return false; }

bool KyResult::setOtherConstraintResultName(int, int, std::string) { return false; }

bool KyResult::setOtherConstraintResultValue(int, int, std::string) { return false; }

bool KyResult::setOtherConstraintResultDescription(int, int, std::string) { return false; }

bool KyResult::setOtherConstraintResultNumberOfCon(int, int, int) { return false; }

bool KyResult::setOtherConstraintResultNumberOfEnumerations(int, int, int) { return false; }

bool KyResult::setOtherConstraintResultConIdx(int, int, int, int) { return false; }

bool KyResult::setOtherConstraintResultCon(int, int, int, std::string) { return false; }

bool KyResult::setOtherOptionEnumeration(int, int, int, int, std::string, std::string, int*, int) { return false; }

bool KyResult::setNumberOfOtherSolutionResults(int, int) { return false; }

bool KyResult::setOtherSolutionResultNumberOfItems(int, int, int) { return false; }

bool KyResult::setOtherSolutionResultName(int, int, std::string) { return false; }

bool KyResult::setOtherSolutionResultCategory(int, int, std::string) { return false; }

bool KyResult::setOtherSolutionResultDescription(int, int, std::string) { return false; }

bool KyResult::setOtherSolutionResultItem(int, int, int, std::string) { return false; }

bool KyResult::setNumberOfSolverOutputs(int) { return false; }

bool KyResult::setSolverOutputNumberOfItems(int, int) { return false; }

bool KyResult::setSolverOutputName(int, std::string) { return false; }

bool KyResult::setSolverOutputCategory(int, std::string) { return false; }

bool KyResult::setSolverOutputDescription(int, std::string) { return false; }

bool KyResult::setSolverOutputItem(int, int, std::string) { return false; }
