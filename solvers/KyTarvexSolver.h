#ifndef KY_SOLVERS_KYTARVEXSOLVER_H
#define KY_SOLVERS_KYTARVEXSOLVER_H

#include "solvers/KyDefaultSolver.h"

#include <memory>
#include <string>
#include <vector>

class CbcModel;
class CoinPackedMatrix;
class KyiLReader;
class KyoLReader;
class KyrLWriter;
class OsiSolverInterface;
struct SolverInput;

// The adapter for the linear and mixed-integer solvers reached through
// Osi: clp, dylp, vol and symphony, and cbc through Cbc's command driver.
// The solver is chosen from substrings of solverName ("clp", "vol",
// "dylp", "symphony"; any other name gets Clp, and solverName becomes
// "cbc" for an instance with integer variables, else "clp").
//
// Owns, and deletes in this order: kyilReader (with an instance it read),
// kyolReader (with the option document), matrix, osiSolver, kyrlWriter,
// result. An instance handed in by the caller stays the caller's.
class TarvexSolver : public DefaultSolver {
public:
    OsiSolverInterface* osiSolver = nullptr;
    KyiLReader* kyilReader = nullptr;
    KyoLReader* kyolReader = nullptr;
    CoinPackedMatrix* matrix = nullptr;
    KyrLWriter* kyrlWriter = nullptr;
    // Argument vector for Cbc's driver, built from the "cbc" options and
    // released after each run; cbcArgc 0 means the default vector.
    std::vector<std::string> cbcArgv;
    int cbcArgc = 0;
    double cpuTime = 0.0;   // user CPU seconds of the last solver run

    TarvexSolver();
    ~TarvexSolver() override;

    void buildSolverInstance() override;
    void setSolverOptions() override;
    void solve() override;

    // Builds matrix from the instance's linear coefficients, in the major
    // order the instance stores them (an empty matrix when it has none).
    // The build releases it again once the solver has loaded it.
    bool setCoinPackedMatrix();
    // Debugging print of the loaded instance on standard output.
    void dataEchoCheck();

    void writeResult(OsiSolverInterface* solver);
    void writeResult(CbcModel* model);

private:
    // The instance's numbers as checked for the solvers (made by the build).
    std::unique_ptr<SolverInput> checkedInput;
    // SYMPHONY is handed a maximisation as the minimisation of -c.
    bool objectiveNegated = false;

    int integerCount();
    bool onSymphony() const;
    void writeInfeasibleResult();
    double symphonyObjective(OsiSolverInterface* solver);
    void createOsiSolver();
    void refuseUnsupportedInstance();
    void loadInstance();
    bool relaxedToItsIntegerBounds(int column);
    void releaseMatrix();
    void releaseLoadedInput();
    void applyOsiOptions();
    void buildCbcArguments();
    void applySymphonyOptions();
    void applyStartingPoint();
    void runSolver();
    void runCbc();
    void setCbcArguments(const std::vector<std::string>& arguments);

    // The error-document convention: the text becomes the general message
    // of result (a new one when freshResult), the document goes to
    // resultText and is thrown.
    [[noreturn]] void failWith(const std::string& text, bool freshResult);
    // failWith on the exception being handled (a CoinError, another
    // std::exception or an ErrorClass; any other passes on).
    [[noreturn]] void failWithCaught(bool freshResult);
};

#endif
