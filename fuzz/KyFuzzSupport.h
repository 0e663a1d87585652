#ifndef KY_FUZZ_KYFUZZSUPPORT_H
#define KY_FUZZ_KYFUZZSUPPORT_H

// Pieces shared by the libFuzzer targets.

#include "foundation/KyErrorClass.h"
#include "solvers/KyDefaultSolver.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace kyfuzz {

// A file of this process for libraries that read files only: each run
// writes its input there, and the file goes when the fuzzer ends.
class InputFile {
public:
    explicit InputFile(const std::string& stem)
        : name_("/tmp/" + stem + "_" + std::to_string(getpid()) + ".nl")
    {
    }
    ~InputFile() { std::remove(name_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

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
