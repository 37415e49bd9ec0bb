// The cook's guide bubble of scene 0: when it slides up, what it says, and its leaving at the pick.
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/GuideObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

TEST(GuideObjTest, SlidesUpHalfASecondIntoSceneZeroAndDownAtThePick) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    const double t0 = sceneTime(h, 0);
    auto* guide = &h.get<GuideObj>("Game/InGame/GuideObj");
    auto* box = &h.get("Game/InGame/GuideObj/box");
    ASSERT_TRUE(guide && box);
    EXPECT_FLOAT_EQ(guide->y(), 560);

    advanceTo(h, t0, 0.45);
    EXPECT_FALSE(guide->visible());
    advanceTo(h, t0, 0.55);
    EXPECT_TRUE(guide->visible());
    EXPECT_LT(box->y(), GuideObj::PARKED_Y);  // on its way up
    auto ring = soundTimes(h, SoundMgr::SOUND_ddi_ri_ring);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_NEAR(ring[0] - t0, 0.5, FRAME + GameHarness::LOG_TIME_ROUNDING);
    advanceTo(h, t0, 0.9);
    EXPECT_FLOAT_EQ(box->y(), 0);

    h.inGame().select(0);
    h.advance(GuideObj::SLIDE_TIME + FRAME);
    EXPECT_FLOAT_EQ(box->y(), GuideObj::PARKED_Y);  // below the stage's bottom edge: 560 + 300 > 800
    EXPECT_GT(guide->y() + box->y(), 800);
}

TEST(GuideObjTest, TheBubbleDoesNotCoverTheCardsBelowIt) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    h.advance(1.0);
    // The lowest card reaches under the cook's portrait; a tap there still picks it.
    h.tap(100, 560);
    h.advance(0.6);
    EXPECT_EQ(h.inGame().cScene(), 21);
}
