// The pot: its props, the action lists of the range scenes, the oil and water pours, the frying, and the
// stop that silences everything when the scene moves on.
#include "game/objects/PotObj.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/FryDishObj.h"
#include "game/objects/FryObjMeat.h"
#include "game/objects/FryObjPotato.h"
#include "game/objects/MenuObjRange.h"
#include "game/objects/PotCurry.h"
#include "game/screens/InGame.h"

namespace {

constexpr float PI_F = 3.14159265358979f;
// Scales degrees to the radians that FryObj::Place is given: a potato turned by -10 gets about
// -0.175.
constexpr float RAD = PI_F / 180;

// The eight potato pieces in the oil: x, y, rotation in degrees.
constexpr float POTATO_PLACES[8][3] = {
    {319, 286, -10}, {211, 284, -20}, {141, 315, 10},  {333, 310, 22},
    {245, 319, 8},   {137, 348, -15}, {323, 354, -18}, {242, 367, 30},
};
constexpr float CUTLET_X = 240, CUTLET_Y = 350;
constexpr float OIL_Y = 236, WATER_Y = 252;
// The surface starts at y + 40 and ends at y, so oil goes from 276 to 236 and water from 292 to
// 252.
constexpr float SURFACE_DROP = 40;  // a poured surface rises this far to its place
constexpr double SURFACE_RISE = 1.5;
constexpr float OIL_TILT = -100, WATER_TILT = -40;
// From BOTTLE_ON_X (360) this brings the bottle back to 560, which is BOTTLE_PARKED_X.
constexpr float BOTTLE_LEAVE = 200;  // the bottle leaves this far to the right
constexpr int POT_LOOP = 999, OIL_LOOP = 9999;

std::unique_ptr<eng::Image> picture(const std::string& texture, const std::string& name, float x, float y) {
    auto image = std::make_unique<eng::Image>(Assets::getAtlas3().texture(texture));
    image->setName(name);
    image->setPosition(x, y);
    return image;
}

// Makes a stopped clip, so an action has to call play() before it animates. The clip is not
// registered with the juggler here; the caller does that for clips that run on time.
std::unique_ptr<eng::MovieClip> frames(eng::TextureAtlas& atlas, const std::string& prefix,
                                       const std::string& name, float x, float y, float fps) {
    auto list = atlas.textures(prefix);
    // A wrong prefix fails here while the pot is being built, with the prefix in the message,
    // instead of leaving a clip without frames for later.
    if (list.empty()) throw std::runtime_error("PotObj: the atlas has no \"" + prefix + "\" frames");
    auto clip = std::make_unique<eng::MovieClip>(std::move(list), fps);
    clip->setName(name);
    clip->stop();
    clip->setPosition(x, y);
    return clip;
}

}  // namespace

// PotCurry gets a reference to a pot that is still being constructed. That works because its
// constructor only stores the reference; it must not touch the props, which are null until
// build().
PotObj::PotObj(InGame* inGame, MenuObjRange* range)
    : _inGame(inGame), _range(range), _curry(std::make_unique<PotCurry>(*this)) {
    setName("PotObj");
    setVisible(false);
}

PotObj::~PotObj() {
    // The juggler is shared and outlives the pot, so a frame handler registered under this pot has
    // to go before the pot does.
    eng::Juggler::main().clearFrameHandler(this);
}

void PotObj::onAddedToStage() {
    build();
}

// Works before or after build(): the tongs are stored for build() to pass on, and handed over at
// once if the dish already exists.
void PotObj::setTongs(TongsObj* tongs, eng::Container* layer) {
    _tongs = tongs;
    _tongsLayer = layer;
    if (dish) dish->setTongs(tongs, layer);
}

void PotObj::setDish(DishObj* tray) {
    _dishTray = tray;
}

