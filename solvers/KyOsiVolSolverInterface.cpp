/*
 * Solves a bounded linear program approximately by pricing its rows into the objective.
 * initialSolve() turns the costs into a minimisation, builds a VolLp from them and hands it to the
 * Vol library, which calls back compute_rc() for reduced costs at given prices and
 * solve_subproblem() for the best point in the box. Afterwards the returned point is measured
 * against the original row bounds and the Lagrangian bound to choose the outcome. VolLp refers to
 * the solver's matrix and row bounds, so these must stay unchanged during the run.
 */
#include "solvers/KyOsiVolSolverInterface.h"

#include <CoinError.hpp>
#include <CoinFinite.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

// The library's header still uses the storage class 'register'.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wregister"
#include <VolVolume.hpp>
#pragma GCC diagnostic pop

namespace {

// The LP min cost.x, rowLower <= Ax <= rowUpper, colLower <= x <= colUpper
// in the form the volume algorithm dualises: every row i reads
// (Ax)_i - s_i = rhs_i, where only ranged rows carry a slack s_i.
class VolLp : public VOL_user_hooks {
public:
    VolLp(const CoinPackedMatrix& byColumn, const std::vector<double>& colLower,
          const std::vector<double>& colUpper, const std::vector<double>& cost,
          const std::vector<double>& rowLower, const std::vector<double>& rowUpper);

    // Counts slacks as well as columns, so it is larger than the loaded number of variables as
    // soon as one row is ranged.
    int primalSize() const { return static_cast<int>(lower_.size()); }
    int dualSize() const { return static_cast<int>(rhs_.size()); }
    // Fills the right-hand sides' dual bounds into the problem.
    void setDualBounds(VOL_problem& problem) const;
    // Largest amount by which the columns of x break a row's bounds.
    double rowViolation(const VOL_dvector& x) const;
    double cost(const VOL_dvector& x) const;

    int compute_rc(const VOL_dvector& u, VOL_dvector& rc) override;
    int solve_subproblem(const VOL_dvector& u, const VOL_dvector& rc, double& lcost,
                         VOL_dvector& x, VOL_dvector& v, double& pcost) override;
    int heuristics(const VOL_problem& problem, const VOL_dvector& x, double& heur_val) override;

private:
    // Ax over the columns of x, slacks left out.
    std::vector<double> rowActivities(const VOL_dvector& x) const;

