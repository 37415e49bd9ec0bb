// Wiring of one run: clock, window, services, mixer, event log, then the entry object on the classic layer.
#include "game/app/GameApp.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/app/EventLog.h"
#include "engine/app/MainQueue.h"
#include "engine/app/Random.h"
#include "engine/app/StageView.h"
#include "engine/audio/SdlMixer.h"
#include "game/app/Assets.h"
#include "game/app/AutoPlay.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/native/ContactMgr.h"
#include "game/native/TnkANE.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/screens/Intro.h"
#include "game/ui/PopExit.h"
#include "game/util/PictureSaver.h"
#include "platform/PlatformServices.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebServices.h"
#else
#include "platform/desktop/DesktopServices.h"
#endif

namespace {

std::uint64_t freshSeed() {
    std::random_device device;
    std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    return seed ^ std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A file the run will write at its end must be writable from its start: a wrong path is told at once.
void checkWritableFile(const std::string& what, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    if (fs::is_directory(p, ec)) throw std::runtime_error(what + " " + path + " is a folder");
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) throw std::runtime_error(what + " " + path + ": no such folder");
    const bool exists = fs::exists(p, ec);
    if (::access(exists ? p.c_str() : folder.c_str(), W_OK) != 0)
        throw std::runtime_error(what + " " + path + " cannot be written: " + std::strerror(errno));
}

// Storage that exists but cannot be written would lose everything the game stores, silently: refused. A
// full disk is what a phone has now and then: the game plays on, keeps its identity in memory and tells
// every write that fails as it happens (a failed save shows its toast).
void checkWritableFolder(plat::Storage& storage) {
    const auto probe = storage.privateDir() / ".write-check";
    if (storage.writeFile(probe, {'o', 'k'})) {
        storage.removeFile(probe);
        return;
    }
    const int error = storage.lastWriteErrno();
    if (error == ENOSPC || error == EDQUOT) {
        std::fprintf(stderr, "crumbelo: the storage folder %s is full (%s): playing on, nothing is kept\n",
                     storage.privateDir().c_str(), std::strerror(error));
        return;
    }
    throw std::runtime_error("the storage folder " + storage.privateDir().string() + " cannot be written" +
                             (error ? std::string(": ") + std::strerror(error) : std::string()));
}

}  // namespace

