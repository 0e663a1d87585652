/*
 * Compares two instances section by section, passing one Difference object by reference through
 * all the compare functions. The first check that fails writes its place and both values there,
 * and later failures leave that text alone. Pointers go through a presence check before they are
 * followed, and element counts are compared before the elements, because the loops use the first
 * instance's count for both sides. The matrix comes after the variables and constraints and is
 * skipped once anything differs, since its number of start entries is derived from their counts.
 */
#pragma once

#include "instance/KyExpressionTree.h"
#include "instance/KyInstance.h"
#include "instance/KynLNode.h"

#include <cmath>
#include <string>

// Deep comparison of two instances' documents for round-trip tests: every
// field of the header and the data tree (the time domain aside), with NaN
// equal to NaN and expression trees compared node by node, numbers' values,
// types and ids and variables' indexes and coefficients included. Returns
// the first difference as text, or "" when the instances are equal.
namespace kyinstancedifference {

// The comparison is exact, with no tolerance. NaN needs the second clause because it is unequal
// even to itself, while 0.0 and -0.0 count as equal.
inline bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Collects the result of a comparison. The methods return whether this one pair matched, whatever
// was recorded before, so callers can use them as guards.
class Difference {
public:
    // Empty means no difference so far. The array loops also test it to stop early.
    std::string text;

