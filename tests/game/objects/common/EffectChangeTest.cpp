// The scene wipe: a black fade that takes the touches of the scene's first 0.3 s.
#include <gtest/gtest.h>

#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/objects/common/EffectChange.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

TEST(EffectChangeTest, TheWipeSwallowsATapInItsFirstThreeTenths) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    h.advance(1.0);
    h.inGame().select(0);
    h.advance(0.5);
    auto* dish = &h.get<DishObj>("Game/InGame/DishObj");
    int calls = 0;
    dish->init([&](int) { ++calls; });
    dish->show(0);
    h.advance(0.5);  // the tray takes touches now

    h.inGame().moveScene(1);  // every scene opens with the wipe
    auto* wipe = &h.get<EffectChange>("Game/InGame/EffectChange");
    ASSERT_TRUE(wipe && wipe->visible());
    h.advance(0.1);
    EXPECT_GT(h.get("Game/InGame/EffectChange/black").alpha(), 0);
    h.tap(82, 185);
    h.advance(0.6);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_DISH_ON).empty());
    EXPECT_FALSE(wipe->visible());

    h.tap(82, 185);  // the same tap once the wipe is gone
    h.advance(0.5);
    EXPECT_EQ(calls, 1);
}

TEST(EffectChangeTest, FadesOutAndHidesAfterThreeTenths) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    auto* wipe = &h.get<EffectChange>("Game/InGame/EffectChange");
    auto* black = &h.get("Game/InGame/EffectChange/black");
    wipe->init();
    EXPECT_FLOAT_EQ(black->alpha(), 1);
    h.advance(0.15);
    EXPECT_GT(black->alpha(), 0.5f);  // an ease-in: dark for most of the time, then it opens
    h.advance(EffectChange::FADE_TIME - 0.15 + FRAME);
    EXPECT_FALSE(wipe->visible());
    wipe->init();
    wipe->destroy();
    EXPECT_FALSE(wipe->visible());
}
