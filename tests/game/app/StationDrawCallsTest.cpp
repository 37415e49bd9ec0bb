// The draw-call budget in play: every scene of the three recipes cooked by the autoplay, from its first
// station through the plating to the ending, with a frame drawn and checked at every step of the walk: at
// most one call per texture in view plus two, in every frame. The walk runs the harness in a small window
// (batching does not depend on the window's size, filling does), so every frame can be drawn; under the
// sanitizers, which run everything several times slower, every third frame is drawn. A second walk plays
// at 1080 x 1920 with the pictures drawn at twice the resolution, whose atlases lie on several sheets.
#include <gtest/gtest.h>

#include <cstdio>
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

// Where the walk plays: the window, the pictures' scale (0: from the window) and how often a frame is drawn.
struct Window {
    int width = 120, height = 200, scale = 0, every = DRAW_EVERY;
};

// Calls a frame may take beyond its textures: two. A station's props may lie between pictures of another
// atlas, and the curry bowl's flash (its mixture drawn again, added, between the bowl's back and front)
// takes two calls more of the bowl's atlas (a change of blend mode is a draw call on every GPU). The cook
// no longer splits the kitchen's atlas: it is drawn after the counter, cut at its top edge (YoppaObj).
// At twice the resolution the same: an atlas too big for one 2048 x 2048 sheet lies on several, but the
// sheets are packed by the screens that show their frames (a frame shown by several copied onto each),
// so a station draws each atlas from its own sheets, and where it needs two of one atlas, the first's
// pictures are all drawn before the second's.
constexpr int ALLOWANCE = 2;

// Plays from `first` until the kitchen leaves the recipe (the next recipe's first scene or the choice) and
// answers each scene's frame with the most calls over its textures.
std::map<int, Worst> walk(int first, int last, const Window& window) {
    GameHarness::Options o;
    o.scene = first;
    o.autoplay = true;
    o.autoplayReaction = 0;
    o.width = window.width, o.height = window.height;
    o.contentScale = window.scale;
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
                if (calls > textures + ALLOWANCE) ++w.over;
                if (w.frames == 1 || calls - textures > w.calls - w.textures)
                    w.calls = calls, w.textures = textures, w.at = h.now();
            }
            if (++step % window.every == 0) app.requestDraw();
            return false;
        },
        600);
    EXPECT_TRUE(left) << "stuck in scene " << h.inGame().cScene();
    return scenes;
}

void checkRecipe(int first, int last, const Window& window = {}) {
    auto scenes = walk(first, last, window);
    for (int n = first; n <= last; ++n) {
        const Worst& w = scenes[n];
        std::printf("scene %d: worst frame %d calls for %d textures (of %d frames drawn)\n", n, w.calls,
                    w.textures, w.frames);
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

// At 1080 x 1920 with the pictures drawn at twice the resolution. A frame there costs about as much to
// draw as a hundred of the small window's, so the walk draws every 30th (under the sanitizers the first
// recipe only, every 60th).
Window twice() {
    return {1080, 1920, 2, GameHarness::shortForm() ? 60 : 30};
}

TEST(StationDrawCalls, AtTwiceTheResolutionTheFirstRecipeStaysWithinOneCallPerTexturePlusTwo) {
    checkRecipe(1, 11, twice());
}

TEST(StationDrawCalls, AtTwiceTheResolutionTheSecondRecipeStaysWithinOneCallPerTexturePlusTwo) {
    if (GameHarness::shortForm()) GTEST_SKIP() << "the first recipe's walk takes the same paths";
    checkRecipe(12, 20, twice());
}

TEST(StationDrawCalls, AtTwiceTheResolutionTheThirdRecipeStaysWithinOneCallPerTexturePlusTwo) {
    if (GameHarness::shortForm()) GTEST_SKIP() << "the first recipe's walk takes the same paths";
    checkRecipe(21, 29, twice());
}
