#include "solvers/KyDefaultSolver.h"

DefaultSolver::DefaultSolver() = default;

DefaultSolver::~DefaultSolver() = default;
