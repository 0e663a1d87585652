// End-to-end runs of the built executable, as a user starts it.
#include "support/KyRawPeer.h"
#include "support/KyRunProgram.h"
#include "support/KyTestFolder.h"
#include "support/KyXmlQuery.h"
#include "foundation/KyVersion.h"
#include "service/KySolverService.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// KY_BUILD_DIR, KY_SOURCE_DIR and KY_SAMPLE_DIR are macros that the build has to define. The paths
// made from them here are handed to the program as they are, while plain names such as
// bounded.kyil are looked up in the test's own folder.
const std::string kProgram = std::string(KY_BUILD_DIR) + "/KySolverService";
const std::string kExample = std::string(KY_SOURCE_DIR) + "/examples/production.kyil";
const std::string kSamples = KY_SAMPLE_DIR;
const std::string kHs071 = std::string(KY_SOURCE_DIR) + "/examples/hs071.kyil";
const std::string kHs071Start = std::string(KY_SOURCE_DIR) + "/examples/hs071.kyol";

// A folder of its own for each test, so that result files do not collide.
class SolverServiceRun : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. That matters because with an
    // empty folder_ path("out.kyrl") would become "/out.kyrl", at the root of the file system.
    void SetUp() override { ASSERT_FALSE(folder_.empty()) << "no folder for the test"; }

    // The program works in folder_, so a relative name in the arguments means the same file that
    // write() made before the run or that read() opens after it.
    ProgramRun run(const std::vector<std::string>& arguments) const
    {
        return runProgram(kProgram, arguments, folder_);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    void write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before a later run() starts the program. Streaming a std::string writes its full
        // length, which lets a test put a NUL byte into a file.
        std::ofstream(path(name)) << text;
    }

    std::string read(const std::string& name) const
    {
        // A file that does not exist gives an empty string and no failure of its own. A test that
        // compares two files read this way therefore has to show separately that one of them holds
        // something.
        std::ifstream in(path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // testFolder_ has to stand before folder_: members are initialised in the order of their
    // declaration, and folder_ takes its path from testFolder_.
    TestFolder testFolder_{"run"};
    const std::string folder_ = testFolder_.path();
};

// The result document in the output, after the banner.
std::string resultIn(const std::string& output)
{
    // Cuts at the first "<?xml" and keeps everything after it, so text printed behind the document
    // would stay in and spoil its well-formedness. Output without a document gives an empty
    // string, which some tests use to show that the result went to a file.
    std::size_t begin = output.find("<?xml");
    return begin == std::string::npos ? std::string() : output.substr(begin);
}

std::string generalMessage(const std::string& document)
{
    return XmlQuery(document).first(anywhere("general/message"));
}

double objectiveValue(const std::string& document)
{
    std::string value = XmlQuery(document).first(anywhere("solution/objectives/values/obj"));
    // A missing objective becomes NaN, not 0. No comparison with NaN holds, so EXPECT_NEAR fails
    // on it whatever the tolerance, and a lost result cannot pass for an optimum near zero.
    return value.empty() ? std::nan("") : std::strtod(value.c_str(), nullptr);
}

std::string solutionStatus(const std::string& document, const std::string& attribute)
{
    // The attribute name completes the path: "type" asks for solution/status/@type and
    // "description" for the text beside it.
    return XmlQuery(document).first(anywhere("solution/status/@" + attribute));
}

std::vector<double> primalValues(const std::string& document)
{
    // The values come in document order, and an index written on a var element is not looked at.
    // Callers that compare x[j] with a known point rely on the variables being listed from the
    // first to the last, and check the size before they index.
    std::vector<double> values;
    for (const std::string& text : XmlQuery(document).all(anywhere("solution/variables/values/var")))
        values.push_back(std::strtod(text.c_str(), nullptr));
    return values;
}

// What the program printed before its result document.
std::string textBefore(const std::string& output)
{
    // Without a document find gives npos and substr returns the whole output, so a check that some
    // word is absent then covers all that was printed.
    return output.substr(0, output.find("<?xml"));
}

std::string solverInvoked(const std::string& document)
{
    return XmlQuery(document).first(anywhere("general/solverInvoked"));
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size is compared first because the subtraction is unsigned: for a text shorter than its
    // expected end it would wrap to a huge position, and compare would throw std::out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int lineCount(const std::string& text)
{
    // Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// A bounded copy of the example, so that every solver (vol too) takes it.
const char* const kBoundedExample = R"(<kyil><instanceData>
<variables numberOfVariables="2"><var name="x" ub="10"/><var name="y" ub="10"/></variables>
<objectives><obj maxOrMin="max" numberOfObjCoef="2"><coef idx="0">3</coef><coef idx="1">5</coef></obj></objectives>
<constraints numberOfConstraints="3"><con ub="4"/><con ub="12"/><con ub="18"/></constraints>
<linearConstraintCoefficients numberOfValues="4">
<start><el>0</el><el>2</el><el>4</el></start>
<rowIdx><el>0</el><el>2</el><el>1</el><el>2</el></rowIdx>
<value><el>1</el><el>3</el><el>2</el><el>2</el></value>
</linearConstraintCoefficients></instanceData></kyil>
)";

// The same model as MPS; MPS minimises, so the objective is negated.
const char* const kBoundedMps = R"(NAME          BOUNDED
ROWS
 N  profit
 L  c0
 L  c1
 L  c2
COLUMNS
    x         profit    -3             c0        1
    x         c2        3
    y         profit    -5             c1        2
    y         c2        2
RHS
    rhs       c0        4              c1        12
    rhs       c2        18
BOUNDS
 UP bnd       x         10
 UP bnd       y         10
ENDATA
)";

TEST_F(SolverServiceRun, HelpAndVersionTexts)
{
    const std::string banner = getVersionInfo();
    // With both -h and -v given the help text is printed and the version text is not. The expected
    // text is built from the same functions that are linked into this test, so the comparison
    // checks how the program puts them together; their content is checked further down.
    EXPECT_EQ(run({"-h", "-v"}).output, banner + "\n\n" + get_help() + "\n");
    EXPECT_EQ(run({"--version"}).output, banner + "\n\n" + get_version() + "\n");
    // Without arguments the prompt takes over; an empty input ends it at once.
    ProgramRun prompt = run({});
    EXPECT_EQ(prompt.status, 0);
    EXPECT_EQ(prompt.output.substr(0, banner.size()), banner);
    EXPECT_TRUE(endsWith(prompt.output, "Type \"help\" or \"?\" for a list of valid options.\n\n"
                                        "Please enter a command, or an option followed by an option value: \n"));
    EXPECT_EQ(prompt.output.find(get_help()), std::string::npos);
    EXPECT_EQ(run({"-h"}).status, 0);

    const std::string help = get_help();
    EXPECT_EQ(lineCount(help), 76);
    // The length given to substr has to equal that of the literal, here 58 characters with the two
    // newlines. Whoever changes the heading has to change the number too, and the same holds for
    // the 67 used on the options text below.
    EXPECT_EQ(help.substr(0, 58), "************************* HELP *************************\n\n");
    EXPECT_NE(help.find("\nrequired when using the solve service method. The location of the \n"), std::string::npos);
    EXPECT_NE(help.find("\n\n--help or -h  to get this help file \n\n"), std::string::npos);
    EXPECT_NE(help.find("\nSee the Ky User' Manual: http"), std::string::npos);
    EXPECT_TRUE(endsWith(help, "\n********************************************************\n\n"));
    EXPECT_EQ(get_version(),
              "In order to find the version of this project \nconnect to the directory where you downloaded \n"
              "and do: \nsvn info \n");
    const std::string options = get_options();
    EXPECT_EQ(lineCount(options), 33);
    EXPECT_EQ(options.substr(0, 67), "\n***************** VALID COMMANDS AND OPTIONS ********************\n");
    EXPECT_NE(options.find("\nkyplOutput --  the name of an output file in the KypL format\n"), std::string::npos);
    EXPECT_TRUE(endsWith(options, "\nType \"help\" or \"?\" for a list of valid options.\n"));
}

TEST(OptionListing, ListsTheSetFieldsInOrder)
{
    // A fresh record has no field set, so the listing is its heading alone. The same record is
    // then filled and listed again. GetCapturedStdout ends a capture, which is why each listing
    // starts a new one.
    kyOptionsStruc record;
    ::testing::internal::CaptureStdout();
    listOptions(&record);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "HERE ARE THE OPTION VALUES SO FAR:\n");

    record.solverName = "clp";
    record.kyilFile = "model.kyil";
    // The browser is set but has no line in the expected listing. The fields are also set in
    // another order than they are listed, solver before KyiL file, to show that the order comes
    // from listOptions.
    record.browser = "firefox";
    record.jobID = "42";
    ::testing::internal::CaptureStdout();
    listOptions(&record);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "HERE ARE THE OPTION VALUES SO FAR:\nKyiL file = model.kyil\nSelected Solver = clp\nJob ID = 42\n");
}

