// The interactive prompt end to end: the built executable, started without
// arguments, reads a session from a pipe. Each session in tests/service/prompt
// is a NAME.input typed at the prompt and the NAME.transcript it must print
// after the banner. In both, @SERVICE@ stands for the location of the test's
// gSOAP service, @DOWN@ for a port on 127.0.0.1 where nothing listens, and
// <CR> and <TAB> for a carriage return and a tab.
#include "support/KyMethodPeer.h"
#include "support/KyRawPeer.h"
#include "support/KyRunProgram.h"
#include "support/KySoapPeer.h"
#include "support/KySoapRequest.h"
#include "support/KyTestFolder.h"
#include "support/KyXmlQuery.h"
#include "foundation/KyVersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kProgram = std::string(KY_BUILD_DIR) + "/KySolverService";
const std::string kSessions = std::string(KY_SOURCE_DIR) + "/tests/service/prompt";

std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A result file a session leaves, with the optimum and the solver it holds.
struct ExpectedResult {
    const char* file;
    double objective;
    const char* solverInvoked;
};

struct Session {
    const char* name;
    bool withService;
    std::vector<ExpectedResult> results;
};

std::ostream& operator<<(std::ostream& out, const Session& session)
{
    return out << session.name;
}

const Session kAllSessions[] = {
    // kyil, kyrl, mps and solver with values and by question; list; a
    // second solve of the same instance; reset; quit.
    {"local", false, {{"kyil.kyrl", 36, "Tarvex clp"}, {"again.kyrl", 36, "Tarvex clp"}, {"mps.kyrl", -36, "Tarvex dylp"}}},
    // help, ?, kyol, nl, dat, kyplInput, kyplOutput, serviceLocation; the
    // remote commands against a service that is down; exit.
    {"words", false, {}},
    // solve without an instance; the retrieve, kill and knock gates; a quit
    // typed among the words of an answer.
    {"gates", false, {}},
    // Words that are no command, a spurious character, runs of blanks, a
    // tab, carriage returns, a quoted answer, a missing file; the input
    // ends without quit.
    {"mistakes", false, {{"my result.kyrl", 36, "Tarvex symphony"}}},
    // Typed locations refused as on the command line, or taken as typed
    // where the scanner would refuse them.
    {"locations", false, {}},
    // The location answered to the question; every remote command.
    {"remote", true, {{"retrieved.kyrl", -36, "Tarvex clp"}, {"solved.kyrl", 36, "Tarvex clp"}}},
};

class PromptSession : public ::testing::TestWithParam<Session> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.empty()) << "no folder for the test";
        for (const auto& entry : std::filesystem::directory_iterator(kSessions))
            std::filesystem::copy(entry.path(), folder_);
        if (GetParam().withService) {
            service_ = std::make_unique<SoapPeer>(std::filesystem::absolute(folder_ + "/peer.port"));
            ASSERT_NE(service_->port(), 0) << "the gSOAP service did not start";
        }
    }

    // A session file with its stand-ins replaced.
    std::string sessionFile(const std::string& suffix) const
    {
        std::string text = contentOf(kSessions + "/" + GetParam().name + suffix);
        replaceAll(text, "<CR>", "\r");
        replaceAll(text, "<TAB>", "\t");
        replaceAll(text, "@DOWN@", std::to_string(down_.port()));
        if (service_)
            replaceAll(text, "@SERVICE@", service_->location());
        return text;
    }

    // The printed text with the stand-ins put back, for a look at what differs.
    std::string withStandIns(std::string text) const
    {
        if (service_)
            replaceAll(text, service_->location(), "@SERVICE@");
        replaceAll(text, ":" + std::to_string(down_.port()) + "/", ":@DOWN@/");
        return text;
    }

    TestFolder testFolder_{"prompt"};
    const std::string folder_ = testFolder_.path();
    RefusingPort down_;
    std::unique_ptr<SoapPeer> service_;
};

