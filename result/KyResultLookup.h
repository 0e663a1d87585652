#pragma once

#include <string>

#include "result/KyResult.h"

// Steps shared by the result queries.

// Throws "<word> is outside of range in routine <routine>()".
[[noreturn]] void throwOutOfRange(const std::string& word, const std::string& routine);

// Throws "<what> never defined in routine <routine>()".
[[noreturn]] void throwNeverDefined(const std::string& what, const std::string& routine);

// The entry at position pos of a list of count entries held in an array of
// capacity slots; pos outside 0 .. count - 1 throws the range text of word.
// Null for a missing array or slot.
template <class T>
T* checkedEntry(T* const* array, int count, int capacity, int pos, const char* word,
                const char* routine)
{
    if (pos < 0 || pos >= count) throwOutOfRange(word, routine);
    return array && pos < capacity ? array[pos] : nullptr;
}

template <class T>
T* checkedEntry(T* const* array, int count, int pos, const char* word, const char* routine)
{
    return checkedEntry(array, count, count, pos, word, routine);
}

// The solution at solIdx, null when that entry is absent. Throws "No
// solution defined" without a solution list and the solIdx range text for a
// position outside it.
OptimizationSolution* checkedSolution(const KyResult& result, int solIdx, const char* routine);
