#pragma once

#include <cmath>
#include <string>

// Rules shared by the models' deep comparisons.

// Numbers are equal when both are NaN or they compare equal (0 equals -0).
inline bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Both absent, or both present and equal by T::IsEqual; never calls through
// a null pointer.
template <class T>
bool samePart(const T* a, const T* b)
{
    if (!a || !b) return a == b;
    return a->IsEqual(b);
}

// Entries 0 .. count - 1 of two lists of owned entry pointers, position by
// position; a missing array reads as absent entries.
template <class T>
bool sameEntries(T* const* a, T* const* b, int count)
{
    for (int i = 0; i < count; ++i)
        if (!samePart<T>(a ? a[i] : nullptr, b ? b[i] : nullptr)) return false;
    return true;
}

// Counts first, then the entries.
template <class T>
bool sameList(int countA, T* const* a, int countB, T* const* b)
{
    return countA == countB && sameEntries(a, b, countA);
}

// Texts 0 .. count - 1 of two text arrays; a missing array reads as empty
// texts.
inline bool sameTexts(const std::string* a, const std::string* b, int count)
{
    static const std::string empty;
    for (int i = 0; i < count; ++i)
        if ((a ? a[i] : empty) != (b ? b[i] : empty)) return false;
    return true;
}
