// The shared ingredient tray: slides in with one ingredient and tips it out when tapped.
#include "game/objects/DishObj.h"

#include <memory>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/manager/SoundMgr.h"

namespace {
// Runs one tray through a cycle of slide in, wait for a tap, tip out, report and hide. init stores
// the callback, show or showNext starts a cycle, and the tap schedules both the callback and the
// return home. Three stored call ids hold whatever is still pending, and show cancels them all, so
// a new cycle can start while the last one is ending.
constexpr float TIP_ANGLE = 45;  // degrees the tapped tray turns
constexpr float SLIDE_OFF = 90;  // the ingredient slides this far right and down off the tipped tray
constexpr double SLIDE_OFF_TIME = 0.5;
constexpr float MAT_RAISE = 10;  // the ingredient sits this far above the tray's centre
}  // namespace

DishObj::DishObj() {
    setName("DishObj");
    setVisible(false);
}

DishObj::~DishObj() {
    cancelPending();
}

void DishObj::onAddedToStage() {
    build();
}

void DishObj::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& atlas = Assets::getAtlas();
    auto tray = std::make_unique<eng::Image>(atlas.texture("dish0000"));
    tray->setName("dish");
    tray->setPivot(tray->textureWidth() / 2, tray->textureHeight() / 2);
    tray->setVisible(false);
    tray->setTouchable(false);
    tray->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onTrayTouch(e); });
    _tray = addChild(std::move(tray));

    auto frames = atlas.textures("dishMat");
    if (frames.empty()) throw std::runtime_error("DishObj: the atlas has no \"dishMat\" frames");
    auto mat = std::make_unique<eng::MovieClip>(std::move(frames));
    mat->setName("dishMat");
    mat->stop();
    mat->setPivot(mat->textureWidth() / 2, mat->textureHeight() / 2 + MAT_RAISE);
    mat->setVisible(false);
    mat->setTouchable(false);
    _mat = addChild(std::move(mat));
}

// Used by show and by the destructor, since each pending call holds this object's pointer. Zeroing
// the ids makes a second call harmless.
void DishObj::cancelPending() {
    eng::Juggler& j = eng::Juggler::main();
    for (std::uint64_t* id : {&_enableCall, &_callbackCall, &_resetCall}) {
        if (*id) j.cancel(*id);
        *id = 0;
    }
}

// Restores place, angle and opacity but not visibility or touch, which the callers set themselves.
void DishObj::reset() {
    eng::Juggler& j = eng::Juggler::main();
    for (eng::DisplayObject* o :
         {static_cast<eng::DisplayObject*>(_tray), static_cast<eng::DisplayObject*>(_mat)}) {
        j.removeTweens(o);
        o->setPosition(0, 0);
        o->setRotation(0);
        o->setAlpha(1);
    }
}

// Only prepares the tray; nothing appears until show. An empty callback is allowed, and the tap
// then reports to no one.
void DishObj::init(std::function<void(int)> callback) {
    build();
    _callback = std::move(callback);
    _index = 0;
    _mat->setCurrentFrame(0);
    reset();
}

void DishObj::show(int frame) {
    build();
    cancelPending();
    reset();
    _index = frame;
    _mat->setCurrentFrame(frame);
    setVisible(true);
    _tray->setTouchable(false);
    eng::Juggler& j = eng::Juggler::main();
    for (eng::DisplayObject* o :
         {static_cast<eng::DisplayObject*>(_tray), static_cast<eng::DisplayObject*>(_mat)}) {
        o->setVisible(true);
        o->setX(SLIDE_FROM);
        j.tween(o, SLIDE_TIME, eng::Ease::OutCirc).toX(0);
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_DISH_CHANGE);
    // Touch opens 0.4 s after show, when the 0.3 s slide is over, so the tray is tapped at home.
    _enableCall = j.delayedCall(TOUCH_DELAY, [this] {
        _enableCall = 0;
        _tray->setTouchable(true);
    });
}

// Counts on from the last index: after show(0) it gives frame 1. After init alone it also gives 1,
// so the first ingredient needs show itself.
void DishObj::showNext() {
    show(_index + 1);
}

void DishObj::onTrayTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    // The touchable test drops a second touch handled after the first one has already switched the
    // tray off.
    if (!_tray->touchable() || !te.getTouch(_tray, eng::TouchPhase::Began)) return;
    _tray->setTouchable(false);
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(_tray);
    j.removeTweens(_mat);
    _tray->setX(0);
    _mat->setX(0);
    _tray->setRotation(TIP_ANGLE);
    _mat->setRotation(TIP_ANGLE);
    j.tween(_mat, SLIDE_OFF_TIME).moveTo(SLIDE_OFF, SLIDE_OFF).fadeTo(0);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_DISH_ON);
    // Fixed at the tap, so the callback reports the tapped ingredient even if init sets the index
    // to 0 before it runs.
    const int index = _index;
    _callbackCall = j.delayedCall(CALLBACK_DELAY, [this, index] {
        // Cleared before the callback, which may call show: its cancelPending must not cancel the
        // call now running.
        _callbackCall = 0;
        // A copy: the station may hand the tray a new callback from inside this one.
        auto callback = _callback;
        if (callback) callback(index);
    });
    // Comes 0.6 s after the tap, past the 0.5 s slide-off and 0.2 s after the callback. If the
    // callback shows the next ingredient, show cancels this call; otherwise it would hide the new
    // tray as it slides in.
    _resetCall = j.delayedCall(RESET_DELAY, [this] {
        _resetCall = 0;
        reset();
        _tray->setVisible(false);
        _mat->setVisible(false);
    });
}