TEST_F(SolverServiceRun, EverySolverNameOnKyiLAndMps)
{
    // Both texts hold one model: maximise 3x + 5y with x <= 4, 2y <= 12 and 3x + 2y <= 18. The
    // optimum is x = 2, y = 6 with 6 + 30 = 36, and the negated MPS form gives -36.
    write("bounded.kyil", kBoundedExample);
    write("bounded.mps", kBoundedMps);
    // The field invoked is sought as a part of the solver's name in the result, and may differ
    // from the name asked for: "anything" is no known solver, and the integer model p0033 then
    // goes to cbc.
    struct Case {
        const char* solver;
        std::vector<std::string> input;
        const char* invoked;
        double optimum;
    };
    const Case cases[] = {
        {"clp", {"-kyil", kExample}, "clp", 36},
        {"CBC", {"-kyil", kExample}, "clp", 36},  // cbc hands a continuous model to clp
        {"dylp", {"-kyil", kExample}, "dylp", 36},
        {"symphony", {"-kyil", kExample}, "symphony", 36},
        {"volume", {"-kyil", "bounded.kyil"}, "vol", 36},
        {"clp", {"-mps", kSamples + "/afiro.mps"}, "clp", -464.75314286},
        {"dylp", {"-mps", kSamples + "/afiro.mps"}, "dylp", -464.75314286},
        {"cbc", {"-mps", kSamples + "/p0033.mps"}, "cbc", 3089},
        {"symphony", {"-mps", kSamples + "/p0033.mps"}, "symphony", 3089},
        {"anything", {"-mps", kSamples + "/p0033.mps"}, "cbc", 3089},
        {"vol", {"-mps", "bounded.mps"}, "vol", -36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.solver) + " on " + c.input[1]);
        std::vector<std::string> arguments = c.input;
        // The solver option goes behind the input option. The case's own vector stays as it is,
        // since arguments is a copy.
        arguments.insert(arguments.end(), {"-solver", c.solver});
        ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, 0);
        std::string document = resultIn(result.output);
        // The later checks read this document, so a malformed one ends the test here, with the
        // whole output shown, and the remaining cases are not run.
        ASSERT_TRUE(XmlQuery(document).wellFormed()) << result.output;
        EXPECT_NE(solverInvoked(document).find(c.invoked), std::string::npos) << document;
        // The tolerance is relative. vol gives an approximate optimum and may be off by 1e-2 * 36
        // = 0.36, the others by 1e-8 * 36 = 3.6e-7. The optimum enters by its absolute value
        // because afiro's is negative and a negative tolerance could not be met.
        double tolerance = std::string(c.invoked) == "vol" ? 1e-2 : 1e-8;
        EXPECT_NEAR(objectiveValue(document), c.optimum, tolerance * std::fabs(c.optimum)) << document;
    }
}

