// The remote method drivers, run in this process on a record of their own
// against raw socket peers on 127.0.0.1 that record every request.
#include "option/KyOption.h"
#include "option/KyoLReader.h"
#include "service/KyParsekyss.h"
#include "service/KyRemoteMethods.h"
#include "service/KySolverService.h"
#include "service/KyWSUtil.h"
#include "support/KyMethodPeer.h"
#include "support/KyRawPeer.h"
#include "support/KySoapRequest.h"
#include "support/KyThrownText.h"
#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// KY_SAMPLE_DIR has to be defined by the build as a string.
const std::string kSamples = KY_SAMPLE_DIR;
const char* const kNoLocation = "please specify service location (url)";

// Drivers may print other text before the document, so the query starts at the XML declaration.
// Without a declaration an empty text is queried.
std::string messageOf(const std::string& output)
{
    std::size_t begin = output.find("<?xml");
    return XmlQuery(begin == std::string::npos ? "" : output.substr(begin)).first(anywhere("kyrl/general/message"));
}

// The drivers take no arguments and work on the record that the global kyoptions points to. Each
// test gets its own fixture and so a new record; the pointer is cleared afterwards because record_
// dies with the fixture.
class RemoteMethods : public ::testing::Test {
protected:
    void SetUp() override { kyoptions = &record_; }
    void TearDown() override { kyoptions = nullptr; }

    // Runs a driver and returns what it printed.
    static std::string printedBy(void (*driver)())
    {
        // Takes over standard output until the driver returns, so the drivers are expected to
        // report failures in print and not by throwing.
        testing::internal::CaptureStdout();
        driver();
        return testing::internal::GetCapturedStdout();
    }

    kyOptionsStruc record_;
};

TEST_F(RemoteMethods, EveryMethodNeedsALocation)
{
    for (void (*driver)() : std::initializer_list<void (*)()>{send, getJobID, retrieve, kill, knock}) {
        // Assigning a new record resets the fields in place, so kyoptions keeps pointing at the
        // right object.
        record_ = kyOptionsStruc();
        // With a job ID set, the missing location is the one thing left for retrieve and kill to
        // complain about.
        record_.jobID = "job-1";
        EXPECT_EQ(messageOf(printedBy(driver)), kNoLocation);
    }
    // The check underneath throws the same text that the drivers deliver inside a document.
    EXPECT_EQ(thrownText([] { requireServiceLocation(); }), kNoLocation);
}

