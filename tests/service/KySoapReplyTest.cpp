// The service's answer read from a whole HTTP reply: only the return
// element in the SOAP body counts, and everything else says why it failed.
#include "service/KySoapReply.h"
#include "support/KyRawPeer.h"
#include "support/KyThrownText.h"
#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Feeds SOAP envelopes and whole HTTP replies, built in memory, to the two stages of reading a
// service answer. findSoapAnswer works on an envelope alone and reports a kind, a nil flag and a
// range of offsets into that text. soapAnswerOf takes the full reply, status line and framing
// included, and yields either the decoded text or an error document. The tables drive both stages
// through accepted and refused input, and the last test covers broken framing, where soapAnswerOf
// throws instead. No socket is opened: RawPeer serves here just to build text.
const char* const kNoAnswer = "we had a problem contacting the server which we cannot figure out -- check address of server";
// The decoded faultstring follows this prefix directly, so the trailing space belongs to the
// expected message.
const std::string kFault = "There was a communication problem with server, SOAP error message: ";

// The headers argument goes straight in front of Content-Length, so each line in it must bring its
// own CRLF. The length counts body alone; text a case appends to the result therefore lies beyond
// the announced body and must not be read as an answer.
std::string ok(const std::string& headers, const std::string& body)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Chunk sizes are written in hexadecimal without a prefix, so 26 gives "1a". A 64-bit size needs
// at most 16 digits and the terminator, which leaves room in the buffer.
std::string hex(std::size_t size)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%zx", size);
    return digits;
}

// The path starts at kyrl, so a message element in some other kind of document does not satisfy
// the check.
std::string messageOf(const std::string& document)
{
    return XmlQuery(document).first(anywhere("kyrl/general/message"));
}

