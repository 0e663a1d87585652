#ifndef KY_SERVICE_KYPARSEKYSS_H
#define KY_SERVICE_KYPARSEKYSS_H

#include <string>

// Every setting of one run: file names and the texts read from them, the
// solver, the service location and method, and the request flags. Texts
// are empty and flags false until an option sets them.
struct kyOptionsStruc {
    std::string configFile;
    std::string kyilFile;
    std::string kyilText;
    std::string kyolFile;
    std::string kyolText;
    std::string kyrlFile;
    std::string insListFile;
    std::string serviceLocation;
    std::string serviceMethod;
    std::string kyplInputFile;
    std::string kyplOutputFile;
    std::string kyplInputText;
    std::string mpsFile;
    std::string mpsText;
    std::string nlFile;
    std::string nlText;
    std::string datText;
    std::string gamsControlFile;
    std::string solverName;
    std::string browser;
    bool helpRequested = false;
    bool versionRequested = false;
    bool quitRequested = false;
    std::string jobID;
};

// The one record of the run; created and deleted by start-up.
extern kyOptionsStruc* kyoptions;

// Empties every text and clears every flag of *kyoptions.
void reset_options();

// The option scanner, used in this order: kysslex_init, setyyextra,
// kyss_scan_string, kysslex (throws ErrorClass at a spurious character,
// after the tokens before it took effect), kysslex_destroy. A handle may
// scan several texts; each kyss_scan_string replaces the previous text.
int kysslex_init(void** scanner);
void setyyextra(kyOptionsStruc* record, void* scanner);
void kyss_scan_string(const char* text, void* scanner);
int kysslex(void* scanner);
int kysslex_destroy(void* scanner);

#endif