void PotObj::build() {
    // Both onAddedToStage() and init() come through here, so whichever is first builds the props
    // and later calls do nothing.
    if (_built) return;
    _built = true;
    eng::TextureAtlas& atlas = Assets::getAtlas3();
    eng::Juggler& j = eng::Juggler::main();

    // addChild takes over the unique_ptr and returns a plain pointer. The members filled here and
    // below do not own their props; the display tree does.
    body = addChild(picture("potT0000", "body", 14, 192));
    body->setTouchable(false);
    oil = addChild(frames(atlas, "potInOil", "oil", 71, OIL_Y, 24));
    oil->setTouchable(false);
    j.add(oil);
    oilBubble = addChild(frames(atlas, "potBubble", "oilBubble", 97, 235, 24));
    oilBubble->setTouchable(false);
    j.add(oilBubble);
    oilBottle = addChild(picture("oilBottle0000", "oilBottle", BOTTLE_PARKED_X, 100));
    oilBottle->setPivot(45, 90);
    listen(oilBottle, false);
    oilBottle->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { actHandler(e, oilBottle); });

    // The dish reports back through this callback, which is what moves the "fryDish" action on to
    // the next one.
    dish = addChild(std::make_unique<FryDishObj>([this] { dishCallbackFunction(); }));
    if (_tongs) dish->setTongs(_tongs, _tongsLayer);
    for (int i = 0; i < 8; ++i) {
        FryObj::Place place{POTATO_PLACES[i][0], POTATO_PLACES[i][1], POTATO_PLACES[i][2] * RAD};
        potatoes[static_cast<size_t>(i)] = addChild(std::make_unique<FryObjPotato>(_inGame, place, i));
    }
    // The three cutlets share one place because a scene fries a single one of them; fry() picks it
    // by scene number.
    const FryObj::Place cutletPlace{CUTLET_X, CUTLET_Y, 0};
    meat = addChild(std::make_unique<FryObjMeat>(_inGame, cutletPlace, 0));
    cmeat = addChild(std::make_unique<FryObjMeat>(_inGame, cutletPlace, 1));
    fmeat = addChild(std::make_unique<FryObjMeat>(_inGame, cutletPlace, 2));
    oilDrop = addChild(frames(atlas, "potOilDrop", "oilDrop", 173, 100, 30));
    oilDrop->setTouchable(false);
    j.add(oilDrop);
    buildCurryProps();
}

void PotObj::buildCurryProps() {
    eng::TextureAtlas& atlas = Assets::getAtlas3();
    eng::Juggler& j = eng::Juggler::main();
    potInButter = addChild(picture("potInButter0000", "potInButter", 91, 310));
    potInButter->setTouchable(false);

    auto butter = std::make_unique<eng::Container>();
    butter->setName("butterBody");
    butter->setPosition(580, 90);
    butterBody = addChild(std::move(butter));
    butterBody->addChild(picture("butter0000", "butter", 0, 0));
    // Positions inside butterBody are relative to it: -89, 45 lies at 491, 135 in the pot while
    // the body is at 580, 90. Moving the body carries both butter clips along.
    butterAni = butterBody->addChild(frames(atlas, "butterAni", "butterAni", -89, 45, 30));
    butterAni->setLoop(false);
    j.add(butterAni);
    butterObj = butterBody->addChild(frames(atlas, "dropButter", "butterObj", -84, 216, 30));
    butterObj->setTouchable(false);
    j.add(butterObj);
    listen(butterBody, false);
    butterBody->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { actHandler(e, butterBody); });

    fryBe = addChild(frames(atlas, "fryBe", "fryBe", 242, 347, 1));
    // With the pivot in the middle, 242, 347 is the centre of the picture and not its corner.
    fryBe->setPivot(fryBe->textureWidth() / 2, fryBe->textureHeight() / 2);
    fryBe->setTouchable(false);
    water = addChild(picture("potInWater0000", "water", 71, WATER_Y));
    water->setTouchable(false);
    waterBottle = addChild(picture("waterBottle0000", "waterBottle", BOTTLE_PARKED_X, 120));
    waterBottle->setPivot(45, 90);
    listen(waterBottle, false);
    waterBottle->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { actHandler(e, waterBottle); });
    waterDrop = addChild(frames(atlas, "potWaterDrop", "waterDrop", 190, 70, 30));
    waterDrop->setTouchable(false);
    j.add(waterDrop);
    potInCurryA = addChild(frames(atlas, "potInCurryA", "potInCurryA", 77, 236, 24));
    potInCurryA->setTouchable(false);
    j.add(potInCurryA);
    potInCurryB = addChild(frames(atlas, "potInCurryB", "potInCurryB", 77, 236, 24));
    potInCurryB->setTouchable(false);
    j.add(potInCurryB);
    curryPowder = addChild(picture("curryPowder0000", "curryPowder", 240, 300));
    curryPowder->setPivot(curryPowder->textureWidth() / 2, curryPowder->textureHeight() / 2);
    curryPowder->setTouchable(false);
    curryBox = addChild(picture("curryBox0000", "curryBox", 612, 145));
    curryBox->setPivot(95, 140);
    listen(curryBox, false);
    curryBox->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { actHandler(e, curryBox); });

    bodyB = addChild(picture("potB0000", "bodyB", 0, 234));
    bodyB->setTouchable(false);
    handle1 = addChild(picture("handle10000", "handle1", 580, 370));
    // The pivot is the working end of the tool, the point that circles in the pot, so the tool's
    // position is the position of that end.
    handle1->setPivot(50, 330);
    handle1->setRotation(25);
    handle2 = addChild(picture("handle20000", "handle2", 580, 370));
    handle2->setPivot(50, 330);
    for (eng::Image* h : {handle1, handle2}) {
        listen(h, false);
        // The tools need a whole stirring movement and not one tap, so their touches go to
        // PotCurry and bypass actHandler(). h is captured by value, since the loop variable
        // changes.
        h->setHandler(eng::TouchEvent::TOUCH, [this, h](eng::Event& e) { _curry->touchHandler(e, h); });
    }

    // The flour's dust settings, turned to curry yellow by dropping the blue.
    eng::ParticleConfig config = eng::ParticleConfig::fromAsset("ParticleConfig0");
    config.startColor.b = 0;
    config.finishColor.b = 0;
    auto dust = std::make_unique<eng::ParticleSystem>(config, Assets::getTexture("ParticleImg0"));
    dust->setName("powder");
    dust->setEmitterPosition(255, 130);
    dust->setTouchable(false);
    powder = addChild(std::move(dust));
    j.add(powder);

    spin = addChild(frames(Assets::getAtlas(), "spin", "spin", 185, 270, 30));
    spin->setTouchable(false);
    j.add(spin);
}

