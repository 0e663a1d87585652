/*
 * Stops unusable option values before a solver library receives them: the first one found ends the
 * check with a throw through refuseOption or, for too many cbc options, directly. The Osi and
 * symphony paths parse a numeric value as a whole text, so trailing characters fail, while the cbc
 * path reads only a leading number and lets words through. Osi and cbc options are judged by type,
 * name and value alone; symphony options need a live environment, which is asked what kind of
 * parameter each key is. No option is changed here, so callers apply the values themselves after
 * the check returns.
 */
#include "solvers/KySolverOptionCheck.h"

#include "foundation/KyAvailableMemory.h"
#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "option/KyOption.h"

#include <symphony.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

void refuseOption(const SolverOption& option, const std::string& why)
{
    throw ErrorClass("the " + option.solver + " option " + option.name + " is refused: " + why);
}

namespace {

using optioncheck::kLargestNumber;
using optioncheck::kLongestText;

bool isNumberText(const std::string& text, double& value)
{
    char* end = nullptr;
    // Cleared first because a successful parse leaves errno alone, and an old ERANGE would refuse
    // a good number.
    errno = 0;
    value = ky_strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && errno != ERANGE;
}

bool isIntegerText(const std::string& text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text.c_str(), &end, 10);
    // The int range is tested apart from ERANGE because long can be wider: with a 64-bit long,
    // "3000000000" parses without error but is refused here. "1.5" fails earlier, as parsing stops
    // at the point.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}

// The limit is strict: 1e20 itself is refused, and so are NaN and both infinities.
bool isTakenNumber(double value) { return std::isfinite(value) && std::fabs(value) < kLargestNumber; }

[[noreturn]] void refuseAsNumber(const SolverOption& option)
{
    refuseOption(option, "the value \"" + option.value + "\" is not a finite number below 1e20 in magnitude");
}

double numberOf(const SolverOption& option)
{
    double value = 0.0;
    if (!isNumberText(option.value, value) || !isTakenNumber(value))
        refuseAsNumber(option);
    return value;
}

int integerOf(const SolverOption& option)
{
    int value = 0;
    if (!isIntegerText(option.value, value))
        refuseOption(option, "the value \"" + option.value + "\" is not an integer");
    return value;
}

// The caller supplies the length because Osi texts count the value alone, cbc and symphony ones
// the name as well. Exactly 200 passes.
void checkTextLength(const SolverOption& option, std::size_t length)
{
    if (length > kLongestText)
        refuseOption(option, "its text is longer than " + std::to_string(kLongestText) + " characters");
}

// Cbc driver commands that read or write files, replace, reverse or reshape
// the model (direction sets its sense), or end the driver's run before the
// solve; Cbc takes any prefix of a name, so any prefix is refused.
const char* const kRefusedCbcCommands[] = {
    "basisin", "basisout", "cppgenerate", "csvstatistics", "debugin", "direction", "directory", "dirmiplib",
    "dirnetlib", "dirsample", "end", "environment", "exit", "export", "fakebound", "gsolution", "import",
    "maximize", "minimize", "miplib", "mipstart", "netlib", "netlibbarrier", "netlibdual", "netlibprimal",
    "netlibtune", "network", "nextbestsolution", "outduplicates", "parametrics", "plusminus", "priorityin", "quit",
    "readstored", "restoremodel", "restoresolution", "reverse", "savemodel", "savesolution", "sleep",
    "solution", "stdin", "stop", "unittest", "usercbc", "userclp",
};

// A name Cbc takes for the command: a prefix of it, in any case, of at
// least the given length.
bool isPrefixOf(const std::string& name, const char* command, std::size_t shortest = 1)
{
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // A name longer than the command never matches, since compare stops at the command's end and
    // finds the lengths unequal: "sol" matches "solution", "solutions" does not.
    return lower.size() >= shortest && std::string(command).compare(0, lower.size(), lower) == 0;
}

// One letter is enough here, so short forms shared with harmless options are refused too: "max"
// begins "maximize", while "maxN" matches nothing in the list.
bool isRefusedCbcCommand(const std::string& name)
{
    for (const char* command : kRefusedCbcCommands)
        if (isPrefixOf(name, command))
            return true;
    return false;
}

// Cbc reads a number from the front of a value and takes NaN, INF and
// numbers its solvers fail on; a scale factor of 0 trips Clp's assertions.
void checkCbcNumber(const SolverOption& option)
{
    const char* text = option.value.c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // A value with no leading number, such as "on" or an empty one, is left to Cbc. Words starting
    // with "inf" or "nan" do count as numbers and are refused below.
    if (end == text)
        return;
    if (!isTakenNumber(value))
        refuseAsNumber(option);
    const bool scale = isPrefixOf(option.name, "objectivescale", 9) || isPrefixOf(option.name, "rhsscale", 3);
    if (scale && value == 0.0)
        refuseOption(option, "a scale factor must not be 0");
    // Cbc allocates two pointers per solution it may save, and Clp sizes its
    // factorization by the pivots between refactorizations (past ten million
    // the size overflows and an assertion fails).
    const std::size_t savedSolutionBytes = 2 * sizeof(double*);
    // The sign is tested before the cast because converting a negative double to size_t is
    // undefined. With 8-byte pointers, a value of 1000 asks for room for 1000 items of 16 bytes.
    if (isPrefixOf(option.name, "maxsavedsolutions", 8) && value > 0 &&
        !fitsInAvailableMemory(static_cast<std::size_t>(value), savedSolutionBytes))
        refuseOption(option, "there is not enough memory to save " + option.value + " solutions");
    if (isPrefixOf(option.name, "maxfactor", 4) && value > 1e7)
        refuseOption(option, "at most 10000000 pivots between refactorizations are taken");
}

// Cbc's switches for testing the library, whose values trip its assertions.
bool isTestSwitch(const std::string& name)
{
    return isPrefixOf(name, "specialoptions", 7) || isPrefixOf(name, "testosi", 5);
}

bool isPlainName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

// The type alone selects the check, so an unknown name of a known type still needs a fitting
// value. Other types, hints among them, pass unexamined.
void checkOsiOption(const SolverOption& option)
{
    if (option.type == "OsiDblParam") {
        const double value = numberOf(option);
        const bool tolerance = option.name == "OsiPrimalTolerance" || option.name == "OsiDualTolerance";
        if (tolerance && value <= 0.0)
            refuseOption(option, "a tolerance must be positive");
    } else if (option.type == "OsiIntParam") {
        // Called for its throw; the number is read again by checkedInteger when the option is
        // applied.
        integerOf(option);
    } else if (option.type == "OsiStrParam") {
        if (option.name == "OsiSolverName")
            refuseOption(option, "the solver's name cannot be set");
        checkTextLength(option, option.value.size());
    }
}

// Parses the text anew instead of relying on an earlier check, so it throws on a bad value even
// when called alone.
double checkedNumber(const SolverOption& option) { return numberOf(option); }

int checkedInteger(const SolverOption& option) { return integerOf(option); }

void checkCbcArguments(const std::vector<SolverOption*>& options)
{
    if (options.size() > optioncheck::kMostCbcOptions)
        throw ErrorClass("there are " + std::to_string(options.size()) + " cbc options; at most " +
                         std::to_string(optioncheck::kMostCbcOptions) + " are taken");
    for (const SolverOption* option : options) {
        // This also catches what the prefix tests below would miss: an empty name matches no
        // command, nor does one with a leading dash. An "=" in a name would move the point where
        // the value starts in "-name=value".
        if (!isPlainName(option->name))
            refuseOption(*option, "a cbc option name is made of letters and digits");
        if (isRefusedCbcCommand(option->name))
            refuseOption(*option, "options may not read or write files, replace the model or end the run");
        if (isTestSwitch(option->name))
            refuseOption(*option, "it is a switch for testing the library");
        // Name and value are counted together because they reach the driver as one argument; with
        // the dash and equals sign added, that is at most 202 characters.
        checkTextLength(*option, option->name.size() + option->value.size());
        checkCbcNumber(*option);
    }
}

void checkSymphonyOption(SYM_ENVIRONMENT* environment, const SolverOption& option)
{
    const char* key = option.name.c_str();
    int integer = 0;
    double number = 0.0;
    char* text = nullptr;
    checkTextLength(option, option.name.size() + option.value.size());
    // The first getter that succeeds decides the kind, and the values fetched are ignored. For an
    // integer key "3.5" is refused, for a double key it passes.
    if (sym_get_int_param(environment, key, &integer) == FUNCTION_TERMINATED_NORMALLY)
        integerOf(option);
    else if (sym_get_dbl_param(environment, key, &number) == FUNCTION_TERMINATED_NORMALLY)
        numberOf(option);
    else if (sym_get_str_param(environment, key, &text) != FUNCTION_TERMINATED_NORMALLY)
        numberOf(option);
}
