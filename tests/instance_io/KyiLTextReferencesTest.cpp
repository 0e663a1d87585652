// Texts holding markup characters: written as references, read back decoded,
// and malformed references refused where they stand.
#include "KyiLReaderTestSupport.h"
#include "support/KyXmlQuery.h"

#include "instance_io/KyiLWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace kyiltest;

namespace {

// The last text already looks like references, so its ampersands must be escaped once more: a
// writer that passed &amp; through would have it read back as a plain &.
const char* const kMarkupTexts[] = {"a&b", "x<y", "x>y", "say \"hi\"", "it's", "&amp; <&#38;> \"'"};

// One variable, constraint and objective, all named text, and a header
// holding it too.
void buildNamedInstance(KyInstance& instance, const std::string& text)
{
    // A failed ASSERT leaves this helper but not the calling test, and it needs a function
    // returning void. Each count is set before the element that fills its slot is added.
    ASSERT_TRUE(instance.setInstanceName(text));
    ASSERT_TRUE(instance.setInstanceDescription(text));
    ASSERT_TRUE(instance.setVariableNumber(1));
    ASSERT_TRUE(instance.addVariable(0, text, 0, 1, 'C'));
    ASSERT_TRUE(instance.setConstraintNumber(1));
    ASSERT_TRUE(instance.addConstraint(0, text, 0, 1, 0));
    ASSERT_TRUE(instance.setObjectiveNumber(1));
    // Objective indexes run down from -1, so this one is found in obj[0]. The null pointer gives
    // it no coefficients.
    ASSERT_TRUE(instance.addObjective(-1, text, "min", 0, 1, nullptr));
}

TEST(KyiLTextReferences, MarkupCharactersInTextsRoundTrip)
{
    for (const std::string text : kMarkupTexts) {
        for (const bool addWhiteSpace : {false, true}) {
            SCOPED_TRACE(text + (addWhiteSpace ? ", line breaks" : ""));
            KyInstance instance;
            buildNamedInstance(instance, text);
            KyiLWriter writer;
            writer.addWhiteSpace = addWhiteSpace;
            const std::string written = writer.writeKyiL(&instance);

            // An XML parser judges the text before our own reader does: a writer and a reader
            // sharing one mistake would still round trip with each other.
            const XmlQuery query(written);
            ASSERT_TRUE(query.wellFormed()) << written;
            EXPECT_EQ(query.first(anywhere("var/@name")), text);
            EXPECT_EQ(query.first(anywhere("con/@name")), text);
            EXPECT_EQ(query.first(anywhere("obj/@name")), text);
            EXPECT_EQ(query.first(anywhere("instanceHeader/name")), text);
            EXPECT_EQ(query.first(anywhere("instanceHeader/description")), text);

            ReadDocument read(written);
            ASSERT_NE(read.instance, nullptr);
            EXPECT_EQ(read.data().variables->var[0]->name, text);
            EXPECT_EQ(read.data().constraints->con[0]->name, text);
            EXPECT_EQ(read.data().objectives->obj[0]->name, text);
            EXPECT_EQ(read.instance->instanceHeader->name, text);
            EXPECT_EQ(read.instance->instanceHeader->description, text);
        }
    }
}

// Texts without markup characters are written as before: bytes unchanged,
// in double quotes.
TEST(KyiLTextReferences, PlainTextsAreWrittenUnchanged)
{
    KyInstance instance;
    // C3 A9 is the UTF-8 form of U+00E9. An XML parser turns a raw tab in an attribute into a
    // space, so a search for the bytes is what shows the tab was left as it stands.
    buildNamedInstance(instance, "x_1[2]\t\xC3\xA9");
    const std::string written = KyiLWriter().writeKyiL(&instance);
    // The blank after the closing quote belongs to the search: the name ends there and another
    // attribute follows, here the upper bound of 1.
    EXPECT_NE(written.find("<var name=\"x_1[2]\t\xC3\xA9\" "), std::string::npos) << written;
    EXPECT_NE(written.find("<name>x_1[2]\t\xC3\xA9</name>"), std::string::npos) << written;
}

// Every kind of reference, in the texts of the bulk sections and of the
// grammar part (number ids and types, stage names); those written again
// read to the same texts with an XML parser.
TEST(KyiLTextReferences, ReferencesAreDecoded)
{
    struct Case {
        const char* name;
        std::string references;
        std::string text;
    };
    // Decimal 65, hexadecimal 42 and 0067 with leading zeros give A, B and C; xe9 becomes two
    // UTF-8 bytes and x1F600 four. The last case pins a single pass: its first five characters
    // become one ampersand and the rest stays, where a second pass would leave a bare ampersand.
    const Case cases[] = {
        {"entities", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"decimal and hexadecimal", "&#65;&#x42;&#0067;&#xe9;&#x1F600;", "ABC\xC3\xA9\xF0\x9F\x98\x80"},
        {"amid text", "a &amp; b&#46;c", "a & b.c"},
        {"a reference of a reference", "&amp;amp;", "&amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& r = c.references;
        // The same references stand in element text, in double quotes and, for the objective name,
        // in single quotes; they hold no raw quote, so each form stays intact. Code 97 is the
        // letter a, which makes maxOrMin read as max.
        ReadDocument read("<kyil><instanceHeader><name>" + r + "</name></instanceHeader><instanceData>"
                          "<variables numberOfVariables=\"1\"><var name=\"" + r + "\"/></variables>"
                          "<objectives numberOfObjectives=\"1\"><obj maxOrMin=\"m&#97;x\" name='" + r +
                          "' numberOfObjCoef=\"0\"/></objectives>"
                          "<constraints numberOfConstraints=\"1\"><con name=\"" + r + "\"/></constraints>"
                          "<nonlinearExpressions numberOfNonlinearExpressions=\"1\"><nl idx=\"0\">"
                          "<number value=\"1\" type=\"" + r + "\" id=\"" + r + "\"/></nl></nonlinearExpressions>"
                          "<timeDomain><stages numberOfStages=\"1\"><stage name=\"" + r + "\">"
                          "<variables numberOfVariables=\"1\" startIdx=\"0\"/><constraints numberOfConstraints=\"1\" startIdx=\"0\"/>"
                          "<objectives numberOfObjectives=\"1\" startIdx=\"-1\"/></stage></stages></timeDomain>"
                          "</instanceData></kyil>");
        ASSERT_NE(read.instance, nullptr);
        EXPECT_EQ(read.instance->instanceHeader->name, c.text);
        EXPECT_EQ(read.data().variables->var[0]->name, c.text);
        EXPECT_EQ(read.data().objectives->obj[0]->name, c.text);
        EXPECT_EQ(read.data().objectives->obj[0]->maxOrMin, "max");
        EXPECT_EQ(read.data().constraints->con[0]->name, c.text);
        EXPECT_EQ(read.data().timeDomain->stages->stage[0]->name, c.text);
        // The id and type of the number are checked through the text written again, not in the
        // instance itself.
        const std::string written = KyiLWriter().writeKyiL(read.instance);
        const XmlQuery query(written);
        ASSERT_TRUE(query.wellFormed()) << written;
        EXPECT_EQ(query.first(anywhere("number/@id")), c.text);
        EXPECT_EQ(query.first(anywhere("number/@type")), c.text);
    }
}

TEST(KyiLTextReferences, MalformedReferencesAreRefused)
{
    // Header texts and the names in the bulk sections give the first message, the id of a number
    // gives the second.
    const std::string bulk = "malformed character reference in a text";
    const std::string grammar = "malformed character reference in an attribute text";
    const std::string nlStart = "<kyil><instanceData><constraints numberOfConstraints=\"1\"><con/></constraints>"
                                "<nonlinearExpressions numberOfNonlinearExpressions=\"1\">\n"
                                "<nl idx=\"0\"><number value=\"1\" id=\"";
    const std::string nlEnd = "\"/></nl></nonlinearExpressions></instanceData></kyil>";
    // The last field is the line of the reference, not of its element: a break inside the
    // objective name moves it to 2, while a break after the reference in the source text leaves it
    // at 1. Well-formed digits can still be refused: x110000 is one past the last code point, zero
    // is no XML character, and xD800 is the first surrogate.
    const FailureCase cases[] = {
        {"bare ampersand in a variable name",
         document("<variables numberOfVariables=\"1\">\n<var name=\"a & b\"/></variables>"), bulk, 2},
        {"unknown entity in a constraint name",
         document("<constraints numberOfConstraints=\"1\">\n\n<con name=\"&nbsp;\"/></constraints>"), bulk, 3},
        {"no semicolon in an objective name, after a line break in it",
         document("<objectives numberOfObjectives=\"1\"><obj name=\"a\n&amp\" numberOfObjCoef=\"0\"/></objectives>"),
         bulk, 2},
        {"empty decimal reference in a header text",
         "<kyil><instanceHeader>\n<name>&#;</name></instanceHeader><instanceData/></kyil>", bulk, 2},
        {"hexadecimal without digits in a header text, before a line break",
         "<kyil><instanceHeader><source>&#x;\n</source></instanceHeader><instanceData/></kyil>", bulk, 1},
        {"code point past U+10FFFF", nlStart + "&#x110000;" + nlEnd, grammar, 2},
        {"code point zero", nlStart + "&#0;" + nlEnd, grammar, 2},
        {"surrogate code point", nlStart + "&#xD800;" + nlEnd, grammar, 2},
        {"not a digit", nlStart + "&#1a;" + nlEnd, grammar, 2},
        {"after a line break in the id", nlStart + "a\n&x;" + nlEnd, grammar, 3},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

}  // namespace
