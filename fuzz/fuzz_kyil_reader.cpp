// libFuzzer target: any text given to the KyiL reader either reads or fails
// with ErrorClass, without crash, leak or undefined behaviour; and what it
// reads can be taken through the tree maps, the Jacobian structure and the
// infix text of each row.
#include "foundation/KyErrorClass.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "tests/support/KyAllocationBudget.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Memory the reader may hold while reading one input. Short documents can
// ask for billions of entries through mult; beyond this they fail as an
// exhausted heap would, which the reader must report as ErrorClass.
static const std::size_t kReadBudget = 256u << 20;

// A row's text may be refused (allDiff, a variable with children); the
// other rows are still written.
static void deriveNonlinearStructure(KyInstance& instance) {
    try {
        for (const auto& row : instance.getAllNonlinearExpressionTrees()) {
            try {
                instance.getNonlinearExpressionTreeInInfix(row.first);
            } catch (const ErrorClass&) {
            }
        }
        instance.getJacobianSparsityPattern();
    } catch (const ErrorClass&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KyiLReader reader;
    KyInstance* instance = nullptr;
    try {
        kybudget::Budget budget(kReadBudget);
        instance = reader.readKyiL(text);
    } catch (const ErrorClass&) {
    }
    if (instance != nullptr) deriveNonlinearStructure(*instance);
    return 0;
}
