#include "solvers/KyTarvexSolver.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "foundation/Kydtoa.h"
#include "foundation/KyVersion.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"
#include "solvers/KyOsiDylpSolverInterface.h"
#include "solvers/KyOsiVolSolverInterface.h"
#include "solvers/KySolverInput.h"
#include "solvers/KySolverOptionCheck.h"

#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinError.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <OsiSymSolverInterface.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void require(bool done, const char* failure)
{
    if (!done)
        throw ErrorClass(failure);
}

double userCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec * 1e-6;
}

// The value of an Osi enumeration member by its name, or -1.
struct NamedValue {
    const char* name;
    int value;
};

template <std::size_t N>
int valueOf(const NamedValue (&table)[N], const std::string& name)
{
    for (const NamedValue& entry : table)
        if (name == entry.name)
            return entry.value;
    return -1;
}

const NamedValue hintParams[] = {
    {"OsiDoPresolveInInitial", OsiDoPresolveInInitial}, {"OsiDoDualInInitial", OsiDoDualInInitial},
    {"OsiDoPresolveInResolve", OsiDoPresolveInResolve}, {"OsiDoDualInResolve", OsiDoDualInResolve},
    {"OsiDoScale", OsiDoScale},                         {"OsiDoCrash", OsiDoCrash},
    {"OsiDoReducePrint", OsiDoReducePrint},             {"OsiDoInBranchAndCut", OsiDoInBranchAndCut},
    {"OsiLastHintParam", OsiLastHintParam}};
const NamedValue hintStrengths[] = {{"OsiHintIgnore", OsiHintIgnore},
                                    {"OsiHintTry", OsiHintTry},
                                    {"OsiHintDo", OsiHintDo},
                                    {"OsiForceDo", OsiForceDo}};
const NamedValue strParams[] = {
    {"OsiProbName", OsiProbName}, {"OsiSolverName", OsiSolverName}, {"OsiLastStrParam", OsiLastStrParam}};
const NamedValue dblParams[] = {{"OsiDualObjectiveLimit", OsiDualObjectiveLimit},
                                {"OsiPrimalObjectiveLimit", OsiPrimalObjectiveLimit},
                                {"OsiDualTolerance", OsiDualTolerance},
                                {"OsiPrimalTolerance", OsiPrimalTolerance},
                                {"OsiObjOffset", OsiObjOffset},
                                {"OsiLastDblParam", OsiLastDblParam}};
const NamedValue intParams[] = {{"OsiMaxNumIteration", OsiMaxNumIteration},
                                {"OsiMaxNumIterationHotStart", OsiMaxNumIterationHotStart},
                                {"OsiNameDiscipline", OsiNameDiscipline},
                                {"OsiLastIntParam", OsiLastIntParam}};

// A copy of a solver's array, which the result setters take as non-const;
// empty when the solver gave none.
std::vector<double> copyOf(const double* values, int count)
{
    return values != nullptr ? std::vector<double>(values, values + count) : std::vector<double>();
}

double* dataOrNull(std::vector<double>& values) { return values.empty() ? nullptr : values.data(); }

// Cbc's driver calls it at each of its stages; nothing is done there.
int noCallBack(CbcModel*, int) { return 0; }

// Osi basis codes 0 free, 1 basic, 2 at upper, 3 at lower, mapped to the
// result's status codes and stored in the order free, basic, upper, lower.
void storeBasisLists(KyResult* result, int object, const std::vector<int>& codes,
                     const char* unknownCodeMessage)
{
    const int statusOfCode[] = {4, 1, 3, 2};
    std::vector<int> members[4];
    for (int index = 0; index < static_cast<int>(codes.size()); ++index) {
        if (codes[index] < 0 || codes[index] > 3)
            throw ErrorClass(unknownCodeMessage);
        members[codes[index]].push_back(index);
    }
    for (int code = 0; code < 4; ++code)
        if (!members[code].empty())
            result->setBasisStatus(0, object, statusOfCode[code], members[code].data(),
                                   static_cast<int>(members[code].size()));
}

