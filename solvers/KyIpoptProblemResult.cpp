// The last callback of a solve: the result document's general section and
// its one solution, from Ipopt's final point and status.

#include "solvers/KyIpoptProblem.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyVersion.h"
#include "foundation/Kydtoa.h"
#include "instance/KyInstance.h"
#include "result/KyResult.h"
#include "solvers/KySolverInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using Ipopt::Index;
using Ipopt::Number;

namespace {

// What a return code writes into the solution.
enum class Written {
    everything,   // primal, duals, objective, reduced costs
    pointOnly,    // primal, duals and objective, as far as Ipopt gives them
    nothing       // the warning for a problem without variables, if any
};

// The type points to a string literal, while the description is a string of its own because
// fillResult may replace it with a text made at run time.
struct Outcome {
    const char* type;
    std::string description;
    Written written;
};

const Outcome kOther = {"other", "OTHER[IPOPT]: other unknown solution status from Ipopt solver",
                        Written::nothing};

// Codes whose status words the result model refuses are reported as "other".
Outcome outcomeOf(Ipopt::SolverReturn status)
{
    // Only SUCCESS asks for everything, so it is also the only code whose point goes through
    // optimalityDoubt. Codes without a case, such as CPUTIME_EXCEEDED, end at kOther and write no
    // point.
    switch (status) {
    case Ipopt::SUCCESS:
        return {"locallyOptimal",
                "SUCCESS[IPOPT]: Algorithm terminated normally at a locally optimal point, satisfying the "
                "convergence tolerances.",
                Written::everything};
    case Ipopt::MAXITER_EXCEEDED:
        return {"other", "MAXITER_EXCEEDED[IPOPT]: Maximum number of iterations exceeded.", Written::pointOnly};
    case Ipopt::STOP_AT_TINY_STEP:
        return {"other", "STOP_AT_TINY_STEP[IPOPT]: Algorithm proceeds with very little progress.",
                Written::pointOnly};
    case Ipopt::STOP_AT_ACCEPTABLE_POINT:
        return {"other",
                "STOP_AT_ACCEPTABLE_POINT[IPOPT]: Algorithm stopped at a point that was converged, not to "
                "_desired_ tolerances, but to _acceptable_ tolerances",
                Written::pointOnly};
    case Ipopt::LOCAL_INFEASIBILITY:
        return {"infeasible",
                "LOCAL_INFEASIBILITY[IPOPT]: Algorithm converged to a point of local infeasibility. Problem "
                "may be infeasible.",
                Written::nothing};
    case Ipopt::USER_REQUESTED_STOP:
        return {"error",
                "USER_REQUESTED_STOP[IPOPT]: The user call-back function  intermediate_callback returned "
                "false, i.e., the user code requested a premature termination of the optimization.",
                Written::nothing};
    case Ipopt::DIVERGING_ITERATES:
        return {"unbounded", "DIVERGING_ITERATES[IPOPT]: It seems that the iterates diverge.", Written::nothing};
    case Ipopt::RESTORATION_FAILURE:
        return {"error",
                "RESTORATION_FAILURE[IPOPT]: Restoration phase failed, algorithm doesn't know how to proceed.",
                Written::nothing};
    case Ipopt::ERROR_IN_STEP_COMPUTATION:
        return {"error",
                "ERROR_IN_STEP_COMPUTATION[IPOPT]: An unrecoverable error occurred while IPOPT tried to "
                "compute the search direction.",
                Written::nothing};
    case Ipopt::INVALID_NUMBER_DETECTED:
        return {"error",
                "INVALID_NUMBER_DETECTED[IPOPT]: Algorithm received an invalid number (such as NaN or Inf) "
                "from the NLP; see also option check_derivatives_for_naninf.",
                Written::nothing};
    case Ipopt::INTERNAL_ERROR:
        return {"error",
                "INTERNAL_ERROR[IPOPT]: An unknown internal error occurred. Please contact the IPOPT authors "
                "through the mailing list.",
                Written::nothing};
    default:
        return kOther;
    }
}

// Turns a setter's false into an exception, which finalize_solution catches, records through
// leaveFailure and throws on.
void require(bool done, const char* failure)
{
    if (!done)
        throw ErrorClass(failure);
}

// Bounds of this magnitude are Ipopt's infinity.
const double kInfiniteBound = 1e19;

// What a point violates, beyond tolerance times the bound's magnitude
// when that is above 1 (a value that is not finite violates the model
// whatever its bounds): the first violation in words and how many there are.
class Violations {
public:
    // One object collects over the variables and then the rows, so the first violation is the
    // first in that order.
    explicit Violations(double tolerance) : tolerance_(tolerance) {}

