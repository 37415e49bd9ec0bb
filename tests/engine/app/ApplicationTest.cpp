// The frame loop headless: touch routing between the layers, scripted input, desktop input (SDL events),
// pausing, screenshots.
#include "engine/app/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <string>
#include <vector>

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
#include "tests/engine/TestApp.h"

using eng::InputEvent;
using eng::TouchPhase;

namespace {
// Runs a whole Application frame by frame and checks what its handlers heard or what was drawn.
// Each test gets a new app, puts quads, handlers or delayed calls on it, feeds it input, steps
// some frames and then reads the recorded results. Input comes in by three roads: inject() in
// stage units, a parsed script keyed to app time, and raw SDL events pushed on SDL's own queue.
// That queue, MainQueue and EventLog are shared by the whole process, so some tests flush or clear
// them first.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        o.width = 240, o.height = 400;  // half size: the stage is stretched 0.5 on both axes
        std::string why;
        // A null app means none could be made, with the reason in `why`. Skipping here in SetUp
        // also keeps the test body from running, so the tests use `app` without a check.
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
    }
    std::unique_ptr<eng::Application> app;
};

// Counts TOUCH events, not the touches inside them. The counter is held by reference, so it must
// outlive the last frame that can reach this object.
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
    // (400, 700) stage units is (200, 350) device pixels, well outside the 100 x 100 popup. The
    // popup still hears this and the lift, because a touch stays with the layer it began on.
    app->inject(InputEvent::touch(0, TouchPhase::Moved, 400, 700));
    app->inject(InputEvent::touch(0, TouchPhase::Ended, 400, 700));
    // (300, 300) stage units is (150, 150) device pixels: past the popup, so the game gets it.
    app->inject(InputEvent::touch(1, TouchPhase::Began, 300, 300));
    // One step delivers all four injected touches, each as its own event: three to the popup, one
    // to the game.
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
    // The lift closes touch 0, so the second half can begin it afresh.
    app->inject(InputEvent::touch(0, TouchPhase::Ended, 10, 10));
    app->step();
    EXPECT_EQ(onGame, 0);
    app->setGpuTouchable(true);
    // Touchability is given back before the pause, so a zero below can only come from the paused
    // stage.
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
    // Ten frames are about 0.167 s, well past the 0.05 s delay. The classic call still counts
    // once, since a delayed call does not repeat.
    app->runFrames(10);
    EXPECT_EQ(gpuCalls, 0);
    EXPECT_EQ(classicCalls, 1);
    app->setGpuRunning(true);
    // Three frames of 1/60 s just make up 0.05 s, so the call must fire on the frame that reaches
    // the delay, not on the one after.
    app->runFrames(3);  // the paused frames did not count: 0.05 s more are needed
    EXPECT_EQ(gpuCalls, 1);
}