const char* const kTarvexError = "Tarvex Solver Error: ";

// "Tarvex Solver Error: " with the error's message, then a line naming its
// method and class.
std::string tarvexErrorText(const CoinError& error)
{
    return kTarvexError + error.message() + "\n" + " see method " + error.methodName() +
           " in class " + error.className();
}

// Whether Clp finds the continuous relaxation of the loaded problem
// infeasible, with its objective or with none.
bool relaxationInfeasible(const OsiSolverInterface& loaded, bool withObjective)
{
    OsiClpSolverInterface relaxation;
    relaxation.messageHandler()->setLogLevel(0);
    const std::vector<double> noObjective(loaded.getNumCols(), 0.0);
    relaxation.loadProblem(*loaded.getMatrixByCol(), loaded.getColLower(), loaded.getColUpper(),
                           withObjective ? loaded.getObjCoefficients() : noObjective.data(), loaded.getRowLower(),
                           loaded.getRowUpper());
    relaxation.setObjSense(loaded.getObjSense());
    relaxation.initialSolve();
    return relaxation.isProvenPrimalInfeasible();
}

// Clp calls a feasible problem infeasible once its objective values near
// 1e16 (and Cbc and SYMPHONY after it): the verdict falls when the
// relaxation has a feasible point without the objective and none with it.
// Our DyLP and Vol classes are not built on Clp.
bool infeasibilityDisproved(const OsiSolverInterface* loaded)
{
    const bool onClp = dynamic_cast<const OsiClpSolverInterface*>(loaded) != nullptr ||
                       dynamic_cast<const OsiSymSolverInterface*>(loaded) != nullptr;
    return onClp && !relaxationInfeasible(*loaded, false) && relaxationInfeasible(*loaded, true);
}

const char* const kDisprovedInfeasibility =
    "the solver called the problem infeasible, but it has feasible points: its objective values are too large "
    "for the solver";

} // namespace

TarvexSolver::TarvexSolver() : kyrlWriter(new KyrLWriter()) {}

TarvexSolver::~TarvexSolver()
{
    delete kyilReader;
    kyilReader = nullptr;
    delete kyolReader;
    kyolReader = nullptr;
    releaseMatrix();
    delete osiSolver;
    osiSolver = nullptr;
    delete kyrlWriter;
    kyrlWriter = nullptr;
    delete result;
    result = nullptr;
}

void TarvexSolver::failWith(const std::string& text, bool freshResult)
{
    if (freshResult || result == nullptr) {
        delete result;
        result = new KyResult();
    }
    failWithDocument(*kyrlWriter, text);
}

void TarvexSolver::failWithCaught(bool freshResult)
{
    try {
        throw;
    } catch (const CoinError& error) {
        failWith(tarvexErrorText(error), freshResult);
    } catch (const std::exception& error) {
        failWith(libraryFailureText(error, kTarvexError), freshResult);
    } catch (const ErrorClass& error) {
        failWith(error.message, freshResult);
    }
}

namespace {

// Per column: whether the matrix holds no entry for it.
std::vector<char> columnsInNoRow(const CoinPackedMatrix& matrix, int columns)
{
    std::vector<char> empty(columns, 1);
    if (matrix.isColOrdered()) {
        for (int j = 0; j < std::min(columns, matrix.getNumCols()); ++j)
            empty[j] = matrix.getVectorSize(j) == 0;
    } else {
        const int* indexes = matrix.getIndices();
        for (int i = 0; i < matrix.getNumRows(); ++i)
            for (CoinBigIndex k = matrix.getVectorFirst(i); k < matrix.getVectorLast(i); ++k)
                if (indexes[k] < columns)
                    empty[indexes[k]] = 0;
    }
    return empty;
}

} // namespace

bool TarvexSolver::onSymphony() const
{
    return dynamic_cast<OsiSymSolverInterface*>(osiSolver) != nullptr && contains(solverName, "symphony");
}

