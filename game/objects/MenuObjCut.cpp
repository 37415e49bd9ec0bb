// The cutting station: the scripts of the seven cutting scenes.
#include "game/objects/MenuObjCut.h"

#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/objects/ani/CMeatAni.h"
#include "game/objects/ani/FMeatAni.h"
#include "game/objects/ani/MeatAni.h"
#include "game/objects/ani/PepperAni.h"
#include "game/objects/ani/SoltAni.h"
#include "game/objects/maker/CutLibrary.h"
#include "game/screens/InGame.h"

namespace {

// The seconds the knife takes to fade before a skeleton animation; it goes home when it is gone.
constexpr double KNIFE_FADE = 0.2;

struct Script {
    int scene;
    std::vector<int> steps;
};

const std::vector<Script>& scripts() {
    using C = CutTemplete;
    using M = MenuObjCut;
    static const std::vector<Script> all = {
        {1, {C::SLICE_MEAT, M::ANI_MEAT, M::ANI_SOLT, M::ANI_PEPPER}},
        {6, {C::CABBAGE, C::MINI_TOMATO, C::MINI_TOMATO, C::MINI_TOMATO, C::CUCUMBER, C::HERB}},
        {8, {C::POTATO_FRY}},
        {12, {C::SLICE_CMEAT, M::ANI_CMEAT, M::ANI_CSOLT, M::ANI_CPEPPER}},
        {17, {C::ONION, C::MUSHROOM, C::CARROT, C::POTATO}},
        {21, {C::SLICE_FMEAT, M::ANI_FMEAT, M::ANI_FSOLT, M::ANI_FPEPPER}},
        {26, {C::ONION, C::EGG, C::CRUSH_EGG, C::CUCUMBER, C::CRUSH_CUCUMBER}},
    };
    return all;
}

// Every frame of atlas 2 whose name starts with `prefix`, in name order.
std::vector<const eng::Texture*> frames(const std::string& prefix) {
    return Assets::getAtlas2().textures(prefix);
}

// One texture of atlas 2 as a list of one (empty when the atlas lacks it).
std::vector<const eng::Texture*> texture(const std::string& name) {
    if (const eng::Texture* t = Assets::getAtlas2().findTexture(name)) return {t};
    return {};
}

}  // namespace

std::vector<int> MenuObjCut::stepsOf(int scene) {
    for (const Script& s : scripts())
        if (s.scene == scene) return s.steps;
    return {};
}

std::string MenuObjCut::stepName(int step) {
    static const char* const ANI_NAMES[] = {"ANI_MEAT",   "ANI_CMEAT",   "ANI_FMEAT",
                                            "ANI_PEPPER", "ANI_SOLT",    "ANI_CPEPPER",
                                            "ANI_CSOLT",  "ANI_FPEPPER", "ANI_FSOLT"};
    if (step >= 0) return CutLibrary::kindName(step);
    if (step >= ANI_FSOLT) return ANI_NAMES[-step - 1];
    return std::to_string(step);
}

MenuObjCut::MenuObjCut(InGame* inGame) : CutTemplete(inGame), _tag("MenuObjCut#" + std::to_string(serial())) {
    setName("MenuObjCut");
    setVisible(false);
}

MenuObjCut::~MenuObjCut() {
    eng::Juggler::main().removeDelayedCalls(_tag);
}

void MenuObjCut::onAddedToStage() {
    build();
}

void MenuObjCut::build() {
    if (_built) return;
    _built = true;
    addTool(TOOL_BOARD, {texture("cutBoard0000")});
    addObj(SLICE_MEAT, {frames("meat")});
    addObj(CABBAGE, {frames("cabbage")});
    addObj(MINI_TOMATO, {frames("miniTomato"), frames("mMiniTomato")});
    addObj(CUCUMBER, {frames("cucumberA"), frames("cucumberB")});
    addObj(HERB, {frames("herb")});
    addObj(POTATO_FRY, {frames("potatoB"), frames("pPotatoB"), texture("sPotato0000")});
    addObj(SLICE_CMEAT, {frames("cMeatB"), frames("cMeatA")});
    addObj(ONION, {frames("onion"), frames("pOnion")});
    addObj(MUSHROOM, {frames("mushroom")});
    addObj(CARROT, {frames("carrot"), frames("pCarrot")});
    addObj(POTATO, {frames("potatoA"), frames("pPotatoA"), texture("sPotato0000")});
    addObj(SLICE_FMEAT, {frames("fMeat"), frames("fMeat")});
    addObj(EGG, {frames("breakEgg"), frames("eggA")});
    addObj(CRUSH_EGG, {frames("eggB"), frames("eggC")});
    addObj(CRUSH_CUCUMBER, {frames("cucumberC")});
    addTool(TOOL_PEELER, {frames("peeler")});
    addTool(TOOL_KNIFE, {texture("lineS0000"), texture("lineM0000"), texture("lineB0000"),
                         texture("lineBB0000"), frames("arrow"), frames("cutAni"), frames("knife")});

    auto next = [this] { nextObj(); };
    meatAni = addChild(std::make_unique<MeatAni>(_inGame, next));
    meatAni->setPosition(80, 370);
    cMeatAni = addChild(std::make_unique<CMeatAni>(_inGame, next));
    cMeatAni->setPosition(80, 370);
    fMeatAni = addChild(std::make_unique<FMeatAni>(_inGame, next));
    fMeatAni->setPosition(210, 370);
    soltAni = addChild(std::make_unique<SoltAni>(_inGame, next));
    soltAni->setPosition(80, 370);
    pepperAni = addChild(std::make_unique<PepperAni>(_inGame, next));
    pepperAni->setPosition(80, 370);
    setVisible(false);
}

