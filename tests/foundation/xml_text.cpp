/*
 * Checks how text is made fit for XML and how references in it are read back. Escaping replaces a
 * chosen set of markup characters, carrying replaces a character XML cannot hold, and decoding
 * turns references into UTF-8 or points at the first malformed one.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/KyXmlText.h"

namespace {

TEST(XmlText, EachSetEscapesItsMarkupCharacters)
{
    // Byte 01 is not an XML 1.0 character, while C3 A9 is one two-byte UTF-8 character that must
    // stay whole.
    const std::string text = "a&b<c>d\"e'f\t\x01\xC3\xA9";
    EXPECT_EQ(xmlEscaped(text, XmlEscapes::text), "a&amp;b&lt;c&gt;d\"e'f\t\x01\xC3\xA9");
    EXPECT_EQ(xmlEscaped(text, XmlEscapes::attribute), "a&amp;b&lt;c&gt;d&quot;e'f\t\x01\xC3\xA9");
    EXPECT_EQ(xmlEscaped(text, XmlEscapes::all), "a&amp;b&lt;c&gt;d&quot;e&apos;f\t\x01\xC3\xA9");
    // EF BF BD is U+FFFD in UTF-8 and stands in for byte 01; the tab is allowed and stays.
    EXPECT_EQ(xmlCarriableText(text), "a&b<c>d\"e'f\t\xEF\xBF\xBD\xC3\xA9");
    std::string carried;
    appendXmlCarriedAndEscaped(carried, text);
    EXPECT_EQ(carried, "a&amp;b&lt;c&gt;d&quot;e&apos;f\t\xEF\xBF\xBD\xC3\xA9");
}

// Decoded texts, and the position of the first malformed reference (-1
// when the text decodes).
TEST(XmlText, DecodesReferencesAndFindsTheMalformedOne)
{
    struct Case {
        std::string text;
        std::string decoded;
        int malformedAt;
    };
    // 10FFFF hex is 1114111, the last code point, so 1114112 is refused. Decoding runs once:
    // "&amp;amp;" becomes "&amp;".
    const Case cases[] = {
        {"plain", "plain", -1},
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'", -1},
        {"&#x10FFFF;&#1114111;", "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF", -1},
        {"&#x7F;&#x80;&#x7FF;&#x800;&#xFFFD;&#x10000;", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xF0\x90\x80\x80", -1},
        {"&#0000000000000000000000065;", "A", -1},
        {"&#9;&#10;&#13;", "\t\n\r", -1},
        {"x&amp;amp;", "x&amp;", -1},
        {"ok &amp; &", "", 9},
        {"&AMP;", "", 0},
        {"a&ampb;", "", 1},
        {"&#x;", "", 0},
        {"&#;", "", 0},
        {"&#-1;", "", 0},
        {"&#x110000;", "", 0},
        {"&#1114112;", "", 0},
        {"&#99999999999999999999;", "", 0},
        {"&#xFFFE;", "", 0},
        {"&#xDFFF;", "", 0},
        {"&#8;", "", 0},
        {"&#x41", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        // Null means success; otherwise the result points into the given text, and the difference
        // is the position.
        const char* bad = assignXmlDecoded(out, c.text.data(), c.text.data() + c.text.size());
        EXPECT_EQ(bad ? static_cast<int>(bad - c.text.data()) : -1, c.malformedAt);
        if (c.malformedAt < 0) {
            EXPECT_EQ(out, c.decoded);
        }
    }
}

}  // namespace
