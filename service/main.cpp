/*
 * Hands the command line to runSolverService and exits with its result.
 */
#include "service/KySolverService.h"

int main(int argc, char** argv)
{
    return runSolverService(argc, argv);
}
