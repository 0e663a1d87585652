#pragma once

// Keeps large freed blocks in the heap: the differentiation library takes
// and gives back buffers of hundreds of megabytes at every sweep, and
// without this their pages are mapped and faulted in anew each time.
// Called before the sweeps start; reading the input is left to the usual
// policy, under which its many freed blocks are given back.
void keepLargeBlocksInHeap();