    // The name is passed as a callable and built only for the first violation, which spares the
    // text for each value that passes.
    template <typename Name>
    void check(double value, double lower, double upper, const Name& name)
    {
        // A bound at or beyond kInfiniteBound is not tested. With a tolerance of 1e-4 an upper
        // bound of 1000 allows 0.1: the value 1000.05 passes and 1000.2 does not.
        const bool low = std::fabs(lower) < kInfiniteBound && value < lower - allowance(lower);
        const bool high = std::fabs(upper) < kInfiniteBound && value > upper + allowance(upper);
        // NaN makes both comparisons above false, so finiteness is tested separately. The count
        // rises only for a violation, because the right-hand side is not evaluated otherwise;
        // later violations are counted but leave the first text alone.
        if ((std::isfinite(value) && !low && !high) || count_++ > 0)
            return;
        first_ = name() + " is " + ky_dtoa_format(value);
        if (low)
            first_ += ", below its lower bound " + ky_dtoa_format(lower);
        else if (high)
            first_ += ", above its upper bound " + ky_dtoa_format(upper);
    }

    // Empty when nothing is violated.
    std::string text() const
    {
        if (count_ == 0)
            return "";
        // Three violations give the text of the first, followed by "(and 2 more)".
        return "Ipopt called the point optimal, but it violates the model beyond the tolerance " +
               ky_dtoa_format(tolerance_) + ": " + first_ +
               (count_ > 1 ? " (and " + std::to_string(count_ - 1) + " more)" : "");
    }

private:
    // The floor of 1 keeps the allowance from shrinking to nothing for bounds at or near 0.
    double allowance(double bound) const { return tolerance_ * std::max(1.0, std::fabs(bound)); }

    double tolerance_;
    int count_ = 0;
    std::string first_;
};

// The bounds must be exactly equal; two equal bounds of infinite size do not fix a variable.
bool isFixed(double lower, double upper) { return lower == upper && std::fabs(lower) < kInfiniteBound; }

} // namespace

// Settles the objective value in the model's own sense and lets fillResult write the document. The
// whole body is inside the try block, so a failure at any step leaves its text behind before the
// exception goes on.
void IpoptProblem::finalize_solution(Ipopt::SolverReturn status, Index, const Number* x, const Number* z_L,
                                     const Number* z_U, Index, const Number*, const Number* lambda,
                                     Number obj_value, const Ipopt::IpoptData*,
                                     Ipopt::IpoptCalculatedQuantities*)
{
    // Ipopt swallows what this throws: the message goes to the adapter and
    // into the document's general section.
    try {
        const bool withObjective = instance->getObjectiveNumber() > 0;
        // Ipopt's own figure is that of the objective it was handed.
        double objective = objectiveSign_ * obj_value;
        // Evaluates the model's objective afresh at the final point, so no sign has to be undone;
        // Ipopt's own figure stays only when there is no point.
        if (withObjective && x != nullptr)
            objective = instance->calculateAllObjectiveFunctionValues(const_cast<double*>(x), true)[0];
        if (withObjective)
            std::printf("\nObjective value f(x*) = %e\n", objective);
        fillResult(status, x, z_L, z_U, lambda, objective);
    } catch (const ErrorClass& failure) {
        // Must come before the rethrow, after which this code has no further chance to record the
        // text.
        leaveFailure(failure.message);
        throw;
    } catch (const std::exception& failure) {
        leaveFailure(failure.what());
        throw;
    }
}

