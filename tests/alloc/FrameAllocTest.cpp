// Steady frames allocate nothing: the title and the kitchen's scene 0, drawn every frame, after their
// first second. This binary counts every operator new of the process (its own replacement below).
// The replacements below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <execinfo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/app/Application.h"
#include "tests/harness/GameHarness.h"

// Under AddressSanitizer the allocator is the sanitizer's own: the counting replacement stays out and the
// tests skip (the plain run of the suite measures).
#if defined(__SANITIZE_ADDRESS__)
#define CRUMBELO_COUNT_ALLOCATIONS 0
#else
#define CRUMBELO_COUNT_ALLOCATIONS 1
#endif

namespace {
// ALLOC_TRACE=1 prints the stack of every allocation in the measured frames (to find a new one).
std::atomic<long> allocations{0};
bool tracing = false;
[[maybe_unused]] void trace() {
    if (!tracing) return;
    tracing = false;
    void* frames[12];
    int n = backtrace(frames, 12);
    backtrace_symbols_fd(frames, n, 2);
    std::fputs("--\n", stderr);
    tracing = true;
}
}  // namespace

#if CRUMBELO_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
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

namespace {
// Allocations per frame over `frames` frames.
double perFrame(GameHarness& h, int frames) {
    long before = allocations.load();
    tracing = std::getenv("ALLOC_TRACE") != nullptr;
    h.frames(frames);
    tracing = false;
    return double(allocations.load() - before) / frames;
}
}  // namespace

TEST(FrameAllocations, NoneOnTheTitleOnceItSettled) {
    if (!CRUMBELO_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    GameHarness h;
    h.app().setDrawEveryFrame(true);  // as on a phone: every frame drawn
    h.advance(1.0);
    double n = perFrame(h, 120);
    std::printf("title: %.2f allocations per frame\n", n);
    EXPECT_EQ(n, 0);
}

TEST(FrameAllocations, NoneInSceneZeroOnceItSettled) {
    if (!CRUMBELO_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    GameHarness h;
    h.goToKitchen();
    h.app().setDrawEveryFrame(true);
    h.advance(1.0);
    double n = perFrame(h, 120);
    std::printf("scene 0: %.2f allocations per frame\n", n);
    EXPECT_EQ(n, 0);
}
