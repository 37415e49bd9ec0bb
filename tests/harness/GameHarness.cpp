// The test harness: a headless game with fakes, driven by injected input on the simulated clock.
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/app/EventLog.h"
#include "engine/input/InputEvent.h"
#include "game/app/Game.h"
#include "game/app/Main.h"
#include "game/native/ContactMgr.h"
#include "game/screens/InGame.h"
#include "tests/harness/DisplayPath.h"

namespace {
// Builds a GameApp over fake services and plays it from the test: game time passes as the helpers
// here run frames. Gestures come down to touch(), which injects one event and runs one frame,
// while advance() and advanceUntil() let time pass without input. What the game did is read back
// from the shared event log, and objects are found by path on two display layers. Live harnesses
// sit in g_live, where a gtest listener finds the newest to print. Construction order matters:
// fakes first, then the game, then registration and boot.
constexpr double FRAME = 1.0 / 60.0;

// The harnesses alive now (a test may hold two); the newest is the one a failure is about.
std::vector<GameHarness*> g_live;

// Prints the tree of the live harness at the first failure of each test, and only then: later failures
// and later harnesses of the same test add nothing to read.
class DumpAtFirstFailure : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { _dumped = false; }
    // With no harness alive the flag stays unset, so a later failure in the same test can still
    // print once a harness exists.
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || _dumped || g_live.empty()) return;
        _dumped = true;
        std::fprintf(stderr, "Display tree at the first failure:\n%s\n", g_live.back()->dumpTree().c_str());
    }

private:
    bool _dumped = false;
};

// The harness constructor calls this each time, but one listener serves the whole process; a
// second would print the tree twice.
void listenForFailures() {
    static bool added = false;
    if (added) return;
    added = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new DumpAtFirstFailure);  // gtest owns it
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    // Comes before the setup below and is matched by the call in the destructor. The singletons
    // belong to the process, so building a second harness resets them under the first as well.
    GameApp::resetSingletons();
    // The game keeps no log entries in memory; the harness reads them, so it asks for them (bounded).
    eng::EventLog::shared().keepInMemory(KEPT_LOG_ENTRIES);
    _fakes = std::make_unique<plat::FakeServices>();
    _startScene = options.scene;
    // Any language but "ko" falls back to en_US.
    _fakes->locale.name = options.lang == "ko" ? "ko_KR" : "en_US";
    _fakes->nativeExtensions.context(ContactMgr::EXTENSION_ID).answers["GetDp"] = options.dp;
    // Runs after the locale and GetDp answers, so a test can replace them, but before the web
    // client option and the ad screen size, which are written afterwards.
    if (options.prepare) options.prepare(*_fakes);
    // Swapped in before the game receives services() below. The harness keeps just the pointer and
    // does not delete it, so the client has to outlive the game.
    if (options.http) _fakes->services()->http = options.http;
    {
        // The simulated ad views are laid out on the classic layer, as the game's own services are: the
        // stage's rectangle of the window (a letterboxed window's bars are not the screen's).
        const eng::Rect area =
            eng::StageView::fit(options.width, options.height, eng::Application::STAGE_WIDTH,
                                eng::Application::STAGE_HEIGHT, options.keepAspect)
                .area();
        _fakes->ads.setScreenSize(int(area.width), int(area.height));
    }
    GameOptions go;
    go.app.headless = true;
    go.app.width = options.width;
    go.app.height = options.height;
    go.app.keepAspect = options.keepAspect;
    go.app.contentScale = options.contentScale;
    go.app.seconds = -1;
    go.seed = options.seed;
    go.scene = options.scene;
    go.autoplay = options.autoplay;
    go.families = options.families;
    go.autoplayReaction = options.autoplayReaction;
    _game = std::make_unique<GameApp>(go, _fakes->services());
    if (options.adid) _fakes->advertisingIdentifier.deliver(*options.adid);
    // Listening and registering come before the boot, so a failed boot expectation below already
    // prints this harness's tree.
    listenForFailures();
    g_live.push_back(this);
    // The boot runs frames for up to 5 s of game time until the log shows the wanted entry.
    // firstTime() gives -1 for none, so an entry at time 0 counts. A missed boot is a non-fatal
    // failure and the constructor still returns.
    if (options.boot && options.scene) {
        bool started = advanceUntil([this] { return firstTime("scene", "n", *_startScene) >= 0; }, 5);
        EXPECT_TRUE(started) << "the kitchen never entered scene " << *_startScene;
    } else if (options.boot) {
        bool titled = advanceUntil([this] { return firstTime("screen", "name", "intro") >= 0; }, 5);
        EXPECT_TRUE(titled) << "the title screen never came";
    }
}

