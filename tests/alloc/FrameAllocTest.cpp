// Steady frames allocate nothing: the title and the kitchen's scene 0, drawn every frame, after their
// first second, counted on the game thread by the engine's operator new (eng::allocationsSoFar) as the event
// log's frame lines count them. A binary of its own, so no other test's allocations come in between.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/app/AllocationCount.h"
#include "engine/app/Application.h"
#include "engine/render/Graphics.h"
#include "tests/harness/GameHarness.h"

namespace {
// Allocations per frame over `frames` frames; each frame's own count must agree.
double perFrame(GameHarness& h, int frames) {
    long long before = eng::allocationsSoFar(), frameSum = 0;
    for (int i = 0; i < frames; ++i) {
        h.frames(1);
        frameSum += h.app().lastFrameAllocations();
    }
    long long total = eng::allocationsSoFar() - before;
    EXPECT_LE(frameSum, total);
    return double(total) / frames;
}
}  // namespace

TEST(FrameAllocations, NoneOnTheTitleOrInSceneZeroOnceTheySettled) {
    if (eng::allocationsSoFar() < 0) GTEST_SKIP() << "allocations are not counted under the sanitizer";
    for (bool kitchen : {false, true}) {
        SCOPED_TRACE(kitchen ? "scene 0" : "title");
        GameHarness h;
        if (kitchen) h.goToKitchen();
        h.app().setDrawEveryFrame(true);  // as on a phone: every frame drawn
        h.advance(1.0);
        // Settled: nothing is being decoded ahead either (the loader's workers allocate as they decode,
        // and with its budget a machine under load may still be at it after the first second).
        for (int i = 0; i < 600 && h.app().graphics().loader().pending() > 0; ++i) h.frames(1);
        double n = perFrame(h, 120);
        std::printf("%s: %.2f allocations per frame\n", kitchen ? "scene 0" : "title", n);
        EXPECT_EQ(n, 0);
        EXPECT_EQ(h.app().lastFrameAllocations(), 0);
    }
}