void IpoptProblem::leaveFailure(const std::string& text)
{
    *errorText = text;
    // This replaces a general message that fillResult may already have set. It runs inside the
    // handlers of finalize_solution, where a new exception would take the place of the one being
    // reported.
    result->setGeneralMessage(text);
    result->setGeneralStatusType("error");
}

void IpoptProblem::fillResult(Ipopt::SolverReturn status, const Number* x, const Number* z_L,
                              const Number* z_U, const Number* lambda, double objective)
{
    const int n = instance->getVariableNumber();
    const int m = instance->getConstraintNumber();
    require(result->setSolverInvoked("Tarvex Ipopt"), "KyResult error: setSolverInvoked");
    require(result->setServiceName(getVersionInfo()), "KyResult error: setServiceName");
    require(result->setInstanceName(instance->getInstanceName()), "KyResult error: setInstanceName");
    require(result->setVariableNumber(n), "KyResult error: setVariableNumer");
    require(result->setObjectiveNumber(1), "KyResult error: setObjectiveNumber");
    require(result->setConstraintNumber(m), "KyResult error: setConstraintNumber");
    // There is exactly one solution, so the setters below address it by index 0.
    require(result->setSolutionNumber(1), "KyResult error: setSolutionNumer");
    require(result->setGeneralMessage("Ipopt solver finishes to the end."), "KyResult error: setGeneralMessage");

    // The return code gives a first verdict, which the check below can only lower, from locally
    // optimal to "other".
    Outcome outcome = outcomeOf(status);
    if (outcome.written == Written::everything) {
        const std::string doubt = optimalityDoubt(x, lambda, objective);
        // The doubted point is still reported with its duals and objective, but without reduced
        // costs.
        if (!doubt.empty())
            outcome = {"other", doubt, Written::pointOnly};
    }
    result->setSolutionStatus(0, outcome.type, outcome.description);
    if (outcome.written == Written::nothing) {
        if (n == 0)
            result->setSolutionMessage(0, "Warning: this problem has zero decision variables!");
    } else {
        if (x != nullptr && (n > 0 || outcome.written == Written::pointOnly))
            result->setPrimalVariableValuesDense(0, const_cast<double*>(x));
        // The multipliers of the model's own sense.
        std::vector<double> multipliers(m, 0.0);
        // For a maximisation Ipopt worked on the negated objective, so its multipliers change sign
        // here. Without lambda they stay 0, and the vector still has one entry per row for
        // reducedCosts.
        if (lambda != nullptr)
            for (int i = 0; i < m; ++i)
                multipliers[i] = objectiveSign_ * lambda[i];
        if (lambda != nullptr && m > 0) {
            // The sign clp gives the same constraint's dual, for min and max alike.
            std::vector<double> duals(m);
            // A lambda of 2 is reported as the dual -2 for a minimisation and 2 for a
            // maximisation, where the multiplier itself is -2.
            for (int i = 0; i < m; ++i)
                duals[i] = -multipliers[i];
            result->setDualVariableValuesDense(0, duals.data());
        }
        if (instance->getObjectiveNumber() > 0)
            result->setObjectiveValuesDense(0, &objective);
        // reducedCosts reads z_L and z_U without testing them, so both must be present here; it
        // copes with a null x itself.
        if (outcome.written == Written::everything && n > 0 && z_L != nullptr && z_U != nullptr) {
            const std::vector<double> costs = reducedCosts(x, z_L, z_U, multipliers);
            std::vector<int> indexes(n);
            std::vector<std::string> texts(n);
            for (int j = 0; j < n; ++j) {
                indexes[j] = j;
                texts[j] = ky_dtoa_format(costs[j]);
            }
            // The count is set to 1 before the result at index 0 is filled.
            result->setNumberOfOtherVariableResults(0, 1);
            result->setAnOtherVariableResultSparse(0, 0, "reduced costs", "", "the variable reduced costs",
                                                   indexes.data(), texts.data(), n);
        }
    }
    // Comes last, so "normal" is set only when nothing above has thrown; otherwise leaveFailure
    // sets "error".
    result->setGeneralStatusType("normal");
}

