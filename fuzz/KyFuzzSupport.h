#ifndef KY_FUZZ_KYFUZZSUPPORT_H
#define KY_FUZZ_KYFUZZSUPPORT_H

// Pieces shared by the libFuzzer targets.

#include "foundation/KyErrorClass.h"
#include "solvers/KyDefaultSolver.h"

#include <cstdio>
#include <string>

namespace kyfuzz {

// The solvers and readers print on standard output; the fuzzer reports on
// standard error. For LLVMFuzzerInitialize: 0 on success.
inline int silenceStandardOutput() { return std::freopen("/dev/null", "w", stdout) == nullptr ? 1 : 0; }

// Runs the adapter's three stages as the front end does: every input must
// leave a result or an error document.
inline void runStages(DefaultSolver& adapter)
{
    try {
        adapter.buildSolverInstance();
        adapter.setSolverOptions();
        adapter.solve();
    } catch (const ErrorClass&) {
    }
    if (adapter.resultText.find("<kyrl") == std::string::npos)
        __builtin_trap();
}

} // namespace kyfuzz

#endif
