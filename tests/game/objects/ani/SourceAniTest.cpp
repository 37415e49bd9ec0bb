// The sauce bottle: which animations report, to which callback, and its squeeze and cap sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/objects/ani/SourceAni.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

constexpr double LONG_ENOUGH = 4.0;  // longer than any pour or entry of either prop

SourceAni* bottleOf(GameHarness& h) {
    h.goToKitchen();
    auto* bottle = h.find<SourceAni>("Game/InGame/SourceAni");
    EXPECT_TRUE(bottle);
    return bottle;
}

}  // namespace

TEST(SourceAniTest, WaitingPosesNeverReportAndEveryPourReportsOnce) {
    GameHarness h;
    SourceAni* bottle = bottleOf(h);
    ASSERT_TRUE(bottle);
    EXPECT_FALSE(bottle->visible());
    int calls = 0;
    bottle->init([&] { ++calls; });
    EXPECT_TRUE(bottle->visible());
    EXPECT_TRUE(AniMgr::getInstance().clock().contains(bottle->armature()));
    for (const char* wait : {"a1", "a4"}) {
        bottle->ani(wait);
        h.advance(LONG_ENOUGH);
        EXPECT_EQ(calls, 0) << wait;
        EXPECT_EQ(bottle->act(), wait);
    }
    // "e1", "e4" of the bowl and one "e" + (k + 1) for each of the twelve sauce pictures.
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "e" + std::to_string(n);
        calls = 0;
        const double t0 = h.now();
        bottle->ani(name);
        EXPECT_EQ(bottle->armature()->animation().lastAnimationName(), name);
        h.advance(LONG_ENOUGH);
        EXPECT_EQ(calls, 1) << name;
        // The pour is heard: the cap opens and the bottle is squeezed while it pours.
        EXPECT_EQ(soundsSince(h, SoundMgr::SOUND_CAP_OPEN_HIGH, t0), 1u) << name;
        EXPECT_GE(soundsSince(h, SoundMgr::SOUND_SAUCE_WRING, t0), 1u) << name;
    }
}

TEST(SourceAniTest, AReplacedPourDoesNotReportOnlyTheOneThatEnds) {
    GameHarness h;
    SourceAni* bottle = bottleOf(h);
    ASSERT_TRUE(bottle);
    int calls = 0;
    bottle->init([&] { ++calls; });
    bottle->ani("e4");
    h.advance(1.0);
    bottle->ani("a1");  // replaced before its end: no report, and "a1" never reports
    h.advance(LONG_ENOUGH);
    EXPECT_EQ(calls, 0);
}

TEST(SourceAniTest, ASecondInitSendsTheNextReportToTheNewCallbackOnly) {
    GameHarness h;
    SourceAni* bottle = bottleOf(h);
    ASSERT_TRUE(bottle);
    int first = 0, second = 0;
    bottle->init([&] { ++first; });
    bottle->setPosition(140, 240);  // where the sauce bowl station holds it
    bottle->ani("e1");
    h.advance(1.2);
    h.shootIfAsked("source_pour");
    h.advance(LONG_ENOUGH);
    EXPECT_EQ(first, 1);
    bottle->init([&] { ++second; });
    bottle->ani("e1");
    h.advance(LONG_ENOUGH);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(SourceAniTest, DestroyHidesFreezesAndSilencesTheBottle) {
    GameHarness h;
    SourceAni* bottle = bottleOf(h);
    ASSERT_TRUE(bottle);
    int calls = 0;
    bottle->init([&] { ++calls; });
    bottle->ani("e2");
    h.advance(0.5);
    bottle->destroy();
    EXPECT_FALSE(bottle->visible());
    EXPECT_FALSE(AniMgr::getInstance().clock().contains(bottle->armature()));
    const double frozen = bottle->armature()->animation().currentTime();
    const size_t wrings = soundTimes(h, SoundMgr::SOUND_SAUCE_WRING).size();
    h.advance(LONG_ENOUGH);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bottle->armature()->animation().currentTime(), frozen);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_SAUCE_WRING).size(), wrings);
}

TEST(SourceAniTest, APourTheSkeletonLacksStillEnds) {
    GameHarness h;
    SourceAni* bottle = bottleOf(h);
    ASSERT_TRUE(bottle);
    int calls = 0;
    bottle->init([&] { ++calls; });
    bottle->ani("e99");
    h.advance(0.1);
    EXPECT_EQ(calls, 1);
}
