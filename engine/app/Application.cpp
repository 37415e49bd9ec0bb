// Window, renderer, layers and the frame loop.
#include "engine/app/Application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/app/AllocationCount.h"
#include "engine/app/EventLog.h"
#include "engine/app/MainQueue.h"
#include "engine/app/Termination.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
Application* liveApp = nullptr;

// Decoded sheets and the software rasteriser's textures are blocks of megabytes that come and go with
// the screens. glibc raises its threshold for mapping a block on its own each time such a block is freed,
// and the ones after it then come from the heap, which keeps their memory when they are freed: with the
// threshold fixed, every block of a megabyte or more is mapped on its own and given back when it is freed.
void giveLargeBlocksBack() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
}  // namespace

Application* Application::instance() {
    return liveApp;
}

Application::Application(AppOptions options) : _options(std::move(options)) {
    if (liveApp) throw std::runtime_error("an Application already exists");
    giveLargeBlocksBack();
    if (_options.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SIGTERM and SIGINT are never SDL's: its handlers would only queue a quit event, which a process that
    // steps frames itself (a test) never reads, so a kill would not end it. The program's own handling
    // (Termination) or the signals' default action ends the process instead.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Choosing a driver turns SDL's own batching off unless it is asked for again.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, _options.forceSoftware ? "software" : "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches and the mouse are told apart here; no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // A window on a desktop may be resized (the stage follows it); it is shown once it has its place.
    const bool place = _options.fitScreen && !_options.headless;
#ifdef __EMSCRIPTEN__
    // A page's canvas keeps the pixels the page asked for (--size: its CSS size times devicePixelRatio);
    // a resizable window would take the CSS size instead, one pixel per CSS pixel.
    const Uint32 resizable = 0;
#else
    const Uint32 resizable = _options.headless ? 0 : SDL_WINDOW_RESIZABLE;
#endif
    Uint32 flags =
        SDL_WINDOW_OPENGL | (_options.headless || place ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | resizable;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.width, _options.height, flags);
    if (!_window && !_options.forceSoftware)
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _options.width, _options.height, flags & ~SDL_WINDOW_OPENGL);
    if (!_window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw std::runtime_error("window could not be created: " + why);
    }
    PixelSize placed{_options.width, _options.height};
    if (place) placed = placeWindow();
    // Vsync paces play on a real display; the offscreen driver has none to wait for, and waiting on its
    // software swap keeps every core busy and the frames slow, so there the loop paces itself.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const bool realDisplay = !videoDriver || std::string(videoDriver) != "offscreen";
    const Uint32 vsync = !_options.headless && realDisplay ? SDL_RENDERER_PRESENTVSYNC : 0;
    _presentWaits = vsync != 0;
    if (!_options.forceSoftware)
        _sdlRenderer =
            SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!_sdlRenderer) {
        if (!_options.forceSoftware) SDL_Log("no GPU renderer (%s); drawing in software", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!_sdlRenderer) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        throw std::runtime_error("renderer could not be created: " + why);
    }
    if (SDL_GetRendererOutputSize(_sdlRenderer, &_winW, &_winH) != 0)
        _winW = _options.width, _winH = _options.height;
    updateView();
    // Chosen once, before any texture exists: pictures drawn at twice the stage's resolution where a
    // stage unit covers 1.5 device pixels or more.
    // A window manager may resize a placed window only later: the scale follows the size asked for.
    const StageView intended =
        place ? StageView::fit(placed.width, placed.height, STAGE_WIDTH, STAGE_HEIGHT, _options.keepAspect)
              : _view;
    _contentScale = _options.contentScale == 1 || _options.contentScale == 2 ? _options.contentScale
                                                                             : intended.contentScale();

    liveApp = this;
    _graphics = std::make_unique<Graphics>(_sdlRenderer);
    _renderer = std::make_unique<Renderer>(_sdlRenderer);
    if (_options.headless || _options.simulatedClock)
        _clock = std::make_unique<SimClock>();
    else
        _clock = std::make_unique<RealClock>();
    _classicJuggler = std::make_unique<Juggler>();
    Juggler::main().clear();  // nothing left over from an earlier application in this process
    MainQueue::shared().clear();
    _stage = std::make_unique<Stage>(STAGE_WIDTH, STAGE_HEIGHT);
    _stage->setName("stage");
    _classic = std::make_unique<Stage>(_view.area().width, _view.area().height);
    _classic->setName("classic");
    _classic->setCatchesEmptyTouches(false);  // empty classic areas let touches through to the GPU stage
    _backdrop = std::make_unique<Stage>(float(_winW), float(_winH));
    _backdrop->setName("backdrop");
    _backdrop->setTouchable(false);
    _stageTouches = std::make_unique<TouchProcessor>(*_stage);
    _classicTouches = std::make_unique<TouchProcessor>(*_classic);
    if (_options.touchScriptPath == "-")
        _stream = std::make_unique<ScriptStream>(0);
    else if (!_options.touchScriptPath.empty())
        _script = TouchScript::load(_options.touchScriptPath);
    if (!_options.screenshotPath.empty()) _captureFrames = false;
    _drawEveryFrame = !_options.headless;
    _pendingShots.reserve(4);     // a frame with a shot allocates nothing for it
    _touchOnClassic.reserve(20);  // nor a press, for up to 20 fingers
}

