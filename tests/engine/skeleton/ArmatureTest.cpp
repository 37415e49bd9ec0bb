// Armatures driven by advanceTime: event order, play counts, child armatures, posing and handlers that
// change the armature under the advance.
#include "engine/skeleton/Armature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSupport.h"
#include "engine/skeleton/SkeletonFactory.h"

using eng::AnimationEvent;
using eng::Armature;

namespace {

// Steps a small armature through time by hand and checks the events it sends and the poses it
// takes. The fixture parses this description, builds the doll from it and attaches a Recorder,
// which turns events into strings in the order they arrive. The tests start an animation, call
// advanceTime with chosen steps and drain the log in between, so an expected list holds just the
// events since the last drain. Key values are round numbers, so a pose at a given time can be
// worked out by hand.
const char* DESCRIPTION = R"(<skeleton version="1">
  <armature name="spinner">
    <bone name="wheel"/>
    <animation name="spin" duration="1" playTimes="0">
      <track bone="wheel"><key t="0" rotation="0"/><key t="1" rotation="360"/></track>
      <event t="0.5" label="halfTurn"/>
    </animation>
  </armature>
  <armature name="doll">
    <bone name="body" x="100" y="50"/>
    <bone name="arm" parent="body" x="20" z="-1"/>
    <bone name="cart" parent="body" armature="spinner" play="spin" z="2"/>
    <bone name="head" parent="body" y="-40" z="1"/>
    <bone name="glow" parent="body" alpha="0" z="3"/>
    <animation name="wave" duration="1">
      <track bone="arm"><key t="0" rotation="0"/><key t="1" rotation="40"/></track>
      <track bone="glow"><key t="0"/><key t="1" alpha="1"/></track>
      <event t="0" label="begin"/>
      <event t="0.5" label="mid"/>
      <event t="1" label="end"/>
    </animation>
    <animation name="nod" duration="0.5" playTimes="3">
      <track bone="head"><key t="0" y="0"/><key t="0.5" y="10"/></track>
    </animation>
  </armature>
</skeleton>)";

