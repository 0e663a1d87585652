#include "foundation/KyHeapPolicy.h"

#include <malloc.h>

// Blocks past half a gigabyte are still mapped on their own: kept in the
// heap, one freed there and split by smaller requests leaves the next such
// block to grow the heap, and the address space with it.
void keepLargeBlocksInHeap()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 29);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}