// The tests run from the objective over the bounds and rows to the multipliers, and the first kind
// that finds something gives the text. An empty text lets fillResult keep the verdict of
// optimality.
std::string IpoptProblem::optimalityDoubt(const Number* x, const Number* lambda, double objective)
{
    const bool withObjective = instance->getObjectiveNumber() > 0;
    // Written as a negated comparison so that NaN, for which it is false, raises the doubt just as
    // an infinite value does.
    if (withObjective && !(std::fabs(objective) < std::numeric_limits<double>::max()))
        return "Ipopt called the point optimal, but the objective value there is " + ky_dtoa_format(objective);
    const int n = instance->getVariableNumber();
    const int m = instance->getConstraintNumber();
    // Without a point there is nothing to test, and Ipopt's verdict stands.
    if (x == nullptr)
        return "";
    Violations violations(feasibilityTolerance);
    const double* lower = instance->getVariableLowerBounds();
    const double* upper = instance->getVariableUpperBounds();
    for (int j = 0; j < n; ++j)
        violations.check(x[j], lower[j], upper[j], [&] { return variableText(*instance, j); });
    if (m > 0) {
        // The rows are evaluated again at x, so the check does not depend on the values Ipopt
        // passed to finalize_solution.
        const double* rows = instance->calculateAllConstraintFunctionValues(const_cast<double*>(x), nullptr, nullptr,
                                                                            true, 0);
        const double* rowLower = instance->getConstraintLowerBounds();
        const double* rowUpper = instance->getConstraintUpperBounds();
        for (int i = 0; i < m; ++i)
            violations.check(rows[i], rowLower[i], rowUpper[i],
                             [&] { return "the value of " + rowText(*instance, i); });
        // The multipliers are looked at only once the point is known to meet the bounds and rows.
        if (violations.text().empty() && lambda != nullptr)
            return inactiveRowWithWeight(x, lambda, rows, objective);
    }
    return violations.text();
}

namespace {

// The room between a value and the nearer of its finite bounds: 0 for a
// value on or (within tolerance) beyond a bound, infinite for a free row.
double slackOf(double value, double lower, double upper)
{
    // Each finite bound can only lower this. The value 3 in [1, 10] has room 2 below and 7 above,
    // so the slack is 2; without a finite bound it stays infinite.
    double slack = std::numeric_limits<double>::infinity();
    if (std::fabs(lower) < kInfiniteBound)
        slack = std::max(0.0, value - lower);
    if (std::fabs(upper) < kInfiniteBound)
        slack = std::min(slack, std::max(0.0, upper - value));
    return slack;
}

double largestMagnitude(const double* values, int count)
{
    double largest = 0.0;
    // A null array counts as all zeros; inactiveRowWithWeight relies on this when the model has no
    // objective.
    for (int k = 0; values != nullptr && k < count; ++k)
        largest = std::max(largest, std::fabs(values[k]));
    return largest;
}

} // namespace