int TarvexSolver::integerCount()
{
    return instance->getNumberOfIntegerVariables() + instance->getNumberOfBinaryVariables();
}

// ---- building

void TarvexSolver::buildSolverInstance()
{
    try {
        if (instanceText.empty() && instance == nullptr)
            throw ErrorClass("there is no instance");
        if (instance == nullptr) {
            // A reader left by an earlier, failed read is replaced.
            delete kyilReader;
            kyilReader = new KyiLReader();
            instance = kyilReader->readKyiL(instanceText);
        }
        createOsiSolver();
        refuseUnsupportedInstance();
        if (!setCoinPackedMatrix())
            throw ErrorClass("Problem generating coin packed matrix");
        loadInstance();
        releaseLoadedInput();
        instanceBuilt = true;
    } catch (const ErrorClass& error) {
        // The document setCoinPackedMatrix made is passed on as it stands; a
        // reader's message may quote input holding "<kyrl" and is wrapped.
        if (!resultText.empty() && error.message == resultText)
            throw;
        failWith(error.message, true);
    } catch (...) {
        failWithCaught(true);
    }
}

void TarvexSolver::createOsiSolver()
{
    // A solver left by an earlier, refused build is replaced.
    delete osiSolver;
    osiSolver = nullptr;
    if (contains(solverName, "clp"))
        osiSolver = new OsiClpSolverInterface();
    else if (contains(solverName, "vol"))
        osiSolver = new KyOsiVolSolverInterface();
    else if (contains(solverName, "cplex") || contains(solverName, "glpk"))
        throw ErrorClass("a supported solver was not defined");
    else if (contains(solverName, "dylp"))
        osiSolver = new KyOsiDylpSolverInterface();
    else if (contains(solverName, "symphony"))
        osiSolver = new OsiSymSolverInterface();
    else {
        osiSolver = new OsiClpSolverInterface();
        solverName = integerCount() > 0 ? "cbc" : "clp";
    }
}

void TarvexSolver::refuseUnsupportedInstance()
{
    const bool integers = integerCount() > 0;
    if (instance->getNumberOfNonlinearExpressions() > 0 || instance->getNumberOfQuadraticTerms() > 0)
        throw ErrorClass("This Tarvex Solver is not configured for nonlinear programming");
    if (integers && contains(solverName, "clp"))
        throw ErrorClass("Clp cannot do integer programming");
    if (integers && contains(solverName, "vol"))
        throw ErrorClass("Vol cannot do integer programming");
    if (integers && contains(solverName, "dylp"))
        throw ErrorClass("DyLP cannot do integer programming");
    if (instance->getNumberOfSemiIntegerVariables() + instance->getNumberOfSemiContinuousVariables() > 0)
        throw ErrorClass("Semi-integer and semi-continuous variables not supported");
    if (instance->getObjectiveNumber() <= 0)
        throw ErrorClass("Tarvex solver:" + solverName + " needs an objective function");
    if (instance->getNumberOfStringVariables() > 0)
        throw ErrorClass("Tarvex solver:" + solverName + " can only handle numeric variables");
    if (instance->getLinearConstraintCoefficientNumber() <= 0 && solverName == "symphony")
        throw ErrorClass("Tarvex solver:" + solverName + " needs a positive number of variables");
}

bool TarvexSolver::setCoinPackedMatrix()
{
    try {
        checkedInput = std::make_unique<SolverInput>(checkedSolverInput(*instance));
        releaseMatrix();
        matrix = checkedInput->matrix.release();
    } catch (const ErrorClass& error) {
        failWith(error.message, true);
    }
    return true;
}

