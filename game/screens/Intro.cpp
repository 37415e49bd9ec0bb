// Title screen: builds its pictures once, drops the title in, pulses the tap hint every displayed frame,
// and on the start tap polls the ad manager once a second (five checks at most) before asking for the
// kitchen.
#include "game/screens/Intro.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/app/NumberText.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/Game.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AdMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"

namespace {

constexpr float STAGE_W = eng::Application::STAGE_WIDTH;
constexpr float TITLE_Y = 10;          // where the title lands
constexpr double TITLE_DROP_S = 1.5;   // its bouncing drop
constexpr double PULSE_STEP = 0.1;     // radians per displayed frame
constexpr float PULSE_AMOUNT = 0.05f;  // scale swing of the tap hint
constexpr double RECHECK_S = 1.0;      // between two interstitial checks
constexpr int MAX_CHECKS = 5;          // the fifth check (4 s after the tap) goes on regardless
const std::string CHECK_TAG = "Intro.chkAndGoIngame";

// "Ver. PLINDO1.1": the version as the shortest decimal that reads back as itself (1.0 gives "1").
std::string versionLabel(double version) {
    return "Ver. " + Main::GAME_PUB + eng::NumberText::shortest(version);
}

}  // namespace

Intro::Intro(Game* game) : _game(game) {
    setName("Intro");
    setVisible(false);
}

Intro::~Intro() {
    juggler().clearFrameHandler(this);
    juggler().removeDelayedCalls(CHECK_TAG);
}

eng::Juggler& Intro::juggler() {
    return eng::Juggler::main();
}

void Intro::onAddedToStage() {
    if (_built) return;
    _built = true;
    drawScreen();
}

void Intro::preparePictures() {
    // The frames drawScreen shows: their sheets only (at scale 2 the atlases span five).
    Assets::prepareFrames(Assets::getBg(), {"intro0000", "title", "taptostart0000"});
    Assets::prepareFrames(Assets::getCommons(), {"onSoundBtn", "offSoundBtn", "moreGamesM"});
}

void Intro::decodeAhead(int scale) {
    // The same frames' sheets, found by their descriptions.
    Assets::decodeAhead(
        scale, "title",
        {{"AtlasTextureBg", "AtlasXmlBg", {"intro0000", "title", "taptostart0000"}},
         {"AtlasTextureCommons", "AtlasXmlCommons", {"onSoundBtn", "offSoundBtn", "moreGamesM"}}});
}

void Intro::drawScreen() {
    eng::TextureAtlas& bgAtlas = Assets::getBg();
    eng::TextureAtlas& commons = Assets::getCommons();

    _bg = addChild(std::make_unique<eng::Image>(bgAtlas.texture("intro0000")));
    _bg->setName("bg");
    _bg->setTouchable(false);  // until initialize

    _verTxt = addChild(std::make_unique<eng::TextField>(100, 20, versionLabel(Main::GAME_VERSION), "GodoB",
                                                        13, 0xFFFFFF, true));
    _verTxt->setName("verTxt");
    _verTxt->setHAlign(eng::HAlign::Left);
    _verTxt->setPosition(360, 690);
    _verTxt->setTouchable(false);
    if (auto* app = eng::Application::instance()) _verTxt->setResolution(app->scaleX());

    // Frame 0 is the Korean title, frame 1 the English one; the clip is a picture switch, never played.
    _title = addChild(std::make_unique<eng::MovieClip>(bgAtlas.textures("title")));
    _title->setName("title");
    _title->stop();
    _title->setCurrentFrame(Main::LANG == "ko" ? 0 : 1);
    _title->setX(std::floor((STAGE_W - _title->width()) * 0.5f));
    _title->setY(-_title->height());
    _title->setTouchable(false);

    _tabStart = addChild(std::make_unique<eng::Image>(bgAtlas.texture("taptostart0000")));
    _tabStart->setName("tabStart");
    _tabStart->setPivot(std::floor(_tabStart->textureWidth() / 2),
                        std::floor(_tabStart->textureHeight() / 2));
    _tabStart->setPosition(240, 640);
    _tabStart->setTouchable(false);

    _onSoundBtn = addChild(
        std::make_unique<eng::Button>(commons.texture("onSoundBtn0000"), commons.texture("onSoundBtn0001")));
    _onSoundBtn->setName("onSoundBtn");
    _onSoundBtn->setPosition(std::floor(STAGE_W - _onSoundBtn->width()), 0);

    _offSoundBtn = addChild(std::make_unique<eng::Button>(commons.texture("offSoundBtn0000"),
                                                          commons.texture("offSoundBtn0001")));
    _offSoundBtn->setName("offSoundBtn");
    _offSoundBtn->setPosition(std::floor(STAGE_W - _offSoundBtn->width()), 0);
    _offSoundBtn->setVisible(false);

    const eng::Texture* more = commons.texture("moreGamesM0000");
    _moreGamesBtn = addChild(std::make_unique<eng::Button>(more, more));
    _moreGamesBtn->setName("moreGamesBtn");
    _moreGamesBtn->setPosition(0, 470);

    for (eng::Button* b : {_onSoundBtn, _offSoundBtn, _moreGamesBtn}) b->setTouchable(false);
}