// Puts the pot back to an empty stage between scenes. It leaves no action running: ready() must
// follow to choose a list and start it.
void PotObj::init() {
    build();
    // Delayed steps still waiting from an earlier run compare their number with this one and drop
    // out, so they can't act on the new scene.
    ++_run;
    eng::Juggler& j = eng::Juggler::main();
    setVisible(true);
    // The element type is spelled out because the props have different classes, and a bare braced
    // list of mixed pointers has no common type to deduce.
    for (eng::DisplayObject* o : std::initializer_list<eng::DisplayObject*>{
             oil, oilBottle, oilDrop, oilBubble, butterBody, potInButter, fryBe, water, waterBottle,
             waterDrop, curryBox, curryPowder, potInCurryA, potInCurryB, handle1, handle2, spin}) {
        // A slide or fade left over from the last scene would otherwise go on moving a prop after
        // it has been reset.
        j.removeTweens(o);
        o->setVisible(false);
    }
    for (FryObjPotato* p : potatoes) p->setVisible(false);
    for (FryObjMeat* m : {meat, cmeat, fmeat}) m->setVisible(false);
    for (eng::DisplayObject* prop : std::initializer_list<eng::DisplayObject*>{
             oilBottle, waterBottle, curryBox, butterBody, handle1, handle2})
        listen(prop, false);
    j.clearFrameHandler(this);
    _actArray.clear();
    _nowType.clear();
}

void PotObj::ready(int scene) {
    // Must be set before nextAct(), as "fryDish" and "fry" read the scene number when their turn
    // comes.
    _nowMenu = scene;
    if (scene == 18)
        _actArray = {"power", "butter", "dish", "handle1", "water", "curry", "handle2"};
    else
        _actArray = {"power", "oil", "fryDish", "fry"};
    nextAct();
}

// Takes the next name off the list and runs its step 0. Later steps of the same action follow from
// timers, taps or callbacks, and the action ends by calling this again. With the list used up, it
// clears the scene.
void PotObj::nextAct() {
    if (_actArray.empty()) {
        _nowType.clear();
        GameLog::expectNone();
        _inGame->clearScene();
        return;
    }
    // The name is copied before the pop, which destroys the string in the queue. _nowType keeps it
    // so that a later tap knows which action it belongs to.
    _nowType = _actArray.front();
    _actArray.pop_front();
    GameLog::log("pot_act", {{"name", _nowType}});
    act(_nowType, 0);
}

