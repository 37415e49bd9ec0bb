// The counting operator new and delete: malloc and free, as the standard library's own, plus a counter.
#include "engine/app/AllocationCount.h"

#include <cstdlib>
#include <new>

// GCC names AddressSanitizer with a macro, clang with a feature test; either way it keeps its allocator.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRUMBELO_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CRUMBELO_UNDER_ASAN)
#define CRUMBELO_COUNT_ALLOCATIONS 0
#else
#define CRUMBELO_COUNT_ALLOCATIONS 1
#endif

namespace {
// Per thread: a frame's count is the frame's own (its thread's), whatever the decoders, the web
// service or the driver's threads allocate meanwhile.
thread_local long long allocations = 0;
}  // namespace

namespace eng {

long long allocationsSoFar() {
    return CRUMBELO_COUNT_ALLOCATIONS ? allocations : -1;
}

}  // namespace eng

#if CRUMBELO_COUNT_ALLOCATIONS
// The pairs below match malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