// A location scanned in double quotes keeps them; every method, solve
// included, reaches the service it names.
TEST_F(RemoteMethods, AQuotedLocationNamesTheServiceWithinTheQuotes)
{
    RawPeer peer(answeringByMethod({{"getJobID", "job-4"}, {"send", "true"}, {"solve", "solved"},
                                    {"retrieve", "r"}, {"kill", "k"}, {"knock", "n"}}));
    struct Case {
        void (*driver)();
        std::string printed;
    };
    const Case cases[] = {
        {getJobID, "job-4\n"}, {send, "Result of send: 1\n"}, {solve, "solved\n"},
        {retrieve, "r\n"},     {kill, "k\n"},                 {knock, "n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        record_ = kyOptionsStruc();
        record_.serviceLocation = "\"" + peer.location() + "\"";
        // The job ID is given in advance, so send does not ask for one and six drivers make
        // exactly six requests.
        record_.jobID = "job-4";
        EXPECT_EQ(printedBy(c.driver), c.printed);
    }
    EXPECT_EQ(peer.requests().size(), 6u);
}

TEST_F(RemoteMethods, RetrieveAndKillWithoutAJobConnectNowhere)
{
    RawPeer peer(answeringByMethod({{"retrieve", "r"}, {"kill", "k"}}));
    for (void (*driver)() : std::initializer_list<void (*)()>{retrieve, kill}) {
        record_ = kyOptionsStruc();
        // The location is valid, so the missing job ID alone must stop the driver before it
        // connects.
        record_.serviceLocation = peer.location();
        EXPECT_EQ(messageOf(printedBy(driver)), "there is no JobID");
    }
    EXPECT_TRUE(peer.requests().empty());
}

// send asks for an identifier first, keeps it and sends it; retrieve later
// sends the same option document.
TEST_F(RemoteMethods, SendKeepsTheJobForLaterMethods)
{
    // The retrieve answer is escaped as a SOAP reply carries it; the driver prints it unescaped.
    RawPeer peer(answeringByMethod({{"getJobID", "job-9"}, {"send", "true"}, {"retrieve", "&lt;kyrl/&gt;"}}));
    record_.serviceLocation = peer.location();
    record_.kyilText = "<kyil/>";
    EXPECT_EQ(printedBy(send), "Result of send: 1\n");
    EXPECT_EQ(record_.jobID, "job-9");
    EXPECT_EQ(printedBy(retrieve), "<kyrl/>\n");

    std::vector<std::string> requests = peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(methodOf(requests[0]), "getJobID");
    // The request for an identifier carries no option document, because that document is generated
    // from the identifier once it has arrived.
    EXPECT_EQ(inputOf(requests[0], "kyol"), "");
    EXPECT_EQ(methodOf(requests[1]), "send");
    EXPECT_EQ(inputOf(requests[1], "kyil"), "<kyil/>");
    // The generated document is stored in the record, which is how retrieve can send the same text
    // later without building it again.
    EXPECT_EQ(inputOf(requests[1], "kyol"), record_.kyolText);
    EXPECT_EQ(XmlQuery(record_.kyolText).first(anywhere("kyol/general/jobID")), "job-9");
    EXPECT_EQ(inputOf(requests[2], "kyol"), record_.kyolText);
}

TEST_F(RemoteMethods, SendWithOptionsOfItsOwn)
{
    RawPeer peer(answeringByMethod({{"send", "false"}}));
    record_.serviceLocation = peer.location();
    // An option document supplied by the user is sent unchanged, and no identifier is asked for:
    // the peer sees one request and jobID stays empty. The answer "false" is printed as 0.
    record_.kyolText = "<kyol>mine</kyol>";
    EXPECT_EQ(printedBy(send), "Result of send: 0\n");
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(inputOf(peer.requests()[0], "kyol"), "<kyol>mine</kyol>");
    EXPECT_EQ(record_.jobID, "");
}

// A fault in place of an identifier is delivered, never kept or sent.
TEST_F(RemoteMethods, AFaultIsNoJobID)
{
    // The peer has no answer for getJobID and replies with a fault. It would accept send, so a
    // driver that carried on after the fault would show up as an extra request.
    RawPeer peer(answeringByMethod({{"send", "true"}}));
    record_.serviceLocation = peer.location();
    std::string expected = "There was a communication problem with server, SOAP error message: no getJobID";
    EXPECT_EQ(messageOf(printedBy(getJobID)), expected);
    EXPECT_EQ(record_.jobID, "");
    EXPECT_EQ(messageOf(printedBy(send)), expected);
    EXPECT_EQ(record_.jobID, "");
    EXPECT_EQ(record_.kyolText, "");
    // One request comes from getJobID and one from send, which stops after its own failed
    // getJobID.
    ASSERT_EQ(peer.requests().size(), 2u);
    EXPECT_EQ(methodOf(peer.requests()[1]), "getJobID");
}

// Only a short text without markup or control characters is a job ID. A
// KyrL document behind other text is delivered as it stands; anything
// else is a failure of its own. Neither is kept nor sent.
TEST_F(RemoteMethods, AnswersThatAreNoJobID)
{
    const std::string refused = "the service's answer to getJobID is not a job ID: it is empty or blank, longer than 255 "
                                "characters, or holds markup or control characters";
    const std::string document = "<?xml version=\"1.0\"?><kyrl><general><generalStatus type=\"error\"/><message>busy</message></general></kyrl>";
    struct Case {
        const char* name;
        std::string content;   // escaped as the reply carries it
        std::string message;
    };
    // The first three rows hold a document that does not start at the first character, so looking
    // at the beginning alone would miss it. The others are decoded before they are judged:
    // "job&lt;1&gt;" becomes "job<1>" and "&#xA;" a line end. 256 characters is one more than
    // allowed.
    const Case cases[] = {
        {"document behind a byte-order mark", "\xEF\xBB\xBF<![CDATA[" + document + "]]>", "busy"},
        {"document behind a comment", "<![CDATA[<!-- c -->" + document + "]]>", "busy"},
        {"document behind a label", "<![CDATA[job: " + document + "]]>", "busy"},
        {"empty", "", refused},
        {"blanks", "   ", refused},
        {"too long", std::string(256, 'j'), refused},
        {"markup", "job&lt;1&gt;", refused},
        {"line end", "job-1&#xA;", refused},
        {"NUL", std::string("job\0", 4), refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer for each case keeps the request count to the two drivers run below.
        RawPeer peer(answeringByMethod({{"getJobID", c.content}, {"send", "true"}}));
        record_ = kyOptionsStruc();
        record_.serviceLocation = peer.location();
        record_.kyilText = "<kyil/>";
        std::string printed = printedBy(send);
        // Finding no result line shows that send stopped, and the request list confirms it: both
        // requests are getJobID, one from each driver.
        EXPECT_EQ(printed.find("Result of send"), std::string::npos);
        EXPECT_EQ(messageOf(printed), c.message);
        EXPECT_EQ(record_.jobID, "");
        EXPECT_EQ(record_.kyolText, "");
        EXPECT_EQ(messageOf(printedBy(getJobID)), c.message);
        EXPECT_EQ(record_.jobID, "");
        std::vector<std::string> requests = peer.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(methodOf(requests[0]), "getJobID");
        EXPECT_EQ(methodOf(requests[1]), "getJobID");
    }
    // The other side of the limit: 255 characters are accepted and printed.
    RawPeer peer(answeringByMethod({{"getJobID", std::string(255, 'j')}}));
    record_ = kyOptionsStruc();
    record_.serviceLocation = peer.location();
    EXPECT_EQ(printedBy(getJobID), std::string(255, 'j') + "\n");
}

// A NUL in an answer is kept in the files the answers go to.
TEST_F(RemoteMethods, AnswersWithNulBytesAreWrittenWhole)
{
    // The length is spelled out because a literal would end at its NUL: 6 for the opening tag, 3
    // for the content and 7 for the closing tag make 16.
    const std::string answer("<kyrl>a\0b</kyrl>", 16);
    RawPeer peer(answeringByMethod({{"solve", answer}, {"knock", answer}}));
    record_.serviceLocation = peer.location();
    record_.kyrlFile = "nul-result.kyrl";
    record_.kyplOutputFile = "nul-answer.kypl";
    // With a file set for its answer a driver prints nothing. solve writes to kyrlFile and knock
    // to kyplOutputFile, so one record serves both.
    for (void (*driver)() : std::initializer_list<void (*)()>{solve, knock})
        EXPECT_EQ(printedBy(driver), "");
    for (const char* file : {"nul-result.kyrl", "nul-answer.kypl"}) {
        SCOPED_TRACE(file);
        // Binary mode keeps the bytes as written, and the iterators read past the NUL where a C
        // string would stop.
        std::ifstream written(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), answer);
        std::filesystem::remove(file);
    }
}

TEST_F(RemoteMethods, KnockAndKillWriteTheirAnswerIntoTheProcessFile)
{
    // Files left by an earlier run would spoil the checks below, above all the one that
    // result.kyrl does not exist.
    std::filesystem::remove("answer.kypl");
    std::filesystem::remove("result.kyrl");
    RawPeer peer(answeringByMethod({{"knock", "&lt;kypl&gt;k&lt;/kypl&gt;"}, {"kill", "&lt;kypl&gt;x&lt;/kypl&gt;"}}));
    record_.serviceLocation = peer.location();
    record_.kyplInputText = "<kypl>ask</kypl>";
    // No output file is set yet, so the answer is printed.
    EXPECT_EQ(printedBy(knock), "<kypl>k</kypl>\n");
    // The generated option document stays for later methods.
    EXPECT_EQ(inputOf(peer.requests()[0], "kyol"), record_.kyolText);
    // The document generated for knock names no job and would be used again. Clearing it makes
    // kill generate one that holds job-3.
    record_.kyolText.clear();
    record_.kyplOutputFile = "answer.kypl";
    record_.kyrlFile = "result.kyrl";
    record_.jobID = "job-3";
    EXPECT_EQ(printedBy(kill), "");
    std::ifstream answer("answer.kypl");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(answer), {}), "<kypl>x</kypl>");
    // kill answers with a process document, so it must leave the result file alone even though one
    // is named.
    EXPECT_FALSE(std::filesystem::exists("result.kyrl"));

    std::vector<std::string> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(inputOf(requests[0], "kypl"), "<kypl>ask</kypl>");
    // Without a job ID the generated document leaves the element out instead of writing an empty
    // one.
    EXPECT_EQ(XmlQuery(inputOf(requests[0], "kyol")).all(anywhere("kyol/general/jobID")).size(), 0u);
    EXPECT_EQ(XmlQuery(inputOf(requests[1], "kyol")).first(anywhere("kyol/general/jobID")), "job-3");
    std::filesystem::remove("answer.kypl");
}

