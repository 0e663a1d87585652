#pragma once

// Replaces the global operator new of the program that includes this header
// (include it in one file only) with one that can be given a budget: while
// a budget is set, an allocation that would take the live bytes beyond it
// throws std::bad_alloc, as an exhausted heap would. Documents may ask for
// billions of entries through mult; with a budget that turns into an
// allocation failure that the readers must report without leaking.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kybudget {

inline bool budgetSet = false;
inline std::size_t budgetBytes = 0;
inline std::size_t liveBytes = 0;

// Sets a budget for the lifetime of the object.
class Budget {
public:
    explicit Budget(std::size_t bytes) {
        budgetBytes = liveBytes + bytes;
        budgetSet = true;
    }
    ~Budget() { budgetSet = false; }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
};

// Each block starts with its size, so that its release gives it back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void* allocate(std::size_t size) {
    if (budgetSet && size > budgetBytes - liveBytes) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    liveBytes += size;
    return block + kHeader;
}

inline void release(void* memory) noexcept {
    if (memory == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    liveBytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

inline void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace kybudget

// Every form that pairs with the plain releases; the aligned forms keep
// their own pair.
void* operator new(std::size_t size) { return kybudget::allocate(size); }
void* operator new[](std::size_t size) { return kybudget::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return kybudget::allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return kybudget::allocateOrNull(size); }
void operator delete(void* memory) noexcept { kybudget::release(memory); }
void operator delete[](void* memory) noexcept { kybudget::release(memory); }
void operator delete(void* memory, std::size_t) noexcept { kybudget::release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { kybudget::release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { kybudget::release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { kybudget::release(memory); }
