// End to end: the built executable calls a solver service that the test
// starts on 127.0.0.1 (the gSOAP peer of tests/service/peer, or a raw
// socket peer), as a user would.
#include "support/KyRawPeer.h"
#include "support/KyRunProgram.h"
#include "support/KySoapRequest.h"
#include "support/KySoapPeer.h"
#include "support/KyTestFolder.h"
#include "support/KyXmlQuery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kProgram = std::string(KY_BUILD_DIR) + "/KySolverService";
const std::string kExample = std::string(KY_SOURCE_DIR) + "/examples/production.kyil";
const std::string kSamples = KY_SAMPLE_DIR;

std::string resultIn(const std::string& output)
{
    std::size_t begin = output.find("<?xml");
    return begin == std::string::npos ? std::string() : output.substr(begin);
}

double objectiveValue(const std::string& document)
{
    std::string value = XmlQuery(document).first(anywhere("solution/objectives/values/obj"));
    return value.empty() ? std::nan("") : std::strtod(value.c_str(), nullptr);
}

std::string generalMessage(const std::string& document)
{
    return XmlQuery(document).first(anywhere("general/message"));
}

// The last line the run printed.
std::string lastLine(const std::string& output)
{
    std::size_t end = output.find_last_not_of('\n');
    std::size_t begin = output.rfind('\n', end);
    return output.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1) + 1);
}

// Each test runs in a folder of its own, with the gSOAP service up.
class RemoteService : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.empty()) << "no folder for the test";
        peer_ = std::make_unique<SoapPeer>(std::filesystem::absolute(folder_ + "/peer.port"));
        ASSERT_NE(peer_->port(), 0) << "the gSOAP service did not start";
    }

    void TearDown() override { peer_.reset(); }

    ProgramRun run(std::vector<std::string> arguments) const { return runProgram(kProgram, arguments, folder_); }

    ProgramRun remote(const std::string& method, std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.end(), {"-serviceLocation", peer_->location(), "-serviceMethod", method});
        return run(arguments);
    }

    void write(const std::string& name, const std::string& text) const { std::ofstream(folder_ + "/" + name) << text; }

    std::string read(const std::string& name) const
    {
        std::ifstream in(folder_ + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestFolder testFolder_{"remote"};
    const std::string folder_ = testFolder_.path();
    std::unique_ptr<SoapPeer> peer_;
};

// The remote solve gives the optimum of the local solve, for a KyiL
// instance and for an MPS model converted to KyiL on the way.
TEST_F(RemoteService, RemoteSolveMatchesTheLocalSolve)
{
    struct Case {
        std::vector<std::string> instance;
        double optimum;
    };
    const Case cases[] = {
        {{"-kyil", kExample}, 36},
        {{"-mps", kSamples + "/afiro.mps"}, -464.753142857},
        {{"-mps", kSamples + "/p0033.mps"}, 3089},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instance[1]);
        ProgramRun local = run(c.instance);
        ProgramRun remote = this->remote("solve", c.instance);
        EXPECT_EQ(remote.status, 0);
        double localValue = objectiveValue(resultIn(local.output));
        EXPECT_NEAR(localValue, c.optimum, 1e-6);
        EXPECT_EQ(objectiveValue(resultIn(remote.output)), localValue);
    }
}

