// libFuzzer target: any MPS file, plain or compressed, either converts or
// fails with ErrorClass, without crash, leak, runaway allocation or
// undefined behaviour inside CoinMpsIO.
#include "foundation/KyErrorClass.h"
#include "fuzz/KyFuzzInputFile.h"
#include "instance_io/Kymps2kyil.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// CoinMpsIO does not free its work arrays when it gives up at a fatal
// error; that memory is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:CoinMpsIO::readMps\n";
}

// The reader prints its progress on standard output; libFuzzer reports on
// standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return std::freopen("/dev/null", "w", stdout) == nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile file(".mps");
    const std::string& name = file.holding(data, size);
    try {
        Kymps2kyil converter(name);
        converter.createKyInstance();
    } catch (const ErrorClass&) {
    }
    return 0;
}
