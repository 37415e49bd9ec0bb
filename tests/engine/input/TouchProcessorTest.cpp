// Touch ownership: began picks the target, the touch stays with it, several fingers, removals.
#include "engine/input/TouchProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using eng::Quad;
using eng::RawTouch;
using eng::TouchPhase;

namespace {
// A copy of what was heard, with the position already turned into the listener's space, so it can
// be checked after the event is over.
struct Recorded {
    int id;
    TouchPhase phase;
    eng::Point local;
    bool cancelled = false;
};

// Records the touches of `object` as it hears them.
void record(eng::DisplayObject* object, std::vector<Recorded>& out) {
    // The vector is captured by reference and must outlive any event sent to the object. An object
    // has one handler per type, so recording replaces an earlier touch handler.
    object->setHandler(eng::TouchEvent::TOUCH, [object, &out](eng::Event& e) {
        auto& te = static_cast<eng::TouchEvent&>(e);
        for (const eng::Touch* t : te.getTouches(object))
            out.push_back({t->id, t->phase, t->location(object), t->cancelled});
    });
}

// The stage is declared before the processor, which is built on it. It owns both quads: `a` covers
// x 0 to 100 and `b` x 200 to 300, both y 0 to 100.
struct Scene {
    eng::Stage stage{480, 800};
    Quad* a;
    Quad* b;
    eng::TouchProcessor touches{stage};
    Scene() {
        a = stage.addChild(std::make_unique<Quad>(100, 100));
        b = stage.addChild(std::make_unique<Quad>(100, 100));
        b->setX(200);
    }
};

// The scene with what A and B hear recorded.
struct Recording : Scene {
    // The base is built first, so both quads exist by the time the handlers are attached.
    std::vector<Recorded> onA, onB;
    Recording() {
        record(a, onA);
        record(b, onB);
    }
};
}  // namespace

TEST(TouchProcessor, TouchThatBeganOnAStaysWithAWhenMovingOntoB) {
    Recording s;
    s.touches.process({0, TouchPhase::Began, 50, 50});
    // This point lies on `b`, but the target was settled at the began and is not looked up again.
    s.touches.process({0, TouchPhase::Moved, 250, 50});
    s.touches.process({0, TouchPhase::Ended, 250, 50});
    ASSERT_EQ(s.onA.size(), 3u);
    EXPECT_EQ(s.onA[1].phase, TouchPhase::Moved);
    // The position is not limited to the target's bounds: 250 is far outside its width of 100.
    EXPECT_FLOAT_EQ(s.onA[1].local.x, 250);
    EXPECT_EQ(s.onA[2].phase, TouchPhase::Ended);
    EXPECT_TRUE(s.onB.empty());
    EXPECT_FALSE(s.touches.isHeld(0));
}

