// The ipopt options of an option document and of an ipopt.opt file in the
// working directory: what is taken, what is refused before Ipopt sees it,
// and how the file is read.

#include "KyIpoptTestSupport.h"
#include "support/KyRunProgram.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "solvers/KyIpoptOptionFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kytest::ipoptOptions;
using kytest::kGeneral;
using kytest::kSolution;
using kytest::KyrlDocument;
using kytest::Solved;
using kytest::solveWithIpopt;

// The test run reads the model from the source tree, and the fixture further down hands this same
// path to the executable, so both ways of solving see one model.
const std::string kHs071 = std::string(KY_SOURCE_DIR) + "/examples/hs071.kyil";

std::string hs071() { return FileUtil().getFileAsString(kHs071.c_str()); }

// Ipopt's own lines about an option it drops.
bool ipoptComplained(const std::string& printed)
{
    // Either phrase alone counts as a complaint. The test for refused options expects neither,
    // which shows that the check ran ahead of Ipopt, and the test for accepted options expects
    // neither, which shows that Ipopt took what was passed on.
    return printed.find("valid option") != std::string::npos || printed.find("valid setting") != std::string::npos;
}

// Shared by the document test and the options file test. Both compare messages whole, so a changed
// wording in the solver has to be repeated here.
const char* const kLoadsLibrary =
    "Ipopt would load a linear algebra library for it from the library path; only MUMPS is installed";

// Each case solves hs071 with a single option and expects an error document whose message matches
// to the letter.
TEST(IpoptOptions, RefusedBeforeIpoptSeesThem)
{
    struct Case {
        std::vector<std::string> option;   // name, value, type
        std::string why;                   // after "the ipopt option <name> is refused: "
    };
    // The tail of the message is the same for text that is no number, for NaN and INF, and for a
    // finite number that is too large, such as 1e308.
    const std::string notANumber = " is not a finite number below 1e20 in magnitude";
    // Names are matched by exact case, so Max_Iter is unknown. 4294967296 is 2^32 and does not fit
    // a 32-bit integer; cut down to 32 bits it would pass as 0. The &quot; case decodes to a value
    // with quotes inside it, which must stay one value and not become a second attribute.
    const Case cases[] = {
        // Values are whole texts of their type.
        {{"max_iter", "500 or so", "integer"}, "the value \"500 or so\" is not an integer"},
        {{"max_iter", "4294967296", "integer"}, "the value \"4294967296\" is not an integer"},
        {{"max_iter", "abc", "integer"}, "the value \"abc\" is not an integer"},
        {{"max_iter", "2.5", "integer"}, "the value \"2.5\" is not an integer"},
        {{"max_iter", "1&quot; extra=&quot;2", "integer"}, "the value \"1\" extra=\"2\" is not an integer"},
        {{"tol", "1e-5x", "numeric"}, "the value \"1e-5x\"" + notANumber},
        {{"bound_relax_factor", "1e308", "numeric"}, "the value \"1e308\"" + notANumber},
        {{"tol", "NaN", "numeric"}, "the value \"NaN\"" + notANumber},
        {{"diverging_iterates_tol", "INF", "numeric"}, "the value \"INF\"" + notANumber},
        // Names, types and ranges as Ipopt registered them.
        {{"no_such_option", "1", "string"}, "Ipopt has no option of that name"},
        {{"Max_Iter", "5", "integer"}, "Ipopt has no option of that name"},
        {{"max_iter", "5", "numeric"}, "it is an option of type integer, not numeric"},
        {{"max_iter", "-5", "integer"}, "the value -5 lies outside [0, +inf), the range Ipopt takes for it"},
        {{"tol", "-1", "numeric"}, "the value -1 lies outside (0, +inf), the range Ipopt takes for it"},
        {{"mumps_pivtol", "1.5", "numeric"}, "the value 1.5 lies outside [0, 1], the range Ipopt takes for it"},
        {{"print_level", "13", "integer"}, "the value 13 lies outside [0, 12], the range Ipopt takes for it"},
        {{"mu_strategy", "fast", "string"}, "the value \"fast\" is not one of monotone, adaptive"},
        // What Ipopt would misuse.
        {{"output_file", "ipopt.log", "string"}, "options may not read or write files"},
        {{"option_file_name", "other.opt", "string"}, "options may not read or write files"},
        {{"linear_solver", "ma27", "string"}, kLoadsLibrary},
        {{"linear_solver", "MA57", "string"}, kLoadsLibrary},
        {{"linear_solver", "pardiso", "string"}, kLoadsLibrary},
        {{"linear_solver", "wsmp", "string"}, kLoadsLibrary},
        {{"resto.linear_solver", "ma97", "string"}, kLoadsLibrary},
        {{"dependency_detector", "ma28", "string"}, kLoadsLibrary},
        {{"linear_system_scaling", "mc19", "string"}, kLoadsLibrary},
        {{"nlp_scaling_method", "equilibration-based", "string"}, kLoadsLibrary},
        {{"obj_scaling_factor", "-1", "numeric"}, "a factor that is not positive would turn the objective's sense around"},
        {{"obj_scaling_factor", "0", "numeric"}, "a factor that is not positive would turn the objective's sense around"},
        {{"skip_finalize_solution_call", "yes", "string"}, "the result is made in the call it skips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.at(0) + " " + c.option.at(1));
        // A fresh solve for each option, so that the message can be put down to that option alone.
        const Solved solved = solveWithIpopt(hs071(), ipoptOptions({c.option}));
        EXPECT_TRUE(solved.failed);
        // A refused option still yields a result document; the failure is told in its general
        // status and message, not by a missing document.
        const KyrlDocument result(solved.document);
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "error");
        std::string name = c.option.at(0);
        EXPECT_EQ(result.text(kGeneral + "/k:message"), "the ipopt option " + name + " is refused: " + c.why);
        EXPECT_FALSE(ipoptComplained(solved.printed)) << solved.printed;
    }
}

