// The shared clock: real elapsed time however many owners tick it, and armatures that come and go while
// it advances.
#include "engine/skeleton/WorldClock.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/skeleton/SkeletonFactory.h"

using eng::Armature;
using eng::WorldClock;

namespace {

const char* DESCRIPTION = R"(<skeleton>
  <armature name="blob">
    <bone name="b"/>
    <animation name="grow" duration="10">
      <track bone="b"><key t="0" x="0"/><key t="10" x="10"/></track>
      <event t="0.05" label="early"/>
    </animation>
  </armature>
</skeleton>)";

class WorldClockTest : public ::testing::Test {
protected:
    void SetUp() override { factory.parse(DESCRIPTION); }
    std::unique_ptr<Armature> make() {
        auto a = factory.buildArmature("blob");
        a->animation().play("grow");
        return a;
    }
    eng::SkeletonFactory factory;
};

}  // namespace

TEST_F(WorldClockTest, TwoOwnersTickingInOneFrameAdvanceItOnce) {
    WorldClock clock;
    auto a = make();
    clock.add(a.get());
    const double frame = 1.0 / 60;
    clock.tick(0);  // the first tick only records the time
    for (int i = 1; i <= 60; ++i) {
        clock.tick(i * frame);  // the cook's frame handler
        clock.tick(i * frame);  // the hint's frame handler, same frame
    }
    EXPECT_NEAR(clock.time(), 1.0, 1e-9);
    EXPECT_NEAR(a->animation().currentTime(), 1.0, 1e-6);
}

TEST_F(WorldClockTest, AGapWithoutTicksAdvancesOnlyTheCap) {
    WorldClock clock;
    auto a = make();
    clock.add(a.get());
    clock.tick(1);
    clock.tick(31);  // nobody ticked for 30 s
    EXPECT_NEAR(a->animation().currentTime(), WorldClock::MAX_TICK_STEP, 1e-6);
    clock.tick(30);  // time going back only resets the reference
    clock.tick(30.5);
    EXPECT_NEAR(a->animation().currentTime(), WorldClock::MAX_TICK_STEP * 2, 1e-6);
}

TEST_F(WorldClockTest, HandlersMayRemoveDestroyOrAddArmaturesDuringTheAdvance) {
    WorldClock clock;
    auto first = make(), second = make(), third = make(), late = make();
    clock.add(first.get());
    clock.add(second.get());
    clock.add(third.get());
    first->setHandler(eng::AnimationEvent::FRAME_EVENT, [&](eng::Event&) {
        clock.remove(second.get());
        third.reset();
        clock.add(late.get());
    });
    clock.advanceTime(0.1);
    EXPECT_NEAR(first->animation().currentTime(), 0.1, 1e-6);
    EXPECT_NEAR(second->animation().currentTime(), 0, 1e-6);  // removed before its turn
    EXPECT_NEAR(late->animation().currentTime(), 0, 1e-6);    // added: from the next advance on
    EXPECT_EQ(clock.size(), 2u);
    clock.advanceTime(0.1);
    EXPECT_NEAR(late->animation().currentTime(), 0.1, 1e-6);
}

TEST_F(WorldClockTest, AnArmatureLeavesItsClockWhenDestroyedAndMovesWhenAddedElsewhere) {
    WorldClock one, two;
    auto a = make();
    one.add(a.get());
    one.add(a.get());
    EXPECT_EQ(one.size(), 1u);
    two.add(a.get());
    EXPECT_FALSE(one.contains(a.get()));
    EXPECT_EQ(a->clock(), &two);
    auto b = make();
    two.add(b.get());
    a.reset();
    EXPECT_EQ(two.size(), 1u);
    EXPECT_FALSE(one.contains(b.get()));
    two.advanceTime(1);  // no call into the destroyed armature (ASan run); the other advances
    EXPECT_NEAR(b->animation().currentTime(), 1, 1e-6);
}
