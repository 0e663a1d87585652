#include "foundation/KyHeapPolicy.h"

#include <malloc.h>

#include <climits>

void keepLargeBlocksInHeap()
{
    mallopt(M_MMAP_THRESHOLD, INT_MAX);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}
