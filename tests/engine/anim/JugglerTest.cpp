// Juggler: delayed-call order, cancellation, changes made by callbacks during an advance, tweens.
#include "engine/anim/Juggler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"

using eng::Ease;
using eng::Juggler;

namespace {
constexpr double FRAME = 1.0 / 60.0;

void frames(Juggler& j, int n) {
    for (int i = 0; i < n; ++i) j.advance(FRAME);
}

struct Counter : eng::Animatable {
    int calls = 0;
    void advanceTime(double) override { ++calls; }
};
}  // namespace

TEST(Juggler, CallsDueInTheSameFrameRunByDueTimeThenSchedulingOrder) {
    Juggler j;
    std::vector<std::string> order;
    j.delayedCall(0.5, [&] { order.push_back("a 0.5"); });
    j.delayedCall(0.49, [&] { order.push_back("b 0.49"); });
    j.delayedCall(0.5, [&] { order.push_back("c 0.5"); });
    j.delayedCall(0.3, [&] { order.push_back("d 0.3"); });
    j.advance(0.6);  // everything falls due in one frame
    EXPECT_EQ(order, (std::vector<std::string>{"d 0.3", "b 0.49", "a 0.5", "c 0.5"}));
}

TEST(Juggler, DelayOfHalfASecondFiresOnFrameThirty) {
    Juggler j;
    int firedAt = -1, frame = 0;
    j.delayedCall(0.5, [&] { firedAt = frame; });
    for (frame = 1; frame <= 40; ++frame) j.advance(FRAME);
    EXPECT_EQ(firedAt, 30);
}

TEST(Juggler, RemovingByTagLeavesTheOthers) {
    Juggler j;
    std::vector<std::string> fired;
    j.delayedCall(
        0.1, [&] { fired.push_back("arrow1"); }, "arrow");
    j.delayedCall(
        0.1, [&] { fired.push_back("other"); }, "other");
    j.delayedCall(
        0.2, [&] { fired.push_back("arrow2"); }, "arrow");
    std::uint64_t untagged = j.delayedCall(0.2, [&] { fired.push_back("untagged"); });
    j.delayedCall(0.2, [&] { fired.push_back("kept"); });
    j.removeDelayedCalls("arrow");
    j.cancel(untagged);
    EXPECT_FALSE(j.hasDelayedCalls("arrow"));
    frames(j, 30);
    EXPECT_EQ(fired, (std::vector<std::string>{"other", "kept"}));
}

TEST(Juggler, ACallCancellingALaterDueOneInTheSameFrameWins) {
    Juggler j;
    bool secondRan = false;
    j.delayedCall(0.1, [&] { j.removeDelayedCalls("second"); });
    j.delayedCall(
        0.1, [&] { secondRan = true; }, "second");
    j.advance(0.2);
    EXPECT_FALSE(secondRan);
}

TEST(Juggler, CallsScheduledDuringAnAdvanceWaitForTheNext) {
    Juggler j;
    int inner = 0;
    j.delayedCall(0.1, [&] { j.delayedCall(0, [&] { ++inner; }); });
    j.advance(0.2);
    EXPECT_EQ(inner, 0);
    j.advance(FRAME);
    EXPECT_EQ(inner, 1);
}

