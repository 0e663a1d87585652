/*
 * Builds the version banner in a string stream; its build date is the day this source was
 * compiled, not the current day.
 */
#include "foundation/KyVersion.h"

#include <sstream>

std::string getVersionInfo()
{
    std::ostringstream banner;
    banner << "\n\n"
           << "Velmora Solver\n"
           << "by the KySolverService developers\n"
           << "Free software under the Eclipse Public License\n"
           << "Ky Version: 2.3.5\n"
           << "Build Date: " << __DATE__ << "\n"
           << "SVN Version: 4177\n"
           << "\n";
    return banner.str();
}