Application::~Application() {
    Juggler::main().clear();
    _classicJuggler->clear();
    _stageTouches.reset();
    _classicTouches.reset();
    _stage.reset();
    _classic.reset();
    _backdrop.reset();
    MainQueue::shared().clear();
    _renderer.reset();
    _graphics.reset();
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_DestroyWindow(_window);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    liveApp = nullptr;
}

Juggler& Application::juggler() {
    return Juggler::main();
}

void Application::setScript(std::vector<ScriptedInput> script) {
    _script = std::move(script);
    _scriptPos = 0;
}

void Application::setGpuRunning(bool running) {
    if (_gpuRunning && !running) _stageTouches->cancelAll();
    _gpuRunning = running;
}

void Application::inject(const InputEvent& event) {
    _pending.push_back(event);
}

void Application::step() {
    const long long allocationsBefore = allocationsSoFar();
    double dt = _clock->frame();
    // Input and queued work below happen at the new time: delays they start count from it.
    Juggler::frameStarted(dt);
    pollSdlEvents();
    feedScript();
    // The two lists trade places, each keeping its capacity; input queued while these are dispatched
    // waits for the next frame.
    _dispatching.clear();
    _dispatching.swap(_pending);
    for (const InputEvent& e : _dispatching) dispatchInput(e);
    _dispatching.clear();
    if (_framePoll) _framePoll();
    MainQueue::shared().drain();
    _graphics->loader().poll();  // pictures decoded ahead get their textures
    if (_gpuRunning) {
        Juggler::main().advance(dt);
        _stage->broadcastEnterFrame(dt);
    }
    _classicJuggler->advance(dt);
    _classic->broadcastEnterFrame(dt);
    Juggler::frameEnded();
    RenderTexture::finishPending();
    if (time() >= _nextPreserve) {
        _graphics->preserveTargets();
        _graphics->trimUnseen();
        _nextPreserve = time() + 1.0;
    }
    // Frames shortly before a script's shot are drawn too (see run()).
    if (!_pendingShots.empty() || shotComing()) _drawRequested = true;
    _drewLastFrame = wantsDraw();
    if (_drewLastFrame) render();
    _lastFrameAllocations = allocationsBefore < 0 ? -1 : allocationsSoFar() - allocationsBefore;
    takeShots();
    boundGpuQueue();
    EventLog::shared().flush();
    ++_frameCount;
}

bool Application::shotComing() const {
    for (size_t i = _scriptPos; i < _script.size() && i < _scriptPos + 16; ++i) {
        if (_script[i].time > time() + WARM_DRAW_SECONDS) return false;
        if (_script[i].action == ScriptedInput::Action::Shot) return true;
    }
    return false;
}

void Application::takeShots() {
    for (const std::string& path : _pendingShots) {
        if (saveScreenshot(path)) continue;
        std::fprintf(stderr, "could not write shot %s at %.3f s: %s\n", path.c_str(), time(), SDL_GetError());
        _writeFailed = true;
    }
    _pendingShots.clear();
}

bool Application::wantsDraw() const {
    return !_options.headless || _drawEveryFrame || _captureFrames || _drawRequested;
}

void Application::boundGpuQueue() {
    // A window's present waits for the display; headless, or in a window of the offscreen driver (no
    // display, no vsync), nothing waits, so wait here every few frames: unread frames would pile up.
    if (_presentWaits) return;
    if (_drewLastFrame) _graphics->noteWork();
    if (_graphics->unfinishedWork() == 0) return;
    if (++_framesUnfinished < 4) return;
    _framesUnfinished = 0;
    _graphics->finish();
}

void Application::runFrames(int n) {
    for (int i = 0; i < n && !_quit; ++i) step();
}