void TarvexSolver::loadInstance()
{
    const SolverInput& input = *checkedInput;
    const bool maximise = instance->getObjectiveMaxOrMins()[0] != "min";
    // SYMPHONY gets maximisation wrong: it minimises -c instead, and the
    // result is turned back.
    objectiveNegated = maximise && onSymphony();
    std::vector<double> negated;
    if (objectiveNegated)
        for (double c : input.objective)
            negated.push_back(-c);
    osiSolver->loadProblem(*matrix, input.columnLower.data(), input.columnUpper.data(),
                           objectiveNegated ? negated.data() : input.objective.data(), input.rowLower.data(),
                           input.rowUpper.data());
    osiSolver->setObjSense(maximise && !objectiveNegated ? -1.0 : 1.0);
    if (integerCount() == 0)
        return;
    const std::vector<char> inNoRow = onSymphony() ? columnsInNoRow(*matrix, instance->getVariableNumber()) : std::vector<char>();
    std::vector<int> integers;
    const char* types = instance->getVariableTypes();
    for (int j = 0; j < instance->getVariableNumber(); ++j) {
        if (types[j] != 'I' && types[j] != 'B')
            continue;
        if (!inNoRow.empty() && inNoRow[j] && relaxedToItsIntegerBounds(j))
            continue;
        integers.push_back(j);
    }
    osiSolver->setInteger(integers.data(), static_cast<int>(integers.size()));
}

// SYMPHONY's preprocessing divides by zero on an integer column that is in
// no row. Such a column's optimum lies on one of its bounds, so with its
// bounds rounded inward it is handed over as continuous and still ends on
// an integer value. False, and nothing changed, when no integer lies
// between its bounds.
bool TarvexSolver::relaxedToItsIntegerBounds(int column)
{
    const double lower = std::ceil(osiSolver->getColLower()[column]);
    const double upper = std::floor(osiSolver->getColUpper()[column]);
    if (lower > upper)
        return false;
    osiSolver->setColBounds(column, lower, upper);
    return true;
}

void TarvexSolver::dataEchoCheck()
{
    std::cout << "Instance name: " << instance->getInstanceName() << "\n"
              << "Instance source: " << instance->getInstanceSource() << "\n"
              << "Instance description: " << instance->getInstanceDescription() << "\n"
              << "Number of variables: " << instance->getVariableNumber() << "\n"
              << "Number of rows: " << instance->getConstraintNumber() << "\n";
    const int variables = instance->getVariableNumber();
    for (int j = 0; j < variables; ++j)
        std::cout << "Variable " << j << " " << instance->getVariableNames()[j] << " type "
                  << instance->getVariableTypes()[j] << " lower bound "
                  << ky_dtoa_format(instance->getVariableLowerBounds()[j]) << " upper bound "
                  << ky_dtoa_format(instance->getVariableUpperBounds()[j]) << "\n";
    if (instance->getObjectiveNumber() > 0) {
        std::cout << "Objective sense: " << instance->getObjectiveMaxOrMins()[0] << "\n";
        for (int j = 0; j < variables; ++j)
            std::cout << "Objective coefficient " << j << " "
                      << ky_dtoa_format(instance->getDenseObjectiveCoefficients()[0][j]) << "\n";
    }
    for (int i = 0; i < instance->getConstraintNumber(); ++i)
        std::cout << "Row " << i << " " << instance->getConstraintNames()[i] << " lower bound "
                  << ky_dtoa_format(instance->getConstraintLowerBounds()[i]) << " upper bound "
                  << ky_dtoa_format(instance->getConstraintUpperBounds()[i]) << "\n";
    if (instanceBuilt) {
        // The matrix went to the solver when it was built: the same one is
        // made again for the print.
        setCoinPackedMatrix();
        matrix->dumpMatrix();
        releaseMatrix();
    }
}

void TarvexSolver::releaseMatrix()
{
    delete matrix;
    matrix = nullptr;
}

