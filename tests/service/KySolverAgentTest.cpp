// The remote agent: service locations, and each method's request and answer
// against raw socket peers on 127.0.0.1.
#include "service/KySolverAgent.h"
#include "support/KyRawPeer.h"
#include "support/KyThrownText.h"
#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Checks how a service address is split and how KySolverAgent talks to a service over real
// loopback connections. A location becomes host, port and path, or is refused with an exact
// message. For the calls, a RawPeer is started first with a scripted reply, the agent is built
// from the peer's location, and the test then examines the returned text or the request the peer
// recorded. Three outcomes are kept apart: a decoded answer, an error document returned as text,
// and an exception for transport or framing failures.
TEST(ServiceLocation, PartsOfALocation)
{
    struct Case {
        std::string location;
        std::string host;
        int port;
        std::string path;
    };
    const Case cases[] = {
        {"http://H:8080/a/b", "H", 8080, "/a/b"},
        {"H:8080/a/b", "H", 8080, "/a/b"},
        {"HTTP://H/a", "H", 80, "/a"},
        {"H/a", "H", 80, "/a"},
        {"H:9000", "H", 9000, "/"},
        {"H", "H", 80, "/"},
        {"H/a:1", "H", 80, "/a:1"},
        {"H/x://y", "H", 80, "/x://y"},
        {"H:1", "H", 1, "/"},
        {"H:65535/", "H", 65535, "/"},
        {"http://", "", 80, "/"},
        {"", "", 80, "/"},
        {"solver.example.org:8443/ky/KySolverService", "solver.example.org", 8443, "/ky/KySolverService"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        ServiceLocation parsed = parseServiceLocation(c.location);
        EXPECT_EQ(parsed.host, c.host);
        EXPECT_EQ(parsed.port, c.port);
        EXPECT_EQ(parsed.path, c.path);
        // The agent's public fields must show the same split as the parser. Nothing listens at
        // these hosts, so building an agent must not depend on reaching one.
        KySolverAgent agent(c.location);
        EXPECT_EQ(agent.solverAddress, c.host);
        EXPECT_EQ(agent.solverPort, c.port);
        EXPECT_EQ(agent.postURI, c.path);
    }
}

TEST(ServiceLocation, RefusedLocations)
{
    // The rejected port text is appended as written, so a location ending in a bare colon yields
    // the prefix alone.
    const std::string badPort = "the service location names a port that is not a number from 1 to 65535: ";
    // Unlike the other refusals, this message does not quote the location.
    const std::string control = "the service location holds a control character";
    struct Case {
        std::string location;
        std::string failure;
    };
    // The bounds meet the accepted table at 65535 and 65536. "000080" is refused although its
    // value is 80, so a range check on the number is not enough. A CRLF in the path would
    // otherwise end the request line and add header lines to the request. The NUL row gives its
    // length of 5, because the plain literal would stop at "H/a", which is a valid location.
    const Case cases[] = {
        {"H:x/a", badPort + "x"},
        {"H:70000/a", badPort + "70000"},
        {"H:65536", badPort + "65536"},
        {"H:0", badPort + "0"},
        {"H:", badPort},
        {"H:/a", badPort},
        {"H:80x/a", badPort + "80x"},
        {"H:-1", badPort + "-1"},
        {"H:000080", badPort + "000080"},
        {"https://H/a", "the service location https://H/a names a scheme other than http://; this client speaks plain HTTP only"},
        {"ftp://H", "the service location ftp://H names a scheme other than http://; this client speaks plain HTTP only"},
        {"H\r/a", control},
        {"H/a\r\nX-Injected: 1", control},
        {"H/a\tb", control},
        {std::string("H/a\0b", 5), control},
        {"H/\x7f", control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(thrownText([&] { parseServiceLocation(c.location); }), c.failure);
        // The constructor has to fail with the same text, so no agent can exist for a refused
        // location.
        EXPECT_EQ(thrownText([&] { KySolverAgent agent(c.location); }), c.failure);
    }
}

// The body of the request as the peer received it.
std::string bodyOf(const std::string& request)
{
    // The blank line takes four characters, so a match at 10 puts the body at 14. A request
    // without one gives an empty body, which then fails the well-formed check.
    std::size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// Keeps the CRLF that ends the last header line, so a search for CRLF, header, CRLF works for that
// line as for the ones before it.
std::string headerOf(const std::string& request)
{
    return request.substr(0, request.find("\r\n\r\n") + 2);
}

// Each method sends its inputs in order, under its own element and action,
// to the location's path and host.
TEST(SolverAgent, RequestOfEveryMethod)
{
    // The call is stored as a function because the methods differ in their number of arguments;
    // what they return is not examined here.
    struct Case {
        std::string method;
        std::function<void(KySolverAgent&)> call;
        std::vector<std::string> inputs;   // element names in order
        std::vector<std::string> texts;
    };
    // "I<]]>" holds the mark that ends a CDATA section, so copying it unchanged into one section
    // would break the document. "O&amp;" must arrive with its entity still spelled out, not as
    // "O&". An empty input still has to produce its element, as getJobID shows.
    const Case cases[] = {
        {"solve", [](KySolverAgent& a) { a.solve("I<]]>", "O"); }, {"kyil", "kyol"}, {"I<]]>", "O"}},
        {"send", [](KySolverAgent& a) { a.send("I", "O"); }, {"kyil", "kyol"}, {"I", "O"}},
        {"getJobID", [](KySolverAgent& a) { a.getJobID(""); }, {"kyol"}, {""}},
        {"retrieve", [](KySolverAgent& a) { a.retrieve("O"); }, {"kyol"}, {"O"}},
        {"kill", [](KySolverAgent& a) { a.kill("O&amp;"); }, {"kyol"}, {"O&amp;"}},
        {"knock", [](KySolverAgent& a) { a.knock("P", "O"); }, {"kypl", "kyol"}, {"P", "O"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        RawPeer peer(RawPeer::answering(RawPeer::soapReply(c.method, "ok")));
        KySolverAgent agent(peer.location("/a/b"));
        c.call(agent);
        // An assertion that stops the test, since the next line reads the first request and would
        // be out of range on an empty list.
        ASSERT_EQ(peer.requests().size(), 1u);
        std::string request = peer.requests()[0];
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(request.rfind("POST /a/b HTTP/1.0\r\n", 0), 0u);
        EXPECT_NE(headerOf(request).find("\r\nHost: 127.0.0.1\r\n"), std::string::npos);
        EXPECT_NE(headerOf(request).find("\r\nSOAPAction: \"KySolverService#" + c.method + "\"\r\n"),
                  std::string::npos);
        XmlQuery body(bodyOf(request));
        ASSERT_TRUE(body.wellFormed());
        std::string call = anywhere("Envelope/Body/" + c.method);
        // The total count catches extra elements, which the loop over expected positions would not
        // notice.
        EXPECT_EQ(body.all(call + "/*").size(), c.inputs.size());
        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            // XPath counts from 1, hence i + 1: for solve, i = 0 asks for the first child and
            // requires it to be named kyil. This ties the name to its position, so swapped inputs
            // fail.
            std::string input = call + "/*[" + std::to_string(i + 1) + "][local-name()='" + c.inputs[i] + "']";
            EXPECT_EQ(body.all(input).size(), 1u);
            EXPECT_EQ(body.first(input), c.texts[i]);
        }
        // Looks at the raw text because parsed XML no longer shows whether a value came from CDATA
        // or from escaped characters.
        EXPECT_NE(bodyOf(request).find("<" + c.inputs[0] + " xsi:type=\"xsd:string\"><![CDATA["), std::string::npos);
    }
}

// The result includes the word itself, and the cut falls at its first occurrence.
std::string truncatedAfter(const std::string& text, const std::string& word)
{
    return text.substr(0, text.find(word) + word.size());
}

std::string hex(std::size_t size)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%zx", size);
    return digits;
}

// A document not marked as an error is recorded as a test failure here, yet the message is still
// returned, so the caller's comparison runs too.
std::string errorMessageOf(const std::string& answer)
{
    XmlQuery document(answer);
    EXPECT_EQ(document.first(anywhere("kyrl/general/generalStatus/@type")), "error");
    return document.first(anywhere("kyrl/general/message"));
}

// The body in chunks of 16 bytes with extensions, and a trailer that
// names the return element.
std::string chunkedReply(const std::string& body)
{
    std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The size comes from the piece, not from the step, so the last chunk may be shorter. Full
    // pieces are announced as "10;n=0", then "10;n=16", since 16 is 10 in hexadecimal.
    for (std::size_t at = 0; at < body.size(); at += 16) {
        std::string piece = body.substr(at, 16);
        reply += hex(piece.size()) + ";n=" + std::to_string(at) + "\r\n" + piece + "\r\n";
    }
    return reply + "0\r\nX-Trailer: <solveReturn>T</solveReturn>\r\n\r\n";
}

// What each reply, sent in pieces, gives back: the decoded content, or an
// error document. Only the return element in the SOAP body counts.
TEST(SolverAgent, AnswersFromReplies)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string answer;   // "" when an error document is expected
        std::string message;
    };
    // Entities are decoded exactly once: "&amp;lt;" becomes "&lt;" and stays so, while "&#xD;"
    // becomes a carriage return. Inside CDATA "&lt;" is left alone. A return element that is
    // empty, blank or nil counts as nothing returned, which has its own message, separate from the
    // one for a reply without any return element.
    const Case cases[] = {
        {"escaped", RawPeer::soapReply("solve", "&lt;kyrl a=&quot;1&quot;&gt;&amp;lt;&#xD;&lt;/kyrl&gt;"),
         "<kyrl a=\"1\">&lt;\r</kyrl>", ""},
        {"CDATA", RawPeer::soapReply("solve", "<![CDATA[<kyrl>&lt;</kyrl>]]>"), "<kyrl>&lt;</kyrl>", ""},
        {"fault",
         RawPeer::httpReply("<SOAP-ENV:Envelope><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                            "<faultstring>bad &lt;kyil&gt;</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>"),
         "", "There was a communication problem with server, SOAP error message: bad <kyil>"},
        {"other method", RawPeer::soapReply("retrieve", "x"), "",
         "we had a problem contacting the server which we cannot figure out -- check address of server"},
        {"empty", "", "", "we had a problem contacting the server which we cannot figure out -- check address of server"},
        {"chunked", chunkedReply(RawPeer::answerEnvelope("solve", "&lt;kyrl/&gt;")), "<kyrl/>", ""},
        {"answer only in a header line",
         "HTTP/1.1 200 OK\r\nX-Debug: <solveReturn>FROM-HEADER</x>\r\nContent-Length: 0\r\n\r\n", "",
         "we had a problem contacting the server which we cannot figure out -- check address of server"},
        {"answer after the counted body", RawPeer::httpReply(RawPeer::envelope("<r/>")) + RawPeer::answerEnvelope("solve", "late"), "",
         "we had a problem contacting the server which we cannot figure out -- check address of server"},
        {"fault under status 500", RawPeer::soapFault("no &lt;kyil&gt;"), "",
         "There was a communication problem with server, SOAP error message: no <kyil>"},
        {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\n\r\n" + RawPeer::answerEnvelope("solve", "x"),
         "", "the service answered with HTTP status 302 Found"},
        {"empty return", RawPeer::soapReply("solve", ""), "", "the service returned nothing for solve"},
        {"blank return", RawPeer::soapReply("solve", " \r\n\t "), "", "the service returned nothing for solve"},
        {"nil return",
         RawPeer::httpReply(RawPeer::envelope("<r><solveReturn xsi:nil=\"true\"/></r>")), "",
         "the service returned nothing for solve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pieces of 13 bytes split even a 17-byte status line, so the agent cannot rely on one
        // receive holding a whole line or tag.
        RawPeer peer(RawPeer::inPieces(c.reply, 13, std::chrono::milliseconds(0)));
        std::string answer = KySolverAgent(peer.location()).solve("I", "O");
        if (c.message.empty())
            EXPECT_EQ(answer, c.answer);
        else
            EXPECT_EQ(errorMessageOf(answer), c.message);
    }
}

TEST(SolverAgent, RetrieveOfNothingIsAnError)
{
    // The raw content is 12 characters long but decodes to nothing, so emptiness has to be judged
    // after decoding.
    RawPeer peer(RawPeer::answering(RawPeer::soapReply("retrieve", "<![CDATA[]]>")));
    EXPECT_EQ(errorMessageOf(KySolverAgent(peer.location()).retrieve("O")), "the service returned nothing for retrieve");
}

// A server that keeps the connection open after a whole reply is not
// waited for: the answer comes back while the peer still holds it.
TEST(SolverAgent, WholeReplyEndsTheWaitOnAConnectionKeptOpen)
{
    // The end of a reply can be known from its announced length or from the zero-size chunk, and
    // both have to stop the reading. The second reply is built in a lambda called on the spot, so
    // the size line and the body come from the same string.
    const std::string replies[] = {
        RawPeer::soapReply("solve", "done"),
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + [] {
            std::string body = RawPeer::answerEnvelope("solve", "done");
            return hex(body.size()) + "\r\n" + body + "\r\n0\r\n\r\n";
        }(),
    };
    for (const std::string& reply : replies) {
        // Both flags are shared with the peer's handler and are declared before the peer, so they
        // are destroyed after it.
        std::atomic<bool> answered{false};
        std::atomic<bool> heldToTheEnd{false};
        RawPeer peer([&](int socket, const std::string&) {
            RawPeer::sendAll(socket, reply);
            // The limit of 20 seconds keeps the test from hanging if the agent does wait for the
            // connection to close; in that case the handler leaves the loop with answered still
            // false and records it.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!answered && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            heldToTheEnd = !answered;
        });
        EXPECT_EQ(KySolverAgent(peer.location()).solve("I", "O"), "done");
        // Set only after solve has returned, which releases the handler. A flag raised at the
        // deadline would already be stored by then, because the agent would have been waiting for
        // the handler to finish.
        answered = true;
        EXPECT_FALSE(heldToTheEnd);
    }
}

TEST(SolverAgent, RepliesThatCannotBeReadLeaveTheAgent)
{
    const std::string whole = RawPeer::soapReply("solve", "<![CDATA[abc]]>");
    // Drops the CDATA end and the closing tags but leaves the header as it was, so Content-Length
    // still announces the full body.
    const std::string cut = truncatedAfter(whole, "abc");
    // Subtracts the header and the four characters of the blank line: 200 bytes with the blank
    // line at 60 leave 136 for the body.
    const std::size_t bodyBytes = whole.size() - whole.find("\r\n\r\n") - 4;
    const std::size_t cutBytes = cut.size() - cut.find("\r\n\r\n") - 4;
    struct Case {
        const char* name;
        std::string reply;
        std::string failure;
    };
    // The size in the memory message is the announced body plus the 55 header bytes: 17 for the
    // status line, 36 for the Content-Length line and 2 for the blank line. In "5 x" the digit is
    // followed by something that is not an extension, so the size line is refused.
    const Case cases[] = {
        {"truncated", cut,
         "the service's reply ended after " + std::to_string(cutBytes) + " of the " + std::to_string(bodyBytes)
             + " body bytes its header announced"},
        {"larger than the memory", "HTTP/1.1 200 OK\r\nContent-Length: 900000000000000000\r\n\r\n<x>",
         "the service's reply of at least 900000000000000055 bytes does not fit in the memory available"},
        {"malformed chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5 x\r\nhello\r\n0\r\n\r\n",
         "the service's reply has a malformed chunked body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer(RawPeer::answering(c.reply));
        EXPECT_EQ(thrownText([&] { KySolverAgent(peer.location()).solve("I", "O"); }), c.failure);
    }
}

TEST(SolverAgent, SendIsTrueOnlyForATrueAnswer)
{
    struct Case {
        std::string reply;
        bool accepted;
    };
    // The decoded answer is compared as a whole after trimming white space, so " true\n" passes
    // and "untrue" does not. The word true outside the return element of send, whether after the
    // reply, under another method or in a faultstring, must not count.
    const Case cases[] = {
        {RawPeer::soapReply("send", "true"), true},
        {RawPeer::soapReply("send", " true\n"), true},
        {RawPeer::soapReply("send", "false"), false},
        {RawPeer::soapReply("send", "untrue"), false},
        {RawPeer::soapReply("send", "false") + "<note>true</note>", false},
        {RawPeer::soapReply("solve", "true"), false},
        {RawPeer::httpReply("<faultstring>true</faultstring>"), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        RawPeer peer(RawPeer::answering(c.reply));
        // An unusable reply gives plain false here, where solve would return an error document.
        EXPECT_EQ(KySolverAgent(peer.location()).send("I", "O"), c.accepted);
    }
}

// Failures below HTTP come out as exceptions, not as error documents. The .invalid domain is
// reserved and never resolves, so the second check needs no network set-up.
TEST(SolverAgent, TransportFailuresLeaveTheAgent)
{
    RawPeer peer(RawPeer::resetting);
    EXPECT_EQ(thrownText([&] { KySolverAgent(peer.location()).knock("P", "O"); }), "socket error receiving data");
    EXPECT_EQ(thrownText([] { KySolverAgent("http://no-such-host.invalid/ky").getJobID(""); }),
              "cannot resolve the domain name:  no-such-host.invalid");
}

// The upload hands back status line, header and body untouched, so "&lt;" stays undecoded. The
// reply has no Content-Length, which means it runs until the connection closes.
TEST(SolverAgent, FileUploadReturnsTheRawReply)
{
    const std::string reply = "HTTP/1.0 200 OK\r\n\r\nstored &lt;";
    RawPeer peer(RawPeer::answering(reply));
    // Capture has to begin before the call and be collected right after it, since the progress
    // line goes to standard output and not into the answer.
    testing::internal::CaptureStdout();
    std::string answer = KySolverAgent(peer.location("/up")).fileUpload("m.kyil", "<kyil/>");
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(answer, reply);
    EXPECT_NE(printed.find("SEND THE FILE \n"), std::string::npos);
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(peer.requests()[0].rfind("POST /up HTTP/1.0\r\n", 0), 0u);
    // One unbroken match ties the file name to its part header, then to the unchanged file text,
    // then to the closing boundary with its two final dashes.
    EXPECT_NE(peer.requests()[0].find("filename=\"m.kyil\"\r\nContent-Type: text/plain\r\n\r\n<kyil/>\r\n--AaB03x--\r\n"),
              std::string::npos);
}

}  // namespace