void PotObj::after(double seconds, eng::InlineFunction<void(), 64> fn) {
    // The run number is taken when the call is scheduled and compared when it fires. A step
    // scheduled in run 3 does nothing once init() or destroy() has made it 4.
    const std::uint64_t run = _run;
    eng::Juggler::main().delayedCall(seconds, [this, run, fn = std::move(fn)]() mutable {
        if (run == _run) fn();
    });
}

// Names not handled here belong to PotCurry. "power", "fryDish" and "fry" ignore the step, as they
// are started once and have no tap of their own in this class.
void PotObj::act(const std::string& type, int step) {
    if (type == "power") {
        _range->ready(MenuObjRange::POWER);
    } else if (type == "oil") {
        pour(oilPour(), step);
    } else if (type == "water") {
        pour(waterPour(), step);
    } else if (type == "fryDish") {
        dish->init(_nowMenu);
        dish->show();
    } else if (type == "fry") {
        fry();
    } else {
        _curry->act(type, step);
    }
}

void PotObj::listen(eng::DisplayObject* prop, bool on) {
    prop->setTouchable(on);
}

void PotObj::expectTap(eng::DisplayObject* prop) {
    // The point is taken from where the prop is drawn now, so call this after its slide has ended,
    // or the logged tap would miss its resting place.
    const eng::Rect r = prop->bounds(nullptr);
    GameLog::expect("tap", {r.centre()});
}

void PotObj::actHandler(eng::Event& event, eng::DisplayObject* prop) {
    // The cast relies on this handler being registered for TouchEvent::TOUCH only.
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!prop->touchable() || !te.getTouch(prop, eng::TouchPhase::Began)) return;
    // Switched off before the step runs, so a second tap during the animation can't start the step
    // again.
    listen(prop, false);
    // Step 0 has already brought the prop in. The tap continues with step 1, such as tilting a
    // bottle, except for butter, whose tap belongs to step 2.
    act(_nowType, _nowType == "butter" ? 2 : 1);
}

PotObj::Pour PotObj::oilPour() const {
    return {oilBottle, oilDrop, oil, OIL_Y, OIL_TILT, true};
}

PotObj::Pour PotObj::waterPour() const {
    return {waterBottle, waterDrop, water, WATER_Y, WATER_TILT, false};
}

// One step of a pour: 0 slides the bottle in and waits for a tap, 1 tilts it, 2 starts the stream,
// 3 ends it and rights the bottle, 4 slides it out. From the tap to the next action takes 0.5 +
// 1.2 + 0.5 + 0.6 = 2.8 seconds.
void PotObj::pour(const Pour& p, int step) {
    eng::Juggler& j = eng::Juggler::main();
    switch (step) {
        case 0:
            p.bottle->setRotation(0);
            p.bottle->setX(BOTTLE_PARKED_X);
            p.bottle->setVisible(true);
            j.tween(p.bottle, SLIDE_TIME).toX(BOTTLE_ON_X);
            // p is captured by copy here and in the later steps, because the Pour it refers to is
            // a temporary that is gone once act() returns.
            after(SLIDE_TIME, [this, p] {
                listen(p.bottle, true);
                expectTap(p.bottle);
            });
            break;
        case 1:
            GameLog::expectNone();
            // Water ends the sizzling and nothing replaces it.
            if (!p.oil) setPotSound(nullptr, 0);
            j.tween(p.bottle, SLIDE_TIME).rotateTo(p.tilt);
            after(SLIDE_TIME, [this, p] { pour(p, 2); });
            break;
        case 2: {
            // The clip stopped wherever the last pour left it, so it is rewound first.
            p.stream->setCurrentFrame(0);
            p.stream->setVisible(true);
            p.stream->play();
            p.surface->setVisible(true);
            // Only the oil surface is a clip; the water is a still picture with nothing to play.
            if (p.oil) oil->play();
            p.surface->setY(p.surfaceY + SURFACE_DROP);
            p.surface->setAlpha(0.7f);
            // The rise lasts 1.5 seconds and the stream 1.2, so the surface settles 0.3 seconds
            // after the stream has gone, still before step 4.
            j.tween(p.surface, SURFACE_RISE).toY(p.surfaceY).fadeTo(1);
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_WATER_POUR);
            after(1.2, [this, p] { pour(p, 3); });
            break;
        }
        case 3:
            p.stream->setVisible(false);
            p.stream->stop();
            j.tween(p.bottle, SLIDE_TIME).rotateTo(0);
            if (p.oil) setPotSound(SoundMgr::SOUND_OIL1, OIL_LOOP);
            after(SLIDE_TIME, [this, p] { pour(p, 4); });
            break;
        case 4:
            if (p.oil) {
                oilBubble->setVisible(true);
                oilBubble->play();
                oilBubble->setAlpha(0);
                j.tween(oilBubble, 0.3).fadeTo(1);
            }
            j.tween(p.bottle, SLIDE_TIME).toX(p.bottle->x() + BOTTLE_LEAVE);
            // Slightly longer than the 0.5 second slide, so the bottle is out of the way when the
            // next action begins.
            after(0.6, [this] { nextAct(); });
            break;
        default:
            break;
    }
}

