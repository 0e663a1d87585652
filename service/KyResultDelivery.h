#ifndef KY_SERVICE_KYRESULTDELIVERY_H
#define KY_SERVICE_KYRESULTDELIVERY_H

#include <string>

// Writes the text into kyoptions->kyrlFile (then, when asked, opens that
// file with kyoptions->browser), or prints it when no result file is named.
void deliverResult(const std::string& resultText, bool withBrowser);

// A file name as given to the scanner, without the double quotes of a
// quoted value.
std::string unquoted(const std::string& name);

#endif
