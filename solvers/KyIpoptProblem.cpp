/*
 * Feeds an instance to Ipopt: its size and bounds, a starting point, and function values and
 * derivatives at the points Ipopt asks for. get_nlp_info has to run first, because it prepares the
 * instance for differentiation and fixes the entry counts that the derivative callbacks later rely
 * on. The Jacobian and Hessian callbacks work in two modes: without a values array they list the
 * positions of the entries, with one they write the numbers in that same order. objectiveSign_
 * enters the objective value, its gradient and its Hessian weight alike, so the three must change
 * together.
 */
#include "solvers/KyIpoptProblem.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyGeneral.h"
#include "instance/KyInstance.h"
#include "option/KyOption.h"
#include "solvers/KySolverInput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>

using Ipopt::Index;
using Ipopt::Number;

namespace {

// Marks an absent bound: this value as an upper bound, its negative as a lower one.
const double kNoBound = std::numeric_limits<double>::max();
// Where a variable without an initial value starts, moved into its bounds.
const double kDefaultStart = 1.7171;

// The evaluation operations take the point as non-const; they only read it.
double* point(const Number* x) { return const_cast<double*>(x); }

// Bounds [2, 5] give 2, [0, 1] give 1, and [0, 10] give the default 1.7171.
double defaultStart(double lower, double upper)
{
    if (lower != -kNoBound && lower > kDefaultStart)
        return lower;
    if (upper != kNoBound && upper < kDefaultStart)
        return upper;
    return kDefaultStart;
}

// NaN needs its own test, as both comparisons are false for it. A value exactly on a bound is
// inside.
bool outsideBounds(double value, double lower, double upper)
{
    return std::isnan(value) || (lower != -kNoBound && value < lower) ||
           (upper != kNoBound && value > upper);
}

// Without a free variable Ipopt has no step to cut back: a row that cannot
// be evaluated at the one point the bounds leave crashes it, so the row is
// refused before Ipopt asks for it.
void checkTheOnePoint(KyInstance* instance)
{
    const int n = instance->getVariableNumber();
    const int m = instance->getConstraintNumber();
    const double* lower = instance->getVariableLowerBounds();
    const double* upper = instance->getVariableUpperBounds();
    // One variable with room to move ends the check. With no variables at all the loop finds none,
    // so constant rows are still evaluated.
    for (int j = 0; j < n; ++j)
        if (lower[j] != upper[j])
            return;
    if (m == 0)
        return;
    // Lower and upper bounds are equal here, so either array is the point.
    std::vector<double> x(lower, lower + n);
    const double* values = instance->calculateAllConstraintFunctionValues(x.data(), nullptr, nullptr, true, 0);
    for (int i = 0; i < m; ++i)
        if (std::isnan(values[i]))
            throw ErrorClass("the value of " + rowText(*instance, i) +
                             " is NaN at the one point the variables' bounds leave");
}

// When this is false the Lagrangian's Hessian is zero; get_nlp_info then reports no entries and
// does not ask for a pattern.
bool hasNonlinearPart(KyInstance* instance)
{
    return instance->getNumberOfNonlinearExpressions() != 0 || instance->getNumberOfQuadraticTerms() != 0;
}

// The sense is read only when there is an objective; without one the sign stays 1.
double senseSign(KyInstance* instance)
{
    return instance->getObjectiveNumber() > 0 && instance->getObjectiveMaxOrMins()[0] != "min" ? -1.0 : 1.0;
}

} // namespace

// The sign is taken from the instance here, once, so the instance must already hold its
// objectives. The quiet NaN equals no number, which makes the first eval_h treat its weights as
// new.
IpoptProblem::IpoptProblem(KyInstance* instance_, KyOption* option_, KyResult* result_,
                           std::string* errorText_)
    : instance(instance_), option(option_), result(result_), errorText(errorText_),
      objectiveSign_(senseSign(instance_)), lastObjectiveFactor_(std::numeric_limits<double>::quiet_NaN())
{
}