TEST_F(SolverServiceRun, SolverChosenFromTheInstance)
{
    // The 8 is the length of name="x", which is replaced by itself plus type="I", so that x
    // becomes an integer variable. If the example no longer held that text, find would give npos
    // and replace would throw.
    write("integer.kyil", std::string(kBoundedExample).replace(std::string(kBoundedExample).find("name=\"x\""), 8,
                                                               "name=\"x\" type=\"I\""));
    std::string quadratic = read("integer.kyil");
    // The 31 characters are the closing tag of the linear coefficients. It is put back with a
    // quadratic section behind it that adds the square of variable 0 to row -1, the objective.
    quadratic.replace(quadratic.find("</linearConstraintCoefficients>"), 31,
                      "</linearConstraintCoefficients><quadraticCoefficients numberOfQuadraticTerms=\"1\">"
                      "<qTerm idx=\"-1\" idxOne=\"0\" idxTwo=\"0\" coef=\"1\"/></quadraticCoefficients>");
    write("quadratic.kyil", quadratic);
    std::string continuousQuadratic = quadratic;
    // Taking out the 9 characters of type="I" with the blank before it leaves the same quadratic
    // model with continuous variables. Quadratic or not, integer or not: together with the example
    // this makes the four combinations tried below.
    continuousQuadratic.replace(continuousQuadratic.find(" type=\"I\""), 9, "");
    write("continuousQuadratic.kyil", continuousQuadratic);

    std::string continuous = resultIn(run({"-kyil", kExample}).output);
    EXPECT_NE(solverInvoked(continuous).find("clp"), std::string::npos) << continuous;
    std::string integer = resultIn(run({"-kyil", "integer.kyil"}).output);
    EXPECT_NE(solverInvoked(integer).find("cbc"), std::string::npos) << integer;
    // The integer quadratic model is given to Bonmin, which this build lacks. The run reports that
    // and does not fall back to a solver that would drop the quadratic term or the integer type.
    EXPECT_EQ(generalMessage(resultIn(run({"-kyil", "quadratic.kyil"}).output)),
              "the Bonmin solver requested is not present");
    std::string nonlinear = resultIn(run({"-kyil", "continuousQuadratic.kyil"}).output);
    // For this model just the choice of the solver is checked, not the optimum.
    EXPECT_EQ(solverInvoked(nonlinear), "Tarvex Ipopt") << nonlinear;
}

TEST_F(SolverServiceRun, RefusedSolverNames)
{
    const std::pair<const char*, const char*> refusals[] = {
        {"cplex", "the Cplex solver requested is not present"},
        {"glpk", "the GLPK solver requested is not present"},
        {"knitro", "the Knitro solver requested is not present"},
        {"lindo", "the Lindo solver requested is not present"},
        {"bonmin", "the Bonmin solver requested is not present"},
        {"couenne", "the Couenne solver requested is not present"},
    };
    for (const auto& [solver, text] : refusals) {
        SCOPED_TRACE(solver);
        ProgramRun result = run({"-kyil", kExample, "-solver", solver});
        // A refused solver leaves the exit status at 0: the failure is told by the error document.
        // A script that looks at the status alone would not notice it.
        EXPECT_EQ(result.status, 0);
        std::string document = resultIn(result.output);
        EXPECT_EQ(XmlQuery(document).first(anywhere("general/generalStatus/@type")), "error");
        EXPECT_EQ(generalMessage(document), text);
    }
}