    // Held by reference, unlike the column bounds and costs, which are copied because the
    // constructor appends slack entries to them.
    const CoinPackedMatrix& byColumn_;
    const std::vector<double>& rowLower_;
    const std::vector<double>& rowUpper_;
    int columns_;
    // Per primal entry (columns, then slacks): bounds and cost.
    std::vector<double> lower_;
    std::vector<double> upper_;
    std::vector<double> cost_;
    // Entry k is the row of slack k, whose primal index is columns_ + k. With 3 columns and rows 0
    // and 2 ranged, this is {0, 2} and the slacks are entries 3 and 4.
    std::vector<int> slackRow_;
    std::vector<double> rhs_;
};

bool isRanged(double lower, double upper)
{
    // Equal bounds make an equation, which one right-hand side expresses without a slack; so does
    // a row with a single finite bound.
    return lower > -COIN_DBL_MAX && upper < COIN_DBL_MAX && lower != upper;
}

VolLp::VolLp(const CoinPackedMatrix& byColumn, const std::vector<double>& colLower,
             const std::vector<double>& colUpper, const std::vector<double>& cost,
             const std::vector<double>& rowLower, const std::vector<double>& rowUpper)
    : byColumn_(byColumn), rowLower_(rowLower), rowUpper_(rowUpper),
      columns_(static_cast<int>(colLower.size())), lower_(colLower), upper_(colUpper),
      cost_(cost), rhs_(rowLower.size(), 0.0)
{
    // A row -1 <= ax <= 4 gets a slack in [-1, 4] and keeps right-hand side 0; ax = 5 and ax >= 5
    // get 5, ax <= 7 gets 7. A free row keeps 0, which is harmless since its price is fixed at 0.
    for (int i = 0; i < dualSize(); ++i) {
        if (isRanged(rowLower[i], rowUpper[i])) {
            slackRow_.push_back(i);
            lower_.push_back(rowLower[i]);
            upper_.push_back(rowUpper[i]);
            cost_.push_back(0.0);
        } else if (rowLower[i] > -COIN_DBL_MAX) {
            rhs_[i] = rowLower[i];
        } else if (rowUpper[i] < COIN_DBL_MAX) {
            rhs_[i] = rowUpper[i];
        }
    }
}

void VolLp::setDualBounds(VOL_problem& problem) const
{
    problem.dual_lb.allocate(dualSize());
    problem.dual_ub.allocate(dualSize());
    for (int i = 0; i < dualSize(); ++i) {
        const bool hasLower = rowLower_[i] > -COIN_DBL_MAX;
        const bool hasUpper = rowUpper_[i] < COIN_DBL_MAX;
        // A >= row has a price of at least 0, a <= row at most 0, an
        // equation or slacked range any price; a free row keeps price 0.
        problem.dual_lb[i] = hasUpper ? -DBL_MAX : 0.0;
        problem.dual_ub[i] = hasLower ? DBL_MAX : 0.0;
    }
}

std::vector<double> VolLp::rowActivities(const VOL_dvector& x) const
{
    std::vector<double> activity(dualSize(), 0.0);
    const CoinBigIndex* starts = byColumn_.getVectorStarts();
    const int* lengths = byColumn_.getVectorLengths();
    const int* rows = byColumn_.getIndices();
    const double* values = byColumn_.getElements();
    for (int j = 0; j < columns_; ++j)
        for (CoinBigIndex k = starts[j]; k < starts[j] + lengths[j]; ++k)
            activity[rows[k]] += values[k] * x[j];
    return activity;
}

double VolLp::rowViolation(const VOL_dvector& x) const
{
    // Measures against the real row bounds rather than the slack equations, so a slack that
    // disagrees with its row does not count. Activity 7 in a row [2, 5] gives 2; an infinite bound
    // gives a hugely negative difference and cannot win.
    const std::vector<double> activity = rowActivities(x);
    double worst = 0.0;
    for (int i = 0; i < dualSize(); ++i)
        worst = std::max({worst, rowLower_[i] - activity[i], activity[i] - rowUpper_[i]});
    return worst;
}

double VolLp::cost(const VOL_dvector& x) const
{
    // Slacks cost 0, so the total equals the cost of the columns alone, in the minimisation form.
    double total = 0.0;
    for (int j = 0; j < primalSize(); ++j)
        total += cost_[j] * x[j];
    return total;
}

int VolLp::compute_rc(const VOL_dvector& u, VOL_dvector& rc)
{
    const CoinBigIndex* starts = byColumn_.getVectorStarts();
    const int* lengths = byColumn_.getVectorLengths();
    const int* rows = byColumn_.getIndices();
    const double* values = byColumn_.getElements();
    for (int j = 0; j < columns_; ++j) {
        rc[j] = cost_[j];
        for (CoinBigIndex k = starts[j]; k < starts[j] + lengths[j]; ++k)
            rc[j] -= values[k] * u[rows[k]];
    }
    // A slack has cost 0 and coefficient -1 in its row, so its reduced cost is 0 - (-1)u = u.
    for (std::size_t k = 0; k < slackRow_.size(); ++k)
        rc[columns_ + static_cast<int>(k)] = u[slackRow_[k]];
    return 0;
}

int VolLp::solve_subproblem(const VOL_dvector& u, const VOL_dvector& rc, double& lcost,
                            VOL_dvector& x, VOL_dvector& v, double& pcost)
{
    // Minimises cost.x + u.(rhs - Ax + s), which equals rc.x + u.rhs, so each entry can be chosen
    // on its own. With rc = (-2, 3) and boxes [0, 4] and [1, 5], x is (4, 1) and the first part is
    // -8 + 3 = -5. A reduced cost of 0 takes the lower bound.
    lcost = 0.0;
    for (int j = 0; j < primalSize(); ++j) {
        x[j] = rc[j] < 0.0 ? upper_[j] : lower_[j];
        lcost += rc[j] * x[j];
    }
    std::vector<double> activity = rowActivities(x);
    for (std::size_t k = 0; k < slackRow_.size(); ++k)
        activity[slackRow_[k]] -= x[columns_ + static_cast<int>(k)];
    for (int i = 0; i < dualSize(); ++i) {
        // The residual of row i at x, slack included; the library uses it as the direction in
        // which to move the prices.
        v[i] = rhs_[i] - activity[i];
        lcost += u[i] * rhs_[i];
    }
    pcost = cost(x);
    return 0;
}

int VolLp::heuristics(const VOL_problem&, const VOL_dvector&, double& heur_val)
{
    // The largest double means that no feasible value was found; returning 0 lets the run go on.
    heur_val = DBL_MAX;
    return 0;
}

} // namespace

