// libFuzzer target: any text nl file either converts or fails with
// ErrorClass, without crash, leak or undefined behaviour, and without the
// nl library ending the process (libFuzzer reports an exit as a crash).
#include "foundation/KyErrorClass.h"
#include "instance_io/Kynl2kyil.h"

#include <unistd.h>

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

// The library reads files only; each run writes its input here, and the
// file goes when the fuzzer ends.
class InputFile {
public:
    InputFile() : name_("/tmp/ky_fuzz_nl_" + std::to_string(getpid()) + ".nl") {}
    ~InputFile() { std::remove(name_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

const std::string& inputFile()
{
    static const InputFile file;
    return file.name();
}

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
    {
        std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Silence silence;
    try {
        Kynl2kyil converter(inputFile());
        converter.createKyInstance();
    } catch (const ErrorClass&) {
    }
    return 0;
}
