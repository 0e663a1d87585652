/*
 * Compares two instances for equal content, descending from an instance through its parts to
 * single numbers. A class's IsEqual hands both pointers to instancePartsEqual, which goes through
 * traced to write a line to std::cout and settle null objects, then picks the sameContent overload
 * for the type. Those overloads compare plain fields directly and pass child objects back to
 * instancePartsEqual, so the recursion follows the ownership tree. The first difference ends the
 * walk, and the trace ends near it. The matrix is the exception, because the length of its start
 * lists may depend on the variables or constraints beside it.
 */
#include "foundation/KyCompare.h"
#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"

#include <algorithm>
#include <iostream>

namespace {

// The argument's static type picks the name and the pointer is not read, so a null object can be
// named too. A type passed to traced needs an overload here.
const char* className(const KyInstance*) { return "KyInstance"; }
const char* className(const InstanceData*) { return "InstanceData"; }
const char* className(const Variables*) { return "Variables"; }
const char* className(const Variable*) { return "Variable"; }
const char* className(const Objectives*) { return "Objectives"; }
const char* className(const Objective*) { return "Objective"; }
const char* className(const ObjCoef*) { return "ObjCoef"; }
const char* className(const Constraints*) { return "Constraints"; }
const char* className(const Constraint*) { return "Constraint"; }
const char* className(const LinearConstraintCoefficients*) { return "LinearConstraintCoefficients"; }
const char* className(const QuadraticCoefficients*) { return "QuadraticCoefficients"; }
const char* className(const QuadraticTerm*) { return "QuadraticTerm"; }
const char* className(const NonlinearExpressions*) { return "NonlinearExpressions"; }
const char* className(const Nl*) { return "Nl"; }

// Writes the trace line and settles absent objects; same compares two
// present ones.
template <class T, class Same>
bool traced(const T* a, const T* b, Same same)
{
    std::cout << "Start comparing in " << className(a) << std::endl;
    // Two absent objects are equal. The trace line has already been written by then, so absent
    // parts appear in the output as well.
    if (!a && !b) return true;
    if (!a) {
        std::cout << "First object is NULL, second is not" << std::endl;
        return false;
    }
    if (!b) {
        std::cout << "Second object is NULL, first is not" << std::endl;
        return false;
    }
    return same(*a, *b);
}

// The count, then slot by slot up to the first unequal pair.
template <class T>
bool sameSlots(int countA, T* const* a, int countB, T* const* b)
{
    // Equal counts let one bound serve both arrays in the loop. With both counts 0 the result is
    // true without looking at the arrays.
    if (countA != countB) return false;
    // A missing array reads as null slots, so a count of 3 without an array equals three null
    // pointers but differs as soon as the other side has an object in a slot. Slots pair by
    // position, so the same parts in another order are unequal.
    for (int i = 0; i < countA; ++i)
        if (!instancePartsEqual<T>(a ? a[i] : nullptr, b ? b[i] : nullptr)) return false;
    return true;
}

bool sameContent(const KyInstance& a, const KyInstance& b)
{
    return samePart(a.instanceHeader, b.instanceHeader) &&
           instancePartsEqual(a.instanceData, b.instanceData);
}

bool sameContent(const Variables& a, const Variables& b)
{
    return sameSlots(a.numberOfVariables, a.var, b.numberOfVariables, b.var);
}

// Bounds go through sameNumber, while type and name must match exactly.
bool sameContent(const Variable& a, const Variable& b)
{
    return sameNumber(a.lb, b.lb) && sameNumber(a.ub, b.ub) && a.type == b.type &&
           a.name == b.name;
}

bool sameContent(const Objectives& a, const Objectives& b)
{
    return sameSlots(a.numberOfObjectives, a.obj, b.numberOfObjectives, b.obj);
}

bool sameContent(const Objective& a, const Objective& b)
{
    return a.name == b.name && a.maxOrMin == b.maxOrMin && sameNumber(a.constant, b.constant) &&
           sameNumber(a.weight, b.weight) &&
           sameSlots(a.numberOfObjCoef, a.coef, b.numberOfObjCoef, b.coef);
}

// The index is part of the content: coefficients for indices 0 and 3 differ from the same pair
// stored as 3 and 0, already at the first slot.
bool sameContent(const ObjCoef& a, const ObjCoef& b)
{
    return a.idx == b.idx && sameNumber(a.value, b.value);
}

bool sameContent(const Constraints& a, const Constraints& b)
{
    return sameSlots(a.numberOfConstraints, a.con, b.numberOfConstraints, b.con);
}

// Holds no coefficients; those of the linear part are compared with the matrix in InstanceData.
bool sameContent(const Constraint& a, const Constraint& b)
{
    return a.name == b.name && sameNumber(a.constant, b.constant) && sameNumber(a.lb, b.lb) &&
           sameNumber(a.ub, b.ub);
}

// n entries of two arrays; a missing array equals only a missing one.
template <class T>
bool sameArray(const T* a, const T* b, int n)
{
    // Runs before n is considered, so a present array and a missing one differ even for n = 0. The
    // pointer comparison is true here only if both are null.
    if (!a || !b) return a == b;
    for (int i = 0; i < n; ++i)
        if (!sameNumber(a[i], b[i])) return false;
    return true;
}

// A missing list and a list without an array both give null, so sameArray does not tell them
// apart.
template <class List>
auto* arrayOf(const List* list)
{
    return list ? list->el : nullptr;
}

// The stored matrix: its index and value lists over numberOfValues entries
// and its start lists, of startLengthA and startLengthB entries, which must
// agree. The builder leaves the lists' lengths 0 for the arrays it adopts,
// so they are not compared themselves.
bool sameMatrix(const LinearConstraintCoefficients& a, const LinearConstraintCoefficients& b,
                int startLengthA, int startLengthB)
{
    const int n = a.numberOfValues;
    if (n != b.numberOfValues) return false;
    // Without values the start lists and the major do not matter: an empty matrix stored by rows
    // equals an empty one stored by columns.
    if (n <= 0) return true;
    // One length bounds the reading of both start arrays below, so unequal lengths must be settled
    // first.
    if (startLengthA != startLengthB) return false;
    // The storage itself is compared, not the matrix it stands for. If one side has row indices
    // and the other has none, sameArray returns false even where both describe the same
    // coefficients.
    return sameArray(arrayOf(a.start), arrayOf(b.start), startLengthA) &&
           sameArray(arrayOf(a.rowIdx), arrayOf(b.rowIdx), n) &&
           sameArray(arrayOf(a.colIdx), arrayOf(b.colIdx), n) &&
           sameArray(arrayOf(a.value), arrayOf(b.value), n);
}

// A matrix alone: its start lists over their known lengths.
bool sameContent(const LinearConstraintCoefficients& a, const LinearConstraintCoefficients& b)
{
    return sameMatrix(a, b, a.knownStartLength(), b.knownStartLength());
}

// Start entries of the instance's matrix: one per major line and one more,
// fewer when the list is known to be shorter.
int startLengthOf(const InstanceData& data)
{
    const LinearConstraintCoefficients* matrix = data.linearConstraintCoefficients;
    // Row indices are stored with a column-major matrix, so their presence makes the variables the
    // major lines; otherwise the constraints are.
    const bool columnMajor = matrix && arrayOf(matrix->rowIdx);
    const int lines = columnMajor ? (data.variables ? data.variables->numberOfVariables : 0)
                                  : (data.constraints ? data.constraints->numberOfConstraints : 0);
    const int known = matrix ? matrix->knownStartLength() : 0;
    // A known length of 0 or less counts as unknown. With 3 constraints in a row-major matrix,
    // unknown gives 4 entries, a known length of 3 gives 3, and a known length of 10 is cut to 4.
    return known > 0 ? std::min(known, lines + 1) : lines + 1;
}

// The matrices with the start lengths that each side's major and its
// variables or constraints fix.
bool sameContent(const InstanceData& a, const InstanceData& b)
{
    // Taken here because the lambda sees just the two matrices. Variables and constraints are
    // compared before the matrix, so their counts agree once it is reached, and the lengths can
    // then differ only through the major or a known length.
    const int startLengthA = startLengthOf(a), startLengthB = startLengthOf(b);
    return instancePartsEqual(a.variables, b.variables) &&
           instancePartsEqual(a.objectives, b.objectives) &&
           instancePartsEqual(a.constraints, b.constraints) &&
           traced(a.linearConstraintCoefficients, b.linearConstraintCoefficients,
                  [startLengthA, startLengthB](const LinearConstraintCoefficients& x,
                                               const LinearConstraintCoefficients& y) {
                      return sameMatrix(x, y, startLengthA, startLengthB);
                  }) &&
           instancePartsEqual(a.quadraticCoefficients, b.quadraticCoefficients) &&
           instancePartsEqual(a.nonlinearExpressions, b.nonlinearExpressions);
}

bool sameContent(const QuadraticCoefficients& a, const QuadraticCoefficients& b)
{
    return sameSlots(a.numberOfQuadraticTerms, a.qTerm, b.numberOfQuadraticTerms, b.qTerm);
}

// The two variable indices are compared in place, so a term on (1, 2) differs from one on (2, 1).
bool sameContent(const QuadraticTerm& a, const QuadraticTerm& b)
{
    return a.idx == b.idx && a.idxOne == b.idxOne && a.idxTwo == b.idxTwo &&
           sameNumber(a.coef, b.coef);
}

bool sameContent(const NonlinearExpressions& a, const NonlinearExpressions& b)
{
    return sameSlots(a.numberOfNonlinearExpressions, a.nl, b.numberOfNonlinearExpressions, b.nl);
}

// The trees by their structure; whether the Nl owns its tree is not content.
bool sameContent(const Nl& a, const Nl& b)
{
    if (a.idx != b.idx) return false;
    // Two missing trees are equal and one missing tree is a difference; past this line both
    // pointers can be dereferenced.
    if (!a.expressionTree || !b.expressionTree) return a.expressionTree == b.expressionTree;
    return a.expressionTree->IsEqual(b.expressionTree);
}

}  // namespace

