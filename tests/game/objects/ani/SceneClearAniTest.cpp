// The light burst of a cleared scene: plays with its sound, then hides itself.
#include <gtest/gtest.h>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/objects/ani/SceneClearAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

TEST(SceneClearAniTest, ClearingASceneBurstsThenHidesWhenTheAnimationEnds) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    h.advance(1.0);
    h.inGame().select(0);
    h.advance(0.5);
    auto* burst = &h.get<SceneClearAni>("Game/InGame/SceneClearAni");
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->visible());
    h.inGame().clearScene();
    EXPECT_TRUE(burst->visible());
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_SCENE_CHANGE).size(), 1u);
    EXPECT_EQ(burst->armature()->animation().lastAnimationName(), "a1");
    ASSERT_TRUE(h.advanceUntil([&] { return !burst->visible(); }, 5));
    EXPECT_TRUE(burst->armature()->animation().isCompleted());
    EXPECT_FALSE(AniMgr::getInstance().clock().contains(burst->armature()));
}