TEST_F(ApplicationTest, ScriptedInputArrivesAtItsTimeAndOtherInputGoesToTheHandler) {
    std::vector<std::pair<double, InputEvent::Kind>> heard;
    // Stores the app time with each event, so the test can check when it came as well as in which
    // order.
    app->setInputHandler([&](const InputEvent& e) { heard.emplace_back(app->time(), e.kind); });
    app->setScript(eng::TouchScript::parse("0.5 key back\n1 app background\n1 alert 2\n"));
    app->runFor(0.45);
    EXPECT_TRUE(heard.empty());
    // Brings the app to about 1.45 s, past the last script lines. The two lines at 1 s must keep
    // the order they have in the script.
    app->runFor(1.0);
    ASSERT_EQ(heard.size(), 3u);
    // Scripted input is handed out by frames, so it may be heard up to one frame (1/60 s) from its
    // written time.
    EXPECT_NEAR(heard[0].first, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_EQ(heard[0].second, InputEvent::Kind::KeyBack);
    EXPECT_EQ(heard[1].second, InputEvent::Kind::AppBackground);
    EXPECT_EQ(heard[2].second, InputEvent::Kind::Alert);
}

TEST_F(ApplicationTest, SimulatedClockRunsSixtyFramesPerSecondAndMainQueueDrainsEachFrame) {
    int drained = 0;
    // Posted before the first frame and run by one of the sixty: a queued call is taken off the
    // queue when it runs, so the count stays at 1.
    eng::MainQueue::shared().post([&] { ++drained; });
    app->runFrames(60);
    EXPECT_NEAR(app->time(), 1.0, 1e-9);
    EXPECT_EQ(app->frameCount(), 60u);
    EXPECT_EQ(drained, 1);
}

TEST_F(ApplicationTest, TheFramePollRunsOnceAFrameBeforeTheMainQueue) {
    std::vector<std::string> order;
    app->setFramePoll([&] {
        order.push_back("poll");
        // What a poll finishes and posts runs in the same frame.
        eng::MainQueue::shared().post([&] { order.push_back("queued"); });
    });
    app->runFrames(2);
    // Were the queue drained before the poll, the first frame's call would wait for the second
    // frame and the order would be poll, queued, poll.
    EXPECT_EQ(order, (std::vector<std::string>{"poll", "queued", "poll", "queued"}));
}

TEST_F(ApplicationTest, ScreenshotIsThePngOfTheWindow) {
    app->stage().addChild(std::make_unique<eng::Quad>(480, 800, 0x00FF00));
    app->runFrames(2);
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("crumbelo_engine_shot_" + std::to_string(::getpid()) + ".png"))
                           .string();
    ASSERT_TRUE(app->saveScreenshot(path));
    auto png = eng::Bitmap::load(path);
    ASSERT_TRUE(png);
    // The picture has the window's 240 x 400 pixels, not the stage's 480 x 800 units.
    EXPECT_EQ(png->width(), 240);
    EXPECT_EQ(png->height(), 400);
    // Quad colours are 0xRRGGBB while pixels read back as 0xRRGGBBAA, so opaque green 0x00FF00
    // becomes 0x00FF00FF.
    EXPECT_EQ(png->pixel(120, 200), 0x00FF00FFu);
    std::remove(path.c_str());
}

namespace {
// A copy of one touch made inside the handler, so it can still be checked after the step is over.
struct Heard {
    int id;
    TouchPhase phase;
    float x, y;
};

// Records every touch the GPU stage hears (a full-stage quad catches them all).
std::vector<Heard>& recordTouches(eng::Application& app, std::vector<Heard>& out) {
    auto* all = app.stage().addChild(std::make_unique<eng::Quad>(480, 800));
    // `out` is held by reference and must live as long as frames run. Stationary touches are left
    // out, so a held mouse adds no entries while fingers move.
    all->setHandler(eng::TouchEvent::TOUCH, [&out](eng::Event& e) {
        for (const eng::Touch& t : static_cast<eng::TouchEvent&>(e).touches())
            if (t.phase != TouchPhase::Stationary) out.push_back({t.id, t.phase, t.globalX, t.globalY});
    });
    return out;
}

// SDL_PushEvent copies the event and answers 1 only when it was queued; 0 means an event filter
// dropped it. A failed ASSERT leaves this helper only: the test is marked failed but carries on.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
// The position is in window pixels, as SDL reports the mouse, not in stage units.
void pushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    push(e);
}
void pushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    push(e);
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixels of the
// mouse events.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    push(e);
}
// `repeat` marks the key-downs a system sends while a key is held.
void pushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    push(e);
}
// For events where the type alone says everything, such as quit and the app lifecycle.
void pushType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    push(e);
}
}  // namespace

