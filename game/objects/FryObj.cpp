// A piece frying in the pot: the rise, the bob and the fried look.
#include "game/objects/FryObj.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

namespace {

// Places give their turn in radians while setRotation takes degrees: 0.5 becomes about 28.6.
constexpr float RAD_TO_DEG = 57.29577951308232f;

// The clip comes back stopped: init starts the bubbles, while the piece never plays and has its
// frame set by hand.
std::unique_ptr<eng::MovieClip> centredClip(const std::string& prefix, float fps) {
    auto frames = Assets::getAtlas3().textures(prefix);
    if (frames.empty()) throw std::runtime_error("FryObj: the atlas has no \"" + prefix + "\" frames");
    auto clip = std::make_unique<eng::MovieClip>(std::move(frames), fps);
    clip->setName(prefix);
    clip->stop();
    clip->setPivot(clip->textureWidth() / 2, clip->textureHeight() / 2);
    clip->setTouchable(false);
    return clip;
}

}  // namespace

FryObj::FryObj(InGame* inGame, Place place, Look look, std::string name)
    : _inGame(inGame), _tarr(place), _look(std::move(look)) {
    setName(std::move(name));
    setVisible(false);
    setTouchable(false);
}

FryObj::~FryObj() {
    eng::Juggler& j = eng::Juggler::main();
    // Both the frame handler and the delayed start capture this, so neither may outlive the piece.
    j.clearFrameHandler(this);
    if (_startCall) j.cancel(_startCall);
}

void FryObj::onAddedToStage() {
    build();
}

void FryObj::build() {
    if (_built) return;
    _built = true;
    auto holder = std::make_unique<eng::Container>();
    holder->setName("obj");
    holder->setTouchable(false);
    obj = addChild(std::move(holder));
    piece = obj->addChild(centredClip(_look.pieceFrames, 1));
    // The shift moves the piece alone; the bubbles stay centred on the holder.
    piece->setPosition(_look.offsetX, _look.offsetY);
    bubble = obj->addChild(centredClip(_look.bubbleFrames, BUBBLE_FPS));
    obj->setPosition(_tarr.x, _tarr.y);
    obj->setRotation(_tarr.rotation * RAD_TO_DEG);

    // The upper band only: the rest of the piece lies under the oil. Measured once, at its place.
    eng::Rect b = obj->bounds(this);
    // The clip belongs to this object, not to the holder, so it stays still while the holder rises
    // and bobs behind it. With bounds from y 300, height 100 and a raise of 20, it spans 280 to
    // 360.
    setClipRect(eng::Rect{b.x, b.y - _look.clipRaise, b.width, b.height / 2 + 30});
}

void FryObj::cancelStart() {
    if (_startCall) eng::Juggler::main().cancel(_startCall);
    _startCall = 0;
}

// False during the rise, as the handler is set only when the bobbing starts.
bool FryObj::frying() const {
    return eng::Juggler::main().hasFrameHandler(this);
}

void FryObj::init() {
    build();
    eng::Juggler& j = eng::Juggler::main();
    // A restart must drop the old start, handler and rise first, or they would go on moving the
    // holder.
    cancelStart();
    j.clearFrameHandler(this);
    j.removeTweens(obj);
    setVisible(true);
    piece->setCurrentFrame(0);
    bubble->setCurrentFrame(0);
    bubble->play();
    j.add(bubble);
    _ang = 0;
    _idx = 0;
    obj->setPosition(_tarr.x, _tarr.y + RISE_DEPTH);
    j.tween(obj, RISE_TIME, eng::Ease::OutBack).toY(_tarr.y);
    // The delay equals RISE_TIME because the rise and the bob both write the holder's y; change
    // them together.
    _startCall = j.delayedCall(BOB_DELAY, [this] {
        _startCall = 0;
        eng::Juggler::main().setFrameHandler(this, [this](double) { enterHandler(); });
    });
}

// Counts displayed frames, not seconds, so the pace follows the frame rate. The sine starts near
// zero, so the bob takes over without a jump, and one full swing lasts about 63 frames.
void FryObj::enterHandler() {
    _ang += BOB_STEP;
    obj->setY(_tarr.y + BOB_HEIGHT * std::sin(_ang));
    ++_idx;
    // Equality switches the picture once, on the 100th frame, while the counter runs on.
    if (_idx == FRIED_AFTER) piece->setCurrentFrame(1);
}

void FryObj::destroy() {
    eng::Juggler& j = eng::Juggler::main();
    setVisible(false);
    // A start still pending would set the piece bobbing after the scene has gone.
    cancelStart();
    // The clips do not exist until build has run, and destroy may come earlier.
    if (bubble) {
        j.remove(bubble);
        bubble->stop();
    }
    j.clearFrameHandler(this);
}
