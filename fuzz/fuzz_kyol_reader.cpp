// Feeds arbitrary text to the KyoL reader; a document it accepts is written
// and read once more. Refusals are expected; crashes, leaks and undefined
// behaviour are not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/KyErrorClass.h"
#include "option/KyoLReader.h"
#include "option/KyoLWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader echoes what it reads on standard output.
    return std::freopen("/dev/null", "w", stdout) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    KyoLReader reader;
    try {
        KyoLWriter writer;
        const std::string written = writer.writeKyoL(reader.readKyoL(text));
        KyoLReader again;
        again.readKyoL(written);
    } catch (const ErrorClass&) {
    }
    return 0;
}
