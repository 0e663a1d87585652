/*
 * Builds the exception texts of the result queries and finds a solution by index: checkedSolution
 * first rejects a missing solution list, then has checkedEntry test the index with the solution
 * count as capacity, so null means an empty slot.
 */
#include "result/KyResultLookup.h"

#include "foundation/KyErrorClass.h"

void throwOutOfRange(const std::string& word, const std::string& routine)
{
    throw ErrorClass(word + " is outside of range in routine " + routine + "()");
}

void throwNeverDefined(const std::string& what, const std::string& routine)
{
    throw ErrorClass(what + " never defined in routine " + routine + "()");
}

OptimizationSolution* checkedSolution(const KyResult& result, int solIdx, const char* routine)
{
    const OptimizationResult* optimization = result.optimization;
    if (!optimization || !optimization->solution) throw ErrorClass("No solution defined");
    return checkedEntry(optimization->solution, optimization->numberOfSolutions, solIdx, "solIdx",
                        routine);
}
