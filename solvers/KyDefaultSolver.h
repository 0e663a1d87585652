#ifndef KY_SOLVERS_KYDEFAULTSOLVER_H
#define KY_SOLVERS_KYDEFAULTSOLVER_H

#include <exception>
#include <string>

class KyInstance;
class KyOption;
class KyoLReader;
class KyResult;
class KyrLWriter;

// The base of the solver adapters. An adapter lives for one solve: the
// caller sets its inputs, runs buildSolverInstance, setSolverOptions and
// solve in that order (solve runs a stage still missing itself), takes
// resultText and deletes the adapter. Every stage that fails leaves a KyrL
// error document in resultText and throws ErrorClass with that document.
//
// The base owns only its texts: instance, result and option point at
// objects that the caller or the derived adapter owns.
class DefaultSolver {
public:
    std::string instanceText;   // KyiL text, read when instance is null
    std::string optionText;     // KyoL text; empty means no options
    std::string resultText;     // the result or error document left behind
    KyInstance* instance = nullptr;
    KyResult* result = nullptr;
    KyOption* option = nullptr;
    std::string solverName;
    bool instanceBuilt = false;
    bool optionsSet = false;
    // Set by a caller that reads nothing of the instance after the solve:
    // the adapter may then free the instance's linear coefficients as soon
    // as its solver holds its own copy (counts, bounds, types and names stay).
    bool instanceCoefficientsReleasable = false;

    DefaultSolver();
    DefaultSolver(const DefaultSolver&) = delete;
    DefaultSolver& operator=(const DefaultSolver&) = delete;

    virtual void solve() = 0;
    virtual void buildSolverInstance() = 0;
    virtual void setSolverOptions() = 0;
    virtual ~DefaultSolver() = 0;

protected:
    // Reads optionText into option, unless option is set, with a new reader
    // in place of one left by an earlier read; whether there are options.
    bool readOptionText(KyoLReader*& reader);
    // The error-document convention: the text becomes the general message
    // of result, the document writer makes goes to resultText and is thrown.
    [[noreturn]] void failWithDocument(KyrLWriter& writer, const std::string& text);
    // An exhausted heap, or another library exception after the solver's
    // prefix.
    static std::string libraryFailureText(const std::exception& error, const std::string& prefix);
};

#endif
