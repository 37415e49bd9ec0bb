// The sauce bottle: plays its squeeze animations and calls back when one ends.
#include "game/objects/ani/SourceAni.h"

#include "engine/skeleton/Armature.h"
#include "game/manager/SoundMgr.h"

SourceAni::SourceAni() : PourAni("SourceAni", "sourceAni") {}

void SourceAni::init(std::function<void()> callback) {
    build();
    _callback = std::move(callback);
    start();
    armature()->setHandler(eng::AnimationEvent::FRAME_EVENT,
                           [this](eng::Event& e) { onFrameEvent(eng::AnimationEvent::of(e).label); });
}

void SourceAni::onComplete() {
    if (act().empty() || act()[0] != 'e') return;
    // A copy: the user may init the bottle again with another callback from inside this one.
    auto callback = _callback;
    if (callback) callback();
}

void SourceAni::onFrameEvent(const std::string& label) {
    if (label == "ssound")
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_SAUCE_WRING);
    else if (label == "cap")
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CAP_OPEN_HIGH);
}