void Intro::initialize() {
    if (!_built) return;  // Game adds the screen before it ever calls this
    setVisible(true);

    SoundMgr& sound = SoundMgr::getInstance();
    bool soundOn = sound.volume() == 1;
    _onSoundBtn->setVisible(soundOn);
    _offSoundBtn->setVisible(!soundOn);
    if (soundOn) sound.playMSound(SoundMgr::INTRO_BGM);

    juggler().removeTweens(_title);
    _title->setY(-_title->height());
    juggler().tween(_title, TITLE_DROP_S, eng::Ease::OutBounce).toY(TITLE_Y);

    juggler().setFrameHandler(this, [this](double) { pulse(); });

    _bg->setTouchable(true);
    _bg->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onBgTouch(e); });
    _onSoundBtn->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { setSoundOn(false); });
    _offSoundBtn->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { setSoundOn(true); });
    _moreGamesBtn->setHandler(eng::Event::TRIGGERED,
                              [](eng::Event&) { ConnectMgr::getInstance().linkMoreGames(); });
    for (eng::Button* b : {_onSoundBtn, _offSoundBtn, _moreGamesBtn}) b->setTouchable(true);
    GameLog::expect("tap", {{_tabStart->x(), _tabStart->y()}});

    _waitCount = 0;
    AdMgr::getInstance().visibleAd(true);
}

void Intro::pulse() {
    _pulseAngle += PULSE_STEP;
    _tabStart->setScale(1 + static_cast<float>(std::sin(_pulseAngle)) * PULSE_AMOUNT);
}

void Intro::onBgTouch(eng::Event& event) {
    auto* touchEvent = dynamic_cast<eng::TouchEvent*>(&event);
    if (!touchEvent || !_bg->touchable()) return;
    if (!touchEvent->getTouch(_bg, eng::TouchPhase::Ended)) return;
    // One tap only: the wait that follows must not be started twice.
    _bg->setTouchable(false);
    GameLog::expectNone();
    chkAndGoIngame();
}

void Intro::setSoundOn(bool on) {
    SoundMgr::getInstance().setVolume(on ? 1 : 0);
    _onSoundBtn->setVisible(on);
    _offSoundBtn->setVisible(!on);
}

void Intro::chkAndGoIngame() {
    if (_main) _main->showLoading();
    ++_waitCount;
    if (AdMgr::getInstance().havePreload() || _waitCount >= MAX_CHECKS) {
        if (_main) _main->hideLoading();
        SoundMgr::getInstance().stopAll();
        NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {{"id", "introToGame"}}, true);
        dispatchEvent(nav);
        return;
    }
    juggler().delayedCall(
        RECHECK_S, [this] { chkAndGoIngame(); }, CHECK_TAG);
}

void Intro::disposeTemporarily() {
    setVisible(false);
    if (_game && _game->houseAd()) _game->houseAd()->hide();
    if (!_built) return;
    for (eng::Button* b : {_onSoundBtn, _offSoundBtn, _moreGamesBtn}) {
        b->clearHandler(eng::Event::TRIGGERED);
        b->setTouchable(false);
    }
    juggler().clearFrameHandler(this);
}
