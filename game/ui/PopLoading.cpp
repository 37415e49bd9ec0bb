// Loading overlay: an invisible veil that swallows touches and a spinner turning in 45° steps while shown.
#include "game/ui/PopLoading.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"

PopLoading::PopLoading() {
    setName("PopLoading");
    setVisible(false);
}

PopLoading::~PopLoading() {
    removeChildren();  // before the picture the spinner shows
    if (eng::Juggler* t = timers()) t->clearFrameHandler(this);
}

eng::Juggler* PopLoading::timers() {
    Main* main = Main::instance();
    return main ? &main->timers() : nullptr;
}

void PopLoading::onAddedToStage() {
    if (_built) return;
    _built = true;
    // Fully transparent and not hit: the overlay only shows that something is pending. Whoever must keep the
    // game still while it waits (a web request) makes the game untouchable itself; the title's buttons keep
    // working during the wait for the kitchen.
    _backdrop = addChild(std::make_unique<eng::Quad>(2000, 3000, 0x333333));
    _backdrop->setName("backdrop");
    _backdrop->setPosition(-1000, -1500);
    _backdrop->setAlpha(0);
    _backdrop->setTouchable(false);

    _picture = Assets::makeTexture("LoadingImg");
    _loadingImg = addChild(std::make_unique<eng::Image>(_picture->fullTexture()));
    _loadingImg->setName("LoadingImg");
    _loadingImg->setPivot(std::floor(_loadingImg->textureWidth() / 2),
                          std::floor(_loadingImg->textureHeight() / 2));
    _loadingImg->setTouchable(false);
}

void PopLoading::init() {
    if (!visible()) {
        GameLog::log("loading", {{"shown", true}});
        _spinTime = 0;
        if (eng::Juggler* t = timers()) t->setFrameHandler(this, [this](double dt) { spin(dt); });
    }
    setVisible(true);
}

void PopLoading::destroy() {
    if (visible()) {
        GameLog::log("loading", {{"shown", false}});
        if (eng::Juggler* t = timers()) t->clearFrameHandler(this);
    }
    setVisible(false);
}

void PopLoading::spin(double seconds) {
    if (!_loadingImg) return;
    _spinTime += seconds;
    // A small tolerance: six 1/60 s frames must make one full step despite rounding.
    while (_spinTime >= SPIN_STEP_S - 1e-9) {
        _spinTime -= SPIN_STEP_S;
        _loadingImg->setRotation(std::fmod(_loadingImg->rotation() + SPIN_STEP_DEG, 360.f));
    }
}
