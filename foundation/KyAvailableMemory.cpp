/*
 * Estimates the memory the machine can still give and turns down counts that exceed it.
 * GrowthGate::admit relies on fitsInAvailableMemory, which compares a product with
 * availableMemoryBytes; that reads /proc/meminfo and falls back to sysconf. Nothing is reserved,
 * so an answer holds only for the moment of asking.
 */
#include "foundation/KyAvailableMemory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// MemAvailable in bytes, or 0 when the line cannot be read.
std::size_t meminfoAvailable()
{
    std::FILE* meminfo = std::fopen("/proc/meminfo", "r");
    if (meminfo == nullptr) return 0;
    char line[256];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, meminfo) != nullptr)
        if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) break;
    std::fclose(meminfo);
    if (kilobytes > std::numeric_limits<std::size_t>::max() / 1024) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(kilobytes) * 1024;
}

std::size_t freePhysicalPages()
{
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

}  // namespace

std::size_t availableMemoryBytes()
{
    const std::size_t available = meminfoAvailable();
    return available != 0 ? available : freePhysicalPages();
}

bool fitsInAvailableMemory(std::size_t count, std::size_t itemBytes)
{
    // Dividing first keeps the product below from wrapping round to a small number that would seem
    // to fit.
    if (itemBytes != 0 && count > std::numeric_limits<std::size_t>::max() / itemBytes) return false;
    return count * itemBytes <= availableMemoryBytes();
}

void GrowthGate::admit(std::size_t count)
{
    if (count <= admitted_)
        return;
    if (!fitsInAvailableMemory(count, bytesEach_))
        throw std::bad_alloc();
    // A first call with 70000 admits 140000 if that fits; otherwise only 70000, and the next
    // larger count asks again.
    admitted_ = count <= std::numeric_limits<std::size_t>::max() / 2 && fitsInAvailableMemory(2 * count, bytesEach_)
        ? 2 * count
        : count;
}