// A remote solve without options sends, and keeps, the empty option
// document, which the option reader takes.
TEST_F(RemoteMethods, RemoteSolveSendsTheEmptyOptionDocument)
{
    // CDATA carries the markup through the SOAP reply without escaping each bracket.
    RawPeer peer(answeringByMethod({{"solve", "<![CDATA[<kyrl></kyrl>]]>"}}));
    record_.serviceLocation = peer.location();
    EXPECT_EQ(printedBy(solve), "<kyrl></kyrl>\n");
    // Compared as exact text, including the blank after the XML declaration, so a change in how
    // the document is generated shows here.
    const std::string empty =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <kyol xmlns=\"ky.kysolverservice.org\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"ky.kysolverservice.org http://www.kysolverservice.org/schemas/2.0/KyoL.xsd\"></kyol>";
    EXPECT_EQ(record_.kyolText, empty);
    ASSERT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(inputOf(peer.requests()[0], "kyol"), empty);
    EXPECT_EQ(inputOf(peer.requests()[0], "kyil"), "");
    // Capturing keeps anything the reader prints out of the test log; the text is thrown away.
    testing::internal::CaptureStdout();
    KyoLReader reader;
    EXPECT_NE(reader.readKyoL(empty), nullptr);
    testing::internal::GetCapturedStdout();
}