// The solver holds its own copies of the matrix, the bounds and the
// objective; the constant and the infeasibility text stay for the result,
// and the objective for SYMPHONY's. The instance's coefficients go too when
// the caller allows it, and the freed memory is handed back to the system
// before the solve needs its own.
void TarvexSolver::releaseLoadedInput()
{
    releaseMatrix();
    for (std::vector<double>* loaded : {&checkedInput->columnLower, &checkedInput->columnUpper,
                                        &checkedInput->rowLower, &checkedInput->rowUpper})
        std::vector<double>().swap(*loaded);
    if (!onSymphony())
        std::vector<double>().swap(checkedInput->objective);
    if (instanceCoefficientsReleasable) {
        instance->releaseLinearCoefficients();
        malloc_trim(0);
    }
}

// ---- options

void TarvexSolver::setSolverOptions()
{
    // Options need the solver object; a missing build runs first.
    if (!instanceBuilt)
        buildSolverInstance();
    optionsSet = true;
    osiSolver->setHintParam(OsiDoReducePrint, true, OsiHintTry);
    // SYMPHONY drops the offset on some instances: its objective is
    // computed from the solution instead.
    auto* symphony = onSymphony() ? dynamic_cast<OsiSymSolverInterface*>(osiSolver) : nullptr;
    if (symphony == nullptr)
        osiSolver->setDblParam(OsiObjOffset, -checkedInput->constant);
    else
        symphony->setSymParam(std::string("verbosity"), -2);
    try {
        if (!readOptionText(kyolReader))
            return;
        if (option->getNumberOfSolverOptions() > 0) {
            applyOsiOptions();
            if (contains(solverName, "cbc"))
                buildCbcArguments();
            if (symphony != nullptr)
                applySymphonyOptions();
        }
        applyStartingPoint();
    } catch (const CoinError& error) {
        std::cout << "THERE IS AN ERROR" << std::endl;
        failWith(tarvexErrorText(error), true);
    } catch (const std::exception& error) {
        failWith(libraryFailureText(error, kTarvexError), true);
    } catch (const ErrorClass& error) {
        std::cout << "THERE IS AN ERROR" << std::endl;
        failWith(error.message, true);
    }
}

void TarvexSolver::applyOsiOptions()
{
    const std::vector<SolverOption*> options = option->getSolverOptions("osi");
    OsiHintStrength strength = OsiHintTry;
    for (const SolverOption* entry : options)
        if (entry->type == "OsiHintStrength" && valueOf(hintStrengths, entry->name) >= 0)
            strength = static_cast<OsiHintStrength>(valueOf(hintStrengths, entry->name));
    for (const SolverOption* entry : options) {
        checkOsiOption(*entry);
        if (entry->type == "OsiHintParam") {
            const int key = valueOf(hintParams, entry->name);
            if (key >= 0)
                osiSolver->setHintParam(static_cast<OsiHintParam>(key), entry->value == "true", strength);
        } else if (entry->type == "OsiStrParam") {
            const int key = valueOf(strParams, entry->name);
            if (key >= 0)
                osiSolver->setStrParam(static_cast<OsiStrParam>(key), entry->value);
        } else if (entry->type == "OsiDblParam") {
            const int key = valueOf(dblParams, entry->name);
            // SYMPHONY is never handed the offset: its objective is
            // computed with it, as the other solvers report theirs.
            if (key == OsiObjOffset && onSymphony())
                checkedInput->constant = -checkedNumber(*entry);
            else if (key >= 0)
                osiSolver->setDblParam(static_cast<OsiDblParam>(key), checkedNumber(*entry));
        } else if (entry->type == "OsiIntParam") {
            const int key = valueOf(intParams, entry->name);
            if (key >= 0)
                osiSolver->setIntParam(static_cast<OsiIntParam>(key), checkedInteger(*entry));
        }
    }
}

void TarvexSolver::setCbcArguments(const std::vector<std::string>& arguments)
{
    cbcArgv = arguments;
    cbcArgc = static_cast<int>(cbcArgv.size());
}

void TarvexSolver::buildCbcArguments()
{
    std::vector<std::string> arguments{"Ky"};
    for (const SolverOption* entry : option->getSolverOptions("cbc"))
        arguments.push_back(entry->value.empty() ? "-" + entry->name
                                                 : "-" + entry->name + "=" + entry->value);
    arguments.push_back("-solve");
    arguments.push_back("-quit");
    checkCbcArguments(option->getSolverOptions("cbc"));
    setCbcArguments(arguments);
}

