// libFuzzer target: any text given to the KyiL reader either reads or fails
// with ErrorClass, without crash, leak or undefined behaviour.
#include "foundation/KyErrorClass.h"
#include "instance_io/KyiLReader.h"
#include "tests/support/KyAllocationBudget.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Memory the reader may hold while reading one input. Short documents can
// ask for billions of entries through mult; beyond this they fail as an
// exhausted heap would, which the reader must report as ErrorClass.
static const std::size_t kReadBudget = 256u << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KyiLReader reader;
    try {
        kybudget::Budget budget(kReadBudget);
        reader.readKyiL(text);
    } catch (const ErrorClass&) {
    }
    return 0;
}