TEST_F(SolverServiceRun, MissingAndUnreadableInputs)
{
    // The status tells two kinds of failure apart. A KyiL file that cannot be read at all gives 1;
    // one that is read but does not parse, as broken.kyil below, gives 0 with an error document. A
    // missing MPS file also gives 0.
    ProgramRun missing = run({"-kyil", "nosuch.kyil"});
    EXPECT_EQ(missing.status, 1);
    std::string document = resultIn(missing.output);
    EXPECT_EQ(XmlQuery(document).first(anywhere("general/generalStatus/@type")), "error");
    EXPECT_NE(generalMessage(document).find("nosuch.kyil"), std::string::npos) << document;

    // Once a result file is named, the error document goes there and the output holds no document.
    // Both sides are checked, so that the error is neither lost nor delivered twice.
    ProgramRun intoFile = run({"-kyil", "nosuch.kyil", "-kyrl", "out.kyrl"});
    EXPECT_EQ(intoFile.status, 1);
    EXPECT_EQ(resultIn(intoFile.output), "");
    EXPECT_NE(generalMessage(read("out.kyrl")).find("nosuch.kyil"), std::string::npos);

    // A folder can often be opened like a file and fails at the first read. Here it is named as
    // the option file, and the run has to end with 1 although the instance beside it is good.
    std::filesystem::create_directory(path("folder.kyil"));
    EXPECT_EQ(run({"-kyol", "folder.kyil", "-kyil", kExample}).status, 1);

    write("broken.kyil", "<kyil><instanceData><variables numberOfVariables=\"x\"/></instanceData></kyil>");
    ProgramRun broken = run({"-kyil", "broken.kyil"});
    EXPECT_EQ(broken.status, 0);
    EXPECT_NE(generalMessage(resultIn(broken.output)).find("PARSER ERROR"), std::string::npos);

    // A reader message that quotes "<kyrl" from its input is no document.
    write("result.kyrl", "<kyrl></kyrl>\n");
    std::string quoted = resultIn(run({"-kyil", "result.kyrl"}).output);
    EXPECT_TRUE(XmlQuery(quoted).wellFormed()) << quoted;
    EXPECT_NE(generalMessage(quoted).find("<kyil> element missing"), std::string::npos) << quoted;

    ProgramRun brokenMps = run({"-mps", "nosuch.mps"});
    EXPECT_EQ(brokenMps.status, 0);
    EXPECT_NE(generalMessage(resultIn(brokenMps.output)).find("nosuch.mps"), std::string::npos);

    EXPECT_EQ(generalMessage(resultIn(run({"-solver", "clp"}).output)),
              "Error: no kyil, GAMS dat, AMPL nl, or mps file given for a local solve --- \n"
              " information in the kyol file is ignored for local solves.");
    // The test writes no x.dat. The refusal concerns the kind of input, and comes without a
    // complaint about the missing file.
    EXPECT_EQ(generalMessage(resultIn(run({"-dat", "x.dat"}).output)),
              "a Gams Control specified locally but GAMSIP not present");
}

TEST_F(SolverServiceRun, SpuriousCharacterAndResultFile)
{
    // Arguments take effect from left to right. Here -kyrl was read before the bad character, so
    // the error lands in out.kyrl; in the next run the character comes first, the file name is not
    // yet known, and the document goes to the output.
    ProgramRun late = run({"-kyrl", "out.kyrl", "%"});
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(generalMessage(read("out.kyrl")),
              "encountered a spurious character in the lexer\nThe first character is: %\n");
    ProgramRun early = run({"%", "-kyrl", "early.kyrl"});
    EXPECT_EQ(early.status, 1);
    EXPECT_NE(generalMessage(resultIn(early.output)).find("spurious"), std::string::npos);

    // When the result file cannot be written, the solve itself was fine but the status is 1, and
    // the printed text has to name the path so that the user learns where the result failed to go.
    ProgramRun lost = run({"-kyil", kExample, "-kyrl", "no/such/folder/out.kyrl"});
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.output.find("no/such/folder/out.kyrl"), std::string::npos) << lost.output;
}

TEST_F(SolverServiceRun, CommandLineLimit)
{
    // " -solver " + value + " " is 4999 characters with a 4989-character value.
    ProgramRun longest = run({"-solver", std::string(4989, 'x')});
    // The longest accepted line gets past the length check and fails later, for want of an
    // instance. One character more makes 5000 and is refused before that, with status 1.
    EXPECT_EQ(longest.status, 0);
    EXPECT_NE(generalMessage(resultIn(longest.output)).find("no kyil"), std::string::npos);
    ProgramRun tooLong = run({"-solver", std::string(4990, 'x')});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_EQ(generalMessage(resultIn(tooLong.output)), "the command line has too many characters");
}

