#ifndef KY_SOLVERS_KYIPOPTSOLVER_H
#define KY_SOLVERS_KYIPOPTSOLVER_H

#include "solvers/KyDefaultSolver.h"
#include "solvers/KyIpoptProblem.h"

#include <IpIpoptApplication.hpp>

#include <string>

class KyiLReader;
class KyoLReader;
class KyrLWriter;

// The options every solve starts from, whatever the instance.
void setFixedIpoptOptions(Ipopt::OptionsList& options);

// The adapter for continuous nonlinear instances, solved by Ipopt through
// an IpoptProblem over the instance. Options: a fixed set first, then those
// the option document addresses to solver "ipopt", then the lines of Ipopt's
// own "ipopt.opt" in the working directory when it exists; the last two are
// checked before Ipopt sees them (see KyIpoptOptions.h).
//
// Owns kyilReader (with an instance it read), kyolReader (with the option
// document), result and kyrlWriter; holds one reference to the problem
// and to the Ipopt application. An instance handed in stays the caller's.
class IpoptSolver : public DefaultSolver {
public:
    Ipopt::SmartPtr<IpoptProblem> ipoptProblem;
    Ipopt::SmartPtr<Ipopt::IpoptApplication> ipoptApplication;
    KyiLReader* kyilReader = nullptr;
    KyoLReader* kyolReader = nullptr;
    KyrLWriter* kyrlWriter = nullptr;
    // The last failure of a callback; cleared at the start of each solve.
    std::string errorText;

    IpoptSolver();
    ~IpoptSolver() override;

    void solve() override;
    void buildSolverInstance() override;
    void setSolverOptions() override;

private:
    // NaN bounds, numbers of 1e20 or more and bounds that leave no room.
    void refuseUnusableNumbers();
    void setFixedOptions();
    void applyDocumentOptions();
    void applyOptionFile();
    // Refuses hessian_constant, jac_c_constant and jac_d_constant set to
    // yes where the model's derivatives are not constant: Ipopt would keep
    // those of its first point.
    void refuseConstantDerivativeClaims();
    // Ipopt's constr_viol_tol as the options left it.
    double feasibilityTolerance();

    // The error-document convention: the text becomes the general message
    // of result, the document goes to resultText and is thrown.
    [[noreturn]] void failWith(const std::string& text);
    // Ends a stage on the exception being handled (one of ErrorClass or
    // std::exception; any other passes on); announce prints the notice
    // "THERE IS AN ERROR" first.
    [[noreturn]] void failWithCaught(bool announce);
};

#endif
