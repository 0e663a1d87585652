#pragma once

#include <cstddef>

// The bytes of memory this machine can still give the process without
// swapping (MemAvailable of /proc/meminfo, else the free physical pages).
// Linux overcommits: a large allocation rarely fails, the process is killed
// when it touches the pages. Inputs that ask for memory are held to this
// figure before anything is allocated for them.
std::size_t availableMemoryBytes();

// True when `count` items of `itemBytes` bytes each fit in the memory
// available now (no overflow in the product).
bool fitsInAvailableMemory(std::size_t count, std::size_t itemBytes);
