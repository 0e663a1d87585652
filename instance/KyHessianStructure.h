// The structure of the Hessian of a sum of expression trees, read from the
// trees themselves: the union over the trees of the variable pairs that each
// tree may couple nonlinearly.
//
// Per node kind: sums, differences, negation and abs are linear in their
// operands and add no pair of their own; a product couples the variables of
// each operand with those of the others; a quotient those of the numerator
// with the denominator's and the denominator's among themselves; a power
// with a number exponent of 0 or 1 adds nothing, any other power and the
// nonlinear functions (square, sqrt, ln, exp, sin, cos, erf) couple all the
// variables below them. Kinds without a recording (min, max, if, allDiff)
// couple all their variables. A number 0 or a variable of coefficient 0
// makes the product it stands in the constant 0, as the recording does.
//
// Example: x0 * x1 + sin(x2) over positions {0, 1, 2} gives the upper
// triangle starts {0, 1, 1, 2}, columns {1, 2}.
//
// Every walk keeps its own stack, so a sum of a million terms or a very deep
// tree costs memory, not call depth.
#ifndef KY_INSTANCE_KYHESSIANSTRUCTURE_H
#define KY_INSTANCE_KYHESSIANSTRUCTURE_H

#include "instance/KySparseRows.h"

#include <map>

class KyExpressionTree;

// The upper triangle (columns >= row) by domain position, rows ascending.
// positions maps a variable index to its domain position, 0 .. n - 1; a
// variable without one is refused with ErrorClass.
KySparseRows hessianStructure(const std::map<int, KyExpressionTree*>& trees, const std::map<int, int>& positions,
                              int n);

#endif