// Records every event of an armature as "kind:animation[:label]".
struct Recorder {
    std::vector<std::string> log;
    // The handlers capture this Recorder by pointer, so it must stay at its address for as long as
    // the armature may still send events.
    void attach(Armature& a) {
        a.setHandler(AnimationEvent::START,
                     [this](eng::Event& e) { log.push_back("start:" + AnimationEvent::of(e).animation); });
        a.setHandler(AnimationEvent::FRAME_EVENT, [this](eng::Event& e) {
            log.push_back("event:" + AnimationEvent::of(e).animation + ":" + AnimationEvent::of(e).label);
        });
        a.setHandler(AnimationEvent::LOOP_COMPLETE,
                     [this](eng::Event& e) { log.push_back("loop:" + AnimationEvent::of(e).animation); });
        a.setHandler(AnimationEvent::COMPLETE,
                     [this](eng::Event& e) { log.push_back("complete:" + AnimationEvent::of(e).animation); });
    }
    // Hands out the log and leaves an empty one behind, so the next call returns only what arrived
    // since.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

class ArmatureTest : public ::testing::Test {
protected:
    // The description has to be parsed before the armature can be built by name; each test gets
    // its own factory and doll, so no playback state carries over.
    void SetUp() override {
        factory.parse(DESCRIPTION);
        doll = factory.buildArmature("doll");
        rec.attach(*doll);
    }
    eng::SkeletonFactory factory;
    std::unique_ptr<Armature> doll;
    Recorder rec;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ArmatureTest, StartFrameEventsAndCompleteArriveInOrder) {
    doll->animation().play("wave");
    EXPECT_TRUE(rec.log.empty()) << "start is delivered at the next advance, not inside play";
    doll->advanceTime(0);
    EXPECT_EQ(rec.take(), (Log{"start:wave", "event:wave:begin"}));
    // Lands exactly on the event at 0.5: a step includes its end time, and the following step must
    // not send "mid" again.
    doll->advanceTime(0.5);
    EXPECT_EQ(rec.take(), (Log{"event:wave:mid"}));
    // Time would reach 1.1, past the duration of 1, so this step crosses the last event and the
    // end together; the event comes first.
    doll->advanceTime(0.6);
    EXPECT_EQ(rec.take(), (Log{"event:wave:end", "complete:wave"}));
    EXPECT_TRUE(doll->animation().isCompleted());
    EXPECT_FALSE(doll->animation().isPlaying());
    EXPECT_EQ(doll->animation().lastAnimationName(), "wave");
    doll->advanceTime(1);
    EXPECT_TRUE(rec.take().empty());

    // Playing a completed animation again starts it from time 0, with a new start event.
    doll->animation().play("wave");
    doll->advanceTime(5);  // one long step passes over everything, still in order
    EXPECT_EQ(rec.take(),
              (Log{"start:wave", "event:wave:begin", "event:wave:mid", "event:wave:end", "complete:wave"}));
}

TEST_F(ArmatureTest, APlayCountOfTwoCompletesAfterTwiceTheDuration) {
    doll->animation().play("wave", 2);
    std::vector<std::pair<double, std::string>> timed;
    double now = 0;
    // Thirty frames of 0.1 cover 3 s, a second more than two plays need, so a surplus loop or
    // completion would show up as an extra entry.
    for (int frame = 0; frame < 30; ++frame) {
        doll->advanceTime(0.1);
        now += 0.1;
        for (std::string& e : rec.take())
            if (e.rfind("loop", 0) == 0 || e.rfind("complete", 0) == 0) timed.emplace_back(now, e);
    }
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(timed[0].second, "loop:wave");
    // The tolerance is half a frame, so the loop has to be reported in the tenth frame, although
    // ten additions of 0.1 in double come to slightly less than 1.
    EXPECT_NEAR(timed[0].first, 1.0, 0.05);
    EXPECT_EQ(timed[1].second, "complete:wave");
    EXPECT_NEAR(timed[1].first, 2.0, 0.05);
    EXPECT_EQ(doll->animation().completedLoops(), 2);
}

TEST_F(ArmatureTest, EachLoopRepeatsItsFrameEventsAndTheDataPlayCountApplies) {
    doll->animation().play("wave", 2);
    // One step covers both plays. The first ends with a loop event, the last with the completion
    // in its place.
    doll->advanceTime(2);
    EXPECT_EQ(rec.take(),
              (Log{"start:wave", "event:wave:begin", "event:wave:mid", "event:wave:end", "loop:wave",
                   "event:wave:begin", "event:wave:mid", "event:wave:end", "complete:wave"}));
    doll->animation().play("nod");  // playTimes="3" in the data
    // Three plays of 0.5 s last 1.5 s: at 1.4 the third is still running, and the next 0.1
    // finishes it.
    doll->advanceTime(1.4);
    EXPECT_FALSE(doll->animation().isCompleted());
    doll->advanceTime(0.1);
    EXPECT_TRUE(doll->animation().isCompleted());
}

TEST_F(ArmatureTest, AChildArmatureRunsItsOwnAnimationWithItsParent) {
    // The cart was set playing by its bone's play attribute when the doll was built, so the test
    // never calls play on it.
    Armature* cart = doll->bone("cart")->childArmature();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->animation().lastAnimationName(), "spin");
    Recorder childRec;
    // Attaching after the build is early enough for the start event, which waits for the first
    // advance.
    childRec.attach(*cart);
    doll->animation().play("wave");
    doll->advanceTime(0.25);
    // A quarter of the one-second turn is 90 degrees; only the doll is advanced, and it passes the
    // time on to the cart.
    EXPECT_NEAR(cart->bone("wheel")->display()->rotation(), 90, 1e-3);
    doll->advanceTime(0.5);
    EXPECT_EQ(childRec.take(), (Log{"start:spin", "event:spin:halfTurn"}));
    EXPECT_EQ(rec.take(), (Log{"start:wave", "event:wave:begin", "event:wave:mid"}));
    // The parent's completion does not stop the child's loop.
    doll->advanceTime(1.0);
    EXPECT_TRUE(doll->animation().isCompleted());
    EXPECT_TRUE(cart->animation().isPlaying());
    // The steps add up to 1.75 s, which is 0.75 into the child's second turn, or 270 degrees.
    EXPECT_NEAR(cart->bone("wheel")->display()->rotation(), 0.75 * 360, 1e-2);
}

TEST_F(ArmatureTest, BonesArePosedAndOrderedByZAroundTheirParentsPicture) {
    eng::Container* body = doll->bone("body")->display();
    EXPECT_FLOAT_EQ(body->x(), 100);
    EXPECT_FLOAT_EQ(body->y(), 50);
    // The children are arm, cart, head and glow in order of declaration; the order checked below
    // follows z instead, which puts head before cart.
    ASSERT_EQ(body->numChildren(), 4u);
    EXPECT_EQ(body->childAt(0)->name(), "arm");   // z −1
    EXPECT_EQ(body->childAt(1)->name(), "head");  // z 1
    EXPECT_EQ(body->childAt(2)->name(), "cart");  // z 2
    doll->animation().play("wave");
    doll->advanceTime(0.5);
    // Halfway between the keys 0 and 40.
    EXPECT_NEAR(doll->bone("arm")->display()->rotation(), 20, 1e-3);
    EXPECT_FLOAT_EQ(doll->bone("arm")->display()->x(), 20);  // rest x, no offset keyed
    // A key's alpha replaces the rest opacity: a bone hidden at rest fades in.
    EXPECT_NEAR(doll->bone("glow")->display()->alpha(), 0.5, 1e-3);
    // Another animation resets the bones it does not key to their rest pose at once.
    doll->animation().play("nod");
    // No advance lies between play and this check: the arm goes from 20 back to 0 inside play
    // itself, since "nod" has no track for it.
    EXPECT_FLOAT_EQ(doll->bone("arm")->display()->rotation(), 0);
}