// The mouse is touch 0 in stage units (the window is half size: pixels count double).
TEST_F(ApplicationTest, TheMouseIsTouchZeroWithItsPhases) {
    std::vector<Heard> heard;
    recordTouches(*app, heard);
    // Drops what SDL queued by itself, for example while opening the window, so only the events
    // pushed below are heard.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pushMouseMotion(10, 10);  // no button: a hover
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 60);
    pushMouseMotion(70, 80);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 70, 80, SDL_BUTTON_RIGHT);  // other buttons are not touches
    pushMouseButton(SDL_MOUSEBUTTONUP, 90, 100);
    pushMouseButton(SDL_MOUSEBUTTONUP, 90, 100);  // an up without a down goes nowhere
    app->step();
    // Six events go in and four touches come out: the right button's press and the second release
    // leave no entry.
    ASSERT_EQ(heard.size(), 4u);
    const std::vector<TouchPhase> phases = {TouchPhase::Hover, TouchPhase::Began, TouchPhase::Moved,
                                            TouchPhase::Ended};
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].id, 0);
        EXPECT_EQ(heard[i].phase, phases[i]) << "event " << i;
    }
    // Window pixels times two: the press at (50, 60) is heard at (100, 120) and the release at
    // (90, 100) at (180, 200).
    EXPECT_FLOAT_EQ(heard[1].x, 100);
    EXPECT_FLOAT_EQ(heard[1].y, 120);
    EXPECT_FLOAT_EQ(heard[3].x, 180);
    EXPECT_FLOAT_EQ(heard[3].y, 200);
}

// Fingers are numbered from 1 (0 is the mouse), the smallest free number first, over the whole window.
TEST_F(ApplicationTest, FingersGetTheSmallestFreeNumberFromOne) {
    std::vector<Heard> heard;
    recordTouches(*app, heard);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The mouse stays down for the whole test, which shows that fingers never take its number 0.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Finger 700 gets number 1 and finger 900 gets 2. SDL's own ids are arbitrary and do not reach
    // the handlers.
    pushFinger(SDL_FINGERDOWN, 700, 0.5f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 900, 0.1f, 0.1f);
    pushFinger(SDL_FINGERMOTION, 700, 0.75f, 0.5f);
    // Frees number 1 while number 2 is still held, so the next finger must get 1 and not 3.
    pushFinger(SDL_FINGERUP, 700, 0.75f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 555, 0.2f, 0.2f);      // takes the number finger 700 left free
    pushFinger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f);  // never went down
    app->step();
    std::vector<std::pair<int, TouchPhase>> got;
    for (const Heard& h : heard) got.emplace_back(h.id, h.phase);
    const std::vector<std::pair<int, TouchPhase>> want = {{0, TouchPhase::Began}, {1, TouchPhase::Began},
                                                          {2, TouchPhase::Began}, {1, TouchPhase::Moved},
                                                          {1, TouchPhase::Ended}, {1, TouchPhase::Began}};
    // Compared before the size check, so a mismatch prints both full lists.
    EXPECT_EQ(got, want);
    ASSERT_EQ(heard.size(), want.size());
    // Fractions of the 480 x 800 stage: (0.5, 0.25) is (240, 200), and the move to (0.75, 0.5) is
    // (360, 400).
    EXPECT_FLOAT_EQ(heard[1].x, 240);
    EXPECT_FLOAT_EQ(heard[1].y, 200);
    EXPECT_FLOAT_EQ(heard[3].x, 360);
    EXPECT_FLOAT_EQ(heard[3].y, 400);
}

