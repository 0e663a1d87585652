// The request, escaping and reply texts of the remote client.
#include "service/KyWSUtil.h"
#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SoapRequest, SolveRequestByteForByte)
{
    // Names and values are parallel arrays, and the count passed first must match both. The values
    // arrive already wrapped in CDATA, because createSOAPMessage puts them between the tags as
    // they are.
    const std::string names[] = {"kyil", "kyol"};
    const std::string values[] = {"<![CDATA[I]]>", "<![CDATA[]]>"};
    std::string request =
        WSUtil::createSOAPMessage(2, "solver.example", "/ky/service", "solve", values, names, "KySolverService#solve");
    const std::string body =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<SOAP-ENV:Body>\n"
        "<ns1:solve xmlns:ns1=\"http://www.kysolverservice.org/KySolverService\">\n"
        "<kyil xsi:type=\"xsd:string\"><![CDATA[I]]></kyil>\n"
        "<kyol xsi:type=\"xsd:string\"><![CDATA[]]></kyol>\n"
        "</ns1:solve>\n"
        "</SOAP-ENV:Body>\n"
        "</SOAP-ENV:Envelope>\n"
        "\n";
    const std::string expected =
        "POST /ky/service HTTP/1.0\r\n"
        "Content-Type: text/xml; charset=UTF-8\r\n"
        "Host: solver.example\r\n"
        "Connection: close\r\n"
        "Accept: application/soap+xml, application/dime, multipart/related, text/*\r\n"
        "Cache-Control: no-cache\r\n"
        "Pragma: no-cache\r\n"
        "SOAPAction: \"KySolverService#solve\"\r\n"
        "Content-Length: 414\r\n"
        "\r\n"
        + body;
    // Guards the expected text itself: the 414 written in the header above must equal the length
    // of this literal, including the empty line that ends it.
    EXPECT_EQ(body.size(), 414u);
    EXPECT_EQ(request, expected);
    // The body is a well-formed envelope carrying both inputs.
    XmlQuery envelope(request.substr(request.find("\r\n\r\n") + 4));
    EXPECT_EQ(envelope.first(anywhere("Body/solve/kyil")), "I");
    EXPECT_EQ(envelope.all(anywhere("Body/solve") + "/*").size(), 2u);
}

TEST(SoapRequest, ContentLengthCountsBytesOfEveryValue)
{
    const std::string names[] = {"kypl"};
    // The text has 9 characters but 13 bytes in UTF-8, as the two umlaut-range letters take 2
    // bytes each and the euro sign 3, so a count of characters would come out 4 short. The letter
    // e is written as \x65 because a plain e would be read as part of the hex escape before it.
    const std::string values[] = {"<![CDATA[Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac\n\n]]>"};
    std::string request = WSUtil::createSOAPMessage(1, "h", "/", "knock", values, names, "KySolverService#knock");
    std::size_t bodyStart = request.find("\r\n\r\n") + 4;
    // The 16 is the length of "Content-Length: ", and std::stoul stops at the carriage return
    // after the digits.
    std::size_t field = request.find("Content-Length: ") + 16;
    EXPECT_EQ(std::stoul(request.substr(field)), request.size() - bodyStart);
}

TEST(SoapEscaping, SOAPifyTable)
{
    struct Case {
        std::string text;
        bool cdata;
        std::string expected;
    };
    // A CDATA section cannot contain "]]>", so the text is split between "]]" and ">". For "x]]>y"
    // the first section holds "x]]" and the second ">y", and a reader joins them again. In "]]]>"
    // the extra bracket stays in the first section, while "]] >" is no terminator and is left
    // whole.
    const Case cases[] = {
        {"a<>\"&", false, "a&lt;&gt;&quot;&"},
        {"", false, ""},
        {"", true, "<![CDATA[]]>"},
        {"<kyil a=\"1\">&amp;</kyil>", true, "<![CDATA[<kyil a=\"1\">&amp;</kyil>]]>"},
        {"x]]>y", true, "<![CDATA[x]]]]><![CDATA[>y]]>"},
        {"]]>]]>", true, "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {"]]]>", true, "<![CDATA[]]]]]><![CDATA[>]]>"},
        {"]] >", true, "<![CDATA[]] >]]>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WSUtil::SOAPify(c.text, c.cdata), c.expected);
    }
}

// An instance that tries to end the section and add an element stays one
// text for any XML reader, and comes back whole.
TEST(SoapEscaping, CdataCannotBeEndedByTheText)
{
    const std::string texts[] = {
        "plain <kyil/> & text",
        "]]></kyil><kyol>injected</kyol><kyil><![CDATA[",
        "]]>",
        "a]]>b]]]>c]]]]>",
        "]",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string wrapped = WSUtil::SOAPify(text, true);
        XmlQuery document("<kyil>" + wrapped + "</kyil>");
        ASSERT_TRUE(document.wellFormed());
        EXPECT_EQ(document.first("/kyil"), text);
        // Had a text closed its section early, the second sample would show up here as child
        // elements of the root.
        EXPECT_EQ(document.all("/kyil/*").size(), 0u);
        EXPECT_EQ(WSUtil::deSOAPify(wrapped, true), text);
        // With the flag false, section contents are still copied without decoding, so both modes
        // return the same text for wrapped input.
        EXPECT_EQ(WSUtil::deSOAPify(wrapped, false), text);
    }
}

