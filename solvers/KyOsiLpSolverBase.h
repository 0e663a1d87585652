#ifndef KY_SOLVERS_KYOSILPSOLVERBASE_H
#define KY_SOLVERS_KYOSILPSOLVERBASE_H

#include <OsiSolverInterface.hpp>
#include <CoinPackedMatrix.hpp>

#include <vector>

// Common ground of the Osi interfaces we write ourselves over LP libraries
// that have no packaged Osi interface. It keeps the loaded problem, the
// objective sense, the starting point and the last solution, and answers
// the queries every LP solver answers alike; a subclass supplies
// initialSolve() and fills the solution through storeSolution().
//
// Osi conventions kept here, as Clp keeps them:
//   - getObjValue() is c.x - OsiObjOffset, with c the objective as loaded
//     (so a maximisation reports its maximum);
//   - getRowPrice() y and getReducedCost() d satisfy d = c - A^T y, again
//     with c as loaded, whatever the sense;
//   - infinity is COIN_DBL_MAX.
//
// Operations a subclass does not need throw CoinError naming themselves.
class KyOsiLpSolverBase : public OsiSolverInterface {
public:
    ~KyOsiLpSolverBase() override = default;

    // Problem loading: either major order, or an empty matrix that only
    // carries the dimensions. Null arrays take the Osi defaults.
    void loadProblem(const CoinPackedMatrix& matrix, const double* collb,
                     const double* colub, const double* obj,
                     const double* rowlb, const double* rowub) override;

    void setObjSense(double s) override;
    double getObjSense() const override;
    bool setIntParam(OsiIntParam key, int value) override;

    // The point is kept and reported by getColSolution() until a solve.
    void setColSolution(const double* colsol) override;

    bool isAbandoned() const override;
    bool isProvenOptimal() const override;
    bool isProvenPrimalInfeasible() const override;
    bool isProvenDualInfeasible() const override;
    bool isIterationLimitReached() const override;
    // A limit never set (still infinite) is never reached, whatever the
    // sense; Osi's own test counts both as reached on a maximisation.
    bool isPrimalObjectiveLimitReached() const override;
    bool isDualObjectiveLimitReached() const override;

    int getNumCols() const override;
    int getNumRows() const override;
    double getInfinity() const override;
    double getObjValue() const override;
    const double* getColSolution() const override;
    const double* getRowPrice() const override;
    const double* getReducedCost() const override;
    int getIterationCount() const override;

    // Not needed by the service; each throws CoinError.
    void resolve() override;
    void branchAndBound() override;
    CoinWarmStart* getEmptyWarmStart() const override;
    CoinWarmStart* getWarmStart() const override;
    bool setWarmStart(const CoinWarmStart* warmstart) override;
    CoinBigIndex getNumElements() const override;
    const double* getColLower() const override;
    const double* getColUpper() const override;
    const char* getRowSense() const override;
    const double* getRightHandSide() const override;
    const double* getRowRange() const override;
    const double* getRowLower() const override;
    const double* getRowUpper() const override;
    const double* getObjCoefficients() const override;
    bool isContinuous(int colIndex) const override;
    const CoinPackedMatrix* getMatrixByRow() const override;
    const CoinPackedMatrix* getMatrixByCol() const override;
    const double* getRowActivity() const override;
    std::vector<double*> getDualRays(int maxNumRays, bool fullRay = false) const override;
    std::vector<double*> getPrimalRays(int maxNumRays) const override;
    void setObjCoeff(int elementIndex, double elementValue) override;
    void setColLower(int elementIndex, double elementValue) override;
    void setColUpper(int elementIndex, double elementValue) override;
    void setRowLower(int elementIndex, double elementValue) override;
    void setRowUpper(int elementIndex, double elementValue) override;
    void setRowType(int index, char sense, double rightHandSide, double range) override;
    void setRowPrice(const double* rowprice) override;
    void setContinuous(int index) override;
    void setInteger(int index) override;
    void addCol(const CoinPackedVectorBase& vec, const double collb, const double colub,
                const double obj) override;
    void deleteCols(const int num, const int* colIndices) override;
    void addRow(const CoinPackedVectorBase& vec, const double rowlb, const double rowub) override;
    void addRow(const CoinPackedVectorBase& vec, const char rowsen, const double rowrhs,
                const double rowrng) override;
    void deleteRows(const int num, const int* rowIndices) override;
    void assignProblem(CoinPackedMatrix*& matrix, double*& collb, double*& colub, double*& obj,
                       double*& rowlb, double*& rowub) override;
    void loadProblem(const CoinPackedMatrix& matrix, const double* collb, const double* colub,
                     const double* obj, const char* rowsen, const double* rowrhs,
                     const double* rowrng) override;
    void assignProblem(CoinPackedMatrix*& matrix, double*& collb, double*& colub, double*& obj,
                       char*& rowsen, double*& rowrhs, double*& rowrng) override;
    void loadProblem(const int numcols, const int numrows, const CoinBigIndex* start,
                     const int* index, const double* value, const double* collb,
                     const double* colub, const double* obj, const double* rowlb,
                     const double* rowub) override;
    void loadProblem(const int numcols, const int numrows, const CoinBigIndex* start,
                     const int* index, const double* value, const double* collb,
                     const double* colub, const double* obj, const char* rowsen,
                     const double* rowrhs, const double* rowrng) override;
    void writeMps(const char* filename, const char* extension = "mps",
                  double objSense = 0.0) const override;
    OsiSolverInterface* clone(bool copyData = true) const override;
    void applyRowCut(const OsiRowCut& rc) override;
    void applyColCut(const OsiColCut& cc) override;

protected:
    enum class Outcome { unsolved, optimal, primalInfeasible, dualInfeasible, iterationLimit, abandoned };

    explicit KyOsiLpSolverBase(const char* className);

    // The class name CoinError reports for this solver.
    const char* className() const { return className_; }
    [[noreturn]] void unsupported(const char* method) const;

    // The iteration limit the caller set with OsiMaxNumIteration, or -1
    // when it was never set (the library keeps its own default).
    int iterationLimit() const { return iterationLimit_; }

    // Keeps the library's outcome: x and y in the loaded sense (a null y
    // gives zero prices); the reduced costs follow as c - A^T y.
    void storeSolution(Outcome outcome, const double* x, const double* y, int iterations);

    // A variable or row whose lower bound lies above its upper bound makes
    // the problem infeasible whatever the method: stores that outcome (the
    // start point stands) and returns true, without running the library.
    bool solvedAsCrossedBounds();

    // Copies of the problem as loaded; the matrix is always column-major.
    //   2 x 3 example, [1 0 2; 0 3 4]: starts {0,1,2,4}, indexes {0,1,0,1},
    //   values {1,3,2,4}.
    CoinPackedMatrix byColumn_;
    std::vector<double> colLower_;
    std::vector<double> colUpper_;
    std::vector<double> objective_;
    std::vector<double> rowLower_;
    std::vector<double> rowUpper_;
    double objSense_ = 1.0;

private:
    const char* className_;
    int iterationLimit_ = -1;
    Outcome outcome_ = Outcome::unsolved;
    int iterations_ = 0;
    std::vector<double> colSolution_;
    std::vector<double> rowPrice_;
    std::vector<double> reducedCost_;
};

#endif
