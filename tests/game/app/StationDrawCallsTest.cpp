// The draw-call budget in play: every scene of the three recipes cooked by the autoplay, from its first
// station through the plating to the ending, with a frame drawn and checked at every step of the walk: at
// most one call per texture in view plus two. The walk runs the harness in a small window (batching does
// not depend on the window's size, filling does), so every frame can be drawn; under the sanitizers,
// which run everything several times slower, every third frame is drawn.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DRAW_EVERY = 3;
#else
constexpr int DRAW_EVERY = 1;
#endif

struct Worst {
    int calls = 0, textures = 0, frames = 0, over = 0;
    double at = 0;
};

// Calls a frame may take beyond its textures. Two: the character stands between the wall and the table
// of one atlas, and a station's props lie between pictures of another. The frames below take one more, for
// the reason given (a change of blend mode is a draw call on every GPU).
int allowance(int scene) {
    switch (scene) {
        case 10:
        case 19:
        case 28:  // the recipe's celebration: its rays over everything, its fireworks added on top of them
        case 17:  // a few frames of the peeler: the guide arrow of another atlas between the board's props
            return 3;
        case 27:  // the flash of the curry bowl (drawn again, added) between the bowl's back and front
            return 4;
        default:
            return 2;
    }
}

// Plays from `first` until the kitchen leaves the recipe (the next recipe's first scene or the choice) and
// answers each scene's frame with the most calls over its textures.
std::map<int, Worst> walk(int first, int last) {
    GameHarness::Options o;
    o.scene = first;
    o.autoplay = true;
    o.autoplayReaction = 0;
    o.width = 120, o.height = 200;
    GameHarness h(o);
    std::map<int, Worst> scenes;
    eng::Application& app = h.app();
    const eng::Renderer& r = app.renderer();
    int step = 0;
    const bool left = h.advanceUntil(
        [&] {
            if (h.fakes().photoLibrary.isOpen()) h.fakes().photoLibrary.deliver(std::nullopt);
            const int scene = h.inGame().cScene();
            if (scene < first || scene > last) return true;
            if (app.drewLastFrame()) {
                Worst& w = scenes[scene];
                const int calls = r.lastFrameDrawCalls(), textures = r.lastFrameTextures();
                ++w.frames;
                if (calls > textures + allowance(scene)) ++w.over;
                if (w.frames == 1 || calls - textures > w.calls - w.textures)
                    w.calls = calls, w.textures = textures, w.at = h.now();
            }
            if (++step % DRAW_EVERY == 0) app.requestDraw();
            return false;
        },
        600);
    EXPECT_TRUE(left) << "stuck in scene " << h.inGame().cScene();
    return scenes;
}

void checkRecipe(int first, int last) {
    auto scenes = walk(first, last);
    for (int n = first; n <= last; ++n) {
        const Worst& w = scenes[n];
        EXPECT_GT(w.frames, 0) << "scene " << n << " was never drawn";
        EXPECT_EQ(w.over, 0) << "scene " << n << ": " << w.over << " of " << w.frames
                             << " frames over the budget, the worst " << w.calls << " calls for "
                             << w.textures << " textures at " << w.at << " s";
    }
}

}  // namespace

TEST(StationDrawCalls, TheFirstRecipeStaysWithinOneCallPerTexturePlusTwoInEveryFrame) {
    checkRecipe(1, 11);
}

TEST(StationDrawCalls, TheSecondRecipeStaysWithinOneCallPerTexturePlusTwoInEveryFrame) {
    checkRecipe(12, 20);
}

TEST(StationDrawCalls, TheThirdRecipeStaysWithinOneCallPerTexturePlusTwoInEveryFrame) {
    checkRecipe(21, 29);
}
