/*
 * Checks the XML text written for integer and double lists, file headers, basis statuses and
 * option enumerations. Lists come out as el elements, where mult gives the length of a run and
 * incr the step between its values, or as one base64 element. The whiteSpace flag adds line breaks
 * and the base64 flag picks the form. Structures omit header texts that are empty and basis lists
 * that are absent, while a list that exists but is empty still appears with its count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/KygLWriter.h"

namespace {

// A list that borrows the test's values.
template <typename List, typename Value>
struct Borrowed {
    // list points into storage, so storage must not be resized afterwards. Because storage is
    // declared first, it is destroyed after the list that borrows from it.
    explicit Borrowed(std::vector<Value> values) : storage(std::move(values))
    {
        list.ownsArrays = false;
        list.numberOfEl = static_cast<int>(storage.size());
        list.el = storage.data();
    }
    std::vector<Value> storage;
    List list;
};
using Ints = Borrowed<IntVector, int>;
using Doubles = Borrowed<DoubleVector, double>;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Two equal values already form a run, but a run with a step needs three. Runs are taken greedily
// from the left: 1, 2, 3, 5, 7, 9 gives 1 to 3 with step 1, then starts again at 5 with step 2. In
// 1, 1, 2, 3 the pair of ones is used up first, which leaves 2 and 3 too short for a step.
TEST(GlWriter, IntListRuns)
{
    struct Case {
        std::vector<int> values;
        bool whiteSpace;
        bool base64;
        const char* text;
    };
    // sizeOf is the byte size of one element. Three ints make 12 bytes and thus 16 base64
    // characters; a single int makes 4 bytes and 8 characters including padding. In the last row
    // the step from the minimum to 0 is 2147483648, which wraps to -2147483648, and adding it
    // again leads back to the minimum.
    const Case cases[] = {
        {{1, 2, 3, 4, 7, 7, 7, 9}, false, false, R"(<el mult="4" incr="1">1</el><el mult="3">7</el><el>9</el>)"},
        {{5, 3, 1}, false, false, R"(<el mult="3" incr="-2">5</el>)"},
        {{1, 2}, false, false, "<el>1</el><el>2</el>"},
        {{3, 3}, false, false, R"(<el mult="2">3</el>)"},
        {{1, 2, 3, 3}, false, false, R"(<el mult="3" incr="1">1</el><el>3</el>)"},
        {{1, 1, 2, 3}, false, false, R"(<el mult="2">1</el><el>2</el><el>3</el>)"},
        {{1, 2, 3, 5, 7, 9}, false, false, R"(<el mult="3" incr="1">1</el><el mult="3" incr="2">5</el>)"},
        {{1, 2, 4}, false, false, "<el>1</el><el>2</el><el>4</el>"},
        {{-4, -4, -4}, true, false, "<el mult=\"3\">-4</el>\n"},
        {{4}, true, false, "<el>4</el>\n"},
        {{1, 5}, true, false, "<el>1</el>\n<el>5</el>\n"},
        {{}, true, false, ""},
        {{}, true, true, ""},
        {{1, 2, 3}, false, true, R"(<base64BinaryData sizeOf="4">AQAAAAIAAAADAAAA</base64BinaryData>)"},
        {{0}, true, true, "<base64BinaryData sizeOf=\"4\">AAAAAA==</base64BinaryData>\n"},
        // Steps are taken in wrapping 32-bit arithmetic, as a reader adds them.
        {{kMax - 1, kMax, kMin}, false, false, R"(<el mult="3" incr="1">2147483646</el>)"},
        {{kMin, 0, kMin}, false, false, R"(<el mult="3" incr="-2147483648">-2147483648</el>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Ints ints(c.values);
        EXPECT_EQ(writeIntVectorData(&ints.list, c.whiteSpace, c.base64), c.text);
    }
}

// A negative count is treated like an empty list.
TEST(GlWriter, NegativeCountWritesNothing)
{
    IntVector list;
    list.numberOfEl = -2;
    EXPECT_EQ(writeIntVectorData(&list, false, false), "");
}

// Doubles are joined when equal, but not by step, so 1, 2, 3 stays three elements. Since 0 equals
// -0 they form one run, written with the sign of its first value, while NaN equals nothing and is
// repeated in full.
TEST(GlWriter, DoubleListRuns)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> values;
        bool base64;
        const char* text;
    };
    const Case cases[] = {
        {{0.5, 0.5, 1}, false, R"(<el mult="2">.5</el><el>1</el>)"},
        {{1, 2, 3}, false, "<el>1</el><el>2</el><el>3</el>"},
        {{0.0, -0.0}, false, R"(<el mult="2">0</el>)"},
        {{-0.0, 0.0}, false, R"(<el mult="2">-0</el>)"},
        {{nan, nan, 1e5}, false, "<el>NaN</el><el>NaN</el><el>1.e5</el>"},
        {{std::numeric_limits<double>::max()}, false, "<el>INF</el>"},
        {{1.0}, true, R"(<base64BinaryData sizeOf="8">AAAAAAAA8D8=</base64BinaryData>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Doubles doubles(c.values);
        EXPECT_EQ(writeDblVectorData(&doubles.list, false, c.base64), c.text);
    }
}

TEST(GlWriter, GeneralFileHeader)
{
    GeneralFileHeader header;
    EXPECT_EQ(writeGeneralFileHeader(&header, true), "");
    header.name = "x";
    header.licence = "y";
    EXPECT_EQ(writeGeneralFileHeader(&header, true), "<name>x</name>\n<licence>y</licence>\n");
    // In element text the ampersand and angle brackets are escaped, and both kinds of quote stay
    // as they are.
    header.setHeader("a<b", "s&", "d>\"'", "f", "l");
    EXPECT_EQ(writeGeneralFileHeader(&header, false),
              "<name>a&lt;b</name><source>s&amp;</source><description>d&gt;\"'</description><fileCreator>f</fileCreator>"
              "<licence>l</licence>");
}

TEST(GlWriter, BasisStatus)
{
    BasisStatus bs;
    EXPECT_EQ(writeBasisStatus(&bs, true, false), "");
    const int upper[] = {2, 3, 4};
    bs.setIntVector(3, upper, 3);
    EXPECT_EQ(writeBasisStatus(&bs, false, false), R"(<atUpper numberOfEl="3"><el mult="3" incr="1">2</el></atUpper>)");
    // The unknown list is created before basic, yet basic is written first: the output follows the
    // status order, not the order of creation. With base64 on, the empty list gets no base64
    // element inside it.
    bs.setIntVector(6, nullptr, 0);
    bs.addIdx(1, 0);
    EXPECT_EQ(writeBasisStatus(&bs, true, false),
              "<basic numberOfEl=\"1\">\n<el>0</el>\n</basic>\n"
              "<atUpper numberOfEl=\"3\">\n<el mult=\"3\" incr=\"1\">2</el>\n</atUpper>\n"
              "<unknown numberOfEl=\"0\">\n</unknown>\n");
    EXPECT_EQ(writeBasisStatus(&bs, false, true),
              R"(<basic numberOfEl="1"><base64BinaryData sizeOf="4">AAAAAA==</base64BinaryData></basic>)"
              R"(<atUpper numberOfEl="3"><base64BinaryData sizeOf="4">AgAAAAMAAAAEAAAA</base64BinaryData></atUpper>)"
              R"(<unknown numberOfEl="0"></unknown>)");
}

// The count is written even when it is 0, whereas an empty value or description drops its
// attribute. Line breaks follow the el elements but not the enumeration's own tags.
TEST(GlWriter, OtherOptionEnumeration)
{
    OtherOptionEnumeration e;
    EXPECT_EQ(writeOtherOptionEnumeration(&e, true, false), R"(<enumeration numberOfEl="0" ></enumeration>)");
    const int indexes[] = {0, 3};
    e.setOtherOptionEnumeration("a", "", indexes, 2);
    EXPECT_EQ(writeOtherOptionEnumeration(&e, false, false),
              R"(<enumeration numberOfEl="2" value="a" ><el>0</el><el>3</el></enumeration>)");
    e.description = "d";
    EXPECT_EQ(writeOtherOptionEnumeration(&e, true, false),
              "<enumeration numberOfEl=\"2\" value=\"a\" description=\"d\" ><el>0</el>\n<el>3</el>\n</enumeration>");
    // In attributes the double quote must be escaped as well, because it would end the value; the
    // apostrophe may stay.
    e.value = "a&\"b";
    e.description = "<d'>";
    EXPECT_EQ(writeOtherOptionEnumeration(&e, false, false),
              "<enumeration numberOfEl=\"2\" value=\"a&amp;&quot;b\" description=\"&lt;d'&gt;\" ><el>0</el><el>3</el>"
              "</enumeration>");
}

}  // namespace