void Application::runFor(double seconds) {
    double end = time() + seconds - 1e-9;
    while (time() < end && !_quit) step();
}

int Application::run() {
#ifdef __EMSCRIPTEN__
    // In a browser the page owns the loop: one frame per animation frame, and run() never returns to its
    // caller (the page does not end; its objects stay alive).
    emscripten_set_main_loop_arg([](void* self) { static_cast<Application*>(self)->step(); }, this, 0, true);
#endif
    Uint64 frequency = SDL_GetPerformanceFrequency();
    bool inputOk = true;
    Termination::install();
    while (!_quit && !Termination::requested()) {
        if (_options.seconds >= 0 && time() >= _options.seconds - 1e-9) break;
        if (_stream && !(inputOk = pullStream())) break;
        if (_stream && _options.headless && _options.seconds < 0 && _stream->ended() &&
            time() >= _stream->horizon() - 1e-9 && _scriptPos >= _script.size())
            break;
        Uint64 start = SDL_GetPerformanceCounter();
        // The last second before a screenshot is drawn, so the photographed frame is a steady one and its
        // frame line shows what a frame costs in play, not the first drawing's set-up.
        if (!_options.screenshotPath.empty() && _options.seconds >= 0 &&
            time() + WARM_DRAW_SECONDS >= _options.seconds - 1e-9)
            _drawRequested = true;
        step();
        if (Termination::requested()) break;
        if (!_options.headless) {
            // Without vsync (software renderer) hold the display rate near 60 Hz.
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(_sdlRenderer, &info);
            if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) {
                double spent = double(SDL_GetPerformanceCounter() - start) / double(frequency);
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }
    }
    if (!_options.screenshotPath.empty() && !saveScreenshot(_options.screenshotPath)) {
        std::fprintf(stderr, "could not write screenshot %s: %s\n", _options.screenshotPath.c_str(),
                     SDL_GetError());
        return 1;
    }
    return inputOk && !_writeFailed ? 0 : 1;
}

