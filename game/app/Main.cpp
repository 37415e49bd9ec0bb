// Start-up, the logo, the GPU start and the app lifecycle of the entry object.
#include "game/app/Main.h"

#include <cmath>
#include <cstdlib>

#include "Version.h"
#include "engine/app/Application.h"
#include "engine/app/NumberText.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/Game.h"
#include "game/app/GameLog.h"
#include "game/app/IdentityFile.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/Intro.h"
#include "game/ui/AdLayer.h"
#include "game/ui/AlertLayer.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/PopExit.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMsg.h"
#include "game/ui/StageBars.h"
#include "game/ui/ToastLayer.h"
#include "game/util/PictureSaver.h"
#include "platform/PlatformServices.h"

namespace {
Main* g_main = nullptr;
}

Main::Main(eng::Application& app, plat::PlatformServices& services) : _app(app), _services(services) {
    setName("Main");
    g_main = this;
    // Classic-layer timers run every frame, also while the GPU stage is stopped in the background.
    setHandler(eng::Event::ENTER_FRAME,
               [this](eng::Event& e) { advanceTimers(static_cast<eng::EnterFrameEvent&>(e).passedTime); });
}

Main::~Main() {
    if (g_main == this) g_main = nullptr;
}

Main* Main::instance() {
    return g_main;
}

void Main::onAddedToStage() {
    if (_started) return;
    _started = true;
    startUp();
}

void Main::advanceTimers(double dt) {
    _timers.advance(dt);
}

std::string Main::langOf(const std::string& localeName) {
    return localeName.find("ko") != std::string::npos ? "ko" : "en";
}

double Main::getAppVersion() {
    const char* text = CRUMBELO_GAME_VERSION_TEXT;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    return end == text ? 1.0 : v;
}

void Main::startUp() {
    const int W = _app.viewWidth(), H = _app.viewHeight();  // the classic layer covers the stage
    GAME_VERSION = getAppVersion();
    if (PLATFORM == ANDROID) settleDeviceId();
    // A children's app reads no advertising identifier: it goes out as the zeroed one a device without
    // one reports.
    if (FAMILIES)
        setAdid(NO_AD_ID);
    else if (_services.advertisingIdentifier)
        _services.advertisingIdentifier->request([this](std::string id) { setAdid(id); });
    AdMgr::getInstance().preLoad();
    setLocale();
    // The content scale factor is written before the first texture exists: writing it releases the
    // texture cache, which would pull pictures from under the popups built just below.
    // The factor follows the screen: pictures drawn at twice the stage's resolution where a stage unit
    // covers 1.5 device pixels or more (the application chose it from the window).
    Assets::setContentScaleFactor(_app.contentScale());
    // The title's atlas sheets are decoded on worker threads from now on, while the popups, the logo and
    // the screens are built and the logo shows (a scene started at once draws what it needs first).
    if (START_SCENE < 0) Intro::preparePictures();
    StageBars::attach(_app);

    _popMsg = addChild(std::make_unique<PopMsg>(this));
    _popMsg->setPosition(std::floor(W * 0.5f), std::floor(H * 0.45f));
    _popLoading = addChild(std::make_unique<PopLoading>());
    _popLoading->setPosition(std::floor(W * 0.5f), std::floor(H * 0.5f));

    // The logo is decoded for itself (not through the texture cache) so removing it frees its picture.
    const std::string logoName = "logo";
    _logoTexture = Assets::makeTexture(logoName);
    _logo = addChild(std::make_unique<eng::Container>());
    _logo->setName("logo");
    auto* picture = _logo->addChild(std::make_unique<eng::Image>(_logoTexture->fullTexture()));
    picture->setSmoothing(true);
    picture->setSize(static_cast<float>(W), static_cast<float>(H));
    // Fading the logo's tint to white: a white sheet over the opaque logo whose opacity rises.
    _logoWhite =
        _logo->addChild(std::make_unique<eng::Quad>(static_cast<float>(W), static_cast<float>(H), 0xFFFFFF));
    _logoWhite->setAlpha(0);
    GameLog::log("screen", {{"name", "logo"}});

    _logoTime = false;
    _timers.delayedCall(0.4, [this] { _logoTime = true; });
    if (PLATFORM == ANDROID) {
        if (auto popup = PopExit::take()) addChild(std::move(popup));
        PopExit& exit = PopExit::getInstance();
        exit.setPosition(std::floor(W * 0.5f), std::floor(H * 0.5f));
        exit.setMain(this);
    }
    SoundMgr::getInstance().init();
    // The ad SDK's views lie above everything of the game; the gate and the toasts above them.
    _adLayer = addChild(std::make_unique<AdLayer>(_services.ads));
    _gate = addChild(std::make_unique<ParentalGate>());
    // Where the device has no dialog of its own, its alerts are drawn here, above the game; toasts above.
    addChild(std::make_unique<AlertLayer>(_services));
    _toasts = addChild(std::make_unique<ToastLayer>(_services));
    _timers.delayedCall(0.1, [this] { startGpu(); });
}

