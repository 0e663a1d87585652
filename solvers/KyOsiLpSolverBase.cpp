/*
 * Keeps a loaded linear program together with its latest result and answers Osi queries from those
 * copies. loadProblem() fills the problem and resets the result; a subclass's initialSolve() may
 * call solvedAsCrossedBounds() first and otherwise passes the library's answer to storeSolution().
 * The status, value, price and reduced cost queries then read what was stored, without solving
 * anything. Objective and prices stay in the loaded sense throughout, so a subclass that changes
 * signs for its library must change them back before storing. The remaining Osi operations end in
 * unsupported(), which throws.
 */
#include "solvers/KyOsiLpSolverBase.h"

#include <CoinError.hpp>
#include <CoinFinite.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Taking the magnitude makes either sign of infinity count as unset, so it does not matter which
// one Osi starts the limit with.
bool isSet(const OsiSolverInterface& solver, OsiDblParam limit)
{
    double value = 0.0;
    solver.getDblParam(limit, value);
    return std::fabs(value) < COIN_DBL_MAX;
}

// A non-null array must hold at least count entries, since exactly that many are read; a null one
// gives count copies of the fallback.
std::vector<double> copyOrDefault(const double* values, int count, double fallback)
{
    if (values == nullptr)
        return std::vector<double>(count, fallback);
    return std::vector<double>(values, values + count);
}

} // namespace

// Only the pointer is kept, so the name must outlive the solver; a string literal does.
KyOsiLpSolverBase::KyOsiLpSolverBase(const char* className) : className_(className) {}

void KyOsiLpSolverBase::unsupported(const char* method) const
{
    // The method name comes first and the class name second, the order in which CoinError takes
    // them after the message.
    throw CoinError("not supported by this solver", method, className_);
}

void KyOsiLpSolverBase::loadProblem(const CoinPackedMatrix& matrix, const double* collb,
                                    const double* colub, const double* obj,
                                    const double* rowlb, const double* rowub)
{
    // The solver works on its own copy, so the reordering below leaves the caller's matrix as it
    // was.
    byColumn_ = matrix;
    // Reordering changes the storage, not the matrix. Row-major [1 0 2; 0 3 4] has starts {0,2,4},
    // indexes {0,2,1,2} and values {1,2,3,4}; by column it becomes starts {0,1,2,4}, indexes
    // {0,1,0,1} and values {1,3,2,4}. The loops over columns in this class and its subclasses rely
    // on this order.
    if (!byColumn_.isColOrdered())
        byColumn_.reverseOrdering();
    // The dimensions come from the matrix alone, so the non-null arrays must be at least this
    // long.
    const int cols = byColumn_.getNumCols();
    const int rows = byColumn_.getNumRows();
    colLower_ = copyOrDefault(collb, cols, 0.0);
    colUpper_ = copyOrDefault(colub, cols, COIN_DBL_MAX);
    objective_ = copyOrDefault(obj, cols, 0.0);
    rowLower_ = copyOrDefault(rowlb, rows, -COIN_DBL_MAX);
    rowUpper_ = copyOrDefault(rowub, rows, COIN_DBL_MAX);
    // The old result must go, or the status queries would answer for the previous problem. The
    // objective sense and the iteration limit are left as they were and apply to the new problem
    // too.
    outcome_ = Outcome::unsolved;
    iterations_ = 0;
    colSolution_.assign(cols, 0.0);
    rowPrice_.assign(rows, 0.0);
    // With zero prices, d = c - A^T y is just c, so the relation already holds before a solve.
    reducedCost_ = objective_;
}

// Any negative number becomes -1 and everything else, 0 included, becomes 1. A subclass can
// therefore multiply costs and prices by the sense without scaling them.
void KyOsiLpSolverBase::setObjSense(double s) { objSense_ = s < 0.0 ? -1.0 : 1.0; }

double KyOsiLpSolverBase::getObjSense() const { return objSense_; }

bool KyOsiLpSolverBase::setIntParam(OsiIntParam key, int value)
{
    // Osi stores the value and decides whether the key is accepted; the limit is also kept here so
    // that a limit of 0 can be told from one never set. A refused call leaves the earlier limit in
    // force.
    const bool accepted = OsiSolverInterface::setIntParam(key, value);
    if (accepted && key == OsiMaxNumIteration)
        iterationLimit_ = value;
    return accepted;
}

void KyOsiLpSolverBase::setColSolution(const double* colsol)
{
    // Reads one entry per loaded column, so it has to follow loadProblem(), which sets the point
    // back to zeros. getObjValue() uses the new point at once, while outcome, prices and reduced
    // costs stay from before.
    std::copy(colsol, colsol + colSolution_.size(), colSolution_.begin());
}

