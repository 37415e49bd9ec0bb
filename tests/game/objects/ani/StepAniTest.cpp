// The meat, salt and pepper animations of the cutting board, tapped along as a child does: how many taps
// each needs, where the touch arrow invites them, the taps that do not count, their sounds, and the one
// callback at the end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/objects/ani/CMeatAni.h"
#include "game/objects/ani/FMeatAni.h"
#include "game/objects/ani/MeatAni.h"
#include "game/objects/ani/PepperAni.h"
#include "game/objects/ani/SoltAni.h"
#include "game/objects/ani/TouchArrowAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

// A wrapper of its own on top of the kitchen, with a callback that counts.
struct Fixture {
    GameHarness h{GameHarness::Options{.scene = 2}};  // no cutting scene: only this wrapper plays
    int calls = 0;
    StepAni* ani = nullptr;

    template <class T>
    void make(float x, float y) {
        ani = h.inGame().addChild(std::make_unique<T>(&h.inGame(), [this] { ++calls; }));
        ani->setPosition(x, y);
    }
    TouchArrowAni& arrow() { return h.get<TouchArrowAni>("Game/InGame/TouchArrowAni"); }
    // Runs until the wrapper waits for a tap or has called back.
    bool waitForTapOrEnd(double limit = 3, int callsBefore = 0) {
        return h.advanceUntil([=, this] { return ani->armed() || calls > callsBefore; }, limit);
    }
    // Taps where the latest expect line says, as a driver reading the log would.
    void tapWhereExpected() {
        auto expects = h.events("expect");
        ASSERT_FALSE(expects.empty());
        const auto& e = expects.back();
        ASSERT_EQ(e.value("what", ""), "tap");
        h.tap(e["path"][0][0].get<float>(), e["path"][0][1].get<float>());
    }
};

struct Case {
    const char* name;
    std::function<void(Fixture&)> make;
    int taps;
    float arrowX, arrowY;
    int lastStep;
};

const Case CASES[] = {
    {"MeatAni", [](Fixture& f) { f.make<MeatAni>(80, 370); }, 6, 250, 400, 8},
    {"CMeatAni", [](Fixture& f) { f.make<CMeatAni>(80, 370); }, 7, 230, 370, 9},
    {"FMeatAni", [](Fixture& f) { f.make<FMeatAni>(210, 370); }, 0, 0, 0, 1},
    {"SoltAni", [](Fixture& f) { f.make<SoltAni>(80, 370); }, 3, 350, 180, 4},
    {"PepperAni", [](Fixture& f) { f.make<PepperAni>(80, 370); }, 3, 375, 190, 4},
    {"SoltAni at the C and F place", [](Fixture& f) { f.make<SoltAni>(60, 360); }, 3, 330, 170, 4},
    {"PepperAni at the C and F place", [](Fixture& f) { f.make<PepperAni>(60, 350); }, 3, 355, 170, 4},
};

}  // namespace

TEST(StepAniTest, EachNeedsItsTapsAtTheArrowAndCallsBackOnce) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.make(f);
        f.ani->init();
        EXPECT_TRUE(f.ani->visible());
        EXPECT_EQ(f.ani->step(), 1);
        int taps = 0;
        while (f.calls == 0 && taps <= c.taps) {
            ASSERT_TRUE(f.waitForTapOrEnd()) << "stuck at step " << f.ani->step();
            if (f.calls > 0) break;
            EXPECT_EQ(f.ani->arrowPoint().x, c.arrowX);
            EXPECT_EQ(f.ani->arrowPoint().y, c.arrowY);
            auto expect = f.h.events("expect").back();
            EXPECT_EQ(expect["path"], nlohmann::json::parse("[[" + std::to_string(int(c.arrowX)) + "," +
                                                            std::to_string(int(c.arrowY)) + "]]"));
            f.tapWhereExpected();
            ++taps;
            EXPECT_FALSE(f.ani->armed());
        }
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(f.calls, 1);
        EXPECT_EQ(f.ani->step(), c.lastStep);
        EXPECT_EQ(f.ani->armature()->animation().lastAnimationName(), "a" + std::to_string(c.lastStep));
        // Frozen on its last pose, still shown, deaf to touches.
        EXPECT_TRUE(f.ani->visible());
        EXPECT_FALSE(AniMgr::getInstance().clock().contains(f.ani->armature()));
        if (c.taps > 0) f.h.tap(c.arrowX, c.arrowY);
        f.h.advance(2);
        EXPECT_EQ(f.calls, 1);
        EXPECT_EQ(f.ani->step(), c.lastStep);

        // A later init starts again from step 1 and calls back once more.
        f.ani->init();
        EXPECT_EQ(f.ani->step(), 1);
        for (int i = 0; i <= c.taps && f.calls == 1; ++i) {
            ASSERT_TRUE(f.waitForTapOrEnd(3, 1));
            if (f.calls == 1) f.h.tap(c.arrowX, c.arrowY);
        }
        EXPECT_EQ(f.calls, 2);
        f.ani->destroy();
        EXPECT_FALSE(f.ani->visible());
    }
}

