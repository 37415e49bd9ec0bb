// The loading overlay: it shows and hides without nesting, its spinner turns in eighth turns while shown
// (also while the GPU stage is stopped), and touches pass through it to the game behind.
#include "game/ui/PopLoading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/app/Main.h"
#include "tests/harness/GameHarness.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

using Json = nlohmann::json;

float turned(float from, float to) {
    return std::fmod(to - from + 720.f, 360.f);
}

}  // namespace

TEST(PopLoadingTest, ShowsAndHidesWithoutNesting) {
    GameHarness h;
    h.settleTitle();
    auto* pop = &h.get<PopLoading>("Main/PopLoading");
    ASSERT_NE(pop, nullptr);
    double t = h.now();
    h.main().showLoading();
    h.main().showLoading();
    h.main().showLoading();
    EXPECT_TRUE(pop->visible());
    h.main().hideLoading();
    EXPECT_FALSE(pop->visible()) << "one hide, however many shows";
    h.main().hideLoading();
    auto log = h.since("loading", t);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["shown"], true);
    EXPECT_EQ(log[1]["shown"], false);
}

TEST(PopLoadingTest, SpinnerSitsAtTheScreenCentreAndTurnsAnEighthEveryTenthOfASecond) {
    // A phone's screen, stretched over as the phone does.
    GameHarness h({.width = 720, .height = 1280, .keepAspect = false});
    h.settleTitle();
    auto* spinner = &h.get("Main/PopLoading/LoadingImg");
    ASSERT_NE(spinner, nullptr);
    h.main().showLoading();
    eng::Rect r = spinner->bounds(nullptr);
    EXPECT_NEAR(r.x + r.width / 2, 360, 0.5);
    EXPECT_NEAR(r.y + r.height / 2, 640, 0.5);

    float start = spinner->rotation();
    h.advance(0.1);
    EXPECT_FLOAT_EQ(turned(start, spinner->rotation()), 45);
    h.advance(0.1 - FRAME);
    EXPECT_FLOAT_EQ(turned(start, spinner->rotation()), 45) << "steps, not a smooth turn";
    h.frames(1);
    EXPECT_FLOAT_EQ(turned(start, spinner->rotation()), 90);
    h.shootIfAsked("loading");

    // The classic layer keeps running while the GPU stage is stopped in the background.
    h.background();
    float before = spinner->rotation();
    h.advance(0.3);  // with the frame of leaving: 19 frames, three whole steps
    EXPECT_FALSE(h.app().gpuRunning());
    EXPECT_FLOAT_EQ(turned(before, spinner->rotation()), 135);
    h.foreground();

    h.main().hideLoading();
    float hidden = spinner->rotation();
    h.advance(0.5);
    EXPECT_EQ(spinner->rotation(), hidden) << "it rests while hidden";
}

TEST(PopLoadingTest, TouchesPassThroughToTheGameBehind) {
    GameHarness h;
    h.settleTitle();
    h.tap(240, 300);  // the start tap: the overlay is up during the wait for the kitchen
    ASSERT_TRUE(h.get("Main/PopLoading").visible());
    auto* on = &h.get("Game/Intro/onSoundBtn");
    ASSERT_TRUE(on->visible());
    h.tap(on->x() + on->width() / 2, on->y() + on->height() / 2);
    EXPECT_FALSE(on->visible()) << "the sound switch still works while the overlay is up";
    EXPECT_TRUE(h.get("Game/Intro/offSoundBtn").visible());
}