void KyOsiLpSolverBase::storeSolution(Outcome outcome, const double* x, const double* y,
                                      int iterations)
{
    outcome_ = outcome;
    iterations_ = iterations;
    // Takes just the first getNumCols() entries, so x may carry extra ones at its end, such as
    // slacks. x must not point into colSolution_ itself, because std::copy does not allow a
    // destination that starts inside its source.
    std::copy(x, x + colSolution_.size(), colSolution_.begin());
    if (y != nullptr)
        std::copy(y, y + rowPrice_.size(), rowPrice_.begin());
    else
        std::fill(rowPrice_.begin(), rowPrice_.end(), 0.0);
    // Starts from c and subtracts each row's price times its coefficient. With c = (3, 2), one row
    // (1, 1) and price 2, the reduced costs are (1, 0).
    reducedCost_ = objective_;
    const CoinBigIndex* starts = byColumn_.getVectorStarts();
    const int* lengths = byColumn_.getVectorLengths();
    const int* rows = byColumn_.getIndices();
    const double* values = byColumn_.getElements();
    // The lengths, not the next start, end a column, because a CoinPackedMatrix may leave gaps
    // between its columns.
    for (int j = 0; j < getNumCols(); ++j)
        for (CoinBigIndex k = starts[j]; k < starts[j] + lengths[j]; ++k)
            reducedCost_[j] -= values[k] * rowPrice_[rows[k]];
}

bool KyOsiLpSolverBase::solvedAsCrossedBounds()
{
    auto crossed = [](const std::vector<double>& lower, const std::vector<double>& upper) {
        // The comparison is strict, so equal bounds, as on a fixed variable or an equation, are
        // not crossed; bounds of 3 and 2 are.
        for (std::size_t k = 0; k < lower.size(); ++k)
            if (lower[k] > upper[k])
                return true;
        return false;
    };
    if (!crossed(colLower_, colUpper_) && !crossed(rowLower_, rowUpper_))
        return false;
    // A separate copy is needed because storeSolution() writes into colSolution_ and must not read
    // from it at the same time.
    const std::vector<double> start(colSolution_);
    storeSolution(Outcome::primalInfeasible, start.data(), nullptr, 0);
    return true;
}

bool KyOsiLpSolverBase::isAbandoned() const { return outcome_ == Outcome::abandoned; }
bool KyOsiLpSolverBase::isProvenOptimal() const { return outcome_ == Outcome::optimal; }
bool KyOsiLpSolverBase::isProvenPrimalInfeasible() const
{
    return outcome_ == Outcome::primalInfeasible;
}
bool KyOsiLpSolverBase::isProvenDualInfeasible() const
{
    return outcome_ == Outcome::dualInfeasible;
}
bool KyOsiLpSolverBase::isIterationLimitReached() const
{
    return outcome_ == Outcome::iterationLimit;
}
bool KyOsiLpSolverBase::isPrimalObjectiveLimitReached() const
{
    // The test for a set limit has to come first: it keeps Osi's own comparison from running
    // against an infinite limit.
    return isSet(*this, OsiPrimalObjectiveLimit) && OsiSolverInterface::isPrimalObjectiveLimitReached();
}
bool KyOsiLpSolverBase::isDualObjectiveLimitReached() const
{
    return isSet(*this, OsiDualObjectiveLimit) && OsiSolverInterface::isDualObjectiveLimitReached();
}

// Both dimensions are read off the bound vectors, so they are 0 until a problem is loaded.
int KyOsiLpSolverBase::getNumCols() const { return static_cast<int>(colLower_.size()); }
int KyOsiLpSolverBase::getNumRows() const { return static_cast<int>(rowLower_.size()); }
double KyOsiLpSolverBase::getInfinity() const { return COIN_DBL_MAX; }

double KyOsiLpSolverBase::getObjValue() const
{
    // Uses the loaded objective, so the sense plays no part. With c = (2, 1), x = (3, 4) and an
    // offset of 5, the sum is 10 and the value 5.
    double value = 0.0;
    for (int j = 0; j < getNumCols(); ++j)
        value += objective_[j] * colSolution_[j];
    double offset = 0.0;
    getDblParam(OsiObjOffset, offset);
    return value - offset;
}

// These pointers lead into the solver's own vectors: a later solve overwrites the numbers behind
// them, and loading another problem may move the vectors and leave the pointers dangling.
const double* KyOsiLpSolverBase::getColSolution() const { return colSolution_.data(); }
const double* KyOsiLpSolverBase::getRowPrice() const { return rowPrice_.data(); }
const double* KyOsiLpSolverBase::getReducedCost() const { return reducedCost_.data(); }
int KyOsiLpSolverBase::getIterationCount() const { return iterations_; }

