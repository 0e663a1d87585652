/*
 * Runs one request from the command line, or a prompt when there are no arguments, on a single
 * options record reached through kyoptions. On the command line, the arguments and then a config
 * file are scanned into that record, the named input files are read into its text fields, and the
 * service method picks the driver. A local solve builds an instance from the record, runs a solver
 * adapter on it and hands the text to deliverResult; a service location sends the solve to
 * solveRemotely instead. Failures travel as exceptions to a few catch points that turn them into
 * documents.
 */
#include "service/KySolverService.h"

#include "foundation/KyErrorClass.h"
#include "foundation/KyFileUtil.h"
#include "foundation/KyVersion.h"
#include "instance/KyInstance.h"
#include "instance_io/KyiLReader.h"
#include "instance_io/Kymps2kyil.h"
#include "instance_io/Kynl2kyil.h"
#include "service/KyErrorDocument.h"
#include "service/KyRemoteMethods.h"
#include "service/KyResultDelivery.h"
#include "service/KySolverServiceInput.h"
#include "service/KySolverServicePrompt.h"
#include "solvers/KyIpoptSolver.h"
#include "solvers/KyTarvexSolver.h"

#include <unistd.h>

#include <CoinError.hpp>

#include <iostream>
#include <memory>
#include <new>
#include <sstream>

// Points at the record owned by runSolverService and is null outside that call. The functions here
// dereference it without a check, so they may run only while that record exists.
kyOptionsStruc* kyoptions = nullptr;

namespace {

const char* const kManualAddress = "https://kysolverservice.org/manual";
const char* const kProjectAddress = "https://kysolverservice.org";
// Counts the blanks that joinArguments adds as well as the arguments themselves.
const std::size_t kMaxCommandLine = 4999;

// Takes plain C strings, so a line built at run time must live in a named string until the call
// returns, as manualLine does in get_help.
std::string joinLines(std::initializer_list<const char*> lines)
{
    std::ostringstream text;
    for (const char* line : lines)
        text << line << "\n";
    return text.str();
}

// Runs one scanner handle over the text; the handle is released also when
// the scan fails.
void scanOptions(const std::string& text)
{
    // The record is attached before the text is scanned, since the scanner reaches the options
    // only through this extra pointer. Each call has a scanner of its own, so nothing but the
    // record carries over from the arguments to the config file.
    void* scanner = nullptr;
    kysslex_init(&scanner);
    std::unique_ptr<void, int (*)(void*)> handle(scanner, kysslex_destroy);
    setyyextra(kyoptions, scanner);
    kyss_scan_string(text.c_str(), scanner);
    kysslex(scanner);
}

// Rebuilds one text from the arguments for the scanner, without the program name in argv[0]. A
// blank stands before the first argument and after each one.
std::string joinArguments(int argc, char** argv)
{
    std::string joined = " ";
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // The 1 is the blank that follows the argument. With a single argument of 4997 characters
        // the sum is 1 + 4997 + 1 = 4999, which passes; one of 4998 gives 5000 and throws.
        if (joined.size() + argument.size() + 1 > kMaxCommandLine)
            throw ErrorClass("the command line has too many characters");
        joined += argument;
        joined += ' ';
    }
    return joined;
}

// Fills the text fields that the drivers work on, so it runs before runServiceMethod. Mps and nl
// files are not read here, because their converters are given the file name. A field whose file is
// not named keeps what it had.
void readInputFiles()
{
    if (!kyoptions->kyolFile.empty())
        kyoptions->kyolText = readNamedFile(kyoptions->kyolFile);
    if (!kyoptions->kyilFile.empty())
        kyoptions->kyilText = readNamedFile(kyoptions->kyilFile);
    if (!kyoptions->kyplInputFile.empty())
        kyoptions->kyplInputText = readNamedFile(kyoptions->kyplInputFile);
}

