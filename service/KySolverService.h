#ifndef KY_SERVICE_KYSOLVERSERVICE_H
#define KY_SERVICE_KYSOLVERSERVICE_H

#include "service/KyErrorDocument.h"
#include "service/KyParsekyss.h"
#include "service/KyResultDelivery.h"

#include <string>

class KyInstance;

// The whole run of the executable; returns the exit status.
int runSolverService(int argc, char** argv);

// The service method solve for *kyoptions. Delivers the result or the
// failure document itself; only a failure to deliver leaves it.
void solve();

// Picks the adapter for solverName (chosen from the instance when empty),
// runs its three stages and returns the KyrL text of the solve.
std::string buildSolver(std::string solverName, std::string kyolText, KyInstance* instance);

// The whole content of the file a scanned option names.
std::string readNamedFile(const std::string& name);

// Each letter A to Z becomes a to z; every other character stays.
void lowerCase(std::string& text);

// The text of the exception being handled (call it inside a catch): an
// ErrorClass's message, or a text saying what a library threw.
std::string currentFailureText();

// The fixed texts of the front end.
std::string get_help();
std::string get_version();
std::string get_options();
void listOptions(kyOptionsStruc* record);

#endif
