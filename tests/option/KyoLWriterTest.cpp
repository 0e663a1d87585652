/*
 * Builds options through setters or by reading text, writes them with KyoLWriter and compares the
 * result, character by character in most tests, with the expected document. Two helpers carry the
 * traffic: write turns an option into text with chosen format flags, and rewrite reads text and
 * writes it again. Exact bodies pin the layout of each element, while the later tests feed written
 * text back through the reader and expect the same text once more. Reader output on stdout is
 * captured around each read, and a capture has to end before the next one starts.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/KyXmlQuery.h"
#include "KyoLTestDocuments.h"
#include "foundation/KyErrorClass.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "option/KyoLWriter.h"

namespace {

// Expected texts start with this string and are compared exactly, so its odd spacing counts too:
// three spaces after the first namespace and one before the closing bracket. It ends with a line
// break, which lets a body be appended directly.
const std::string kPrologue =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet type=\"text/xsl\" "
    "href=\"http://www.kysolverservice.org/Ky/stylesheets/KyoL.xslt\"?>\n"
    "<kyol xmlns=\"ky.kysolverservice.org\"   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"ky.kysolverservice.org http://www.kysolverservice.org/schemas/2.0/KyoL.xsd\" >\n";

// Each call uses a new writer, so the flags of one call cannot leak into the next. With both flags
// left false this is the plain form that the expected bodies describe.
std::string write(KyOption* option, bool writeBase64 = false, bool addWhiteSpace = false)
{
    KyoLWriter writer;
    writer.writeBase64 = writeBase64;
    writer.addWhiteSpace = addWhiteSpace;
    return writer.writeKyoL(option);
}

// Reads text with a reader of its own and writes the document back; the
// reader's echo is kept off the test output.
std::string rewrite(const std::string& text)
{
    KyoLReader reader;
    testing::internal::CaptureStdout();
    std::string written;
    try {
        // The option is written while the reader that produced it is still in scope; what leaves
        // the function is an independent string.
        written = write(reader.readKyoL(text));
    } catch (const ErrorClass& e) {
        // A refusal becomes an ordinary return value, so a failed comparison shows the reader's
        // reason in its output instead of ending the test with an exception.
        written = "refused: " + e.message;
    }
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    return written;
}

TEST(KyoLWriter, NullAndEmptyDocuments)
{
    // No option gives no text at all, not even the prologue, whereas an option without sections
    // still gives a complete root element.
    EXPECT_EQ(write(nullptr), "");
    KyOption empty;
    EXPECT_EQ(write(&empty), kPrologue + "</kyol>\n");
    EXPECT_TRUE(XmlQuery(write(&empty)).wellFormed());
}

// The prologue supplies the first two lines; the general start tag, the job ID, the general end
// tag and the root end tag make six.
TEST(KyoLWriter, JobIdentifierDocumentTakesSixLines)
{
    KyOption option;
    option.setJobID("42");
    EXPECT_EQ(write(&option), kPrologue + "<general>\n<jobID>42</jobID>\n</general>\n</kyol>\n");
}

// The body of the document between the root tags, for the model that each
// case builds.
TEST(KyoLWriter, WritesEachElementForm)
{
    struct Case {
        const char* name;
        std::function<void(KyOption&)> build;
        const char* body;
    };
    const Case cases[] = {
        {"general without children", [](KyOption& o) { o.general = new GeneralOption(); },
         "<general>\n</general>\n"},
        {"instance location and contact",
         [](KyOption& o) {
             // The location text is empty but its type is set, so the element is still written,
             // with a start and an end tag around nothing.
             o.setInstanceLocation("", "local");
             o.setContact("me@there", "smtp");
         },
         "<general>\n<instanceLocation locationType=\"local\"></instanceLocation>\n"
         "<contact transportType=\"smtp\">me@there</contact>\n</general>\n"},
        {"other options of a section",
         [](KyOption& o) {
             // Attributes given as empty strings are left out, which reduces the first option to
             // its name. The type solver in the expected body was not set here; it comes with the
             // new service section.
             o.setAnOtherServiceOption("a", "", "");
             o.setAnOtherServiceOption("b", "1", "d");
         },
         "<service>\n<type>solver</type>\n<otherOptions numberOfOtherOptions=\"2\">\n<other name=\"a\"/>\n"
         "<other name=\"b\" value=\"1\" description=\"d\"/>\n</otherOptions>\n</service>\n"},
        {"default units are left out",
         [](KyOption& o) {
             // The units byte and hertz are omitted as defaults, while megabyte is written.
             // Numbers take a short form without a leading zero or needless digits: 100000 becomes
             // 1.e5 and 0.5 becomes .5.
             o.setMinDiskSpace("byte", "", 100000.0);
             o.setMinMemorySize("megabyte", "ram", 0.5);
             o.setMinCPUSpeed("hertz", "", 3e9);
             o.setMinCPUNumber(8, "");
         },
         "<system>\n<minDiskSpace>1.e5</minDiskSpace>\n<minMemorySize unit=\"megabyte\" description=\"ram\">.5"
         "</minMemorySize>\n<minCPUSpeed>3.e9</minCPUSpeed>\n<minCPUNumber>8</minCPUNumber>\n</system>\n"},
        {"an empty unit is not the default",
         [](KyOption& o) {
             o.setMinDiskSpace(1.0);
             // The unit is emptied directly in the model, after the setter has run. The writer
             // must keep it as an empty attribute, because dropping it would make the document
             // mean the default unit.
             o.system->minDiskSpace->unit.clear();
         },
         "<system>\n<minDiskSpace unit=\"\">1</minDiskSpace>\n</system>\n"},
        {"job lists",
         [](KyOption& o) {
             // The largest double stands for infinity and is written as INF.
             o.setMaxTime(DBL_MAX, "hour");
             const std::string ids[] = {"7", "x"};
             o.setJobDependencies(2, ids);
             // A list of length zero is still a list: its tags are written with a count of 0,
             // unlike the lists that were not set and leave no trace.
             o.setRequiredFiles(0, nullptr);
             const std::string from[] = {"/a", "/c"};
             const std::string to[] = {"/b", "/d"};
             const bool copy[] = {false, true};
             // The first argument, 4, selects the output directories and the last is the number of
             // pairs. A false copy flag is left out, so only the second pair carries makeCopy.
             o.setPathPairs(4, from, to, copy, 2);
             const std::string processes[] = {"99"};
             o.setProcessesToKill(1, processes);
         },
         "<job>\n<maxTime unit=\"hour\">INF</maxTime>\n<dependencies numberOfJobIDs=\"2\">\n<jobID>7</jobID>\n"
         "<jobID>x</jobID>\n</dependencies>\n<requiredFiles numberOfPaths=\"0\">\n</requiredFiles>\n"
         "<outputDirectoriesToMove numberOfPathPairs=\"2\">\n<pathPair from=\"/a\" to=\"/b\"/>\n"
         "<pathPair from=\"/c\" to=\"/d\" makeCopy=\"true\"/>\n</outputDirectoriesToMove>\n"
         "<processesToKill numberOfProcesses=\"1\">\n<process>99</process>\n</processesToKill>\n</job>\n"},
        {"optimization counts", [](KyOption& o) { o.optimization = new OptimizationOption(); },
         "<optimization>\n</optimization>\n"},
        {"first and third count",
         [](KyOption& o) {
             o.setNumberOfVariables(3);
             // A count set to zero is written, while the objective count that was not set is
             // absent. Each count brings a space on both sides, which explains the double space
             // between the two in the expected tag.
             o.setNumberOfConstraints(0);
         },
         "<optimization numberOfVariables=\"3\"  numberOfConstraints=\"0\" >\n</optimization>\n"},
        {"initial values, bare variables start tag",
         [](KyOption& o) {
             const int idx[] = {0, 1, 2};
             // One value for each special form: infinity as INF, not-a-number as NaN, and a
             // negative fraction that loses its leading zero but keeps its sign.
             const double values[] = {DBL_MAX, std::nan(""), -0.25};
             o.setInitVarValues(3, idx, values);
         },
         "<optimization>\n<variables>\n<initialVariableValues numberOfVar=\"3\">\n<var idx=\"0\" value=\"INF\"/>\n"
         "<var idx=\"1\" value=\"NaN\"/>\n<var idx=\"2\" value=\"-.25\"/>\n</initialVariableValues>\n"
         "</variables>\n</optimization>\n"},
        {"objective values take two lines, bounds always both",
         [](KyOption& o) {
             const int idx[] = {-1};
             const double value[] = {2.0};
             // An initial value breaks the line before its closing slash, while a bound stays on
             // one line and names both limits even when they are infinite.
             o.setInitObjValues(1, idx, value);
             o.setAnotherInitObjBound(-2, -DBL_MAX, DBL_MAX);
         },
         "<optimization>\n<objectives numberOfOtherObjectiveOptions=\"0\">\n"
         "<initialObjectiveValues numberOfObj=\"1\">\n<obj idx=\"-1\" value=\"2\"\n/>\n</initialObjectiveValues>\n"
         "<initialObjectiveBounds numberOfObj=\"1\">\n<obj idx=\"-2\" lbValue=\"-INF\" ubValue=\"INF\"/>\n"
         "</initialObjectiveBounds>\n</objectives>\n</optimization>\n"},
        {"constraints carry their count, basis lists run on one line",
         [](KyOption& o) {
             o.setAnotherInitDualVarValue(1, -1.0, 0.0);
             const int basic[] = {0, 1, 2, 3};
             // The first argument 3 means constraints; the second picks the list, 1 for basic and
             // 4 for isFree. The indexes 0 to 3 rise by one, so they collapse into a single el
             // with mult 4 and incr 1, whereas the lone 7 is written plainly.
             o.setInitBasisStatus(3, 1, basic, 4);
             const int free[] = {7};
             o.setInitBasisStatus(3, 4, free, 1);
         },
         "<optimization>\n<constraints numberOfOtherConstraintOptions=\"0\">\n<initialDualValues numberOfCon=\"1\">\n"
         "<con idx=\"1\" lbDualValue=\"-1\" ubDualValue=\"0\"/>\n</initialDualValues>\n<initialBasisStatus>\n"
         "<basic numberOfEl=\"4\"><el mult=\"4\" incr=\"1\">0</el></basic><isFree numberOfEl=\"1\"><el>7</el>"
         "</isFree></initialBasisStatus>\n</constraints>\n</optimization>\n"},
        {"solver options with and without items",
         [](KyOption& o) {
             o.optimization = new OptimizationOption();
             // The number of options is fixed first, then each is filled by its position. The
             // second argument of the content setter is the item count, so the first option takes
             // no items and passes a null array.
             o.setNumberOfSolverOptions(2);
             o.setSolverOptionContent(0, 0, "presolve", "off", "clp", "", "", "", nullptr);
             const std::string items[] = {"a", "b"};
             o.setSolverOptionContent(1, 2, "list", "", "", "", "string", "", items);
         },
         "<optimization>\n<solverOptions numberOfSolverOptions=\"2\">\n"
         "<solverOption name=\"presolve\" value=\"off\" solver=\"clp\"/>\n"
         "<solverOption name=\"list\" type=\"string\" numberOfItems=\"2\"><item>a</item>\n<item>b</item>\n"
         "</solverOption>\n</solverOptions>\n</optimization>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyOption option;
        // The setters run under capture so that a refused value is reported as such, and not just
        // as a puzzling difference in the document.
        testing::internal::CaptureStdout();
        c.build(option);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no setter refused
        EXPECT_EQ(write(&option), kPrologue + c.body + "</kyol>\n");
    }
}

TEST(KyoLWriter, EmptyMaxTimeUnitBecomesSecondInTheDocument)
{
    KyOption option;
    option.setMaxTime(5.0);
    // Unlike the empty disk space unit above, an empty time unit does not survive into the
    // document. After the write the option reports second as well, so model and text agree.
    option.job->maxTime->unit.clear();
    EXPECT_EQ(write(&option), kPrologue + "<job>\n<maxTime unit=\"second\">5</maxTime>\n</job>\n</kyol>\n");
    EXPECT_EQ(option.getMaxTimeUnit(), "second");
}

// Everything the writer writes reads back to a document that the writer
// writes the same way.
TEST(KyoLWriter, WriteReadWriteGivesTheSameText)
{
    // The first pass turns the hand-made text into the writer's own layout, so the second pass is
    // compared with that and not with the original, whose spacing and attribute order differ.
    const std::string everySection = rewrite(kEverySection);
    ASSERT_EQ(everySection.find("refused"), std::string::npos) << everySection;
    ASSERT_TRUE(XmlQuery(everySection).wellFormed());
    EXPECT_EQ(rewrite(everySection), everySection);

    KyOption built;
    built.setOptionHeader("n", "", "d", "", "");
    // Several texts here look like numbers, such as this job ID with leading zeros and the paths
    // 12, -3, INF and NaN below. They must come back as the same characters, not as reformatted
    // numbers.
    built.setJobID("0042");
    built.setPassword("31415");
    built.setInstanceLocation("1.5", "http");
    built.setAnOtherGeneralOption("x", "", "");
    // One third has no finite decimal form, so this value shows whether the written digits are
    // enough to restore the same double.
    built.setMinCPUSpeed("gigaflops", "fast", 1.0 / 3.0);
    built.setMaxTime(-0.0, "tick");
    built.setServiceType("agent");
    const std::string paths[] = {"12", "-3", "INF", "NaN"};
    built.setFilesToDelete(4, paths);
    built.setNumberOfVariables(10);
    // Index 9 is the last one allowed by the ten variables set just before.
    built.setAnotherInitVarValue(9, 1e-300);
    built.setAnotherInitVarValueString(3, "");
    built.setAnotherIntegerVariableBranchingWeight(2, DBL_MAX);
    const int sosIdx[] = {1, 2};
    const double sosWeights[] = {0.5, -0.5};
    built.setAnotherSOSVariableBranchingWeight(4, 2, std::nan(""), sosIdx, sosWeights);
    // A set without variables passes null arrays along with its count of zero.
    built.setAnotherSOSVariableBranchingWeight(5, 0, 1.0, nullptr, nullptr);
    built.setNumberOfOtherVariableOptions(1);
    built.setOtherVariableOptionAttributes(0, 1, 1, "", "", "s", "", "string", "");
    built.setOtherVariableOptionVar(0, 0, 8, "", "1", "");
    // The list mixes a rising run, 1 2 3, with a repeated 5, so no single start, count and step
    // can describe it.
    const int enumerated[] = {1, 2, 3, 5, 5};
    built.setOtherOptionEnumeration(1, 0, 0, 5, "e", "", enumerated);
    // This is one more than the largest 32-bit signed integer, so a whole number too big for int
    // must still pass as a double.
    built.setAnotherInitConValue(0, 2147483648.0);
    built.setNumberOfSolverOptions(1);
    const std::string items[] = {"first item", ""};
    built.setSolverOptionContent(0, 2, "", "", "", "", "", "", items);
    const std::string fromModel = write(&built);
    ASSERT_TRUE(XmlQuery(fromModel).wellFormed());
    EXPECT_EQ(rewrite(fromModel), fromModel);
}

// A long run of indexes is written as one el with mult, far shorter than
// the list it stands for; it still reads back.
TEST(KyoLWriter, CompressedListsLongerThanTheirTextReadBack)
{
    const int n = 5000;
    // The three lists cover the steps 1, -1 and 0. The descending one runs from -1 to -5000, as
    // objective indexes are negative.
    std::vector<int> ascending(n), descending(n), equal(n, 7);
    for (int i = 0; i < n; ++i) {
        ascending[static_cast<std::size_t>(i)] = i;
        descending[static_cast<std::size_t>(i)] = -(i + 1);
    }
    KyOption built;
    // The variable count comes first, so that the highest index, 4999, lies within it.
    built.setNumberOfVariables(n);
    ASSERT_TRUE(built.setInitBasisStatus(1, 2, ascending.data(), n));
    ASSERT_TRUE(built.setInitBasisStatus(2, 4, descending.data(), n));
    built.setNumberOfOtherConstraintOptions(1);
    built.setOtherConstraintOptionAttributes(0, 0, 1, "o", "", "", "", "", "");
    ASSERT_TRUE(built.setOtherOptionEnumeration(3, 0, 0, n, "v", "", equal.data()));
    const std::string written = write(&built);
    EXPECT_NE(written.find("<atLower numberOfEl=\"5000\"><el mult=\"5000\" incr=\"1\">0</el></atLower>"),
              std::string::npos);
    // Written out one by one, 5000 elements of at least ten characters would take over 50000
    // characters for a single list, so this bound fails if even one of the three is not
    // compressed.
    EXPECT_LT(written.size(), 1000u);
    EXPECT_EQ(rewrite(written), written);
}

TEST(KyoLWriter, Base64AndWhiteSpaceFormsReadBackAlike)
{
    KyoLReader reader;
    testing::internal::CaptureStdout();
    // The option is written several times below, so its reader stays in scope for the whole test.
    KyOption* option = reader.readKyoL(kEverySection);
    testing::internal::GetCapturedStdout();
    const std::string plain = write(option);
    const std::string base64 = write(option, true, false);
    const std::string spaced = write(option, false, true);
    EXPECT_NE(base64.find("<base64BinaryData sizeOf=\"4\">"), std::string::npos);
    // With white space on, each el gets its own line; the plain form runs the list on one line.
    // The indexes 0 and 3 stay two separate elements.
    EXPECT_NE(spaced.find("<basic numberOfEl=\"2\">\n<el>0</el>\n<el>3</el>\n</basic>\n"), std::string::npos);
    // The form of a list is not part of what the reader keeps, so whichever flags were used for
    // writing, reading and writing plainly must lead to the same text.
    EXPECT_EQ(rewrite(base64), plain);
    EXPECT_EQ(rewrite(spaced), plain);
    EXPECT_EQ(rewrite(write(option, true, true)), plain);
}

}  // namespace
