// The egg bowl of the mixing station: three cracked eggs, then the beaten mixture in three stages.
#include "game/objects/MixBowlObj.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr float PERSPECTIVE = 0.56f;  // height over width of a level surface in the bowl

std::unique_ptr<eng::Image> picture(const std::string& name, const std::string& texture, float x, float y) {
    auto image = std::make_unique<eng::Image>(Assets::getAtlas().texture(texture));
    image->setName(name);
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

}  // namespace

MixBowlObj::MixBowlObj() {
    setName("MixBowlObj");
    setVisible(false);
}

void MixBowlObj::onAddedToStage() {
    build();
}

void MixBowlObj::build() {
    if (_built) return;
    _built = true;
    bowlB = addChild(picture("bowlB", "tangBowlB0000", 0, 0));
    _eggs[0] = addChild(picture("egg1", "mEgg10000", 97, 75));
    _eggs[1] = addChild(picture("egg2", "mEgg20000", 137, 135));
    _eggs[2] = addChild(picture("egg3", "mEgg30000", 50, 125));
    auto frames = Assets::getAtlas().textures("mixture");
    if (frames.size() < 3) throw std::runtime_error("MixBowlObj: the atlas lacks the frames \"mixture\"");
    auto clip = std::make_unique<eng::MovieClip>(std::move(frames));
    clip->setName("mixture");
    clip->stop();
    clip->setTouchable(false);
    clip->setPivot(clip->textureWidth() / 2, clip->textureHeight() / 2);
    // The mixture is drawn from straight above and turns inside a holder squashed into the bowl's
    // perspective, so its swirl turns on the egg's surface instead of tilting out of the bowl.
    auto view = std::make_unique<eng::Container>();
    view->setName("mixtureView");
    view->setPosition(164, 180);
    view->setScaleY(PERSPECTIVE);
    view->setTouchable(false);
    mixture = view->addChild(std::move(clip));
    addChild(std::move(view));
    bowlF = addChild(picture("bowlF", "tangBowlT0000", -1, 122));
    setTouchable(false);  // the whisk is tested against the hit area; the bowl itself takes no touch
}

void MixBowlObj::init() {
    build();
    setVisible(true);
    for (eng::Image* egg : _eggs) {
        eng::Juggler::main().removeTweens(egg);
        egg->setVisible(false);
    }
    eng::Juggler::main().removeTweens(mixture);
    mixture->setVisible(false);
}

void MixBowlObj::destroy() {
    setVisible(false);
}

void MixBowlObj::fill(int stage) {
    build();
    eng::Juggler& j = eng::Juggler::main();
    switch (stage) {
        case 0:
        case 1:
        case 2: {
            eng::Image* egg = _eggs[static_cast<size_t>(stage)];
            egg->setAlpha(0);
            egg->setVisible(true);
            j.tween(egg, 0.5).fadeTo(1);
            break;
        }
        case 5:
            mixture->setCurrentFrame(0);
            mixture->setRotation(0);
            mixture->setAlpha(0.3f);
            mixture->setVisible(true);
            j.tween(mixture, 0.2).fadeTo(1);
            break;
        case 6:
            for (eng::Image* egg : _eggs) egg->setVisible(false);
            mixture->setCurrentFrame(1);
            break;
        case 7:
            mixture->setCurrentFrame(2);
            break;
        default:
            break;
    }
}

void MixBowlObj::roll() {
    build();
    mixture->setRotation(mixture->rotation() + static_cast<float>(ROLL_RADIANS * 180 / PI));
}

eng::Rect MixBowlObj::hitArea() const {
    eng::Rect area;
    for (size_t i = 0; i < numChildren(); ++i) area = area.united(childAt(i)->bounds(this));
    return area;
}
