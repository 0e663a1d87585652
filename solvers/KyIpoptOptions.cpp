/*
 * Checks one option against the registry Ipopt keeps of its own options and, if it passes, stores
 * it in the application's option list. setIpoptOption looks up the name, compares the type and
 * hands over to setNumber, setInteger or setString by the registered type, and each of them tests
 * the value before storing it. Refusals are thrown through refuseOption, so a refused option never
 * reaches the list.
 */
#include "solvers/KyIpoptOptions.h"

#include "foundation/KyErrorClass.h"
#include "foundation/Kydtoa.h"
#include "option/KyOption.h"
#include "solvers/KySolverOptionCheck.h"

#include <string>
#include <vector>

using Ipopt::RegisteredOption;

namespace {

const char* const kLoadsLibrary =
    "Ipopt would load a linear algebra library for it from the library path; only MUMPS is installed";

// Settings refused for the option of that registered name, in the case
// Ipopt registered them.
struct RefusedSettings {
    const char* option;
    std::vector<const char*> settings;
    const char* why;
};

const RefusedSettings kRefusedSettings[] = {
    {"linear_solver", {"ma27", "ma57", "ma77", "ma86", "ma97", "pardiso", "wsmp", "custom"}, kLoadsLibrary},
    {"dependency_detector", {"wsmp", "ma28"}, kLoadsLibrary},
    {"linear_system_scaling", {"mc19"}, kLoadsLibrary},
    {"nlp_scaling_method", {"equilibration-based"}, kLoadsLibrary},
    {"skip_finalize_solution_call", {"yes"}, "the result is made in the call it skips"},
};

const char* typeName(Ipopt::RegisteredOptionType type)
{
    switch (type) {
    case Ipopt::OT_Number:
        return "numeric";
    case Ipopt::OT_Integer:
        return "integer";
    // Whatever is neither numeric nor integer counts as a string, the same split setIpoptOption
    // makes when it picks a setter.
    default:
        return "string";
    }
}

// "[0, 1)", "(0, +inf)", "(-inf, 12]".
std::string rangeText(const RegisteredOption& registered)
{
    // Strict bounds and the floating-point getters apply to numeric options only; an integer's
    // bounds belong to its range and print with square brackets. An integer option with lower
    // bound 0 and no upper one gives "[0, +inf)".
    const bool number = registered.Type() == Ipopt::OT_Number;
    std::string text = "(-inf";
    if (registered.HasLower())
        text = (number && registered.LowerStrict() ? "(" : "[") +
               (number ? ky_dtoa_format(registered.LowerNumber()) : std::to_string(registered.LowerInteger()));
    text += ", ";
    if (registered.HasUpper())
        return text + (number ? ky_dtoa_format(registered.UpperNumber()) : std::to_string(registered.UpperInteger())) +
               (number && registered.UpperStrict() ? ")" : "]");
    return text + "+inf)";
}

std::string settingsText(const RegisteredOption& registered)
{
    std::string text;
    for (const RegisteredOption::string_entry& entry : registered.GetValidStrings())
        text += (text.empty() ? "" : ", ") + entry.value_;
    return text;
}

[[noreturn]] void refuseOutOfRange(const SolverOption& option, const RegisteredOption& registered)
{
    refuseOption(option, "the value " + option.value + " lies outside " + rangeText(registered) +
                             ", the range Ipopt takes for it");
}

bool setNumber(Ipopt::OptionsList& options, const SolverOption& option, const RegisteredOption& registered)
{
    const double value = checkedNumber(option);
    if (!registered.IsValidNumberSetting(value))
        refuseOutOfRange(option, registered);
    // The registered name is compared, not the given one, so a prefixed name such as
    // "resto.obj_scaling_factor" is caught too.
    if (registered.Name() == "obj_scaling_factor" && value <= 0.0)
        refuseOption(option, "a factor that is not positive would turn the objective's sense around");
    // The name is stored as given, prefix included. The first flag lets this value replace one set
    // earlier.
    return options.SetNumericValue(option.name, value, true, false);
}

bool setInteger(Ipopt::OptionsList& options, const SolverOption& option, const RegisteredOption& registered)
{
    const int value = checkedInteger(option);
    if (!registered.IsValidIntegerSetting(value))
        refuseOutOfRange(option, registered);
    return options.SetIntegerValue(option.name, value, true, false);
}

bool setString(Ipopt::OptionsList& options, const SolverOption& option, const RegisteredOption& registered)
{
    // Tested before the value is looked at, since no value of these two is accepted.
    if (registered.Name() == "output_file" || registered.Name() == "option_file_name")
        refuseOption(option, "options may not read or write files");
    if (!registered.IsValidStringSetting(option.value))
        refuseOption(option, "the value \"" + option.value + "\" is not one of " + settingsText(registered));
    // Brings the value to its registered spelling, since the table is compared letter by letter:
    // "MA27" becomes "ma27" and is then found among the refused settings.
    const std::string setting = registered.MapStringSetting(option.value);
    for (const RefusedSettings& refused : kRefusedSettings)
        if (registered.Name() == refused.option)
            for (const char* value : refused.settings)
                if (setting == value)
                    refuseOption(option, refused.why);
    return options.SetStringValue(option.name, option.value, true, false);
}

} // namespace

void setIpoptOption(Ipopt::IpoptApplication& application, const SolverOption& option)
{
    // The lookup gives a null pointer for an unknown name, so the test below must come before the
    // first use of registered.
    Ipopt::SmartPtr<const RegisteredOption> registered = application.RegOptions()->GetOption(option.name);
    if (Ipopt::IsNull(registered))
        refuseOption(option, "Ipopt has no option of that name");
    const std::string type = typeName(registered->Type());
    // An empty type skips the comparison. A type "integer" given for tol is refused, because Ipopt
    // registered tol as numeric.
    if (!option.type.empty() && option.type != type)
        refuseOption(option, "it is an option of type " + type + ", not " + option.type);
    Ipopt::OptionsList& options = *application.Options();
    bool set = false;
    if (registered->Type() == Ipopt::OT_Number)
        set = setNumber(options, option, *registered);
    else if (registered->Type() == Ipopt::OT_Integer)
        set = setInteger(options, option, *registered);
    else
        set = setString(options, option, *registered);
    // The setters report failure by their return value alone; without this test a setting that did
    // not get into the list would be lost unnoticed.
    if (!set)
        refuseOption(option, "Ipopt did not take it");
}