bool Application::pullStream() {
    // Headless, the game never runs a frame that would end past the horizon: it waits there for the
    // driver's next line. In a window it only takes what has arrived.
    try {
        std::vector<ScriptedInput> arrived;
        _stream->read(false, arrived);
        addScript(std::move(arrived));
        while (_options.headless && !_stream->ended() &&
               time() + SimClock::FRAME > _stream->horizon() + 1e-9 && !Termination::requested()) {
            // Every wait up to the horizon is reached: nothing more happens before the next frame, which
            // ends past it. The driver hears so before the game waits for it.
            answerWaits();
            arrived.clear();
            _stream->read(true, arrived);
            addScript(std::move(arrived));
        }
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

void Application::answerWaits() {
    bool answered = false;
    for (size_t i = _scriptPos; i < _script.size();) {
        if (_script[i].action != ScriptedInput::Action::Wait) {
            ++i;
            continue;
        }
        EventLog::shared().log(_script[i].time, "wait");
        _script.erase(_script.begin() + static_cast<std::ptrdiff_t>(i));
        answered = true;
    }
    if (answered) EventLog::shared().flush();
}

void Application::addScript(std::vector<ScriptedInput> entries) {
    // Lines arrive in time order as a rule; an earlier one still goes before the later lines not yet due.
    for (ScriptedInput& entry : entries) {
        auto at =
            std::upper_bound(_script.begin() + static_cast<std::ptrdiff_t>(_scriptPos), _script.end(),
                             entry.time, [](double t, const ScriptedInput& other) { return t < other.time; });
        _script.insert(at, std::move(entry));
    }
}

void Application::logFrame() {
    // What the frame cost, for the draw-call budget: one line per screenshot or shot.
    const LogField fields[] = {{"n", _frameCount},
                               {"calls", _renderer->lastFrameDrawCalls()},
                               {"textures", _renderer->lastFrameTextures()},
                               {"allocations", _lastFrameAllocations}};
    // Sanitizer builds count nothing (-1): the line leaves the count out.
    EventLog::shared().log(time(), "frame",
                           std::span<const LogField>(fields, _lastFrameAllocations >= 0 ? 4 : 3));
}

bool Application::saveScreenshot(const std::string& path) {
    // Draws the current state again (nothing advances) and reads it back before presenting.
    const bool keep = _captureFrames;
    _captureFrames = true;
    render();
    _captureFrames = keep;
    logFrame();
    return !_lastFrame.empty() && _lastFrame.savePng(path);
}

PixelSize Application::placeWindow() {
    // The largest window of the stage's shape inside the usable area (without panels and docks), its
    // frame included; the frame's size is known once the window manager has it on screen.
    SDL_ShowWindow(_window);
    SDL_PumpEvents();
    int display = SDL_GetWindowDisplayIndex(_window);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {_options.width, _options.height};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const PixelSize size =
        StageView::largestWindow(usable.w, usable.h, left + right, top + bottom, STAGE_WIDTH, STAGE_HEIGHT);
    SDL_SetWindowSize(_window, size.width, size.height);
    SDL_SetWindowPosition(_window, usable.x + left + (usable.w - left - right - size.width) / 2,
                          usable.y + top + (usable.h - top - bottom - size.height) / 2);
    return size;
}

void Application::updateView() {
    _view = StageView::fit(_winW, _winH, STAGE_WIDTH, STAGE_HEIGHT, _options.keepAspect);
}

void Application::drawLayers() {
    _renderer->beginFrame(_gpuRunning ? _stage->backgroundColor() : 0x000000);
    _graphics->setDeferMissing(true);
    const Rect& area = _view.area();
    _renderer->setDrawnLast(_classic.get(), Matrix(1, 0, 0, 1, area.x, area.y));
    if (_view.letterboxed()) _renderer->render(*_backdrop, Matrix());
    if (_gpuRunning && _view.letterboxed())
        _renderer->render(*_stage, _view.stageMatrix(), area);
    else if (_gpuRunning)
        _renderer->render(*_stage, _view.stageMatrix());
    _renderer->render(*_classic, Matrix(1, 0, 0, 1, area.x, area.y));
    _graphics->setDeferMissing(false);
}

void Application::render() {
    _graphics->beginFrame();
    drawLayers();
    // A new screen's first frame: what it does not draw is let go before what it lacks is decoded, so the
    // two screens' pictures are never all in memory at once.
    if (_graphics->trimRequested()) _graphics->trimUnused();
    if (_graphics->hasMissing()) {
        // Pictures let go and needed again: decoded side by side, then the frame is drawn with them.
        _graphics->bringInMissing();
        drawLayers();
    }
    if (_captureFrames) _lastFrame = _renderer->capture();
    _renderer->present();
    _graphics->releaseDriverHolds();  // the textures let go for this frame, out of the driver's passes
    _drawRequested = false;
    _graphics->warmUpAfterFirstFrame();
}

void Application::feedScript() {
    while (_scriptPos < _script.size() && _script[_scriptPos].time <= time() + 1e-9) {
        const ScriptedInput& entry = _script[_scriptPos++];
        switch (entry.action) {
            case ScriptedInput::Action::Input:
                _pending.push_back(entry.event);
                break;
            case ScriptedInput::Action::Shot:
                _pendingShots.push_back(entry.path);
                break;
            case ScriptedInput::Action::Wait:
                // The driver learns that the game has caught up with this line.
                EventLog::shared().log(entry.time, "wait");
                EventLog::shared().flush();
                break;
        }
    }
    // A long script that is kept whole would grow without end on standard input: drop what was fed.
    if (_stream && _scriptPos > 1024) {
        _script.erase(_script.begin(), _script.begin() + static_cast<std::ptrdiff_t>(_scriptPos));
        _scriptPos = 0;
    }
}

void Application::dispatchInput(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Touch:
            dispatchTouch(e);
            return;
        case InputEvent::Kind::AppBackground:
            // The device may be lost while the app is away: drawings are copied while they still exist.
            _graphics->preserveTargets();
            _stageTouches->cancelAll();
            _classicTouches->cancelAll();
            _touchOnClassic.clear();
            break;
        default:
            break;
    }
    if (_inputHandler) _inputHandler(e);
    if (e.kind == InputEvent::Kind::Quit) _quit = true;
}

void Application::dispatchTouch(const InputEvent& raw) {
    // Also an event built by hand keeps to the sane range of InputEvent::touch.
    InputEvent e = raw;
    e.x = InputEvent::stageCoordinate(raw.x, InputEvent::STAGE_W);
    e.y = InputEvent::stageCoordinate(raw.y, InputEvent::STAGE_H);
    RawTouch classic{e.touchId, e.phase, e.x * scaleX(), e.y * scaleY()};
    RawTouch gpu{e.touchId, e.phase, e.x, e.y};
    // Which layer owns each held touch: a short list that keeps its capacity (a map would allocate a
    // node at every press).
    auto owner = std::find_if(_touchOnClassic.begin(), _touchOnClassic.end(),
                              [&](const std::pair<int, bool>& o) { return o.first == e.touchId; });
    auto own = [&](bool classicLayer) {
        if (owner != _touchOnClassic.end())
            owner->second = classicLayer;
        else
            _touchOnClassic.emplace_back(e.touchId, classicLayer);
    };
    if (e.phase == TouchPhase::Began || e.phase == TouchPhase::Hover) {
        if (_classicTouches->process(classic)) {
            if (e.phase == TouchPhase::Began) own(true);
            return;
        }
        if (_gpuRunning && _gpuTouchable && _stageTouches->process(gpu) && e.phase == TouchPhase::Began)
            own(false);
        return;
    }
    if (owner == _touchOnClassic.end()) return;  // its began went nowhere
    const bool onClassic = owner->second;
    if (e.phase == TouchPhase::Ended) _touchOnClassic.erase(owner);
    if (onClassic)
        _classicTouches->process(classic);
    else
        _stageTouches->process(gpu);
}

void Application::pollSdlEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleSdlEvent(e);
}