TEST_F(ApplicationTest, DesktopKeysLifecycleAndQuitReachTheInputHandler) {
    std::vector<InputEvent::Kind> heard;
    app->setInputHandler([&](const InputEvent& e) { heard.push_back(e.kind); });
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_ESCAPE, true);  // a held key repeats: one back only
    // Escape and the system's back key both count as back, and the space bar is not passed on at
    // all.
    pushKey(SDLK_AC_BACK);
    pushKey(SDLK_SPACE);
    pushType(SDL_APP_WILLENTERBACKGROUND);
    pushType(SDL_APP_WILLENTERBACKGROUND);  // already in the background
    pushType(SDL_APP_DIDENTERFOREGROUND);
    app->step();
    using K = InputEvent::Kind;
    // Seven events leave four: the repeated escape, the space bar and the second background notice
    // are dropped.
    EXPECT_EQ(heard, (std::vector<K>{K::KeyBack, K::KeyBack, K::AppBackground, K::AppForeground}));
    EXPECT_FALSE(app->quitRequested());
    // A quit does two things: the handler hears it and quitRequested() turns true. The earlier
    // check shows that no other key or lifecycle event sets it.
    pushType(SDL_QUIT);
    app->step();
    EXPECT_EQ(heard.back(), K::Quit);
    EXPECT_TRUE(app->quitRequested());
}

// Going to the background ends the touches held on both layers.
TEST_F(ApplicationTest, GoingToTheBackgroundEndsHeldTouches) {
    std::vector<Heard> heard;
    recordTouches(*app, heard);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    // The press gets a frame of its own, so the touch is already held when the background event
    // arrives.
    app->step();
    pushType(SDL_APP_WILLENTERBACKGROUND);
    app->step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].phase, TouchPhase::Ended);
}

TEST_F(ApplicationTest, DelaysStartedByATouchCountFromTheTouchOnEveryJuggler) {
    // A juggler advanced from a classic-layer frame handler, as the game's own timers are.
    eng::Juggler timers;
    // Gives `timers` the same passed time as the frame, but from inside an event handler, so it is
    // advanced at another point of the frame than the app's own two jugglers.
    app->classicStage().setHandler(eng::Event::ENTER_FRAME, [&](eng::Event& e) {
        timers.advance(static_cast<eng::EnterFrameEvent&>(e).passedTime);
    });
    auto* target = app->stage().addChild(std::make_unique<eng::Quad>(480, 800));
    // One juggler under test; -1 means the touch or the delayed call has not come yet.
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
        // Only the Began starts the delays. Later events for the touch, which stays held, must not
        // start them again.
        if (!touch) return;
        for (Case& c : cases) {
            c.touchedAt = app->time();
            // Holds a reference into `cases`, so the vector must not grow or be copied over once
            // the touch has been handled.
            c.juggler->delayedCall(0.5, [&c, this] { c.firedAt = app->time(); });
        }
    });
    // Lets every juggler run for a while first, so a delay counted from the juggler's start
    // instead of from the touch would show.
    app->runFor(7.5);
    app->inject(InputEvent::touch(0, TouchPhase::Began, 10, 10));
    app->runFor(1.0);
    for (const Case& c : cases) {
        // The touch is injected at 7.5 s and handled in the next frame, whose time is already 1/60
        // s further.
        EXPECT_NEAR(c.touchedAt, 7.5 + 1.0 / 60, 1e-6) << c.name;
        // 0.5 s is exactly 30 frames. A juggler advanced on the wrong side of the touch would be
        // off by a whole frame, about 0.0167 s, far more than the tolerance.
        EXPECT_NEAR(c.firedAt - c.touchedAt, 0.5, 1e-6) << c.name;
    }
    // Delays started inside an advance (a call that schedules the next) are not pushed a frame late.
    double first = -1, second = -1;
    app->juggler().delayedCall(0.25, [&] {
        first = app->time();
        app->juggler().delayedCall(0.25, [&] { second = app->time(); });
    });
    app->runFor(1.0);
    // 0.25 s is 15 frames; one frame too many would give about 0.267 s.
    EXPECT_NEAR(second - first, 0.25, 1e-6);
}