TEST_F(SolverServiceRun, ConfigurationFileWins)
{
    // The solver is given twice, clp on the command line and dylp in the file, and the file's
    // value has to win. The instance comes from the command line alone, so the two sources are
    // merged and not exchanged. The line break between -kyrl and its value counts as a blank.
    write("run.config", "-solver dylp\n-kyrl\nconfigured.kyrl\n");
    ProgramRun result = run({"-solver", "clp", "-kyil", kExample, "-config", "run.config"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(solverInvoked(read("configured.kyrl")).find("dylp"), std::string::npos);

    write("bad.config", "-solver clp %");
    // An error in the configuration file takes precedence over -v: the status is 1 although
    // printing the version needs nothing from the file.
    EXPECT_EQ(run({"-v", "-config", "bad.config"}).status, 1);
}

TEST_F(SolverServiceRun, QuotedNamesAndBrowser)
{
    std::filesystem::copy_file(kExample, path("my model.kyil"));
    // The script stands in for a browser: it copies the file it is called with, so shown.kyrl
    // proves which file was passed. It needs the execute bits set below, because a stream creates
    // files without them.
    write("browser.sh", "#!/bin/sh\ncp \"$1\" shown.kyrl\n");
    chmod(path("browser.sh").c_str(), 0755);
    // No shell is involved, so the quote marks reach the program as part of two arguments. It
    // joins its arguments with blanks and then reads "my model.kyil" in quotes as one name.
    ProgramRun result = run({"-kyil", "\"my", "model.kyil\"", "-kyrl", "out.kyrl", "-browser", "./browser.sh"});
    EXPECT_EQ(result.status, 0);
    // This also guards the next comparison: two missing files would both read as empty and be
    // equal, but an empty result has no objective and fails here.
    EXPECT_NEAR(objectiveValue(read("out.kyrl")), 36, 1e-9);
    EXPECT_EQ(read("shown.kyrl"), read("out.kyrl"));
}

const std::string kPublicNl = KY_SOURCE_DIR "/../shared/data/nl";

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and inside a helper
// it would leave the helper while the test went on. The caller supplies the closing semicolon.
#define REQUIRE_PUBLIC_NL()                                                                             \
    if (!std::filesystem::is_directory(kPublicNl))                                                     \
    GTEST_SKIP() << "the public nl models are not in " << kPublicNl << " (a plain clone of the project)"

TEST_F(SolverServiceRun, NlModelsSolveToTheirOptima)
{
    REQUIRE_PUBLIC_NL();
    // An empty solver leaves the -solver option out, so that the automatic choice is tested. An
    // optimum of NaN marks a model without one, and its objective is not compared.
    struct Case {
        const char* file;
        const char* solver;
        const char* status;
        double optimum;
    };
    const Case cases[] = {
        {"diet.nl", "", "optimal", 88.2},       {"diet.nl", "clp", "optimal", 88.2},
        {"dietd.nl", "", "optimal", 88.2},      {"objconstint.nl", "", "optimal", 42},
        {"objconstint.nl", "cbc", "optimal", 42}, {"unbounded.nl", "", "unbounded", std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.solver);
        std::vector<std::string> arguments = {"-nl", kPublicNl + "/" + c.file, "-kyrl", "out.kyrl"};
        if (*c.solver) {
            arguments.push_back("-solver");
            arguments.push_back(c.solver);
        }
        ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, 0);
        const std::string document = read("out.kyrl");
        EXPECT_EQ(XmlQuery(document).first(anywhere("solution/status/@type")), c.status) << document;
        if (!std::isnan(c.optimum)) {
            EXPECT_NEAR(objectiveValue(document), c.optimum, 1e-9);
        }
    }
}

// The continuous nl models, nonlinear ones by the automatic choice too.
TEST_F(SolverServiceRun, ContinuousNlModelsSolvedByIpopt)
{
    REQUIRE_PUBLIC_NL();
    // The flag chosenWithoutName is false for diet.nl: Ipopt solves it when named, but without a
    // name the linear model goes to another solver, so that run is skipped.
    struct Case {
        const char* file;
        bool chosenWithoutName;
        double optimum;
    };
    const Case cases[] = {
        {"hs071_uno.nl", true, 17.0140173}, {"hs100_ampl_mp.nl", true, 680.6300573}, {"hs035.nl", true, 1.0 / 9},
        {"hs076.nl", true, -4.6818181818},  {"diet.nl", false, 88.2},
    };
    for (const Case& c : cases) {
        for (bool named : {true, false}) {
            if (!named && !c.chosenWithoutName)
                continue;
            SCOPED_TRACE(std::string(c.file) + (named ? " -solver ipopt" : ""));
            std::vector<std::string> arguments = {"-nl", kPublicNl + "/" + c.file, "-kyrl", "out.kyrl"};
            if (named)
                arguments.insert(arguments.end(), {"-solver", "ipopt"});
            ProgramRun result = run(arguments);
            EXPECT_EQ(result.status, 0);
            const std::string document = read("out.kyrl");
            EXPECT_EQ(solverInvoked(document), "Tarvex Ipopt") << document;
            EXPECT_EQ(solutionStatus(document, "type"), "locallyOptimal") << document;
            // The tolerance is relative here too: 1.7e-5 for hs071 with its 17.014, and about
            // 1.1e-7 for hs035 with its 1/9.
            EXPECT_NEAR(objectiveValue(document), c.optimum, 1e-6 * std::fabs(c.optimum)) << document;
            if (std::string(c.file) == "hs071_uno.nl") {
                const std::vector<double> x = primalValues(document);
                // The point is known to three decimals, hence the tolerance of 1e-3. The size is
                // asserted before the loop so that a short result fails and is not read past its
                // end.
                const std::vector<double> optimum = {1, 4.743, 3.821, 1.379};
                ASSERT_EQ(x.size(), optimum.size());
                for (std::size_t j = 0; j < x.size(); ++j)
                    EXPECT_NEAR(x[j], optimum[j], 1e-3) << "x" << j;
            }
        }
    }
}

// Each bad nl file gets its error document, with the exit status of a
// missing MPS file; the nl library never ends the process.
TEST_F(SolverServiceRun, BadNlFilesGiveErrorDocuments)
{
    // A small but complete nl text with a header of ten lines and then its segments. The broken
    // files are cut from it, so that each differs from a good file in one place.
    const std::string diet = "g3 1 1 0\n 2 1 1 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n 2 1\n 0 0\n"
                             " 0 0 0 0 0\nC0\nn0\nO0 0\nn0\nr\n3\nb\n3\n3\nk1\n1\nJ0 2\n0 1\n1 1\nG0 1\n0 1\n";
    write("empty.nl", "");
    write("cut.nl", diet.substr(0, diet.find(" 2 1\n")));
    // Cutting at the r segment leaves a whole header and the C and O segments. What follows is
    // gone, the variable bounds included, and the message names those.
    write("between.nl", diet.substr(0, diet.find("r\n")));
    write("header.nl", "g3 1 1 0\n 2 1\n" + diet.substr(diet.find(" 0 0\n")));
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing.nl", "The nl file missing.nl cannot be opened"},
        {"empty.nl", "The nl file empty.nl is empty"},
        {"cut.nl", "The nl file cut.nl ends inside its header, in line 8 of 10"},
        {"between.nl", "The nl file between.nl lacks variable bounds (its b segment)"},
        {"header.nl", "The nl file header.nl has a bad header: line 2 holds 2 integers, it needs 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ProgramRun result = run({"-nl", c.file});
        // The status is compared with that of a fresh run on a missing MPS file, not with a
        // number, so the two formats have to change together.
        EXPECT_EQ(result.status, run({"-mps", "missing.mps"}).status);
        EXPECT_EQ(generalMessage(resultIn(result.output)), c.message);
    }
}

// A file that declares imported functions is refused, and no library is
// loaded: neither an amplfunc.dll in the working directory nor $AMPLFUNC.
TEST_F(SolverServiceRun, ImportedFunctionsAreNeverLoaded)
{
    {
        // The planted library does leave its mark when something loads it.
        void* probe = dlopen(KY_HOSTILE_LIBRARY, RTLD_NOW);
        // Loading the library here first gives the later check its meaning: if loading left no
        // mark, the absence of the mark after the run would prove nothing. The mark appears in the
        // working directory of the process that loads it, and is removed again before the program
        // is tried.
        ASSERT_NE(probe, nullptr) << dlerror();
        dlclose(probe);
        ASSERT_TRUE(std::filesystem::exists("amplfunc_was_loaded"));
        std::filesystem::remove("amplfunc_was_loaded");
    }
    std::filesystem::copy_file(KY_HOSTILE_LIBRARY, path("amplfunc.dll"));
    // The variable is set in this process because the program inherits its environment from here.
    // It is taken away right after the run, so that later tests do not start with it.
    setenv("AMPLFUNC", KY_HOSTILE_LIBRARY, 1);
    // The F0 line declares the function "hostile" and the objective calls it with the first
    // variable, so the file cannot be evaluated without the library. Refusing it is thus the one
    // outcome that loads nothing and still tells the user why.
    write("imported.nl", "g3 1 1 0\n 1 0 1 0 0\n 0 1\n 0 0\n 0 1 0\n 0 1 0 1\n 0 0 0 0 0\n 0 0\n 0 0\n"
                         " 0 0 0 0 0\nF0 0 -1 hostile\nO0 0\nf0 1\nv0\nb\n3\n");
    ProgramRun result = run({"-nl", "imported.nl"});
    unsetenv("AMPLFUNC");
    EXPECT_EQ(generalMessage(resultIn(result.output)),
              "The nl file imported.nl declares 1 imported functions (hostile), which this program never loads");
    // The mark is looked for in folder_, the working directory of the program, not in that of the
    // test, where the probe left its own.
    EXPECT_FALSE(std::filesystem::exists(path("amplfunc_was_loaded")));
}

// Inputs at the extremes end in an error document after the banner, never
// in an abort or a kill.
TEST_F(SolverServiceRun, ExtremeInputsEndInAnErrorDocument)
{
    std::string longName = "NAME          " + std::string(200, 'N') + "\n";
    // The NAME line of the bounded model is dropped up to its newline and the long one put in
    // front, so the rest of the file is good and the name alone can be the cause.
    write("longname.mps", longName + std::string(kBoundedMps).substr(std::string(kBoundedMps).find('\n') + 1));
    // Two billion still fits a 32-bit int, whose largest value is 2147483647, so the count itself
    // is valid. One array of doubles for it would take 16 GB, however, and the mult attribute lets
    // a file of a few bytes ask for that.
    write("many.kyil", "<kyil><instanceData><variables numberOfVariables=\"2000000000\">"
                       "<var mult=\"2000000000\"/></variables></instanceData></kyil>");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"-mps", "longname.mps"}, 0,
         "The MPS file longname.mps cannot be read: its NAME line is longer than 160 characters"},
        {{"-kyil", "many.kyil"}, 0, "there is not enough memory to read the KyiL instance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        ProgramRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        // A result of 0 from find means that the output begins with the banner, so the program got
        // through its normal start before it failed.
        EXPECT_EQ(result.output.find(getVersionInfo()), 0u) << result.output;
        EXPECT_EQ(generalMessage(resultIn(result.output)), c.message) << result.output;
    }
}