// A remote result is delivered as a local one: into the result file, then
// shown with the browser program.
TEST_F(RemoteService, RemoteResultIntoTheResultFileAndTheBrowser)
{
    write("browser.sh", "#!/bin/sh\ncp \"$1\" shown.kyrl\n");
    std::filesystem::permissions(folder_ + "/browser.sh", std::filesystem::perms::owner_all);
    ProgramRun result = remote("solve", {"-kyil", kExample, "-kyrl", "out.kyrl", "-browser", "./browser.sh"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NEAR(objectiveValue(read("out.kyrl")), 36, 1e-9);
    EXPECT_EQ(read("shown.kyrl"), read("out.kyrl"));
}

// An nl file goes to the service as the KyiL text of its conversion; a
// file that does not convert is reported without calling the service.
TEST_F(RemoteService, NlFilesAreSentAsKyiL)
{
    write("small.nl", "g3 1 1 0\n 2 1 1 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n 2 2\n 0 0\n 0 0 0 0 0\n"
                      "C0\nn0\nO0 0\nn0\nr\n2 3\nb\n2 1\n2 0\nk1\n1\nJ0 2\n0 1\n1 1\nG0 2\n0 1\n1 2\n");
    ProgramRun remote = this->remote("solve", {"-nl", "small.nl", "-kyrl", "remote.kyrl"});
    EXPECT_EQ(remote.status, 0);
    // min x0 + 2 x1 with x0 >= 1, x1 >= 0 and x0 + x1 >= 3.
    EXPECT_NEAR(objectiveValue(read("remote.kyrl")), 3, 1e-9);

    ProgramRun missing = this->remote("solve", {"-nl", "missing.nl", "-kyrl", "missing.kyrl"});
    EXPECT_EQ(generalMessage(read("missing.kyrl")), "The nl file missing.nl cannot be opened");
    EXPECT_NE(missing.output.find("The nl file missing.nl cannot be opened\n"), std::string::npos);
}

// A job handed in with send comes back with retrieve; knock and kill
// write their KypL answers into the process output file.
TEST_F(RemoteService, JobLifeCycle)
{
    ProgramRun jobID = remote("getJobID", {});
    EXPECT_EQ(jobID.status, 0);
    std::string id = lastLine(jobID.output);
    EXPECT_EQ(id.rfind("job-", 0), 0u) << jobID.output;
    write("job.kyol", "<kyol><general><jobID>" + id + "</jobID></general></kyol>");

    EXPECT_EQ(lastLine(remote("send", {"-kyil", kExample, "-kyol", "job.kyol"}).output), "Result of send: 1");
    EXPECT_EQ(remote("retrieve", {"-kyol", "job.kyol", "-kyrl", "job.kyrl"}).status, 0);
    EXPECT_NEAR(objectiveValue(read("job.kyrl")), 36, 1e-9);

    write("ask.kypl", "<kypl>how are my jobs & you?</kypl>");
    remote("knock", {"-kyplInput", "ask.kypl", "-kyol", "job.kyol", "-kyplOutput", "knock.kypl"});
    EXPECT_EQ(read("knock.kypl"), "<kypl><response jobs=\"1\" job=\"" + id
                                      + "\"><kypl>how are my jobs & you?</kypl></response></kypl>");
    ProgramRun killed = remote("kill", {"-kyol", "job.kyol", "-kyplOutput", "kill.kypl", "-kyrl", "unused.kyrl"});
    EXPECT_EQ(killed.status, 0);
    EXPECT_EQ(read("kill.kypl"), "<kypl><response job=\"" + id + "\" killed=\"true\"/></kypl>");
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/unused.kyrl"));
}

// send without options asks for a job identifier first.
TEST_F(RemoteService, SendWithoutOptionsGetsItsOwnJob)
{
    EXPECT_EQ(lastLine(remote("send", {"-kyil", kExample}).output), "Result of send: 1");
    EXPECT_EQ(lastLine(remote("send", {}).output), "Result of send: 0");
    write("job.kyol", "<kyol><general><jobID>job-1</jobID></general></kyol>");
    EXPECT_NEAR(objectiveValue(resultIn(remote("retrieve", {"-kyol", "job.kyol"}).output)), 36, 1e-9);
}

TEST_F(RemoteService, FaultsAndMissingJobsAreErrorDocuments)
{
    const std::string fault = "There was a communication problem with server, SOAP error message: ";
    ProgramRun empty = remote("solve", {});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(generalMessage(resultIn(empty.output)), fault + "the service received no instance <kyil>");
    write("job.kyol", "<kyol><general><jobID>job-404</jobID></general></kyol>");
    EXPECT_EQ(generalMessage(resultIn(remote("retrieve", {"-kyol", "job.kyol"}).output)), fault + "no such job");
    EXPECT_EQ(generalMessage(resultIn(remote("kill", {}).output)), "there is no JobID");
}

// MPS names holding markup characters: the model solves remotely to the
// local optimum, and the KyiL document sent for it is well formed and
// carries the names as they stand.
TEST_F(RemoteService, MpsNamesWithMarkupCharactersGoOutWellFormed)
{
    const std::string row = "a&b<\"c'>";
    const std::string column = "x&amp;y";
    write("marked.mps", "NAME marked\nROWS\n N cost\n G " + row + "\nCOLUMNS\n " + column + " cost 1 " + row +
                            " 1\nRHS\n rhs " + row + " 2\nENDATA\n");
    ProgramRun local = run({"-mps", "marked.mps"});
    EXPECT_NEAR(objectiveValue(resultIn(local.output)), 2, 1e-9);
    ProgramRun solved = remote("solve", {"-mps", "marked.mps"});
    EXPECT_EQ(solved.status, 0);
    EXPECT_NEAR(objectiveValue(resultIn(solved.output)), 2, 1e-9);

    RawPeer recording(RawPeer::answering(RawPeer::soapReply("solve", "&lt;kyrl/&gt;")));
    runProgram(kProgram, {"-mps", "marked.mps", "-serviceLocation", recording.location(), "-serviceMethod", "solve"},
               folder_);
    ASSERT_EQ(recording.requests().size(), 1u);
    const std::string sent = inputOf(recording.requests()[0], "kyil");
    const XmlQuery kyil(sent);
    ASSERT_TRUE(kyil.wellFormed()) << sent;
    EXPECT_EQ(kyil.first(anywhere("constraints/con/@name")), row);
    EXPECT_EQ(kyil.first(anywhere("variables/var/@name")), column);
}

// Failures of the connection or of the location end as documents, with
// status 0.
TEST(RemoteServiceFailures, ConnectionAndLocationFailures)
{
    RawPeer silent(RawPeer::closingSilently);
    RefusingPort refusing;
    struct Case {
        std::string location;
        std::string message;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/ky",
         "failure connecting with remote socket at address: 127.0.0.1"},
        {silent.location(), "we had a problem contacting the server which we cannot figure out -- check address of server"},
        {"https://127.0.0.1/ky",
         "the service location https://127.0.0.1/ky names a scheme other than http://; this client speaks plain HTTP only"},
        {"127.0.0.1:99999/ky", "the service location names a port that is not a number from 1 to 65535: 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        ProgramRun result = runProgram(kProgram, {"-kyil", kExample, "-serviceLocation", c.location});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(generalMessage(resultIn(result.output)), c.message);
    }
}

}  // namespace
