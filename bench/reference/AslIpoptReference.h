// Ipopt on an nl file through the AMPL Solver Library's own evaluation
// routines: the yardstick the nl road is measured against.
#ifndef KY_BENCH_ASLIPOPTREFERENCE_H
#define KY_BENCH_ASLIPOPTREFERENCE_H

#include <string>

struct ReferenceRun {
    int iterations = -1;
    int status = 0;        // Ipopt's application return status
    double objective = 0.0;
    double readSeconds = 0.0;
    double solveSeconds = 0.0;
};

// Reads the file with pfgh_read and solves it from the start our adapter
// takes without initial values, under our adapter's fixed options.
ReferenceRun solveWithAslReference(const std::string& nlFile);

#endif
