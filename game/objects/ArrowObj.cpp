// The bobbing hint arrow of the cutting board.
#include "game/objects/ArrowObj.h"

#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

// Builds its picture once, on joining the stage or on the first play, then bobs it by a delayed
// call that runs play again. One stored id stands for the pending bob: play replaces it, stop
// cancels it. The destructor stops too, as the pending call holds this object's pointer.
ArrowObj::ArrowObj() {
    setName("ArrowObj");
    setVisible(false);
    setTouchable(false);  // a hint never takes the touch meant for what it points at
}

ArrowObj::~ArrowObj() {
    stop();
}

void ArrowObj::onAddedToStage() {
    build();
}

void ArrowObj::build() {
    if (_built) return;
    _built = true;
    auto pic = std::make_unique<eng::Image>(Assets::getAtlas().texture("arrow0000"));
    pic->setName("arrow");
    pic->setPivot(pic->textureWidth() / 2, pic->textureHeight() / 2);
    pic->setTouchable(false);
    pic->setY(TOP_Y);
    _picture = addChild(std::move(pic));
}

void ArrowObj::play() {
    build();
    setVisible(true);
    eng::Juggler& j = eng::Juggler::main();
    if (_repeatCall) j.cancel(_repeatCall);
    j.removeTweens(_picture);
    _picture->setY(TOP_Y);
    // The drop fills 0.5 s of the 1 s period, so the picture rests at the bottom for the other
    // half.
    j.tween(_picture, DROP_TIME).toY(BOTTOM_Y);
    _repeatCall = j.delayedCall(PERIOD, [this] {
        // Cleared first, so that play does not cancel the call it is running in.
        _repeatCall = 0;
        play();
    });
}

void ArrowObj::stop() {
    if (_repeatCall) eng::Juggler::main().cancel(_repeatCall);
    _repeatCall = 0;
}
