// Owns the window, the SDL renderer, the two layers (GPU stage in 480 x 800 stage units, stretched over
// the whole window or letterboxed in it; the classic layer in device pixels of the stage's rectangle
// above it, getting touches first; below both, a backdrop in window pixels for the bars), the shared
// juggler and the clock, and runs the frame loop:
// events + scripted input -> touches (classic first) -> MainQueue::drain -> juggler advance ->
// ENTER_FRAME broadcast -> render both layers -> present.
// Headless, a frame is drawn only when something will read it (a capture, a screenshot, a requested
// draw) and the GPU queue is waited for every few frames, so long runs stay fast and flat in memory.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/app/Clock.h"
#include "engine/app/StageView.h"
#include "engine/display/Stage.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptStream.h"
#include "engine/input/TouchProcessor.h"
#include "engine/input/TouchScript.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Graphics;
class Renderer;

struct AppOptions {
    bool headless = false;          // offscreen video driver, hidden window, simulated clock
    int width = 480, height = 800;  // window size in device pixels (--size WxH)
    // Open the window at the largest size of the stage's shape that fits the screen's usable area
    // (windows only; width x height is then only the size to fall back on).
    bool fitScreen = false;
    // Keep the stage's shape: letterbox it in a window of another shape (the desktop's way). Off, the
    // stage is stretched over the whole window, as on the phone.
    bool keepAspect = true;
    // The pictures' scale: 0 chooses it from the window (StageView::contentScale), 1 or 2 forces it.
    int contentScale = 0;
    double seconds = -1;          // run this much game time, then stop (< 0: until quit)
    std::string screenshotPath;   // write the last frame (both layers) as PNG at the end of run()
    std::string touchScriptPath;  // timed input, see TouchScript; "-": lines on standard input (ScriptStream)
    std::string title = "Crumbelo";
    bool forceSoftware = false;  // use the software renderer (tests of the fallback)
    // A window on the simulated clock, as headless runs are: every frame is 1/60 s of play whatever it
    // costs (a benchmark that plays a long stretch in a slow window without the game running ahead).
    bool simulatedClock = false;
};

class Application {
public:
    static constexpr float STAGE_WIDTH = 480, STAGE_HEIGHT = 800;

    // Creates window and renderer; throws std::runtime_error with the reason when that fails.
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();  // the live application or nullptr

    Stage& stage() { return *_stage; }           // GPU stage, stage units
    Stage& classicStage() { return *_classic; }  // device pixels of the stage's rectangle
    // Below the stage, in window pixels: what fills the letterbox bars. Never touched.
    Stage& backdrop() { return *_backdrop; }
    // Called after the window changed size (the view, the classic layer and the backdrop follow it).
    void setViewChangedHandler(std::function<void()> handler) { _viewChanged = std::move(handler); }
    // The shared juggler (Juggler::main()); advanced only while the GPU stage runs.
    Juggler& juggler();
    // A juggler for the classic layer and platform timing; advanced every frame, even while the GPU
    // stage is paused.
    Juggler& classicJuggler() { return *_classicJuggler; }
    Graphics& graphics() { return *_graphics; }
    Renderer& renderer() { return *_renderer; }
    Clock& clock() { return *_clock; }
    const AppOptions& options() const { return _options; }
    int windowWidth() const { return _winW; }
    int windowHeight() const { return _winH; }
    // Where the stage lies in the window; the classic layer covers the same rectangle.
    const StageView& view() const { return _view; }
    int viewWidth() const { return int(_view.area().width); }
    int viewHeight() const { return int(_view.area().height); }
    // Device pixels per stage unit, per axis.
    float scaleX() const { return _view.scaleX(); }
    float scaleY() const { return _view.scaleY(); }
    // The pictures' scale chosen when the window opened (1 or 2), before any texture existed.
    int contentScale() const { return _contentScale; }

    // Non-touch input (back key, lifecycle, alert answers, quit) goes here.
    void setInputHandler(std::function<void(const InputEvent&)> handler) {
        _inputHandler = std::move(handler);
    }
    // Runs once every frame just before the main-thread queue, for services that must be polled (a web
    // client driving its transfers); what it finishes runs in that frame.
    void setFramePoll(std::function<void()> poll) { _framePoll = std::move(poll); }
    // Touch script entries to feed at their times (replaces any loaded from options).
    void setScript(std::vector<ScriptedInput> script);

