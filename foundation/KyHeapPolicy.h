#pragma once

// Keeps large freed blocks in the heap: the differentiation library takes
// and gives back buffers of hundreds of megabytes at every sweep, and
// without this their pages are mapped and faulted in anew each time.
// Called once, at the start of the process.
void keepLargeBlocksInHeap();