// The counterpart of the refusals: spellings that differ from the registered ones in harmless ways
// must get through and take effect.
TEST(IpoptOptions, TakenAsIpoptRegisteredThem)
{
    struct Case {
        std::vector<std::vector<std::string>> options;
        const char* type;
        double objective;
    };
    // String values may differ in case (MUMPS, Monotone), a number may have a leading blank, and
    // an integer may have a plus sign. With obj_scaling_factor 1e-3 the objective is still
    // expected as 17.0140173, so the result is reported unscaled. Two iterations are too few for
    // hs071, hence the status "other" and no objective to compare.
    const Case cases[] = {
        {{{"linear_solver", "MUMPS", "string"}, {"mu_strategy", "Monotone", "string"}}, "locallyOptimal", 17.0140173},
        {{{"tol", " 1e-9", "numeric"}, {"print_level", "0", "integer"}, {"obj_scaling_factor", "1e-3", "numeric"}},
         "locallyOptimal", 17.0140173},
        {{{"dependency_detector", "mumps", "string"}, {"linear_system_scaling", "slack-based", "string"}},
         "locallyOptimal", 17.0140173},
        {{{"max_iter", "+2", "integer"}}, "other", std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front().at(0));
        const Solved solved = solveWithIpopt(hs071(), ipoptOptions(c.options));
        // Ends the whole test, since a failed solve has no solution for the queries below to find.
        ASSERT_FALSE(solved.failed) << solved.document;
        EXPECT_FALSE(ipoptComplained(solved.printed)) << solved.printed;
        const KyrlDocument result(solved.document);
        EXPECT_EQ(result.text(kSolution + "/k:status/@type"), c.type);
        // NaN marks a case without an expected objective. It has to be asked for with isnan,
        // because NaN compares unequal even to itself.
        if (!std::isnan(c.objective)) {
            EXPECT_NEAR(result.number(kSolution + "/k:objectives/k:values/k:obj"), c.objective, 1e-6);
        }
    }
}