    // Runs frames until quit() or the options' seconds (headless with a script on standard input and no
    // seconds: until the input ended and its last time is reached); writes the screenshot; answers the
    // exit status (1 when a screenshot or a script's shot could not be written or the input was bad).
    int run();
    void step();  // one frame
    void runFrames(int n);
    void runFor(double seconds);  // frames until time() advanced by seconds
    // Queues input for the next frame's dispatch.
    void inject(const InputEvent& event);
    double time() const { return _clock->now(); }
    std::uint64_t frameCount() const { return _frameCount; }
    void quit() { _quit = true; }
    bool quitRequested() const { return _quit; }

    // Paused GPU stage: neither advanced (juggler, enter-frame) nor drawn (Android stops the engine in the
    // background). The classic layer keeps running.
    void setGpuRunning(bool running);
    bool gpuRunning() const { return _gpuRunning; }
    void setGpuTouchable(bool touchable) { _gpuTouchable = touchable; }
    bool gpuTouchable() const { return _gpuTouchable; }

    // The last rendered frame, both layers, window size (empty before the first frame).
    const Bitmap& lastFrame() const { return _lastFrame; }
    // Keep a copy of every frame for lastFrame() (automatic when a screenshot path is set). Capturing
    // frames draws every frame, also headless.
    void setCaptureFrames(bool on) { _captureFrames = on; }
    // Draws the current state (both layers, nothing advances) and writes it as PNG; logs a `frame` line
    // with that frame's draw calls and textures.
    bool saveScreenshot(const std::string& path);

    // Headless runs draw a frame only on demand; these make them draw every frame (a benchmark of the
    // frame cost) or the coming one (a test that reads the draw-call count of that frame).
    void setDrawEveryFrame(bool on) { _drawEveryFrame = on; }
    bool drawsEveryFrame() const { return _drawEveryFrame; }
    void requestDraw() { _drawRequested = true; }
    // Heap allocations the last step() made (its drawing included when it drew); -1 where the build
    // does not count them (sanitizers). Steady frames make none.
    long long lastFrameAllocations() const { return _lastFrameAllocations; }
    // Whether the last step() drew (always true in a window).
    bool drewLastFrame() const { return _drewLastFrame; }

private:
    void pollSdlEvents();
    void handleSdlEvent(const SDL_Event& e);
    void feedScript();
    void addScript(std::vector<ScriptedInput> entries);
    bool pullStream();   // false: the stream's input was bad (reported)
    void answerWaits();  // logs the script's waits not yet fed: the game has reached them
    void takeShots();
    bool shotComing() const;  // a script shot falls due within WARM_DRAW_SECONDS
    static constexpr double WARM_DRAW_SECONDS = 1.0;
    void logFrame();
    void dispatchInput(const InputEvent& e);
    void dispatchTouch(const InputEvent& e);
    void render();
    void drawLayers();        // one pass over the three layers (render may draw the frame twice)
    PixelSize placeWindow();  // answers the size it asked for
    void updateView();
    bool wantsDraw() const;
    void boundGpuQueue();

    AppOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Graphics> _graphics;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Juggler> _classicJuggler;
    std::map<long long, int> _fingerIds;  // SDL finger id -> touch id (1, 2, ...; the mouse is 0)
    bool _inBackground = false;
    std::unique_ptr<Stage> _stage, _classic, _backdrop;
    StageView _view;
    int _contentScale = 1;
    std::function<void()> _viewChanged;
    std::unique_ptr<TouchProcessor> _stageTouches, _classicTouches;
    std::function<void(const InputEvent&)> _inputHandler;
    std::function<void()> _framePoll;
    std::vector<ScriptedInput> _script;
    size_t _scriptPos = 0;
    std::unique_ptr<ScriptStream> _stream;
    std::vector<std::string> _pendingShots;  // `shot` lines due this frame
    bool _writeFailed = false;
    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _dispatching;               // this frame's input, taken from _pending
    std::vector<std::pair<int, bool>> _touchOnClassic;  // held touch id, owned by the classic layer
    int _winW, _winH;
    std::uint64_t _frameCount = 0;
    bool _quit = false, _gpuRunning = true, _gpuTouchable = true, _captureFrames = false;
    bool _mouseDown = false;
    bool _drawEveryFrame = false, _drawRequested = false, _drewLastFrame = false;
    int _framesUnfinished = 0;
    bool _presentWaits = false;  // a window on a real display, presented with vsync
    long long _lastFrameAllocations = -1;
    double _nextPreserve = 1.0;  // game time of the next copy of changed render targets  // headless frames
                                 // since the GPU was last waited for
    Bitmap _lastFrame;
};

}  // namespace eng
