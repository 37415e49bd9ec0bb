// The range's knob: held for 31 frame-handler calls it lights the burner; let go earlier, it resets.
#include <gtest/gtest.h>

#include "engine/display/MovieClip.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/MenuObjRange.h"
#include "game/objects/PotObj.h"
#include "tests/game/objects/RangeTestUtil.h"

using namespace kitchen_test;
using namespace range_test;

namespace {

class MenuObjRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.advance(0.4);  // the scene wipe takes the first touches
        range = &h.get<MenuObjRange>(RANGE);
        knob = &h.get<eng::MovieClip>(std::string(RANGE) + "/power");
        burner = &h.get<eng::MovieClip>(std::string(RANGE) + "/burner");
        finger = &h.get<eng::MovieClip>(std::string(RANGE) + "/finger");
    }
    eng::Point knobCentre() { return h.centreOf(knob); }
    void press() { h.touch(0, eng::TouchPhase::Began, knobCentre().x, knobCentre().y); }
    void release() { h.touch(0, eng::TouchPhase::Ended, knobCentre().x, knobCentre().y); }

    GameHarness h{atScene(5)};
    MenuObjRange* range = nullptr;
    eng::MovieClip* knob = nullptr;
    eng::MovieClip* burner = nullptr;
    eng::MovieClip* finger = nullptr;
};

}  // namespace

TEST_F(MenuObjRangeTest, ArmedWithTheFingerHintAndAskingForAHold) {
    EXPECT_TRUE(finger->visible());
    EXPECT_EQ(knob->currentFrame(), 0);
    EXPECT_EQ(burner->currentFrame(), 0);
    auto e = h.events("expect").back();
    EXPECT_EQ(e["what"], "hold");
    EXPECT_GT(e.value("hold", 0.0), 31.0 / 60);
    EXPECT_NEAR(e["path"][0][0].get<float>(), knobCentre().x, 1);
    h.shootIfAsked("range_armed");
}

TEST_F(MenuObjRangeTest, LettingGoBeforeThe31stCallResetsAndANewPressCountsFromZero) {
    press();  // the press's own frame is the handler's first call
    EXPECT_FALSE(finger->visible());
    EXPECT_TRUE(range->burnerSoundPlaying());
    h.frames(28);  // 29 calls
    EXPECT_EQ(knob->currentFrame(), MenuObjRange::KNOB_TURNED);
    release();  // the 30th call, then the release
    EXPECT_EQ(knob->currentFrame(), 0);
    EXPECT_EQ(range->powerCnt(), 0);
    EXPECT_FALSE(range->burnerSoundPlaying());
    EXPECT_EQ(burner->currentFrame(), 0);
    EXPECT_FALSE(range->lit());

    h.frames(10);
    EXPECT_FALSE(finger->visible()) << "the hint shows only the first time";
    press();
    h.frames(29);  // 30 calls: not yet
    EXPECT_FALSE(range->lit());
    EXPECT_EQ(burner->currentFrame(), 0);
    h.frames(1);  // the 31st call lights it with the finger still down
    EXPECT_TRUE(range->lit());
    EXPECT_EQ(burner->currentFrame(), 1);
    EXPECT_EQ(h.get<PotObj>(POT).nowType(), "oil");
    EXPECT_GE(h.firstTime("burner"), 0);

    release();  // changes nothing now
    EXPECT_EQ(knob->currentFrame(), MenuObjRange::KNOB_TURNED);
    EXPECT_EQ(burner->currentFrame(), 1);
    EXPECT_TRUE(range->burnerSoundPlaying()) << "the burner sound plays to its end";
}

TEST_F(MenuObjRangeTest, ATouchOutsideTheKnobDoesNothing) {
    const eng::Point c = knobCentre();
    h.touch(0, eng::TouchPhase::Began, c.x - 90, c.y);
    h.frames(40);
    h.touch(0, eng::TouchPhase::Moved, c.x, c.y);  // sliding onto the knob is no press either
    h.frames(40);
    h.touch(0, eng::TouchPhase::Ended, c.x, c.y);
    EXPECT_FALSE(range->lit());
    EXPECT_EQ(knob->currentFrame(), 0);
    EXPECT_TRUE(finger->visible());
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_BURNER_ON).empty());
}

// A child's two fingers on the knob: the burner lights while either stays; leaving the app takes every
// finger off, so the knob is let go, and the hold is asked for again.
TEST_F(MenuObjRangeTest, TheKnobHoldsWhileAnyFingerStaysAndLettingGoAsksForTheHoldAgain) {
    const eng::Point c = knobCentre();
    press();
    h.touch(1, eng::TouchPhase::Began, c.x, c.y);
    h.frames(5);
    h.touch(1, eng::TouchPhase::Ended, c.x, c.y);  // the second finger lifts: finger 0 still holds
    EXPECT_TRUE(range->burnerSoundPlaying());
    EXPECT_GT(range->powerCnt(), 0);

    const size_t asked = h.events("expect").size();
    h.background();  // finger 0 is taken off the knob
    EXPECT_EQ(range->powerCnt(), 0);
    EXPECT_EQ(knob->currentFrame(), 0);
    h.foreground();
    h.frames(40);
    EXPECT_FALSE(range->lit()) << "no finger held the knob after the app came back";
    auto lines = h.events("expect");
    ASSERT_GT(lines.size(), asked);
    EXPECT_EQ(lines.back()["what"], "hold");

    // The finger the app took away lifts later; a new hold lights the burner.
    release();
    press();
    h.frames(31);
    EXPECT_TRUE(range->lit());
}
