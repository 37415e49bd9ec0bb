// Reward offer: loading its picture (cache first), opening with a pop, the install and run flows.
#include "game/manager/AdPlindoImage.h"

#include "engine/anim/Juggler.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/native/ContactMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/ParentalGate.h"
#include "game/util/AdPolicy.h"
#include "game/util/PictureLoader.h"
#include "platform/PlatformServices.h"

// Runs one reward offer through its life. The layer starts hidden and builds its sheet and close
// button when it first reaches the stage; initData asks for the picture, and init and hide then
// open and close what is there. A picture that arrives before the layer is built is dropped, so
// the layer belongs on the stage before initData is called. A press on the picture goes through
// the parental gate, and the outcome reaches AdMgr as one of two flags: install pending or ad-free
// ready.
AdPlindoImage::AdPlindoImage(const eng::Texture* closeTexture, int openSound, int closeSound)
    : _closeTexture(closeTexture), _openSound(openSound), _closeSound(closeSound) {
    setVisible(false);
}

AdPlindoImage::~AdPlindoImage() {
    // Members such as _pictureSource are destroyed before the Container base, so children left to
    // the base would still hold a texture that is already gone.
    removeChildren();  // before the picture they show
}

void AdPlindoImage::onAddedToStage() {
    // The layer may join the stage more than once; a second build would add a second sheet and
    // button.
    if (_built) return;
    _built = true;
    build();
}

void AdPlindoImage::build() {
    _dim = addChild(std::make_unique<eng::Quad>(1600, 1600, 0x000000));
    _dim->setName("dim");
    _dim->setPosition(-800, -800);
    _dim->setAlpha(0.7f);
    _closeBtn = addChild(std::make_unique<eng::Button>(_closeTexture));
    _closeBtn->setName("closeBtn");
    _closeBtn->setTouchable(false);
}

void AdPlindoImage::initData(const std::string& fileName, const std::string& package, int type,
                             const std::string& installLink, int rewardCode) {
    if (fileName == _fileName) return;  // loaded or on its way
    _package = package;
    _type = type;
    _fileName = fileName;
    _link = installLink;
    // With the default -1 a run offer (type 2) gets code 2, the code onPictureTouch needs to set
    // the ad-free flag; an install offer gets 1.
    _rewardCode = rewardCode == -1 ? type : rewardCode;
    Main* main = Main::instance();
    if (!main) return;
    plat::PlatformServices& services = main->services();
    // Only a plain name becomes a cache file; any other is fetched by its (encoded) address, uncached.
    std::optional<std::filesystem::path> cache;
    if (AdPolicy::isPlainFileName(fileName) && services.storage)
        cache = services.storage->privateDir() / (std::string(CACHE_PREFIX) + fileName);
    const std::string url = AdPolicy::onHost(ConnectMgr::getInstance().baseUrl(), PICTURE_PATH).value_or("") +
                            AdPolicy::urlEncode(fileName);
    _loading = PictureLoader::load(services, url, cache, [this](std::optional<eng::Bitmap> bitmap) {
        if (bitmap) loaded(std::move(*bitmap));  // a failed load changes nothing
    });
}

void AdPlindoImage::loaded(eng::Bitmap bitmap) {
    if (!_built) return;
    // The old image leaves before the next line replaces, and so frees, the texture source it
    // draws from.
    if (_picture) removeChild(_picture);
    _pictureSource = eng::Graphics::createTexture(bitmap, false);
    auto picture = std::make_unique<eng::Image>(_pictureSource->fullTexture());
    picture->setName("picture");
    const float w = picture->textureWidth(), h = picture->textureHeight();
    picture->setPosition(-w / 2, -h / 2);
    _picture = addChildAt(std::move(picture), 1);  // above the dimming sheet, below the close button
    _picture->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onPictureTouch(e); });
    // The picture may arrive while the offer is already open, after init has run setReacting
    // without one.
    _picture->setTouchable(visible());
    // With a 400 by 300 picture and a button 50 wide, the picture starts at (-200, -150) and the
    // button at (150, -150), flush with the top right corner.
    _closeBtn->setPosition(w * 0.5f - _closeBtn->width(), -h * 0.5f);
}

void AdPlindoImage::setReacting(bool on) {
    _closeBtn->setTouchable(on);
    if (on)
        _closeBtn->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { hide(); });
    else
        _closeBtn->clearHandler(eng::Event::TRIGGERED);
    if (_picture) _picture->setTouchable(on);
}

void AdPlindoImage::init() {
    if (!_built) return;
    setVisible(true);
    setReacting(true);
    if (_openSound >= 0) SoundMgr::getInstance().playCSound(_openSound);
    // Reopening during a running pop must not leave two tweens pulling at the scale.
    eng::Juggler::main().removeTweens(this);
    setScale(1);
    // The close button's place once the pop has ended (scale 1).
    const eng::Point at = _closeBtn->localToGlobal({_closeBtn->width() / 2, _closeBtn->height() / 2});
    setScale(0.5f);
    eng::Juggler::main().tween(this, 0.3, eng::Ease::OutBack).scaleTo(1);
    ConnectMgr::getInstance().connAdPlindo("adplindo_view", _package, _type, _type);
    GameLog::log("offer", {{"type", _type}, {"package", _package}, {"open", true}});
    GameLog::coverExpect(GameLog::Cover::OFFER, "tap", {at}, "offerClose");
}

void AdPlindoImage::hide() {
    // Read before the layer is hidden, so that hiding an offer that was not open writes no log
    // entry and lifts no cover.
    const bool wasOpen = visible();
    setVisible(false);
    if (!_built) return;
    setReacting(false);
    if (_closeSound >= 0) SoundMgr::getInstance().playCSound(_closeSound);
    if (wasOpen) {
        GameLog::log("offer", {{"type", _type}, {"package", _package}, {"open", false}});
        GameLog::uncover(GameLog::Cover::OFFER);
    }
}

void AdPlindoImage::onPictureTouch(eng::Event& event) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&event);
    if (!te || !te->getTouch(_picture, eng::TouchPhase::Began)) return;
    AdMgr& ads = AdMgr::getInstance();
    if (_type == 1) {
        const std::string package = _package;
        const int code = _rewardCode;
        const std::string link = !_link.empty() ? _link : "market://details?id=" + _package;
        // The lambda carries copies, so it does not depend on this offer still holding the same
        // data when the gate lets it run.
        ParentalGate::guard("store", [package, code, link] {
            ConnectMgr::getInstance().connAdPlindo("install_click", package, 1, code);
            ConnectMgr::getInstance().openLink(link);
            AdMgr::getInstance().adPlindoChkInstallFlag(true);
        });
        return;  // stays open until AdMgr pays out
    }
    hide();
    if (ads.readyAdFreeFlag()) return;
    const int code = _rewardCode;
    const std::string package = _package, link = _link;
    ParentalGate::guard("app", [package, link, code] {
        AdMgr& mgr = AdMgr::getInstance();
        // With a link, the reward is reported and the flag set before the link is opened. Without
        // one, startApp has to answer true first, so a game that did not start earns nothing.
        if (!link.empty()) {
            ConnectMgr::getInstance().connAdPlindo("run_reward", package, 2, code);
            if (code == 2) mgr.readyAdFreeFlag(true);
            ConnectMgr::getInstance().openLink(link);
            return;
        }
        ContactMgr* contact = ContactMgr::getInstance();
        if (contact && contact->startApp(package)) {
            ConnectMgr::getInstance().connAdPlindo("run_reward", package, 2, code);
            if (code == 2) mgr.readyAdFreeFlag(true);
        }
    });
}
