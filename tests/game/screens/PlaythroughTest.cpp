// The second and third recipes played by the autoplay from their first scene through their plating to
// their ending scenes (20 and 29): the plate's own expect lines carry the driver past the ladle and the
// decoration menu. (The first recipe's whole run from the title is AutoPlayTest's.)
#include <gtest/gtest.h>

#include "game/screens/InGame.h"
#include "tests/harness/GameHarness.h"

namespace {

struct Case {
    int first, plating, ending;
};

class Playthrough : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(Playthrough, TheAutoplayReachesTheEndingThroughThePlating) {
    const Case c = GetParam();
    GameHarness::Options o;
    o.scene = c.first;
    o.autoplay = true;
    GameHarness h(o);
    ASSERT_TRUE(h.advanceUntil([&] { return h.inGame().cScene() == c.ending; }, 400))
        << "stuck in scene " << h.inGame().cScene();
    // The ladle was tapped and the plating ended with the next button, as the plate's lines offered.
    EXPECT_GE(h.firstTime("expect", "target", "LadleAni"), h.firstTime("scene", "n", c.plating));
    EXPECT_GE(h.firstTime("expect", "target", "nextBtn"), 0);
    EXPECT_GE(h.firstTime("ending"), h.firstTime("scene", "n", c.ending));
}

INSTANTIATE_TEST_SUITE_P(Recipes, Playthrough, ::testing::Values(Case{12, 19, 20}, Case{21, 28, 29}),
                         [](const auto& info) { return "fromScene" + std::to_string(info.param.first); });