// Exercises the parser alone, without a solve: names are not looked up here, so invented ones such
// as a and b are fine.
TEST(IpoptOptions, OptionFileTextAsIpoptReadsIt)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> options;   // name, value, line
        const char* failure;                             // empty: none
    };
    const Case cases[] = {
        {"empty", "", {}, ""},
        {"comments only", "# nothing\n   # at all", {}, ""},
        {"one per line", "max_iter 50\ntol 1e-6\n", {{"max_iter", "50", "1"}, {"tol", "1e-6", "2"}}, ""},
        {"comment after a value", "max_iter 50 # at most\n", {{"max_iter", "50", "1"}}, ""},
        {"a '#' inside a word", "mu_strategy a#b\n", {{"mu_strategy", "a#b", "1"}}, ""},
        {"name and value on two lines", "\n\nmax_iter\n\n 7", {{"max_iter", "7", "3"}}, ""},
        {"quoted value", "linear_solver \"mum ps\"\r\ntol\t1", {{"linear_solver", "mum ps", "1"}, {"tol", "1", "2"}},
         ""},
        {"quoted line ends counted", "a \"x\ny\"\nb 2", {{"a", "x\ny", "1"}, {"b", "2", "3"}}, ""},
        {"name without a value", "max_iter 5\ntol", {}, "line 2: the option tol has no value"},
        {"quote never closed", "tol \"1e-6", {}, "line 1 opens a quoted word that is never closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> options;
        std::string failure;
        try {
            // The parser runs to its end before the first pass of the loop. If it throws, options
            // stays empty, even when an earlier line was good, as max_iter 5 is in the case of the
            // missing value.
            for (const IpoptOptionLine& line : parseIpoptOptions(c.text))
                options.push_back({line.name, line.value, std::to_string(line.line)});
        } catch (const ErrorClass& error) {
            failure = error.message;
        }
        // Both are compared in every case: a good text must leave failure empty, and a bad one
        // must deliver no options at all.
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(options, c.options);
    }
}

// The executable run in a folder of its own, which may hold an ipopt.opt.
class IpoptOptionFileRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so that tests of this fixture do not find each other's
        // ipopt.opt, even when they run side by side.
        folder_ = std::string("run_ipopt_opt_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind; a stale ipopt.opt would change the result. A
        // folder that does not exist is no error here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the program starts. An existing file is replaced, not added to.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

    // The result document of solving hs071 with the given option document.
    std::string solved(const std::string& kyol = "") const
    {
        std::vector<std::string> arguments = {"-kyil", kHs071, "-solver", "ipopt"};
        if (!kyol.empty()) {
            write("options.kyol", kyol);
            // A bare name is enough because the program is started in the folder where the file
            // was just written.
            arguments.insert(arguments.end(), {"-kyol", "options.kyol"});
        }
        const ProgramRun run = runProgram(std::string(KY_BUILD_DIR) + "/KySolverService", arguments, folder_);
        // Holds for refused options as well: the tests below read their error from the document,
        // while the program still exits with 0.
        EXPECT_EQ(run.status, 0);
        // The program may print other text ahead of the document, so that is cut off. Without a
        // document the result is an empty string.
        const std::size_t begin = run.output.find("<?xml");
        return begin == std::string::npos ? std::string() : run.output.substr(begin);
    }

    std::string folder_;
};

TEST_F(IpoptOptionFileRun, LinesAreHonouredAfterTheDocument)
{
    write("ipopt.opt", "# a limit for the test\nmax_iter 2\n");
    KyrlDocument limited(solved());
    EXPECT_EQ(limited.text(kSolution + "/k:status/@description"),
              "MAXITER_EXCEEDED[IPOPT]: Maximum number of iterations exceeded.");
    // The file's line wins over the document's option, as in Ipopt.
    write("ipopt.opt", "max_iter 3000\n");
    // If the document won, the run would stop after 2 iterations as the one above did; reaching
    // the optimum shows that the limit of 3000 was in force.
    KyrlDocument unlimited(solved(ipoptOptions({{"max_iter", "2", "integer"}})));
    EXPECT_EQ(unlimited.text(kSolution + "/k:status/@type"), "locallyOptimal");
}

