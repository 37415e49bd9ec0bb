// The fry dish: lays out the scene's pieces, hands them to the tongs one by one, and calls the pot back
// when the last one is in the oil.
#include "game/objects/FryDishObj.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"

namespace {

struct PotatoPlace {
    float x, y, rotation;  // stage units, degrees
};
// Later pieces lie above earlier ones; the tongs take them from the last down to the first.
constexpr PotatoPlace POTATO_PLACES[FryDishObj::POTATOES] = {
    {138, 87, 15},   {32, 130, 15}, {121, 156, -15},  {104, 84, -50},
    {132, 117, -30}, {67, 101, 35}, {178, 101, -110}, {58, 83, -20},
};
constexpr float CUTLET_X = 110, CUTLET_Y = 100;
constexpr float SLIDE_FROM = -300;   // the dish and its pieces enter from this far left
constexpr float TONGS_FROM = 600;    // the tongs enter from this far right
constexpr float TONGS_AWAY_X = 700;  // where the tongs go when the dish is empty
// Where a finger takes the tongs, in their frame: on the lower arm, halfway to the hinge.
constexpr eng::Point GRAB = {60, -76};
constexpr float DISH_AWAY_X = -300;  // where the dish goes
constexpr float PATH_STEP = 14;      // units between the points of an expected drag

std::unique_ptr<eng::Image> centred(const std::string& texture, const std::string& name) {
    auto image = std::make_unique<eng::Image>(Assets::getAtlas().texture(texture));
    image->setName(name);
    image->setPivot(image->textureWidth() / 2, image->textureHeight() / 2);
    image->setTouchable(false);
    image->setVisible(false);
    return image;
}

void addLeg(std::vector<eng::Point>& path, eng::Point to) {
    eng::Point from = path.back();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / PATH_STEP)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        path.push_back({from.x + dx * t, from.y + dy * t});
    }
}

}  // namespace

FryDishObj::FryDishObj(std::function<void()> callback) : _callback(std::move(callback)) {
    setName("FryDishObj");
    setVisible(false);
}

FryDishObj::~FryDishObj() {
    cancelPending();
    if (_tongs) _tongs->clearHandler(eng::TouchEvent::TOUCH);
}

void FryDishObj::onAddedToStage() {
    build();
}

void FryDishObj::build() {
    if (_built) return;
    _built = true;
    const eng::Rect zone = dropZone();
    auto hit = std::make_unique<eng::Quad>(zone.width, zone.height);
    hit->setName("_hitRect");
    hit->setPosition(zone.x, zone.y);
    hit->setAlpha(0);
    hit->setTouchable(false);  // a zone only: the tongs are tested against it, touches pass through
    _hitRect = addChild(std::move(hit));

    auto dish = std::make_unique<eng::Image>(Assets::getAtlas().texture("dish0000"));
    dish->setName("_dish");
    dish->setTouchable(false);
    dish->setPosition(DISH_X, DISH_Y);
    _dish = addChild(std::move(dish));
    for (int i = 0; i < POTATOES; ++i) {
        eng::Image* p = addChild(centred("fryDishPotato0000", "potato" + std::to_string(i)));
        p->setPosition(POTATO_PLACES[i].x, POTATO_PLACES[i].y);
        p->setRotation(POTATO_PLACES[i].rotation);
        _potatoes.push_back(p);
    }
    meat = addChild(centred("fryDishMat0000", "meat"));
    cmeat = addChild(centred("fryDishMat0001", "cmeat"));
    fmeat = addChild(centred("fryDishMat0002", "fmeat"));
    for (eng::Image* m : {meat, cmeat, fmeat}) m->setPosition(CUTLET_X, CUTLET_Y);
}

void FryDishObj::setTongs(TongsObj* tongs, eng::Container* layer) {
    _tongs = tongs;
    _tongsLayer = layer;
}

void FryDishObj::cancelPending() {
    eng::Juggler& j = eng::Juggler::main();
    for (std::uint64_t* id : {&_readyCall, &_hideCall, &_callbackCall}) {
        if (*id) j.cancel(*id);
        *id = 0;
    }
}

void FryDishObj::init(int scene) {
    build();
    cancelPending();
    _nowMenu = scene;
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(_dish);
    _dish->setPosition(DISH_X, DISH_Y);
    for (int i = 0; i < POTATOES; ++i) {
        j.removeTweens(_potatoes[i]);
        _potatoes[i]->setPosition(POTATO_PLACES[i].x, POTATO_PLACES[i].y);
        _potatoes[i]->setVisible(scene == 9);
    }
    for (eng::Image* m : {meat, cmeat, fmeat}) {
        j.removeTweens(m);
        m->setPosition(CUTLET_X, CUTLET_Y);
        m->setVisible(false);
    }
    if (scene == 5) meat->setVisible(true);
    if (scene == 16) cmeat->setVisible(true);
    if (scene == 25) fmeat->setVisible(true);
    _idx = scene == 9 ? POTATOES - 1 : 0;
    _actType = 0;
    if (_tongs) {
        j.removeTweens(_tongs);
        _tongs->clearHandler(eng::TouchEvent::TOUCH);
        _tongs->setPosition(TONGS_X, TONGS_Y);
        _tongs->init(0);
    }
}

int FryDishObj::tongsType() const {
    switch (_nowMenu) {
        case 5:
            return 4;
        case 16:
            return 5;
        case 25:
            return 6;
        case 9:
            return 7;
        default:
            return 0;
    }
}

