// The draw-call budget: a frame of the title, scene 0 and scene 1 takes about one call per texture in
// view (atlases, the mask, text pictures), at most one more: an atlas is split at most once.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "tests/harness/GameHarness.h"

namespace {
std::pair<int, int> callsAndTextures(GameHarness& h) {
    h.app().requestDraw();
    h.frames(1);
    return {h.app().renderer().lastFrameDrawCalls(), h.app().renderer().lastFrameTextures()};
}
}  // namespace

TEST(DrawCallBudget, TitleAndTheFirstScenesStayWithinOneCallPerTexturePlusOne) {
    struct Case {
        const char* name;
        std::optional<int> scene;
    };
    for (const Case& c : {Case{"title", std::nullopt}, Case{"scene 0", 0}, Case{"scene 1", 1}}) {
        SCOPED_TRACE(c.name);
        GameHarness::Options o;
        o.scene = c.scene;
        GameHarness h(o);
        h.advance(2.0);
        auto [calls, textures] = callsAndTextures(h);
        EXPECT_GT(calls, 0);
        EXPECT_LE(calls, textures + 1);
    }
}
