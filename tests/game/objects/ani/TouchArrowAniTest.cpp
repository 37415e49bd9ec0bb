// The touch hint: shown and played by the kitchen's showTouchArrow, stopped by destroy only when shown.
#include <gtest/gtest.h>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/objects/ani/TouchArrowAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

TEST(TouchArrowAniTest, ShowPlaysTheHintAndHideStopsIt) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    auto* hint = &h.get<TouchArrowAni>("Game/InGame/TouchArrowAni");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->visible());
    h.inGame().showTouchArrow(300, 400, 30, 0.2f);
    EXPECT_TRUE(hint->visible());
    EXPECT_FALSE(hint->touchable());
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_ARROW).size(), 1u);
    EXPECT_EQ(hint->armature()->animation().lastAnimationName(), "a1");
    EXPECT_TRUE(AniMgr::getInstance().clock().contains(hint->armature()));
    const double t = hint->armature()->animation().currentTime();
    h.advance(0.1);
    EXPECT_NE(hint->armature()->animation().currentTime(), t);

    h.inGame().hideTouchArrow(0.2f);
    h.advance(0.2 + FRAME);
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(AniMgr::getInstance().clock().contains(hint->armature()));
}

TEST(TouchArrowAniTest, DestroyOfAHiddenHintDoesNothing) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    auto* hint = &h.get<TouchArrowAni>("Game/InGame/TouchArrowAni");
    ASSERT_TRUE(hint);
    const size_t clocked = AniMgr::getInstance().clock().size();
    hint->destroy();  // never shown
    EXPECT_FALSE(hint->visible());
    EXPECT_EQ(AniMgr::getInstance().clock().size(), clocked);

    // Hidden by someone else while it plays: destroy leaves its clock and animation alone.
    hint->init();
    hint->setVisible(false);
    hint->destroy();
    EXPECT_TRUE(AniMgr::getInstance().clock().contains(hint->armature()));
    EXPECT_TRUE(hint->armature()->animation().isPlaying() || hint->armature()->animation().isCompleted());
}
