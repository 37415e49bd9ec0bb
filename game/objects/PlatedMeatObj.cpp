// The plated cutlet's shared behaviour: ladle, sauce, decorations, flattening and eating.
#include "game/objects/PlatedMeatObj.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/RenderTextureImage.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DisplayObj.h"
#include "game/objects/ani/LadleAni.h"
#include "game/objects/ani/SourceAni.h"
#include "game/screens/InGame.h"

namespace {

constexpr int PLATE_W = 480, PLATE_H = 800;
constexpr float BOTTLE_SCALE = 1.25f, DISH_SCALE = 1.3f;
constexpr eng::Point BOTTLE_AT{-4, 69}, DISH_AT{-20, 160};
constexpr eng::Point PORK_AT{-9, 490}, KNIFE_AT{403, 490};
constexpr eng::Point POUR_BOTTLE_AT{90, 220};  // the sauce bottle while it pours a drawing
constexpr eng::Point DRAWING_AT{90, 340};      // a sauce drawing's corner, plus 0..19 each way
constexpr eng::Point STICKER_AT{190, 290};     // a sticker's corner, plus 0..19 each way
constexpr int SCATTER = 20;

// "0000" + index, last four characters: 0 gives "0000", 12 gives "0012".
std::string fourDigits(int index) {
    const std::string s = "000" + std::to_string(index);
    return s.substr(s.size() - 4);
}

int scatter() {
    return static_cast<int>(std::floor(eng::Random::shared().next() * SCATTER));
}

eng::Point centreOf(const eng::DisplayObject* o) {
    const eng::Point c = o->bounds(nullptr).centre();
    return {std::round(c.x), std::round(c.y)};
}

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

}  // namespace

PlatedMeatObj::PlatedMeatObj(InGame* inGame, const Look& look) : _inGame(inGame), _look(look) {
    setName(look.name);
    setVisible(false);
}

PlatedMeatObj::~PlatedMeatObj() {
    juggler().removeDelayedCalls(tag("sauce"));
    juggler().removeDelayedCalls(tag("expect"));
}

std::string PlatedMeatObj::tag(const char* what) const {
    return name() + "/" + what;
}

void PlatedMeatObj::onAddedToStage() {
    build();
}

void PlatedMeatObj::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& bg = Assets::getBg();

    // The bottle and the dish lie in the background's atlas with the cutlet and its sauce (one draw call).
    bottle = addChild(std::make_unique<eng::MovieClip>(bg.textures("bottle")));
    bottle->setName("bottle");
    bottle->stop();
    bottle->setScale(BOTTLE_SCALE);
    bottle->setPosition(BOTTLE_AT.x, BOTTLE_AT.y);
    bottle->setTouchable(false);

    dish = addChild(std::make_unique<eng::MovieClip>(bg.textures("dish")));
    dish->setName("dish");
    dish->stop();
    dish->setScale(DISH_SCALE);
    dish->setPosition(DISH_AT.x, DISH_AT.y);
    dish->setTouchable(false);

    auto sauce = [&](const Layer& layer, const char* name) -> eng::Image* {
        auto image = std::make_unique<eng::Image>(bg.texture(layer.texture));
        image->setName(name);
        image->setPivot(std::floor(image->textureWidth() / 2), std::floor(image->textureHeight() / 2));
        image->setPosition(layer.x, layer.y);
        image->setTouchable(false);
        image->setVisible(false);
        return addChild(std::move(image));
    };
    if (_look.sourceB.texture) sourceB = sauce(_look.sourceB, "sourceB");
    meat = addChild(std::make_unique<eng::Image>(bg.texture(_look.cutlet.texture)));
    meat->setName("meat");
    meat->setPosition(_look.cutlet.x, _look.cutlet.y);
    meat->setTouchable(false);
    sourceT = sauce(_look.sourceT, "sourceT");

    _plateTexture = std::make_unique<eng::RenderTexture>(PLATE_W, PLATE_H);
    plate = addChild(std::make_unique<eng::RenderTextureImage>(_plateTexture.get()));
    plate->setName("plate");
    plate->setTouchable(false);

    decoLayer = addChild(std::make_unique<eng::Container>());
    decoLayer->setName("decoLayer");

    eng::TextureAtlas& game3 = Assets::getAtlas3();
    for (auto [texture, at, name] :
         {std::tuple{"etcPork0000", PORK_AT, "etcPork"}, std::tuple{"etcKnife0000", KNIFE_AT, "etcKnife"}}) {
        auto prop = std::make_unique<eng::Image>(game3.texture(texture));
        prop->setName(name);
        prop->setPosition(at.x, at.y);
        prop->setTouchable(false);
        addChild(std::move(prop));
    }

    _eatStamp = std::make_unique<eng::Image>(Assets::getAtlas().texture("eat0000"));
    _eatStamp->setPivot(std::floor(_eatStamp->textureWidth() / 2),
                        std::floor(_eatStamp->textureHeight() / 2));
    _eatStamp->setBlendMode(eng::BlendMode::Erase);
    // The stamp is never drawn on the screen, so its sheet would come in only at the first bite, in
    // that frame: it is decoded ahead now.
    Assets::prepareFrames(Assets::getAtlas(), {"eat0000"});
}

