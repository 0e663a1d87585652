// Feeds arbitrary bytes to the remote client's reply handling: as a whole
// HTTP reply to the framing (arriving in pieces), to the reply reader and
// to the answer extraction, as a service location, and through the CDATA
// wrapping and decoding, which must give every text back. Error documents
// and refusals are expected; crashes and undefined behaviour are not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/KyErrorClass.h"
#include "service/KyHttpReply.h"
#include "service/KySoapReply.h"
#include "service/KySolverAgent.h"
#include "service/KyWSUtil.h"

namespace {

// The framing sees the reply arrive in pieces; a counted reply is never
// whole before its announced size, and once whole it stays whole.
void frame(const std::string& text)
{
    HttpFraming framing;
    std::string arrived;
    bool whole = false;
    for (std::size_t at = 0; at < text.size() && !whole; at += 7) {
        arrived.append(text, at, 7);
        whole = framing.whole(arrived);
        if (whole && arrived.size() < framing.announcedSize())
            __builtin_trap();
    }
    if (whole && !framing.whole(arrived))
        __builtin_trap();
}

void read(const std::string& text)
{
    try {
        HttpReply reply = readHttpReply(text);
        if (reply.body.size() > text.size())
            __builtin_trap();
    } catch (const ErrorClass&) {
    }
    for (const char* method : {"solve", "send"}) {
        try {
            std::string answer;
            soapAnswerOf(text, method, answer);
        } catch (const ErrorClass&) {
        }
        SoapAnswer found = findSoapAnswer(text, method);
        if (found.begin > found.end || found.end > text.size())
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    frame(text);
    read(text);
    std::string decoded = text;
    WSUtil::deSOAPifyInPlace(decoded, size / 3, size);
    if (decoded != WSUtil::deSOAPify(text.substr(size / 3), false))
        __builtin_trap();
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