void deliverFailure(const std::string& failure)
{
    deliverResult(failureDocument(failure), true);
}

// Owns whichever object built the instance of a local solve.
struct InstanceSource {
    // At most one of these three is set, by the branch that buildInstance takes. The plain
    // instance pointer deletes nothing, so the struct has to outlive the solver run that uses the
    // instance.
    std::unique_ptr<KyiLReader> reader;
    std::unique_ptr<Kynl2kyil> nlConverter;
    std::unique_ptr<Kymps2kyil> mpsConverter;
    KyInstance* instance = nullptr;
};

// The command line solves once and lets go of the instance text as soon as
// the instance is built from it; the prompt keeps it for later commands.
bool singleSolve = false;

// The one-shot solve ends the process next: its model, a node per operation
// of every expression, is left to the exit rather than freed node by node
// (still reachable, so no leak checker reports it).
InstanceSource* leftToTheExit = nullptr;

// Takes the first source present, in the order kyil text, nl file, mps file. The kyil test looks
// at the text and not at the file name, so the text must have been read before.
void buildInstance(InstanceSource& source)
{
    if (!kyoptions->kyilText.empty()) {
        // The swap moves the text out without copying it and leaves the option field empty. The
        // local string dies at the end of this branch, so the text's memory is given back before
        // the solver starts.
        std::string released;
        if (singleSolve)
            released.swap(kyoptions->kyilText);
        source.reader = std::make_unique<KyiLReader>();
        source.instance = source.reader->readKyiL(singleSolve ? released : kyoptions->kyilText);
    } else if (!kyoptions->nlFile.empty()) {
        source.nlConverter = std::make_unique<Kynl2kyil>(unquoted(kyoptions->nlFile));
        source.nlConverter->createKyInstance();
        source.instance = source.nlConverter->instance;
    } else if (!kyoptions->mpsFile.empty()) {
        source.mpsConverter = std::make_unique<Kymps2kyil>(unquoted(kyoptions->mpsFile));
        source.mpsConverter->createKyInstance();
        source.instance = source.mpsConverter->instance;
    } else if (!kyoptions->gamsControlFile.empty()) {
        throw ErrorClass("a Gams Control specified locally but GAMSIP not present");
    } else {
        throw ErrorClass("Error: no kyil, GAMS dat, AMPL nl, or mps file given for a local solve --- \n"
                         " information in the kyol file is ignored for local solves.");
    }
}

// Used when no solver was named. An instance with 2 binary variables and only linear terms gets
// cbc; with no integer or binary variables but one quadratic term it gets ipopt; with neither it
// gets clp.
std::string chooseSolver(KyInstance* instance)
{
    if (instance == nullptr)
        throw ErrorClass("there was a NULL instance sent to buildSolver");
    bool integer = instance->getNumberOfIntegerVariables() + instance->getNumberOfBinaryVariables() > 0;
    // Quadratic terms are counted apart from nonlinear expressions, so both counts must be zero
    // for a linear solver to be chosen.
    bool nonlinear = instance->getNumberOfNonlinearExpressions() > 0 || instance->getNumberOfQuadraticTerms() > 0;
    if (integer)
        return nonlinear ? "bonmin" : "cbc";
    return nonlinear ? "ipopt" : "clp";
}

