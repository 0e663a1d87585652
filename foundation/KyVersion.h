#pragma once

#include <string>

// The nine-line banner printed at start-up and stamped on every result.
std::string getVersionInfo();