// The lambda lets overload resolution choose sameContent by T, which a bare overloaded name could
// not do as an argument of traced.
template <class T>
bool instancePartsEqual(const T* a, const T* b)
{
    return traced(a, b, [](const T& x, const T& y) { return sameContent(x, y); });
}

// The template body lives in this source file, so the explicit instantiation is what other files
// link against. IsEqual with a null argument returns false after the trace, since this is never
// null. The macro ends its own statements, so its uses take no semicolon.
#define KY_INSTANCE_COMPARISON(Class)                                                  \
    template bool instancePartsEqual<Class>(const Class*, const Class*);               \
    bool Class::IsEqual(const Class* that) const { return instancePartsEqual(this, that); }

// A further class needs a className overload, a sameContent overload and a line here.
KY_INSTANCE_COMPARISON(KyInstance)
KY_INSTANCE_COMPARISON(InstanceData)
KY_INSTANCE_COMPARISON(Variables)
KY_INSTANCE_COMPARISON(Variable)
KY_INSTANCE_COMPARISON(Objectives)
KY_INSTANCE_COMPARISON(Objective)
KY_INSTANCE_COMPARISON(ObjCoef)
KY_INSTANCE_COMPARISON(Constraints)
KY_INSTANCE_COMPARISON(Constraint)
KY_INSTANCE_COMPARISON(LinearConstraintCoefficients)
KY_INSTANCE_COMPARISON(QuadraticCoefficients)
KY_INSTANCE_COMPARISON(QuadraticTerm)
KY_INSTANCE_COMPARISON(NonlinearExpressions)
KY_INSTANCE_COMPARISON(Nl)