void TarvexSolver::applySymphonyOptions()
{
    auto* symphony = dynamic_cast<OsiSymSolverInterface*>(osiSolver);
    for (const SolverOption* entry : option->getSolverOptions("symphony")) {
        checkSymphonyOption(symphony->getSymphonyEnvironment(), *entry);
        symphony->setSymParam(entry->name, entry->value);
    }
}

void TarvexSolver::applyStartingPoint()
{
    if (option->getNumberOfInitVarValues() <= 0)
        return;
    const int variables = instance->getVariableNumber();
    const double* lower = instance->getVariableLowerBounds();
    const double* upper = instance->getVariableUpperBounds();
    std::vector<double> point(variables, 0.0);
    std::vector<bool> given(variables, false);
    InitVarValue** values = option->getInitVarValuesSparse();
    for (int k = 0; k < option->getNumberOfInitVarValues(); ++k) {
        const int index = values[k]->idx;
        const double value = values[k]->value;
        if (index < 0 || index >= variables)
            throw ErrorClass("Illegal index value in variable initialization");
        // NaN passes the bound test below; SYMPHONY then calls a feasible
        // instance infeasible.
        if (!std::isfinite(value) || std::fabs(value) >= SolverInput::kInfiniteBound)
            throw ErrorClass("the initial value of variable " + std::to_string(index) + " is " +
                             ky_dtoa_format(value) + "; a starting point needs finite numbers below 1e20");
        if (value < lower[index] || value > upper[index])
            throw ErrorClass("Initial value outside of bounds");
        point[index] = value;
        given[index] = true;
    }
    // The point of its bounds nearest to zero for every variable not given.
    for (int j = 0; j < variables; ++j)
        if (!given[j])
            point[j] = lower[j] > 0.0 ? lower[j] : (upper[j] < 0.0 ? upper[j] : 0.0);
    osiSolver->setColSolution(point.data());
}

// ---- solving

void TarvexSolver::solve()
{
    delete result;
    result = new KyResult();
    try {
        if (!instanceBuilt)
            buildSolverInstance();
        if (!optionsSet)
            setSolverOptions();
    } catch (const ErrorClass&) {
        throw ErrorClass(resultText);
    }
    require(result->setSolverInvoked("Tarvex " + solverName), "KyResult error: SetSolverInvoked");
    require(result->setInstanceName(instance->getInstanceName()), "KyResult error: setInstanceName");
    require(result->setVariableNumber(instance->getVariableNumber()),
            "KyResult error: setVariableNumer");
    require(result->setObjectiveNumber(1), "KyResult error: setObjectiveNumber");
    require(result->setConstraintNumber(instance->getConstraintNumber()),
            "KyResult error: setConstraintNumber");
    require(result->setSolutionNumber(1), "KyResult error: setSolutionNumer");
    try {
        runSolver();
    } catch (...) {
        failWithCaught(false);
    }
}

void TarvexSolver::runSolver()
{
    if (!checkedInput->infeasibility.empty()) {
        writeInfeasibleResult();
        return;
    }
    if (contains(solverName, "cbc")) {
        runCbc();
        return;
    }
    // SYMPHONY's preprocessing crashes on a single integer column, whatever
    // the options asked for.
    if (onSymphony() && integerCount() == 1)
        dynamic_cast<OsiSymSolverInterface*>(osiSolver)->setSymParam(std::string("prep_level"), -1);
    const double start = userCpuSeconds();
    if (integerCount() < 1)
        osiSolver->initialSolve();
    else
        osiSolver->branchAndBound();
    cpuTime = userCpuSeconds() - start;
    writeResult(osiSolver);
}