TEST_P(PromptSession, PrintsItsTranscript)
{
    ProgramRun run = runProgramWithInput(kProgram, {}, sessionFile(".input"), folder_);
    EXPECT_EQ(run.status, 0);
    const std::string banner = getVersionInfo();
    ASSERT_EQ(run.output.substr(0, banner.size()), banner);
    std::string transcript = run.output.substr(banner.size());
    const std::string expected = sessionFile(".transcript");
    if (transcript != expected)
        std::ofstream(folder_ + "/" + GetParam().name + ".actual") << withStandIns(transcript);
    EXPECT_EQ(transcript, expected) << "the whole transcript is in " << folder_ << "/" << GetParam().name
                                    << ".actual";

    for (const ExpectedResult& expected : GetParam().results) {
        SCOPED_TRACE(expected.file);
        XmlQuery result(contentOf(folder_ + "/" + expected.file));
        std::string objective = result.first(anywhere("solution/objectives/values/obj"));
        ASSERT_FALSE(objective.empty());
        EXPECT_NEAR(std::strtod(objective.c_str(), nullptr), expected.objective, 1e-7);
        EXPECT_EQ(result.first(anywhere("general/solverInvoked")), expected.solverInvoked);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, PromptSession, ::testing::ValuesIn(kAllSessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

const std::string kNlModels = std::string(KY_SOURCE_DIR) + "/../shared/data/nl";
const std::string kPromptText = "Please enter a command, or an option followed by an option value: ";

class NlAtThePrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(kNlModels))
            GTEST_SKIP() << "the nl models are not in " << kNlModels;
        ASSERT_FALSE(folder_.empty()) << "no folder for the test";
    }

    ProgramRun session(const std::string& input) const
    {
        return runProgramWithInput(kProgram, {}, input, folder_);
    }

    TestFolder testFolder_{"prompt_nl"};
    const std::string folder_ = testFolder_.path();
};

}  // namespace