TEST(TouchProcessor, TwoFingersEachKeepTheirTargetAndTheOtherIsStationary) {
    Recording s;
    s.touches.process({1, TouchPhase::Began, 10, 10});
    s.touches.process({2, TouchPhase::Began, 210, 10});
    s.touches.process({2, TouchPhase::Moved, 220, 20});
    EXPECT_EQ(s.touches.heldCount(), 2u);
    // A heard its own began and then its finger as stationary while finger 2 moved.
    ASSERT_EQ(s.onA.size(), 3u);
    // Three entries: the finger's own began, then one stationary report for finger 2's began and
    // one for its move.
    EXPECT_EQ(s.onA[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.onA[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(s.onA[2].phase, TouchPhase::Stationary);
    ASSERT_EQ(s.onB.size(), 2u);
    EXPECT_EQ(s.onB[1].phase, TouchPhase::Moved);
    EXPECT_EQ(s.onB[1].id, 2);
    s.touches.process({1, TouchPhase::Ended, 10, 10});
    EXPECT_EQ(s.onA.back().phase, TouchPhase::Ended);
    EXPECT_TRUE(s.touches.isHeld(2));
}

TEST(TouchProcessor, EventsBubbleToTheParentsOfTheTarget) {
    eng::Stage stage(480, 800);
    auto* box = stage.addChild(std::make_unique<eng::Container>());
    auto* piece = box->addChild(std::make_unique<Quad>(50, 50));
    eng::TouchProcessor touches(stage);
    std::vector<Recorded> onBox;
    record(box, onBox);
    touches.process({0, TouchPhase::Began, 10, 10});
    // The piece is the target, yet the box hears the touch, and `getTouches` given the box also
    // finds touches that belong to its descendants.
    ASSERT_EQ(onBox.size(), 1u);
    EXPECT_EQ(touches.targetOf(0), piece);
}

TEST(TouchProcessor, TargetDestroyedWhileTouchedIsDropped) {
    Scene s;
    s.touches.process({0, TouchPhase::Began, 50, 50});
    // The returned owner is dropped, so the target is freed while the processor still holds the
    // finger.
    s.stage.removeChild(s.a);  // destroyed
    // Recording starts after the began, so anything heard here would be a touch wrongly handed on
    // to the stage.
    std::vector<Recorded> onStage;
    record(&s.stage, onStage);
    // The finger was taken at its began and still counts as taken without a target; its end then
    // clears the entry.
    EXPECT_TRUE(s.touches.process({0, TouchPhase::Moved, 60, 60}));
    EXPECT_TRUE(s.touches.process({0, TouchPhase::Ended, 60, 60}));
    EXPECT_TRUE(onStage.empty());
    EXPECT_EQ(s.touches.heldCount(), 0u);
}

TEST(TouchProcessor, TargetTakenOffTheStageHearsNoMore) {
    Scene s;
    std::vector<Recorded> onA;
    record(s.a, onA);
    s.touches.process({0, TouchPhase::Began, 50, 50});
    // Holding the owner keeps the quad alive, so its silence comes from leaving the stage and not
    // from being destroyed.
    auto kept = s.stage.removeChild(s.a);
    s.touches.process({0, TouchPhase::Ended, 50, 50});
    EXPECT_EQ(onA.size(), 1u);
    EXPECT_EQ(s.touches.targetOf(0), nullptr);
}

TEST(TouchProcessor, EmptyAreasGoToTheStageOrThroughIt) {
    Scene s;
    // No quad lies at this point, so the stage itself becomes the target and the touch counts as
    // taken.
    EXPECT_TRUE(s.touches.process({0, TouchPhase::Began, 400, 700}));
    EXPECT_EQ(s.touches.targetOf(0), &s.stage);
    s.touches.process({0, TouchPhase::Ended, 400, 700});
    // With this off an empty began finds no target and is reported as not taken, and so is the end
    // of that finger.
    s.stage.setCatchesEmptyTouches(false);
    EXPECT_FALSE(s.touches.process({0, TouchPhase::Began, 400, 700}));
    EXPECT_FALSE(s.touches.process({0, TouchPhase::Ended, 400, 700}));
}

TEST(TouchProcessor, CancelAllEndsEveryHeldTouchOnItsOwnTarget) {
    Recording s;
    s.touches.process({1, TouchPhase::Began, 10, 10});
    s.touches.process({2, TouchPhase::Began, 210, 10});
    s.touches.process({2, TouchPhase::Moved, 230, 30});
    s.touches.cancelAll();
    EXPECT_EQ(s.touches.heldCount(), 0u);
    EXPECT_FALSE(s.touches.isHeld(1));
    ASSERT_FALSE(s.onA.empty());
    ASSERT_FALSE(s.onB.empty());
    // Each target's last entry is the end of its own finger; the position sent with it is the last
    // one known, 230 - 200 = 30 for finger 2.
    EXPECT_EQ(s.onA.back().phase, TouchPhase::Ended);
    EXPECT_EQ(s.onA.back().id, 1);
    EXPECT_EQ(s.onB.back().phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(s.onB.back().local.x, 30);  // where the finger was last
    EXPECT_TRUE(s.onA.back().cancelled && s.onB.back().cancelled) << "ended as cancelled, not released";
    // A later move or end of a cancelled finger reaches nobody.
    size_t heardA = s.onA.size(), heardB = s.onB.size();
    // Cancelling has forgotten both fingers, so these late events report false and must not look
    // for a new target under the finger.
    EXPECT_FALSE(s.touches.process({2, TouchPhase::Moved, 240, 40}));
    EXPECT_FALSE(s.touches.process({1, TouchPhase::Ended, 10, 10}));
    EXPECT_EQ(s.onA.size(), heardA);
    EXPECT_EQ(s.onB.size(), heardB);
}

TEST(TouchProcessor, ABeganForAFingerAlreadyDownStartsOverOnTheNewTarget) {
    Recording s;
    s.touches.process({0, TouchPhase::Began, 50, 50});
    s.touches.process({0, TouchPhase::Began, 250, 50});  // its end was lost
    // The new began replaces the old entry for this id; two entries would make the finger
    // stationary beside itself on each move.
    EXPECT_EQ(s.touches.heldCount(), 1u);
    EXPECT_EQ(s.touches.targetOf(0), s.b);
    s.touches.process({0, TouchPhase::Moved, 260, 60});
    s.touches.process({0, TouchPhase::Ended, 260, 60});
    // The old target gets no end either, so its list holds just the first began.
    ASSERT_EQ(s.onA.size(), 1u) << "the old target hears nothing more of the finger";
    ASSERT_EQ(s.onB.size(), 3u);
    EXPECT_EQ(s.onB[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.onB[1].phase, TouchPhase::Moved) << "one touch, never reported stationary beside itself";
    EXPECT_EQ(s.onB[2].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches.heldCount(), 0u);
}

// Movement and the previous location are what every dragging station works from: in the listener's own
// space (here scaled by 2 and moved), from the last event of the same finger only.
TEST(TouchProcessor, MovementAndPreviousLocationAreSinceTheLastEventOfThatFinger) {
    Scene s;
    // A local position is the stage position less (200, 100), halved: stage x 210, 230 and 250
    // become 5, 15 and 25.
    s.b->setScale(2);
    s.b->setPosition(200, 100);
    struct Step {
        eng::Point previous, movement;
    };
    std::vector<Step> onB;
    s.b->setHandler(eng::TouchEvent::TOUCH, [&](eng::Event& e) {
        auto& te = static_cast<eng::TouchEvent&>(e);
        if (const eng::Touch* t = te.getTouch(s.b))
            onB.push_back({t->previousLocation(s.b), t->movement(s.b)});
    });
    s.touches.process({3, TouchPhase::Began, 210, 110});
    s.touches.process({3, TouchPhase::Moved, 230, 130});
    s.touches.process({4, TouchPhase::Began, 50, 50});  // another finger elsewhere
    s.touches.process({4, TouchPhase::Moved, 80, 90});
    s.touches.process({3, TouchPhase::Moved, 250, 120});
    // Finger 3's began and first move, two stationary reports for finger 4's began and move, then
    // finger 3's last move.
    ASSERT_EQ(onB.size(), 5u);
    EXPECT_FLOAT_EQ(onB[0].movement.x, 0);  // began: no movement yet
    EXPECT_FLOAT_EQ(onB[0].previous.x, 5);
    EXPECT_FLOAT_EQ(onB[1].previous.x, 5);
    EXPECT_FLOAT_EQ(onB[1].previous.y, 5);
    EXPECT_FLOAT_EQ(onB[1].movement.x, 10);
    EXPECT_FLOAT_EQ(onB[1].movement.y, 10);
    // Finger 3 stood still while finger 4 moved; its last move starts from where it stood.
    EXPECT_FLOAT_EQ(onB[4].previous.x, 15);
    // From (230, 130) to (250, 120) is (15, 15) to (25, 10) in local units, a movement of (10,
    // -5).
    EXPECT_FLOAT_EQ(onB[4].previous.y, 15);
    EXPECT_FLOAT_EQ(onB[4].movement.x, 10);
    EXPECT_FLOAT_EQ(onB[4].movement.y, -5);
    // Global movement is in stage units.
    eng::Touch t{3, TouchPhase::Moved, 250, 120, 230, 130, s.b};
    // With no space given the raw stage positions are subtracted: 250 - 230 = 20 and 120 - 130 =
    // -10, untouched by the target's scale.
    EXPECT_FLOAT_EQ(t.movement(nullptr).x, 20);
    EXPECT_FLOAT_EQ(t.movement(nullptr).y, -10);
}
