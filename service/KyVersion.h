#ifndef KY_SERVICE_KYVERSION_H
#define KY_SERVICE_KYVERSION_H

#include <string>

// The nine-line banner printed at start-up and stamped on every result.
std::string getVersionInfo();

#endif