// The adapter for a requested name, chosen by the first of these substrings
// that the name holds; a name that holds none of them gets cbc.
std::unique_ptr<DefaultSolver> adapterFor(const std::string& name)
{
    struct Choice {
        const char* substring;
        const char* tarvexSolver;   // null: ipopt, or refused with the text below
        const char* refusal;        // null with a null solver word: ipopt
    };
    // The order decides when a name holds several of these words: one with both ipopt and clp gets
    // the Ipopt adapter. The words are lower case and the search is case-sensitive, so callers
    // lower the name first.
    static const Choice choices[] = {
        {"ipopt", nullptr, nullptr},
        {"lindo", nullptr, "the Lindo solver requested is not present"},
        {"clp", "clp", nullptr},
        {"cplex", nullptr, "the Cplex solver requested is not present"},
        {"glpk", nullptr, "the GLPK solver requested is not present"},
        {"dylp", "dylp", nullptr},
        {"symphony", "symphony", nullptr},
        {"knitro", nullptr, "the Knitro solver requested is not present"},
        {"vol", "vol", nullptr},
        {"bonmin", nullptr, "the Bonmin solver requested is not present"},
        {"couenne", nullptr, "the Couenne solver requested is not present"},
    };
    // Stays in force when the loop finds no match.
    const char* tarvexSolver = "cbc";
    for (const Choice& choice : choices) {
        if (name.find(choice.substring) == std::string::npos)
            continue;
        // Must come before the null test below: refused entries have a null tarvexSolver too, and
        // in the other order a request for lindo would get the Ipopt adapter.
        if (choice.refusal != nullptr)
            throw ErrorClass(choice.refusal);
        if (choice.tarvexSolver == nullptr)
            return std::make_unique<IpoptSolver>();
        tarvexSolver = choice.tarvexSolver;
        break;
    }
    // One adapter class serves cbc, clp, dylp, symphony and vol; solverName tells it which of them
    // to run.
    auto adapter = std::make_unique<TarvexSolver>();
    adapter->solverName = tarvexSolver;
    return adapter;
}

// Holds the source through building, solving and delivery, because the adapter works on the
// instance through a plain pointer.
void solveLocally()
{
    auto source = std::make_unique<InstanceSource>();
    buildInstance(*source);
    std::string resultText = buildSolver(kyoptions->solverName, kyoptions->kyolText, source->instance);
    deliverResult(resultText, true);
    // Reached only after delivery succeeded. If an earlier step throws, the unique_ptr still owns
    // the source and frees it in the usual way.
    if (singleSolve)
        leftToTheExit = source.release();
}

// Tells the methods apart by their first one or two letters. For example, solve and send share the
// s, so the o decides; kill and knock share the k, so the i decides. An empty method means solve,
// and a word that fits no test goes to send.
void runServiceMethod()
{
    const std::string& method = kyoptions->serviceMethod;
    // The zero character stands in for a missing second letter, so a one-letter method is never
    // read past its end.
    char second = method.size() > 1 ? method[1] : '\0';
    if (method.empty() || (method[0] == 's' && second == 'o'))
        solve();
    else if (method[0] == 'g')
        getJobID();
    else if (method[0] == 'r')
        retrieve();
    else if (method[0] == 'k' && second == 'i')
        kill();
    else if (method[0] == 'k')
        knock();
    else
        send();
}

// Start-up failures become an error document, whatever their text.
int failStartUp(const ErrorClass& failure)
{
    // If the document cannot be delivered either, its message goes to standard output; the status
    // is 1 in both cases.
    try {
        deliverResult(errorDocument(failure.message), true);
    } catch (const ErrorClass& lost) {
        std::cout << lost.message << std::endl;
    }
    return 1;
}

// Returns 1 when start-up or delivery fails. A solve that fails with an ErrorClass still ends with
// 0 once its failure document is delivered, because solve handles that error itself.
int runWithArguments(int argc, char** argv)
{
    // Set before anything is solved, since buildInstance, buildSolver and solveLocally all read
    // it. The prompt leaves it false, which keeps the instance text for a later solve.
    singleSolve = true;
    try {
        // The arguments go first because they are what names the config file. That file is then
        // scanned into the same record, on top of the values already there.
        scanOptions(joinArguments(argc, argv));
        if (!kyoptions->configFile.empty())
            scanOptions(readNamedFile(kyoptions->configFile));
    } catch (const ErrorClass& failure) {
        return failStartUp(failure);
    }
    // Answered before any input file is read, so a missing file cannot get in the way of the help
    // text. When both are requested, help wins.
    if (kyoptions->helpRequested || kyoptions->versionRequested) {
        std::cout << "\n\n" << (kyoptions->helpRequested ? get_help() : get_version()) << "\n";
        return 0;
    }
    // adapterFor searches for lower-case words, so a solver typed as Clp would otherwise match
    // none of them and end up with cbc.
    lowerCase(kyoptions->solverName);
    try {
        readInputFiles();
    } catch (const ErrorClass& failure) {
        return failStartUp(failure);
    }
    try {
        runServiceMethod();
    } catch (const ErrorClass& lost) {
        // The result could not be delivered: say so, and do not end as a success.
        std::cout << lost.message << std::endl;
        return 1;
    }
    return 0;
}

