// Boots the whole game headless on the simulated clock with recording fakes of the platform and a fixed
// seed, and drives it the way a child does: taps, drags, holds, the back key, leaving and returning.
// At the first failure of a test it prints the display tree of both layers, once (see DisplayPath::dump).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/display/Geometry.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/app/GameApp.h"
#include "platform/fake/FakeServices.h"

class Game;
class InGame;
class Main;

class GameHarness {
public:
    // Log entries a harness keeps in memory to read back (the game alone keeps none).
    static constexpr size_t KEPT_LOG_ENTRIES = 1'000'000;
    struct Options {
        std::string lang = "en";                // the fake locale answers "en_US" or "ko_KR"
        std::optional<std::uint64_t> seed = 1;  // none: a fresh seed, as a plain run of the game has
        int width = 480, height = 800;
        bool keepAspect = true;  // letterbox the stage in a window of another shape (off: stretch)
        int contentScale = 0;    // the pictures' scale: 0 from the window, 1 or 2 forced
        int dp = 400;            // the device-services answer to "GetDp"
        bool boot = true;        // run until the title screen is shown (or, with `scene`, the kitchen)
        // Start the kitchen at once at this scene, as --scene does (no logo wait, no title, no choice).
        std::optional<int> scene;
        bool autoplay = false;  // the game plays itself from its expect lines, as --autoplay does
        bool families = false;  // the children's-app setting, as --families
        // The advertising identifier, handed over as soon as the game asks (none: the test delivers it).
        std::optional<std::string> adid = "6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab";
        // The web client the game uses instead of the recording fake (a real one, for loopback tests).
        plat::Http* http = nullptr;
        // Seconds its finger waits after a line; none: a child's beat (AutoPlay::REACTION), 0: the next
        // frame.
        std::optional<double> autoplayReaction;
        // Runs on the fakes before the game starts (files in storage, extension answers).
        std::function<void(plat::FakeServices&)> prepare;
    };

    // Event-log times are rounded to whole milliseconds: two of them differ from the true gap by up to this.
    static constexpr double LOG_TIME_ROUNDING = 1e-3;

    // The sanitizer pass plays the longest tests in a short form (CRUMBELO_SHORT_FORM=1, which its test
    // preset sets): fewer seeds or rounds along the same paths, every path still taken. The plain pass
    // plays them whole.
    static bool shortForm();

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    eng::Application& app() { return _game->app(); }
    Main& main() { return _game->main(); }
    Game& game();
    InGame& inGame();
    plat::FakeServices& fakes() { return *_fakes; }

    // Game time in seconds.
    double now() { return app().time(); }
    void advance(double seconds);
    void frames(int n);
    // Runs frames until the condition holds or `limit` seconds passed; answers whether it held.
    bool advanceUntil(const std::function<bool()>& condition, double limit = 10);

    // Touches in stage units (480 x 800). tap = began, one frame, ended.
    void touch(int id, eng::TouchPhase phase, float x, float y);
    void tap(float x, float y, int id = 0);
    void drag(const std::vector<eng::Point>& path, int id = 0);
    void hold(float x, float y, int frames, int id = 0);
    // Gestures on objects, as a child's finger makes them (a move every frame, real seconds of game time).
    // The object is looked up with get(), so a missing one fails the test with the tree.
    void tapOn(const std::string& path, int id = 0);
    void tapOn(eng::DisplayObject* object, int id = 0);
    // Press at `from`, move in a straight line a step every frame for `seconds`, lift at `to`.
    void drag(eng::Point from, eng::Point to, double seconds, int id = 0);
    // Press at the first point, move along the polyline through the others (evenly by length, a step
    // every frame) for `seconds`, lift at the last point.
    void stroke(const std::vector<eng::Point>& points, double seconds, int id = 0);
    // Press the object's centre, keep the finger there for `seconds`, lift.
    void hold(const std::string& path, double seconds, int id = 0);
    // Takes the tool (pressed at its centre), carries it to the target and circles inside the target's
    // bounds, one move event per frame, `moves` moves in all; then lifts.
    void stir(const std::string& toolPath, const std::string& targetPath, int moves, int id = 0);
    // Centre of an object's global bounds in stage units (classic-layer objects are converted).
    eng::Point centreOf(const std::string& path);
    eng::Point centreOf(eng::DisplayObject* object);

    void back();
    void background();
    void foreground();

    // From the title (or earlier) to the kitchen's scene 0: taps the title and waits.
    void goToKitchen();
    // Waits until the title takes its start tap: nothing covers it (the version check may hold the game for
    // a moment) and the game takes touches. Fails the test when that does not come within 5 s.
    void settleTitle();

    // Saves what is on screen as <name>.png when CRUMBELO_SHOT_DIR names a folder (for looking at it by eye).
    // Frames are drawn only when read: this draws its own; app().setCaptureFrames(true) or requestDraw()
    // make frames drawn for a test that reads pixels or draw calls.
    void shootIfAsked(const std::string& name);

    // Objects by name path from the GPU stage ("Game/InGame/ChoiceObj/menu1") or the classic layer.
    template <class T = eng::DisplayObject>
    T* find(const std::string& path) {
        return dynamic_cast<T*>(app().stage().find(path));
    }
    template <class T = eng::DisplayObject>
    T* findClassic(const std::string& path) {
        return dynamic_cast<T*>(app().classicStage().find(path));
    }
    // The one object at this path on the GPU stage or the classic layer, of type T. Each segment names a
    // direct child or, when no child has that name, the one object of that name anywhere below (see
    // DisplayPath). A missing object, a segment naming several (they are listed) or an object of another
    // type fails the test with the tree and throws, so the test stops there instead of crashing.
    template <class T = eng::DisplayObject>
    T& get(const std::string& path) {
        std::string why;
        eng::DisplayObject* o = lookup(path, why);
        T* typed = dynamic_cast<T*>(o);
        if (!typed) lookupFailed(path, o ? "is not of the type the test expects: " + o->describe() : why);
        return *typed;
    }

    std::vector<nlohmann::json> events(const std::string& ev) const;
    const std::vector<nlohmann::json>& events() const;
    // Time of the first entry with this ev (and, optionally, this field value), or -1.
    double firstTime(const std::string& ev, const std::string& field = "",
                     const nlohmann::json& value = {}) const;
    // Entries with this ev from game time t0 on.
    std::vector<nlohmann::json> since(const std::string& ev, double t0) const;
    // How many times the sound of this name was played.
    int countSound(const std::string& name) const;

    // Both layers, visible objects first and hidden subtrees folded.
    std::string dumpTree();

private:
    // Sets `why` when there is not exactly one object at the path.
    eng::DisplayObject* lookup(const std::string& path, std::string& why);
    [[noreturn]] void lookupFailed(const std::string& path, const std::string& why);
    bool onClassicLayer(eng::DisplayObject* object);

    std::unique_ptr<plat::FakeServices> _fakes;
    std::optional<int> _startScene;
    std::unique_ptr<GameApp> _game;
};