void Main::settleDeviceId() {
    if (_services.storage) {
        if (auto stored = IdentityFile::read(*_services.storage); stored && !stored->empty()) {
            DEVICE_ID = *stored;
            return;
        }
    }
    std::optional<std::string> answer;
    if (_services.deviceIdentifier) answer = _services.deviceIdentifier->deviceId();
    if (!answer || answer->empty() || *answer == "0") {
        // "none" and the digits of a fresh random fraction, as its shortest decimal text shows them.
        double fraction = eng::Random::shared().next();
        std::string text = eng::NumberText::shortestFixed(fraction);
        std::string digits = text.size() > 2 ? text.substr(2, 16) : "0";
        DEVICE_ID = "none" + digits;
    } else {
        DEVICE_ID = *answer;
    }
    // A failed write is ignored: the identity holds for this run and the extension is asked next time.
    if (_services.storage) IdentityFile::write(*_services.storage, DEVICE_ID);
}

void Main::setLocale() {
    LANG = langOf(_services.locale ? _services.locale->localeName() : std::string());
}

void Main::setAdid(const std::string& id) {
    AD_ID = id;
    if (PLATFORM == IOS) DEVICE_ID = id;
}

std::string Main::gpuProfileFor(int width, int height) {
    return width > 2048 || height > 2048 ? "auto" : "baselineConstrained";
}

void Main::startGpu() {
    _gpuProfile = gpuProfileFor(_app.windowWidth(), _app.windowHeight());
    SAFE_WIDTH = 0;  // the Android stage is always 480 wide, stretched over the whole screen
    _app.setGpuRunning(true);
    _gpuStarted = true;
    Game* root = _app.stage().addChild(std::make_unique<Game>());
    if (_services.lifecycle) _services.lifecycle->setKeepAwake(true);
    rootCreated(root);
}

void Main::rootCreated(Game* root) {
    _root = root;
    _root->setMain(this);
    chkLoaded();
}

void Main::chkLoaded() {
    if (START_SCENE >= 0) {
        // Straight to a scene: no logo wait and no fade; the version check still runs as usual.
        ConnectMgr::getInstance().chkVersion();
        removeLogo();
        return;
    }
    if (!_logoTime || (PLATFORM == IOS && DEVICE_ID.empty())) {
        _timers.delayedCall(0.1, [this] { chkLoaded(); });
        return;
    }
    _timers.tween(_logoWhite, 0.3).fadeTo(1);
    ConnectMgr::getInstance().chkVersion();
    _timers.delayedCall(0.3, [this] { removeLogo(); });
}

void Main::removeLogo() {
    if (_logo) {
        removeChild(_logo);
        _logo = nullptr;
        _logoWhite = nullptr;
        _logoTexture.reset();
    }
    _root->init();
}

void Main::handleInput(const eng::InputEvent& event) {
    using Kind = eng::InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyBack:
            onBackKey();
            break;
        case Kind::AppBackground:
            deactivate();
            break;
        case Kind::AppForeground:
            activate();
            break;
        case Kind::Alert:
            if (_services.alerts) _services.alerts->answer(event.alertButton);
            break;
        case Kind::Quit:
            _app.quit();
            break;
        case Kind::Touch:
            break;
    }
}

void Main::onBackKey() {
    // Until the GPU start the back key is not intercepted.
    if (!_gpuStarted) return;
    GameLog::log("key", {{"key", "back"}});
    AdMgr::getInstance().showExit();
}

void Main::deactivate() {
    GameLog::log("lifecycle", {{"state", "deactivate"}});
    // A phone may end an app in the background: the pictures being saved are written (and reported) first.
    PictureSaver::finishAll();
    if (_services.lifecycle) _services.lifecycle->setKeepAwake(false);
    if (_root) _root->pauseGame();
    if (PLATFORM == ANDROID) _app.setGpuRunning(false);
}

void Main::activate() {
    GameLog::log("lifecycle", {{"state", "activate"}});
    if (PLATFORM == ANDROID) _app.setGpuRunning(true);
    if (_services.lifecycle) _services.lifecycle->setKeepAwake(true);
    if (_root) _root->continueGame();
    AdMgr::getInstance().activeAdPlindo();
}

void Main::showPopup(const std::string& type) {
    _popMsg->init(type);
}

void Main::showLoading() {
    _popLoading->init();
}

void Main::hideLoading() {
    _popLoading->destroy();
}

void Main::setVisibleGame(bool visible) {
    if (_root) _root->setVisible(visible);
}

void Main::touchableGame(bool touchable) {
    // An open message blocks the game until its own OK closes it, whatever went over it meanwhile (the
    // exit popup closing gives no touches back behind "conn_err2").
    if (touchable && _popMsg && _popMsg->isOpen()) touchable = false;
    if (_root) _app.setGpuTouchable(touchable);
}
