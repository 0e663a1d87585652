// A value during an AD recording (KyADFunction::record): either a plain
// constant or a value recorded on the active tape. Arithmetic on two
// constants stays in double and records nothing; a recorded value shares its
// tape location on copy, so copies record nothing either.
//
// The folding rules of the recording: 0 * v, 0 / v and 0 - 0 give the
// constant 0; v * 1, v / 1, v + 0 and v - 0 give v itself. They keep
// multiplications by a zero coefficient off the tape (and out of the Hessian
// structure) and cost nothing for coefficients of 1.
#ifndef KY_INSTANCE_KYADVALUE_H
#define KY_INSTANCE_KYADVALUE_H

#include <memory>

class adouble;

class KyADValue {
public:
    KyADValue(double constant = 0.0); // NOLINT: constants mix with recorded values

    bool isConstant() const { return recorded == nullptr; }
    // The value at the recording point.
    double value() const;

    friend KyADValue operator+(const KyADValue& a, const KyADValue& b);
    friend KyADValue operator-(const KyADValue& a, const KyADValue& b);
    friend KyADValue operator*(const KyADValue& a, const KyADValue& b);
    friend KyADValue operator/(const KyADValue& a, const KyADValue& b);
    friend KyADValue operator-(const KyADValue& a);

    friend KyADValue sqrt(const KyADValue& a);
    friend KyADValue log(const KyADValue& a);
    friend KyADValue exp(const KyADValue& a);
    friend KyADValue sin(const KyADValue& a);
    friend KyADValue cos(const KyADValue& a);
    // Finite value and derivatives at every finite point, on either side of
    // the point it was recorded at.
    friend KyADValue tanh(const KyADValue& a);
    // |a|, with derivative 0 at a = 0 in both sweep directions.
    friend KyADValue abs(const KyADValue& a);
    // a^k as products of a (square and multiply); a^0 is the constant 1 and
    // a negative k gives 1 / a^-k.
    friend KyADValue pow(const KyADValue& a, int k);
    // a^b for any b: pow with a constant exponent, exp(b * log(a)) for a
    // recorded one.
    friend KyADValue pow(const KyADValue& a, const KyADValue& b);

private:
    friend class KyADFunction;
    explicit KyADValue(std::shared_ptr<const adouble> location);

    double constant;
    std::shared_ptr<const adouble> recorded;
};

#endif
