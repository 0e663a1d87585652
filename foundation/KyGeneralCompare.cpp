/*
 * Compares records by content. Each IsEqual refuses a null argument first, then goes through
 * counts, texts and numbers until one differs. The two vector types share sameElements and pass it
 * their own element comparison, while BasisStatus hands its six optional lists to samePart.
 * ownsArrays takes no part, so a borrowed and an owned array with the same elements are equal.
 */
#include "foundation/KyCompare.h"
#include "foundation/KyGeneral.h"

#include <algorithm>

namespace {

// numberOfEl, then the elements; a list without an array holds no elements.
template <class T, class Same>
bool sameElements(int countA, const T* a, int countB, const T* b, Same same)
{
    if (countA != countB) return false;
    // Two empty vectors are equal even if one has an array and the other a null pointer.
    if (countA <= 0) return true;
    // One array at least is null here, so a == b holds only when both are: with count 3, two
    // missing arrays match, one missing array does not.
    if (!a || !b) return a == b;
    return std::equal(a, a + countA, b, same);
}

bool sameInt(int a, int b)
{
    return a == b;
}

}  // namespace

bool IntVector::IsEqual(const IntVector* that) const
{
    return that && sameElements(numberOfEl, el, that->numberOfEl, that->el, sameInt);
}

bool DoubleVector::IsEqual(const DoubleVector* that) const
{
    return that && sameElements(numberOfEl, el, that->numberOfEl, that->el, sameNumber);
}

bool BasisStatus::IsEqual(const BasisStatus* that) const
{
    return that && samePart(basic, that->basic) && samePart(atLower, that->atLower) &&
           samePart(atUpper, that->atUpper) && samePart(isFree, that->isFree) &&
           samePart(superbasic, that->superbasic) && samePart(unknown, that->unknown);
}

bool OtherOptionEnumeration::IsEqual(const OtherOptionEnumeration* that) const
{
    // The base call must be qualified: a plain IsEqual(that) would call this method again without
    // end.
    return that && value == that->value && description == that->description &&
           IntVector::IsEqual(that);
}

bool GeneralFileHeader::IsEqual(const GeneralFileHeader* that) const
{
    return that && name == that->name && source == that->source &&
           description == that->description && fileCreator == that->fileCreator &&
           licence == that->licence;
}

bool TimeSpan::IsEqual(const TimeSpan* that) const
{
    return that && sameNumber(value, that->value) && unit == that->unit;
}

bool CPUNumber::IsEqual(const CPUNumber* that) const
{
    return that && description == that->description && value == that->value;
}

bool CPUSpeed::IsEqual(const CPUSpeed* that) const
{
    return that && unit == that->unit && description == that->description &&
           sameNumber(value, that->value);
}

bool StorageCapacity::IsEqual(const StorageCapacity* that) const
{
    return that && unit == that->unit && description == that->description &&
           sameNumber(value, that->value);
}
