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
#include "tests/support/KyAllocationBudget.h"

// Memory one input may hold. A short document can ask for billions of list
// entries through mult; beyond this it fails as an exhausted heap would,
// which the reader must report as ErrorClass.
static const std::size_t kReadBudget = 256u << 20;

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
        kybudget::Budget budget(kReadBudget);
        KyoLWriter writer;
        const std::string written = writer.writeKyoL(reader.readKyoL(text));
        KyoLReader again;
        again.readKyoL(written);
    } catch (const ErrorClass&) {
    }
    return 0;
}