void Application::handleSdlEvent(const SDL_Event& e) {
    if (_graphics->handleEvent(e)) return;
    auto toStage = [this](float px, float py) { return _view.toStage({px, py}); };
    // The letterbox bars take no touches: a touch or hover that starts on them goes nowhere (a touch
    // that started on the stage still follows the finger out there).
    auto onBar = [this](float px, float py) { return !_view.onStage({px, py}); };
    auto lifecycle = [this](bool background) {
        if (background == _inBackground) return;
        _inBackground = background;
        _pending.push_back(
            InputEvent::of(background ? InputEvent::Kind::AppBackground : InputEvent::Kind::AppForeground));
    };
    switch (e.type) {
        case SDL_QUIT:
            _pending.push_back(InputEvent::of(InputEvent::Kind::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            if (onBar(float(e.button.x), float(e.button.y))) break;
            _mouseDown = true;
            {
                Point p = toStage(float(e.button.x), float(e.button.y));
                _pending.push_back(InputEvent::touch(0, TouchPhase::Began, p.x, p.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (!_mouseDown && onBar(float(e.motion.x), float(e.motion.y))) break;
            {
                Point p = toStage(float(e.motion.x), float(e.motion.y));
                _pending.push_back(
                    InputEvent::touch(0, _mouseDown ? TouchPhase::Moved : TouchPhase::Hover, p.x, p.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !_mouseDown)
                break;
            _mouseDown = false;
            {
                Point p = toStage(float(e.button.x), float(e.button.y));
                _pending.push_back(InputEvent::touch(0, TouchPhase::Ended, p.x, p.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            long long key = static_cast<long long>(e.tfinger.fingerId);
            // Finger positions are 0..1 of the window.
            const float px = e.tfinger.x * float(_winW), py = e.tfinger.y * float(_winH);
            if (e.type == SDL_FINGERDOWN) {
                if (onBar(px, py)) break;
                int id = 1;  // the smallest free number
                auto taken = [this](int n) {
                    for (const auto& entry : _fingerIds)
                        if (entry.second == n) return true;
                    return false;
                };
                while (taken(id)) ++id;
                _fingerIds[key] = id;
            }
            auto it = _fingerIds.find(key);
            if (it == _fingerIds.end()) break;
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            const Point p = toStage(px, py);
            _pending.push_back(InputEvent::touch(it->second, phase, p.x, p.y));
            if (e.type == SDL_FINGERUP) _fingerIds.erase(it);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                _pending.push_back(InputEvent::of(InputEvent::Kind::KeyBack));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            lifecycle(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle(false);
            break;
        case SDL_WINDOWEVENT:
            // Headless runs take their lifecycle from the touch script only.
            if (_options.headless && e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) break;
            switch (e.window.event) {
#ifdef __EMSCRIPTEN__
                // A page is in the background when it is hidden (another tab, the phone's home screen);
                // focus moves between the page's parts and says nothing.
                case SDL_WINDOWEVENT_HIDDEN:
                    lifecycle(true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    lifecycle(false);
                    break;
#else
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    lifecycle(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    lifecycle(false);
                    break;
#endif
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SDL_GetRendererOutputSize(_sdlRenderer, &_winW, &_winH);
                    updateView();
                    _classic->setStageSize(_view.area().width, _view.area().height);
                    _backdrop->setStageSize(float(_winW), float(_winH));
                    if (_viewChanged) _viewChanged();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace eng
