/*
 * Runs an instance through Ipopt in three stages: build the problem and application, set the
 * options, then optimise and write the result. Each stage calls the one it depends on if that has
 * not run, so solve() alone is enough. The stages share the instance, result and errorText, to
 * which the problem gets pointers at build time. A failure inside a stage is thrown, caught at the
 * stage's end and turned into an error document, which is thrown on to the caller.
 */
#include "solvers/KyIpoptSolver.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyHeapPolicy.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"
#include "solvers/KyIpoptOptionFile.h"
#include "solvers/KyIpoptOptions.h"
#include "solvers/KySolverInput.h"
#include "solvers/KySolverOptionCheck.h"

#include <iostream>

namespace {

// Ipopt's statuses below -2, which end a solve as a failure.
std::string failedStatusText(Ipopt::ApplicationReturnStatus status)
{
    struct Named {
        Ipopt::ApplicationReturnStatus status;
        const char* text;
    };
    static const Named names[] = {
        {Ipopt::Error_In_Step_Computation, "error in step computation"},
        {Ipopt::Maximum_CpuTime_Exceeded, "CPU time limit exceeded"},
        {Ipopt::Not_Enough_Degrees_Of_Freedom, "too few degrees of freedom"},
        {Ipopt::Invalid_Problem_Definition, "invalid problem definition"},
        {Ipopt::Invalid_Option, "invalid option"},
        {Ipopt::Invalid_Number_Detected, "invalid number detected"},
        {Ipopt::Unrecoverable_Exception, "unrecoverable exception"},
        {Ipopt::NonIpopt_Exception_Thrown, "exception thrown outside Ipopt"},
        {Ipopt::Insufficient_Memory, "insufficient memory"},
        {Ipopt::Internal_Error, "internal error"},
    };
    // The number comes first, so a status missing from the table still gives a usable text.
    // Invalid_Option, which is -12, gives "Ipopt ended with status -12 (invalid option)".
    std::string text = "Ipopt ended with status " + std::to_string(static_cast<int>(status));
    for (const Named& named : names)
        if (named.status == status)
            return text + " (" + named.text + ")";
    return text;
}

const char* const kFailedToSolve = "Ipopt FAILED TO SOLVE THE PROBLEM: ";
// Ipopt's options file, in the working directory.
const char* const kOptionFile = "ipopt.opt";

} // namespace

// The writer exists from construction on because failWith() dereferences it, and even the build
// stage can fail.
IpoptSolver::IpoptSolver() : kyrlWriter(new KyrLWriter())
{
    result = new KyResult();
}

IpoptSolver::~IpoptSolver()
{
    delete kyilReader;
    kyilReader = nullptr;
    delete kyolReader;
    kyolReader = nullptr;
    delete result;
    result = nullptr;
    delete kyrlWriter;
    kyrlWriter = nullptr;
    // Ipopt's smart pointers count references: assigning null drops this object's share, and the
    // object goes with its last reference, so neither is deleted by hand.
    ipoptApplication = nullptr;
    ipoptProblem = nullptr;
}

void IpoptSolver::failWith(const std::string& text)
{
    failWithDocument(*kyrlWriter, text);
}

void IpoptSolver::failWithCaught(bool announce)
{
    std::string text;
    try {
        // Rethrows the exception in flight to sort it by type. Call this only from inside a catch
        // block: with no exception being handled, a bare throw ends the program.
        throw;
    } catch (const ErrorClass& failure) {
        // Taken as it stands: solve() has already put kFailedToSolve in front of its own messages,
        // so adding it here would double it.
        text = failure.message;
    } catch (const std::exception& failure) {
        text = libraryFailureText(failure, kFailedToSolve);
    }
    if (announce)
        std::cout << "THERE IS AN ERROR" << std::endl;
    failWith(text);
}

