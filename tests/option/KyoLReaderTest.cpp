/*
 * Feeds KyoL texts to KyoLReader and checks the three things a read leaves behind: the KyOption
 * tree, the text of the thrown ErrorClass, and what was printed on standard output. The reads go
 * through readCapturing, which packs these into a ReadOutcome, so a refusal becomes data to
 * compare instead of an exception in the test body. Tests with many inputs run a table of cases,
 * with SCOPED_TRACE naming the row that failed. The option is a plain pointer that the tests never
 * delete, and they look at it only while the reader that returned it is still in scope. Accepted
 * reads are checked field by field, refused ones by exact message, token and line.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KyErrorClass.h"
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "option/KyoLWriter.h"
#include "KyoLTestDocuments.h"

namespace {

// Result of one read. The option keeps its null default when readKyoL throws, because the
// assignment in readCapturing then never takes place; the output is filled in either way.
struct ReadOutcome {
    KyOption* option = nullptr;  // null when the read was refused
    // Message of the caught ErrorClass; stays empty when nothing was thrown, which is why the
    // assertions on option stream it as their explanation.
    std::string failure;
    std::string output;  // what the read wrote on standard output
};

// Runs one read with standard output diverted and turns an ErrorClass into text. The reader comes
// in by reference and stays with the caller, so a test can keep using the returned option and can
// pass the same reader again for a second text.
ReadOutcome readCapturing(KyoLReader& reader, const std::string& text)
{
    ReadOutcome outcome;
    // Googletest allows one stdout capture at a time. This call must therefore be matched by
    // GetCapturedStdout below before the next read starts another.
    testing::internal::CaptureStdout();
    try {
        // When this throws, outcome.option is left null and the handler records the message;
        // control then goes on to the same flush and collection as after an accepted read.
        outcome.option = reader.readKyoL(text);
    } catch (const ErrorClass& e) {
        outcome.failure = e.message;
    }
    // Text still waiting in the stdio buffer has to reach the diverted stream before the capture
    // is collected, or the end of the echo could be missing from output.
    std::fflush(stdout);
    outcome.output = testing::internal::GetCapturedStdout();
    return outcome;
}

// Splits at '\n' and drops the newlines. A final newline adds no empty last line, so "a\nb\n"
// gives {"a", "b"} and back() is the last line with text in it. An empty text gives an empty
// vector, on which front() and back() must not be called.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // The condition sets end before the body uses it, and the step moves start just past the
    // newline found. Two newlines in a row give an empty line.
    for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Adds a last line that has no newline after it. For "a\n" start is 2, equal to the size, and
    // nothing is added.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Copies the variable indexes stored under one basis status code, in stored order. The caller must
// know that optimization, variables and initialBasisStatus exist, since none of these pointers is
// checked here.
std::vector<int> variableBasisList(const KyOption* option, int status)
{
    const BasisStatus* basis = option->optimization->variables->initialBasisStatus;
    // The vector must have its full size before getIntVector runs, because that call writes
    // through a bare pointer. The count goes through a cast to an unsigned type, so a negative one
    // would ask for an enormous vector.
    std::vector<int> indexes(static_cast<std::size_t>(basis->getNumberOfEl(status)));
    basis->getIntVector(status, indexes.data());
    return indexes;
}

// Reads one document that uses all the sections and compares what arrived. The ASSERT on the
// pointer stops the test before a null is dereferenced; the ASSERTs on counts do the same for the
// array accesses that rely on them, while plain values use EXPECT so that one mismatch doesn't
// hide the others.
TEST(KyoLReader, ReadsEverySection)
{
    KyoLReader reader;
    const ReadOutcome read = readCapturing(reader, kEverySection);
    ASSERT_NE(read.option, nullptr) << read.failure;
    KyOption* o = read.option;

    EXPECT_EQ(o->getFileName(), "every section");
    EXPECT_EQ(o->getFileSource(), "hand made");
    EXPECT_EQ(o->getFileDescription(), "");
    // The two trailing blanks belong to the expected value: the reader keeps blanks at the end of
    // element text, so trimming would break this line and the "gomory  " item further down.
    EXPECT_EQ(o->getFileLicence(), "public  ");

    EXPECT_EQ(o->getServiceURI(), "http://localhost:8080/kyservice");
    EXPECT_EQ(o->getServiceName(), "solver service");
    EXPECT_EQ(o->getInstanceName(), "afiro");
    EXPECT_EQ(o->getInstanceLocation(), "ftp.example.org/afiro.kyil");
    EXPECT_EQ(o->getInstanceLocationType(), "ftp");
    EXPECT_EQ(o->getJobID(), "42");
    EXPECT_EQ(o->getSolverToInvoke(), "clp");
    EXPECT_EQ(o->getLicense(), "L-17");
    EXPECT_EQ(o->getUserName(), "jane");
    EXPECT_EQ(o->getPassword(), "pa55-word");
    // The password is stored, as the line above shows, yet must be absent from the echo of the
    // document on standard output.
    EXPECT_EQ(read.output.find("pa55-word"), std::string::npos);
    EXPECT_EQ(o->getContact(), "jane@example.org");
    EXPECT_EQ(o->getContactTransportType(), "smtp");
    ASSERT_EQ(o->getNumberOfOtherGeneralOptions(), 2);
    EXPECT_EQ(o->general->otherOptions->other[0]->description, "queue priority");
    EXPECT_EQ(o->general->otherOptions->other[1]->name, "flag");

    // Exact comparison works for these doubles because 1500, 2048, 2.5 and 90 have exact binary
    // forms, so parsing leaves no rounding error to allow for.
    EXPECT_EQ(o->getMinDiskSpace(), 1500.0);
    EXPECT_EQ(o->getMinDiskSpaceUnit(), "megabyte");
    EXPECT_EQ(o->getMinDiskSpaceDescription(), "scratch");
    EXPECT_EQ(o->getMinMemorySize(), 2048.0);
    EXPECT_EQ(o->getMinMemoryUnit(), "byte");
    EXPECT_EQ(o->getMinCPUSpeed(), 2.5);
    EXPECT_EQ(o->getMinCPUSpeedUnit(), "gigahertz");
    EXPECT_EQ(o->getMinCPUNumber(), 4);
    EXPECT_EQ(o->getMinCPUNumberDescription(), "cores");
    EXPECT_EQ(o->getNumberOfOtherSystemOptions(), 1);
    EXPECT_EQ(o->getServiceType(), "scheduler");
    EXPECT_EQ(o->getNumberOfOtherServiceOptions(), 1);

    EXPECT_EQ(o->getMaxTime(), 90.0);
    EXPECT_EQ(o->getMaxTimeUnit(), "minute");
    EXPECT_EQ(o->getRequestedStartTime(), "2026-12-21T10:00:00");
    ASSERT_EQ(o->getNumberOfJobDependencies(), 2);
    EXPECT_EQ(o->job->dependencies->jobID[0], "7");
    EXPECT_EQ(o->job->dependencies->jobID[1], "job-8");
    EXPECT_EQ(o->job->requiredDirectories->path[0], "/tmp/in");
    ASSERT_EQ(o->getNumberOfRequiredFiles(), 2);  // the self-closing form passes two empty paths
    EXPECT_EQ(o->job->requiredFiles->path[1], "");
    EXPECT_EQ(o->job->directoriesToMake->path[0], "/tmp/out");
    EXPECT_EQ(o->job->filesToMake->path[0], "/tmp/out/log");
    EXPECT_TRUE(o->job->inputDirectoriesToMove->pathPair[0]->makeCopy);
    EXPECT_EQ(o->job->inputFilesToMove->pathPair[0]->from, "/c");
    EXPECT_EQ(o->job->inputFilesToMove->pathPair[0]->to, "/d");
    EXPECT_FALSE(o->job->inputFilesToMove->pathPair[0]->makeCopy);
    EXPECT_FALSE(o->job->outputFilesToMove->pathPair[0]->makeCopy);  // only "true" sets it
    EXPECT_EQ(o->getNumberOfOutputDirectoriesToMove(), 0);
    EXPECT_EQ(o->job->filesToDelete->path[0], "/tmp/out/log");
    EXPECT_EQ(o->job->directoriesToDelete->path[0], "/tmp/out");
    ASSERT_EQ(o->getNumberOfProcessesToKill(), 2);
    EXPECT_EQ(o->job->processesToKill->process[0], "1234");
    EXPECT_EQ(o->getNumberOfOtherJobOptions(), 1);

    // These counts set the index ranges for the rest of the section: variables 0 to 3, objectives
    // -1 and -2, constraints 0 to 2.
    EXPECT_EQ(o->getNumberOfVariables(), 4);
    EXPECT_EQ(o->getNumberOfObjectives(), 2);
    EXPECT_EQ(o->getNumberOfConstraints(), 3);
    const VariableOption* v = o->optimization->variables;
    // Entries keep the order of the document and are not sorted by index: position 1 holds
    // variable 3, the highest index that a count of 4 admits, and position 2 holds variable 1.
    ASSERT_EQ(v->initialVariableValues->numberOfVar, 3);
    EXPECT_EQ(v->initialVariableValues->var[1]->idx, 3);
    // Infinity is held as DBL_MAX, not as an IEEE infinity, so code that tests for an unbounded
    // value has to compare with DBL_MAX or -DBL_MAX.
    EXPECT_EQ(v->initialVariableValues->var[1]->value, DBL_MAX);
    EXPECT_EQ(v->initialVariableValues->var[2]->idx, 1);
    EXPECT_EQ(v->initialVariableValues->var[2]->value, -2.0);
    EXPECT_EQ(v->initialVariableValuesString->var[0]->value, "red");
    EXPECT_EQ(v->initialVariableValuesString->var[1]->value, "");
    // The number is a status code that selects one list of the basis. Code 1 is the list filled by
    // <basic>, as the integer list test below shows.
    EXPECT_EQ(variableBasisList(o, 1), (std::vector<int>{0, 3}));
    EXPECT_EQ(variableBasisList(o, 3), (std::vector<int>{1}));
    EXPECT_EQ(v->integerVariableBranchingWeights->var[0]->value, 5.0);
    EXPECT_EQ(v->integerVariableBranchingWeights->var[1]->value, 1.0);  // weight without value
    const SOSWeights* sos = v->sosVariableBranchingWeights->sos[0];
    // A special ordered set has a weight for the group as well as a weight for each variable
    // listed in it, so both levels are checked.
    EXPECT_EQ(sos->groupWeight, 2.5);
    ASSERT_EQ(sos->numberOfVar, 2);
    EXPECT_EQ(sos->var[1]->idx, 1);
    EXPECT_EQ(sos->var[1]->value, 2.0);
    ASSERT_EQ(v->numberOfOtherVariableOptions, 2);
    const OtherVariableOption* branching = v->other[0];
    EXPECT_EQ(branching->category, "direction");
    EXPECT_EQ(branching->description, "up or down");
    EXPECT_EQ(branching->var[0]->value, "up");
    // Values in other options stay text, here "1" and for the objective further down "0.5",
    // whereas initial values and weights are converted to double.
    EXPECT_EQ(branching->var[1]->ubValue, "1");
    const OtherVariableOption* colour = v->other[1];
    // An enumeration ties one value to a list of indexes, so the value "blue" is kept once per
    // enumeration and not once per variable.
    ASSERT_EQ(colour->numberOfEnumerations, 2);
    EXPECT_EQ(colour->enumeration[0]->description, "hot");
    EXPECT_EQ(colour->enumeration[0]->numberOfEl, 2);
    EXPECT_EQ(colour->enumeration[0]->el[1], 2);
    EXPECT_EQ(colour->enumeration[1]->value, "blue");

    const ObjectiveOption* obj = o->optimization->objectives;
    // Objectives are numbered downwards from -1, so -2 is the second of the two declared above.
    EXPECT_EQ(obj->initialObjectiveValues->obj[0]->idx, -2);
    EXPECT_EQ(obj->initialObjectiveValues->obj[0]->value, 10.0);
    EXPECT_EQ(obj->initialObjectiveBounds->obj[0]->lbValue, -5.0);
    const InitObjBound* unbounded = obj->initialObjectiveBounds->obj[1];
    EXPECT_EQ(unbounded->idx, -1);  // an obj without idx is the first objective
    EXPECT_EQ(unbounded->lbValue, -DBL_MAX);
    EXPECT_EQ(unbounded->ubValue, DBL_MAX);
    // getEl takes the status code first and then the position within that list: the first
    // objective stored under code 4 is -1.
    EXPECT_EQ(obj->initialBasisStatus->getEl(4, 0), -1);
    EXPECT_EQ(obj->other[0]->obj[0]->value, "0.5");

    const ConstraintOption* con = o->optimization->constraints;
    EXPECT_EQ(con->initialConstraintValues->con[0]->value, -DBL_MAX);
    EXPECT_EQ(con->initialDualValues->con[0]->lbDualValue, -1.0);
    EXPECT_EQ(con->initialDualValues->con[1]->lbDualValue, 0.0);
    EXPECT_EQ(con->initialDualValues->con[1]->ubDualValue, 2.5);
    // Three entries with 2 at the last position: for constraints the indexes start at 0, so 2 is
    // the highest that a count of three allows.
    ASSERT_EQ(con->initialBasisStatus->getNumberOfEl(6), 3);
    EXPECT_EQ(con->initialBasisStatus->getEl(6, 2), 2);
    EXPECT_EQ(con->other[0]->con[0]->idx, 1);

    ASSERT_EQ(o->getNumberOfSolverOptions(), 2);
    const SolverOption* maxIter = o->optimization->solverOptions->solverOption[0];
    EXPECT_EQ(maxIter->name, "max_iter");
    EXPECT_EQ(maxIter->solver, "ipopt");
    EXPECT_EQ(maxIter->type, "integer");
    EXPECT_EQ(maxIter->category, "termination");
    const SolverOption* cuts = o->optimization->solverOptions->solverOption[1];
    // Empty items still occupy their places: the count of 3 is made of one item with text and two
    // empty ones.
    ASSERT_EQ(cuts->numberOfItems, 3);
    EXPECT_EQ(cuts->item[0], "gomory  ");
    EXPECT_EQ(cuts->item[1], "");
    EXPECT_EQ(cuts->item[2], "");
}

// The scanner echoes every token as matched: a document without ignored
// text comes back whole, and comments and declarations are left out.
TEST(KyoLReader, EchoesTheDocumentWithoutIgnoredText)
{
    // The root has an attribute on purpose. In the expected outputs of the tests further down, a
    // bare <kyol> start tag leaves no trace in the echo, while this form comes back with the rest.
    const std::string body = "<kyol xmlns=\"ky\">\n<general>\n<jobID>42</jobID>\n</general>\n"
                             "<optimization numberOfVariables=\"2\">\n<variables>\n"
                             "<initialVariableValues numberOfVar=\"1\">\n<var idx=\"1\" value=\"3\"/>\n"
                             "</initialVariableValues>\n</variables>\n</optimization>\n</kyol>\n";
    KyoLReader reader;
    // Line breaks between the elements count as well: the output must equal the body character for
    // character.
    EXPECT_EQ(readCapturing(reader, body).output, body);
    // The root start tag is 17 characters long, so the second comment lands directly behind it,
    // inside the document. The first stands before the root with the declaration and contains both
    // a double hyphen and a line break, neither of which may end it early.
    const std::string withComments =
        "<?xml version=\"1.0\"?><!-- a -- comment\n-->" + body.substr(0, 17) + "<!--x-->" + body.substr(17);
    EXPECT_EQ(readCapturing(reader, withComments).output, body);
}

// Puts one list at a time into a <basic> element and reads the expanded indexes back. Since
// duplicates and order are compared too, {4, 1, 4} must come back exactly so.
TEST(KyoLReader, ReadsEveryFormOfIntegerList)
{
    // Variable lists take indexes from 0, objective lists negative ones.
    struct Case {
        const char* name;
        // Element that surrounds initialBasisStatus. It also decides which sign the indexes must
        // have, so cases with negative numbers use objectives.
        const char* section;
        const char* list;
        // Expected indexes after expansion; numberOfEl counts these, not the <el> elements.
        std::vector<int> values;
    };
    // An <el> stands for mult numbers, starting at its content and incr apart: 5 with mult 3 and
    // incr 2 gives 5, 7, 9, and without incr the number repeats. With -1, mult 3 and incr -3 the
    // run is -1, -4, -7, and the separate -9 makes up the count of 4. The lowest int is written as
    // -2147483647 - 1 because 2147483648 doesn't fit an int. Base64 text made only of digits must
    // still be taken as base64 and not as a number, with the line breaks around it ignored.
    const Case cases[] = {
        {"plain", "variables", R"(<basic numberOfEl="3"><el>4</el><el>1</el><el>4</el></basic>)", {4, 1, 4}},
        {"mult", "variables", R"(<basic numberOfEl="3"><el mult="3">7</el></basic>)", {7, 7, 7}},
        {"mult and incr", "variables", R"(<basic numberOfEl="3"><el mult="3" incr="2">5</el></basic>)", {5, 7, 9}},
        {"negative incr first", "objectives",
         R"(<basic numberOfEl="4"><el incr="-3" mult="3">-1</el><el>-9</el></basic>)", {-1, -4, -7, -9}},
        {"incr wraps as the writer's steps do", "objectives",
         R"(<basic numberOfEl="2"><el mult="2" incr="-1">-2147483647</el></basic>)", {-2147483647, -2147483647 - 1}},
        {"base64", "variables",
         R"(<basic numberOfEl="3"><base64BinaryData sizeOf="4">AQAAAAIAAAADAAAA</base64BinaryData></basic>)",
         {1, 2, 3}},
        {"base64 of negative ints", "objectives",
         R"(<basic numberOfEl="2"><base64BinaryData sizeOf="4">/////wAAAIA=</base64BinaryData></basic>)",
         {-1, -2147483647 - 1}},
        {"base64 made of digits", "objectives", R"(<basic numberOfEl="1"><base64BinaryData sizeOf="4">
00000000
</base64BinaryData></basic>)",
         {-751546925}},
        {"empty self-closing", "variables", R"(<basic numberOfEl="0"/>)", {}},
        {"empty run", "variables", R"(<basic numberOfEl="0"></basic>)", {}},
        {"empty base64", "variables", R"(<basic numberOfEl="0"><base64BinaryData sizeOf="4"/></basic>)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The optimization element declares no counts here, so there is no upper limit that an
        // index such as 9 could exceed.
        const std::string text = std::string("<kyol><optimization><") + c.section + "><initialBasisStatus>" + c.list
                                 + "</initialBasisStatus></" + c.section + "></optimization></kyol>";
        KyoLReader reader;
        const ReadOutcome read = readCapturing(reader, text);
        ASSERT_NE(read.option, nullptr) << read.failure;
        const OptimizationOption* opt = read.option->optimization;
        // A section missing from the text leaves a null pointer, so whichever of the two is set is
        // the one this case wrote.
        const BasisStatus* basis = opt->variables ? opt->variables->initialBasisStatus
                                                  : opt->objectives->initialBasisStatus;
        // For the three empty cases the count is 0 and the vector stays empty, which then equals
        // the empty expected list.
        std::vector<int> indexes(static_cast<std::size_t>(basis->getNumberOfEl(1)));
        basis->getIntVector(1, indexes.data());
        EXPECT_EQ(indexes, c.values);
    }
}

// One text that must be refused, with the pieces from which the expected failure text is put
// together.
struct Refusal {
    const char* name;
    const char* text;
    // Message without the fixed sentence that precedes it in the failure; the test adds that
    // sentence itself.
    const char* message;
    int line;
    const char* token;  // null: not checked
};

// Each refusal is framed with the message, the token at which the parser
// stopped and the line.
TEST(KyoLReader, FramesEveryRefusalWithTokenAndLine)
{
    // Many rows sit right at a limit. With three variables the indexes 0 to 2 are valid and 3 is
    // refused; with two objectives -3 is one too far. One element plus a mult of 2147483647 would
    // overflow an int sum, yet must give the ordinary "more data elements" message. A section out
    // of order or given twice is reported as an unexpected end of file although text remains, and
    // only the token shows where reading stopped. That token may include the newline matched in
    // front of the tag, as in "\n<general".
    const Refusal cases[] = {
        {"empty text", "", "syntax error", 1, ""},
        {"section out of order", "<kyol>\n<system/>\n<general/>\n</kyol>", "unexpected end of file, expecting </kyol>",
         3, "\n<general"},
        {"missing root end tag", "<kyol>\n<general/>\n", "unexpected end of file, expecting </kyol>", 3, nullptr},
        {"two job sections", "<kyol><job/><job/></kyol>", "unexpected end of file, expecting </kyol>", 1, "<job"},
        {"token after the root", "<kyol></kyol><general/>", "syntax error", 1, "<general"},
        {"child out of place", "<kyol><general><minCPUNumber>2</minCPUNumber></general></kyol>", "syntax error",
         1, "<minCPUNumber"},
        {"second serviceURI", "<kyol><general>\n<serviceURI>a</serviceURI>\n<serviceURI>b</serviceURI></general></kyol>",
         "only one <serviceURI> element allowed", 3, "<serviceURI"},
        {"fewer other options",
         "<kyol><general><otherOptions numberOfOtherOptions=\"2\"><other name=\"a\"/></otherOptions></general></kyol>",
         "fewer <other> elements than specified", 1, "</otherOptions>"},
        {"more other options",
         "<kyol><job><otherOptions numberOfOtherOptions=\"1\"><other name=\"a\"/><other name=\"b\"/>"
         "</otherOptions></job></kyol>",
         "more <other> elements than specified", 1, "<other"},
        {"no other options at all",
         "<kyol><system><otherOptions numberOfOtherOptions=\"1\"/></system></kyol>",
         "expected at least one <other> element", 1, "/>"},
        {"other without name",
         "<kyol><service><otherOptions numberOfOtherOptions=\"1\"><other value=\"v\"/></otherOptions></service></kyol>",
         "<other> must have name attribute", 1, "/>"},
        {"other with empty name",
         "<kyol><service><otherOptions numberOfOtherOptions=\"1\"><other name=\"\"/></otherOptions></service></kyol>",
         "otherOption name cannot be empty", 1, nullptr},
        {"unknown location type",
         "<kyol><general><instanceLocation locationType=\"disk\">x</instanceLocation></general></kyol>",
         "instance location type not recognized", 1, "\""},
        {"unknown time unit", "<kyol><job><maxTime unit=\"seconds\">5</maxTime></job></kyol>",
         "max time request could not be honored", 1, nullptr},
        {"maxTime without unit", "<kyol><job><maxTime>5</maxTime></job></kyol>", "syntax error", 1, ">"},
        {"too few paths",
         "<kyol><job><requiredFiles numberOfPaths=\"2\"><path>a</path></requiredFiles></job></kyol>",
         "too few paths in <requiredFiles> element", 1, "</requiredFiles>"},
        {"too many job IDs",
         "<kyol><job><dependencies numberOfJobIDs=\"1\"><jobID>a</jobID><jobID>b</jobID></dependencies></job></kyol>",
         "too many job IDs in <dependencies> element", 1, "<jobID"},
        {"path pair without to",
         "<kyol><job><inputFilesToMove numberOfPathPairs=\"1\"><pathPair from=\"a\"/></inputFilesToMove></job></kyol>",
         "\"to\" attribute must be present", 1, "/>"},
        {"variable index at the count",
         "<kyol>\n<optimization numberOfVariables=\"3\"><variables>\n<initialVariableValues numberOfVar=\"1\">\n"
         "<var idx=\"3\" value=\"1\"/></initialVariableValues></variables></optimization></kyol>",
         "variable index exceeds upper limit", 4, "\""},
        {"variable without index",
         "<kyol><optimization><variables><initialVariableValues numberOfVar=\"1\"><var value=\"1\"/>"
         "</initialVariableValues></variables></optimization></kyol>",
         "<var> element requires idx attribute", 1, nullptr},
        {"too few initial values",
         "<kyol><optimization><variables><initialVariableValues numberOfVar=\"2\"><var idx=\"0\" value=\"1\"/>"
         "</initialVariableValues></variables></optimization></kyol>",
         "too few initial values in <initialVariableValues> element", 1, "</initialVariableValues>"},
        {"objective index zero",
         "<kyol><optimization><objectives><initialObjectiveBounds numberOfObj=\"1\"><obj idx=\"0\"/>"
         "</initialObjectiveBounds></objectives></optimization></kyol>",
         "objective index must be negative", 1, nullptr},
        {"objective index beyond the count",
         "<kyol><optimization numberOfObjectives=\"2\"><objectives><initialObjectiveValues numberOfObj=\"1\">"
         "<obj idx=\"-3\" value=\"1\"/></initialObjectiveValues></objectives></optimization></kyol>",
         "objective index exceeds limit", 1, nullptr},
        {"empty weight",
         "<kyol><optimization><variables><integerVariableBranchingWeights numberOfVar=\"1\"><var idx=\"0\" value=\"\"/>"
         "</integerVariableBranchingWeights></variables></optimization></kyol>",
         "expected an integer or floating point value", 1, nullptr},
        {"second numberOfVariables", "<kyol><optimization numberOfVariables=\"2\" numberOfVariables=\"3\"/></kyol>",
         "numberOfVariables attribute previously set", 1, nullptr},
        {"mult zero",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"1\"><el mult=\"0\">1</el></basic>"
         "</initialBasisStatus></variables></optimization></kyol>",
         "mult must be positive", 1, nullptr},
        {"fewer data elements",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"2\"><el>1</el></basic>"
         "</initialBasisStatus></variables></optimization></kyol>",
         "fewer data elements than specified", 1, "</basic>"},
        {"more data elements",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"2\"><el>1</el><el mult=\"2\">2</el>"
         "</basic></initialBasisStatus></variables></optimization></kyol>",
         "more data elements than specified", 1, "</el>"},
        {"mult at the int limit",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"2\"><el>1</el>"
         "<el mult=\"2147483647\">2</el></basic></initialBasisStatus></variables></optimization></kyol>",
         "more data elements than specified", 1, nullptr},
        {"base64 of 8-byte ints",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"1\"><base64BinaryData sizeOf=\"8\">"
         "AQAAAAAAAAA=</base64BinaryData></basic></initialBasisStatus></variables></optimization></kyol>",
         "base 64 encoded with a size of int different than on this machine", 1, nullptr},
        {"base64 length",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"2\"><base64BinaryData sizeOf=\"4\">"
         "AQAAAA==</base64BinaryData></basic></initialBasisStatus></variables></optimization></kyol>",
         "base 64 data length does not match numberOfEl", 1, nullptr},
        {"base64 missing",
         "<kyol><optimization><variables><initialBasisStatus><basic numberOfEl=\"1\"><base64BinaryData sizeOf=\"4\"/>"
         "</basic></initialBasisStatus></variables></optimization></kyol>",
         "base 64 data expected", 1, "/>"},
        {"objective basis index of the wrong sign",
         "<kyol><optimization><objectives><initialBasisStatus><atLower numberOfEl=\"1\"><el>0</el></atLower>"
         "</initialBasisStatus></objectives></optimization></kyol>",
         "set objectives atLower failed", 1, nullptr},
        {"solver option beyond the count",
         "<kyol><optimization><solverOptions numberOfSolverOptions=\"2\"><solverOption name=\"a\"/>"
         "<solverOption name=\"b\"/><solverOption name=\"c\"/></solverOptions></optimization></kyol>",
         "setSolverOptionContent failed", 1, nullptr},
        {"fewer items",
         "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\"><solverOption name=\"a\" numberOfItems=\"2\">"
         "<item>x</item></solverOption></solverOptions></optimization></kyol>",
         "fewer <item> elements than specified", 1, "</solverOption>"},
        {"solver option without name",
         "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\"><solverOption value=\"1\"/>"
         "</solverOptions></optimization></kyol>",
         "name attribute must be present", 1, "/>"},
        {"more vars in an other option",
         "<kyol><optimization><variables numberOfOtherVariableOptions=\"1\"><other name=\"o\" numberOfVar=\"1\">"
         "<var idx=\"0\"/><var idx=\"1\"/></other></variables></optimization></kyol>",
         "more <var> elements than specified", 1, "<var"},
        {"more other variable options",
         "<kyol><optimization><variables numberOfOtherVariableOptions=\"1\"><other name=\"a\"/><other name=\"b\"/>"
         "</variables></optimization></kyol>",
         "more <otherVariableOptions> than specified", 1, "<other"},
        {"enumeration without value",
         "<kyol><optimization><constraints numberOfOtherConstraintOptions=\"1\"><other name=\"a\" "
         "numberOfEnumerations=\"1\"><enumeration numberOfEl=\"0\"/></other></constraints></optimization></kyol>",
         "<other> element enumeration requires value attribute", 1, "/>"},
        {"sos without index",
         "<kyol><optimization><variables><sosVariableBranchingWeights numberOfSOS=\"1\"><sos numberOfVar=\"0\"/>"
         "</sosVariableBranchingWeights></variables></optimization></kyol>",
         "SOS index required", 1, "/>"},
        {"sos with fewer vars",
         "<kyol><optimization><variables><sosVariableBranchingWeights numberOfSOS=\"1\">"
         "<sos sosIdx=\"0\" numberOfVar=\"2\"><var idx=\"0\"/></sos></sosVariableBranchingWeights>"
         "</variables></optimization></kyol>",
         "fewer <var> elements than specified", 1, nullptr},
        {"infinity spelled otherwise", "<kyol><system><minDiskSpace>Infinity</minDiskSpace></system></kyol>",
         "syntax error", 1, "Infinity"},
        {"empty number", "<kyol><optimization numberOfVariables=\"\"/></kyol>",
         "syntax error", 1, nullptr},
        {"count larger than the rest of the text",
         "<kyol><optimization><variables><initialVariableValues numberOfVar=\"2000000000\"/></variables>"
         "</optimization></kyol>",
         "count exceeds what the rest of the document can hold", 1, "\""},
        {"item count larger than the rest of the text",
         "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\"><solverOption name=\"a\" "
         "numberOfItems=\"99999999999\"/></solverOptions></optimization></kyol>",
         "count exceeds what the rest of the document can hold", 1, nullptr},
        {"other options count larger than the rest of the text",
         "<kyol><optimization><objectives numberOfOtherObjectiveOptions=\"100000\"/></optimization></kyol>",
         "count exceeds what the rest of the document can hold", 1, nullptr},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader per row keeps the rows independent, so a failing one can't affect those
        // after it.
        KyoLReader reader;
        const ReadOutcome read = readCapturing(reader, c.text);
        // Without a refusal there would be no failure text, and front() and back() below would be
        // called on an empty vector.
        ASSERT_EQ(read.option, nullptr);
        const std::vector<std::string> lines = linesOf(read.failure);
        EXPECT_EQ(lines.front(), std::string("KyoL input is either not valid or well formed: ") + c.message);
        // linesOf drops the closing newline, which makes the line number the last entry, even when
        // the token spreads over more than one line.
        EXPECT_EQ(lines.back(), "See line number: " + std::to_string(c.line));
        // This tests the pointer and not the content, so a row with an empty string still has its
        // token compared.
        if (c.token) {
            // Takes everything after the message line instead of picking the second line, because
            // a token can itself begin with a newline. If there were no newline, npos + 1 would
            // wrap to 0 and the whole text would be compared, which fails as it should.
            const std::string framedToken = read.failure.substr(read.failure.find('\n') + 1);
            EXPECT_EQ(framedToken, std::string("Error occurred when reading: ") + c.token + "\nSee line number: "
                                       + std::to_string(c.line) + "\n");
        }
    }
}

// Each count below fits the rest of the text; together the counts may not
// exceed the text, or a short text could make the read allocate without end.
TEST(KyoLReader, CountsTogetherMayNotExceedTheText)
{
    // Builds 40 self-closing options that each claim entriesEach variables but list none. The 2000
    // hyphens in the comment after the root lengthen the text, so that a claim of 1000 fits what
    // is left even at the last option.
    const auto document = [](int entriesEach) {
        std::string others;
        for (int i = 0; i < 40; ++i) others += "<other name=\"\" numberOfVar=\"" + std::to_string(entriesEach) + "\"/>";
        return "<kyol><optimization><variables numberOfOtherVariableOptions=\"40\">" + others
               + "</variables></optimization></kyol><!--" + std::string(2000, '-') + "-->";
    };
    KyoLReader reader;
    // 40 times 5 claims 200 entries, far fewer than the text has characters, so this one is
    // accepted.
    const ReadOutcome accepted = readCapturing(reader, document(5));
    ASSERT_NE(accepted.option, nullptr) << accepted.failure;
    // Position 39 is the last option. Its numberOfVar stays 5 although the self-closing form
    // supplies no <var>.
    EXPECT_EQ(accepted.option->optimization->variables->other[39]->numberOfVar, 5);
    const std::string heavy = document(1000);
    // Guards the premise of the test: the text, about 3500 characters, must be shorter than the
    // 40,000 entries claimed together. If the padding grew beyond that, the refusal expected below
    // would no longer follow.
    ASSERT_LT(heavy.size(), 40u * 1000u);
    const ReadOutcome refused = readCapturing(reader, heavy);
    ASSERT_EQ(refused.option, nullptr);
    EXPECT_EQ(linesOf(refused.failure).front(),
              "KyoL input is either not valid or well formed: count exceeds what the rest of the document can hold");
}

// Pins the exact order of the printed lines: the echo up to the failing end tag, the setter's own
// complaint, the progress lines of the clean-up, and finally the framed message. The exception
// carries only the framed part.
TEST(KyoLReader, RefusalWritesTheSetterMessageThenTheProgressLines)
{
    KyoLReader reader;
    // "Solver" is not a known service type, while "scheduler" is accepted in the first test. The
    // value is refused by the setter, after the syntax has already been matched up to </type>.
    const ReadOutcome read = readCapturing(reader, "<kyol><service><type>Solver</type></service></kyol>");
    ASSERT_EQ(read.option, nullptr);
    const std::string framed = "KyoL input is either not valid or well formed: setServiceType failed\n"
                               "Error occurred when reading: </type>\nSee line number: 1\n";
    EXPECT_EQ(read.failure, framed);
    // The echo starts at <service> because the bare root tag isn't printed. The framed text ends
    // with its own newline, so the one in front of "throw error" produces an empty line.
    EXPECT_EQ(read.output, "<service><type>Solver</type>service type not recognized.\n"
                           "empty kyol vectors in kyolerror\nempty kygl vectors in kyolerror\n"
                           "emptied all vectors in kyolerror\nerror defined and assigned\n"
                           "error: " + framed + "\nthrow error\n");
}

// A character that fits no token is reported by the scanner itself. The failure therefore lacks
// the "not valid or well formed" sentence, and names the character instead of a token.
TEST(KyoLReader, SpuriousCharacterIsTheScannerText)
{
    KyoLReader reader;
    const ReadOutcome read =
        readCapturing(reader, "<kyol>\n<general>\n<serviceURI>http://x.org/solve?job=1</serviceURI>\n</general></kyol>");
    // The colon, slashes and dots of the address are accepted as text; reading stops at the
    // question mark, on the third line.
    EXPECT_EQ(read.failure, "encountered a spurious character in the lexer\nThe first character is: ?\n"
                            "See line number: 3\n");
    // The clean-up lines that mention kyolerror belong to the parser's way of refusing, shown in
    // the test above, and must not appear here.
    EXPECT_EQ(read.output.find("kyolerror"), std::string::npos);
}

// A job identifier, a process or a path made only of digits scans as a
// number; it is still read as the text it is.
TEST(KyoLReader, NumbersWhereTextIsExpectedAreReadAsText)
{
    // The risk is a conversion to a number and back: "1.5e3" could turn into 1500 and "INF" into
    // the largest double. The values must come back as they were spelled.
    KyoLReader reader;
    const ReadOutcome read = readCapturing(
        reader, "<kyol><general><jobID>42</jobID><serviceName>-7</serviceName><userName>1.5e3</userName>"
                "<solverToInvoke>INF</solverToInvoke></general>"
                "<service/>"
                "<job><processesToKill numberOfProcesses=\"1\"><process>  123 </process></processesToKill></job></kyol>");
    ASSERT_NE(read.option, nullptr) << read.failure;
    EXPECT_EQ(read.option->getJobID(), "42");
    EXPECT_EQ(read.option->getServiceName(), "-7");
    EXPECT_EQ(read.option->getUserName(), "1.5e3");
    EXPECT_EQ(read.option->getSolverToInvoke(), "INF");
    // Blanks before the content are dropped, but the one after it stays, so "  123 " becomes "123
    // ".
    EXPECT_EQ(read.option->job->processesToKill->process[0], "123 ");
}

// A number too large for a double is the language's infinity, in element
// content and in attributes alike.
TEST(KyoLReader, NumbersTooLargeReadAsTheLargestFiniteDouble)
{
    // A double ends near 1.8e308, a number of 309 digits, so 400 nines exceed it without needing
    // an exponent.
    const std::string digits400(400, '9');
    struct Case {
        std::string name;
        std::string text;
        // Fetches the field under test from an option. Being a function, it can be applied to the
        // first read and again to the option read back from the writer's text.
        std::function<double(const KyOption*)> value;
        double expected;
    };
    // Covers an exponent and a plain run of digits, in element content and in attributes, with
    // both signs: a negative number that is too large must give -DBL_MAX. The plain run has no
    // point or exponent, so it also shows that a measure isn't held to the range of an int.
    const Case cases[] = {
        {"disk space", "<kyol><system><minDiskSpace>1e999</minDiskSpace></system></kyol>",
         [](const KyOption* o) { return o->getMinDiskSpace(); }, DBL_MAX},
        {"digit run as a measure", "<kyol><system><minCPUSpeed>-" + digits400 + "</minCPUSpeed></system></kyol>",
         [](const KyOption* o) { return o->getMinCPUSpeed(); }, -DBL_MAX},
        {"initial value", "<kyol><optimization><variables><initialVariableValues numberOfVar=\"1\">"
                          "<var idx=\"0\" value=\"-1e400\"/></initialVariableValues></variables></optimization></kyol>",
         [](const KyOption* o) { return o->optimization->variables->initialVariableValues->var[0]->value; },
         -DBL_MAX},
        {"dual value", "<kyol><optimization><constraints><initialDualValues numberOfCon=\"1\">"
                       "<con idx=\"0\" ubDualValue=\"" + digits400 + "\"/></initialDualValues></constraints>"
                       "</optimization></kyol>",
         [](const KyOption* o) { return o->optimization->constraints->initialDualValues->con[0]->ubDualValue; },
         DBL_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyoLReader reader;
        const ReadOutcome read = readCapturing(reader, c.text);
        ASSERT_NE(read.option, nullptr) << read.failure;
        EXPECT_EQ(c.value(read.option), c.expected);
        KyoLWriter writer;
        KyoLReader again;
        // Round trip: however the writer spells DBL_MAX, reading it must give the same double. The
        // text is written before readCapturing is entered, so nothing the writer might print gets
        // into the capture, and a second reader leaves the first option alone meanwhile.
        const ReadOutcome reread = readCapturing(again, writer.writeKyoL(read.option));
        ASSERT_NE(reread.option, nullptr) << reread.failure;
        EXPECT_EQ(c.value(reread.option), c.expected);
    }
}

// Stops the read at different points in and after the password element, since both the echo and
// the "Error occurred when reading" token could repeat what was just scanned. The passwords are
// words, digits and a floating point number, because these scan as different tokens.
TEST(KyoLReader, PasswordIsNeverShown)
{
    struct Case {
        const char* name;
        // Text that must not appear anywhere in the output or the failure. For the spurious
        // character case it is only "abc", the part in front of the exclamation mark.
        const char* password;
        const char* text;
    };
    const Case cases[] = {
        {"bad token after the password", "s3cr3t-Word",
         "<kyol><general><password>s3cr3t-Word</password><password>x</password></general></kyol>"},
        {"password followed by markup", "hunter2", "<kyol><general><password>hunter2<con/></password></general></kyol>"},
        {"password of digits", "987654321", "<kyol><general><password>987654321<jobID></password></general></kyol>"},
        {"password like a number", "1.5e9", "<kyol><general><password>1.5e9<x</password></general></kyol>"},
        {"spurious character in the password", "abc", "<kyol><general><password>abc!def</password></general></kyol>"},
        {"text right after the start tag", "letmein", "<kyol><general><password letmein></password></general></kyol>"},
        {"digits right after the start tag", "24680", "<kyol><general><password\t24680>x</password></general></kyol>"},
        {"password then a later refusal", "topsecret",
         "<kyol><general><password>topsecret</password><jobID>a</jobID><jobID>b</jobID></general></kyol>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KyoLReader reader;
        const ReadOutcome read = readCapturing(reader, c.text);
        // The rows are all meant to be refused. An accepted one would leave the failure text
        // empty, and the search in it would pass without proving anything.
        ASSERT_EQ(read.option, nullptr);
        EXPECT_EQ(read.output.find(c.password), std::string::npos) << read.output;
        EXPECT_EQ(read.failure.find(c.password), std::string::npos) << read.failure;
    }
    // The accepted counterpart: digits are stored as the password text, and the echo shows the two
    // password tags with nothing between them.
    KyoLReader reader;
    const ReadOutcome read = readCapturing(reader, "<kyol><general><password>12345</password></general></kyol>");
    ASSERT_NE(read.option, nullptr) << read.failure;
    EXPECT_EQ(read.option->getPassword(), "12345");
    EXPECT_EQ(read.output, "<general><password></password></general></kyol>");
}

// A reader refused once reads its next text from an empty document.
TEST(KyoLReader, ReadsAgainAfterARefusal)
{
    // The first text fills general and then fails inside optimization, where three values are
    // declared and one entry is given. Both sections are thus already under way when the read is
    // refused.
    KyoLReader reader;
    const ReadOutcome refused =
        readCapturing(reader, "<kyol><general><jobID>1</jobID></general><optimization><variables>"
                              "<initialVariableValues numberOfVar=\"3\"><var idx=\"0\"/></initialVariableValues>"
                              "</variables></optimization></kyol>");
    ASSERT_EQ(refused.option, nullptr);
    const ReadOutcome read = readCapturing(reader, "<kyol><system><minCPUNumber>2</minCPUNumber></system></kyol>");
    ASSERT_NE(read.option, nullptr) << read.failure;
    // Null here shows that neither of the sections begun by the refused text was carried over into
    // the new option.
    EXPECT_EQ(read.option->general, nullptr);
    EXPECT_EQ(read.option->optimization, nullptr);
    EXPECT_EQ(read.option->getMinCPUNumber(), 2);
}

// Every prefix of a valid document is refused cleanly, never read.
TEST(KyoLReader, RefusesEveryTruncatedDocument)
{
    // The copy as a std::string provides the size and substr that the loop needs.
    const std::string text = kEverySection;
    KyoLReader reader;
    // Tries lengths 0, 7, 14 and so on, so one prefix in seven is sampled. At least the last three
    // characters are always cut off. The 2 is added on the left because size() is unsigned, and
    // subtracting from a very short text would wrap around. The same reader serves the whole loop,
    // so each read after the first also follows a refusal.
    for (std::size_t length = 0; length + 2 < text.size(); length += 7) {
        SCOPED_TRACE(length);
        const ReadOutcome read = readCapturing(reader, text.substr(0, length));
        // EXPECT and not ASSERT, so the remaining lengths are still tried and each failing one is
        // listed.
        EXPECT_EQ(read.option, nullptr);
        EXPECT_FALSE(read.failure.empty());
    }
}

// Separates an empty section from an absent one: <general/> and <system></system> both create
// their object, with the parts inside left null, whereas a section that isn't written stays null
// itself.
TEST(KyoLReader, SelfClosingSectionsExistEmpty)
{
    KyoLReader reader;
    const ReadOutcome read = readCapturing(
        reader, "<kyol>\n<general/>\n<system></system>\n<optimization><variables/><objectives/></optimization></kyol>");
    ASSERT_NE(read.option, nullptr) << read.failure;
    ASSERT_NE(read.option->general, nullptr);
    EXPECT_EQ(read.option->general->contact, nullptr);
    ASSERT_NE(read.option->system, nullptr);
    EXPECT_EQ(read.option->service, nullptr);
    // The optimization element exists but has no numberOfVariables attribute, and an unset count
    // reads as -1. Code using it must tell that apart from a declared 0.
    EXPECT_EQ(read.option->getNumberOfVariables(), -1);
    EXPECT_NE(read.option->optimization->variables, nullptr);
    EXPECT_EQ(read.option->optimization->constraints, nullptr);
}

}  // namespace
