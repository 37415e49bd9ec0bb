// The frame loop headless: touch routing between the layers, scripted input, pausing, screenshots.
#include "engine/app/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/app/EventLog.h"
#include "engine/app/MainQueue.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

using eng::InputEvent;
using eng::TouchPhase;

namespace {
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        o.width = 240, o.height = 400;  // half size: the stage is stretched 0.5 on both axes
        try {
            app = std::make_unique<eng::Application>(o);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no video: " << e.what();
        }
    }
    std::unique_ptr<eng::Application> app;
};

int touchesOn(eng::DisplayObject* o, int& counter) {
    o->setHandler(eng::TouchEvent::TOUCH, [&counter](eng::Event&) { ++counter; });
    return 0;
}
}  // namespace

TEST_F(ApplicationTest, ClassicLayerGetsTouchesFirstAndKeepsThem) {
    auto* game = app->stage().addChild(std::make_unique<eng::Quad>(480, 800));
    auto* popup = app->classicStage().addChild(std::make_unique<eng::Quad>(100, 100));  // device pixels
    int onGame = 0, onPopup = 0;
    touchesOn(game, onGame);
    touchesOn(popup, onPopup);
    // (100, 100) stage units is (50, 50) device pixels: on the popup.
    app->inject(InputEvent::touch(0, TouchPhase::Began, 100, 100));
    app->inject(InputEvent::touch(0, TouchPhase::Moved, 400, 700));
    app->inject(InputEvent::touch(0, TouchPhase::Ended, 400, 700));
    // (300, 300) stage units is (150, 150) device pixels: past the popup, so the game gets it.
    app->inject(InputEvent::touch(1, TouchPhase::Began, 300, 300));
    app->step();
    EXPECT_EQ(onPopup, 3);
    EXPECT_EQ(onGame, 1);
}

TEST_F(ApplicationTest, UntouchableGameOrPausedGpuStageGetsNoTouches) {
    auto* game = app->stage().addChild(std::make_unique<eng::Quad>(480, 800));
    int onGame = 0;
    touchesOn(game, onGame);
    app->setGpuTouchable(false);
    app->inject(InputEvent::touch(0, TouchPhase::Began, 10, 10));
    app->inject(InputEvent::touch(0, TouchPhase::Ended, 10, 10));
    app->step();
    EXPECT_EQ(onGame, 0);
    app->setGpuTouchable(true);
    app->setGpuRunning(false);
    app->inject(InputEvent::touch(0, TouchPhase::Began, 10, 10));
    app->step();
    EXPECT_EQ(onGame, 0);
}

TEST_F(ApplicationTest, PausedGpuStageDoesNotAdvanceButTheClassicJugglerDoes) {
    int gpuCalls = 0, classicCalls = 0;
    app->juggler().delayedCall(0.05, [&] { ++gpuCalls; });
    app->classicJuggler().delayedCall(0.05, [&] { ++classicCalls; });
    app->setGpuRunning(false);
    app->runFrames(10);
    EXPECT_EQ(gpuCalls, 0);
    EXPECT_EQ(classicCalls, 1);
    app->setGpuRunning(true);
    app->runFrames(3);  // the paused frames did not count: 0.05 s more are needed
    EXPECT_EQ(gpuCalls, 1);
}

TEST_F(ApplicationTest, ScriptedInputArrivesAtItsTimeAndOtherInputGoesToTheHandler) {
    std::vector<std::pair<double, InputEvent::Kind>> heard;
    app->setInputHandler([&](const InputEvent& e) { heard.emplace_back(app->time(), e.kind); });
    app->setScript(eng::TouchScript::parse("0.5 key back\n1 app background\n1 alert 2\n"));
    app->runFor(0.45);
    EXPECT_TRUE(heard.empty());
    app->runFor(1.0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0].first, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_EQ(heard[0].second, InputEvent::Kind::KeyBack);
    EXPECT_EQ(heard[1].second, InputEvent::Kind::AppBackground);
    EXPECT_EQ(heard[2].second, InputEvent::Kind::Alert);
}

TEST_F(ApplicationTest, SimulatedClockRunsSixtyFramesPerSecondAndMainQueueDrainsEachFrame) {
    int drained = 0;
    eng::MainQueue::shared().post([&] { ++drained; });
    app->runFrames(60);
    EXPECT_NEAR(app->time(), 1.0, 1e-9);
    EXPECT_EQ(app->frameCount(), 60u);
    EXPECT_EQ(drained, 1);
}

TEST_F(ApplicationTest, ScreenshotIsThePngOfTheWindow) {
    app->stage().addChild(std::make_unique<eng::Quad>(480, 800, 0x00FF00));
    app->runFrames(2);
    std::string path = (std::filesystem::temp_directory_path() /
                        ("crumbelo_engine_shot_" + std::to_string(::getpid()) + ".png"))
                           .string();
    ASSERT_TRUE(app->saveScreenshot(path));
    auto png = eng::Bitmap::load(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 240);
    EXPECT_EQ(png->height(), 400);
    EXPECT_EQ(png->pixel(120, 200), 0x00FF00FFu);
    std::remove(path.c_str());
}

