#ifndef KY_SOLVERS_KYOSIVOLSOLVERINTERFACE_H
#define KY_SOLVERS_KYOSIVOLSOLVERINTERFACE_H

#include "solvers/KyOsiLpSolverBase.h"

// Osi interface over the Vol library's volume algorithm, for linear
// programs whose variables all have finite bounds (initialSolve() throws
// CoinError otherwise). The rows are dualised; the Lagrangian subproblem
// is the box minimisation x_j = lower bound when its reduced cost is
// positive, upper bound when negative. A ranged row lo <= ax <= up becomes
// ax - s = 0 with a slack s in [lo, up].
//
// The method proves nothing and its answers are approximate, so optimality
// is our own rule: the averaged primal point violates no row by more than
// the method's primal_abs_precision, and its objective is within
// gap_rel_precision of the Lagrangian bound, relative to max(1, |bound|).
// A run that stops short of the rule at its iteration limit reports the
// limit; any other stop reports nothing proven. OsiMaxNumIteration, when
// set, is the method's iteration limit.
class KyOsiVolSolverInterface : public KyOsiLpSolverBase {
public:
    KyOsiVolSolverInterface();

    void initialSolve() override;
};

#endif
