/*
 * Builds KyResult objects through their setters, has KyrLWriter turn them into text and checks
 * that text in two ways. Exact comparisons go through body, which cuts away the prolog and the
 * root tags, while structural checks parse the text again with libxml2 through problems and read
 * values back with XmlQuery. The table tests run a build function on a fresh result and trace a
 * failure by the case name. In the builders a count call comes before the calls that fill entries
 * by index, because the count sizes the list those indices refer to.
 */
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/KyXmlQuery.h"
#include "result/KyResult.h"
#include "result/KyrLWriter.h"

namespace {

// Uses a new writer for each call, so no test that goes through here can depend on what an earlier
// document left behind. Reuse of one writer is tested separately at the end.
std::string write(KyResult& result)
{
    KyrLWriter writer;
    return writer.writeKyrL(&result);
}

// Splits at line feeds and drops them. A final line feed adds no empty last entry, so "a\nb\n"
// gives two lines, but blank lines in the middle are kept as empty strings. Empty text gives an
// empty vector.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(begin, end - begin));
        // When the last line has no line feed, end is the text size and begin lands one past it,
        // which still ends the loop.
        begin = end + 1;
    }
    return out;
}

// The document between the root start tag line and the root end tag.
std::string body(const std::string& document)
{
    // The first match is the root start tag, because the prolog ends in "?>" instead. Later tags
    // such as the one of variables also end in a space, a bracket and a line feed, so searching
    // from the back would cut in the wrong place.
    const std::size_t rootEnd = document.find(" >\n");
    const std::string end = "</kyrl>\n";
    // The size test has to come before the compare: the subtraction is unsigned and would wrap for
    // a text shorter than the end tag. The marker text returned on failure contains no line feed
    // and equals none of the expected bodies, so a broken frame fails the comparison visibly.
    if (rootEnd == std::string::npos || document.size() < end.size() ||
        document.compare(document.size() - end.size(), end.size(), end) != 0)
        return "<not a document>";
    // Skips the three characters matched above. For a new result this is exactly where the end tag
    // starts, so the length comes out as zero and the body is the empty string.
    const std::size_t begin = rootEnd + 3;
    return document.substr(begin, document.size() - end.size() - begin);
}

// Attributes that count child elements, and the children they count.
const std::map<std::string, std::string> kCountedChildren = {
    {"numberOfSubstatuses", "substatus"},
    {"numberOfOtherResults", "other"},
    {"numberOfTimes", "time"},
    {"numberOfSolutions", "solution"},
    {"numberOfVar", "var"},
    {"numberOfObj", "obj"},
    {"numberOfCon", "con"},
    {"numberOfOtherVariableResults", "other"},
    {"numberOfOtherObjectiveResults", "other"},
    {"numberOfOtherConstraintResults", "other"},
    {"numberOfEnumerations", "enumeration"},
    {"numberOfItems", "item"},
    {"numberOfSolverOutputs", "solverOutput"},
    {"numberOfOtherSolutionResults", "otherSolutionResult"},
};

// Walks a sibling list and goes down into the children of each element, appending one line per
// mismatch. Passing the root therefore covers the whole tree, and the same vector collects the
// findings from every depth.
void collectCountMismatches(xmlNode* node, std::vector<std::string>& mismatches)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        for (xmlAttr* a = n->properties; a; a = a->next) {
            const auto counted = kCountedChildren.find(reinterpret_cast<const char*>(a->name));
            // Attributes outside the table are passed over. Examples are numberOfVariables, which
            // has no matching children, and numberOfEl, where the number of el elements can be
            // smaller: the indices 0, 1, 2, 5 give a count of 4 but two elements, one of them with
            // mult 3.
            if (counted == kCountedChildren.end()) continue;
            // xmlGetProp returns a newly allocated copy, which the caller has to release with
            // xmlFree. The number is taken out before the copy is freed.
            xmlChar* value = xmlGetProp(n, a->name);
            const int said = std::stoi(reinterpret_cast<const char*>(value));
            xmlFree(value);
            int children = 0;
            // Counts direct children only. The type test skips the text nodes that the line feeds
            // between elements produce, and the name test keeps apart different kinds of children
            // under one parent.
            for (xmlNode* c = n->children; c; c = c->next)
                if (c->type == XML_ELEMENT_NODE &&
                    counted->second == reinterpret_cast<const char*>(c->name))
                    ++children;
            if (said != children)
                mismatches.push_back(std::string(reinterpret_cast<const char*>(n->name)) + " " +
                                     counted->first + "=" + std::to_string(said) + " but " +
                                     std::to_string(children) + " " + counted->second);
        }
        collectCountMismatches(n->children, mismatches);
    }
}