void PlatedMeatObj::setSource(SourceAni* source, LadleAni* ladle) {
    _source = source;
    _ladle = ladle;
}

void PlatedMeatObj::lay(bool sauced) {
    build();
    juggler().removeDelayedCalls(tag("sauce"));
    juggler().removeDelayedCalls(tag("expect"));
    removeMoveEvent();
    clearDecos();
    setVisible(true);
    dish->setCurrentFrame(DISH_START_FRAME);
    bottle->setCurrentFrame(BOTTLE_START_FRAME);
    meat->setVisible(true);
    for (eng::Image* layer : {sourceB, sourceT}) {
        if (!layer) continue;
        juggler().removeTweens(layer);
        layer->setVisible(sauced);
        layer->setScale(1);
        layer->setAlpha(1);
    }
    decoLayer->setVisible(true);
    _plateTexture->clear();
}

void PlatedMeatObj::init() {
    lay(false);
    if (!_ladle) return;
    _ladle->setTouchable(false);
    _ladle->clearHandler(eng::TouchEvent::TOUCH);
    _ladle->init([this](const std::string& name) { onLadle(name); });
    _ladle->ani("a" + std::to_string(_look.kind + 1));
}

void PlatedMeatObj::onLadle(const std::string& name) {
    if (!name.empty() && name[0] == 'a') {
        // The ladle has swung in: now it waits for the child's tap.
        _ladle->setTouchable(true);
        _ladle->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onLadleTouch(e); });
        GameLog::expect("tap", {centreOf(_ladle)}, 0, 0, "LadleAni");
        return;
    }
    _ladle->destroy();
    showMenu();
}

void PlatedMeatObj::showMenu() {
    if (_inGame) _inGame->showDecoMenu();
    expectDecorating();
}

void PlatedMeatObj::expectDecorating() {
    if (!_inGame) return;
    // While the bottle pours (menu and next button away) the plate waits for nothing.
    eng::DisplayObject* next = _inGame->childByName("nextBtn");
    if (!next || !next->visible()) return;
    // Several gestures are open while decorating, one line each: the next button first (the usual next
    // step), then the menu's icons that lie on the screen, then each sticker, dragged a little way across
    // the plate.
    GameLog::expect("tap", {centreOf(next)}, 0, 0, "nextBtn");
    if (auto* menu = dynamic_cast<eng::Container*>(_inGame->childByName("MenuObjDeco")))
        for (int c = 0; c < 5; ++c) {
            const std::string name = "icon" + std::to_string(c);
            eng::DisplayObject* icon = menu->find(name);
            if (!icon) continue;
            const eng::Rect b = icon->bounds(nullptr);
            if (b.x < 0 || b.right() > PLATE_W) continue;
            GameLog::expect("tap", {centreOf(icon)}, 0, 0, name);
        }
    for (eng::Image* d : _vDeco) {
        if (!d->touchable()) continue;
        // A sticker pulled off the screen is offered from the part of it still on the screen; one lying
        // wholly off it cannot be reached by a finger, so it is not offered.
        const eng::Rect onScreen = d->bounds(nullptr).intersected({0, 0, 480, 800});
        if (onScreen.width < 1 || onScreen.height < 1) continue;
        const eng::Point c = onScreen.centre();
        const eng::Point from{std::round(c.x), std::round(c.y)};
        const float dx = from.x < 240 ? 70.f : -70.f;
        GameLog::expect("drag", {from, {from.x + dx * 0.5f, from.y - 20}, {from.x + dx, from.y - 40}}, 0, 0,
                        d->name());
    }
}