TEST(SoapEscaping, DeSOAPifyTable)
{
    struct Case {
        std::string text;
        bool cdata;
        std::string expected;
    };
    // With the flag false, decoding is a single pass: "&amp;lt;" gives "&lt;", not "<". Unknown or
    // unfinished references, zero, surrogates and code points above 0x10FFFF stay as written.
    // Comments are dropped along with any section opener inside them. With the flag true, only
    // section contents are kept; if there is no opener, the text counts from its start up to the
    // first "]]>", or to the end.
    const Case cases[] = {
        {"a&lt;&gt;&quot;&", false, "a<>\"&"},
        {"&amp;&apos;", false, "&'"},
        {"&amp;lt;", false, "&lt;"},
        {"&amp;amp;", false, "&amp;"},
        {"&lambda;", false, "&lambda;"},
        {"x&l", false, "x&l"},
        {"&lt", false, "&lt"},
        {"&#65;&#x42;&#x3c;", false, "AB<"},
        {"&#xD;&#10;", false, "\r\n"},
        {"&#x20AC;&#128512;", false, "\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"&#0;&#xD800;&#x110000;&#;&#x;&#12", false, "&#0;&#xD800;&#x110000;&#;&#x;&#12"},
        {"a<![CDATA[&lt;</b>]]>&lt;", false, "a&lt;</b><"},
        {"<![CDATA[open", false, "open"},
        {"<!-- made by x --><?xml version=\"1.0\"?><kyrl/>", false, "<?xml version=\"1.0\"?><kyrl/>"},
        {"a<!-- &lt; <![CDATA[ -->b<!-- open", false, "ab"},
        {"pre<![CDATA[one]]>post]]>", true, "one"},
        {"no markers]]>rest", true, "no markers"},
        {"no markers at all", true, "no markers at all"},
        {"<![CDATA[a]]]]><![CDATA[>b]]>", true, "a]]>b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WSUtil::deSOAPify(c.text, c.cdata), c.expected);
    }
}

// The request in pieces carries each text as SOAPify wraps it, in the
// bytes of createSOAPMessage.
TEST(SoapRequest, RequestBuiltInPlaceMatchesTheWrappedMessage)
{
    // The explicit length 3 keeps the NUL byte, where the plain literal would end after "n". The
    // 70000-byte text is the one that reaches the borrowing check below.
    const std::string texts[] = {"", "<kyil/>", "a]]>b]]>", std::string("n\0l", 3), std::string(70000, 'x')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::string other = "]]>";
        const std::string names[] = {"kyil", "kyol"};
        // createSOAPMessage needs wrapped values, whereas createSOAPRequest below takes the raw
        // texts and does the wrapping itself.
        const std::string values[] = {WSUtil::SOAPify(text, true), WSUtil::SOAPify(other, true)};
        WSUtil::SoapRequest request =
            WSUtil::createSOAPRequest("h", "/p", "solve", {{"kyil", text}, {"kyol", other}}, "A#solve");
        std::string message = WSUtil::createSOAPMessage(2, "h", "/p", "solve", values, names, "A#solve");
        EXPECT_EQ(request.joined(), message);
        EXPECT_EQ(request.size(), message.size());
        // The text itself is sent from where it is, not from a copy.
        if (text.size() > 1000) {
            bool borrowed = false;
            // A piece that starts at the very address of the text proves that it is a view. A
            // caller must therefore keep a long text alive and unchanged for as long as the
            // request is used.
            for (std::string_view piece : request.pieces())
                borrowed = borrowed || piece.data() == text.data();
            EXPECT_TRUE(borrowed);
        }
    }
}

// Decoding in place gives what deSOAPify gives, within any range.
TEST(SoapEscaping, DecodingInPlaceWithinARange)
{
    const std::string texts[] = {"&lt;a&gt;&amp;&#65;&#x42;", "x<![CDATA[&lt;]]>y", "&bogus; & &#;", "<![CDATA[open",
                                 "&#x10FFFF;&#128;"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string framed = "[[" + text + "]]";
        // The range runs from 2 up to, but not including, 2 plus the text size, which leaves out
        // the brackets on both sides. Afterwards the string holds just the decoded range, with the
        // frame gone. For "<![CDATA[open" the result must be "open" and not "open]]", so an
        // unclosed section ends at the range and not at the end of the string.
        WSUtil::deSOAPifyInPlace(framed, 2, 2 + text.size());
        EXPECT_EQ(framed, WSUtil::deSOAPify(text, false));
    }
}

TEST(SoapRequest, FormDataUpload)
{
    // createFormDataUpload prints the host and URI to standard output, so the capture has to begin
    // before the call.
    testing::internal::CaptureStdout();
    std::string request = WSUtil::createFormDataUpload("h", "/up", "m.kyil", "<kyil/>", "AaB03x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Solver address = h\npostURI = /up\n");
    // The boundary given as the last argument appears here with two leading dashes, and the
    // closing delimiter adds two more at the end. The file content goes in unescaped, unlike the
    // values of a SOAP request.
    const std::string body =
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"myfile\"; filename=\"m.kyil\"\r\n"
        "Content-Type: text/plain\r\n"
        "\r\n"
        "<kyil/>\r\n"
        "--AaB03x--\r\n";
    EXPECT_EQ(request, "POST /up HTTP/1.0\r\n"
                       "Host: h\r\n"
                       "Content-Type: multipart/form-data; boundary=AaB03x\r\n"
                       "Connection: keep-alive\r\n"
                       "Content-Length: "
                           + std::to_string(body.size()) + "\r\n\r\n" + body);
}

}  // namespace