void KyOsiLpSolverBase::resolve() { unsupported("resolve"); }
void KyOsiLpSolverBase::branchAndBound() { unsupported("branchAndBound"); }
// unsupported() is declared [[noreturn]], which is why functions with a result type need no return
// statement here.
CoinWarmStart* KyOsiLpSolverBase::getEmptyWarmStart() const { unsupported("getEmptyWarmStart"); }
CoinWarmStart* KyOsiLpSolverBase::getWarmStart() const { unsupported("getWarmStart"); }
bool KyOsiLpSolverBase::setWarmStart(const CoinWarmStart*) { unsupported("setWarmStart"); }
CoinBigIndex KyOsiLpSolverBase::getNumElements() const { unsupported("getNumElements"); }
// The bounds, objective and matrix queries throw although the solver holds that data; subclasses
// read the protected members directly.
const double* KyOsiLpSolverBase::getColLower() const { unsupported("getColLower"); }
const double* KyOsiLpSolverBase::getColUpper() const { unsupported("getColUpper"); }
const char* KyOsiLpSolverBase::getRowSense() const { unsupported("getRowSense"); }
const double* KyOsiLpSolverBase::getRightHandSide() const { unsupported("getRightHandSide"); }
const double* KyOsiLpSolverBase::getRowRange() const { unsupported("getRowRange"); }
const double* KyOsiLpSolverBase::getRowLower() const { unsupported("getRowLower"); }
const double* KyOsiLpSolverBase::getRowUpper() const { unsupported("getRowUpper"); }
const double* KyOsiLpSolverBase::getObjCoefficients() const { unsupported("getObjCoefficients"); }
bool KyOsiLpSolverBase::isContinuous(int) const { unsupported("isContinuous"); }
const CoinPackedMatrix* KyOsiLpSolverBase::getMatrixByRow() const { unsupported("getMatrixByRow"); }
const CoinPackedMatrix* KyOsiLpSolverBase::getMatrixByCol() const { unsupported("getMatrixByCol"); }
const double* KyOsiLpSolverBase::getRowActivity() const { unsupported("getRowActivity"); }
std::vector<double*> KyOsiLpSolverBase::getDualRays(int, bool) const { unsupported("getDualRays"); }
std::vector<double*> KyOsiLpSolverBase::getPrimalRays(int) const { unsupported("getPrimalRays"); }
// The editing calls throw before touching anything, so a changed problem has to be passed whole to
// loadProblem().
void KyOsiLpSolverBase::setObjCoeff(int, double) { unsupported("setObjCoeff"); }
void KyOsiLpSolverBase::setColLower(int, double) { unsupported("setColLower"); }
void KyOsiLpSolverBase::setColUpper(int, double) { unsupported("setColUpper"); }
void KyOsiLpSolverBase::setRowLower(int, double) { unsupported("setRowLower"); }
void KyOsiLpSolverBase::setRowUpper(int, double) { unsupported("setRowUpper"); }
void KyOsiLpSolverBase::setRowType(int, char, double, double) { unsupported("setRowType"); }
void KyOsiLpSolverBase::setRowPrice(const double*) { unsupported("setRowPrice"); }
void KyOsiLpSolverBase::setContinuous(int) { unsupported("setContinuous"); }
void KyOsiLpSolverBase::setInteger(int) { unsupported("setInteger"); }
void KyOsiLpSolverBase::addCol(const CoinPackedVectorBase&, const double, const double,
                               const double)
{
    unsupported("addCol");
}
void KyOsiLpSolverBase::deleteCols(const int, const int*) { unsupported("deleteCols"); }
void KyOsiLpSolverBase::addRow(const CoinPackedVectorBase&, const double, const double)
{
    unsupported("addRow");
}
void KyOsiLpSolverBase::addRow(const CoinPackedVectorBase&, const char, const double,
                               const double)
{
    unsupported("addRow");
}
void KyOsiLpSolverBase::deleteRows(const int, const int*) { unsupported("deleteRows"); }
void KyOsiLpSolverBase::assignProblem(CoinPackedMatrix*&, double*&, double*&, double*&,
                                      double*&, double*&)
{
    unsupported("assignProblem");
}
// Rows given by sense, right-hand side and range are refused, as are raw column arrays; a caller
// has to convert them to a matrix with lower and upper row bounds.
void KyOsiLpSolverBase::loadProblem(const CoinPackedMatrix&, const double*, const double*,
                                    const double*, const char*, const double*, const double*)
{
    unsupported("loadProblem");
}
void KyOsiLpSolverBase::assignProblem(CoinPackedMatrix*&, double*&, double*&, double*&,
                                      char*&, double*&, double*&)
{
    unsupported("assignProblem");
}
void KyOsiLpSolverBase::loadProblem(const int, const int, const CoinBigIndex*, const int*,
                                    const double*, const double*, const double*,
                                    const double*, const double*, const double*)
{
    unsupported("loadProblem");
}
void KyOsiLpSolverBase::loadProblem(const int, const int, const CoinBigIndex*, const int*,
                                    const double*, const double*, const double*,
                                    const double*, const char*, const double*, const double*)
{
    unsupported("loadProblem");
}
void KyOsiLpSolverBase::writeMps(const char*, const char*, double) const
{
    unsupported("writeMps");
}
OsiSolverInterface* KyOsiLpSolverBase::clone(bool) const { unsupported("clone"); }
void KyOsiLpSolverBase::applyRowCut(const OsiRowCut&) { unsupported("applyRowCut"); }
void KyOsiLpSolverBase::applyColCut(const OsiColCut&) { unsupported("applyColCut"); }