GameHarness::~GameHarness() {
    // Leaves the list first, so a failure reported during teardown does not try to print a game
    // that is being destroyed.
    g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
    // The game goes while the fakes it was given are still alive, and before the singletons are
    // reset.
    _game.reset();
    GameApp::resetSingletons();
}

// Reports the failure before throwing, so the listener prints the tree while the harness still
// exists; unwinding the test may destroy it.
Game& GameHarness::game() {
    if (!main().root()) {
        ADD_FAILURE() << "the game's root is not built yet (the logo is still up)";
        throw std::runtime_error("no root yet");
    }
    return *main().root();
}

InGame& GameHarness::inGame() {
    if (!game().inGame()) {
        ADD_FAILURE() << "the kitchen is not built yet";
        throw std::runtime_error("no kitchen yet");
    }
    return *game().inGame();
}

void GameHarness::frames(int n) {
    app().runFrames(n);
}

// Unset, empty and "0" mean the full form; any other value, even "no", asks for the short one.
bool GameHarness::shortForm() {
    const char* v = std::getenv("CRUMBELO_SHORT_FORM");
    return v && *v && std::string(v) != "0";
}

void GameHarness::shootIfAsked(const std::string& name) {
    if (const char* dir = std::getenv("CRUMBELO_SHOT_DIR"))
        app().saveScreenshot(std::string(dir) + "/" + name + ".png");
}

void GameHarness::advance(double seconds) {
    // Whole frames only; a tiny tolerance so 0.5 s is 30 frames, not 31.
    int n = static_cast<int>(seconds / FRAME + 1e-6);
    // The cast drops a partial frame: 0.02 s is 1.2 frames and runs 1, and less than a frame runs
    // none.
    frames(n);
}

// Checks before each frame and once more after the last, so a condition that already holds costs
// no game time and one met by the final frame still counts.
bool GameHarness::advanceUntil(const std::function<bool()>& condition, double limit) {
    int n = static_cast<int>(limit / FRAME);
    for (int i = 0; i < n; ++i) {
        if (condition()) return true;
        frames(1);
    }
    return condition();
}

// The frame after the event lets the game see it before the next one is injected. Each touch
// therefore costs 1/60 s, and a tap two frames.
void GameHarness::touch(int id, eng::TouchPhase phase, float x, float y) {
    app().inject(eng::InputEvent::touch(id, phase, x, y));
    frames(1);
}

void GameHarness::tap(float x, float y, int id) {
    touch(id, eng::TouchPhase::Began, x, y);
    touch(id, eng::TouchPhase::Ended, x, y);
}

// Costs one frame per point and one for the lift: three points take 4 frames. A single point acts
// as a tap.
void GameHarness::drag(const std::vector<eng::Point>& path, int id) {
    if (path.empty()) return;
    touch(id, eng::TouchPhase::Began, path.front().x, path.front().y);
    for (size_t i = 1; i < path.size(); ++i) touch(id, eng::TouchPhase::Moved, path[i].x, path[i].y);
    touch(id, eng::TouchPhase::Ended, path.back().x, path.back().y);
}

// The press has a frame of its own, so the finger is down for n + 1 frames before the lift is
// injected.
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

