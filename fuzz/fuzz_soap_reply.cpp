// Feeds arbitrary bytes to the remote client's reply handling, as a service
// reply and as a service location, and checks that CDATA wrapping gives
// every text back. Error documents and refusals are expected; crashes and
// undefined behaviour are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/KyErrorClass.h"
#include "service/KySolverAgent.h"
#include "service/KyWSUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* method : {"solve", "send"}) {
        std::string content;
        if (WSUtil::findReturnContent(text, method, content))
            WSUtil::deSOAPify(content, false);
        WSUtil::getKyxL(text, method);
    }
    WSUtil::deSOAPify(text, true);
    if (WSUtil::deSOAPify(WSUtil::SOAPify(text, true), true) != text)
        __builtin_trap();
    if (WSUtil::deSOAPify(WSUtil::SOAPify(text, true), false) != text)
        __builtin_trap();
    try {
        parseServiceLocation(text);
    } catch (const ErrorClass&) {
    }
    return 0;
}