TEST(StepAniTest, TheMeatLandsAndGoesOnToItsSecondStepByItself) {
    for (bool cmeat : {false, true}) {
        Fixture f;
        if (cmeat)
            f.make<CMeatAni>(80, 370);
        else
            f.make<MeatAni>(80, 370);
        const double t0 = f.h.now();
        f.ani->init();
        f.h.frames(2);
        eng::Armature* body = f.ani->armature()->bone("body")->childArmature();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->animation().lastAnimationName(), "a1");
        ASSERT_TRUE(f.h.advanceUntil([&] { return f.ani->step() == 2; }, 2));
        EXPECT_TRUE(body->animation().isCompleted());
        EXPECT_FALSE(f.ani->armed());  // step 2 still plays
        ASSERT_TRUE(f.waitForTapOrEnd());
        EXPECT_EQ(f.ani->step(), 2);
        EXPECT_EQ(soundsSince(f.h, SoundMgr::SOUND_ppok_LOW, t0), 1u);  // the "drop"
    }
}

TEST(StepAniTest, TheArrowComesHalfASecondAfterArmingUnlessATapIsFaster) {
    Fixture f;
    f.make<SoltAni>(80, 370);
    f.ani->init();
    ASSERT_TRUE(f.waitForTapOrEnd());
    const double armed = f.h.now();
    f.h.advance(0.5 - 2 * FRAME);
    EXPECT_FALSE(f.arrow().visible());
    f.h.advance(3 * FRAME);
    EXPECT_TRUE(f.arrow().visible());
    EXPECT_NEAR(f.h.now() - armed, 0.5, 2 * FRAME);
    EXPECT_FLOAT_EQ(f.arrow().x(), 350);
    EXPECT_FLOAT_EQ(f.arrow().y(), 180);
    EXPECT_FLOAT_EQ(f.arrow().alpha(), 1);  // shown at once
    f.h.tap(350, 180);
    f.h.frames(1);
    EXPECT_FALSE(f.arrow().visible());  // hidden at once

    // Armed again after step 2; a tap within 0.5 s: the arrow never shows for that step.
    ASSERT_TRUE(f.waitForTapOrEnd());
    f.h.advance(0.2);
    f.h.tap(350, 180);
    EXPECT_EQ(f.ani->step(), 3);
    for (int i = 0; i < 40; ++i) {
        f.h.frames(1);
        ASSERT_FALSE(f.arrow().visible());
    }
}

TEST(StepAniTest, TapsWhileAStepPlaysAreIgnoredAndNotRemembered) {
    Fixture f;
    f.make<PepperAni>(80, 370);
    f.ani->init();
    f.h.tap(375, 190);  // during step 1
    f.h.tap(375, 190);
    ASSERT_TRUE(f.waitForTapOrEnd());
    EXPECT_EQ(f.ani->step(), 1);
    f.h.tap(375, 190);
    EXPECT_EQ(f.ani->step(), 2);
    f.h.tap(375, 190);  // step 2 plays
    f.h.frames(1);
    EXPECT_EQ(f.ani->step(), 2);
    ASSERT_TRUE(f.waitForTapOrEnd());
    f.h.advance(1);
    EXPECT_EQ(f.ani->step(), 2);  // still waiting: the early tap did not count
    EXPECT_TRUE(f.ani->armed());
    // A tap beside the wrapper's pictures does not count either.
    f.h.tap(20, 780);
    EXPECT_EQ(f.ani->step(), 2);
}

TEST(StepAniTest, SoundsOfTheStepsAndFrameEvents) {
    {
        Fixture f;
        f.make<SoltAni>(80, 370);
        f.ani->init();
        ASSERT_TRUE(f.waitForTapOrEnd());
        EXPECT_TRUE(soundTimes(f.h, SoundMgr::SOUND_PEPPER).empty());  // step 1 is silent
        double t[3] = {};
        for (double& at : t) {
            f.tapWhereExpected();
            at = f.h.now() - FRAME;  // the tap's began frame
            ASSERT_TRUE(f.waitForTapOrEnd());
        }
        std::vector<double> s = soundTimes(f.h, SoundMgr::SOUND_PEPPER);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_NEAR(s[0] - t[0], 0.2, 2 * FRAME);
        EXPECT_NEAR(s[1] - t[1], 0, 2 * FRAME);
        EXPECT_NEAR(s[2] - t[2], 0, 2 * FRAME);
    }
    {
        Fixture f;
        f.make<MeatAni>(80, 370);
        const double t0 = f.h.now();
        f.ani->init();
        while (f.calls == 0) {
            ASSERT_TRUE(f.waitForTapOrEnd(4));
            if (f.calls == 0) f.tapWhereExpected();
        }
        EXPECT_EQ(soundsSince(f.h, SoundMgr::SOUND_ppok_LOW, t0), 1u);
        EXPECT_EQ(soundsSince(f.h, SoundMgr::SOUND_ppong_low, t0), 6u);  // one "knife" per mark
        EXPECT_EQ(soundsSince(f.h, SoundMgr::SOUND_PEPPER, t0), 0u);
    }
    {
        Fixture f;
        f.make<FMeatAni>(210, 370);
        const double t0 = f.h.now();
        f.ani->init();
        ASSERT_TRUE(f.waitForTapOrEnd());
        EXPECT_EQ(f.calls, 1);
        EXPECT_EQ(soundsSince(f.h, SoundMgr::SOUND_ppok_LOW, t0), 2u);  // both fillets land
    }
}

TEST(StepAniTest, HiddenWhilePlayingItNeverCallsBack) {
    Fixture f;
    f.make<SoltAni>(80, 370);
    f.ani->init();
    ASSERT_TRUE(f.waitForTapOrEnd());
    f.h.tap(350, 180);
    f.ani->destroy();
    f.h.advance(3);
    EXPECT_EQ(f.calls, 0);
    EXPECT_FALSE(f.arrow().visible());
    EXPECT_FALSE(AniMgr::getInstance().clock().contains(f.ani->armature()));
}
