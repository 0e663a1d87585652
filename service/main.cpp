#include "foundation/KyHeapPolicy.h"
#include "service/KySolverService.h"

int main(int argc, char** argv)
{
    keepLargeBlocksInHeap();
    return runSolverService(argc, argv);
}
