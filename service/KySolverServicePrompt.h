#ifndef KY_SERVICE_KYSOLVERSERVICEPROMPT_H
#define KY_SERVICE_KYSOLVERSERVICEPROMPT_H

#include <istream>

// The interactive prompt over *kyoptions: reads one command or option line
// at a time from the input and returns after quit or exit, a scanned quit,
// or the end of the input. A failure in a line is printed and the prompt
// goes on.
void runPrompt(std::istream& input);

#endif