StepAni* MenuObjCut::wrapper(int code) const {
    switch (code) {
        case ANI_MEAT:
            return meatAni;
        case ANI_CMEAT:
            return cMeatAni;
        case ANI_FMEAT:
            return fMeatAni;
        case ANI_SOLT:
        case ANI_CSOLT:
        case ANI_FSOLT:
            return soltAni;
        case ANI_PEPPER:
        case ANI_CPEPPER:
        case ANI_FPEPPER:
            return pepperAni;
        default:
            return nullptr;
    }
}

void MenuObjCut::init(int scene) {
    std::vector<int> steps = stepsOf(scene);
    if (steps.empty()) return;  // only the cutting scenes have a script
    build();
    eng::Juggler::main().removeDelayedCalls(_tag);
    _scene = scene;
    initTemplete();
    _objArr.assign(steps.begin(), steps.end());
    nlohmann::json names = nlohmann::json::array();
    for (int s : steps) names.push_back(stepName(s));
    GameLog::log("cut_scene", {{"scene", scene}, {"steps", names}});
    const int first = _objArr.front();
    _objArr.pop_front();
    startStep(first);
}

void MenuObjCut::startStep(int step) {
    GameLog::log("cut_step", {{"scene", _scene}, {"step", stepName(step)}});
    if (step >= 0)
        showFood(step);
    else
        showFoodAni(step);
}

void MenuObjCut::nextObj() {
    eng::Juggler& j = eng::Juggler::main();
    if (_objArr.empty()) {
        j.delayedCall(
            CLEAR_DELAY,
            [this] {
                GameLog::log("cut_clear", {{"scene", _scene}});
                _inGame->clearScene();
            },
            _tag);
        return;
    }
    j.delayedCall(
        HIDE_DELAY, [this] { destroyObj(); }, _tag);
    const int step = _objArr.front();
    _objArr.pop_front();
    j.delayedCall(
        NEXT_DELAY, [this, step] { startStep(step); }, _tag);
}

void MenuObjCut::fadeKnife() {
    if (!knife) return;
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(knife);
    j.tween(knife, KNIFE_FADE).fadeTo(0);
    j.delayedCall(
        KNIFE_FADE,
        [this] {
            resetKnife();
            // Gone from the board until the next cutting stage brings it back: an invisible knife must
            // not take the taps meant for the animation.
            knife->setVisible(false);
        },
        _tag);
}

void MenuObjCut::showFoodAni(int code) {
    // The meat animations start where they were built, after the knife has left the board; the seasoning
    // is placed over the meat of its recipe.
    struct AniStep {
        int code;
        bool meat;
        float x, y;
    };
    static constexpr AniStep ANI_STEPS[] = {
        {ANI_MEAT, true, 0, 0},      {ANI_CMEAT, true, 0, 0},       {ANI_FMEAT, true, 0, 0},
        {ANI_SOLT, false, 80, 370},  {ANI_PEPPER, false, 80, 370},  {ANI_CSOLT, false, 60, 360},
        {ANI_FSOLT, false, 60, 360}, {ANI_CPEPPER, false, 60, 350}, {ANI_FPEPPER, false, 60, 350},
    };
    StepAni* ani = wrapper(code);
    for (const AniStep& step : ANI_STEPS) {
        if (step.code != code || !ani) continue;
        if (step.meat) fadeKnife();
        ani->init();
        if (!step.meat) ani->setPosition(step.x, step.y);
    }
}

void MenuObjCut::destroy() {
    destroyObj();
    destroyTemplete();
    for (int code : {ANI_MEAT, ANI_CMEAT, ANI_FMEAT, ANI_SOLT, ANI_PEPPER})
        if (StepAni* ani = wrapper(code)) ani->destroy();
    setVisible(false);
}