void TarvexSolver::runCbc()
{
    const double start = userCpuSeconds();
    // The model works on its own copy of the solver and is destroyed on
    // every way out of this function.
    CbcModel model(*osiSolver);
    // The driver's parameters held in data of our own, as the cbc command
    // line holds them: the overloads without it start from a shared table
    // whose defaults differ (up to 100 root cut passes against 15 to 20),
    // and then search other trees than the command line on the same model.
    CbcSolverUsefulData driverData;
    CbcMain0(model, driverData);
    // The vector is used once: a later run starts from the default.
    std::vector<std::string> arguments = cbcArgc < 1
        ? std::vector<std::string>{"Ky", "-log=0", "-solve", "-quit"}
        : cbcArgv;
    setCbcArguments({});
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CbcMain1(static_cast<int>(argv.size()), argv.data(), model, noCallBack, driverData);
    cpuTime = userCpuSeconds() - start;
    // A driver that only printed the choices of a parameter never ran.
    if (model.status() == -1)
        throw ErrorClass("Cbc did not solve the problem; check the cbc solver options");
    if (integerCount() < 1)
        writeResult(model.solver());
    else
        writeResult(&model);
}

// ---- results

void TarvexSolver::writeResult(OsiSolverInterface* solver)
{
    const int columns = solver->getNumCols();
    const int rows = solver->getNumRows();
    result->setGeneralStatusType("normal");
    result->setTime(cpuTime);
    result->setServiceName(getVersionInfo());
    result->setSolverInvoked("Tarvex " + solverName);

    // SYMPHONY's dual-infeasibility query throws: it is not asked.
    const bool asksDualInfeasibility = dynamic_cast<OsiSymSolverInterface*>(solver) == nullptr;
    bool withBasis = false;
    if (solver->isProvenOptimal()) {
        result->setSolutionStatus(0, "optimal", "");
        withBasis = true;
    } else if (solver->isProvenPrimalInfeasible()) {
        if (infeasibilityDisproved(osiSolver))
            result->setSolutionStatus(0, "other", kDisprovedInfeasibility);
        else
            result->setSolutionStatus(0, "infeasible", "the problem is primal infeasible");
    } else if (asksDualInfeasibility && solver->isProvenDualInfeasible()) {
        result->setSolutionStatus(0, "unbounded", "the problem is unbounded");
    } else if (solver->isPrimalObjectiveLimitReached()) {
        result->setSolutionStatus(0, "other", "primal objective limit reached");
        withBasis = true;
    } else if (solver->isDualObjectiveLimitReached()) {
        result->setSolutionStatus(0, "other", "dual objective limit reached");
        withBasis = true;
    } else if (solver->isIterationLimitReached()) {
        result->setSolutionStatus(0, "other", "iteration limit reached");
        withBasis = true;
    } else {
        const bool abandoned = solver->isAbandoned();
        if (columns == 0)
            result->setSolutionMessage(0, "Warning: this problem has zero decision variables!");
        if (abandoned)
            result->setSolutionStatus(0, "other", "there are numerical difficulties");
        else if (columns > 0)
            result->setSolutionStatus(0, "other", "");
    }
    withBasis = withBasis && !contains(solverName, "vol") && !contains(solverName, "symphony") &&
                !contains(solverName, "dylp") && !contains(solverName, "glpk");
    std::vector<int> columnCodes(columns);
    std::vector<int> rowCodes(rows);
    if (withBasis)
        solver->getBasisStatus(columnCodes.data(), rowCodes.data());

    double objective = onSymphony() ? symphonyObjective(solver) : solver->getObjValue();
    result->setObjectiveValuesDense(0, &objective);

    if (withBasis)
        storeBasisLists(result, 1, columnCodes,
                        "unknown result from Osi getBasisStatus when getting variable basis status");
    std::vector<double> primal = copyOf(solver->getColSolution(), columns);
    result->setPrimalVariableValuesDense(0, dataOrNull(primal));

    if (contains(solverName, "symphony") || integerCount() > 0) {
        resultText = kyrlWriter->writeKyrL(result);
        return;
    }
    std::vector<double> dual = copyOf(solver->getRowPrice(), rows);
    result->setDualVariableValuesDense(0, dataOrNull(dual));
    if (withBasis)
        storeBasisLists(result, 3, rowCodes,
                        "unknown result from Osi getBasisStatus when getting row basis status");

    const double* reducedCosts = solver->getReducedCost();
    if (reducedCosts != nullptr) {
        std::vector<int> indexes(columns);
        std::vector<std::string> texts(columns);
        for (int j = 0; j < columns; ++j) {
            indexes[j] = j;
            texts[j] = ky_dtoa_format(reducedCosts[j]);
        }
        result->setNumberOfOtherVariableResults(0, 1);
        result->setAnOtherVariableResultSparse(0, 0, "reduced costs", "", "the variable reduced costs",
                                               indexes.data(), texts.data(), columns);
    }
    resultText = kyrlWriter->writeKyrL(result);
}