void PlatedMeatObj::expectDecoratingSoon() {
    // A choice comes from the decoration popup, which says it waits for nothing as it closes: the plate's
    // offers are written again once the popup is gone.
    juggler().removeDelayedCalls(tag("expect"));
    juggler().delayedCall(
        DisplayObj::CLOSE_HIDE_DELAY + 1.0 / 60, [this] { expectDecorating(); }, tag("expect"));
}

void PlatedMeatObj::onLadleTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!te.getTouch(_ladle, eng::TouchPhase::Began)) return;
    _ladle->setTouchable(false);
    _ladle->clearHandler(eng::TouchEvent::TOUCH);
    GameLog::expectNone();
    _ladle->ani("e" + std::to_string(_look.kind + 1));
    juggler().delayedCall(
        SAUCE_DELAY, [this] { showSauce(); }, tag("sauce"));
}

void PlatedMeatObj::serve() {
    lay(true);
}

void PlatedMeatObj::showSauce() {
    for (eng::Image* layer : {sourceB, sourceT}) {
        if (!layer) continue;
        layer->setVisible(true);
        layer->setScale(0);
        layer->setAlpha(0);
        juggler().tween(layer, SAUCE_GROW).scaleTo(1).fadeTo(1);
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SOURCE_QUICK_DROP);
}

void PlatedMeatObj::setDeco(const std::string& name, int index) {
    if (!_built || index < 0) return;
    SoundMgr& sound = SoundMgr::getInstance();
    if (name == "deco0") {
        if (index >= dish->numFrames()) return;
        dish->setCurrentFrame(index);
        sound.playSound(SoundMgr::SOUND_DISH_CHANGE);
        GameLog::log("plateDeco", {{"name", name}, {"index", index}, {"what", "dish"}});
        expectDecoratingSoon();
    } else if (name == "deco1") {
        addSauceDrawing(index);
    } else if (name == "deco3") {
        if (index >= bottle->numFrames()) return;
        bottle->setCurrentFrame(index);
        sound.playSound(SoundMgr::SOUND_DISH_ON);
        GameLog::log("plateDeco", {{"name", name}, {"index", index}, {"what", "bottle"}});
        expectDecoratingSoon();
    } else {
        // Every other category makes a sticker named after the category's number.
        addSticker(name.empty() ? '0' : name.back(), index);
    }
}

void PlatedMeatObj::addSauceDrawing(int index) {
    const eng::Texture* texture = Assets::getAtlasDeco().findTexture("decoObj1" + fourDigits(index));
    if (!texture) return;
    // The menu and the next button stay away while the bottle pours; its callback brings them back.
    if (_inGame) _inGame->hideDecoMenu();
    GameLog::expectNone();
    if (_source) {
        _source->setPosition(POUR_BOTTLE_AT.x, POUR_BOTTLE_AT.y);
        _source->init([this] { showMenu(); });
        _source->ani("e" + std::to_string(index + 1));
    }
    auto drawing = std::make_unique<eng::Image>(texture);
    drawing->setName("drawing" + std::to_string(_vDeco.size()));
    const float x = DRAWING_AT.x + static_cast<float>(scatter());
    const float y = DRAWING_AT.y + static_cast<float>(scatter());
    drawing->setPosition(x, y);
    drawing->setTouchable(false);
    drawing->setAlpha(0);
    eng::Image* raw = decoLayer->addChild(std::move(drawing));
    juggler().tween(raw, DRAWING_FADE).delay(DRAWING_FADE_DELAY).fadeTo(1);
    _vDeco.push_back(raw);
    GameLog::log("plateDeco", {{"name", "deco1"}, {"index", index}, {"what", "sauce"}, {"x", x}, {"y", y}});
}

