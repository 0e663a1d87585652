// Throughput of a remote call's stages on a large instance: wrapping it for
// the request, building the request, carrying request and reply over a
// loopback connection, and reading and decoding a reply of the same size.
#include <chrono>
#include <cstdio>
#include <string>

#include "service/KySoapReply.h"
#include "service/KyWSUtil.h"
#include "tests/support/KyRawPeer.h"

namespace {

constexpr std::size_t kTextBytes = 64u << 20;
constexpr int kRounds = 3;

std::string instanceLikeText()
{
    std::string text = "<kyil><instanceData><linearConstraintCoefficients><value>";
    // The size is tested before each append, so the text passes 64 MiB by less than one element
    // before the closing tags. The values cycle from 0.25 to 976.25.
    for (int i = 0; text.size() < kTextBytes; ++i)
        text += "<el>" + std::to_string(i % 977) + ".25</el>";
    return text + "</value></linearConstraintCoefficients></instanceData></kyil>";
}

std::string escaped(const std::string& text)
{
    std::string out;
    // Each angle bracket grows from one character to four. The shortest element, such as
    // <el>0.25</el>, goes from 13 characters to 25, so twice the input is enough for the whole
    // text. Ampersands pass through unchanged, and the generated text has none.
    out.reserve(text.size() * 2);
    for (char c : text)
        out += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    return out;
}

template <typename Stage>
void report(const char* name, std::size_t bytes, Stage stage)
{
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        stage();
        // The fastest round counts, which keeps a disturbed round out of the figure. Rates use
        // decimal megabytes, so 64 MiB prints as 67 MB.
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%-34s %8.1f MB/s  (%.3f s for %.0f MB)\n", name, bytes / best / 1e6, best, bytes / 1e6);
}

}  // namespace

int main()
{
    const std::string text = instanceLikeText();
    const std::string names[] = {"kyil", "kyol"};
    std::string wrapped;
    std::string request;
    // The stages feed one another: wrapped must be filled before values copies it, and request is
    // kept for the loopback stage at the end.
    report("SOAPify with CDATA", text.size(), [&] { wrapped = WSUtil::SOAPify(text, true); });
    const std::string values[] = {wrapped, WSUtil::SOAPify("", true)};
    report("createSOAPMessage", wrapped.size(),
           [&] { request = WSUtil::createSOAPMessage(2, "127.0.0.1", "/ky", "solve", values, names, "KySolverService#solve"); });
    const std::string noOptions;
    report("createSOAPRequest (pieces)", text.size(), [&] {
        WSUtil::createSOAPRequest("127.0.0.1", "/ky", "solve", {{"kyil", text}, {"kyol", noOptions}},
                                  "KySolverService#solve");
    });

    // The instance travels as escaped text inside the reply, so the comparison below holds only if
    // decoding restores each bracket.
    const std::string reply = RawPeer::soapReply("solve", escaped(text));
    std::string answer;
    report("soapAnswerOf (copy of the reply)", reply.size(), [&] { soapAnswerOf(reply, "solve", answer); });
    std::printf("decoded answer %s the text\n", answer == text ? "equals" : "DIFFERS FROM");

    RawPeer peer(RawPeer::answering(reply));
    // The byte count covers both directions, the request sent and the reply received.
    report("sendSOAPMessage over loopback", request.size() + reply.size(),
           [&] { WSUtil::sendSOAPMessage(request, "127.0.0.1", peer.port()); });
    return 0;
}
