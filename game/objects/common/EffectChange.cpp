// The black wipe that opens every scene and swallows touches while it is up.
#include "game/objects/common/EffectChange.h"

#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "game/app/GameLog.h"

EffectChange::EffectChange() {
    setName("EffectChange");
    setVisible(false);
}

EffectChange::~EffectChange() {
    if (_hideCall) eng::Juggler::main().cancel(_hideCall);
    if (_hideCall || visible()) GameLog::releaseExpects(false);
}

void EffectChange::onAddedToStage() {
    build();
}

void EffectChange::build() {
    if (_built) return;
    _built = true;
    auto black = std::make_unique<eng::Quad>(480.f, 800.f, 0x000000);
    black->setName("black");
    // The touch ends here: nothing under the wipe, nor the kitchen around it, hears of it.
    black->setHandler(eng::TouchEvent::TOUCH, [](eng::Event& e) { e.stopPropagation(); });
    _black = addChild(std::move(black));
}

void EffectChange::init() {
    build();
    eng::Juggler& j = eng::Juggler::main();
    if (_hideCall) j.cancel(_hideCall);
    j.removeTweens(_black);
    setVisible(true);
    // Nothing under the wipe can be touched: what the stations wait for is written when it has gone.
    GameLog::holdExpects();
    _black->setAlpha(1);
    j.tween(_black, FADE_TIME, eng::Ease::InCirc).fadeTo(0);
    _hideCall = j.delayedCall(FADE_TIME, [this] {
        _hideCall = 0;
        setVisible(false);
        GameLog::releaseExpects();
    });
}

void EffectChange::destroy() {
    eng::Juggler& j = eng::Juggler::main();
    if (_hideCall) j.cancel(_hideCall);
    _hideCall = 0;
    j.removeTweens(_black);
    setVisible(false);
    GameLog::releaseExpects();
}
