// The celebration of a finished recipe: four fireworks a quarter second apart, three sounds, then gone.
#include <gtest/gtest.h>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/objects/ani/SceneSuccessAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

// Starts the celebration directly through init() and follows it to its own end. The checks must
// stay in ascending time order, because the harness clock only runs forward.
TEST(SceneSuccessAniTest, FireworksBurstInTurnAndTheCelebrationEndsItself) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    h.advance(1.0);
    h.inGame().select(0);
    h.advance(0.5);
    auto* party = &h.get<SceneSuccessAni>("Game/InGame/SceneSuccessAni");
    ASSERT_TRUE(party);
    party->init();
    const double t0 = h.now();
    EXPECT_TRUE(party->visible());
    for (const char* s : {SoundMgr::SOUND_COOK_COMPLETE, SoundMgr::SOUND_CLAPPING})
        EXPECT_EQ(soundTimes(h, s).size(), 1u);
    EXPECT_FALSE(h.events("sound").empty());
    for (int i = 0; i < SceneSuccessAni::FIREWORKS; ++i) {
        eng::Armature* fw = party->firework(i);
        EXPECT_EQ(fw->blendMode(), eng::BlendMode::Add);
        EXPECT_FLOAT_EQ(fw->scaleX(), 1.5f);
        // Brackets each start within three frames: still hidden two frames before its listed time,
        // visible one frame after it.
        advanceTo(h, t0, SceneSuccessAni::FIREWORK_TIMES[i] - 2 * FRAME);
        EXPECT_FALSE(fw->visible()) << i;
        advanceTo(h, t0, SceneSuccessAni::FIREWORK_TIMES[i] + FRAME);
        EXPECT_TRUE(fw->visible()) << i;
        EXPECT_EQ(fw->animation().lastAnimationName(), "a1");
    }
    advanceTo(h, t0, 1.3);
    h.shootIfAsked("success_peak");
    ASSERT_TRUE(h.advanceUntil([&] { return !party->visible(); }, 10));
    // Being hidden is not enough: an armature left in the shared clock would go on being advanced,
    // so the party and each firework must all have left it.
    EXPECT_FALSE(AniMgr::getInstance().clock().contains(party->armature()));
    for (int i = 0; i < SceneSuccessAni::FIREWORKS; ++i)
        EXPECT_FALSE(AniMgr::getInstance().clock().contains(party->firework(i)));
}

TEST(SceneSuccessAniTest, TheCookLaughsWithTheCelebration) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    // Opening the kitchen may already have logged sounds, so only entries from this index on
    // count: with 3 before and 5 after, entries 3 and 4 are examined.
    const size_t before = h.events("sound").size();
    h.get<SceneSuccessAni>("Game/InGame/SceneSuccessAni").init();
    std::vector<std::string> played;
    auto all = h.events("sound");
    for (size_t i = before; i < all.size(); ++i) played.push_back(all[i]["name"]);
    EXPECT_NE(std::find(played.begin(), played.end(), "csound6"), played.end());
}

TEST(SceneSuccessAniTest, DestroyStopsLateFireworks) {
    GameHarness h({.scene = 0});  // the kitchen opens at the choice at once
    auto* party = &h.get<SceneSuccessAni>("Game/InGame/SceneSuccessAni");
    party->init();
    // The last firework comes three quarters of a second after the first, so it is still pending
    // at 0.3 s. The further second runs to 1.3 s, past its time, so a start that destroy() failed
    // to cancel would show up.
    h.advance(0.3);
    party->destroy();
    h.advance(1.0);
    EXPECT_FALSE(party->visible());
    EXPECT_FALSE(party->firework(3)->visible());
}
