// The test harness: a headless game with fakes, driven by injected input on the simulated clock.
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/app/EventLog.h"
#include "engine/input/InputEvent.h"
#include "game/app/Game.h"
#include "game/app/Main.h"
#include "game/native/ContactMgr.h"
#include "game/screens/InGame.h"

namespace {
constexpr double FRAME = 1.0 / 60.0;
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    GameApp::resetSingletons();
    _fakes = std::make_unique<plat::FakeServices>();
    _fakes->locale.name = options.lang == "ko" ? "ko_KR" : "en_US";
    _fakes->nativeExtensions.context(ContactMgr::EXTENSION_ID).answers["GetDp"] = options.dp;
    if (options.prepare) options.prepare(*_fakes);
    GameOptions go;
    go.app.headless = true;
    go.app.width = options.width;
    go.app.height = options.height;
    go.app.seconds = -1;
    go.seed = options.seed;
    _game = std::make_unique<GameApp>(go, _fakes->services());
    if (options.boot) {
        bool titled = advanceUntil([this] { return firstTime("screen", "name", "intro") >= 0; }, 5);
        EXPECT_TRUE(titled) << "the title screen never came";
    }
}

GameHarness::~GameHarness() {
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", dumpTree().c_str());
    _game.reset();
    GameApp::resetSingletons();
}

Game& GameHarness::game() {
    return *main().root();
}

InGame& GameHarness::inGame() {
    return *game().inGame();
}

void GameHarness::frames(int n) {
    app().runFrames(n);
}

void GameHarness::shootIfAsked(const std::string& name) {
    if (const char* dir = std::getenv("CRUMBELO_SHOT_DIR"))
        app().saveScreenshot(std::string(dir) + "/" + name + ".png");
}

void GameHarness::advance(double seconds) {
    // Whole frames only; a tiny tolerance so 0.5 s is 30 frames, not 31.
    int n = static_cast<int>(seconds / FRAME + 1e-6);
    frames(n);
}

bool GameHarness::advanceUntil(const std::function<bool()>& condition, double limit) {
    int n = static_cast<int>(limit / FRAME);
    for (int i = 0; i < n; ++i) {
        if (condition()) return true;
        frames(1);
    }
    return condition();
}

void GameHarness::touch(int id, eng::TouchPhase phase, float x, float y) {
    app().inject(eng::InputEvent::touch(id, phase, x, y));
    frames(1);
}

void GameHarness::tap(float x, float y, int id) {
    touch(id, eng::TouchPhase::Began, x, y);
    touch(id, eng::TouchPhase::Ended, x, y);
}

void GameHarness::drag(const std::vector<eng::Point>& path, int id) {
    if (path.empty()) return;
    touch(id, eng::TouchPhase::Began, path.front().x, path.front().y);
    for (size_t i = 1; i < path.size(); ++i) touch(id, eng::TouchPhase::Moved, path[i].x, path[i].y);
    touch(id, eng::TouchPhase::Ended, path.back().x, path.back().y);
}

void GameHarness::hold(float x, float y, int n, int id) {
    touch(id, eng::TouchPhase::Began, x, y);
    frames(n);
    touch(id, eng::TouchPhase::Ended, x, y);
}

void GameHarness::back() {
    app().inject(eng::InputEvent::of(eng::InputEvent::Kind::KeyBack));
    frames(1);
}

void GameHarness::background() {
    app().inject(eng::InputEvent::of(eng::InputEvent::Kind::AppBackground));
    frames(1);
}

void GameHarness::foreground() {
    app().inject(eng::InputEvent::of(eng::InputEvent::Kind::AppForeground));
    frames(1);
}

void GameHarness::goToKitchen() {
    advanceUntil([this] { return firstTime("screen", "name", "intro") >= 0; }, 5);
    advance(0.2);
    tap(240, 400);
    bool inKitchen = advanceUntil([this] { return firstTime("screen", "name", "ingame") >= 0; }, 6);
    EXPECT_TRUE(inKitchen) << "the kitchen never started";
}

std::vector<nlohmann::json> GameHarness::events(const std::string& ev) const {
    return eng::EventLog::shared().entries(ev);
}

const std::vector<nlohmann::json>& GameHarness::events() const {
    return eng::EventLog::shared().entries();
}

double GameHarness::firstTime(const std::string& ev, const std::string& field,
                              const nlohmann::json& value) const {
    for (const auto& e : eng::EventLog::shared().entries()) {
        if (e.value("ev", "") != ev) continue;
        if (!field.empty() && (!e.contains(field) || e[field] != value)) continue;
        return e.value("t", -1.0);
    }
    return -1;
}

std::string GameHarness::dumpTree() {
    return "GPU stage:\n" + app().stage().dumpTree() + "\nClassic layer:\n" + app().classicStage().dumpTree();
}