TEST_F(RemoteMethods, InstanceTextFromAnMpsFile)
{
    RawPeer peer(answeringByMethod({{"getJobID", "j"}, {"send", "true"}}));
    record_.serviceLocation = peer.location();
    record_.mpsFile = kSamples + "/afiro.mps";
    std::string printed = printedBy(send);
    // The conversion may print before the result, so the comparison starts at "Result". If that
    // word is missing, substr throws and the test fails.
    EXPECT_EQ(printed.substr(printed.find("Result")), "Result of send: 1\n");
    // The converted instance stays in the record, and the same text is what the second request
    // carries.
    EXPECT_EQ(XmlQuery(record_.kyilText).first(anywhere("kyil/instanceData/variables/@numberOfVariables")), "32");
    ASSERT_EQ(peer.requests().size(), 2u);
    EXPECT_EQ(inputOf(peer.requests()[1], "kyil"), record_.kyilText);
}

// A failing conversion is printed once, then delivered in a document.
TEST_F(RemoteMethods, FailingConversionsArePrintedThenDelivered)
{
    // The location is valid, so an empty request list at the end shows that the conversion failed
    // before the service was contacted.
    RawPeer peer(answeringByMethod({}));
    struct Case {
        std::string kyOptionsStruc::*field;
        std::string value;
        std::string failure;
    };
    // An empty failure text leaves the wording open: for the missing MPS file any message will do,
    // as long as there is one.
    const Case cases[] = {
        {&kyOptionsStruc::mpsFile, "missing.mps", ""},
        {&kyOptionsStruc::gamsControlFile, "model.dat",
         "trying to convert Gams control file to kyil without GAMSUTILS configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        record_ = kyOptionsStruc();
        record_.serviceLocation = peer.location();
        record_.*c.field = c.value;
        std::string printed = printedBy(solve);
        std::string message = messageOf(printed);
        ASSERT_FALSE(message.empty());
        if (!c.failure.empty()) {
            EXPECT_EQ(message, c.failure);
        }
        // Looks at the output in front of the XML declaration, where the message must appear as
        // plain text as well as inside the document.
        EXPECT_NE(printed.substr(0, printed.find("<?xml")).find(message), std::string::npos);
        EXPECT_EQ(record_.kyilText, "");
    }
    EXPECT_TRUE(peer.requests().empty());
}

}  // namespace
