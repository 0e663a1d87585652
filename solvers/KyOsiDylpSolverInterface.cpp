#include "solvers/KyOsiDylpSolverInterface.h"

#include <CoinFinite.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <dylp.h>
// Exported by the library but declared in none of its installed headers;
// dylp() needs the basis package set up first.
void dy_initbasis(int concnt, int factor_freq, double zero_tol);
void dy_freebasis(void);
}

namespace {

void initDylpLibrary()
{
    // errinit complains on stderr that it has no message file; DyLP's own
    // diagnostics are all we lose.
    static const bool ready = [] {
        errinit(nullptr, nullptr, false);
        return dyio_ioinit();
    }();
    (void)ready;
}

double toDylpBound(double bound)
{
    if (bound >= COIN_DBL_MAX)
        return HUGE_VAL;
    if (bound <= -COIN_DBL_MAX)
        return -HUGE_VAL;
    return bound;
}

// A DyLP row type with its right-hand side (and low side for a range).
struct DylpRow {
    contyp_enum type;
    double rhs;
    double rhslow;
};

DylpRow dylpRow(double lower, double upper)
{
    const bool noLower = lower <= -COIN_DBL_MAX;
    const bool noUpper = upper >= COIN_DBL_MAX;
    if (noLower && noUpper)
        return {contypNB, 0.0, 0.0};
    if (noLower)
        return {contypLE, upper, 0.0};
    if (noUpper)
        return {contypGE, lower, 0.0};
    if (lower == upper)
        return {contypEQ, upper, 0.0};
    return {contypRNG, upper, lower};
}

// DyLP passes over rows without coefficients, so it calls a problem
// optimal even when such a row's bounds exclude 0.
bool hasInfeasibleEmptyRow(const CoinPackedMatrix& byColumn, const std::vector<double>& rowLower,
                           const std::vector<double>& rowUpper, double tolerance)
{
    std::vector<bool> filled(rowLower.size(), false);
    const CoinBigIndex* starts = byColumn.getVectorStarts();
    const int* lengths = byColumn.getVectorLengths();
    const int* rows = byColumn.getIndices();
    const double* values = byColumn.getElements();
    for (int j = 0; j < byColumn.getNumCols(); ++j)
        for (CoinBigIndex k = starts[j]; k < starts[j] + lengths[j]; ++k)
            if (values[k] != 0.0)
                filled[rows[k]] = true;
    for (std::size_t i = 0; i < filled.size(); ++i)
        if (!filled[i] && (rowLower[i] > tolerance || rowUpper[i] < -tolerance))
            return true;
    return false;
}

// One DyLP run. DyLP keeps its working state in globals and in memory it
// allocates with malloc; everything it was given or handed out is released
// by the destructor, also when the run fails half-way.
class DylpRun {
public:
    DylpRun() { initDylpLibrary(); }
    ~DylpRun();
    DylpRun(const DylpRun&) = delete;
    DylpRun& operator=(const DylpRun&) = delete;

