// Recording of expression nodes for automatic differentiation.
#include "instance/KynLNode.h"

#include "foundation/KyErrorClass.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

// Slope of the approximation at 0, close to the slope of erf there, 2/sqrt(pi) = 1.128379.
const double kErfLinear = 1.128409090909091; // nearest double to 993/880
const double kErfCubic = 0.10113636363636364; // nearest double to 89/880

[[noreturn]] void refuse(const char* operatorName) {
    throw ErrorClass(std::string(operatorName) +
                     " operator not supported by current Algorithmic Differentiation implementation");
}

} // namespace

// Decides whether a power can take the integer route. The cast to KynLNodeNumber is unchecked, so
// the kind code has to be tested first. k counts only when the result is true: 2.5 leaves 2 in it
// and returns false.
bool integralNumberExponent(const KynLNode* exponent, int& k) {
    if (exponent == nullptr || exponent->kindCode != 5001) return false;
    const double v = static_cast<const KynLNodeNumber*>(exponent)->value;
    // A negated range test also refuses NaN, which fails both comparisons; converting NaN or an
    // out-of-range double to int is undefined.
    if (!(v >= INT_MIN && v <= INT_MAX)) return false;
    k = static_cast<int>(v);
    return static_cast<double>(k) == v;
}

// Binary kinds record child 0 before child 1.
KyADValue KynLNode::childTape(unsigned int i, std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return children[i]->constructADTape(positions, X);
}

// Stores the plain number in the node and passes the recorded value on unchanged, so that a parent
// goes on recording from it. adValue is not used to skip work: a node reached through two parents
// is recorded twice.
KyADValue KynLNode::keepTape(KyADValue value) {
    adValue = value.value();
    return value;
}

KyADValue KynLNodePlus::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    // The local fixes the order: C++ leaves open which operand of + is evaluated first, so a
    // single expression could record child 1 before child 0.
    const KyADValue a0 = childTape(0, positions, X);
    return keepTape(a0 + childTape(1, positions, X));
}

KyADValue KynLNodeSum::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    // Starts from the constant 0, which is also the result without children; 2, 3 and 4 give ((0 +
    // 2) + 3) + 4 = 9.
    KyADValue sum = 0.0;
    for (unsigned int i = 0; i < childCount; i++) sum = sum + childTape(i, positions, X);
    return keepTape(sum);
}

KyADValue KynLNodeMinus::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    const KyADValue a0 = childTape(0, positions, X);
    return keepTape(a0 - childTape(1, positions, X));
}

KyADValue KynLNodeNegate::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(-childTape(0, positions, X));
}

KyADValue KynLNodeTimes::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    const KyADValue a0 = childTape(0, positions, X);
    return keepTape(a0 * childTape(1, positions, X));
}

KyADValue KynLNodeDivide::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    const KyADValue a0 = childTape(0, positions, X);
    return keepTape(a0 / childTape(1, positions, X));
}

// An integral number exponent records the base alone as products; any other
// exponent is recorded first, then the base.
KyADValue KynLNodePower::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    int k = 0;
    // A number 3 as exponent takes this route, 2.5 does not. The exponent node is not visited
    // here, so its adValue keeps what it held before.
    if (integralNumberExponent(children[1], k)) return keepTape(pow(childTape(0, positions, X), k));
    KyADValue exponent = childTape(1, positions, X);
    return keepTape(pow(childTape(0, positions, X), exponent));
}

KyADValue KynLNodeProduct::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    KyADValue product = 1.0;
    for (unsigned int i = 0; i < childCount; i++) product = product * childTape(i, positions, X);
    return keepTape(product);
}

KyADValue KynLNodeAbs::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(abs(childTape(0, positions, X)));
}

KyADValue KynLNodeSquare::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    // The integer exponent matches what KynLNodePower does for a number 2, and the child is
    // recorded once, not once per factor.
    return keepTape(pow(childTape(0, positions, X), 2));
}

KyADValue KynLNodeSqrt::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(sqrt(childTape(0, positions, X)));
}

KyADValue KynLNodeLn::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(log(childTape(0, positions, X)));
}

KyADValue KynLNodeExp::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(exp(childTape(0, positions, X)));
}

KyADValue KynLNodeSin::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(sin(childTape(0, positions, X)));
}

KyADValue KynLNodeCos::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    return keepTape(cos(childTape(0, positions, X)));
}

// Throws before visiting a child, so this node's adValue stays as it was, while nodes recorded
// earlier in the same walk keep their new values.
KyADValue KynLNodeMin::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) { refuse("Min"); }

KyADValue KynLNodeMax::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) { refuse("Max"); }

// The evaluated formula, tanh(((c * 89/880) * c + 993/880) * c), with the
// child recorded once: its three uses share one recorded value. tanh rather
// than sinh / cosh, which overflows to NaN for large arguments.
KyADValue KynLNodeErf::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    const KyADValue c = childTape(0, positions, X);
    // For c = 1 this is tanh(1.229545), about 0.842, where erf(1) is about 0.843.
    return keepTape(tanh((kErfLinear + (kErfCubic * c) * c) * c));
}

KyADValue KynLNodeNumber::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) {
    return keepTape(value);
}

KyADValue KynLNodePI::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) {
    return keepTape(3.141592653589793);
}

KyADValue KynLNodeE::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) {
    return keepTape(2.718281828459045);
}

KyADValue KynLNodeVariable::constructADTape(std::map<int, int>* positions, std::vector<KyADValue>* X) {
    // Uses find because [] would insert position 0 for an unknown variable and quietly read the
    // first entry of X.
    const auto position = positions->find(idx);
    // The end test comes first because end() must not be dereferenced.
    if (position == positions->end() || position->second < 0 ||
        static_cast<std::size_t>(position->second) >= X->size())
        throw ErrorClass("variable " + std::to_string(idx) + " has no position among the independent variables");
    // With coef 3, position 2 and X[2] = 5 the node's value is 15.
    return keepTape(KyADValue(coef) * (*X)[position->second]);
}

KyADValue KynLNodeIf::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) { refuse("if"); }

KyADValue KynLNodeAllDiff::constructADTape(std::map<int, int>*, std::vector<KyADValue>*) {
    refuse("AllDifferent");
}