IpoptProblem::~IpoptProblem() = default;

template <typename Body>
bool IpoptProblem::guarded(Body body)
{
    const auto start = std::chrono::steady_clock::now();
    // The destructor adds the time on each way out of guarded, whether body returns or throws.
    struct AddTime {
        double& total;
        std::chrono::steady_clock::time_point start;
        ~AddTime()
        {
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } addTime{callbackSeconds, start};
    // ErrorClass keeps its text in a member of its own, hence a handler apart from that for
    // standard exceptions. Both rethrow the same exception, so Ipopt still sees the callback fail.
    try {
        return body();
    } catch (const ErrorClass& failure) {
        *errorText = failure.message;
        throw;
    } catch (const std::exception& failure) {
        *errorText = failure.what();
        throw;
    }
}

bool IpoptProblem::get_nlp_info(Index& n, Index& m, Index& nnz_jac_g, Index& nnz_h_lag,
                                IndexStyleEnum& index_style)
{
    return guarded([&] {
        // Refused before any derivative work is done; the text reaches the adapter through
        // guarded.
        if (instance->getNumberOfIntegerVariables() + instance->getNumberOfBinaryVariables() > 0)
            throw ErrorClass("Ipopt does not solve integer programs -- please try Bonmin or Couenne");
        n = instance->getVariableNumber();
        m = instance->getConstraintNumber();
        // Must precede the pattern requests below and the first evaluation, which checkTheOnePoint
        // may make.
        instance->initForAlgDiff();
        instance->m_bValuesFromTrees = true;
        checkTheOnePoint(instance);
        const SparseJacobianMatrix* jacobian = instance->getJacobianSparsityPattern();
        // A missing pattern means no entries; eval_jac_g treats it the same way.
        nnz_jac_g = jacobian != nullptr ? jacobian->valueCount : 0;
        nnz_h_lag = 0;
        if (hasNonlinearPart(instance)) {
            const SparseHessianMatrix* hessian = instance->getLagrangianHessianSparsityPattern();
            nnz_h_lag = hessian != nullptr ? hessian->valueCount : 0;
        }
        // Row and column numbers count from 0, as eval_jac_g and eval_h write them.
        index_style = C_STYLE;
        return true;
    });
}

bool IpoptProblem::get_bounds_info(Index n, Number* x_l, Number* x_u, Index m, Number* g_l, Number* g_u)
{
    // Absent bounds are the largest double, beyond Ipopt's own infinity.
    std::copy_n(instance->getVariableLowerBounds(), n, x_l);
    std::copy_n(instance->getVariableUpperBounds(), n, x_u);
    std::copy_n(instance->getConstraintLowerBounds(), m, g_l);
    std::copy_n(instance->getConstraintUpperBounds(), m, g_u);
    return true;
}

bool IpoptProblem::get_scaling_parameters(Number& obj_scaling, bool& use_x_scaling, Index, Number*,
                                          bool& use_g_scaling, Index, Number*)
{
    // The sense is in the callbacks' values, not in a scaling factor.
    obj_scaling = 1.0;
    // With both flags false Ipopt does not read the scaling arrays, so they can stay unwritten.
    use_x_scaling = false;
    use_g_scaling = false;
    return true;
}

bool IpoptProblem::get_starting_point(Index n, bool, Number* x, bool init_z, Number* z_L, Number* z_U,
                                      Index m, bool init_lambda, Number* lambda)
{
    // Every array Ipopt asks for is written, whatever it asks.
    std::vector<bool> given(n, false);
    // The given values go in first and are marked, so that the loop below fills only the gaps,
    // including those left by an entry that was dropped.
    placeInitialValues(x, given);
    const double* lower = instance->getVariableLowerBounds();
    const double* upper = instance->getVariableUpperBounds();
    for (Index j = 0; j < n; ++j)
        if (!given[j])
            x[j] = defaultStart(lower[j], upper[j]);
    if (init_z) {
        std::fill_n(z_L, n, 0.0);
        std::fill_n(z_U, n, 0.0);
    }
    // The multipliers are placed only on request; otherwise lambda may be no usable array.
    if (init_lambda)
        placeInitialMultipliers(m, lambda);
    return true;
}

void IpoptProblem::placeInitialValues(Number* x, std::vector<bool>& given)
{
    // Without an option object there are no initial values, and each variable gets its default
    // start.
    const int count = option != nullptr ? option->getNumberOfInitVarValues() : 0;
    if (count < 1)
        return;
    const int n = static_cast<int>(given.size());
    const double* lower = instance->getVariableLowerBounds();
    const double* upper = instance->getVariableUpperBounds();
    // The handler sits outside the loop, so the first bad entry ends the placing, but not the
    // solve. With three variables and entries for 0, 7 and 1, variable 0 keeps its value, index 7
    // throws, and variable 1 falls back to its default start.
    try {
        InitVarValue** values = option->getInitVarValuesSparse();
        for (int k = 0; k < count; ++k) {
            const int index = values[k]->idx;
            const double value = values[k]->value;
            if (index < 0 || index >= n)
                throw ErrorClass("Illegal index value in variable initialization");
            if (outsideBounds(value, lower[index], upper[index]))
                throw ErrorClass("Initial value outside of bounds");
            // If an index occurs twice, the later value wins.
            x[index] = value;
            given[index] = true;
        }
    } catch (const ErrorClass&) {
        // The values placed so far stay; the failing entry and the rest are dropped.
        std::cout << "Error in IpoptProblem::get_starting_point (KyIpoptSolver, line 247)\n\n\n";
    }
}

void IpoptProblem::placeInitialMultipliers(Index m, Number* lambda)
{
    // A document's dual value y of a constraint is minus the model's
    // multiplier (see finalize_solution), which Ipopt holds negated for a
    // maximisation.
    std::fill_n(lambda, m, 0.0);
    const int count = option != nullptr ? option->getNumberOfInitDualVarValues() : 0;
    if (count < 1)
        return;
    InitDualVarValue** duals = option->getInitDualVarValuesSparse();
    for (int k = 0; k < count; ++k) {
        // Ipopt has one multiplier per constraint, so the lower and upper parts are added. A sum
        // of 3 becomes -3 for a minimisation and 3 for a maximisation.
        const double dual = duals[k]->lbDualValue + duals[k]->ubDualValue;
        // An entry with a bad index or a sum that is not finite is skipped by itself and leaves
        // its 0; unlike in placeInitialValues, the entries after it still count.
        if (duals[k]->idx >= 0 && duals[k]->idx < m && std::isfinite(dual))
            lambda[duals[k]->idx] = -objectiveSign_ * dual;
    }
}

bool IpoptProblem::eval_f(Index, const Number* x, bool new_x, Number& obj_value)
{
    return guarded([&] {
        // Without objectives Ipopt looks for a feasible point of objective 0.
        obj_value = 0.0;
        if (instance->getObjectiveNumber() > 0)
            obj_value = objectiveSign_ *
                        instance->calculateAllObjectiveFunctionValues(point(x), nullptr, nullptr, new_x, 0)[0];
        return true;
    });
}

bool IpoptProblem::eval_grad_f(Index n, const Number* x, bool new_x, Number* grad_f)
{
    return guarded([&] {
        // Matches the constant objective 0 that eval_f reports in this case.
        if (instance->getObjectiveNumber() <= 0) {
            std::fill_n(grad_f, n, 0.0);
            return true;
        }
        const double* gradient = instance->calculateObjectiveFunctionGradient(point(x), nullptr, nullptr, -1, new_x, 1);
        // The sign is applied while copying, which leaves the instance's own gradient in the
        // model's sense.
        std::transform(gradient, gradient + n, grad_f, [this](double entry) { return objectiveSign_ * entry; });
        return true;
    });
}

bool IpoptProblem::eval_g(Index, const Number* x, bool new_x, Index m, Number* g)
{
    return guarded([&] {
        if (m == 0)
            return true;
        const double* values = instance->calculateAllConstraintFunctionValues(point(x), nullptr, nullptr, new_x, 0);
        for (Index i = 0; i < m; ++i) {
            // Returning false tells Ipopt that the point cannot be evaluated, and it tries a
            // shorter step; an exception would end the solve instead.
            if (std::isnan(values[i]))
                return false;
            g[i] = values[i];
        }
        return true;
    });
}

bool IpoptProblem::eval_jac_g(Index, const Number* x, bool new_x, Index m, Index nele_jac, Index* iRow,
                              Index* jCol, Number* values)
{
    return guarded([&] {
        // In this mode Ipopt passes no point, so x must not be touched.
        if (values == nullptr) {
            // Row by row, in the pattern's order; the values follow it.
            const SparseJacobianMatrix* pattern = instance->getJacobianSparsityPattern();
            if (pattern == nullptr)
                return true;
            // The counter runs on across the rows. Starts {0, 2, 3} with indexes {0, 2, 1} give
            // the entries (0,0), (0,2) and (1,1).
            Index entry = 0;
            for (Index i = 0; i < m; ++i)
                for (int k = pattern->starts[i]; k < pattern->starts[i + 1]; ++k, ++entry) {
                    iRow[entry] = i;
                    jCol[entry] = pattern->indexes[k];
                }
            return true;
        }
        if (nele_jac == 0)
            return true;
        const SparseJacobianMatrix* jacobian =
            instance->calculateAllConstraintFunctionGradients(point(x), nullptr, nullptr, new_x, 1);
        // Copied in one block, which is right only as long as the values stand in the order of the
        // pattern's indexes.
        std::copy_n(jacobian->values, nele_jac, values);
        return true;
    });
}

bool IpoptProblem::eval_h(Index, const Number* x, bool new_x, Number obj_factor, Index m, const Number* lambda,
                          bool new_lambda, Index nele_hess, Index* iRow, Index* jCol, Number* values)
{
    return guarded([&] {
        if (values == nullptr) {
            // With no entries reported the pattern is not requested, in keeping with get_nlp_info.
            const SparseHessianMatrix* pattern =
                nele_hess > 0 ? instance->getLagrangianHessianSparsityPattern() : nullptr;
            for (Index k = 0; pattern != nullptr && k < nele_hess; ++k) {
                // An upper entry in row 0, column 2 goes over as row 2, column 0; by symmetry its
                // value is the same.
                iRow[k] = pattern->columnIndexes[k];
                jCol[k] = pattern->rowIndexes[k];
            }
            return true;
        }
        if (nele_hess == 0)
            return true;
        // One weight per objective: Ipopt's factor for the first, with the
        // sign it was handed over with, 0 for the others.
        objectiveWeights_.assign(std::max(0, instance->getObjectiveNumber()), 0.0);
        if (!objectiveWeights_.empty())
            objectiveWeights_[0] = objectiveSign_ * obj_factor;
        multipliers_.assign(lambda, lambda + m);
        // The weights also change when only the objective's factor does, for example from 1 to 0
        // with lambda kept. The comparison must come before the factor is remembered on the next
        // line.
        const bool newWeights = new_lambda || !(obj_factor == lastObjectiveFactor_);
        lastObjectiveFactor_ = obj_factor;
        // New multipliers at the same point: the values and the Jacobian stay.
        const SparseHessianMatrix* hessian =
            new_x || !newWeights
                ? instance->calculateLagrangianHessian(point(x), &objectiveWeights_, &multipliers_, new_x, 2)
                : instance->recalculateLagrangianHessian(point(x), &objectiveWeights_, &multipliers_);
        // Without a Hessian the entries are still written, as zeros, so Ipopt never reads unset
        // numbers.
        if (hessian != nullptr)
            std::copy_n(hessian->values, nele_hess, values);
        else
            std::fill_n(values, nele_hess, 0.0);
        return true;
    });
}