// firstTime() searches the whole log, so a game already at the title passes the first wait at
// once. For the same reason an older "ingame" entry would satisfy the last wait.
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

// Refers to the log's own list, which grows as frames run; copy it before advancing inside a loop
// over it.
const std::vector<nlohmann::json>& GameHarness::events() const {
    return eng::EventLog::shared().entries();
}

// An empty `field` matches on `ev` alone. An entry without the field is skipped, and a matching
// entry without "t" gives -1, the same as no match.
double GameHarness::firstTime(const std::string& ev, const std::string& field,
                              const nlohmann::json& value) const {
    for (const auto& e : eng::EventLog::shared().entries()) {
        if (e.value("ev", "") != ev) continue;
        if (!field.empty() && (!e.contains(field) || e[field] != value)) continue;
        return e.value("t", -1.0);
    }
    return -1;
}

std::vector<nlohmann::json> GameHarness::since(const std::string& ev, double t0) const {
    std::vector<nlohmann::json> out;
    // The 1e-9 absorbs floating-point noise and is far smaller than LOG_TIME_ROUNDING, so a caller
    // that takes t0 from now() allows for the rounding itself.
    for (const auto& e : events(ev))
        if (e.value("t", -1.0) >= t0 - 1e-9) out.push_back(e);
    return out;
}

int GameHarness::countSound(const std::string& name) const {
    int n = 0;
    for (const auto& e : events("sound")) n += e.value("name", "") == name;
    return n;
}

void GameHarness::settleTitle() {
    bool ready = advanceUntil(
        [this] {
            std::string why;
            // Uses lookup() rather than get(): while the title is still being built a missing
            // object means "not yet", where get() would fail the test.
            eng::DisplayObject* loading = lookup("Main/PopLoading", why);
            return loading && !loading->visible() && app().gpuTouchable();
        },
        5);
    EXPECT_TRUE(ready) << "the title never became touchable";
}

std::string GameHarness::dumpTree() {
    if (!_game) return "(no game)";
    return "GPU stage:\n" + DisplayPath::dump(app().stage()) + "\nClassic layer:\n" +
           DisplayPath::dump(app().classicStage());
}

// Both layers are searched even after a hit, because a path found on both is ambiguous and fails.
// `why` is left untouched on success.
eng::DisplayObject* GameHarness::lookup(const std::string& path, std::string& why) {
    DisplayPath::Resolved onStage = DisplayPath::resolve(app().stage(), path);
    DisplayPath::Resolved onClassic = DisplayPath::resolve(app().classicStage(), path);
    if (onStage.object && onClassic.object) {
        why = "is on both layers: " + DisplayPath::pathOf(onStage.object) + " and " +
              DisplayPath::pathOf(onClassic.object);
        return nullptr;
    }
    if (onStage.object) return onStage.object;
    if (onClassic.object) return onClassic.object;
    auto tell = [](const char* layer, const DisplayPath::Resolved& r) {
        std::string t = std::string(layer) + ": " + r.why;
        for (eng::DisplayObject* m : r.matches) t += "\n      " + DisplayPath::pathOf(m);
        return t;
    };
    why = "not exactly one object\n    " + tell("GPU stage", onStage) + "\n    " +
          tell("classic layer", onClassic);
    return nullptr;
}

void GameHarness::lookupFailed(const std::string& path, const std::string& why) {
    ADD_FAILURE() << "\"" << path << "\": " << why;
    throw std::runtime_error("lookup of \"" + path + "\" failed");
}

// Walks up the parents to the classic root. A null or detached object answers false, so centreOf()
// leaves its coordinates unconverted.
bool GameHarness::onClassicLayer(eng::DisplayObject* object) {
    for (eng::DisplayObject* o = object; o; o = o->parent())
        if (o == &app().classicStage()) return true;
    return false;
}

