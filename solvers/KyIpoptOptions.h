#ifndef KY_SOLVERS_KYIPOPTOPTIONS_H
#define KY_SOLVERS_KYIPOPTOPTIONS_H

#include <IpIpoptApplication.hpp>

class SolverOption;

// Sets one ipopt option on the application's option list after checking it
// against the option Ipopt registered under its name, so that Ipopt never
// drops an option with a line of its own on standard output and never gets
// one it would misuse:
//   - the name is registered (Ipopt's prefixes, as in "resto.tol", name the
//     option after the last dot);
//   - the type, when given ("numeric", "integer" or "string"), is the
//     registered one; an empty type takes the registered one;
//   - a numeric value is a whole number text, finite and below 1e20 in
//     magnitude, an integer value a whole integer text in int range, each
//     within the range Ipopt registered; a string value one of the
//     registered settings, in any case;
//   - refused whatever their value: output_file and option_file_name, which
//     write and read files;
//   - refused settings: linear solvers other than mumps and the HSL or WSMP
//     routines of dependency_detector, linear_system_scaling and
//     nlp_scaling_method, which Ipopt loads from the library path at run
//     time (only MUMPS is installed); an obj_scaling_factor that is not
//     positive, which would turn the objective's sense around; and
//     skip_finalize_solution_call yes, which would leave the result empty.
// A refusal throws ErrorClass naming the option.
void setIpoptOption(Ipopt::IpoptApplication& application, const SolverOption& option);

#endif
