#ifndef KY_SERVICE_KYSOLVERSERVICEPROMPT_H
#define KY_SERVICE_KYSOLVERSERVICEPROMPT_H

#include <istream>

// The interactive prompt over *kyoptions: reads one command or option line
// at a time from the input and returns after quit or exit, a scanned quit,
// or the end of the input, with the exit status: 0, or 1 when the input
// failed (a read error, a NUL byte). A failure in a line is printed, a
// command's failure delivered, and the prompt goes on.
int runPrompt(std::istream& input);

#endif
