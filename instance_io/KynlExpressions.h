#pragma once

#include "instance_io/KynlBody.h"

#include <functional>
#include <string>

// The deepest nesting, in one expression or through defined variables,
// that the converter takes: the nl library's reader and the instance's own
// walks recurse once per level.
const int kNlMaxDepth = 10000;

// Reads one expression (prefix form, one node a line) as the nl library
// does, without recursion: operators take as many operands as the
// library's table gives them, lists and piecewise-linear terms their count
// from the next line. Refused here, before the library reads it: nesting
// beyond kNlMaxDepth, function calls (a file here declares no imported
// function), operator codes that nl files do not hold, number constants
// that are NaN or infinite and integer constants beyond an int. Variable
// lines go to onVariable. A line that cannot begin an operand is given
// back to lines; the library stops there with its own message.
// Returns the number of nodes read.
long long scanNlExpression(NlBodyLines& lines, const std::string& segment,
                           const std::function<void(const std::string&)>& onVariable);