// CoinMpsIO's own way in copies the file name into a fixed buffer of 400
// bytes: a file at a longer path is solved, and sent to a service (which
// converts it first, before any connection), a longer missing name is
// reported like a short one.
TEST_F(SolverServiceRun, MpsFilesOfLongNames)
{
    const std::string deep = deepFolderIn(folder_, 424) + "/bounded.mps";
    std::ofstream(deep) << kBoundedMps;
    // The length is split between folders and file name because Linux file systems commonly allow
    // 255 bytes for a single name. The path is then built into the expected message, which shows
    // that it was not cut.
    const std::string missing = deepFolderIn(folder_, 300) + "/" + std::string(150, 'm') + ".mps";
    ProgramRun solved = run({"-mps", deep});
    EXPECT_EQ(solved.status, 0);
    EXPECT_DOUBLE_EQ(objectiveValue(resultIn(solved.output)), -36) << solved.output;

    ProgramRun refused = run({"-mps", missing});
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(generalMessage(resultIn(refused.output)), "The MPS file " + missing + " cannot be opened");

    // The port has to stay held for the whole loop, so that connecting to it is refused and no
    // other process can answer there.
    RefusingPort down;
    const std::string location = "http://127.0.0.1:" + std::to_string(down.port()) + "/ky";
    for (const char* method : {"send", "solve"}) {
        SCOPED_TRACE(method);
        ProgramRun remote = run({"-mps", deep, "-serviceLocation", location, "-serviceMethod", method});
        EXPECT_EQ(remote.status, 0);
        // rfind with position 0 tests whether the message starts with this text. Reaching the
        // connection at all shows that the long-named file was converted, since a failed
        // conversion would have given another message.
        EXPECT_EQ(generalMessage(resultIn(remote.output)).rfind("failure connecting with remote socket", 0), 0u)
            << remote.output;
    }
}

