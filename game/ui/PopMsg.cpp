// Message popup: opens with a sideways stretch, shows the message of its type 0.2 s later, and its OK
// button closes it, quits the app or opens the store page depending on the type.
#include "game/ui/PopMsg.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/ClassicLayer.h"
#include "game/ui/PopExit.h"

namespace {

constexpr double OPEN_S = 0.2;        // the sideways stretch, and the delay before the text shows
constexpr float OPEN_SCALE_X = 0.5f;  // horizontal scale the stretch starts from
const std::string TEXT_TAG = "PopMsg.showText";
const std::string EXPECT_TAG = "PopMsg.expect";
constexpr double LOGO_WAIT_S = 1.0 / 60;  // a frame

struct Message {
    const char* ko;
    const char* en;
};

const char* const CONN_ERR_KO = "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.";
const char* const CONN_ERR_EN = "Network connection error.";

const std::map<std::string, Message>& messages() {
    static const std::map<std::string, Message> table = {
        {"conn_err", {CONN_ERR_KO, CONN_ERR_EN}},
        {"conn_err2", {CONN_ERR_KO, CONN_ERR_EN}},
        {"ver_err",
         {"새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요.",
          "New version released.\n Press the OK button to update."}},
    };
    return table;
}

}  // namespace

PopMsg::PopMsg(Main* main) : _main(main) {
    setName("PopMsg");
    setVisible(false);
}

PopMsg::~PopMsg() {
    removeChildren();
}  // before the pictures they show

const eng::Texture* PopMsg::picture(const std::string& name) {
    _pictures.push_back(Assets::makeTexture(name));
    return _pictures.back()->fullTexture();
}

eng::Juggler& PopMsg::timers() const {
    return _main ? _main->timers() : eng::Juggler::main();
}

float PopMsg::dScale() const {
    eng::Application* app = _main ? &_main->app() : eng::Application::instance();
    return app ? app->viewWidth() / DESIGN_WIDTH : 1.f;
}

void PopMsg::onAddedToStage() {
    if (_built) return;
    _built = true;
    drawScreen();
}

void PopMsg::drawScreen() {
    // A dim veil far larger than any screen: it also catches every touch meant for the game behind.
    _backdrop = addChild(std::make_unique<eng::Quad>(2000, 3000, 0x333333));
    _backdrop->setName("backdrop");
    _backdrop->setPosition(-1000, -1500);
    _backdrop->setAlpha(0.2f);

    _bg = addChild(std::make_unique<eng::Image>(picture("PopBg")));
    _bg->setName("PopBg");
    _bg->setPosition(-std::floor(_bg->textureWidth() / 2), -std::floor(_bg->textureHeight() / 2));
    _bg->setTouchable(false);

    _msgTxt = addChild(std::make_unique<eng::TextField>(400, 150, "", "GodoB", 20, 0xFFFFFF, true));
    _msgTxt->setName("msgTxt");
    _msgTxt->setPosition(-200, -100);
    _msgTxt->setHAlign(eng::HAlign::Center);
    _msgTxt->setVAlign(eng::VAlign::Center);
    _msgTxt->setTouchable(false);
    _msgTxt->setResolution(dScale());  // the popup is drawn scaled: render the glyphs at device size

    _okBtn = addChild(std::make_unique<eng::Button>(picture("OkBtn0"), picture("OkBtn1")));
    _okBtn->setName("msgOk");
    _okBtn->setPosition(-90, 90);
    _okBtn->setTouchable(false);
}

void PopMsg::init(const std::string& type) {
    if (!_built) return;  // Main adds the popup at start-up, before anything can show a message
    const float scale = dScale();
    timers().removeTweens(this);
    setScaleY(scale);
    setScaleX(OPEN_SCALE_X);
    timers().tween(this, OPEN_S, eng::Ease::OutBack).toScaleX(scale);
    // The veil covers the whole window at any shape, the letterbox bars too, all through the stretch.
    const eng::Rect veil =
        ClassicLayer::veilCovering(*this, {-1000, -1500, 2000, 3000}, std::min(OPEN_SCALE_X, scale), scale);
    _backdrop->setPosition(veil.x, veil.y);
    _backdrop->setSize(veil.width, veil.height);

    _type = type;
    _msgTxt->setVisible(false);
    // A type without a text keeps the text of the previous message.
    auto it = messages().find(type);
    if (it != messages().end()) _msgTxt->setText(Main::LANG == "ko" ? it->second.ko : it->second.en);
    _msgTxt->setFontColor(0xFFFFFF);
    SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);

    // Opening again restarts the wait for the text (it may still fire after a close: it only shows the
    // text inside the hidden popup).
    timers().removeDelayedCalls(TEXT_TAG);
    timers().delayedCall(
        OPEN_S, [this] { _msgTxt->setVisible(true); }, TEXT_TAG);

    _okBtn->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { onOk(); });
    _okBtn->setTouchable(true);
    if (_main) _main->touchableGame(false);
    setVisible(true);
    GameLog::log("popup", {{"type", type}});
    // Nothing behind the popup takes a finger now. Its button is offered once the stretch has brought it
    // to its place; every type has one (OK closes, quits or opens the store page).
    GameLog::coverExpectNone(GameLog::Cover::MESSAGE);
    timers().removeDelayedCalls(EXPECT_TAG);
    timers().delayedCall(
        OPEN_S, [this] { expectButton(); }, EXPECT_TAG);
}

void PopMsg::expectButton() {
    if (!visible()) return;
    if (_main && _main->logoShown()) {
        // The maker's logo lies above the popup and takes the touches until it goes (a message of the
        // version check can come before that): the button is offered once it is gone.
        timers().delayedCall(
            LOGO_WAIT_S, [this] { expectButton(); }, EXPECT_TAG);
        return;
    }
    // Where the button rests at the full width (the stretch may have a frame to go).
    const float sx = scaleX();
    setScaleX(dScale());
    const eng::Point at = ClassicLayer::centreOf(*_okBtn);
    setScaleX(sx);
    GameLog::coverExpect(GameLog::Cover::MESSAGE, "tap", {at}, "msgOk");
}

void PopMsg::onOk() {
    if (_type == "conn_err2") {
        PopExit::getInstance().exitFunc();
    } else if (_type == "ver_err") {
        ConnectMgr::getInstance().linkMarket();  // the update message stays up
    } else {
        // "conn_err", and any other type: closing is the only safe answer, or the game would stay blocked.
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        close();
    }
}

void PopMsg::close() {
    _okBtn->clearHandler(eng::Event::TRIGGERED);
    _okBtn->setTouchable(false);
    timers().removeDelayedCalls(EXPECT_TAG);
    setVisible(false);  // first: Main gives the game its touches back only with no message up
    if (_main) _main->touchableGame(true);
    GameLog::log("popup", {{"type", _type}, {"closed", true}});
    GameLog::uncover(GameLog::Cover::MESSAGE);
}