KyOsiVolSolverInterface::KyOsiVolSolverInterface() : KyOsiLpSolverBase("KyOsiVolSolverInterface")
{
}

void KyOsiVolSolverInterface::initialSolve()
{
    // Comes before the check for finite bounds, so a problem that has both crossed and infinite
    // bounds is reported infeasible instead of throwing.
    if (solvedAsCrossedBounds())
        return;
    // The subproblem puts every variable on one of its bounds, so an infinite one would give a
    // meaningless point and bound. Row bounds may be infinite.
    for (int j = 0; j < getNumCols(); ++j)
        if (colLower_[j] <= -COIN_DBL_MAX || colUpper_[j] >= COIN_DBL_MAX)
            throw CoinError("the volume algorithm needs finite bounds on every variable",
                            "initialSolve", className());
    std::vector<double> cost = objective_;
    // Maximising 3x becomes minimising -3x; the prices are multiplied by the same sign further
    // down.
    for (double& c : cost)
        c *= objSense_;
    VolLp lp(byColumn_, colLower_, colUpper_, cost, rowLower_, rowUpper_);
    VOL_problem problem;
    problem.parm.printflag = 0;
    // Without a caller's limit the library's own default stays; a limit of 0 is passed on.
    if (iterationLimit() >= 0)
        problem.parm.maxsgriters = iterationLimit();
    // The sizes and the price bounds must be in place before solve(), which works from them.
    problem.psize = lp.primalSize();
    problem.dsize = lp.dualSize();
    lp.setDualBounds(problem);
    const bool failed = problem.solve(lp) != 0;

    // Both numbers belong to the minimisation form, so they can be compared directly. For a
    // gap_rel_precision of 0.01, a bound of 200 allows a gap of 2 and a bound of 0.5 allows 0.01.
    const double gap = std::fabs(lp.cost(problem.psol) - problem.value);
    const bool converged = lp.rowViolation(problem.psol) <= problem.parm.primal_abs_precision &&
                           gap <= problem.parm.gap_rel_precision *
                                      std::max(1.0, std::fabs(problem.value));
    // The order matters: a failed run is abandoned whatever its point looks like, and a run that
    // converges on its last permitted iteration counts as optimal, not as stopped by the limit.
    Outcome outcome = Outcome::unsolved;
    if (failed)
        outcome = Outcome::abandoned;
    else if (converged)
        outcome = Outcome::optimal;
    else if (problem.iter() >= problem.parm.maxsgriters)
        outcome = Outcome::iterationLimit;
    std::vector<double> y(problem.dsol.v, problem.dsol.v + problem.dsize);
    for (double& price : y)
        price *= objSense_;
    // psol also holds the slacks after the columns; storeSolution() copies just the columns.
    storeSolution(outcome, problem.psol.v, y.data(), problem.iter());
}
