#ifndef KY_SOLVERS_KYSOLVEROPTIONCHECK_H
#define KY_SOLVERS_KYSOLVEROPTIONCHECK_H

#include <string>
#include <vector>

class SolverOption;
struct SYM_ENVIRONMENT;

// Checks of solver option values before a library gets them: the libraries
// end the process, overflow buffers or assert on values they cannot take
// (SYMPHONY on a word where it reads a number, on numbers from about 1e240
// and on texts over about 250 characters; Cbc's driver on an argument of
// about 950 characters or about 3,000 arguments; Clp on a NaN tolerance).
// Each refusal throws ErrorClass naming the option.
namespace optioncheck {
constexpr double kLargestNumber = 1e20;
constexpr std::size_t kLongestText = 200;
constexpr std::size_t kMostCbcOptions = 500;
} // namespace optioncheck

// An Osi option: a double parameter is a finite number below 1e20 in
// magnitude (a tolerance also positive), an integer parameter an integer,
// a string parameter a text of at most 200 characters.
void checkOsiOption(const SolverOption& option);
// The value of a checked Osi double or integer parameter.
double checkedNumber(const SolverOption& option);
int checkedInteger(const SolverOption& option);

// The cbc options: at most 500, each a name of letters and digits with a
// value of at most 200 characters, and none of the commands that read or
// write files, replace or reverse the model or end the driver's run (the
// refused list is in the source).
void checkCbcArguments(const std::vector<SolverOption*>& options);

// A symphony option: integer parameters take integers, double parameters
// numbers as above, string parameters texts of at most 200 characters; a
// parameter SYMPHONY does not report takes a number only.
void checkSymphonyOption(SYM_ENVIRONMENT* environment, const SolverOption& option);

// Throws ErrorClass "the <solver> option <name> is refused: <why>".
[[noreturn]] void refuseOption(const SolverOption& option, const std::string& why);

#endif
