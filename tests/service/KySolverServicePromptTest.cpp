// The interactive prompt end to end: the built executable, started without
// arguments, reads a session from a pipe. Each session in tests/service/prompt
// is a NAME.input typed at the prompt and the NAME.transcript it must print
// after the banner. In both, @SERVICE@ stands for the location of the test's
// gSOAP service, @DOWN@ for a port on 127.0.0.1 where nothing listens, and
// <CR> and <TAB> for a carriage return and a tab.
#include "support/KyRawPeer.h"
#include "support/KyRunProgram.h"
#include "support/KySoapPeer.h"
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
