// Texts holding markup characters: written as references, read back decoded,
// and malformed references refused where they stand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/KyXmlQuery.h"
#include "foundation/KyErrorClass.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "option/KyoLWriter.h"

namespace {

// The option the reader makes of text, its echo kept off the test output;
// the failure text in refusal when it refuses.
struct Read {
    // The option is used through a bare pointer after the constructor has returned, and nothing
    // here deletes it, so the reader that made it is kept alive beside it.
    KyoLReader reader;
    KyOption* option = nullptr;
    std::string refusal;

    // The read happens during construction, so a test has just two outcomes to look at: a non-null
    // option with an empty refusal, or a null option with the error text. When readKyoL throws,
    // the assignment never completes and option keeps its initial null.
    explicit Read(const std::string& text)
    {
        testing::internal::CaptureStdout();
        try {
            option = reader.readKyoL(text);
        } catch (const ErrorClass& e) {
            refusal = e.message;
        }
        // Text still buffered in stdio has to reach the capture before the capture ends, or it
        // would turn up later on the real output. Both the normal and the refused path come
        // through here, because googletest permits one stdout capture at a time.
        std::fflush(stdout);
        testing::internal::GetCapturedStdout();
    }
};

// Each case sends the same raw characters through setters, writer and reader, and expects them
// back unchanged in element content as well as in attribute values.
TEST(KyoLTextReferences, MarkupCharactersInTextsRoundTrip)
{
    struct Case {
        std::string elementText;    // job ID and service address
        std::string attributeText;  // solver option and header texts
    };
    // Texts that already look like references are plain data here. The job ID &amp; has to be
    // written as &amp;amp; so that one decoding gives back the five characters; a writer that left
    // it alone would read back as a single ampersand. Quotes appear in the second column, where
    // they could end an attribute value too early.
    const Case cases[] = {
        {"a&b", "a&b"},
        {"x<y", "x<y"},
        {"x>y", "x>y"},
        {"&amp;", "say \"hi\""},
        {"&#38;<&>", "it's"},
        {"a&lt;b", "&amp; <&#38;> \"'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elementText + " | " + c.attributeText);
        KyOption option;
        ASSERT_TRUE(option.setJobID(c.elementText));
        ASSERT_TRUE(option.setServiceURI("http://h/s&b=" + c.elementText));
        // The first and third header texts carry the case and are read back below as file name and
        // file description; the others are fixed filler.
        ASSERT_TRUE(option.setOptionHeader(c.attributeText, "s", c.attributeText, "me", "free"));
        ASSERT_TRUE(option.setAnotherSolverOption(c.attributeText, c.attributeText, "cbc", "cat", "string",
                                                  c.attributeText));
        const std::string written = KyoLWriter().writeKyoL(&option);

        // The text is checked through XmlQuery before KyoLReader sees it, so that a writer mistake
        // which the reader happens to undo does not pass as a clean round trip.
        const XmlQuery query(written);
        ASSERT_TRUE(query.wellFormed()) << written;
        EXPECT_EQ(query.first(anywhere("general/jobID")), c.elementText);
        EXPECT_EQ(query.first(anywhere("optionHeader/name")), c.attributeText);
        EXPECT_EQ(query.first(anywhere("solverOption/@value")), c.attributeText);

        Read read(written);
        // The assertion leaves the test on a refusal, before the null option is dereferenced
        // below, and shows the reader's reason.
        ASSERT_NE(read.option, nullptr) << read.refusal;
        EXPECT_EQ(read.option->getJobID(), c.elementText);
        EXPECT_EQ(read.option->getServiceURI(), "http://h/s&b=" + c.elementText);
        EXPECT_EQ(read.option->getFileName(), c.attributeText);
        EXPECT_EQ(read.option->getFileDescription(), c.attributeText);
        const SolverOption* solverOption = read.option->getAllSolverOptions()[0];
        EXPECT_EQ(solverOption->name, c.attributeText);
        EXPECT_EQ(solverOption->value, c.attributeText);
        EXPECT_EQ(solverOption->description, c.attributeText);
    }
}

TEST(KyoLTextReferences, ReferencesAreDecoded)
{
    // The input mixes the five named references with decimal and hexadecimal ones, in upper and
    // lower case digits. For instance &#x3C; and &#65; in the job ID become the characters < and
    // A, and &#10; in the name becomes a real line break.
    const Read read(R"kyol(<kyol><optionHeader><name>a &amp; b&#10;c</name></optionHeader>
<general><jobID>j&#x3C;1&gt;&#65;</jobID></general>
<optimization><solverOptions numberOfSolverOptions="1">
<solverOption name="n&quot;" value='&apos;&#xe9;&#x1F600;&lt;' numberOfItems="1"><item>&amp;amp;</item></solverOption>
</solverOptions></optimization></kyol>)kyol");
    ASSERT_NE(read.option, nullptr) << read.refusal;
    EXPECT_EQ(read.option->getFileName(), "a & b\nc");
    EXPECT_EQ(read.option->getJobID(), "j<1>A");
    const SolverOption* solverOption = read.option->getAllSolverOptions()[0];
    EXPECT_EQ(solverOption->name, "n\"");
    // Code points beyond ASCII come back as UTF-8: U+00E9 takes the two bytes C3 A9 and U+1F600
    // the four bytes F0 9F 98 80.
    EXPECT_EQ(solverOption->value, "'\xC3\xA9\xF0\x9F\x98\x80<");
    ASSERT_EQ(solverOption->numberOfItems, 1);
    // Decoding happens once. The item &amp;amp; yields &amp; and the result is not decoded again
    // into a bare ampersand.
    EXPECT_EQ(solverOption->item[0], "&amp;");
}

TEST(KyoLTextReferences, MalformedReferencesAreRefused)
{
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"bare ampersand in a job ID", "<kyol><general>\n<jobID>a&b</jobID></general></kyol>", 2},
        {"unknown entity in an attribute",
         "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\">\n\n"
         "<solverOption name=\"&nbsp;\"/></solverOptions></optimization></kyol>",
         3},
        {"no semicolon in a header text, after a line break in it",
         "<kyol><optionHeader><name>a\n&amp</name></optionHeader></kyol>", 2},
        {"code point past U+10FFFF", "<kyol><general><jobID>&#x110000;</jobID></general></kyol>", 1},
        {"code point zero", "<kyol><general><jobID>&#0;</jobID></general></kyol>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read(c.text);
        EXPECT_EQ(read.option, nullptr);
        EXPECT_NE(read.refusal.find("malformed character reference"), std::string::npos) << read.refusal;
        // The line break after the number is part of the search, so an expected 1 is not satisfied
        // by a reported 10 or 12.
        EXPECT_NE(read.refusal.find("See line number: " + std::to_string(c.line) + "\n"), std::string::npos)
            << read.refusal;
    }
}

// A malformed reference inside a password is refused without showing it.
TEST(KyoLTextReferences, PasswordStaysOutOfTheRefusal)
{
    const Read read("<kyol><general><password>s3cr&t</password></general></kyol>");
    EXPECT_EQ(read.option, nullptr);
    EXPECT_NE(read.refusal.find("malformed character reference"), std::string::npos) << read.refusal;
    // Neither the characters before the ampersand nor those from it onwards may appear, since
    // quoting the bad reference alone would already give away part of the password.
    EXPECT_EQ(read.refusal.find("s3cr"), std::string::npos) << read.refusal;
    EXPECT_EQ(read.refusal.find("&t"), std::string::npos) << read.refusal;
}

}  // namespace
