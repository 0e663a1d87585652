#ifndef KY_SOLVERS_KYSOLVERINPUT_H
#define KY_SOLVERS_KYSOLVERINPUT_H

#include <CoinPackedMatrix.hpp>

#include <memory>
#include <string>
#include <vector>

class KyInstance;

// The numbers of a linear instance as every solver gets them, checked once
// before any solver sees them. The libraries fail on numbers they cannot
// take (Clp asserts on an objective coefficient of 1e25, DyLP crashes on a
// coefficient of 1e300 and loops on one near -1e308, SYMPHONY overflows a
// buffer for values from about 1e240 and calls 1e20 infinite), so:
//   - a bound of magnitude kInfiniteBound or more is infinite, handed on as
//     +-COIN_DBL_MAX; a NaN bound is refused;
//   - objective and matrix coefficients and the objective constant must be
//     finite and below kLargestCoefficient in magnitude;
//   - the matrix starts at 0, its starts never decrease, end at its number
//     of values, and its indexes are in range; entries for one row and one
//     column are summed into one (DyLP ends the process on a duplicate).
// A refusal throws ErrorClass naming the variable, row or list and the value.
struct SolverInput {
    static constexpr double kInfiniteBound = 1e20;
    static constexpr double kLargestCoefficient = 1e20;

    std::vector<double> columnLower;
    std::vector<double> columnUpper;
    std::vector<double> objective;   // dense, as the first objective states it
    double constant = 0.0;
    std::vector<double> rowLower;
    std::vector<double> rowUpper;
    // In the major order the instance keeps; the adapter takes it over.
    std::unique_ptr<CoinPackedMatrix> matrix;
    // Why no point meets the bounds (a lower bound of +infinity, an upper
    // bound of -infinity, a lower bound above the upper one); empty when
    // the bounds leave room.
    std::string infeasibility;
};

SolverInput checkedSolverInput(KyInstance& instance);

// The numbers in the nonlinear part of an instance, checked by the rule of
// the coefficients above: numbers and variable coefficients in expression
// trees and quadratic coefficients must be finite and below
// kLargestCoefficient in magnitude (INF, read as the largest double, or
// 1e400, read as infinite, would otherwise reach the solver). A refusal
// throws ErrorClass naming the row and the value.
void checkNonlinearNumbers(KyInstance& instance);

// "variable 3" or "variable 3 (x3)", "row 0 (c0)", and for a negative index
// "the objective" (-1) or "objective -2".
std::string variableText(KyInstance& instance, int index);
std::string rowText(KyInstance& instance, int index);

#endif