// Input texts hold no NUL byte: /dev/zero fails at its first byte, and a
// configuration file with a NUL inside is refused whole (a -kyrl after the
// NUL is not silently lost), each with the file and the offset named.
TEST_F(SolverServiceRun, InputTextsWithANulByteEndInAnErrorDocument)
{
    // The length has to be given, because a string made from a plain literal would end at its
    // first NUL. The 11 characters of "-solver clp" come before it, which is the offset expected
    // below.
    write("nul.config", std::string("-solver clp\0 -kyrl lost.kyrl\n", 30));
    // The NUL goes behind the 6 characters of "<kyil>", inside a text that is otherwise good.
    write("nul.kyil", std::string(kBoundedExample).insert(6, 1, '\0'));
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
        std::size_t offset;
    };
    const Case cases[] = {
        {{"-kyil", "/dev/zero"}, "/dev/zero", 0},
        {{"-kyol", "/dev/zero", "-kyil", kExample}, "/dev/zero", 0},
        {{"-config", "/dev/zero"}, "/dev/zero", 0},
        {{"-kyil", kExample, "-kyplInput", "/dev/zero"}, "/dev/zero", 0},
        {{"-config", "nul.config"}, "nul.config", 11},
        {{"-kyil", "nul.kyil", "-kyrl", "nul.kyrl"}, "nul.kyil", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        ProgramRun result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output.find(getVersionInfo()), 0u) << result.output;
        // The last case names a result file, so its document is read from there and not from the
        // output.
        const std::string document = c.arguments.back() == "nul.kyrl" ? read("nul.kyrl") : resultIn(result.output);
        EXPECT_EQ(generalMessage(document), " There is a NUL byte at offset " + std::to_string(c.offset) +
                                                " of the text file: " + c.file + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(path("lost.kyrl")));
}

