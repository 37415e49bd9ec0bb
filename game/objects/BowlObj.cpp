// The big bowl of the sauce bowl station.
#include "game/objects/BowlObj.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"

namespace {

// Stacks two frame-stepped mixtures and three sauce layers between the back and front pictures of
// a bowl, and shows them stage by stage. init clears the contents, fill reveals or changes one
// layer per call, and roll turns the second mixture while its sauce fades. The layers keep their
// state between calls, so the stages build on one another and a new round has to start with init.
// Scale, alpha and brightness changes run as tweens on the main juggler, and a layer's old tweens
// are removed before new ones start.
constexpr double PI = 3.14159265358979323846;
constexpr float PERSPECTIVE = 0.56f;  // height over width of a level surface in the bowl
constexpr double SPRING_TIME = 0.3;
constexpr float SQUASH = 0.95f, STRETCH = 1.05f;
constexpr double SAUCE_FADE = 2.0;
constexpr double FLASH_TIME = 0.3;

std::unique_ptr<eng::Image> picture(const std::string& name, const std::string& texture, float x, float y) {
    auto image = std::make_unique<eng::Image>(Assets::getAtlas3().texture(texture));
    image->setName(name);
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

// Makes a stopped clip whose frames are picked by hand. The frame count is checked here because
// fill later asks for frames up to 3 by number, so a short atlas fails at build time, not in the
// middle of a recipe.
std::unique_ptr<eng::MovieClip> clip(const std::string& name, const std::string& prefix, size_t frames) {
    auto textures = Assets::getAtlas3().textures(prefix);
    if (textures.size() < frames)
        throw std::runtime_error("BowlObj: the atlas lacks the frames \"" + prefix + "\"");
    auto c = std::make_unique<eng::MovieClip>(std::move(textures));
    c->setName(name);
    c->stop();
    c->setTouchable(false);
    return c;
}

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

}  // namespace

BowlObj::BowlObj() {
    setName("BowlObj");
    setVisible(false);
}

void BowlObj::onAddedToStage() {
    build();
}

void BowlObj::build() {
    if (_built) return;
    _built = true;
    bowlB = addChild(picture("bowlB", "bowlB0000", 0, 0));
    auto salad = clip("mixture", "bowlBe", 4);
    salad->setPivot(0, salad->textureHeight());  // squashes towards its bottom edge
    // The pivot lies at the picture's bottom, so its height is added back to y: the top edge lands
    // at 50 whatever the height.
    salad->setPosition(18, 50 + salad->textureHeight());
    mixture = addChild(std::move(salad));
    _sources[0] = addChild(picture("source1", "sourceImg0000", 30, 70));
    _sources[1] = addChild(picture("source2", "sourceImg0001", 30, 70));
    auto mix = clip("mixture2", "saladBe", 4);
    mix->setPivot(mix->textureWidth() / 2, mix->textureHeight() / 2);
    // Drawn from straight above and turned inside a holder squashed into the bowl's perspective, so the
    // stirring turns it on its surface instead of tilting it out of the bowl.
    auto view = std::make_unique<eng::Container>();
    view->setName("mixture2View");
    view->setPosition(165, 180);
    view->setScaleY(PERSPECTIVE);
    view->setTouchable(false);
    mixture2 = view->addChild(std::move(mix));
    addChild(std::move(view));
    _sources[2] = addChild(picture("source3", "sourceImg0002", 30, 70));
    bowlF = addChild(picture("bowlF", "bowlT0000", 0, 122));
    setTouchable(false);  // the stirring tool is tested against the hit area; the bowl takes no touch
}

void BowlObj::init() {
    build();
    setVisible(true);
    for (eng::DisplayObject* o :
         {static_cast<eng::DisplayObject*>(mixture), static_cast<eng::DisplayObject*>(mixture2),
          static_cast<eng::DisplayObject*>(_sources[0]), static_cast<eng::DisplayObject*>(_sources[1]),
          static_cast<eng::DisplayObject*>(_sources[2])}) {
        // Tweens go first: one still running would overwrite the scale set here on its next step.
        // Alpha is not reset, since the stages that bring a layer in set it themselves.
        juggler().removeTweens(o);
        o->setVisible(false);
        o->setScale(1);
    }
    mixture2->setRotation(0);
    mixture2->setBrightness(0);
    _sources[2]->setRotation(0);
}

// Only hides the bowl; the layers keep their state until the next init.
void BowlObj::destroy() {
    setVisible(false);
}

// Switches the clip to a frame and lets it spring back to full size from a slightly flattened
// shape. With appear it also fades in from nothing, which the first stage of each mixture needs;
// later stages leave alpha alone.
void BowlObj::squash(eng::MovieClip* c, int frame, float scaleX, bool appear) {
    juggler().removeTweens(c);
    c->setCurrentFrame(frame);
    c->setVisible(true);
    c->setScaleX(scaleX);
    c->setScaleY(SQUASH);
    eng::Tween& t = juggler().tween(c, SPRING_TIME, eng::Ease::OutElastic).toScaleX(1).toScaleY(1);
    if (appear) {
        c->setAlpha(0);
        t.fadeTo(1.5f);  // capped at 1: opaque well before the spring settles
    }
}

void BowlObj::fadeIn(eng::Image* sauce) {
    juggler().removeTweens(sauce);
    sauce->setAlpha(0);
    sauce->setVisible(true);
    juggler().tween(sauce, SAUCE_FADE).fadeTo(1);
}

// Stages 0 to 3 and 6 to 8 are the frames of the two mixtures, and the sauces lie over them
// without changing them. A stage outside 0 to 10 changes no layer.
void BowlObj::fill(int stage) {
    build();
    switch (stage) {
        case 0:
            squash(mixture, 0, 1, true);
            break;
        case 1:
        case 2:
        case 3:
            squash(mixture, stage, 1, false);
            break;
        case 4:
        case 5:
            // Stage 4 gives source 0 and stage 5 source 1; the third source belongs to stage 9.
            fadeIn(_sources[static_cast<size_t>(stage - 4)]);
            break;
        case 6:
            squash(mixture2, 0, STRETCH, true);
            break;
        case 7:
        case 8:
            // Stage 7 gives frame 1 and stage 8 frame 2; frame 3 is kept for the stirred mixture
            // of stage 10.
            squash(mixture2, stage - 6, STRETCH, false);
            break;
        case 9:
            fadeIn(_sources[2]);
            break;
        case 10:
            // A spring or fade may still be running, so it is dropped before the final scale and
            // alpha are set.
            juggler().removeTweens(mixture2);
            mixture2->setScale(1);
            mixture2->setAlpha(1);
            mixture2->setVisible(true);
            mixture2->setCurrentFrame(3);
            mixture2->setRotation(0);
            juggler().removeTweens(_sources[2]);
            _sources[2]->setVisible(false);
            // A flash as the mixture is done: full brightness fading to none, then the filter comes off.
            mixture2->setBrightness(1);
            juggler().tween(mixture2, FLASH_TIME).brightnessTo(0);
            juggler().delayedCall(2 * FLASH_TIME, [this] { mixture2->setBrightness(0); });
            break;
        default:
            break;
    }
}

void BowlObj::roll() {
    build();
    // Rotation is in degrees: 0.04 radians adds about 2.29 a call, so a full turn takes about 157
    // calls.
    mixture2->setRotation(mixture2->rotation() + static_cast<float>(ROLL_RADIANS * 180 / PI));
    // From full opacity, 50 calls bring the sauce layer down to zero.
    _sources[2]->setAlpha(_sources[2]->alpha() - ROLL_FADE);
}

// Worked out afresh from the children at each call, so it follows their current scale and
// rotation. Before the first build there are no children and the default rectangle comes back.
eng::Rect BowlObj::hitArea() const {
    eng::Rect area;
    for (size_t i = 0; i < numChildren(); ++i) area = area.united(childAt(i)->bounds(this));
    return area;
}
