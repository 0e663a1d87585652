// libFuzzer target over the whole local road: the first byte chooses clp,
// dylp or vol, the rest is a KyiL document that is read and solved; a
// small document with integer variables goes to cbc and symphony instead.
// Every input ends in a result or an error document, without crash, hang,
// leak or undefined behaviour.
#include "foundation/KyErrorClass.h"
#include "fuzz/KyFuzzSupport.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "solvers/KyTarvexSolver.h"
#include "tests/support/KyAllocationBudget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const std::size_t kSolveBudget = 256u << 20;
// Integer programs are searched by branch and bound: only small ones.
const int kLargestIntegerModel = 12;

void solveWith(KyInstance* instance, const char* solver)
{
    TarvexSolver adapter;
    adapter.solverName = solver;
    adapter.instance = instance;
    kyfuzz::runStages(adapter);
}

} // namespace

// SYMPHONY's preprocessing loses small blocks of its own when it solves a
// model outright (prep_cleanup_desc) and on duplicate rows or columns
// (prep_delete_duplicate_rows_cols); nothing of ours can release them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:prep_cleanup_desc\nleak:prep_delete_duplicate_rows_cols\n";
}

// The solvers print on standard output; the fuzzer reports on standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return kyfuzz::silenceStandardOutput(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char* const lpSolvers[] = {"clp", "dylp", "vol"};
    const char* lpSolver = lpSolvers[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    kybudget::Budget budget(kSolveBudget);
    KyiLReader reader;
    KyInstance* instance = nullptr;
    try {
        instance = reader.readKyiL(text);
    } catch (const ErrorClass&) {
        return 0;
    }
    try {
        const int integers = instance->getNumberOfIntegerVariables() + instance->getNumberOfBinaryVariables();
        if (integers == 0) {
            solveWith(instance, lpSolver);
        } else if (instance->getVariableNumber() <= kLargestIntegerModel &&
                   instance->getConstraintNumber() <= kLargestIntegerModel) {
            solveWith(instance, "cbc");
            solveWith(instance, "symphony");
        }
    } catch (const ErrorClass&) {
    }
    return 0;
}