void PotObj::fry() {
    // Replaces the oil loop started by the pour; setPotSound() holds one loop at a time.
    setPotSound(SoundMgr::SOUND_FRYPAN_OIL, POT_LOOP);
    switch (_nowMenu) {
        case 5:
            after(CUTLET_DELAY, [this] { meat->init(); });
            break;
        case 16:
            after(CUTLET_DELAY, [this] { cmeat->init(); });
            break;
        case 25:
            after(CUTLET_DELAY, [this] { fmeat->init(); });
            break;
        case 9:
            // Each potato draws its own delay, so the pieces drop in scattered. The latest starts
            // just before 2 seconds, which leaves it about 2 seconds before the scene clears.
            for (FryObjPotato* p : potatoes)
                after(eng::Random::shared().range(0, POTATO_DELAY_MAX), [p] { p->init(); });
            break;
        default:
            break;
    }
    // Runs for other scene numbers too. "fry" is last in its list, so this nextAct() finds the
    // list empty and clears the scene.
    after(FRY_CLEAR_DELAY, [this] { nextAct(); });
}

void PotObj::dishCallbackFunction() {
    dish->destroy();
    nextAct();
}

void PotObj::dishHandler(int frame) {
    _curry->dishHandler(frame);
}

void PotObj::setPotSound(const char* name, int count) {
    SoundMgr& sound = SoundMgr::getInstance();
    // The "off" line needs the old name, so it is logged before the name is cleared. If a sound
    // fails to start, neither an "on" nor a later "off" is logged, and the pairs stay matched.
    if (oilSound) {
        sound.stopSound(oilSound);
        GameLog::log("loop", {{"name", _oilSoundName}, {"on", false}});
    }
    oilSound.reset();
    _oilSoundName.clear();
    if (!name) return;
    oilSound = sound.playSound(name, count);
    if (oilSound) {
        _oilSoundName = name;
        GameLog::log("loop", {{"name", _oilSoundName}, {"on", true}});
    }
}

void PotObj::startMixSound() {
    // Stopping first keeps a repeated start from leaving an earlier loop running with its handle
    // lost.
    stopMixSound();
    mixSound = SoundMgr::getInstance().playSound(SoundMgr::SOUND_MIX, 9999);
    if (mixSound) GameLog::log("loop", {{"name", SoundMgr::SOUND_MIX}, {"on", true}});
}

void PotObj::stopMixSound() {
    if (!mixSound) return;
    SoundMgr::getInstance().stopSound(mixSound);
    mixSound.reset();
    GameLog::log("loop", {{"name", SoundMgr::SOUND_MIX}, {"on", false}});
}

bool PotObj::potSoundPlaying() const {
    return SoundMgr::getInstance().isPlaying(oilSound);
}

bool PotObj::mixSoundPlaying() const {
    return SoundMgr::getInstance().isPlaying(mixSound);
}

void PotObj::destroy() {
    // Comes first so that pending steps, such as a potato waiting for its delay, can't bring
    // anything back after the pieces below are destroyed.
    ++_run;
    eng::Juggler& j = eng::Juggler::main();
    setVisible(false);
    for (eng::MovieClip* c : {oilBubble, potInCurryA, potInCurryB}) c->stop();
    setPotSound(nullptr, 0);
    stopMixSound();
    j.clearFrameHandler(this);
    for (FryObjPotato* p : potatoes) p->destroy();
    for (FryObjMeat* m : {meat, cmeat, fmeat}) m->destroy();
    // A scene that ends with pieces still on the dish takes the tongs away with it.
    if (dish->visible()) dish->destroy();
    for (eng::DisplayObject* prop : std::initializer_list<eng::DisplayObject*>{
             oilBottle, waterBottle, curryBox, butterBody, handle1, handle2})
        listen(prop, false);
    _curry->stop();
}