// A row is reported only if it fails two tests: its multiplier times its slack is large against
// the objective, and its multiplier times its largest derivative is large against the objective's
// gradient. Both limits are relative, with scales of at least 1. lambda must not be null, which
// optimalityDoubt sees to.
std::string IpoptProblem::inactiveRowWithWeight(const Number* x, const Number* lambda, const double* rows,
                                                double objective)
{
    double* point = const_cast<double*>(x);
    const int n = instance->getVariableNumber();
    const int m = instance->getConstraintNumber();
    const double* gradient = instance->getObjectiveNumber() > 0
                                 ? instance->calculateObjectiveFunctionGradient(point, nullptr, nullptr, -1, true, 1)
                                 : nullptr;
    const double gradientScale = std::max(1.0, largestMagnitude(gradient, n));
    const double objectiveScale = std::max(1.0, std::fabs(objective));
    const SparseJacobianMatrix* jacobian = instance->calculateAllConstraintFunctionGradients(point, nullptr, nullptr,
                                                                                            true, 1);
    const double* rowLower = instance->getConstraintLowerBounds();
    const double* rowUpper = instance->getConstraintUpperBounds();
    for (int i = 0; i < m; ++i) {
        // Only the size matters here, so Ipopt's sign for a maximisation need not be undone.
        const double multiplier = std::fabs(lambda[i]);
        const double slack = slackOf(rows[i], rowLower[i], rowUpper[i]);
        // The zero test must come first: a free row has infinite slack, and 0 times infinity is
        // NaN, which would not pass the comparison. With tolerance 1e-4 and objective scale 1, a
        // multiplier of 1e-6 passes at slack 10 (1e-5) but goes on to the next test at slack 1000
        // (1e-3).
        if (multiplier == 0.0 || multiplier * slack <= feasibilityTolerance * objectiveScale)
            continue;
        const int first = jacobian->starts[i];
        // The largest single term the row adds to the optimality conditions. A multiplier of 1e-6
        // on a derivative of 1e6 weighs 1, far above 1e-4 for a gradient scale of 1. A row without
        // entries weighs 0 and passes.
        const double weight = multiplier * largestMagnitude(jacobian->values + first, jacobian->starts[i + 1] - first);
        if (weight > feasibilityTolerance * gradientScale)
            return "Ipopt called the point optimal, but " + rowText(*instance, i) + " carries the multiplier " +
                   ky_dtoa_format(lambda[i]) + " at the value " + ky_dtoa_format(rows[i]) +
                   ", away from its bounds: the point does not meet the optimality conditions of the model";
    }
    return "";
}

// Starts from Ipopt's bound multipliers and then replaces the entries of fixed variables with a
// value worked out from derivatives. The multipliers passed in must already have the model's own
// sense, as fillResult prepares them, because the gradients used here carry no objectiveSign_.
std::vector<double> IpoptProblem::reducedCosts(const Number* x, const Number* z_L, const Number* z_U,
                                               const std::vector<double>& multipliers)
{
    const int n = instance->getVariableNumber();
    const double* lower = instance->getVariableLowerBounds();
    const double* upper = instance->getVariableUpperBounds();
    std::vector<double> costs(n);
    std::vector<bool> fixed(n, false);
    bool anyFixed = false;
    for (int j = 0; j < n; ++j) {
        // For a maximisation with z_L = 0 and z_U = 3 this gives -1 * (0 - 3) = 3.
        costs[j] = objectiveSign_ * (z_L[j] - z_U[j]);
        fixed[j] = isFixed(lower[j], upper[j]);
        anyFixed = anyFixed || fixed[j];
    }
    // Without fixed variables no derivatives are needed. Without a point they cannot be had, and
    // fixed variables keep the value from the loop above.
    if (!anyFixed || x == nullptr)
        return costs;
    // Ipopt takes fixed variables out of the problem and leaves their
    // multipliers at 0: their reduced cost is that of stationarity,
    // df/dx_j + sum_i lambda_i dg_i/dx_j, in the sign of z_L - z_U.
    double* point = const_cast<double*>(x);
    const double* gradient = instance->getObjectiveNumber() > 0
                                 ? instance->calculateObjectiveFunctionGradient(point, nullptr, nullptr, -1, true, 1)
                                 : nullptr;
    // Assigns instead of adding, so nothing of z_L - z_U remains for a fixed variable; without an
    // objective the sum starts at 0.
    for (int j = 0; j < n; ++j)
        if (fixed[j])
            costs[j] = gradient != nullptr ? gradient[j] : 0.0;
    const int m = static_cast<int>(multipliers.size());
    const SparseJacobianMatrix* jacobian =
        m > 0 ? instance->calculateAllConstraintFunctionGradients(point, nullptr, nullptr, true, 1) : nullptr;
    // The Jacobian is stored by rows, so one pass over its entries picks out the fixed columns. An
    // objective derivative of 2 and a row with multiplier -0.5 and derivative 4 give 2 - 0.5 * 4 =
    // 0.
    for (int i = 0; jacobian != nullptr && i < m; ++i)
        for (int k = jacobian->starts[i]; k < jacobian->starts[i + 1]; ++k)
            if (fixed[jacobian->indexes[k]])
                costs[jacobian->indexes[k]] += multipliers[i] * jacobian->values[k];
    return costs;
}