// Messages gain the file name and line as a prefix, and the rest reads as it does for an option of
// the document.
TEST_F(IpoptOptionFileRun, LinesAreCheckedLikeTheDocumentsOptions)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"tol 1e-6\noutput_file " + std::filesystem::absolute(path("ipopt.log")).string() + "\n",
         "ipopt.opt, line 2: the ipopt option output_file is refused: options may not read or write files"},
        {"linear_solver ma27", std::string("ipopt.opt, line 1: the ipopt option linear_solver is refused: ") +
                                   kLoadsLibrary},
        {"max_iter 2.5", "ipopt.opt, line 1: the ipopt option max_iter is refused: the value \"2.5\" is not an integer"},
        {"no_such_option 1",
         "ipopt.opt, line 1: the ipopt option no_such_option is refused: Ipopt has no option of that name"},
        {"obj_scaling_factor -1", "ipopt.opt, line 1: the ipopt option obj_scaling_factor is refused: a factor that "
                                  "is not positive would turn the objective's sense around"},
        {"tol", "the Ipopt options file ipopt.opt is not read: line 1: the option tol has no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("ipopt.opt", c.text);
        const KyrlDocument result(solved());
        EXPECT_EQ(result.text(kGeneral + "/k:generalStatus/@type"), "error");
        EXPECT_EQ(result.text(kGeneral + "/k:message"), c.message);
    }
    // The output_file case named this path; its absence shows that the option was refused before
    // anything opened the file.
    EXPECT_FALSE(std::filesystem::exists(path("ipopt.log")));
}

// Puts different kinds of file system entry under the name ipopt.opt, one after another. Each must
// be removed before the next is made, since creating a pipe, folder or link fails when the name is
// taken.
TEST_F(IpoptOptionFileRun, OnlyABoundedRegularFileIsRead)
{
    const std::string notRegular = "the Ipopt options file ipopt.opt is not read: it is not a regular file";
    // Nobody writes to this pipe, so a program that simply opened it for reading would wait
    // forever. Checking the kind of file first avoids that.
    ASSERT_EQ(mkfifo(path("ipopt.opt").c_str(), 0600), 0);
    EXPECT_EQ(KyrlDocument(solved()).text(kGeneral + "/k:message"), notRegular);
    std::filesystem::remove(path("ipopt.opt"));
    std::filesystem::create_directory(path("ipopt.opt"));
    EXPECT_EQ(KyrlDocument(solved()).text(kGeneral + "/k:message"), notRegular);
    std::filesystem::remove(path("ipopt.opt"));
    // The link is judged by what it leads to: an endless device, which reading to the end would
    // never finish.
    std::filesystem::create_symlink("/dev/zero", path("ipopt.opt"));
    EXPECT_EQ(KyrlDocument(solved()).text(kGeneral + "/k:message"), notRegular);
    std::filesystem::remove(path("ipopt.opt"));
    // One byte over the limit because of the line end. The content is a single comment, which
    // would be valid, so the size alone is the reason for the refusal. The link had to go first,
    // as writing through it would have reached the device.
    write("ipopt.opt", std::string(kLargestIpoptOptionFile, '#') + "\n");
    EXPECT_EQ(KyrlDocument(solved()).text(kGeneral + "/k:message"),
              "the Ipopt options file ipopt.opt is not read: it is larger than 1048576 bytes");
    // A link to a regular file is read.
    std::filesystem::remove(path("ipopt.opt"));
    write("limit.opt", "max_iter 2");
    // The target is relative to the folder of the link, not to that of the test, so the bare name
    // finds the file next to it.
    std::filesystem::create_symlink("limit.opt", path("ipopt.opt"));
    EXPECT_EQ(KyrlDocument(solved()).text(kSolution + "/k:status/@description"),
              "MAXITER_EXCEEDED[IPOPT]: Maximum number of iterations exceeded.");
}

} // namespace
