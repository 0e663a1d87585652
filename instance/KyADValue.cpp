#include "instance/KyADValue.h"

#include <adolc/adouble.h>

#include <cmath>

namespace {

using Location = std::shared_ptr<const adouble>;

// Takes over the tape location of an ADOL-C expression.
Location take(const adub& expression) { return std::make_shared<const adouble>(expression); }

bool isExactly(const KyADValue& a, double constant) { return a.isConstant() && a.value() == constant; }

} // namespace

KyADValue::KyADValue(double constant) : constant(constant) {}

KyADValue::KyADValue(std::shared_ptr<const adouble> location) : constant(0.0), recorded(std::move(location)) {}

double KyADValue::value() const { return isConstant() ? constant : recorded->getValue(); }

KyADValue operator+(const KyADValue& a, const KyADValue& b) {
    if (a.isConstant() && b.isConstant()) return a.constant + b.constant;
    if (isExactly(a, 0.0)) return b;
    if (isExactly(b, 0.0)) return a;
    if (a.isConstant()) return KyADValue(take(a.constant + *b.recorded));
    if (b.isConstant()) return KyADValue(take(*a.recorded + b.constant));
    return KyADValue(take(*a.recorded + *b.recorded));
}

KyADValue operator-(const KyADValue& a, const KyADValue& b) {
    if (a.isConstant() && b.isConstant()) return a.constant - b.constant;
    if (isExactly(b, 0.0)) return a;
    if (a.isConstant()) return KyADValue(take(a.constant - *b.recorded));
    if (b.isConstant()) return KyADValue(take(*a.recorded - b.constant));
    return KyADValue(take(*a.recorded - *b.recorded));
}

KyADValue operator*(const KyADValue& a, const KyADValue& b) {
    if (a.isConstant() && b.isConstant()) return a.constant * b.constant;
    if (isExactly(a, 0.0) || isExactly(b, 0.0)) return 0.0;
    if (isExactly(a, 1.0)) return b;
    if (isExactly(b, 1.0)) return a;
    if (a.isConstant()) return KyADValue(take(a.constant * *b.recorded));
    if (b.isConstant()) return KyADValue(take(*a.recorded * b.constant));
    return KyADValue(take(*a.recorded * *b.recorded));
}

KyADValue operator/(const KyADValue& a, const KyADValue& b) {
    if (a.isConstant() && b.isConstant()) return a.constant / b.constant;
    if (isExactly(a, 0.0)) return 0.0;
    if (isExactly(b, 1.0)) return a;
    if (a.isConstant()) return KyADValue(take(a.constant / *b.recorded));
    if (b.isConstant()) return KyADValue(take(*a.recorded / b.constant));
    return KyADValue(take(*a.recorded / *b.recorded));
}

KyADValue operator-(const KyADValue& a) {
    if (a.isConstant()) return -a.constant;
    return KyADValue(take(-*a.recorded));
}

// The same function on doubles (std::) and on the tape (ADOL-C's overload).
#define KY_AD_UNARY(name)                                          \
    KyADValue name(const KyADValue& a) {                           \
        if (a.isConstant()) return std::name(a.constant);          \
        return KyADValue(take(name(*a.recorded)));                 \
    }

KY_AD_UNARY(sqrt)
KY_AD_UNARY(log)
KY_AD_UNARY(exp)
KY_AD_UNARY(sin)
KY_AD_UNARY(cos)

#undef KY_AD_UNARY

// ADOL-C's own tanh fixes its formula by the argument's sign at recording
// time, and gives NaN on the other side beyond |u| of about 355. Here the
// sweep chooses by the sign: with a = |u| (u or -u, chosen as the result),
// tanh(u) = +-(1 - e) / (1 + e) where e = exp(-2a) lies in (0, 1], so that
// value and derivatives stay finite at every finite u. At u = 0 both
// choices take the negative branch, whose derivative is the right one.
KyADValue tanh(const KyADValue& a) {
    if (a.isConstant()) return std::tanh(a.constant);
    const adouble& u = *a.recorded;
    adouble negated = -u;
    adouble magnitude;
    condassign(magnitude, u, u, negated);
    adouble e = exp(-2.0 * magnitude);
    adouble positive = (1.0 - e) / (1.0 + e);
    adouble negative = -positive;
    auto result = std::make_shared<adouble>();
    condassign(*result, u, positive, negative);
    return KyADValue(Location(std::move(result)));
}

// ADOL-C's own fabs has derivative 0 at 0 in reverse but |dx| in forward
// sweeps; the conditional assignment gives the constant 0 there instead, in
// both directions.
KyADValue abs(const KyADValue& a) {
    if (a.isConstant()) return std::fabs(a.constant);
    adouble magnitude = fabs(*a.recorded);
    adouble negated = -magnitude;
    adouble zero = 0.0;
    auto result = std::make_shared<adouble>();
    condeqassign(*result, negated, zero, magnitude);
    return KyADValue(Location(std::move(result)));
}

KyADValue pow(const KyADValue& a, int k) {
    if (k == 0) return 1.0;
    unsigned long long rest = k < 0 ? -static_cast<long long>(k) : k;
    KyADValue base = a;
    KyADValue result = 1.0;
    bool first = true;
    while (rest != 0) {
        if (rest & 1u) {
            result = first ? base : result * base;
            first = false;
        }
        rest >>= 1;
        if (rest != 0) base = base * base;
    }
    return k < 0 ? 1.0 / result : result;
}

KyADValue pow(const KyADValue& a, const KyADValue& b) {
    if (a.isConstant() && b.isConstant()) return std::pow(a.constant, b.constant);
    if (b.isConstant()) return KyADValue(take(pow(*a.recorded, b.constant)));
    return exp(b * log(a));
}