    template <class T>
    bool check(bool equal, const std::string& where, const T& a, const T& b)
    {
        // Only the first difference is kept, for example "var[2] type: "C" vs "B"". Doubles go
        // through std::to_string with six decimals, so two close values can look alike in the
        // text.
        if (!equal && text.empty()) text = where + ": " + show(a) + " vs " + show(b);
        return equal;
    }
    bool field(const std::string& where, double a, double b) { return check(same(a, b), where, a, b); }
    bool field(const std::string& where, int a, int b) { return check(a == b, where, a, b); }
    // Characters are turned into one-letter strings, since std::to_string would show a char as its
    // numeric code.
    bool field(const std::string& where, char a, char b) { return check(a == b, where, std::string(1, a), std::string(1, b)); }
    bool field(const std::string& where, const std::string& a, const std::string& b) { return check(a == b, where, a, b); }
    // Both present or both absent; true when there is more to compare.
    bool presence(const std::string& where, const void* a, const void* b)
    {
        // Two null pointers count as equal: nothing is recorded, yet the result is false because
        // there is nothing to follow.
        check((a == nullptr) == (b == nullptr), where + " present", a != nullptr, b != nullptr);
        return a && b;
    }

private:
    static std::string show(const std::string& s) { return "\"" + s + "\""; }
    // As a non-template overload this is preferred for bool, so a presence mismatch reads "yes vs
    // no" and not "1 vs 0".
    static std::string show(bool b) { return b ? "yes" : "no"; }
    template <class T>
    static std::string show(const T& v) { return std::to_string(v); }
};

// Places are built up by nesting, so the fourth coefficient of the first objective becomes "obj[0]
// coef[3]".
inline std::string at(const std::string& where, int i) { return where + "[" + std::to_string(i) + "]"; }

// Both arrays must hold at least n entries, so callers settle the counts first.
template <class T>
void compareArray(Difference& d, const std::string& where, const T* a, const T* b, int n)
{
    if (!d.presence(where, a, b)) return;
    for (int i = 0; i < n && d.text.empty(); ++i) d.field(at(where, i), a[i], b[i]);
}

// Slot-by-slot comparison of two owned-pointer arrays of n entries.
template <class T, class Compare>
void compareSlots(Difference& d, const std::string& where, T* const* a, T* const* b, int n, Compare compare)
{
    // With no entries the arrays are not looked at, so a null array and an allocated empty one are
    // equal.
    if (n <= 0 || !d.presence(where, a, b)) return;
    for (int i = 0; i < n && d.text.empty(); ++i)
        if (d.presence(at(where, i), a[i], b[i])) compare(at(where, i), *a[i], *b[i]);
}

// Recursive and sensitive to the order of operands: x + y and y + x differ. A place such as "nl[0]
// root[1][0]" gives the path of child slots from the root.
inline void compareNode(Difference& d, const std::string& where, KynLNode* a, KynLNode* b)
{
    if (!d.presence(where, a, b)) return;
    // Unequal kinds end the comparison here, because the casts below use b's result without a null
    // test and rely on equal kind codes meaning equal classes.
    if (!d.field(where + " kind", a->kindCode, b->kindCode)) return;
    // Equal counts are needed before the loop at the end indexes both child arrays with a's count.
    if (!d.field(where + " children", static_cast<int>(a->childCount), static_cast<int>(b->childCount))) return;
    if (auto* na = dynamic_cast<KynLNodeNumber*>(a)) {
        auto* nb = dynamic_cast<KynLNodeNumber*>(b);
        d.field(where + " value", na->value, nb->value);
        d.field(where + " type", na->type, nb->type);
        d.field(where + " id", na->id, nb->id);
    }
    // There is no return after the fields, because a variable may have children that still have to
    // be compared.
    if (auto* va = dynamic_cast<KynLNodeVariable*>(a)) {
        auto* vb = dynamic_cast<KynLNodeVariable*>(b);
        d.field(where + " idx", va->idx, vb->idx);
        d.field(where + " coef", va->coef, vb->coef);
    }
    for (unsigned int i = 0; i < a->childCount && d.text.empty(); ++i)
        compareNode(d, at(where, static_cast<int>(i)), a->children[i], b->children[i]);
}

inline void compareVariables(Difference& d, const Variables* a, const Variables* b)
{
    if (!d.presence("variables", a, b)) return;
    if (!d.field("numberOfVariables", a->numberOfVariables, b->numberOfVariables)) return;
    compareSlots(d, "var", a->var, b->var, a->numberOfVariables,
                 [&d](const std::string& w, const Variable& x, const Variable& y) {
                     d.field(w + " lb", x.lb, y.lb);
                     d.field(w + " ub", x.ub, y.ub);
                     d.field(w + " type", x.type, y.type);
                     d.field(w + " name", x.name, y.name);
                 });
}

inline void compareObjectives(Difference& d, const Objectives* a, const Objectives* b)
{
    if (!d.presence("objectives", a, b)) return;
    if (!d.field("numberOfObjectives", a->numberOfObjectives, b->numberOfObjectives)) return;
    compareSlots(d, "obj", a->obj, b->obj, a->numberOfObjectives,
                 [&d](const std::string& w, const Objective& x, const Objective& y) {
                     d.field(w + " name", x.name, y.name);
                     d.field(w + " maxOrMin", x.maxOrMin, y.maxOrMin);
                     d.field(w + " constant", x.constant, y.constant);
                     d.field(w + " weight", x.weight, y.weight);
                     // This leaves only the lambda for the current objective. The outer loop then
                     // ends because the text is no longer empty.
                     if (!d.field(w + " numberOfObjCoef", x.numberOfObjCoef, y.numberOfObjCoef)) return;
                     compareSlots(d, w + " coef", x.coef, y.coef, x.numberOfObjCoef,
                                  [&d](const std::string& cw, const ObjCoef& p, const ObjCoef& q) {
                                      d.field(cw + " idx", p.idx, q.idx);
                                      d.field(cw + " value", p.value, q.value);
                                  });
                 });
}

inline void compareConstraints(Difference& d, const Constraints* a, const Constraints* b)
{
    if (!d.presence("constraints", a, b)) return;
    if (!d.field("numberOfConstraints", a->numberOfConstraints, b->numberOfConstraints)) return;
    compareSlots(d, "con", a->con, b->con, a->numberOfConstraints,
                 [&d](const std::string& w, const Constraint& x, const Constraint& y) {
                     d.field(w + " name", x.name, y.name);
                     d.field(w + " constant", x.constant, y.constant);
                     d.field(w + " lb", x.lb, y.lb);
                     d.field(w + " ub", x.ub, y.ub);
                 });
}

// A missing vector and a vector without an array both give null, so the two forms compare as
// equal.
inline const int* arrayOf(const IntVector* v) { return v ? v->el : nullptr; }

// The stored matrix: its major, the start entries of its major lines and
// the index and value lists of numberOfValues entries.
inline void compareMatrix(Difference& d, const InstanceData& a, const InstanceData& b)
{
    const LinearConstraintCoefficients* x = a.linearConstraintCoefficients;
    const LinearConstraintCoefficients* y = b.linearConstraintCoefficients;
    if (!d.presence("linearConstraintCoefficients", x, y)) return;
    const int nz = x->numberOfValues;
    // Without values the major, the starts and the lists are not compared at all.
    if (!d.field("numberOfValues", nz, y->numberOfValues) || nz <= 0) return;
    // The major is not stored as a flag: a row index array means the matrix is held by columns.
    const bool columnMajor = arrayOf(x->rowIdx) != nullptr;
    const bool otherColumnMajor = arrayOf(y->rowIdx) != nullptr;
    if (!d.check(columnMajor == otherColumnMajor, "column-major", columnMajor, otherColumnMajor)) return;
    // One line per variable when stored by columns, else one per constraint. Two variables stored
    // by columns give three start entries, the last one closing the second column.
    const int lines = columnMajor ? (a.variables ? a.variables->numberOfVariables : 0)
                                  : (a.constraints ? a.constraints->numberOfConstraints : 0);
    compareArray(d, "start", arrayOf(x->start), arrayOf(y->start), lines + 1);
    compareArray(d, "index", arrayOf(columnMajor ? x->rowIdx : x->colIdx),
                 arrayOf(columnMajor ? y->rowIdx : y->colIdx), nz);
    // The vector is checked here and its array inside compareArray, as either can be null.
    if (d.presence("value", x->value, y->value)) compareArray(d, "value", x->value->el, y->value->el, nz);
}

inline void compareQuadratic(Difference& d, const QuadraticCoefficients* a, const QuadraticCoefficients* b)
{
    if (!d.presence("quadraticCoefficients", a, b)) return;
    if (!d.field("numberOfQuadraticTerms", a->numberOfQuadraticTerms, b->numberOfQuadraticTerms)) return;
    compareSlots(d, "qTerm", a->qTerm, b->qTerm, a->numberOfQuadraticTerms,
                 [&d](const std::string& w, const QuadraticTerm& x, const QuadraticTerm& y) {
                     d.field(w + " idx", x.idx, y.idx);
                     d.field(w + " idxOne", x.idxOne, y.idxOne);
                     d.field(w + " idxTwo", x.idxTwo, y.idxTwo);
                     d.field(w + " coef", x.coef, y.coef);
                 });
}

inline void compareNonlinear(Difference& d, const NonlinearExpressions* a, const NonlinearExpressions* b)
{
    if (!d.presence("nonlinearExpressions", a, b)) return;
    if (!d.field("numberOfNonlinearExpressions", a->numberOfNonlinearExpressions,
                 b->numberOfNonlinearExpressions))
        return;
    compareSlots(d, "nl", a->nl, b->nl, a->numberOfNonlinearExpressions,
                 [&d](const std::string& w, const Nl& x, const Nl& y) {
                     d.field(w + " idx", x.idx, y.idx);
                     // The tree object is checked first, and compareNode then checks the root, so
                     // a tree without a root is handled too.
                     if (d.presence(w + " tree", x.expressionTree, y.expressionTree))
                         compareNode(d, w + " root", x.expressionTree->root, y.expressionTree->root);
                 });
}

inline void compareHeader(Difference& d, const GeneralFileHeader* a, const GeneralFileHeader* b)
{
    if (!d.presence("instanceHeader", a, b)) return;
    d.field("name", a->name, b->name);
    d.field("source", a->source, b->source);
    d.field("description", a->description, b->description);
    d.field("fileCreator", a->fileCreator, b->fileCreator);
    d.field("licence", a->licence, b->licence);
}

}  // namespace kyinstancedifference

inline std::string instanceDifference(const KyInstance& a, const KyInstance& b)
{
    using namespace kyinstancedifference;
    Difference d;
    compareHeader(d, a.instanceHeader, b.instanceHeader);
    // Two instances that both lack instance data are equal if their headers are.
    if (d.presence("instanceData", a.instanceData, b.instanceData)) {
        const InstanceData& x = *a.instanceData;
        const InstanceData& y = *b.instanceData;
        compareVariables(d, x.variables, y.variables);
        compareObjectives(d, x.objectives, y.objectives);
        compareConstraints(d, x.constraints, y.constraints);
        // The matrix code reads the start arrays up to a length taken from a's sections, which
        // holds for b only if those sections matched.
        if (d.text.empty()) compareMatrix(d, x, y);
        compareQuadratic(d, x.quadraticCoefficients, y.quadraticCoefficients);
        compareNonlinear(d, x.nonlinearExpressions, y.nonlinearExpressions);
    }
    return d.text;
}