eng::Point GameHarness::centreOf(eng::DisplayObject* object) {
    eng::Point c = object->bounds(nullptr).centre();
    if (onClassicLayer(object)) c = app().view().classicToStage(c);
    return c;
}

eng::Point GameHarness::centreOf(const std::string& path) {
    return centreOf(&get(path));
}

void GameHarness::tapOn(const std::string& path, int id) {
    eng::Point c = centreOf(path);
    tap(c.x, c.y, id);
}

void GameHarness::tapOn(eng::DisplayObject* object, int id) {
    // find() answers null for a missing object or one of another type, and that result may be
    // passed straight in here.
    if (!object) {
        ADD_FAILURE() << "tapOn: no object";
        throw std::runtime_error("tapOn: no object");
    }
    eng::Point c = centreOf(object);
    tap(c.x, c.y, id);
}

void GameHarness::drag(eng::Point from, eng::Point to, double seconds, int id) {
    stroke({from, to}, seconds, id);
}

void GameHarness::stroke(const std::vector<eng::Point>& points, double seconds, int id) {
    if (points.empty()) return;
    std::vector<float> at(points.size(), 0.f);  // length along the polyline at each point
    for (size_t i = 1; i < points.size(); ++i)
        at[i] = at[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    // At least one step, so a stroke of 0 s still sends one move, straight to the end. With the
    // press and lift it takes steps + 2 frames.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / FRAME)));
    touch(id, eng::TouchPhase::Began, points.front().x, points.front().y);
    // `seg` is the end index of the current segment and just moves forward, since d grows. For
    // (0,0), (30,0), (30,10) in 4 steps, `at` is 0, 30, 40 and d is 10, 20, 30, 40: the third move
    // lands on the corner, the fourth on the end.
    size_t seg = 1;
    for (int s = 1; s <= steps; ++s) {
        float d = at.back() * static_cast<float>(s) / static_cast<float>(steps);
        while (seg + 1 < points.size() && at[seg] < d) ++seg;
        eng::Point p = points.back();
        if (points.size() > 1) {
            const eng::Point& a = points[seg - 1];
            const eng::Point& b = points[seg];
            float len = at[seg] - at[seg - 1];
            // Two equal points in a row make a segment of no length; taking its end avoids
            // dividing by zero.
            float f = len > 0 ? (d - at[seg - 1]) / len : 1.f;
            p = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        }
        touch(id, eng::TouchPhase::Moved, p.x, p.y);
    }
    touch(id, eng::TouchPhase::Ended, points.back().x, points.back().y);
}

void GameHarness::hold(const std::string& path, double seconds, int id) {
    eng::Point c = centreOf(path);
    touch(id, eng::TouchPhase::Began, c.x, c.y);
    advance(seconds);
    touch(id, eng::TouchPhase::Ended, c.x, c.y);
}

void GameHarness::stir(const std::string& toolPath, const std::string& targetPath, int moves, int id) {
    eng::Point tool = centreOf(toolPath);
    // Both paths are resolved before the press, so a missing object fails the test with no finger
    // left down.
    eng::DisplayObject& target = get(targetPath);
    eng::Rect r = target.bounds(nullptr);
    eng::Point c = centreOf(&target);
    // A fifth of the shorter side: a target of 100 x 60 gives a radius of 12.
    float radius = std::min(r.width, r.height) / 5;
    touch(id, eng::TouchPhase::Began, tool.x, tool.y);
    // The first move, at angle 0, carries the tool to the circle in one jump. Twelve moves take 12
    // frames, or 0.2 s a turn.
    for (int i = 0; i < moves; ++i) {
        // Twelve moves a turn: a brisk stir that stays well inside the target.
        double a = 2 * M_PI * i / 12.0;
        touch(id, eng::TouchPhase::Moved, c.x + radius * static_cast<float>(std::cos(a)),
              c.y + radius * static_cast<float>(std::sin(a)));
    }
    touch(id, eng::TouchPhase::Ended, c.x + radius, c.y);
}