    // Loads the problem; cost is the objective DyLP minimises.
    void build(const CoinPackedMatrix& byColumn, const std::vector<double>& colLower,
               const std::vector<double>& colUpper, const std::vector<double>& cost,
               const std::vector<double>& rowLower, const std::vector<double>& rowUpper);
    lpret_enum solve(int iterationLimit);
    // x (0-based), nonbasic columns at their bound; y (0-based).
    std::vector<double> primals(const std::vector<double>& colLower,
                                const std::vector<double>& colUpper);
    std::vector<double> duals();
    int iterations() const { return problem_.iters; }

private:
    consys_struct* system_ = nullptr;
    lpopts_struct* options_ = nullptr;
    lptols_struct* tolerances_ = nullptr;
    lpprob_struct problem_{};
    bool basisReady_ = false;
    bool ran_ = false;
    double* x_ = nullptr;
    double* y_ = nullptr;
    flags* columnStatus_ = nullptr;
};

DylpRun::~DylpRun()
{
    if (ran_) {
        problem_.phase = dyDONE;
        setflg(problem_.ctlopts, lpctlONLYFREE);
        dylp(&problem_, options_, tolerances_, nullptr);
        dy_freesoln(&problem_);
    }
    if (system_ != nullptr)
        consys_free(system_);
    if (basisReady_)
        dy_freebasis();
    std::free(options_);
    std::free(tolerances_);
    std::free(x_);
    std::free(y_);
    std::free(columnStatus_);
}

void DylpRun::build(const CoinPackedMatrix& byColumn, const std::vector<double>& colLower,
                    const std::vector<double>& colUpper, const std::vector<double>& cost,
                    const std::vector<double>& rowLower, const std::vector<double>& rowUpper)
{
    const int rows = static_cast<int>(rowLower.size());
    const int cols = static_cast<int>(colLower.size());
    const flags parts = CONSYS_OBJ | CONSYS_VUB | CONSYS_VLB | CONSYS_RHS | CONSYS_RHSLOW |
                        CONSYS_VTYP | CONSYS_CTYP;
    system_ = consys_create("ky", parts, 0, rows, cols, HUGE_VAL);

    // Rows go in empty; the columns then bring the coefficients.
    // DyLP numbers rows and columns from 1.
    pkvec_struct emptyRow{};
    emptyRow.dim = cols;
    for (int i = 0; i < rows; ++i) {
        const std::string name = "r" + std::to_string(i);
        emptyRow.nme = name.c_str();
        const DylpRow row = dylpRow(rowLower[i], rowUpper[i]);
        consys_addrow_pk(system_, 'a', row.type, &emptyRow, row.rhs, row.rhslow, nullptr,
                         nullptr);
    }
    std::vector<pkcoeff_struct> coefficients;
    for (int j = 0; j < cols; ++j) {
        const CoinShallowPackedVector column = byColumn.getVector(j);
        coefficients.resize(column.getNumElements());
        for (int k = 0; k < column.getNumElements(); ++k)
            coefficients[k] = {column.getIndices()[k] + 1, column.getElements()[k]};
        const std::string name = "c" + std::to_string(j);
        pkvec_struct packed{};
        packed.nme = name.c_str();
        packed.dim = rows;
        packed.cnt = column.getNumElements();
        packed.sze = packed.cnt;
        packed.coeffs = coefficients.data();
        consys_addcol_pk(system_, vartypCON, &packed, cost[j], toDylpBound(colLower[j]),
                         toDylpBound(colUpper[j]));
    }
}

lpret_enum DylpRun::solve(int iterationLimit)
{
    dy_defaults(&options_, &tolerances_);
    dy_checkdefaults(system_, options_, tolerances_);
    dy_setprintopts(0, options_);
    // The dynamic mode misbehaved on small unbounded problems: always work
    // on the full system, from a cold start.
    options_->forcecold = true;
    options_->fullsys = true;
    if (iterationLimit >= 0)
        options_->iterlim = iterationLimit;

    problem_.ctlopts = lpctlNOFREE;
    problem_.phase = dyINV;
    problem_.consys = system_;
    problem_.fullsys = true;
    dy_initbasis(2 * system_->concnt + 10, options_->factor, 0.0);
    basisReady_ = true;
    ran_ = true;
    return dylp(&problem_, options_, tolerances_, nullptr);
}

std::vector<double> DylpRun::primals(const std::vector<double>& colLower,
                                     const std::vector<double>& colUpper)
{
    const int cols = static_cast<int>(colLower.size());
    dy_colPrimals(&problem_, &x_);
    dy_colStatus(&problem_, &columnStatus_);
    std::vector<double> x(x_ + 1, x_ + 1 + cols);
    // DyLP reports 0 for some nonbasic columns (fixed ones, and all of them
    // when there are no rows); a nonbasic column sits at its bound.
    for (int j = 0; j < cols; ++j) {
        const flags status = getflg(columnStatus_[j + 1], vstatSTATUS);
        if (status == vstatNBFX || status == vstatNBLB)
            x[j] = colLower[j];
        else if (status == vstatNBUB)
            x[j] = colUpper[j];
    }
    return x;
}

std::vector<double> DylpRun::duals()
{
    dy_rowDuals(&problem_, &y_, false);
    return std::vector<double>(y_ + 1, y_ + 1 + system_->concnt);
}

} // namespace

KyOsiDylpSolverInterface::KyOsiDylpSolverInterface()
    : KyOsiLpSolverBase("KyOsiDylpSolverInterface")
{
}

void KyOsiDylpSolverInterface::initialSolve()
{
    if (iterationLimit() == 0) {
        // DyLP reads a pivot limit of 0 as no limit at all.
        const std::vector<double> start(getColSolution(), getColSolution() + getNumCols());
        storeSolution(Outcome::iterationLimit, start.data(), nullptr, 0);
        return;
    }
    if (solvedAsCrossedBounds())
        return;
    std::vector<double> cost = objective_;
    for (double& c : cost)
        c *= objSense_;
    DylpRun run;
    run.build(byColumn_, colLower_, colUpper_, cost, rowLower_, rowUpper_);
    const lpret_enum status = run.solve(iterationLimit());
    // A run that failed (a singular basis, huge coefficients) leaves no
    // solution to read: the start point stands and the prices are 0.
    const bool solved = status == lpOPTIMAL || status == lpINFEAS || status == lpUNBOUNDED ||
                        status == lpITERLIM;
    std::vector<double> x = solved ? run.primals(colLower_, colUpper_)
                                   : std::vector<double>(getColSolution(), getColSolution() + getNumCols());
    std::vector<double> y = solved ? run.duals() : std::vector<double>(getNumRows(), 0.0);
    for (double& price : y)
        price *= objSense_;
    Outcome outcome = Outcome::abandoned;
    if (status == lpOPTIMAL)
        outcome = Outcome::optimal;
    else if (status == lpINFEAS)
        outcome = Outcome::primalInfeasible;
    else if (status == lpUNBOUNDED)
        outcome = Outcome::dualInfeasible;
    else if (status == lpITERLIM)
        outcome = Outcome::iterationLimit;
    double tolerance = 0.0;
    getDblParam(OsiPrimalTolerance, tolerance);
    if (hasInfeasibleEmptyRow(byColumn_, rowLower_, rowUpper_, tolerance))
        outcome = Outcome::primalInfeasible;
    storeSolution(outcome, x.data(), y.data(), run.iterations());
}
