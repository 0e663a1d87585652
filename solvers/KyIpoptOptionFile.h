#ifndef KY_SOLVERS_KYIPOPTOPTIONFILE_H
#define KY_SOLVERS_KYIPOPTOPTIONFILE_H

#include <cstddef>
#include <string>
#include <vector>

// One option of an Ipopt options file, with the line its name is on (from 1).
struct IpoptOptionLine {
    std::string name;
    std::string value;
    int line = 0;
};

// The options of an options file's text, read as Ipopt reads one: words
// separated by white space, a '#' before a word comments out the rest of its
// line, a word opening with '"' runs to the next '"' (white space included),
// and the words pair up as name and value. Example:
//     max_iter 50   # at most
//     linear_solver "mumps"
// gives (max_iter, 50, line 1) and (linear_solver, mumps, line 2).
// A name without a value throws ErrorClass.
std::vector<IpoptOptionLine> parseIpoptOptions(const std::string& text);

// The options of the file at path, none when there is no file there. The
// file must be a regular file of at most kLargestIpoptOptionFile bytes: it
// is opened without blocking (a FIFO never stalls the solve) and checked
// again once open. Anything else throws ErrorClass naming the file.
constexpr std::size_t kLargestIpoptOptionFile = 1u << 20;
std::vector<IpoptOptionLine> readIpoptOptionFile(const std::string& path);

#endif