// Whatever a library throws ends in an error document, not in an abort.
int runCatchingEverything(int argc, char** argv)
{
    try {
        return runWithArguments(argc, argv);
    } catch (...) {
        // The text must be taken inside this handler, while the exception is still the current
        // one, because currentFailureText rethrows it.
        return failStartUp(ErrorClass(currentFailureText()));
    }
}

}  // namespace

// Rethrows the current exception to sort it by type, which gives the catch-all handlers one shared
// place for their texts. With no exception being handled, the bare throw would end the process
// through std::terminate.
std::string currentFailureText()
{
    try {
        throw;
    } catch (const ErrorClass& failure) {
        return failure.message;
    } catch (const std::bad_alloc&) {
        // Has to stand before the std::exception handler, which would also catch bad_alloc. The
        // text is fixed, so it does not depend on what the library says.
        return "there is not enough memory to run the request";
    } catch (const CoinError& error) {
        return "the solver library failed: " + error.message() + " in " + error.methodName();
    } catch (const std::exception& error) {
        return std::string("the request failed: ") + error.what();
    } catch (...) {
        return "the request failed with an unknown exception";
    }
}

void lowerCase(std::string& text)
{
    // Tests the ASCII range by hand, so the result does not depend on the locale and bytes above
    // 127 pass unchanged. For C the sum is 67 - 65 + 97 = 99, which is c.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

// Strips the quotes by the same unquoted call that buildInstance uses for nl and mps names, so a
// quoted name works alike for every kind of file.
std::string readNamedFile(const std::string& name)
{
    return FileUtil::getTextFileAsString(unquoted(name).c_str());
}

// Assigns over the record instead of replacing it, so its address stays the same. The prompt's
// scanner received that address once, in its constructor, and goes on writing there after a reset.
void reset_options()
{
    *kyoptions = kyOptionsStruc();
}

// Catches only ErrorClass; other exceptions go on to runCatchingEverything or to the prompt's
// runCommand. An ErrorClass from delivering a local result is caught here too and leads to a
// second delivery, of the failure document; if that one throws, the error reaches the caller.
void solve()
{
    try {
        if (kyoptions->serviceLocation.empty())
            solveLocally();
        else
            solveRemotely();
    } catch (const ErrorClass& failure) {
        deliverFailure(failure.message);
    }
}

// The adapter needs its instance, option text and release flag before its first stage, and the
// stages run in the order build, options, solve.
std::string buildSolver(std::string solverName, std::string kyolText, KyInstance* instance)
{
    if (solverName.empty())
        solverName = chooseSolver(instance);
    std::unique_ptr<DefaultSolver> adapter = adapterFor(solverName);
    adapter->instance = instance;
    adapter->optionText = kyolText;
    // True only for the command line's single solve, after which the instance is not solved again.
    adapter->instanceCoefficientsReleasable = singleSolve;
    adapter->buildSolverInstance();
    adapter->setSolverOptions();
    adapter->solve();
    // The explicit move is needed because resultText is a member and not a local variable; without
    // it the whole text would be copied just before the adapter is destroyed.
    return std::move(adapter->resultText);
}

// Owns the options record for the whole run and chooses between prompt and command line by whether
// any argument was given.
int runSolverService(int argc, char** argv)
{
    std::cout << getVersionInfo();
    auto record = std::make_unique<kyOptionsStruc>();
    kyoptions = record.get();
    reset_options();
    int status = 0;
    if (argc < 2) {
        // Declared before the stream so that it is destroyed after it, as the stream keeps a
        // pointer to this buffer.
        DescriptorInput standardInput(STDIN_FILENO);
        std::istream input(&standardInput);
        status = runPrompt(input);
    } else {
        status = runCatchingEverything(argc, argv);
    }
    // Cleared while the record still exists, so the global does not point at freed memory once the
    // unique_ptr lets go.
    kyoptions = nullptr;
    return status;
}

std::string get_help()
{
    // Kept in a named string because the list below holds only its c_str pointer, which must stay
    // valid until joinLines has copied the text.
    std::string manualLine = std::string("See the Ky User' Manual: ") + kManualAddress;
    return joinLines({
        "************************* HELP *************************",
        "",
        "In this HELP file we assume that the solve service method is used and ",
        "that we are solving problems locally, that is the solver is on the ",
        "machine running this KySolverService.  See Section 10.3 of the User's  ",
        "Manual for other service methods or calling a server remotely. ",
        "The KySolverService takes the parameters listed below.  ",
        "The order of the parameters is irrelevant.  Not all the parameters  ",
        "are required.  However, the location of an instance file is  ",
        "required when using the solve service method. The location of the ",
        "instance file is specified using the kyil option. ",
        "",
        "-kyil xxx.kyil this is the name of the file that contains the  ",
        "optimization instance in KyiL format.  This option may be  ",
        "specified in the KyoL solver options file. ",
        "",
        "-kyol xxx.kyol  this is the name of the file that contains the solver options.   ",
        "It is not necessary to specify this option. ",
        "",
        "-kyrl xxx.kyrl  this is the name of the file to which the solver solution is written.  ",
        "It is not necessary to specify this option. If this option is not specified,  ",
        "the result will be printed to standard out.  ",
        "",
        "-kyplInput xxx.kypl  this is the name of an input file in the Ky Process",
        " Language (KypL), this is used as input  to the knock method.",
        "",
        "-kyplOutput xxx.kypl this is the name of an output file in the  Ky Process",
        "Language (KypL), this the output string from the knock and kill methods.",
        "",
        "-serviceLocation url is the URL of the solver service.  ",
        "This is not required, and if not specified it is assumed that   ",
        "the problem is solved locally.  ",
        "",
        "-serviceMethod  methodName this is the method on the solver service to be invoked.  ",
        "The options are  solve,  send,  kill,  knock,  getJobID, and retrieve.   ",
        "This option is not required, and the default value is  solve.  ",
        "",
        "-mps  xxx.mps  this is the name of the mps file if the problem instance  ",
        "is in mps format. The default file format is KyiL so this option is not required.  ",
        "",
        "-nl  xxx.nl  this is the name of the AMPL nl file if the problem  ",
        "instance is in AMPL nl  format. The default file format is KyiL  ",
        "so this option is not required.  ",
        "",
        "-solver  solverName  Possible values for default Ky installation  ",
        "are  bonmin(Tarvex Bonmin), couenne (Tarvex Couenne), clp (Tarvex Clp),",
        "cbc (Tarvex Cbc), dylp (Tarvex DyLP), ipopt (Tarvex Ipopt),",
        "and symphony (Tarvex SYMPHONY). Other solvers supported",
        "(if the necessary libraries are present) are cplex (Cplex through Tarvex Osi),",
        "glpk (glpk through Tarvex Osi), knitro (Knitro), and lindo (LINDO).",
        "If no value is specified for this parameter,",
        "then cbc is the default value of this parameter.",
        "",
        "-browser  browserName this paramater is a path to the browser on the  ",
        "local machine. If this optional parameter is specified then the  ",
        "solver result in KyrL format is transformed using XSLT into  ",
        "HTML and displayed in the browser.  ",
        "",
        "-config pathToConfigureFile this parameter specifies a path on  ",
        "the local machine to a text file containing values for the input parameters.  ",
        "This is convenient for the user not wishing to constantly retype parameter values.  ",
        "This configure file can contain values for all of the other parameters. ",
        "",
        "--version or -v get the current version of this executable  ",
        "",
        "--help or -h  to get this help file ",
        "",
        "Note: If you specify a configure file by using the -config option, you can  ",
        "override the values of the options in the configure file by putting them in   ",
        "at the command line. ",
        "",
        manualLine.c_str(),
        "for more detail on how to use the Ky project. ",
        "",
        "********************************************************",
        "",
    });
}

std::string get_version()
{
    return joinLines({
        "In order to find the version of this project ",
        "connect to the directory where you downloaded ",
        "and do: ",
        "svn info ",
    });
}

// The prompt prints this for help and ?, while get_help serves the command line. A command or
// option added to the prompt's tables needs its line here by hand.
std::string get_options()
{
    std::string projectLine = std::string("See  ") + kProjectAddress;
    return joinLines({
        "",
        "***************** VALID COMMANDS AND OPTIONS ********************",
        "COMMANDS:",
        "quit/exit -- terminate the executable",
        "help/? -- produce this list of options",
        "reset -- erase all previous option settings",
        "list -- list the current option values",
        "solve -- call the solver synchronously",
        "send -- call the solver asynchronously",
        "kill -- end a job on the remote server",
        "retrieve -- get job result on the remote server",
        "knock -- get job information on the remote server",
        "getJobID -- get a job ID from the remote server",
        "",
        "OPTIONS (THESE REQUIRE A VALUE):",
        "kyil -- the location of the model instance in KyiL format",
        "mps  -- the location of the model instance in MPS format",
        "nl -- the location of the model instance in AMPL nl format",
        "kyol -- the location of the solver option file in KyoL format",
        "kyrl -- the location of the solver result file in KyrL format",
        "kyplInput -- the name of an input file in KypL format",
        "kyplOutput --  the name of an output file in the KypL format",
        "serviceLocation -- the  URL of a remote solver service",
        "solver -- specify the solver to invoke",
        "",
        projectLine.c_str(),
        "for more detail on how to use the Ky project.",
        "*****************************************************************",
        "",
        "At the prompt enter a valid command or option value pair.",
        "Enter the \"solve\" command to optimize.",
        "Type \"quit/exit\" to leave the application.",
        "Type \"help\" or \"?\" for a list of valid options.",
    });
}

// Prints the options that have a value and skips the empty ones. The table points into the record,
// so it shows the values of this moment; an option without a row, such as kyplOutput, is not
// listed.
void listOptions(kyOptionsStruc* record)
{
    const std::pair<const char*, const std::string*> listed[] = {
        {"Config file = ", &record->configFile},
        {"KyiL file = ", &record->kyilFile},
        {"KyoL file = ", &record->kyolFile},
        {"KyrL file = ", &record->kyrlFile},
        {"KypL Input file = ", &record->kyplInputFile},
        {"Service Method = ", &record->serviceMethod},
        {"MPS File Name = ", &record->mpsFile},
        {"NL File Name = ", &record->nlFile},
        {"Selected Solver = ", &record->solverName},
        {"Service Location = ", &record->serviceLocation},
        {"Job ID = ", &record->jobID},
    };
    std::cout << "HERE ARE THE OPTION VALUES SO FAR:" << "\n";
    for (const auto& [label, value] : listed)
        if (!value->empty())
            std::cout << label << *value << "\n";
    // The prompt may read a named file right after this, so the flush puts the list on the screen
    // before that work starts.
    std::cout.flush();
}