// Parses the text with libxml2: "not well formed", or every count attribute
// that differs from the number of children it counts.
using Document = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// The text parsed by libxml2; null when it is not well formed.
Document parse(const std::string& text)
{
    // The options keep the parser off the network and stop it from printing messages, so malformed
    // input shows up as a null document and nothing else. The unique_ptr frees the tree through
    // xmlFreeDoc, and its deleter is not run for null.
    return Document(xmlReadMemory(text.data(), static_cast<int>(text.size()), "result.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                    xmlFreeDoc);
}

std::vector<std::string> problems(const std::string& text)
{
    // The tree has to stay alive while its nodes are read. The mismatch lines are copies, so they
    // remain valid after the document is freed on return.
    const Document document = parse(text);
    // Returns at once, since without a tree there is no root to inspect. For a document that did
    // parse, an empty vector means that the root name and the counts are as they should be.
    if (!document) return {"not well formed"};
    std::vector<std::string> mismatches;
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (std::string(reinterpret_cast<const char*>(root->name)) != "kyrl")
        mismatches.push_back("root is not kyrl");
    collectCountMismatches(root, mismatches);
    return mismatches;
}

std::string rootNamespace(const std::string& text)
{
    const Document document = parse(text);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    // Gives the empty string both for text that does not parse and for a root without a namespace.
    // The href belongs to the tree, but the returned string is built from it before the document
    // is destroyed.
    return root && root->ns ? reinterpret_cast<const char*>(root->ns->href) : "";
}

TEST(KyrLWriter, NullResultGivesTheEmptyText)
{
    KyrLWriter writer;
    // Null gives no text at all, not even the prolog, which distinguishes it from a new result
    // with nothing set.
    EXPECT_EQ(writer.writeKyrL(nullptr), "");
}

TEST(KyrLWriter, NewResultIsPrologRootAndEndTag)
{
    KyResult result;
    const std::string text = write(result);
    const std::vector<std::string> l = lines(text);
    // Stops the test if the line count is wrong, because the checks below index l[0] to l[2]. The
    // XML declaration and the stylesheet instruction share the first line, which is why there are
    // three lines and not four.
    ASSERT_EQ(l.size(), 3u);
    const std::string prolog =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet type=\"text/xsl\" href=\"";
    EXPECT_EQ(l[0].substr(0, prolog.size()), prolog);
    // The tail lengths are the sizes of the compared literals, 13 here and 16 for the root line. A
    // change to either literal needs its number changed too. The middle of each address is left
    // open on purpose by comparing just the two ends.
    EXPECT_EQ(l[0].substr(l[0].size() - 13), "/KyrL.xslt\"?>");
    EXPECT_EQ(l[1].substr(0, 13), "<kyrl xmlns=\"");
    EXPECT_NE(l[1].find("\"   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""),
              std::string::npos);
    EXPECT_EQ(l[1].substr(l[1].size() - 16), "/2.0/KyrL.xsd\" >");
    EXPECT_EQ(l[2], "</kyrl>");
    EXPECT_TRUE(problems(text).empty());
    // The schema location pairs the document's namespace with the schema.
    const std::string ns = rootNamespace(text);
    EXPECT_FALSE(ns.empty());
    // A schemaLocation value lists a namespace and a schema address separated by white space.
    // Including the space in the comparison makes sure the first item is the whole namespace and
    // not a longer name that starts with it.
    EXPECT_EQ(XmlQuery(text).first("/*/@*[local-name()='schemaLocation']").substr(0, ns.size() + 1),
              ns + " ");
}

TEST(KyrLWriter, SmallOptimalResultAsDocumented)
{
    KyResult result;
    ASSERT_TRUE(result.setGeneralStatusType("normal"));
    ASSERT_TRUE(result.setVariableNumber(2));
    ASSERT_TRUE(result.setSolutionNumber(1));
    ASSERT_TRUE(result.setSolutionStatus(0, "optimal", ""));
    // The setter takes no length, so the array must have as many entries as setVariableNumber
    // announced, two here. The second value is zero and still gets its own var element, since
    // dense values are written without dropping zeros.
    double x[] = {1.5, 0};
    ASSERT_TRUE(result.setPrimalVariableValuesDense(0, x));
    EXPECT_EQ(body(write(result)),
              "<general>\n"
              "<generalStatus type=\"normal\">\n"
              "</generalStatus>\n"
              "</general>\n"
              "<optimization numberOfSolutions=\"1\" numberOfVariables=\"2\">\n"
              "<solution targetObjectiveIdx=\"-1\">\n"
              "<status type=\"optimal\">\n"
              "</status>\n"
              "<variables >\n"
              "<values numberOfVar=\"2\">\n"
              "<var idx=\"0\">1.5</var>\n"
              "<var idx=\"1\">0</var>\n"
              "</values>\n"
              "</variables>\n"
              "</solution>\n"
              "</optimization>\n");
}

// The failure document of the front end and the adapters: a new result with
// the failure text as general message and the status type "error".
TEST(KyrLWriter, ErrorDocumentAsTheFrontEndWritesIt)
{
    // Holds the five characters that XML escapes, plus a line feed. In the expected body the five
    // become entities while the line feed stays as it is, and the query below must give back the
    // original string.
    const std::string failure =
        "Tarvex Solver Error: x < 1 & y > \"2\"\n see method 'm' in class c";
    KyResult result;
    ASSERT_TRUE(result.setGeneralMessage(failure));
    ASSERT_TRUE(result.setGeneralStatusType("error"));
    const std::string text = write(result);
    EXPECT_NE(text.find("<kyrl"), std::string::npos);
    EXPECT_EQ(body(text),
              "<general>\n"
              "<generalStatus type=\"error\">\n"
              "</generalStatus>\n"
              "<message>Tarvex Solver Error: x &lt; 1 &amp; y &gt; &quot;2&quot;\n"
              " see method &apos;m&apos; in class c</message>\n"
              "</general>\n");
    EXPECT_TRUE(problems(text).empty());
    XmlQuery query(text);
    EXPECT_EQ(query.first(anywhere("kyrl/general/message")), failure);
    EXPECT_EQ(query.first(anywhere("kyrl/general/generalStatus/@type")), "error");

    // A failure text that is itself a document stays readable inside another.
    KyResult outer;
    // The inner document is escaped a second time, so an entity such as &lt; in it becomes
    // &amp;lt; in the outer one. Parsing the outer document undoes one level, which gives the
    // inner text back character for character.
    ASSERT_TRUE(outer.setGeneralMessage(text));
    ASSERT_TRUE(outer.setGeneralStatusType("error"));
    const std::string nested = write(outer);
    EXPECT_TRUE(problems(nested).empty());
    EXPECT_EQ(XmlQuery(nested).first(anywhere("kyrl/general/message")), text);
}

// Failure texts quote raw input (a reader's error names the bytes where it
// stopped), so they may hold bytes that XML cannot carry: control characters
// and broken UTF-8 become U+FFFD, well-formed UTF-8 stays as it is.
TEST(KyrLWriter, TextsXmlCannotCarryAreReplaced)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // Pairs the text handed to the setters with the text a parser should deliver after reading the
    // document. The two differ where bytes are replaced and also where the parser itself
    // normalizes line ends.
    struct Case {
        const char* what;
        std::string text;
        std::string read;
    };
    // Replacement works byte by byte: the two bytes of the overlong form give two replacement
    // characters and the three of the surrogate give three. In the first case the carriage return
    // disappears because XML parsers read CR LF as a single LF. The control character case passes
    // the length 12 explicitly, as the text contains a zero byte that would otherwise end it.
    const Case cases[] = {
        {"tab, line ends and UTF-8 kept", "a\tb\r\nM\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80",
         "a\tb\nM\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"markup between plain runs", "x < 1 & y > \"2\" 'z'", "x < 1 & y > \"2\" 'z'"},
        {"control characters", std::string("a\x01 b\x1B[0m c\0d", 12),
         "a" + replacement + " b" + replacement + "[0m c" + replacement + "d"},
        {"Latin-1 byte", "M\xFCller", "M" + replacement + "ller"},
        {"sequence cut short", "ab\xC3", "ab" + replacement},
        {"lead byte without continuation", "\xE2\x82x", replacement + replacement + "x"},
        {"overlong form", "\xC0\xBC", replacement + replacement},
        {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"non-characters U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF",
         replacement + replacement + replacement + replacement + replacement + replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KyResult result;
        ASSERT_TRUE(result.setGeneralMessage(c.text));
        ASSERT_TRUE(result.setGeneralStatusType("error"));
        ASSERT_TRUE(result.setResultHeader(c.text, "", "", "", ""));
        // The same text as the entry of an other variable result.
        ASSERT_TRUE(result.setVariableNumber(2) && result.setObjectiveNumber(1) && result.setSolutionNumber(1));
        ASSERT_TRUE(result.setNumberOfOtherVariableResults(0, 1));
        // Index 1 is valid because the variable number was set to 2. The last argument of the call
        // below is the length of both arrays, so idx and texts have to grow together.
        int idx[] = {1};
        std::string texts[] = {c.text};
        ASSERT_TRUE(result.setAnOtherVariableResultSparse(0, 0, "quoted", "", "", idx, texts, 1));
        const std::string text = write(result);
        // Comparing with an empty vector, instead of testing for emptiness, makes a failure print
        // the actual mismatch lines.
        EXPECT_EQ(problems(text), std::vector<std::string>{});
        XmlQuery query(text);
        // The same text is read back from a message, a header field and an entry of an other
        // result, so a place that skips the replacement or the escaping is found even if the
        // others do it.
        EXPECT_EQ(query.first(anywhere("kyrl/general/message")), c.read);
        EXPECT_EQ(query.first(anywhere("kyrl/resultHeader/name")), c.read);
        EXPECT_EQ(query.first(anywhere("kyrl/optimization/solution/variables/other/var")), c.read);
    }
}

// One solution, 4 variables, 1 objective and 2 constraints.
void prepareSolution(KyResult& r)
{
    // These numbers reappear as attributes in the wrapper that inSolution builds, so the two
    // functions must be changed together. They also fix the array lengths for the dense setters: 4
    // variable values, 1 objective value and 2 constraint or dual values.
    r.setVariableNumber(4);
    r.setObjectiveNumber(1);
    r.setConstraintNumber(2);
    r.setSolutionNumber(1);
}

// Wraps the expected children of the one solution in the frame that prepareSolution leads to. The
// constraint count stands before the objective count, although it is set after it. The target
// index -1 is what appears when no target was set, so cases that set one spell out the whole
// frame.
std::string inSolution(const std::string& children)
{
    return "<optimization numberOfSolutions=\"1\" numberOfVariables=\"4\" numberOfConstraints=\"2\" "
           "numberOfObjectives=\"1\">\n<solution targetObjectiveIdx=\"-1\">\n" +
           children + "</solution>\n</optimization>\n";
}

// The expected string is compared with the body of the document, so it leaves out the prolog and
// the root tags. The builder is a std::function because some cases capture the index and value
// arrays of the test.
struct FormCase {
    const char* what;
    std::function<void(KyResult&)> build;
    std::string expected;
};

TEST(KyrLWriter, FormsOfTheParts)
{
    // The builders that use these arrays capture them by reference and run later in the loop, so
    // the arrays must be declared in the test itself and outlive the table.
    int basic[] = {0, 1, 2, 5};
    int upper[] = {3, 4};
    int enumerated[] = {0, 3};
    double rows[] = {4, 5};
    double duals[] = {0.25, -0.5};
    const FormCase cases[] = {
        {"empty general texts", [](KyResult& r) { r.setGeneralMessage(""); }, ""},
        {"empty header", [](KyResult& r) { r.setResultHeader("", "", "", "", ""); }, ""},
        {"header", [](KyResult& r) { r.setResultHeader("n", "", "", "", "l"); },
         "<resultHeader>\n<name>n</name>\n<licence>l</licence>\n</resultHeader>\n"},
        {"general status and other results",
         [](KyResult& r) {
             r.setGeneralStatusType("warning");
             r.setGeneralStatusDescription("d");
             r.setNumberOfGeneralSubstatuses(1);
             r.setGeneralSubstatusName(0, "s");
             r.setNumberOfOtherGeneralResults(1);
             r.setOtherGeneralResultName(0, "o");
             r.setOtherGeneralResultValue(0, "v");
             // Set last but written before the other results, which shows that the writer's order
             // is fixed and independent of the calls. In the general status the substatus count
             // follows type and description, while the status of a solution puts it first.
             r.setServiceName("svc");
         },
         "<general>\n<generalStatus type=\"warning\" description=\"d\" numberOfSubstatuses=\"1\">\n"
         "<substatus name=\"s\"/>\n</generalStatus>\n<serviceName>svc</serviceName>\n"
         "<otherResults numberOfOtherResults=\"1\">\n<other name=\"o\" value=\"v\" />\n"
         "</otherResults>\n</general>\n"},
        {"system measures",
         [](KyResult& r) {
             r.setSystemInformation("box");
             // No unit is set here, yet unit "byte" is expected, so the default unit is written
             // out. The CPU number has no unit attribute, and its description is left out when
             // empty.
             r.setAvailableDiskSpaceValue(1024);
             r.setAvailableCPUSpeedUnit("gigahertz");
             r.setAvailableCPUSpeedValue(2.5);
             r.setAvailableCPUSpeedDescription("d");
             r.setAvailableCPUNumberValue(4);
         },
         "<system>\n<systemInformation>box</systemInformation>\n"
         "<availableDiskSpace unit=\"byte\">1024</availableDiskSpace>\n"
         "<availableCPUSpeed unit=\"gigahertz\" description=\"d\">2.5</availableCPUSpeed>\n"
         "<availableCPUNumber>4</availableCPUNumber>\n</system>\n"},
        {"service defaults", [](KyResult& r) { r.setTimeServiceStarted("1970-01-01T00:00:00-00:00"); },
         ""},
        {"service utilization NaN", [](KyResult& r) { r.setServiceUtilization(std::nan("")); },
         "<service>\n<serviceUtilization>NaN</serviceUtilization>\n</service>\n"},
        {"service values",
         [](KyResult& r) {
             r.setCurrentState("busy");
             // A count of zero is written because it was set. The NaN case above has no
             // currentJobCount element, so an unset count and a count of zero are different states
             // that must not be merged.
             r.setCurrentJobCount(0);
             r.setTotalJobsSoFar(3);
             r.setServiceUtilization(0.5);
         },
         "<service>\n<currentState>busy</currentState>\n<currentJobCount>0</currentJobCount>\n"
         "<totalJobsSoFar>3</totalJobsSoFar>\n<serviceUtilization>.5</serviceUtilization>\n"
         "</service>\n"},
        {"running job",
         [](KyResult& r) {
             r.setJobStatus("running");
             // This time gives no element, just as it does for the service start, so it acts as
             // the unset value. A count of zero other job results is left out too, whereas zero
             // times still produce an empty timingInformation element, as the next case shows.
             r.setJobEndTime("1970-01-01T00:00:00-00:00");
             r.setNumberOfOtherJobResults(0);
         },
         "<job>\n<status>running</status>\n</job>\n"},
        {"empty timing", [](KyResult& r) { r.setNumberOfTimes(0); },
         "<job>\n<timingInformation numberOfTimes=\"0\">\n</timingInformation>\n</job>\n"},
        {"a time", [](KyResult& r) { r.setTime(2.5); },
         "<job>\n<timingInformation numberOfTimes=\"1\">\n"
         "<time type=\"elapsedTime\" unit=\"second\" category=\"total\" >\n2.5</time>\n"
         "</timingInformation>\n</job>\n"},
        {"a time without texts",
         [](KyResult& r) {
             r.setNumberOfTimes(1);
             // The entry exists only after setNumberOfTimes, so the order matters. Clearing the
             // three texts removes their attributes altogether, but the value is still written, as
             // 0 on its own line after the start tag.
             TimeMeasurement* t = r.job->timingInformation->time[0];
             t->type = t->category = t->unit = "";
         },
         "<job>\n<timingInformation numberOfTimes=\"1\">\n<time >\n0</time>\n"
         "</timingInformation>\n</job>\n"},
        {"job measures",
         [](KyResult& r) {
             r.setUsedMemoryUnit("megabyte");
             r.setUsedMemoryValue(12);
             // Setting a description alone is enough for the element to appear, and its value is
             // then written as 0.
             r.setUsedCPUNumberDescription("cores");
         },
         "<job>\n<usedMemory unit=\"megabyte\">12</usedMemory>\n"
         "<usedCPUNumber description=\"cores\">0</usedCPUNumber>\n</job>\n"},
        {"optimization without solutions or counts",
         [](KyResult& r) { r.optimization = new OptimizationResult(); },
         "<optimization numberOfSolutions=\"0\">\n</optimization>\n"},
        {"optimization counts in order",
         [](KyResult& r) {
             r.setVariableNumber(3);
             r.setObjectiveNumber(1);
             // Zero is written as numberOfConstraints="0", while the case before, which sets no
             // counts, has just numberOfSolutions. An unset count therefore has to stay
             // distinguishable from zero.
             r.setConstraintNumber(0);
         },
         "<optimization numberOfSolutions=\"0\" numberOfVariables=\"3\" numberOfConstraints=\"0\" "
         "numberOfObjectives=\"1\">\n</optimization>\n"},
        {"weighted objectives and target",
         [](KyResult& r) {
             prepareSolution(r);
             r.setSolutionWeightedObjectives(0, true);
             // Objectives are indexed with negative numbers, and -1 is also the value written when
             // no target is set. Using -2 proves that the value set is written and not the
             // default.
             r.setSolutionTargetObjectiveIdx(0, -2);
         },
         "<optimization numberOfSolutions=\"1\" numberOfVariables=\"4\" numberOfConstraints=\"2\" "
         "numberOfObjectives=\"1\">\n<solution targetObjectiveIdx=\"-2\" "
         "weightedObjectives=\"true\">\n</solution>\n</optimization>\n"},
        {"status with substatus and message",
         [](KyResult& r) {
             prepareSolution(r);
             r.setSolutionStatus(0, "feasible", "d");
             r.setNumberOfSolutionSubstatuses(0, 1);
             r.setSolutionSubstatusType(0, 0, "stoppedByLimit");
             r.setSolutionMessage(0, "m");
         },
         inSolution("<status numberOfSubstatuses=\"1\" type=\"feasible\" description=\"d\">\n"
                    "<substatus type=\"stoppedByLimit\"/>\n</status>\n<message>m</message>\n")},
        {"doubles in shortest form",
         [](KyResult& r) {
             prepareSolution(r);
             // Covers the number forms that are easy to break: 0.001 becomes 1.e-3, 100000 becomes
             // 1.e5, DBL_MAX stands for infinity and becomes INF, and negative zero keeps its
             // sign. The value .5 in other cases shows the dropped leading zero.
             double x[] = {0.001, 100000, DBL_MAX, -0.0};
             r.setPrimalVariableValuesDense(0, x);
         },
         inSolution("<variables >\n<values numberOfVar=\"4\">\n<var idx=\"0\">1.e-3</var>\n"
                    "<var idx=\"1\">1.e5</var>\n<var idx=\"2\">INF</var>\n<var idx=\"3\">-0</var>\n"
                    "</values>\n</variables>\n")},
        {"objective value",
         [](KyResult& r) {
             prepareSolution(r);
             // The first objective value has array position 0 but is written with idx -1. The
             // lowest double is treated as minus infinity, the counterpart of DBL_MAX above.
             double z[] = {-DBL_MAX};
             r.setObjectiveValuesDense(0, z);
         },
         inSolution("<objectives >\n<values numberOfObj=\"1\">\n<obj idx=\"-1\">-INF</obj>\n"
                    "</values>\n</objectives>\n")},
        {"index runs of a basis",
         [&](KyResult& r) {
             prepareSolution(r);
             // The third argument selects the list: 1 leads to basic and 3 to atUpper. In 0, 1, 2,
             // 5 the first three follow each other and fold into one el with mult 3 and incr 1,
             // leaving 5 alone. The two neighbours 3, 4 stay two plain elements, so a run of two
             // is not folded.
             r.setBasisStatus(0, 1, 1, basic, 4);
             r.setBasisStatus(0, 1, 3, upper, 2);
         },
         inSolution("<variables >\n<basisStatus>\n<basic numberOfEl=\"4\"><el mult=\"3\" "
                    "incr=\"1\">0</el><el>5</el></basic><atUpper numberOfEl=\"2\"><el>3</el>"
                    "<el>4</el></atUpper></basisStatus>\n</variables>\n")},
        {"constraint values apart from duals",
         [&](KyResult& r) {
             prepareSolution(r);
             r.setConstraintValuesDense(0, rows);
             // Dual values belong to the constraints, so they take 2 entries and are written in
             // the constraints element, in their own dualValues list after the values.
             r.setDualVariableValuesDense(0, duals);
         },
         inSolution("<constraints >\n<values numberOfCon=\"2\">\n<con idx=\"0\">4</con>\n"
                    "<con idx=\"1\">5</con>\n</values>\n<dualValues numberOfCon=\"2\">\n"
                    "<con idx=\"0\">.25</con>\n<con idx=\"1\">-.5</con>\n</dualValues>\n"
                    "</constraints>\n")},
        {"absent value entries are not counted",
         [](KyResult& r) {
             prepareSolution(r);
             // A null array still creates the values element, but with a count of 0 rather than
             // the 4 variables of the result, so the attribute agrees with the missing children.
             r.setPrimalVariableValuesDense(0, nullptr);
         },
         inSolution("<variables >\n<values numberOfVar=\"0\">\n</values>\n</variables>\n")},
        {"string values",
         [](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfVarValuesString(0, 1);
             // The second argument is the position in the list and the third the variable index,
             // so entry 0 may carry idx 2.
             r.setVarValueString(0, 0, 2, "a<b");
         },
         inSolution("<variables >\n<valuesString numberOfVar=\"1\">\n<var idx=\"2\">a&lt;b</var>\n"
                    "</valuesString>\n</variables>\n")},
        {"other results with empty names",
         [](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfOtherVariableResults(0, 1);
             // The two kinds of result differ on purpose in the expected text: an empty name is
             // written as an empty attribute for variables and left out for objectives.
             r.setNumberOfOtherObjectiveResults(0, 1);
         },
         inSolution("<variables numberOfOtherVariableResults=\"1\">\n<other name=\"\">\n</other>\n"
                    "</variables>\n<objectives numberOfOtherObjectiveResults=\"1\">\n<other>\n"
                    "</other>\n</objectives>\n")},
        {"entries win over enumerations",
         [&](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfOtherConstraintResults(0, 1);
             r.setOtherConstraintResultName(0, 0, "slack");
             r.setOtherConstraintResultNumberOfCon(0, 0, 1);
             r.setOtherConstraintResultConIdx(0, 0, 0, 1);
             r.setOtherConstraintResultCon(0, 0, 0, "x");
             r.setOtherConstraintResultNumberOfEnumerations(0, 0, 1);
             // The third argument chooses the kind of other result, 3 for constraints here and 1
             // for variables in the next case. As the result has both a con entry and an
             // enumeration, just the entry and its numberOfCon are written, and
             // numberOfEnumerations is missing as well.
             r.setOtherOptionEnumeration(0, 0, 3, 0, "a", "", enumerated, 2);
         },
         inSolution("<constraints numberOfOtherConstraintResults=\"1\">\n<other numberOfCon=\"1\" "
                    "name=\"slack\">\n<con idx=\"1\">x</con>\n</other>\n</constraints>\n")},
        {"enumerations",
         [&](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfOtherVariableResults(0, 1);
             r.setOtherVariableResultNumberOfEnumerations(0, 0, 1);
             // The indices 0 and 3 are not consecutive, so they are written one by one. There is
             // no line feed after the enumeration element, and the expected text depends on that.
             r.setOtherOptionEnumeration(0, 0, 1, 0, "a&b", "", enumerated, 2);
         },
         inSolution("<variables numberOfOtherVariableResults=\"1\">\n<other numberOfEnumerations=\"1\" "
                    "name=\"\">\n<enumeration numberOfEl=\"2\" value=\"a&amp;b\" ><el>0</el><el>3</el>"
                    "</enumeration></other>\n</variables>\n")},
        {"other solution results",
         [](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfOtherSolutionResults(0, 1);
             r.setOtherSolutionResultName(0, 0, "n");
             r.setOtherSolutionResultNumberOfItems(0, 0, 1);
             r.setOtherSolutionResultItem(0, 0, 0, "i");
         },
         inSolution("<otherSolutionResults numberOfOtherSolutionResults=\"1\">\n"
                    "<otherSolutionResult name=\"n\" numberOfItems=\"1\">\n<item>i</item>\n"
                    "</otherSolutionResult>\n</otherSolutionResults>\n")},
        {"solver output after the solutions",
         [](KyResult& r) {
             prepareSolution(r);
             // Solver output hangs on the optimization and not on a solution, so it follows the
             // last solution end tag. Its item count is written as 0 although it was never set.
             r.setNumberOfSolverOutputs(1);
             r.setSolverOutputName(0, "log");
             r.setSolverOutputCategory(0, "c");
         },
         "<optimization numberOfSolutions=\"1\" numberOfVariables=\"4\" numberOfConstraints=\"2\" "
         "numberOfObjectives=\"1\">\n<solution targetObjectiveIdx=\"-1\">\n</solution>\n"
         "<otherSolverOutput numberOfSolverOutputs=\"1\">\n<solverOutput name=\"log\" "
         "numberOfItems=\"0\" category=\"c\">\n</solverOutput>\n</otherSolverOutput>\n"
         "</optimization>\n"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        KyResult result;
        c.build(result);
        const std::string text = write(result);
        EXPECT_EQ(body(text), c.expected);
        // Guards the table itself too: an expected string whose count disagrees with its children
        // would pass the comparison if the writer made the same error, but not this check.
        EXPECT_EQ(problems(text), std::vector<std::string>{});
    }
}

TEST(KyrLWriter, SectionsInDocumentOrder)
{
    KyResult result;
    // Filled in reverse order: the document order does not follow the calls.
    ASSERT_TRUE(result.setSolutionNumber(1));
    ASSERT_TRUE(result.setJobStatus("waiting"));
    ASSERT_TRUE(result.setCurrentState("idle"));
    ASSERT_TRUE(result.setSystemInformation("box"));
    // This is the one call here that fills the general section, which the search for it below
    // relies on.
    ASSERT_TRUE(result.setJobID("42"));
    ASSERT_TRUE(result.setResultHeader("n", "", "", "", ""));
    const std::string text = write(result);
    // Zero works as the start because the prolog comes first, so even the first section is found
    // at a position above it. The closing bracket in the searched tags matters: without it the
    // search for general could match generalStatus, and service could match serviceName.
    std::size_t last = 0;
    for (const char* tag :
         {"<resultHeader>", "<general>", "<system>", "<service>", "<job>", "<optimization "}) {
        SCOPED_TRACE(tag);
        const std::size_t at = text.find(tag);
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, last);
        last = at;
    }
}

// Everything the solver adapters put into a result, with markup characters
// in every kind of text.
TEST(KyrLWriter, AdapterDocumentWithMarkupTextsIsWellFormed)
{
    // Contains all five characters that need escaping in text or in attribute values. The paths
    // below cover both, since a quote that is harmless in text would end an attribute early.
    const std::string tricky = "a<b & c>\"d\" 'e'";
    KyResult result;
    ASSERT_TRUE(result.setResultHeader(tricky, tricky, tricky, tricky, tricky));
    ASSERT_TRUE(result.setGeneralStatusType("normal"));
    ASSERT_TRUE(result.setGeneralMessage(tricky));
    ASSERT_TRUE(result.setServiceName(tricky));
    ASSERT_TRUE(result.setSolverInvoked("Tarvex clp"));
    ASSERT_TRUE(result.setInstanceName(tricky));
    ASSERT_TRUE(result.setTime(0.125));
    ASSERT_TRUE(result.setNumberOfOtherSystemResults(1));
    ASSERT_TRUE(result.setOtherSystemResultDescription(0, tricky));
    ASSERT_TRUE(result.setAvailableMemoryDescription(tricky));
    ASSERT_TRUE(result.setVariableNumber(3));
    ASSERT_TRUE(result.setObjectiveNumber(1));
    ASSERT_TRUE(result.setConstraintNumber(2));
    ASSERT_TRUE(result.setSolutionNumber(1));
    ASSERT_TRUE(result.setSolutionStatus(0, "optimal", tricky));
    double x[] = {1, 2.5, 0};
    double y[] = {-1, 0.5};
    double z[] = {-7.25};
    ASSERT_TRUE(result.setPrimalVariableValuesDense(0, x));
    ASSERT_TRUE(result.setDualVariableValuesDense(0, y));
    ASSERT_TRUE(result.setObjectiveValuesDense(0, z));
    int basic[] = {0, 1};
    int lower[] = {2};
    int rows[] = {0, 1};
    ASSERT_TRUE(result.setBasisStatus(0, 1, 1, basic, 2));
    ASSERT_TRUE(result.setBasisStatus(0, 1, 2, lower, 1));
    ASSERT_TRUE(result.setBasisStatus(0, 3, 1, rows, 2));
    ASSERT_TRUE(result.setNumberOfOtherVariableResults(0, 1));
    int idx[] = {0, 1, 2};
    // Entries of other results are strings and pass through as given, so numbers have to be
    // formatted before the call. That is why "1.e-3" comes back unchanged next to the text with
    // markup.
    std::string costs[] = {"0", tricky, "1.e-3"};
    ASSERT_TRUE(result.setAnOtherVariableResultSparse(0, 0, "reduced costs", "",
                                                      "the variable reduced costs", idx, costs, 3));
    ASSERT_TRUE(result.setSolutionMessage(0, tricky));
    ASSERT_TRUE(result.setNumberOfSolverOutputs(1));
    ASSERT_TRUE(result.setSolverOutputName(0, tricky));
    ASSERT_TRUE(result.setSolverOutputNumberOfItems(0, 1));
    ASSERT_TRUE(result.setSolverOutputItem(0, 0, tricky));

    const std::string text = write(result);
    EXPECT_EQ(problems(text), std::vector<std::string>{});
    XmlQuery query(text);
    for (const char* path :
         {"kyrl/resultHeader/name", "kyrl/resultHeader/licence", "kyrl/general/message",
          "kyrl/general/serviceName", "kyrl/general/instanceName", "kyrl/system/availableMemory/@description",
          "kyrl/system/otherResults/other/@description", "kyrl/optimization/solution/status/@description",
          "kyrl/optimization/solution/message", "kyrl/optimization/otherSolverOutput/solverOutput/@name",
          "kyrl/optimization/otherSolverOutput/solverOutput/item"}) {
        // Reached only if every setter above returned true, as ASSERT_TRUE ends the test at a
        // refusal. A wrong value here therefore points to the writing and not to a text that was
        // turned down.
        SCOPED_TRACE(path);
        EXPECT_EQ(query.first(anywhere(path)), tricky);
    }
    EXPECT_EQ(query.all(anywhere("kyrl/optimization/solution/variables/other/var")),
              (std::vector<std::string>{"0", tricky, "1.e-3"}));
    EXPECT_EQ(query.all(anywhere("kyrl/optimization/solution/constraints/dualValues/con")),
              (std::vector<std::string>{"-1", ".5"}));
    EXPECT_EQ(query.first(anywhere("kyrl/optimization/solution/objectives/values/obj/@idx")), "-1");
    // The leading line feed is part of the element's content, because the writer breaks the line
    // after the start tag of a time. The value 0.125 follows without its leading zero.
    EXPECT_EQ(query.first(anywhere("kyrl/job/timingInformation/time")), "\n.125");
}

// States that the building operations can leave: the document stays well
// formed and every count written matches the entries written.
TEST(KyrLWriter, WellFormedFromUnusualStates)
{
    // These cases state no expected text, just that the document parses and its counts hold. The
    // exact form of such half-built results is left open.
    const std::vector<std::pair<const char*, std::function<void(KyResult&)>>> states = {
        {"absent value entries",
         [](KyResult& r) {
             prepareSolution(r);
             // Sets list sizes without filling in any values. If the writer printed the stored
             // size 3 while skipping absent entries, the count check would report the difference.
             r.setNumberOfPrimalVariableValues(0, 3);
             r.setNumberOfDualVariableValues(0, 2);
             r.setNumberOfObjectiveValues(0, 1);
         }},
        {"lists refilled shorter",
         [](KyResult& r) {
             prepareSolution(r);
             double x[] = {1, 2, 3, 4};
             r.setPrimalVariableValuesDense(0, x);
             IndexValuePair pair{3, 9};
             // The list shrinks from 4 entries to 1, and the other result below goes from 3 to 1.
             // The written counts must follow the later, shorter state and not the largest size
             // reached.
             r.setPrimalVariableValuesSparse(0, {&pair});
             r.setNumberOfOtherVariableResults(0, 1);
             r.setOtherVariableResultNumberOfVar(0, 0, 3);
             r.setOtherVariableResultNumberOfVar(0, 0, 1);
         }},
        {"enumeration count without enumerations",
         [](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfOtherObjectiveResults(0, 1);
             r.setOtherObjectiveResultNumberOfEnumerations(0, 0, 2);
         }},
        {"time count set alone", [](KyResult& r) { r.setTimeNumber(3); }},
        {"outputs and results without items",
         [](KyResult& r) {
             prepareSolution(r);
             r.setNumberOfSolverOutputs(2);
             r.setNumberOfOtherSolutionResults(0, 2);
             r.setOtherSolutionResultNumberOfItems(0, 1, 0);
         }},
        {"general status with an absent substatus",
         [](KyResult& r) {
             GeneralStatus* status = new GeneralStatus();
             // The count and the array length are set by hand and have to match, since the array
             // is walked by this count. The second slot is null, so the stored 2 differs from the
             // number of substatuses that exist.
             status->numberOfSubstatuses = 2;
             status->substatus = new GeneralSubstatus*[2]{new GeneralSubstatus(), nullptr};
             r.setGeneralStatus(status);
         }},
        {"absent solution",
         [](KyResult& r) {
             r.setSolutionNumber(2);
             delete r.optimization->solution[0];
             // The slot must be cleared after the delete, or the writer would follow a pointer to
             // freed memory. The stored solution count remains 2 while one solution is gone, and
             // the written count still has to equal the solution elements.
             r.optimization->solution[0] = nullptr;
         }},
        {"parts made by refused calls",
         [](KyResult& r) {
             prepareSolution(r);
             // The return values are dropped because these calls are meant to be refused. The
             // words are near misses, such as "Optimal" for "optimal" and "Error" for "error". A
             // refused call may already have created the enclosing part, and the writer has to
             // cope with that empty part.
             int zero[] = {0};
             r.setBasisStatus(0, 2, 1, zero, 1);
             r.setSolutionStatus(0, "Optimal", "");
             r.setNumberOfOtherJobResults(-1);
             r.setAvailableDiskSpaceUnit("bytes");
             r.setGeneralStatusType("Error");
         }},
    };
    for (const auto& [name, build] : states) {
        SCOPED_TRACE(name);
        KyResult result;
        build(result);
        EXPECT_EQ(problems(write(result)), std::vector<std::string>{});
    }
}

TEST(KyrLWriter, OneWriterWritesManyResults)
{
    KyrLWriter writer;
    KyResult first;
    first.setGeneralMessage("one");
    KyResult second;
    second.setGeneralMessage("two");
    const std::string a = writer.writeKyrL(&first);
    const std::string b = writer.writeKyrL(&second);
    EXPECT_NE(a.find("<message>one</message>"), std::string::npos);
    EXPECT_EQ(b.find("one"), std::string::npos);
    // Writing the first result again after the second must give the same text. This holds only if
    // the writer starts each document afresh and leaves the result it reads unchanged.
    EXPECT_EQ(writer.writeKyrL(&first), a);
}

}  // namespace
