// What opaque pictures cover is left out of the frame (OcclusionCuller) and changes no pixel: every
// scene of the three recipes, cooked by the autoplay, is shot as the game draws it and again with
// everything drawn, and the two saved pictures, read back from their files, are the same. The window
// (360 x 600, the stage at 0.75) puts the edges of the covers between device pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Renderer.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int SHOT_EVERY = 240;
#else
constexpr int SHOT_EVERY = 60;
#endif

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Shots {
    int frames = 0, differ = 0, leftOut = 0;
    double firstDiffer = -1;
};

// Plays from `first` until the kitchen leaves the recipe, shooting every SHOT_EVERY steps both ways.
std::map<int, Shots> walk(int first, int last) {
    const fs::path dir = fs::temp_directory_path() / ("culling_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path culled = dir / "culled.png", whole = dir / "whole.png";
    GameHarness::Options o;
    o.scene = first;
    o.autoplay = true;
    o.autoplayReaction = 0;
    o.width = 360, o.height = 600;
    GameHarness h(o);
    eng::Application& app = h.app();
    std::map<int, Shots> scenes;
    int step = 0;
    const bool left = h.advanceUntil(
        [&] {
            if (h.fakes().photoLibrary.isOpen()) h.fakes().photoLibrary.deliver(std::nullopt);
            const int scene = h.inGame().cScene();
            if (scene < first || scene > last) return true;
            if (++step % SHOT_EVERY != 0) return false;
            Shots& s = scenes[scene];
            EXPECT_TRUE(app.saveScreenshot(culled.string()));
            s.leftOut += app.renderer().lastFrameHidden() + app.renderer().lastFrameCut();
            eng::OcclusionCuller::setEnabled(false);
            EXPECT_TRUE(app.saveScreenshot(whole.string()));
            eng::OcclusionCuller::setEnabled(true);
            ++s.frames;
            if (fileBytes(culled) != fileBytes(whole)) {
                if (s.differ++ == 0) s.firstDiffer = h.now();
                fs::copy_file(culled, dir / ("culled-" + std::to_string(scene) + ".png"),
                              fs::copy_options::overwrite_existing);
                fs::copy_file(whole, dir / ("whole-" + std::to_string(scene) + ".png"),
                              fs::copy_options::overwrite_existing);
            }
            return false;
        },
        600);
    EXPECT_TRUE(left) << "stuck in scene " << h.inGame().cScene();
    int differ = 0;
    for (const auto& [scene, s] : scenes) differ += s.differ;
    std::error_code ec;
    if (differ > 0)
        ADD_FAILURE() << "the differing frames are kept in " << dir;
    else
        fs::remove_all(dir, ec);
    return scenes;
}

void checkRecipe(int first, int last) {
    auto scenes = walk(first, last);
    int leftOut = 0;
    for (int n = first; n <= last; ++n) {
        const Shots& s = scenes[n];
        EXPECT_GT(s.frames, 0) << "scene " << n << " was never shot";
        EXPECT_EQ(s.differ, 0) << "scene " << n << ": " << s.differ << " of " << s.frames
                               << " frames differ with what is covered left out, the first at "
                               << s.firstDiffer << " s";
        leftOut += s.leftOut;
    }
    EXPECT_GT(leftOut, 0) << "the walk left nothing out: it tests nothing";
}

}  // namespace

TEST(OcclusionCulling, TheFirstRecipeDrawsTheSamePixelsWithWhatIsCoveredLeftOut) {
    checkRecipe(1, 11);
}

TEST(OcclusionCulling, TheSecondRecipeDrawsTheSamePixelsWithWhatIsCoveredLeftOut) {
    checkRecipe(12, 20);
}

TEST(OcclusionCulling, TheThirdRecipeDrawsTheSamePixelsWithWhatIsCoveredLeftOut) {
    checkRecipe(21, 29);
}