TEST_F(ApplicationTest, HeadlessFramesAreDrawnOnlyWhenSomethingReadsThem) {
    app->stage().addChild(std::make_unique<eng::Quad>(480, 800, 0x00FF00));
    app->runFrames(3);
    EXPECT_FALSE(app->drewLastFrame());
    // With nothing drawn or captured there is no picture to read, so lastFrame() is empty and not
    // a stale one.
    EXPECT_TRUE(app->lastFrame().empty());
    app->requestDraw();  // the coming frame only
    app->step();
    EXPECT_TRUE(app->drewLastFrame());
    // The stage holds a single quad, which makes one draw call.
    EXPECT_EQ(app->renderer().lastFrameDrawCalls(), 1);
    // The request was used up by the frame before, so this one is not drawn.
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
    // Capturing goes off first, so the draws checked below can only come from the draw-every-frame
    // switch.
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
        // The two lookups must differ: asking for Ended must not find a cancelled touch, while
        // asking without a phase finds it with `cancelled` set. A button that acts on release
        // therefore does nothing when the app leaves.
        if (te.getTouch(button, TouchPhase::Ended)) ++released;
        if (const auto* t = te.getTouch(button); t && t->cancelled) ++cancelled;
    });
    // The finger lifts at 0.3 s, while the app is in the background and the touch has already been
    // cancelled at 0.2 s.
    app->setScript(
        eng::TouchScript::parse("0.1 touch 0 began 10 10\n0.2 app background\n"
                                "0.3 touch 0 ended 10 10\n0.4 app foreground\n"));
    app->runFor(0.5);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(released, 0);  // neither at the cancel nor at the late lift
}

TEST_F(ApplicationTest, ScriptShotsWriteThatFrameAndWaitsAreLogged) {
    auto* box = app->stage().addChild(std::make_unique<eng::Quad>(480, 800, 0xFF0000));
    // The colour changes at 0.5 s, between the shots at 0.25 s and 0.75 s, so each picture shows
    // which moment it was taken: a.png red, the other blue.
    app->juggler().delayedCall(0.5, [box] { box->setColor(0x0000FF); });
    const std::string dir =
        std::filesystem::temp_directory_path().string() + "/crumbelo_shots_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // The space in the second name checks that a shot's path runs to the end of its line. The last
    // path lies in a folder that does not exist, so that shot has to fail.
    app->setScript(eng::TouchScript::parse("0.25 shot " + dir + "/a.png\n0.75 shot " + dir +
                                           "/b b.png\n0.8 wait\n1 shot /nonexistent/c.png\n"));
    // The log is shared by the process; old entries would spoil the count of waits.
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
    // Asking to quit first lets run() return with its exit code. The failed shot came from the
    // frames already run, and emptying the script does not make the app forget it.
    app->quit();
    EXPECT_EQ(app->run(), 1);  // the shot that could not be written fails the run
}

namespace {
// The window id stays 0; the desktop round below expects such events to be taken all the same.
void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    push(e);
}
}  // namespace

// On a desktop the window tells the lifecycle: minimised or unfocused is the background, restored or
// focused again the foreground, each change once. Headless runs take theirs from the script only.
TEST(ApplicationWindowTest, TheWindowTellsBackgroundAndForegroundExceptHeadless) {
    using K = InputEvent::Kind;
    // The same events go to both kinds of app, so the only difference in what is heard comes from
    // the headless option.
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "desktop");
        eng::AppOptions o;
        o.headless = headless;
        o.width = 48, o.height = 80;
        // Declared inside the loop, so the desktop app is gone before the headless one is made.
        std::unique_ptr<eng::Application> app;
        std::string why;
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
        std::vector<K> heard;
        app->setInputHandler([&](const InputEvent& e) { heard.push_back(e.kind); });
        // One frame lets the app deal with the events of its own opening; the flush then drops
        // what is left, and `heard` gets only the pushed changes.
        app->step();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // already in the background
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        app->step();
        if (headless)
            EXPECT_TRUE(heard.empty());
        else
            EXPECT_EQ(heard, (std::vector<K>{K::AppBackground, K::AppForeground, K::AppBackground,
                                             K::AppForeground}));
    }
}
