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
struct Recorded {
    int id;
    TouchPhase phase;
    eng::Point local;
};

// Records the touches of `object` as it hears them.
void record(eng::DisplayObject* object, std::vector<Recorded>& out) {
    object->setHandler(eng::TouchEvent::TOUCH, [object, &out](eng::Event& e) {
        auto& te = static_cast<eng::TouchEvent&>(e);
        for (const eng::Touch* t : te.getTouches(object))
            out.push_back({t->id, t->phase, t->location(object)});
    });
}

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
}  // namespace

TEST(TouchProcessor, TouchThatBeganOnAStaysWithAWhenMovingOntoB) {
    Scene s;
    std::vector<Recorded> onA, onB;
    record(s.a, onA);
    record(s.b, onB);
    s.touches.process({0, TouchPhase::Began, 50, 50});
    s.touches.process({0, TouchPhase::Moved, 250, 50});
    s.touches.process({0, TouchPhase::Ended, 250, 50});
    ASSERT_EQ(onA.size(), 3u);
    EXPECT_EQ(onA[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(onA[1].local.x, 250);
    EXPECT_EQ(onA[2].phase, TouchPhase::Ended);
    EXPECT_TRUE(onB.empty());
    EXPECT_FALSE(s.touches.isHeld(0));
}

TEST(TouchProcessor, TwoFingersEachKeepTheirTargetAndTheOtherIsStationary) {
    Scene s;
    std::vector<Recorded> onA, onB;
    record(s.a, onA);
    record(s.b, onB);
    s.touches.process({1, TouchPhase::Began, 10, 10});
    s.touches.process({2, TouchPhase::Began, 210, 10});
    s.touches.process({2, TouchPhase::Moved, 220, 20});
    EXPECT_EQ(s.touches.heldCount(), 2u);
    // A heard its own began and then its finger as stationary while finger 2 moved.
    ASSERT_EQ(onA.size(), 3u);
    EXPECT_EQ(onA[0].phase, TouchPhase::Began);
    EXPECT_EQ(onA[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(onA[2].phase, TouchPhase::Stationary);
    ASSERT_EQ(onB.size(), 2u);
    EXPECT_EQ(onB[1].phase, TouchPhase::Moved);
    EXPECT_EQ(onB[1].id, 2);
    s.touches.process({1, TouchPhase::Ended, 10, 10});
    EXPECT_EQ(onA.back().phase, TouchPhase::Ended);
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
    ASSERT_EQ(onBox.size(), 1u);
    EXPECT_EQ(touches.targetOf(0), piece);
}

TEST(TouchProcessor, TargetDestroyedWhileTouchedIsDropped) {
    Scene s;
    s.touches.process({0, TouchPhase::Began, 50, 50});
    s.stage.removeChild(s.a);  // destroyed
    std::vector<Recorded> onStage;
    record(&s.stage, onStage);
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
    auto kept = s.stage.removeChild(s.a);
    s.touches.process({0, TouchPhase::Ended, 50, 50});
    EXPECT_EQ(onA.size(), 1u);
    EXPECT_EQ(s.touches.targetOf(0), nullptr);
}

TEST(TouchProcessor, EmptyAreasGoToTheStageOrThroughIt) {
    Scene s;
    EXPECT_TRUE(s.touches.process({0, TouchPhase::Began, 400, 700}));
    EXPECT_EQ(s.touches.targetOf(0), &s.stage);
    s.touches.process({0, TouchPhase::Ended, 400, 700});
    s.stage.setCatchesEmptyTouches(false);
    EXPECT_FALSE(s.touches.process({0, TouchPhase::Began, 400, 700}));
    EXPECT_FALSE(s.touches.process({0, TouchPhase::Ended, 400, 700}));
}
