// The touch scripts of the salad (scene 7) and the sauce bowl (27), written by answering the stations'
// expect lines, still play their scenes to the clear: what a driver reading the event log does keeps
// working. (scripts/scene2.touches plays the breading run, scenes 2-4, the same way; its stations have
// their own tests, so it is left out here to keep the suite quick.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/TouchScript.h"
#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

// Plays the script from `scene` (as --scene and --touches do) and answers the scene reached at the end.
int play(int scene, const std::string& file, double seconds) {
    GameHarness::Options o;
    o.scene = scene;
    GameHarness h(o);
    const auto path = std::filesystem::path(CRUMBELO_SOURCE_DIR) / "tests/game/objects/scripts" / file;
    const auto inputs = eng::TouchScript::load(path.string());
    size_t next = 0;
    while (h.now() < seconds) {
        while (next < inputs.size() && inputs[next].time <= h.now() + 1e-9)
            h.app().inject(inputs[next++].event);
        h.frames(1);
    }
    EXPECT_EQ(next, inputs.size()) << file << ": the run ended before the script";
    return h.inGame().cScene();
}

}  // namespace

TEST(StationScriptsTest, EachScriptPlaysItsScenesToTheClear) {
    EXPECT_EQ(play(7, "scene7.touches", 14), 8);
    EXPECT_EQ(play(27, "scene27.touches", 13), 28);
}