void IpoptSolver::buildSolverInstance()
{
    try {
        // An instance handed in, or one read by an earlier call, is used as it is; instanceText
        // matters only when there is none.
        if (instance == nullptr) {
            if (instanceText.empty())
                throw ErrorClass("there is no instance");
            // A reader left by an earlier, failed read is replaced.
            delete kyilReader;
            kyilReader = new KyiLReader();
            instance = kyilReader->readKyiL(instanceText);
        }
        // Runs before the problem and application are made, so a refused instance leaves
        // instanceBuilt false and a later solve() tries the build again.
        refuseUnusableNumbers();
        keepLargeBlocksInHeap();
        // The problem gets the address of errorText, so a message stored there by a callback is
        // seen by solve() once Ipopt returns.
        ipoptProblem = new IpoptProblem(instance, option, result, &errorText);
        ipoptApplication = new Ipopt::IpoptApplication(true, false);
        instanceBuilt = true;
    } catch (...) {
        failWithCaught(true);
    }
}

void IpoptSolver::refuseUnusableNumbers()
{
    // The checks every solver's input passes: Ipopt takes a NaN bound
    // without complaint, and ends in an exception of its own on bounds
    // that leave no room.
    const SolverInput checked = checkedSolverInput(*instance);
    if (!checked.infeasibility.empty())
        throw ErrorClass("the instance is infeasible: " + checked.infeasibility);
    checkNonlinearNumbers(*instance);
}

void IpoptSolver::setSolverOptions()
{
    // Options go to the application, which the build makes.
    if (!instanceBuilt)
        buildSolverInstance();
    // Marks the stage as entered, not as finished: solve() does not run it again, even after a
    // failure.
    optionsSet = true;
    try {
        setFixedOptions();
        if (readOptionText(kyolReader)) {
            // The problem was built with the earlier option pointer, so it is given the one in
            // force after the reading.
            ipoptProblem->option = option;
            if (option->getNumberOfSolverOptions() > 0)
                applyDocumentOptions();
        }
        applyOptionFile();
        // Must come last: it judges the values left after the fixed set, the document and the file
        // have overwritten one another.
        refuseConstantDerivativeClaims();
    } catch (...) {
        failWithCaught(true);
    }
}

void setFixedIpoptOptions(Ipopt::OptionsList& options)
{
    // In these calls the third argument lets a later setting replace the value, which the document
    // and the options file rely on; the fourth keeps the option out of Ipopt's printed list when
    // true.
    options.SetIntegerValue("print_level", 0, true, false);
    options.SetIntegerValue("max_iter", 20000, true, false);
    // Ipopt otherwise widens the bounds slightly before solving; 0 keeps them as the instance
    // gives them.
    options.SetNumericValue("bound_relax_factor", 0, true, true);
    options.SetStringValue("mu_strategy", "adaptive", true, true);
    options.SetStringValue("check_derivatives_for_naninf", "yes", true, false);
    // No banner in front of a result printed on standard output.
    options.SetStringValue("sb", "yes", true, true);
}

void IpoptSolver::setFixedOptions()
{
    Ipopt::SmartPtr<Ipopt::OptionsList> options = ipoptApplication->Options();
    setFixedIpoptOptions(*options);
    // With neither nonlinear expressions nor quadratic terms the model is linear and its Hessian
    // is zero everywhere, so Ipopt need not evaluate it again at each point.
    if (instance->getNumberOfNonlinearExpressions() < 1 && instance->getNumberOfQuadraticTerms() < 1)
        options->SetStringValue("hessian_constant", "yes", true, true);
}

void IpoptSolver::applyDocumentOptions()
{
    // An option of another type is not Ipopt's.
    for (const SolverOption* entry : option->getSolverOptions("ipopt"))
        if (entry->type == "numeric" || entry->type == "integer" || entry->type == "string")
            setIpoptOption(*ipoptApplication, *entry);
}

void IpoptSolver::applyOptionFile()
{
    // Read here rather than by Ipopt, which opens whatever has the name and
    // applies every line unchecked; its lines come last and so win, as they
    // do in Ipopt.
    for (const IpoptOptionLine& line : readIpoptOptionFile(kOptionFile)) {
        SolverOption entry;
        entry.name = line.name;
        entry.value = line.value;
        entry.solver = "ipopt";
        try {
            setIpoptOption(*ipoptApplication, entry);
        } catch (const ErrorClass& failure) {
            throw ErrorClass(std::string(kOptionFile) + ", line " + std::to_string(line.line) + ": " +
                             failure.message);
        }
    }
}

