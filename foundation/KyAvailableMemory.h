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

// Holds a growing count of items to the memory available. The system is
// asked only when the count has passed twice what it last admitted (and
// never for the first 65536 items), so a list read element by element
// costs a few checks.
class GrowthGate {
public:
    explicit GrowthGate(std::size_t bytesEach) : bytesEach_(bytesEach) {}

    // Throws std::bad_alloc when `count` items do not fit.
    void admit(std::size_t count);

private:
    std::size_t bytesEach_;
    std::size_t admitted_ = 1 << 16;
};