// A FIFO named for any file option holds nobody: as an input text it reads
// as empty, as an MPS or nl file or as the result file (no reader) it is
// refused. Each run is bounded so that a wait shows as status 124.
TEST_F(SolverServiceRun, FifosNamedAsFilesDoNotHoldTheRun)
{
    // Nobody opens the other end of these pipes, so a plain blocking open would wait without end.
    // The endings .mps and .nl just give each kind of input a name of its own.
    for (const char* name : {"pipe", "pipe.mps", "pipe.nl"})
        ASSERT_EQ(mkfifo(path(name).c_str(), 0600), 0);
    const std::string solved = "normal";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string statusType;
        std::string message;   // of the result, or printed; empty: not checked
    };
    const Case cases[] = {
        {{"-kyil", "pipe"}, 0, "error", "Error: no kyil, GAMS dat, AMPL nl, or mps file given for a local solve"},
        {{"-kyol", "pipe", "-kyil", kExample}, 0, solved, ""},
        {{"-config", "pipe", "-kyil", kExample}, 0, solved, ""},
        {{"-kyplInput", "pipe", "-kyil", kExample}, 0, solved, ""},
        {{"-mps", "pipe.mps"}, 0, "error", "The MPS file pipe.mps is not a regular file"},
        {{"-nl", "pipe.nl"}, 0, "error", "The nl file pipe.nl is not a regular file"},
        {{"-kyil", kExample, "-kyrl", "pipe"}, 1, "", " There was a problem opening the file: pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        // The arguments are for timeout: the limit of 30 seconds, then the program and its own
        // options. timeout passes the program's status on when it ends in time.
        std::vector<std::string> bounded = {"30", kProgram};
        bounded.insert(bounded.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun ran = runProgram("/usr/bin/timeout", bounded, folder_);
        // A fatal check, so that one hanging case ends the test and the others do not each add
        // their 30 seconds.
        ASSERT_EQ(ran.status, c.status) << ran.output;
        std::string document = resultIn(ran.output);
        if (!c.statusType.empty()) {
            EXPECT_EQ(XmlQuery(document).first(anywhere("general/generalStatus/@type")), c.statusType) << document;
        }
        // An empty message is found at position 0 in any text, so cases without one pass here
        // unchecked. The result file case has its message in the printed text, since the file
        // meant for the document is the very one that was refused.
        EXPECT_NE(ran.output.find(c.message), std::string::npos) << ran.output;
    }
}

TEST_F(SolverServiceRun, Hs071ByIpoptChosenOrNamed)
{
    const std::vector<std::string> byChoice = {"-kyil", kHs071, "-kyol", kHs071Start};
    std::vector<std::string> byName = byChoice;
    byName.insert(byName.end(), {"-solver", "ipopt"});
    for (const std::vector<std::string>& arguments : {byChoice, byName}) {
        // The trace shows the number of arguments: 4 is the automatic choice and 6 the run that
        // names ipopt.
        SCOPED_TRACE(arguments.size());
        ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, 0);
        std::string document = resultIn(result.output);
        EXPECT_EQ(solverInvoked(document), "Tarvex Ipopt") << result.output;
        EXPECT_EQ(solutionStatus(document, "type"), "locallyOptimal");
        EXPECT_NEAR(objectiveValue(document), 17.0140173, 17.0140173e-6);
        const std::vector<double> x = primalValues(document);
        const std::vector<double> optimum = {1, 4.743, 3.821, 1.379};
        ASSERT_EQ(x.size(), optimum.size());
        for (std::size_t j = 0; j < x.size(); ++j)
            EXPECT_NEAR(x[j], optimum[j], 1e-3) << "x" << j;
        // No Ipopt banner in front of the document.
        EXPECT_EQ(textBefore(result.output).find("Ipopt"), std::string::npos) << result.output;
    }
}

TEST_F(SolverServiceRun, IpoptLimitsAndFailures)
{
    write("limit.kyol", "<kyol><optimization><solverOptions numberOfSolverOptions=\"1\">"
                        "<solverOption name=\"max_iter\" value=\"1\" solver=\"ipopt\" type=\"integer\"/>"
                        "</solverOptions></optimization></kyol>\n");
    std::string limited = resultIn(run({"-kyil", kHs071, "-kyol", "limit.kyol"}).output);
    // Stopping at the iteration limit is no failure of the run, so the general status stays normal
    // and the solution status says what happened. The values of the last point are still
    // delivered, one for each of the four variables.
    EXPECT_EQ(XmlQuery(limited).first(anywhere("general/generalStatus/@type")), "normal");
    EXPECT_EQ(solutionStatus(limited, "type"), "other");
    EXPECT_EQ(solutionStatus(limited, "description"), "MAXITER_EXCEEDED[IPOPT]: Maximum number of iterations exceeded.");
    EXPECT_EQ(primalValues(limited).size(), 4u);

    // Refused inside Ipopt's first callback, which keeps the exception.
    write("integer.kyil", std::string(kBoundedExample).replace(std::string(kBoundedExample).find("name=\"x\""), 8,
                                                               "name=\"x\" type=\"I\""));
    // Naming ipopt overrides the choice that would have given this integer model to cbc, which is
    // how the model reaches Ipopt at all.
    ProgramRun refused = run({"-kyil", "integer.kyil", "-solver", "ipopt"});
    EXPECT_EQ(refused.status, 0);
    std::string document = resultIn(refused.output);
    EXPECT_EQ(XmlQuery(document).first(anywhere("general/generalStatus/@type")), "error");
    EXPECT_EQ(generalMessage(document), "Ipopt FAILED TO SOLVE THE PROBLEM: Ipopt does not solve integer programs -- "
                                        "please try Bonmin or Couenne");
    // The error message itself contains the word Ipopt, so the search is limited to the text in
    // front of the document.
    EXPECT_EQ(textBefore(refused.output).find("Ipopt"), std::string::npos) << refused.output;
}

}  // namespace