GameApp::GameApp(const GameOptions& options, plat::PlatformServices* services) {
    // Without a seed every run (and every install) draws differently, as a real game does: the device
    // identity made when the phone names none comes from this source too. A script run passes --seed to
    // replay exactly.
    const std::uint64_t seed = options.seed ? *options.seed : freshSeed();
    eng::Random::seedShared(seed);
    // The service client's "ran" numbers come from the same seed, through a stream of their own.
    ConnectMgr::getInstance().seedRandom(seed ^ 0x9E3779B97F4A7C15ull);
    Main::START_SCENE = options.scene ? *options.scene : -1;
    if (options.families) Main::FAMILIES = true;
    if (!options.app.screenshotPath.empty()) checkWritableFile("the screenshot", options.app.screenshotPath);
    if (!options.eventsPath.empty() && !eng::EventLog::shared().open(options.eventsPath))
        throw std::runtime_error("cannot write the event log " + options.eventsPath);

    // Opening the window and its renderer takes a while (the GL driver is loaded then): the title's
    // sheets are decoded meanwhile, at the scale the window is expected to take (one placed on a screen
    // may take another; what is not taken is let go).
    if (Main::START_SCENE < 0) {
        const int scale =
            options.app.contentScale == 1 || options.app.contentScale == 2
                ? options.app.contentScale
                : eng::StageView::fit(options.app.width, options.app.height, eng::Application::STAGE_WIDTH,
                                      eng::Application::STAGE_HEIGHT, options.app.keepAspect)
                      .contentScale();
        Intro::decodeAhead(scale);
    }
    _app = std::make_unique<eng::Application>(options.app);

    if (services) {
        _services = services;
    } else {
        plat::DesktopOptions desktop;
        desktop.headless = options.app.headless;
        desktop.storageDir = options.storage;
        desktop.photoPicture = options.photo;
        desktop.lang = options.lang;
        desktop.post = [](std::function<void()> fn) { eng::MainQueue::shared().post(std::move(fn)); };
        desktop.screenHeightPx = _app->viewHeight();  // the window opened may differ from --size
        desktop.screenWidthPx = _app->viewWidth();
        desktop.adsEnabled = !options.app.headless || options.adOptions;
        desktop.ads.fill = options.adFill;
        desktop.ads.delay = options.adDelay;
        desktop.ads.failures = options.adFailures;
        if (options.seed) desktop.adSeed = *options.seed;
#ifdef __EMSCRIPTEN__
        _desktop = std::make_unique<plat::WebServices>(desktop);
#else
        _desktop = std::make_unique<plat::DesktopServices>(desktop);
#endif
        _services = _desktop->services();
        checkWritableFolder(*_services->storage);
    }
    if (_services->toasts)
        _services->toasts->setOnShow([](const std::string& text) {
            GameLog::log("toast", {{"text", text}});
        });
    if (_services->alerts)
        _services->alerts->setOnShow([](const plat::AlertRequest& a) {
            GameLog::log("alert", {{"title", a.title}, {"buttons", a.buttons}});
        });
    ContactMgr::setServices(_services);
    TnkANE::setServices(_services);
    if (options.service != "embedded") ConnectMgr::getInstance().setBaseUrl(options.service);

    eng::SdlMixer::Options mixerOptions;
    mixerOptions.silent = options.app.headless;  // headless runs never need an audio device
    _mixer = std::make_unique<eng::SdlMixer>(mixerOptions);
    _mixer->setPlayListener([](const std::string& name) { GameLog::log("sound", {{"name", name}}); });
    SoundMgr::setMixer(_mixer.get());

    if (options.autoplay)
        _autoPlay = std::make_unique<AutoPlay>(*_app, options.autoplayReaction.value_or(AutoPlay::REACTION));
    _main = _app->classicStage().addChild(std::make_unique<Main>(*_app, *_services));
    _app->setInputHandler([this](const eng::InputEvent& e) { _main->handleInput(e); });
    // Finished web requests are handed to the game once a frame, where the main-thread queue runs.
    _app->setFramePoll([http = _services->http] {
        if (http) http->poll();
    });
    // The mixer's pretend playback (and its end notices) follow game time, also in the background.
    _app->classicStage().setHandler(eng::Event::ENTER_FRAME, [this](eng::Event& e) {
        _mixer->update(static_cast<eng::EnterFrameEvent&>(e).passedTime);
    });
}

GameApp::~GameApp() {
    // Cached textures belong to this run's renderer: release them while it still exists, then the display
    // tree and the renderer go, then the managers forget the mixer and the services that die with this run.
    Assets::resetForTests();
    AniMgr::getInstance().resetForTests();
    _autoPlay.reset();
    _app.reset();
    SoundMgr::setMixer(nullptr);
    ContactMgr::resetForTests();
    TnkANE::resetForTests();
    eng::EventLog::shared().close();
}

int GameApp::run() {
    int status = _app->run();
    // Quitting: the pictures being saved are written and reported before the log closes.
    PictureSaver::finishAll();
    eng::EventLog& log = eng::EventLog::shared();
    if (log.isOpen()) log.close();
    if (log.failed()) {
        std::fprintf(stderr, "could not write the event log %s\n", log.path().c_str());
        status = status ? status : 1;
    }
    return status;
}

void GameApp::resetSingletons() {
    SoundMgr::resetForTests();
    AdMgr::getInstance().resetForTests();
    AniMgr::getInstance().resetForTests();
    ConnectMgr::getInstance().resetForTests();
    PopExit::resetForTests();
    ContactMgr::resetForTests();
    Assets::resetForTests();
    eng::Juggler::main().clear();
    eng::MainQueue::shared().clear();
    eng::EventLog::shared().clearEntries();
    GameLog::resetForTests();
    TnkANE::resetForTests();
    Main::DEVICE_ID.clear();
    Main::AD_ID.clear();
    Main::LANG = "en";
    Main::GAME_VERSION = 1;
    Main::START_SCENE = -1;
#ifndef CRUMBELO_FAMILIES
    Main::FAMILIES = false;
#endif
}
