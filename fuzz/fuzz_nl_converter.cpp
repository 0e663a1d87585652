// libFuzzer target: any text nl file either converts or fails with
// ErrorClass, without crash, leak or undefined behaviour, and without the
// nl library ending the process (libFuzzer reports an exit as a crash).
#include "foundation/KyErrorClass.h"
#include "fuzz/KyFuzzInputFile.h"
#include "instance_io/Kynl2kyil.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// The nl library does not free what it allocated for a file it gives up
// on half-way; that memory is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:mymalloc_ASL\n";
}

namespace {

// The converter prints its progress and the whole model; not wanted here.
class Silence {
public:
    Silence() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~Silence() { std::cout.rdbuf(saved_); }

private:
    std::ostringstream sink_;
    std::streambuf* saved_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile file(".nl");
    const std::string& name = file.holding(data, size);
    Silence silence;
    try {
        Kynl2kyil converter(name);
        converter.createKyInstance();
    } catch (const ErrorClass&) {
    }
    return 0;
}
