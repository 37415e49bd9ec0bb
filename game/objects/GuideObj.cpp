// The cook's guide bubble that slides up from the bottom with a short text picture.
#include "game/objects/GuideObj.h"

#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/Main.h"
#include "game/manager/SoundMgr.h"

// Slides a picture bubble up into view and back down by moving one inner box between y 0 and
// PARKED_Y. The parts are built once, by whichever comes first of stage entry, show or hide. Each
// slide drops the one before it and starts from its own fixed end.
GuideObj::GuideObj(InGame* inGame) : _inGame(inGame) {
    setName("GuideObj");
    setVisible(false);
    // The bubble only tells; taps go through it to the cards and stations below.
    setTouchable(false);
}

void GuideObj::onAddedToStage() {
    build();
}

void GuideObj::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& bg = Assets::getBg();
    auto box = std::make_unique<eng::Container>();
    box->setName("box");
    auto* portrait = box->addChild(std::make_unique<eng::Image>(bg.texture("guideYoppa0000")));
    portrait->setName("portrait");
    portrait->setX(10);
    auto* bubble = box->addChild(std::make_unique<eng::Image>(bg.texture("guideBubble0000")));
    bubble->setName("bubble");
    bubble->setPosition(190, 40);
    auto txt = std::make_unique<eng::MovieClip>(bg.textures("guideTxt"));
    txt->setName("txt");
    txt->setPosition(235, 65);
    // Stopped because the frames are separate texts, not an animation.
    txt->stop();
    _txt = box->addChild(std::move(txt));
    box->setY(PARKED_Y);
    _box = addChild(std::move(box));
}

void GuideObj::show(int n) {
    build();
    _n = n;
    setVisible(true);
    // Each bubble has two neighbouring frames, Korean first: bubble 3 uses frame 6 for "ko" and
    // frame 7 for any other language. The number is not checked here.
    _txt->setCurrentFrame(2 * n + (Main::LANG == "ko" ? 0 : 1));
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_ddi_ri_ring);
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(_box);
    _box->setY(PARKED_Y);
    j.tween(_box, SLIDE_TIME).toY(0);
}

// The box is put at 0 first, so hiding in the middle of a slide jumps to fully shown before going
// down. The guide stays visible afterwards, merely parked.
void GuideObj::hide() {
    build();
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(_box);
    _box->setY(0);
    j.tween(_box, SLIDE_TIME).toY(PARKED_Y);
}