// The raw content of the return element, or of the faultstring.
TEST(SoapBody, WhereTheAnswerIs)
{
    using Kind = SoapAnswer::Kind;
    // Opens the envelope without closing it; each case that starts with env has to end with the
    // matching s:Envelope tag. The xsi and i prefixes used by the nil cases are not declared here,
    // so the finder must accept them unbound.
    const std::string env = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    // The content is the raw slice, with entities and CDATA marks still in place, because decoding
    // belongs to the later stage. Content is not compared for Kind::none, but nil is checked for
    // every kind.
    struct Case {
        const char* name;
        std::string envelope;
        std::string method;
        Kind kind;
        std::string content;
        bool nil;
    };
    // Several rows rule out a plain text search. In the single-quote row the quoted '>' must not
    // end the tag, or the nil attribute after it would be missed. In the CDATA row the end tag
    // inside the section is character data. In the fault row a solveReturn within the detail must
    // lose to the fault itself.
    const Case cases[] = {
        {"plain", RawPeer::answerEnvelope("solve", "42"), "solve", Kind::answer, "42", false},
        {"any prefix", env + "<s:Body><m:solveResponse xmlns:m=\"u\"><m:solveReturn>7</m:solveReturn></m:solveResponse>"
                              "</s:Body></s:Envelope>", "solve", Kind::answer, "7", false},
        {"no prefix", "<Envelope><Body><r><solveReturn>x</solveReturn></r></Body></Envelope>", "solve", Kind::answer, "x", false},
        {"escaped content kept raw", RawPeer::answerEnvelope("solve", "&lt;kyrl/&gt;"), "solve", Kind::answer, "&lt;kyrl/&gt;",
         false},
        {"CDATA kept whole", RawPeer::answerEnvelope("retrieve", "<![CDATA[<kyrl></kyrl>]]>"), "retrieve", Kind::answer,
         "<![CDATA[<kyrl></kyrl>]]>", false},
        {"CDATA with an end tag", RawPeer::answerEnvelope("kill", "a<![CDATA[</x>]]>b"), "kill", Kind::answer,
         "a<![CDATA[</x>]]>b", false},
        {"nested elements", RawPeer::answerEnvelope("knock", "<a><b/></a>t"), "knock", Kind::answer, "<a><b/></a>t", false},
        {"self-closed", "<Envelope><Body><r><solveReturn/></r></Body></Envelope>", "solve", Kind::answer, "", false},
        {"empty", RawPeer::answerEnvelope("solve", ""), "solve", Kind::answer, "", false},
        {"nil", env + "<s:Body><r><solveReturn xsi:nil=\"true\"/></r></s:Body></s:Envelope>", "solve", Kind::answer, "", true},
        {"nil in single quotes", env + "<s:Body><r><solveReturn a='>' i:nil='1'></solveReturn></r></s:Body></s:Envelope>", "solve",
         Kind::answer, "", true},
        {"header passed over", env + "<s:Header><solveReturn>FROM-HEADER</solveReturn></s:Header><s:Body><r>"
                                     "<solveReturn>B</solveReturn></r></s:Body></s:Envelope>", "solve", Kind::answer, "B", false},
        {"comment passed over", env + "<s:Body><!-- <solveReturn>C</solveReturn> --><r><solveReturn>B</solveReturn></r>"
                                      "</s:Body></s:Envelope>", "solve", Kind::answer, "B", false},
        {"name in a namespace URI", env + "<s:Body><r xmlns:a=\"urn:<solveReturn>U</solveReturn>\"></r></s:Body>"
                                          "</s:Envelope>", "solve", Kind::none, "", false},
        {"name as a prefix of another", RawPeer::answerEnvelope("solveX", "no") , "solve", Kind::none, "", false},
        {"another method", RawPeer::answerEnvelope("retrieve", "x"), "solve", Kind::none, "", false},
        {"after the body", env + "<s:Body><r/></s:Body><r><solveReturn>A</solveReturn></r></s:Envelope>", "solve", Kind::none, "",
         false},
        {"not an envelope", "<r><solveReturn>42</solveReturn></r>", "solve", Kind::none, "", false},
        {"truncated", "<Envelope><Body><r><solveReturn>&lt;kyrl", "solve", Kind::none, "", false},
        {"truncated CDATA", "<Envelope><Body><r><solveReturn><![CDATA[<kyrl></kyrl>", "solve", Kind::none, "", false},
        {"truncated tag", "<Envelope><Body><r><solveReturn", "solve", Kind::none, "", false},
        {"fault", RawPeer::envelope("<s:Fault><faultcode>c</faultcode><faultstring>no job</faultstring><detail>"
                                    "<solveReturn>D</solveReturn></detail></s:Fault>"), "solve", Kind::fault, "no job", false},
        {"fault without faultstring", RawPeer::envelope("<Fault><detail/></Fault>"), "solve", Kind::fault, "", false},
        {"SOAP 1.2 fault", RawPeer::envelope("<e:Fault><e:Code><e:Value>e:Receiver</e:Value></e:Code><e:Reason>"
                                             "<e:Text xml:lang=\"en\">no job</e:Text></e:Reason></e:Fault>"),
         "solve", Kind::fault, "no job", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoapAnswer found = findSoapAnswer(c.envelope, c.method);
        // The casts make a failed comparison print the kinds as plain numbers.
        EXPECT_EQ(static_cast<int>(found.kind), static_cast<int>(c.kind));
        // Offsets are read just where something should be found, since substr throws when its
        // start lies past the end of the envelope.
        if (c.kind != Kind::none) {
            // The range is half open. In the "no prefix" row the tags before the content take 10 +
            // 6 + 3 + 13 = 32 characters, so begin is 32, end is 33 and the slice is "x".
            EXPECT_EQ(c.envelope.substr(found.begin, found.end - found.begin), c.content);
        }
        EXPECT_EQ(found.nil, c.nil);
    }
}

// What a whole reply gives: the decoded answer, or an error document whose
// message names the status, the fault or the missing answer.
TEST(SoapReply, AnswerOrErrorFromAWholeReply)
{
    // A complete, readable answer. The rows for status 302 and for 500 without a fault carry it
    // too, so their errors can come from the status alone and not from a missing return element.
    const std::string answer = RawPeer::answerEnvelope("solve", "&lt;kyrl/&gt;");
    const std::string status302 = "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nContent-Length: "
                                  + std::to_string(answer.size()) + "\r\n\r\n" + answer;
    // The message selects the branch below: an empty one means success and makes answer count,
    // while any other text means an error document.
    struct Case {
        const char* name;
        std::string reply;
        std::string answer;    // expected when the message is empty
        std::string message;
    };
    // A fault is reported ahead of the HTTP status, as the row under 500 shows, while a 500
    // without a fault reports the status even though its body holds an answer. The 404 row has no
    // reason phrase, so its message must end at the number with no trailing space.
    const Case cases[] = {
        {"answer", ok("", answer), "<kyrl/>", ""},
        {"answer in a header line only",
         ok("X-Debug: <solveReturn>FROM-HEADER</solveReturn>\r\n", RawPeer::envelope("<r/>")), "", kNoAnswer},
        {"header line before the answer", ok("X-Debug: <solveReturn>FROM-HEADER</x>\r\n", answer), "<kyrl/>", ""},
        {"answer after the body", ok("", RawPeer::envelope("<r/>")) + RawPeer::answerEnvelope("solve", "LATE"), "",
         kNoAnswer},
        {"answer in a fault's detail",
         ok("", RawPeer::envelope("<F:Fault xmlns:F=\"e\"><faultstring>bad &lt;kyil&gt; &amp; b</faultstring><detail>"
                                  "<solveReturn>D</solveReturn></detail></F:Fault>")),
         "", kFault + "bad <kyil> & b"},
        {"fault under 500", RawPeer::soapFault("no such job"), "", kFault + "no such job"},
        {"status 500 without a fault",
         "HTTP/1.1 500 Internal Server Error\r\nContent-Length: " + std::to_string(answer.size()) + "\r\n\r\n" + answer,
         "", "the service answered with HTTP status 500 Internal Server Error"},
        {"status 302", status302, "", "the service answered with HTTP status 302 Found"},
        {"status 404 without a reason", "HTTP/1.0 404\r\n\r\n<html>no</html>", "",
         "the service answered with HTTP status 404"},
        {"no Content-Length: the body runs to the end", "HTTP/1.0 200 OK\r\n\r\n" + answer, "<kyrl/>", ""},
        {"LF line ends", "HTTP/1.0 200 OK\nContent-Length: " + std::to_string(answer.size()) + "\n\n" + answer,
         "<kyrl/>", ""},
        {"one chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + hex(answer.size()) + "\r\n" + answer
                          + "\r\n0\r\n\r\n", "<kyrl/>", ""},
        {"not HTTP", answer, "", kNoAnswer},
        {"empty", "", "", kNoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        // The return value tells the two outcomes apart, because got is filled in both: with the
        // decoded answer on true, with the error document on false.
        bool answered = soapAnswerOf(c.reply, "solve", got);
        EXPECT_EQ(answered, c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(got, c.answer);
        } else {
            // The type is checked as well as the message, so a document that carries the right
            // text without being marked as an error still fails.
            EXPECT_EQ(XmlQuery(got).first(anywhere("kyrl/general/generalStatus/@type")), "error");
            EXPECT_EQ(messageOf(got), c.message);
        }
    }
}

// A chunked body is joined before the envelope is read; chunk-size lines
// never reach the answer.
TEST(SoapReply, ChunkedAnswer)
{
    // The CDATA opener alone has 9 characters and cannot fit in one 7-byte chunk, so the answer
    // can be recognised only after the chunks are joined.
    const std::string body = RawPeer::answerEnvelope("retrieve", "<![CDATA[<kyrl>r</kyrl>]]>");
    std::string chunked;
    // Every size line says 7, so the last piece is padded with spaces to match: if 3 bytes remain,
    // 7 - 3 = 4 spaces follow. The padding comes after the envelope's end tag and does not touch
    // the answer. The first size line also carries a quoted extension, which the reader has to
    // skip.
    for (std::size_t at = 0; at < body.size(); at += 7)
        chunked += (at == 0 ? "7;name=\"v\"\r\n" : "7\r\n") + body.substr(at, 7) + std::string(7 - std::min<std::size_t>(7, body.size() - at), ' ') + "\r\n";
    // The zero-size chunk ends the body, and the trailer line after it needs its own blank line to
    // end the message.
    std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked + "0\r\nX-Trailer: t\r\n\r\n";
    std::string got;
    EXPECT_TRUE(soapAnswerOf(reply, "retrieve", got));
    EXPECT_EQ(got, "<kyrl>r</kyrl>");
}

// These replies raise an exception, unlike a bad status or a fault, which come back as error
// documents.
TEST(SoapReply, BrokenFramingIsAFailure)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string failure;
    };
    // A valid answer, so the rows that include it show that bad framing wins even when the text
    // could be read.
    const std::string body = RawPeer::answerEnvelope("solve", "x");
    // The oversized header holds 1 << 20 = 1048576 filler characters after 25 others, making
    // 1048601 bytes with no blank line, so it passes the bound before any end is found. "zz" fails
    // because neither character is a hexadecimal digit.
    const Case cases[] = {
        {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9999\r\n\r\n" + body,
         "the service's reply ended after " + std::to_string(body.size()) + " of the 9999 body bytes its header announced"},
        {"header cut short", "HTTP/1.1 200 OK\r\nContent-Len", "the service's reply ended within its header"},
        {"header beyond its bound", "HTTP/1.1 200 OK\r\nX-Many: " + std::string(1 << 20, 'x'),
         "the service's reply has a header longer than 1048576 bytes"},
        {"malformed chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" + body,
         "the service's reply has a malformed chunked body"},
        {"missing last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         "the service's reply ended before its last chunk"},
        {"bad Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n" + body,
         "the service's reply names a Content-Length that is not a number: -1"},
        {"other transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n" + body,
         "the service's reply uses a transfer coding this client cannot read: gzip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        // Only the exception text is compared; got has no checked value once the call throws.
        EXPECT_EQ(thrownText([&] { soapAnswerOf(c.reply, "solve", got); }), c.failure);
    }
}

}  // namespace