void FryDishObj::show() {
    build();
    setVisible(true);
    eng::Juggler& j = eng::Juggler::main();
    std::vector<eng::DisplayObject*> sliding = {_dish, meat, cmeat, fmeat};
    for (eng::Image* p : _potatoes) sliding.push_back(p);
    for (eng::DisplayObject* o : sliding) {
        const float home = o->x();
        o->setX(home + SLIDE_FROM);
        j.tween(o, SLIDE_TIME, eng::Ease::OutCirc).toX(home);
    }
    if (_tongs) {
        _tongs->setX(TONGS_X + TONGS_FROM);
        j.tween(_tongs, TONGS_SLIDE_TIME, eng::Ease::OutCirc).toX(TONGS_X);
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_DISH_CHANGE);
    _readyCall = j.delayedCall(READY_DELAY, [this] {
        _readyCall = 0;
        ready();
    });
}

void FryDishObj::ready() {
    _actType = 1;
    if (!_tongs) return;
    _tongs->setTouchable(true);
    _tongs->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { touchHandler(e); });
    emitExpect();
}

eng::Rect FryDishObj::pickZone() const {
    return _dish ? _dish->bounds(this) : eng::Rect{};
}

eng::Point FryDishObj::tongsPoint() const {
    if (!_tongs || !_tongs->parent()) return {};
    return globalToLocal(_tongs->parent()->localToGlobal({_tongs->x(), _tongs->y()}));
}

void FryDishObj::emitExpect() {
    if (!_tongs || _actType == 0) return;
    // The finger takes the tongs by their arms, above and right of their tips, carries them onto the dish
    // and then over the pot; it moves the tongs' tips exactly as far as it moves.
    const eng::Point origin = tongsPoint();
    const eng::Point grab = GRAB;
    const eng::Point press = localToGlobal({origin.x + grab.x, origin.y + grab.y});
    const eng::Rect dish = pickZone();
    const eng::Rect pot = dropZone();
    std::vector<eng::Point> path = {press};
    auto fingerFor = [&](eng::Point tip) { return localToGlobal({tip.x + grab.x, tip.y + grab.y}); };
    if (_actType == 1) addLeg(path, fingerFor(dish.centre()));
    addLeg(path, fingerFor(pot.centre()));
    GameLog::expect("drag", path);
}

void FryDishObj::touchHandler(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    // Let go of the tongs: after a drop the next trip starts there; short of the dish or the pot (or taken
    // off them when the app went away) the same trip goes on from where the tongs are.
    for (const eng::Touch* t : te.getTouches(_tongs))
        if (t->phase == eng::TouchPhase::Ended) {
            // Let go where a finger cannot take them again, the tongs come back within reach (their layer
            // lies at the stage's origin).
            InGame::keepInReach(*_tongs, localToGlobal({tongsPoint().x + GRAB.x, tongsPoint().y + GRAB.y}));
            emitExpect();
            return;
        }
    const eng::Touch* touch = te.getTouch(_tongs, eng::TouchPhase::Moved);
    if (!touch || !_tongs->parent()) return;
    const eng::Point move = touch->movement(_tongs->parent());
    _tongs->setPosition(_tongs->x() + move.x, _tongs->y() + move.y);
    const eng::Point at = tongsPoint();
    if (_actType == 1) {
        if (!pickZone().contains(at)) return;
        _tongs->init(tongsType());
        if (_nowMenu == 9) {
            if (_idx >= 0 && _idx < POTATOES) _potatoes[_idx]->setVisible(false);
        } else {
            for (eng::Image* m : {meat, cmeat, fmeat}) m->setVisible(false);
        }
        --_idx;
        _actType = 2;
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_ppok_HIGH);
        GameLog::log("fry_pick", {{"left", _idx + 1}, {"tongs", tongsType()}});
    } else if (_actType == 2) {
        if (!dropZone().contains(at)) return;
        _tongs->init(0);
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_WATER_IN);
        GameLog::log("fry_drop", {{"left", _idx + 1}});
        if (_idx >= 0) {
            _actType = 1;
            // The next trip starts where the finger lets go of the tongs.
            return;
        }
        _actType = 0;
        GameLog::expectNone();
        _hideCall = eng::Juggler::main().delayedCall(HIDE_DELAY, [this] {
            _hideCall = 0;
            hide();
        });
    }
}

void FryDishObj::hide() {
    eng::Juggler& j = eng::Juggler::main();
    if (_tongs) {
        _tongs->clearHandler(eng::TouchEvent::TOUCH);
        j.tween(_tongs, SLIDE_TIME, eng::Ease::OutCirc).toX(TONGS_AWAY_X);
    }
    j.tween(_dish, SLIDE_TIME, eng::Ease::OutCirc).toX(DISH_AWAY_X);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_DISH_ON);
    _callbackCall = j.delayedCall(CALLBACK_DELAY, [this] {
        _callbackCall = 0;
        // A copy: the callback may destroy this dish's state and start the pot's next action.
        auto callback = _callback;
        if (callback) callback();
    });
}

void FryDishObj::destroy() {
    // Nothing of this round may call the pot back later (the pot calls this from the last of them).
    cancelPending();
    _actType = 0;
    if (_tongs) {
        _tongs->clearHandler(eng::TouchEvent::TOUCH);
        _tongs->destroy();
    }
    setVisible(false);
}
