// The cartoon cook behind the counter: idles, claps on cleared scenes and eats the finished dish.
#include "game/objects/YoppaObj.h"

#include <cmath>

#include "engine/render/RenderSupport.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/objects/ani/AniMgr.h"

const char* const YoppaObj::COSTUME_PARTS[6] = {"acc", "fhead", "bhead", "headTailL", "headTailR", "body"};
const char* const YoppaObj::EYE_PARTS[6] = {"eyeL", "eyeR", "lashL", "lashR", "cEyeL", "cEyeR"};

namespace {

eng::Armature* childOf(eng::Armature* parent, const char* boneName) {
    if (!parent) return nullptr;
    eng::Bone* b = parent->bone(boneName);
    return b ? b->childArmature() : nullptr;
}

void playIfPresent(eng::Armature* a, const std::string& name) {
    if (a && a->animation().hasAnimation(name)) a->animation().play(name);
}

}  // namespace

YoppaObj::YoppaObj() {
    setName("YoppaObj");
    setVisible(false);
}

YoppaObj::~YoppaObj() {
    AniMgr::stopTicking(this);
}

void YoppaObj::onAddedToStage() {
    build();
}

void YoppaObj::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature("charAni");
    arm->setName("charAni");
    arm->setTouchable(false);
    _armature = addChild(std::move(arm));
    _armature->setHandler(eng::AnimationEvent::START, [this](eng::Event&) { onStart(); });
    _armature->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { onComplete(); });
}

void YoppaObj::render(eng::RenderSupport& support, float parentAlpha) {
    // Cut wherever the counter stands in front (shown and unturned, and the cook not turned against it,
    // so that its top edge is one device row). The frame is the one of the cook drawn first and covered
    // as long as the counter is opaque, as the kitchen always shows it; through a counter faded or blended
    // otherwise the cook's hidden part would not show, where it would have shown faintly.
    const eng::DisplayObject* c = _counter;
    const bool cut = c && c->visible() && c->alpha() > 0 && c->parent() == parent() && c->rotation() == 0 &&
                     rotation() == 0;
    if (!cut) {
        eng::Container::render(support, parentAlpha);
        return;
    }
    // The counter's top edge in device pixels; its quad covers the pixels whose centres lie on or below
    // it. The cook keeps the rows whose centres lie above it: the rows above ceil(edge - 0.5).
    eng::Matrix toDevice = c->getTransformationMatrix(this);
    toDevice.concat(support.matrix());
    const float edge = toDevice.transformRect(c->localBounds()).y;
    const float bottom = std::ceil(edge - 0.5f);
    // An exact clip: the cook's pictures keep their corners (the GPU's scissor cuts them), so every pixel
    // above the edge is the one the cook always drew there.
    constexpr float FAR = 8192;  // beyond any screen
    support.pushClip(eng::Rect{-FAR, -FAR, 2 * FAR, bottom + FAR}, true);
    eng::Container::render(support, parentAlpha);
    support.popClip();
}

void YoppaObj::init(int variant) {
    build();
    setVisible(true);
    _variant = variant;
    if (_started) return;
    _started = true;
    AniMgr& mgr = AniMgr::getInstance();
    // Record the present time first, so the cook's first frame is not pushed by the time nobody ticked.
    mgr.startTicking(this);
    mgr.clock().add(_armature);
}

void YoppaObj::ani(const std::string& name) {
    build();
    _current = name;
    _armature->animation().play(name);
}

void YoppaObj::eat() {
    if (_current == "eat") return;
    ani("eat");
}

void YoppaObj::destroy() {
    setVisible(false);
}

void YoppaObj::onStart() {
    if (_current != "d" && _current != "clap" && _current != "eat") return;
    const std::string costume = "i" + std::to_string(_variant);
    for (const char* part : COSTUME_PARTS) playIfPresent(childOf(_armature, part), costume);
    eng::Armature* eyes = childOf(_armature, "eyes");
    if (!eyes) return;
    const bool closedEyesToo = _current == "d";
    // Once per start: the blink's end dresses the eyes; a later completion of "a1" (a replay by the
    // skeleton data) does nothing more.
    eyes->setHandler(eng::AnimationEvent::COMPLETE, [this, eyes, closedEyesToo](eng::Event&) {
        eyes->clearHandler(eng::AnimationEvent::COMPLETE);
        dressEyes(closedEyesToo);
    });
    playIfPresent(eyes, "a1");
}

void YoppaObj::dressEyes(bool closedEyesToo) {
    eng::Armature* eyes = childOf(_armature, "eyes");
    const std::string costume = "i" + std::to_string(_variant);
    const int n = closedEyesToo ? 6 : 4;
    for (int i = 0; i < n; ++i) playIfPresent(childOf(eyes, EYE_PARTS[i]), costume);
}

void YoppaObj::onComplete() {
    if (_current == "eat") ani("d");
}
