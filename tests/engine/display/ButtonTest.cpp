// Buttons: triggered only when the touch that pressed them is released over them.
#include "engine/display/Button.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Texture.h"

using eng::TouchPhase;

namespace {
struct Fixture {
    eng::TextureSource source{eng::Bitmap(100, 40), false, nullptr};
    eng::Texture up{&source, {0, 0, 100, 40}};
    eng::Stage stage{480, 800};
    eng::TouchProcessor touches{stage};
    eng::Button* button;
    int triggered = 0;
    Fixture() {
        button = stage.addChild(std::make_unique<eng::Button>(&up));
        button->setPosition(100, 100);
        stage.setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { ++triggered; });  // it bubbles
    }
};
}  // namespace

TEST(Button, FiresWhenReleasedOnIt) {
    struct Case {
        const char* what;
        float endX, endY;
        bool fires;
    };
    const Case table[] = {
        {"released where pressed", 150, 120, true},
        {"released elsewhere on it", 195, 135, true},
        {"dragged off and released outside", 300, 300, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.touches.process({0, TouchPhase::Began, 150, 120});
        EXPECT_TRUE(f.button->isDown());
        f.touches.process({0, TouchPhase::Moved, c.endX, c.endY});
        f.touches.process({0, TouchPhase::Ended, c.endX, c.endY});
        EXPECT_EQ(f.triggered, c.fires ? 1 : 0);
        EXPECT_FALSE(f.button->isDown());
    }
}

TEST(Button, PressedLookFollowsTheFingerOffAndBackOn) {
    Fixture f;
    f.touches.process({0, TouchPhase::Began, 150, 120});
    f.touches.process({0, TouchPhase::Moved, 300, 300});
    EXPECT_FALSE(f.button->isDown());
    f.touches.process({0, TouchPhase::Moved, 150, 120});
    EXPECT_TRUE(f.button->isDown());
    EXPECT_FLOAT_EQ(f.button->contents()->scaleX(), 0.9f);  // no down picture: shrunk
}

TEST(Button, TouchBeganElsewhereAndReleasedOnItDoesNotFire) {
    Fixture f;
    f.touches.process({0, TouchPhase::Began, 10, 10});
    f.touches.process({0, TouchPhase::Moved, 150, 120});
    f.touches.process({0, TouchPhase::Ended, 150, 120});
    EXPECT_EQ(f.triggered, 0);
}

TEST(Button, DisabledButtonIgnoresTouches) {
    Fixture f;
    f.button->setEnabled(false);
    f.touches.process({0, TouchPhase::Began, 150, 120});
    f.touches.process({0, TouchPhase::Ended, 150, 120});
    EXPECT_EQ(f.triggered, 0);
}

// A press that the app's leaving cancels ends like a lift off the button: nothing fires, neither then nor
// at the finger's late lift, and the button is ready for the next press.
TEST(Button, APressCancelledByLeavingTheAppNeverFires) {
    struct Case {
        const char* what;
        float x, y;  // where the finger is when the app leaves
    };
    const Case table[] = {
        {"held still on it", 150, 120},
        {"moved on it", 190, 130},
        {"dragged off it", 300, 300},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.touches.process({0, TouchPhase::Began, 150, 120});
        f.touches.process({0, TouchPhase::Moved, c.x, c.y});
        f.touches.cancelAll();
        EXPECT_EQ(f.triggered, 0);
        EXPECT_FALSE(f.button->isDown());
        f.touches.process({0, TouchPhase::Ended, 150, 120});  // the finger lifted after coming back
        EXPECT_EQ(f.triggered, 0);
        f.touches.process({1, TouchPhase::Began, 150, 120});
        f.touches.process({1, TouchPhase::Ended, 150, 120});
        EXPECT_EQ(f.triggered, 1) << "the next press is not taken";
    }
}