void PlatedMeatObj::addSticker(char category, int index) {
    const std::string name = std::string("decoObj") + category + fourDigits(index);
    const eng::Texture* texture = Assets::getAtlasDeco().findTexture(name);
    if (!texture) return;
    auto sticker = std::make_unique<eng::Image>(texture);
    sticker->setName("sticker" + std::to_string(_vDeco.size()));
    const float x = STICKER_AT.x + static_cast<float>(scatter());
    const float y = STICKER_AT.y + static_cast<float>(scatter());
    sticker->setPosition(x, y);
    eng::Image* raw = decoLayer->addChild(std::move(sticker));
    raw->setHandler(eng::TouchEvent::TOUCH, [this, raw](eng::Event& e) { onStickerTouch(raw, e); });
    _vDeco.push_back(raw);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_MATERIAL_PUTDOWN);
    GameLog::log("plateDeco", {{"name", std::string("deco") + category},
                               {"index", index},
                               {"what", "sticker"},
                               {"x", x},
                               {"y", y}});
    expectDecoratingSoon();
}

void PlatedMeatObj::onStickerTouch(eng::Image* sticker, eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (te.getTouch(sticker, eng::TouchPhase::Began))
        decoLayer->setChildIndex(sticker, decoLayer->numChildren() - 1);
    // No bounds: a sticker may be pulled off the plate, even off the screen.
    for (const eng::Touch* t : te.getTouches(sticker, eng::TouchPhase::Moved)) {
        const eng::Point m = t->movement(decoLayer);
        sticker->setPosition(sticker->x() + m.x, sticker->y() + m.y);
    }
    // Asked without a phase: a drag cut short by leaving the app also leaves the sticker where it is, and
    // the plate offers it again from there.
    for (const eng::Touch* t : te.getTouches(sticker))
        if (t->phase == eng::TouchPhase::Ended) {
            expectDecorating();
            break;
        }
}

void PlatedMeatObj::stopDecorating() {
    juggler().removeDelayedCalls(tag("expect"));
    for (eng::Image* d : _vDeco) {
        d->clearHandler(eng::TouchEvent::TOUCH);
        d->setTouchable(false);
    }
}

void PlatedMeatObj::destroy() {
    if (_source) _source->destroy();
    for (eng::Image* d : _vDeco) d->clearHandler(eng::TouchEvent::TOUCH);
}

void PlatedMeatObj::rendering() {
    if (!_built) return;
    for (eng::Image* d : _vDeco) {
        d->clearHandler(eng::TouchEvent::TOUCH);
        d->setTouchable(false);
    }
    for (eng::Image* layer : {sourceB, meat, sourceT}) {
        if (!layer) continue;
        if (layer->visible()) _plateTexture->draw(*layer);
        layer->setVisible(false);
    }
    if (decoLayer->visible()) _plateTexture->draw(*decoLayer);
    clearDecos();
    decoLayer->setVisible(false);
}

void PlatedMeatObj::clearDecos() {
    for (eng::Image* d : _vDeco) juggler().removeTweens(d);
    _vDeco.clear();
    decoLayer->removeChildren();
}

void PlatedMeatObj::setMoveEvent() {
    if (!_built) return;
    _eatCnt = 0;
    _eating = true;
    plate->setTouchable(true);
    plate->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onPlateTouch(e); });
}

void PlatedMeatObj::removeMoveEvent() {
    _eating = false;
    if (!plate) return;
    plate->setTouchable(false);
    plate->clearHandler(eng::TouchEvent::TOUCH);
}

void PlatedMeatObj::onPlateTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!_eating) return;
    for (const eng::Touch* t : te.getTouches(plate, eng::TouchPhase::Began)) bite(t->location(plate));
}

void PlatedMeatObj::bite(eng::Point at) {
    // The stamp is erased into the plate picture on the GPU, in place: the cutlet, its sauce and the
    // decorations lose a bite; the dish and the bottle are separate pictures and stay whole.
    _eatStamp->setPosition(at.x, at.y);
    _plateTexture->erase(*_eatStamp);
    SoundMgr& sound = SoundMgr::getInstance();
    eng::Random& random = eng::Random::shared();
    sound.playSound(random.next() < 0.5 ? SoundMgr::SOUND_EAT0 : SoundMgr::SOUND_EAT1);
    if (_eatCnt % 5 == 0) {
        const double r = random.next();
        sound.playSound(r < 0.33   ? SoundMgr::SOUND_YOPPA_EAT0
                        : r < 0.66 ? SoundMgr::SOUND_YOPPA_EAT1
                                   : SoundMgr::SOUND_YOPPA_EAT2);
    }
    ++_eatCnt;
    GameLog::log("bite", {{"n", _eatCnt}, {"x", std::round(at.x)}, {"y", std::round(at.y)}});
    if (_inGame) _inGame->eatYoppa();
}