TEST_F(ApplicationTest, DelaysStartedByATouchCountFromTheTouchOnEveryJuggler) {
    // A juggler advanced from a classic-layer frame handler, as the game's own timers are.
    eng::Juggler timers;
    app->classicStage().setHandler(eng::Event::ENTER_FRAME, [&](eng::Event& e) {
        timers.advance(static_cast<eng::EnterFrameEvent&>(e).passedTime);
    });
    auto* target = app->stage().addChild(std::make_unique<eng::Quad>(480, 800));
    struct Case {
        const char* name;
        eng::Juggler* juggler;
        double touchedAt = -1, firedAt = -1;
    };
    std::vector<Case> cases = {{"shared juggler", &app->juggler()},
                               {"classic juggler", &app->classicJuggler()},
                               {"timers", &timers}};
    target->setHandler(eng::TouchEvent::TOUCH, [&](eng::Event& e) {
        auto* touch = static_cast<eng::TouchEvent&>(e).getTouch(target, TouchPhase::Began);
        if (!touch) return;
        for (Case& c : cases) {
            c.touchedAt = app->time();
            c.juggler->delayedCall(0.5, [&c, this] { c.firedAt = app->time(); });
        }
    });
    app->runFor(7.5);
    app->inject(InputEvent::touch(0, TouchPhase::Began, 10, 10));
    app->runFor(1.0);
    for (const Case& c : cases) {
        EXPECT_NEAR(c.touchedAt, 7.5 + 1.0 / 60, 1e-6) << c.name;
        EXPECT_NEAR(c.firedAt - c.touchedAt, 0.5, 1e-6) << c.name;
    }
    // Delays started inside an advance (a call that schedules the next) are not pushed a frame late.
    double first = -1, second = -1;
    app->juggler().delayedCall(0.25, [&] {
        first = app->time();
        app->juggler().delayedCall(0.25, [&] { second = app->time(); });
    });
    app->runFor(1.0);
    EXPECT_NEAR(second - first, 0.25, 1e-6);
}

TEST_F(ApplicationTest, HeadlessFramesAreDrawnOnlyWhenSomethingReadsThem) {
    app->stage().addChild(std::make_unique<eng::Quad>(480, 800, 0x00FF00));
    app->runFrames(3);
    EXPECT_FALSE(app->drewLastFrame());
    EXPECT_TRUE(app->lastFrame().empty());
    app->requestDraw();  // the coming frame only
    app->step();
    EXPECT_TRUE(app->drewLastFrame());
    EXPECT_EQ(app->renderer().lastFrameDrawCalls(), 1);
    app->step();
    EXPECT_FALSE(app->drewLastFrame());
    // A screenshot draws for itself and leaves the frames undrawn after it.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("crumbelo_engine_ondemand_" + std::to_string(::getpid()) + ".png"))
                           .string();
    ASSERT_TRUE(app->saveScreenshot(path));
    std::remove(path.c_str());
    app->step();
    EXPECT_FALSE(app->drewLastFrame());
    app->setCaptureFrames(true);  // a test that reads every frame gets every frame
    app->runFrames(2);
    EXPECT_TRUE(app->drewLastFrame());
    EXPECT_EQ(app->lastFrame().pixel(10, 10), 0x00FF00FFu);
    app->setCaptureFrames(false);
    app->setDrawEveryFrame(true);
    app->runFrames(2);
    EXPECT_TRUE(app->drewLastFrame());
}

TEST_F(ApplicationTest, ATouchHeldWhenTheAppLeavesIsCancelledNotReleased) {
    auto* button = app->stage().addChild(std::make_unique<eng::Quad>(100, 100));
    int released = 0, cancelled = 0;
    button->setHandler(eng::TouchEvent::TOUCH, [&](eng::Event& e) {
        auto& te = static_cast<eng::TouchEvent&>(e);
        if (te.getTouch(button, TouchPhase::Ended)) ++released;
        if (const auto* t = te.getTouch(button); t && t->cancelled) ++cancelled;
    });
    app->setScript(
        eng::TouchScript::parse("0.1 touch 0 began 10 10\n0.2 app background\n"
                                "0.3 touch 0 ended 10 10\n0.4 app foreground\n"));
    app->runFor(0.5);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(released, 0);  // neither at the cancel nor at the late lift
}

TEST_F(ApplicationTest, ScriptShotsWriteThatFrameAndWaitsAreLogged) {
    auto* box = app->stage().addChild(std::make_unique<eng::Quad>(480, 800, 0xFF0000));
    app->juggler().delayedCall(0.5, [box] { box->setColor(0x0000FF); });
    const std::string dir =
        std::filesystem::temp_directory_path().string() + "/crumbelo_shots_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    app->setScript(eng::TouchScript::parse("0.25 shot " + dir + "/a.png\n0.75 shot " + dir +
                                           "/b b.png\n0.8 wait\n1 shot /nonexistent/c.png\n"));
    eng::EventLog::shared().clearEntries();
    app->runFor(1.1);
    auto a = eng::Bitmap::load(dir + "/a.png"), b = eng::Bitmap::load(dir + "/b b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(b->pixel(10, 10), 0x0000FFFFu);
    auto waits = eng::EventLog::shared().entries("wait");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_DOUBLE_EQ(waits[0]["t"].get<double>(), 0.8);
    std::filesystem::remove_all(dir);
    app->setScript({});
    app->quit();
    EXPECT_EQ(app->run(), 1);  // the shot that could not be written fails the run
}