TEST(Juggler, FrameHandlerThatRemovesItselfIsNotCalledAgain) {
    Juggler j;
    int calls = 0;
    int owner = 0;
    j.setFrameHandler(&owner, [&](double) {
        ++calls;
        j.clearFrameHandler(&owner);
    });
    frames(j, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(j.hasFrameHandler(&owner));
}

TEST(Juggler, FrameHandlerRemovingAnotherStopsItAtOnce) {
    Juggler j;
    int a = 0, b = 0, bCalls = 0;
    j.setFrameHandler(&a, [&](double) { j.clearFrameHandler(&b); });
    j.setFrameHandler(&b, [&](double) { ++bCalls; });
    frames(j, 2);
    EXPECT_EQ(bCalls, 0);
}

TEST(Juggler, SettingAFrameHandlerReplacesTheOwnersSlot) {
    Juggler j;
    int owner = 0, first = 0, second = 0;
    j.setFrameHandler(&owner, [&](double) { ++first; });
    j.setFrameHandler(&owner, [&](double) { ++second; });
    frames(j, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(Juggler, TweenAddedByACallbackStartsNextAdvance) {
    Juggler j;
    eng::Quad q(10, 10);
    j.delayedCall(0.1, [&] { j.tween(&q, 0.5).toX(100); });
    j.advance(0.1);
    EXPECT_TRUE(j.hasTweens(&q));
    EXPECT_EQ(q.x(), 0);
    j.advance(0.25);
    EXPECT_NEAR(q.x(), 50, 1e-3);
    j.advance(0.25);
    EXPECT_EQ(q.x(), 100);
    EXPECT_FALSE(j.hasTweens(&q));
}

TEST(Juggler, TweensEndExactlyOnTarget) {
    Juggler j;
    eng::Quad q(10, 10);
    q.setPosition(3.3f, -7.1f);
    bool done = false;
    j.tween(&q, 0.3, Ease::OutElastic)
        .moveTo(123.456f, 78.9f)
        .scaleTo(0.37f)
        .rotateTo(-90)
        .fadeTo(0.2f)
        .onComplete([&] { done = true; });
    frames(j, 19);  // 0.3 s is 18 frames plus rounding
    EXPECT_TRUE(done);
    EXPECT_EQ(q.x(), 123.456f);
    EXPECT_EQ(q.y(), 78.9f);
    EXPECT_EQ(q.scaleX(), 0.37f);
    EXPECT_EQ(q.scaleY(), 0.37f);
    EXPECT_EQ(q.rotation(), -90.f);
    EXPECT_EQ(q.alpha(), 0.2f);
}

TEST(Juggler, StartValuesAreTakenWhenTheDelayEnds) {
    Juggler j;
    eng::Quad q(10, 10);
    j.tween(&q, 1.0).toX(100).delay(0.5);
    j.advance(0.25);
    q.setX(50);  // moved by someone else during the delay
    j.advance(0.25);
    j.advance(0.5);
    EXPECT_NEAR(q.x(), 75, 1e-3);  // halfway from 50, not from 0
}

TEST(Juggler, FadeBeyondOneIsCappedByTheObject) {
    Juggler j;
    eng::Quad q(10, 10);
    q.setAlpha(0);
    j.tween(&q, 0.3).fadeTo(1.5f);
    j.advance(0.2);  // 2/3 of the way to 1.5 is exactly 1
    EXPECT_FLOAT_EQ(q.alpha(), 1.f);
    j.advance(0.1);
    EXPECT_EQ(q.alpha(), 1.f);
}

TEST(Juggler, ColorTweensEachChannel) {
    Juggler j;
    eng::Quad q(10, 10, 0x000000);
    j.tween(&q, 1.0).colorTo(0xFF8040);
    j.advance(0.5);
    EXPECT_EQ(q.color(), 0x804020u);
    j.advance(0.5);
    EXPECT_EQ(q.color(), 0xFF8040u);
}

TEST(Juggler, RepeatRunsTheTweenAgainFromItsStart) {
    Juggler j;
    eng::Quad q(10, 10);
    int completes = 0;
    j.tween(&q, 0.5).toY(30).repeat(2).onComplete([&] { ++completes; });
    j.advance(0.5);
    EXPECT_EQ(q.y(), 30);  // the first run ends on its target
    j.advance(0.25);       // the second starts again from 0
    EXPECT_NEAR(q.y(), 15, 1e-3);
    j.advance(0.25);
    EXPECT_EQ(q.y(), 30);
    EXPECT_EQ(completes, 1);
}

TEST(Juggler, RemoveTweensStopsThemAtOnceEvenFromACallback) {
    Juggler j;
    eng::Quad q(10, 10);
    eng::Quad other(10, 10);
    j.tween(&other, 1.0).toX(10).onUpdate([&] { j.removeTweens(&q); });
    j.tween(&q, 1.0).toX(100);
    j.advance(0.5);
    EXPECT_EQ(q.x(), 0);
    EXPECT_FALSE(j.hasTweens(&q));
    EXPECT_TRUE(j.hasTweens(&other));
}

TEST(Juggler, DestroyedTargetTakesItsTweensAlong) {
    Juggler j;
    auto q = std::make_unique<eng::Quad>(10, 10);
    eng::Quad* raw = q.get();
    eng::Quad kept(10, 10);
    j.tween(raw, 1.0).toX(100);
    j.tween(&kept, 1.0).toX(100);
    j.delayedCall(0.1, [&] { q.reset(); });  // destroyed in the middle of an advance
    j.advance(0.2);
    EXPECT_FALSE(j.hasTweens(raw));
    j.advance(0.3);  // would touch freed memory if the tween were still there (ASan run)
    EXPECT_NEAR(kept.x(), 50, 1e-3) << "the other tweens go on";
    EXPECT_TRUE(j.hasTweens(&kept));
}

TEST(Juggler, AnimatablesAddedDuringAdvanceStartNextTimeAndRemovalIsImmediate) {
    Juggler j;
    Counter a, b;
    j.add(&a);
    j.add(&a);  // twice: no effect
    j.delayedCall(0, [&] {
        j.add(&b);
        j.remove(&a);
    });
    j.advance(FRAME);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    j.advance(FRAME);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_FALSE(j.contains(&a));
}

TEST(Juggler, DestroyedAnimatableLeavesTheJuggler) {
    Juggler j;
    auto c = std::make_unique<Counter>();
    Counter kept;
    j.add(c.get());
    j.add(&kept);
    const eng::Animatable* raw = c.get();
    c.reset();
    EXPECT_FALSE(j.contains(raw));
    j.advance(FRAME);
    EXPECT_EQ(kept.calls, 1);
    EXPECT_TRUE(j.contains(&kept));
}

// Finished tweens are started again for new ones: a reused tween has only its own properties, delay and
// callbacks, never those of the one before.
TEST(Juggler, AReusedTweenStartsAsNew) {
    Juggler j;
    eng::Quad a(1, 1), b(1, 1);
    int firstDone = 0, secondDone = 0;
    j.tween(&a, 0.1).moveTo(50, 60).fadeTo(0.5f).repeat(2).onComplete([&] { ++firstDone; });
    frames(j, 20);
    ASSERT_EQ(firstDone, 1);
    for (int i = 0; i < 40; ++i) j.tween(&b, 0.05).toX(float(i));  // more than the spares kept ready
    j.tween(&b, 0.1).toY(7).onComplete([&] { ++secondDone; });
    frames(j, 10);
    EXPECT_FLOAT_EQ(b.x(), 39);
    EXPECT_FLOAT_EQ(b.y(), 7);
    EXPECT_FLOAT_EQ(b.alpha(), 1) << "no property of the earlier tween came along";
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
}

// Tags are kept in slots reused once no call has them: a slot that comes free and takes another tag
// does not let the old tag's name reach the new calls, and long tags (beyond a string's own room) work
// like short ones.
TEST(Juggler, TagSlotsReusedKeepEachTagToItsOwnCalls) {
    Juggler j;
    std::vector<std::string> fired;
    const std::string longTag = "CutTemplete#123456789";
    j.delayedCall(
        0.1, [&] { fired.push_back("long"); }, longTag);
    frames(j, 10);  // ran: the slot is free again
    EXPECT_FALSE(j.hasDelayedCalls(longTag));
    j.delayedCall(
        0.1, [&] { fired.push_back("other"); }, "SceneSuccessAni#42");
    j.removeDelayedCalls(longTag);  // names nothing now
    EXPECT_TRUE(j.hasDelayedCalls("SceneSuccessAni#42"));
    for (int i = 0; i < 40; ++i)
        j.delayedCall(
            0.2, [&, i] { fired.push_back("t" + std::to_string(i)); }, "tag number " + std::to_string(i));
    j.removeDelayedCalls("tag number 7");
    frames(j, 20);
    EXPECT_EQ(fired.size(), 1u + 1u + 39u);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "t7"), 0);
    EXPECT_FALSE(j.hasDelayedCalls("tag number 8"));
}

// A delayed call's callable is kept in place up to InlineFunction's room and on the heap beyond it, and
// runs the same either way; an empty std::function stays empty.
TEST(Juggler, DelayedCallsRunSmallAndLargeCapturesAlike) {
    Juggler j;
    std::array<double, 8> small{1, 2, 3, 4, 5, 6, 7, 8};
    std::array<double, 40> large{};
    large.fill(1);
    double sum = 0;
    j.delayedCall(0.1, [&sum, small] { sum += small[7]; });
    j.delayedCall(0.1, [&sum, large] { sum += large[39] * 100; });
    j.delayedCall(0.1, std::function<void()>());
    EXPECT_EQ(j.pendingDelayedCalls(), 3u);
    frames(j, 10);
    EXPECT_DOUBLE_EQ(sum, 108);
    eng::InlineFunction<void()> none{std::function<void()>()};
    EXPECT_FALSE(none);
}