void TarvexSolver::writeResult(CbcModel* model)
{
    result->setGeneralStatusType("normal");
    result->setTime(cpuTime);
    result->setServiceName(getVersionInfo());

    // The first outcome the model reports decides the status.
    struct Outcome {
        bool (CbcModel::*reported)() const;
        const char* type;
        const char* description;
    };
    const Outcome outcomes[] = {
        {&CbcModel::isProvenOptimal, "optimal", ""},
        {&CbcModel::isProvenInfeasible, "infeasible", "the integer program is infeasible"},
        // Dual infeasibility proves no infeasibility: the relaxation is unbounded.
        {&CbcModel::isProvenDualInfeasible, "unbounded", "the continuous relaxation is dual infeasible"},
        {&CbcModel::isContinuousUnbounded, "other", "the continuous relaxation is unbounded"},
        {&CbcModel::isNodeLimitReached, "other", "node limit reached"},
        {&CbcModel::isSecondsLimitReached, "other", "time limit reached"},
        {&CbcModel::isSolutionLimitReached, "other", "solution limit reached"},
        {&CbcModel::isAbandoned, "other", "there are numerical difficulties"},
    };
    const Outcome* found = nullptr;
    for (const Outcome& outcome : outcomes)
        if (found == nullptr && (model->*outcome.reported)())
            found = &outcome;
    if (found != nullptr && found->reported == &CbcModel::isProvenInfeasible && infeasibilityDisproved(osiSolver))
        result->setSolutionStatus(0, "other", kDisprovedInfeasibility);
    else if (found != nullptr)
        result->setSolutionStatus(0, found->type, found->description);
    else
        result->setSolutionStatus(0, "other", "unknown");

    double objective = model->getObjValue();
    result->setObjectiveValuesDense(0, &objective);
    std::vector<double> primal =
        copyOf(model->solver()->getColSolution(), model->solver()->getNumCols());
    result->setPrimalVariableValuesDense(0, dataOrNull(primal));
    resultText = kyrlWriter->writeKyrL(result);
}

// c.x + constant with c as the instance states it, whatever SYMPHONY
// included; its own value (turned back) when it gave no solution.
double TarvexSolver::symphonyObjective(OsiSolverInterface* solver)
{
    const double* x = solver->getColSolution();
    if (x == nullptr)
        return objectiveNegated ? -solver->getObjValue() : solver->getObjValue();
    double value = checkedInput->constant;
    for (int j = 0; j < solver->getNumCols(); ++j)
        value += checkedInput->objective[j] * x[j];
    return value;
}

// Bounds that no point meets: the instance is infeasible and no solver runs.
void TarvexSolver::writeInfeasibleResult()
{
    result->setGeneralStatusType("normal");
    result->setTime(0.0);
    result->setServiceName(getVersionInfo());
    result->setSolverInvoked("Tarvex " + solverName);
    result->setSolutionStatus(0, "infeasible", "the problem is primal infeasible");
    result->setSolutionMessage(0, checkedInput->infeasibility);
    resultText = kyrlWriter->writeKyrL(result);
}
