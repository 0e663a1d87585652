#ifndef KY_SOLVERS_KYOSIDYLPSOLVERINTERFACE_H
#define KY_SOLVERS_KYOSIDYLPSOLVERINTERFACE_H

#include "solvers/KyOsiLpSolverBase.h"

// Osi interface over the DyLP dynamic simplex library, for linear programs.
// Every initialSolve() builds DyLP's constraint system from the loaded
// problem, runs a cold start on the full system and releases all of
// DyLP's state again, so no DyLP data outlives the call. DyLP minimises;
// a maximisation is solved with the negated objective and its prices are
// turned back to the loaded sense. OsiMaxNumIteration, when set, is DyLP's
// per-phase pivot limit; a limit of 0 pivots nothing and reports the limit
// reached at the starting point. A row without coefficients whose bounds
// exclude 0 makes the problem primal infeasible (DyLP itself passes over
// such rows).
class KyOsiDylpSolverInterface : public KyOsiLpSolverBase {
public:
    KyOsiDylpSolverInterface();

    void initialSolve() override;
};

#endif