namespace {

// Whether Ipopt's options hold the string option at yes.
bool claimed(Ipopt::OptionsList& options, const char* name)
{
    std::string value;
    // GetStringValue returns false for an option nobody set, even though it fills in the default,
    // so a default never counts as a claim.
    return options.GetStringValue(name, value, "") && value == "yes";
}

[[noreturn]] void refuseClaim(const char* name, const std::string& why)
{
    SolverOption claim;
    claim.name = name;
    claim.solver = "ipopt";
    refuseOption(claim, why);
}

} // namespace

void IpoptSolver::refuseConstantDerivativeClaims()
{
    Ipopt::OptionsList& options = *ipoptApplication->Options();
    // Quadratic terms alone pass, because their second derivatives are constant.
    if (claimed(options, "hessian_constant") && instance->getNumberOfNonlinearExpressions() > 0)
        refuseClaim("hessian_constant", "the model has nonlinear expressions, so its Hessian is not constant");
    const bool equalities = claimed(options, "jac_c_constant");
    const bool inequalities = claimed(options, "jac_d_constant");
    if (!equalities && !inequalities)
        return;
    const double* lower = instance->getConstraintLowerBounds();
    const double* upper = instance->getConstraintUpperBounds();
    const int* rows = instance->getNonlinearExpressionTreeModIndexes();
    for (int k = 0; k < instance->getNumberOfNonlinearExpressionTreeModIndexes(); ++k) {
        const int row = rows[k];
        // A negative index is no constraint row: it has no bounds to look up and no part in the
        // constraint Jacobian.
        if (row < 0)
            continue;
        // Ipopt treats rows with equal bounds as equalities (c) and the others as inequalities
        // (d). A row bounded by 3 and 3 is checked against jac_c_constant, one bounded by 0 and 3
        // against jac_d_constant; a claim about the other kind does not concern it.
        if (lower[row] == upper[row] ? equalities : inequalities)
            refuseClaim(lower[row] == upper[row] ? "jac_c_constant" : "jac_d_constant",
                        "constraint " + std::to_string(row) + " is not linear, so its Jacobian is not constant");
    }
}

double IpoptSolver::feasibilityTolerance()
{
    // Ipopt's default when the option is not set.
    double tolerance = 0.0;
    ipoptApplication->Options()->GetNumericValue("constr_viol_tol", tolerance, "");
    return tolerance;
}

void IpoptSolver::solve()
{
    // A stage that fails has left its own document.
    if (!instanceBuilt)
        buildSolverInstance();
    if (!optionsSet)
        setSolverOptions();
    // The text decides the outcome below, so one left by an earlier solve would fail this one.
    errorText.clear();
    try {
        // No file: the option stage has read the options file.
        const Ipopt::ApplicationReturnStatus initialized = ipoptApplication->Initialize("");
        if (initialized != Ipopt::Solve_Succeeded)
            throw ErrorClass(kFailedToSolve + failedStatusText(initialized));
        // Handed over once the options are final and before OptimizeTNLP starts calling the
        // problem.
        ipoptProblem->feasibilityTolerance = feasibilityTolerance();
        const Ipopt::ApplicationReturnStatus status = ipoptApplication->OptimizeTNLP(Ipopt::SmartPtr<Ipopt::TNLP>(ipoptProblem));
        // Written before the checks below; if one of them throws, failWith() puts the error
        // document in resultText instead.
        resultText = kyrlWriter->writeKyrL(result);
        // Ipopt keeps a failed callback's exception to itself: its text decides.
        if (!errorText.empty())
            throw ErrorClass(kFailedToSolve + errorText);
        // Restoration_Failed is -2, so that status and -1, the iteration limit, still count as
        // results, while -3 and below throw.
        if (status < Ipopt::Restoration_Failed)
            throw ErrorClass(kFailedToSolve + failedStatusText(status));
    } catch (...) {
        failWithCaught(false);
    }
}