TEST_F(ArmatureTest, AHandlerMayPlayAnotherAnimationMidAdvance) {
    // Takes the place of the recorder's frame event handler, so these entries carry no animation
    // name; the recorder's start, loop and completion handlers stay in use.
    doll->setHandler(AnimationEvent::FRAME_EVENT, [this](eng::Event& e) {
        rec.log.push_back("event:" + AnimationEvent::of(e).label);
        if (AnimationEvent::of(e).label == "mid") doll->animation().play("nod");
    });
    doll->animation().play("wave");
    doll->advanceTime(2);  // "end" and the completion of "wave" lapse: "nod" replaced it at "mid"
    EXPECT_EQ(rec.take(), (Log{"start:wave", "event:begin", "event:mid"}));
    EXPECT_EQ(doll->animation().lastAnimationName(), "nod");
    // The key's y is an offset from the rest position: 0 + (−40) = −40. The 1.5 s left of the step
    // are not spent on "nod", or its start and loops would already be in the log above.
    EXPECT_FLOAT_EQ(doll->bone("head")->display()->y(), -40);  // nod's first pose, not wave's
    doll->advanceTime(0.25);
    EXPECT_EQ(rec.take(), (Log{"start:nod"}));
}

TEST_F(ArmatureTest, AReplacedPlayGetsNoStartAndStopEndsWithoutCompletion) {
    doll->animation().play("wave");
    // The start of "wave" was still waiting for an advance when this call replaced it, so it is
    // never sent.
    doll->animation().play("nod");
    doll->advanceTime(0.1);
    EXPECT_EQ(rec.take(), (Log{"start:nod"}));
    doll->animation().stop();
    doll->advanceTime(5);
    EXPECT_TRUE(rec.take().empty());
    EXPECT_FALSE(doll->animation().isCompleted());
}

TEST_F(ArmatureTest, AHandlerMayDestroyTheArmatureItIsCalledFrom) {
    int calls = 0;
    doll->setHandler(AnimationEvent::FRAME_EVENT, [this, &calls](eng::Event&) {
        // Count before the reset, and do nothing after it: the armature being destroyed may take
        // this handler and its captures with it.
        ++calls;
        doll.reset();
    });
    doll->animation().play("wave");
    // The step spans the events at 0, 0.5 and 1; the first one already destroys the doll, hence
    // one call and not three.
    doll->advanceTime(1);  // must return without touching the destroyed armature (ASan run)
    EXPECT_EQ(doll, nullptr);
    EXPECT_EQ(calls, 1) << "the advance stops at the destruction: no later event of the dead armature";
}

TEST_F(ArmatureTest, UnknownNamesAreErrorsNamingThem) {
    try {
        doll->animation().play("dance");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message must name the missing animation and the armature it was looked up in.
        EXPECT_NE(std::string(e.what()).find("dance"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("doll"), std::string::npos);
    }
    try {
        factory.buildArmature("robot");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("robot"), std::string::npos);
    }
    // An unknown bone is not an error but a null result, so callers have to check it.
    EXPECT_EQ(doll->bone("tail"), nullptr);
}

TEST_F(ArmatureTest, AHiddenArmatureKeepsItsTimeAndEventsAndIsPosedWhenDrawn) {
    eng::Container parent;
    // The parent owns the armature from here on and doll is empty, so the rest of the test goes
    // through the returned pointer. The recorder's handlers move along, as the object itself is
    // the same.
    auto* shown = parent.addChild(std::move(doll));
    parent.setVisible(false);  // hidden through a parent
    shown->animation().play("wave");
    shown->advanceTime(0.5);
    EXPECT_EQ(rec.take(), (Log{"start:wave", "event:wave:begin", "event:wave:mid"}));
    EXPECT_TRUE(shown->poseIsStale());
    EXPECT_FLOAT_EQ(shown->bone("arm")->display()->rotation(), 0);  // not posed while nobody sees it
    eng::RenderSupport support(nullptr, eng::Matrix());
    // Called on the armature directly, so it is drawn although its parent is still invisible.
    shown->render(support, 1.f);  // drawing brings the pose up to date first
    EXPECT_FALSE(shown->poseIsStale());
    EXPECT_NEAR(shown->bone("arm")->display()->rotation(), 20, 1e-3);
    parent.setVisible(true);
    shown->advanceTime(0.25);
    EXPECT_FALSE(shown->poseIsStale());
    // 0.5 + 0.25 = 0.75 of the way to 40 gives 30; visible again, the armature is posed by the
    // advance itself.
    EXPECT_NEAR(shown->bone("arm")->display()->rotation(), 30, 1e-3);
}