// The nl word names the file for the solve and reads it; the solve's
// outcome is delivered and the prompt goes on.
TEST_F(NlAtThePrompt, SolveDeliversItsOutcomeAndThePromptGoesOn)
{
    ProgramRun run = session("nl " + kNlModels + "/diet.nl\nsolve\nlist\nquit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("NL File Name = " + kNlModels + "/diet.nl\n\n" + kPromptText), std::string::npos);
    EXPECT_NE(run.output.find("<obj idx=\"-1\">88.2</obj>"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("</kyrl>\n\n\n" + kPromptText + "HERE ARE THE OPTION VALUES SO FAR:\n"),
              std::string::npos);
}

// nl files the library cannot read give their error documents; the prompt
// goes on and solves the next model.
TEST_F(NlAtThePrompt, UnreadableFilesFailAndThePromptGoesOn)
{
    const std::string diet = contentOf(kNlModels + "/diet.nl");
    const std::string header = diet.substr(0, diet.find("\nC0"));
    const std::pair<const char*, std::string> broken[] = {
        {"cut_header.nl", diet.substr(0, 120)},
        {"cut_body.nl", diet.substr(0, 600)},
        {"foreign_segment.nl", header + "\nZ what is this\n"},
    };
    std::string input;
    for (const auto& [name, text] : broken) {
        std::ofstream(folder_ + "/" + name) << text;
        input += std::string("nl ") + name + "\nsolve\n";
    }
    // The nl library does not free what it allocated for a file it gives up
    // on half-way; that memory is the library's, and a sanitizer build of
    // the program is told so.
    const std::string suppressions = std::filesystem::absolute(folder_ + "/library_leaks.supp");
    std::ofstream(suppressions) << "leak:mymalloc_ASL\n";
    setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    ProgramRun run = session(input + "nl " + kNlModels + "/diet.nl\nsolve\nquit\n");
    unsetenv("LSAN_OPTIONS");
    EXPECT_EQ(run.status, 0);
    for (const auto& [name, text] : broken)
        EXPECT_NE(run.output.find(std::string("<message>The nl file ") + name + " "), std::string::npos) << name;
    EXPECT_NE(run.output.find("<obj idx=\"-1\">88.2</obj>"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.size() >= kPromptText.size()
                && run.output.compare(run.output.size() - kPromptText.size(), kPromptText.size(), kPromptText) == 0);
}

// On a service the nl model goes as its KyiL text.
TEST_F(NlAtThePrompt, SolvedOnTheService)
{
    SoapPeer service(std::filesystem::absolute(folder_ + "/peer.port"));
    ASSERT_NE(service.port(), 0) << "the gSOAP service did not start";
    ProgramRun run = session("nl " + kNlModels + "/diet.nl\nserviceLocation " + service.location()
                             + "\nkyrl remote.kyrl\nsolve\nquit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Solve command executed. Please see remote.kyrl for results.\n"), std::string::npos);
    XmlQuery result(contentOf(folder_ + "/remote.kyrl"));
    EXPECT_EQ(result.first(anywhere("solution/objectives/values/obj")), "88.2");
}

namespace {

const std::string kSampleModels = KY_SAMPLE_DIR;

class PromptInput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.empty()) << "no folder for the test"; }

    ProgramRun session(const std::string& input) const { return runProgramWithInput(kProgram, {}, input, folder_); }

    TestFolder testFolder_{"prompt_input"};
    const std::string folder_ = testFolder_.path();
};

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// A NUL byte is no part of a typed line: the prompt ends there, naming the
// line and the offset, with status 1; /dev/zero as the input ends at once.
TEST_F(PromptInput, ANulByteEndsThePromptNamingLineAndOffset)
{
    struct Case {
        const char* name;
        std::string input;
        std::string failure;
    };
    const Case cases[] = {
        {"first byte", std::string("\0list\n", 6), "input line 1 holds a NUL byte at offset 0"},
        {"in an option line", std::string("list\nkyil a\0b\nquit\n", 19), "input line 2 holds a NUL byte at offset 6"},
        {"in an answer", std::string("kyil\nmy\0file\nquit\n", 18), "input line 2 holds a NUL byte at offset 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = session(c.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(endsWith(run.output, "\n" + c.failure + "\n")) << run.output;
    }
    ProgramRun zeros = runProgramReading("/dev/zero", kProgram, {}, folder_);
    EXPECT_EQ(zeros.status, 1);
    EXPECT_TRUE(endsWith(zeros.output, kPromptText + "\ninput line 1 holds a NUL byte at offset 0\n")) << zeros.output;
}

// A line beyond the bound is passed over whole and refused; the next line
// is read as usual.
TEST_F(PromptInput, AnOverlongLineIsRefusedAndThePromptGoesOn)
{
    ProgramRun run = session("kyil " + std::string(70000, 'x') + "\nsolver clp\nquit\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(kPromptText + "input line 1 is longer than 65536 bytes and was passed over\n" +
                              kPromptText + "HERE ARE THE OPTION VALUES SO FAR:\nSelected Solver = clp\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("KyiL file"), std::string::npos);
}

// Every file an option line reads is a text: /dev/zero is refused at its
// first byte, and the prompt goes on.
TEST_F(PromptInput, AFileWithANulByteIsRefusedAndThePromptGoesOn)
{
    for (const char* word : {"kyil", "kyol", "mps", "nl", "dat", "kyplInput"}) {
        SCOPED_TRACE(word);
        ProgramRun run = session(std::string(word) + " /dev/zero\nquit\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.output.find(" There is a NUL byte at offset 0 of the text file: /dev/zero\n\n" + kPromptText),
                  std::string::npos)
            << run.output;
    }
}

// An input that cannot be read (a folder as standard input) is not taken
// for the end of the input.
TEST_F(PromptInput, AReadErrorEndsThePromptWithStatusOne)
{
    ProgramRun run = runProgramReading(folder_, kProgram, {}, folder_);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(endsWith(run.output, kPromptText + "\nthe input could not be read on from line 1\n")) << run.output;
}

// A command that runs out of memory (here while the result of three million
// variables is written, under a limit on the address space) delivers its
// error document into the result file, replacing the earlier result.
TEST_F(PromptInput, AFailedCommandReplacesTheEarlierResult)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit does not combine with AddressSanitizer";
#endif
    std::ofstream(folder_ + "/big.kyil") << "<kyil><instanceData><variables numberOfVariables=\"3000000\">"
                                            "<var ub=\"1\" mult=\"3000000\"/></variables><objectives><obj maxOrMin=\"max\" "
                                            "numberOfObjCoef=\"1\"><coef idx=\"0\">1</coef></obj></objectives>"
                                            "</instanceData></kyil>";
    std::ofstream(folder_ + "/out.kyrl") << "an earlier result";
    const std::string input = "kyil big.kyil\nkyrl out.kyrl\nsolve\nquit\n";
    ProgramRun run = runProgramFedWith(&input, kProgram, {}, folder_, 800u << 20);
    EXPECT_EQ(run.status, 0);
    XmlQuery result(contentOf(folder_ + "/out.kyrl"));
    EXPECT_EQ(result.first(anywhere("general/generalStatus/@type")), "error");
    EXPECT_EQ(result.first(anywhere("general/message")), "there is not enough memory to run the request");
}

// Each new instance line makes the next solve or send take that file: a
// KyiL text converted for an earlier request, or an instance named
// earlier in a format read first, never goes in its place.
TEST_F(PromptInput, ANewInstanceLineIsTheModelOfTheNextRequest)
{
    struct Case {
        const char* command;
        std::vector<std::pair<std::string, std::string>> instances;   // line, variables in the request
        bool needsNlModels;
    };
    const std::string afiro = "mps " + kSampleModels + "/afiro.mps";
    const std::string p0033 = "mps " + kSampleModels + "/p0033.mps";
    const std::string diet = "nl " + kNlModels + "/diet.nl";
    const std::string hs071 = "nl " + kNlModels + "/hs071_uno.nl";
    const Case cases[] = {
        {"send", {{afiro, "32"}, {p0033, "33"}}, false},
        {"solve", {{afiro, "32"}, {"kyil " + std::string(KY_SOURCE_DIR) + "/examples/production.kyil", "2"}}, false},
        {"solve", {{diet, "8"}, {hs071, "4"}}, true},
        {"send", {{diet, "8"}, {afiro, "32"}}, true},
        {"solve", {{afiro, "32"}, {hs071, "4"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + (" " + c.instances[0].first + " then " + c.instances[1].first));
        if (c.needsNlModels && !std::filesystem::is_directory(kNlModels))
            continue;
        RawPeer peer(answeringByMethod({{"getJobID", "job-1"}, {"send", "true"}, {"solve", "solved"}}));
        std::string input = "serviceLocation " + peer.location() + "\n";
        for (const auto& instance : c.instances)
            input += instance.first + "\n" + c.command + "\n";
        ProgramRun run = session(input + "quit\n");
        EXPECT_EQ(run.status, 0);
        std::vector<std::string> sent;
        for (const std::string& request : peer.requests())
            if (methodOf(request) == c.command)
                sent.push_back(XmlQuery(inputOf(request, "kyil"))
                                   .first(anywhere("kyil/instanceData/variables/@numberOfVariables")));
        ASSERT_EQ(sent.size(), c.instances.size()) << run.output;
        for (std::size_t k = 0; k < sent.size(); ++k)
            EXPECT_EQ(sent[k], c.instances[k].second) << "request " << k;
    }
}

// `mps` with a name beyond CoinMpsIO's fixed buffer, then solve and send:
// the file is solved here and converted for the service.
TEST_F(PromptInput, AnMpsFileAtALongPathIsSolvedAndSent)
{
    const std::string deep = deepFolderIn(folder_, 424) + "/bounded.mps";
    std::filesystem::copy_file(kSessions + "/bounded.mps", deep);
    RawPeer peer(answeringByMethod({{"getJobID", "job-1"}, {"send", "true"}}));
    ProgramRun run = session("mps " + deep + "\nkyrl local.kyrl\nsolve\nserviceLocation " + peer.location() +
                             "\nsend\nquit\n");
    EXPECT_EQ(run.status, 0);
    XmlQuery result(contentOf(folder_ + "/local.kyrl"));
    EXPECT_EQ(result.first(anywhere("solution/objectives/values/obj")), "-36") << run.output;
    ASSERT_EQ(peer.requests().size(), 2u) << run.output;
    EXPECT_EQ(XmlQuery(inputOf(peer.requests()[1], "kyil")).first(anywhere("kyil/instanceData/variables/@numberOfVariables")),
              "2");
}
