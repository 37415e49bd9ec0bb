// The kitchen's scene machine: builds everything once, then enters scenes by the table of the three
// recipes, and moves on when a station reports its scene done.
#include "game/screens/InGame.h"

#include <algorithm>

#include <array>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/Game.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CMeatObj.h"
#include "game/objects/ChoiceObj.h"
#include "game/objects/DishObj.h"
#include "game/objects/DisplayObj.h"
#include "game/objects/FMeatObj.h"
#include "game/objects/GuideObj.h"
#include "game/objects/MeatObj.h"
#include "game/objects/MenuObjBatter.h"
#include "game/objects/MenuObjBowl.h"
#include "game/objects/MenuObjCut.h"
#include "game/objects/MenuObjDeco.h"
#include "game/objects/MenuObjMixMeat.h"
#include "game/objects/MenuObjRange.h"
#include "game/objects/TongsObj.h"
#include "game/objects/YoppaObj.h"
#include "game/objects/ani/LadleAni.h"
#include "game/objects/ani/SceneClearAni.h"
#include "game/objects/ani/SceneSuccessAni.h"
#include "game/objects/ani/SourceAni.h"
#include "game/objects/ani/TouchArrowAni.h"
#include "game/objects/common/EffectChange.h"
#include "game/objects/common/EndingScreen.h"

namespace {

enum class Station { None, Cut, Batter, MixMeat, Range, Bowl, Deco };
enum class Extra { None, Choice, PlateMeat, PlateCMeat, PlateFMeat, Ending };
enum Board { LEAVE = -1, HIDE = 0, SHOW = 1 };

struct SceneRow {
    Station stops;
    Station starts;
    int arg;
    Board board;
    Extra extra;  // what the scene starts besides (or instead of) a station
};

// One row per scene: the station stopped, the station started with its argument, the board, extras.
constexpr std::array<SceneRow, InGame::LAST_SCENE + 1> SCENES = {{
    {Station::None, Station::None, 0, LEAVE, Extra::Choice},        // 0 recipe choice
    {Station::None, Station::Cut, 1, LEAVE, Extra::None},           // 1 recipe 0: meat
    {Station::Cut, Station::Batter, 0, SHOW, Extra::None},          // 2 flour
    {Station::Batter, Station::MixMeat, 1, SHOW, Extra::None},      // 3 egg
    {Station::MixMeat, Station::Batter, 2, SHOW, Extra::None},      // 4 crumbs
    {Station::Batter, Station::Range, 5, HIDE, Extra::None},        // 5 fry the cutlet
    {Station::Range, Station::Cut, 6, LEAVE, Extra::None},          // 6 salad vegetables
    {Station::Cut, Station::Bowl, 7, LEAVE, Extra::None},           // 7 salad bowl
    {Station::Bowl, Station::Cut, 8, LEAVE, Extra::None},           // 8 potatoes
    {Station::Cut, Station::Range, 9, HIDE, Extra::None},           // 9 fry the potatoes
    {Station::Range, Station::Deco, 10, LEAVE, Extra::PlateMeat},   // 10 plate and decorate
    {Station::Deco, Station::None, 0, LEAVE, Extra::Ending},        // 11 ending
    {Station::None, Station::Cut, 12, LEAVE, Extra::None},          // 12 recipe 1: meat
    {Station::Cut, Station::Batter, 3, SHOW, Extra::None},          // 13 flour
    {Station::Batter, Station::MixMeat, 2, SHOW, Extra::None},      // 14 egg
    {Station::MixMeat, Station::Batter, 5, SHOW, Extra::None},      // 15 crumbs
    {Station::Batter, Station::Range, 16, HIDE, Extra::None},       // 16 fry the cutlet
    {Station::Range, Station::Cut, 17, LEAVE, Extra::None},         // 17 curry vegetables
    {Station::Cut, Station::Range, 18, HIDE, Extra::None},          // 18 curry in the pot
    {Station::Range, Station::Deco, 19, LEAVE, Extra::PlateCMeat},  // 19 plate and decorate
    {Station::Deco, Station::None, 0, LEAVE, Extra::Ending},        // 20 ending
    {Station::None, Station::Cut, 21, LEAVE, Extra::None},          // 21 recipe 2: meat
    {Station::Cut, Station::Batter, 6, SHOW, Extra::None},          // 22 flour
    {Station::Batter, Station::MixMeat, 3, SHOW, Extra::None},      // 23 egg
    {Station::MixMeat, Station::Batter, 8, SHOW, Extra::None},      // 24 crumbs
    {Station::Batter, Station::Range, 25, HIDE, Extra::None},       // 25 fry the cutlet
    {Station::Range, Station::Cut, 26, LEAVE, Extra::None},         // 26 onion, egg, cucumber
    {Station::Cut, Station::Bowl, 27, LEAVE, Extra::None},          // 27 sauce bowl
    {Station::Bowl, Station::Deco, 28, LEAVE, Extra::PlateFMeat},   // 28 plate and decorate
    {Station::Deco, Station::None, 0, LEAVE, Extra::Ending},        // 29 ending
}};

constexpr std::array<int, 3> FIRST_SCENE = {1, 12, 21};
constexpr std::array<int, 3> COOK_VARIANT = {1, 3, 2};

const char* stationName(Station s) {
    switch (s) {
        case Station::Cut:
            return "MenuObjCut";
        case Station::Batter:
            return "MenuObjBatter";
        case Station::MixMeat:
            return "MenuObjMixMeat";
        case Station::Range:
            return "MenuObjRange";
        case Station::Bowl:
            return "MenuObjBowl";
        case Station::Deco:
            return "MenuObjDeco";
        case Station::None:
            break;
    }
    return "";
}

bool isPlatingScene(int scene) {
    return scene == 10 || scene == 19 || scene == 28;
}

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

}  // namespace

InGame::InGame(Game* game) : _game(game) {
    setName("InGame");
    setVisible(false);
}

void InGame::setMain(Main* main) {
    _main = main;
}

void InGame::onAddedToStage() {
    if (_built) return;
    _built = true;
    drawGame();
}

void InGame::drawGame() {
    _sound = &SoundMgr::getInstance();
    eng::TextureAtlas& bgAtlas = Assets::getBg();

    bgT = addChild(std::make_unique<eng::Image>(bgAtlas.texture("gameT0000")));
    bgT->setName("bgT");
    // The cook stands behind the counter: drawn after it, leaving out what the counter covers.
    table = addChild(std::make_unique<eng::Image>(bgAtlas.texture("gameB0000")));
    table->setName("table");
    table->setY(800 - table->height());
    yoppa = addChild(std::make_unique<YoppaObj>());
    yoppa->setPosition(240, 105);
    yoppa->setCounter(table);
    board = addChild(std::make_unique<eng::Image>(bgAtlas.texture("plate0000")));
    board->setName("board");
    board->setPosition(std::floor(240 - board->width() / 2), 275);
    board->setVisible(false);

    meat = addChild(std::make_unique<MeatObj>(this));
    cMeat = addChild(std::make_unique<CMeatObj>(this));
    fMeat = addChild(std::make_unique<FMeatObj>(this));
    choice = addChild(std::make_unique<ChoiceObj>(this));

    menuCut = addChild(std::make_unique<MenuObjCut>(this));
    menuBatter = addChild(std::make_unique<MenuObjBatter>(this));
    menuMixMeat = addChild(std::make_unique<MenuObjMixMeat>(this));
    menuRange = addChild(std::make_unique<MenuObjRange>(this));
    menuBowl = addChild(std::make_unique<MenuObjBowl>(this));
    menuDeco = addChild(std::make_unique<MenuObjDeco>(this));

    dish = addChild(std::make_unique<DishObj>());
    dish->setPosition(82, 185);
    tongsLayer = addChild(std::make_unique<eng::Container>());
    tongsLayer->setName("tongsLayer");
    tongs = tongsLayer->addChild(std::make_unique<TongsObj>());
    tongs->setPosition(82, 185);

    source = addChild(std::make_unique<SourceAni>());
    ladle = addChild(std::make_unique<LadleAni>());
    ladle->setPosition(350, 230);

    nextBtn = addChild(std::make_unique<eng::Image>(Assets::getAtlas().texture("nextBtn0000")));
    nextBtn->setName("nextBtn");
    nextBtn->setPosition(350, 640);
    nextBtn->setVisible(false);

    touchArrow = addChild(std::make_unique<TouchArrowAni>());
    touchArrow->setTouchable(false);
    displayPop = addChild(std::make_unique<DisplayObj>(this));
    guide = addChild(std::make_unique<GuideObj>(this));
    guide->setY(560);
    clearAni = addChild(std::make_unique<SceneClearAni>());
    clearAni->setPosition(240, 400);
    successAni = addChild(std::make_unique<SceneSuccessAni>());
    successAni->setPosition(240, 400);
    ending = addChild(std::make_unique<EndingScreen>(this, yoppa, meat, cMeat, fMeat));
    effectChange = addChild(std::make_unique<EffectChange>());
    adfreeHolder = addChild(std::make_unique<eng::Container>());
    adfreeHolder->setName("adfreeHolder");
    adfreeHolder->setPosition(425, 55);
    AdMgr::getInstance().setAdfreeBtn(adfreeHolder);

    // The shared props are handed out once; they live for the whole run.
    menuBatter->setDish(dish);
    menuMixMeat->setDish(dish);
    menuRange->setDish(dish);
    menuBowl->setDish(dish);
    menuMixMeat->setTongs(tongs, tongsLayer);
    menuRange->setTongs(tongs, tongsLayer);
    menuBowl->setSource(source);
    meat->setSource(source, ladle);
    cMeat->setSource(source, ladle);
    fMeat->setSource(source, ladle);

    setVisible(false);
}

void InGame::initialize(int startScene) {
    setVisible(true);
    AdMgr::getInstance().isLoadedVideo();
    _sound->playMusic(SoundMgr::BGM0);
    startRun(startScene);
}

void InGame::keepInReach(eng::DisplayObject& tool, eng::Point grab) {
    const eng::Rect& r = TOOL_REACH;
    const eng::Point back = {std::clamp(grab.x, r.x, r.right()) - grab.x,
                             std::clamp(grab.y, r.y, r.bottom()) - grab.y};
    if (back.x != 0 || back.y != 0) tool.setPosition(tool.x() + back.x, tool.y() + back.y);
}

int InGame::kindOfScene(int scene) {
    if (scene >= FIRST_SCENE[2]) return 2;
    if (scene >= FIRST_SCENE[1]) return 1;
    return 0;
}

void InGame::startRun(int startScene) {
    _cScene = 0;
    yoppa->setVisible(false);
    nextBtn->setVisible(false);
    board->setVisible(false);
    meat->setVisible(false);
    cMeat->setVisible(false);
    fMeat->setVisible(false);
    if (startScene > 0 && startScene <= LAST_SCENE) {
        // A run started inside a recipe (to play or shoot one station): the cook of that recipe, no choice.
        _kind = kindOfScene(startScene);
        yoppa->init(COOK_VARIANT[_kind]);
        // Started at the ending itself: the plate comes as its plating scene would have left it.
        if (SCENES[static_cast<size_t>(startScene)].extra == Extra::Ending) {
            PlatedMeatObj* plates[3] = {meat, cMeat, fMeat};
            plates[_kind]->serve();
        }
        moveScene(startScene);
    } else {
        moveScene(0);
    }
    AdMgr::getInstance().showFullBanner(1, true);
}

void InGame::disposeTemporarily() {
    setVisible(false);
}

void InGame::pauseGame() {
    _sound->pauseSound();
}

void InGame::continueGame() {
    _sound->continueSound();
}

void InGame::select(int kind) {
    if (kind < 0 || kind > 2) return;
    _kind = kind;
    hideGuide();
    yoppa->init(COOK_VARIANT[kind]);
    choice->destroy();
    moveScene(FIRST_SCENE[kind]);
}

bool InGame::endScene(const char* call) {
    // A scene ends once: a second report (two fingers, a late callback) would skip the next scene.
    if (_sceneDone) {
        GameLog::log("scene_ignored", {{"call", call}, {"n", _cScene}});
        return false;
    }
    _sceneDone = true;
    return true;
}

void InGame::clearScene(int target) {
    if (!endScene("clearScene")) return;
    AdMgr::getInstance().notePlayed();
    yoppa->ani("clap");
    if (isPlatingScene(_cScene)) {
        // The plate is finished: a popup, a sticker or a pour still under way no longer changes it.
        if (displayPop->visible()) displayPop->destroy();
        PlatedMeatObj* plates[] = {meat, cMeat, fMeat};
        plates[_kind]->stopDecorating();
        GameLog::expectNone();  // the menu, its popup and the stickers are gone: nothing is offered now
        successAni->init();
        Assets::prepareView(viewOfScene(_cScene + 1));  // decoded during the three seconds of cheering
        juggler().delayedCall(3.0, [this] {
            moveScene(_cScene + 1);
            AdMgr::getInstance().showFullBanner(-1, true);
        });
        return;
    }
    clearAni->init();
    Assets::prepareView(viewOfScene(target >= 0 ? target : _cScene + 1));
    const int cleared = _cScene;
    juggler().delayedCall(2.2, [this, target, cleared] {
        moveScene(target >= 0 ? target : _cScene + 1);
        // The very first scene of the game is spared the interstitial; every other clear may show one.
        if (cleared != 1) AdMgr::getInstance().showFullBanner(-1, true);
    });
}

void InGame::nextScene() {
    if (!endScene("nextScene")) return;
    moveScene(_cScene + 1);
}

std::string InGame::viewOfScene(int n) {
    return "scene " + std::to_string(n);
}

void InGame::moveScene(int n) {
    _cScene = n;
    _sceneDone = false;
    effectChange->init();
    // The pictures of the scene before that this one does not draw are let go after its first frame.
    Assets::enterView(viewOfScene(n));
    if (n < 0 || n > LAST_SCENE) {
        GameLog::log("scene", {{"n", n}});
        return;
    }
    const SceneRow& row = SCENES[static_cast<size_t>(n)];
    nlohmann::json entry = {{"n", n}};
    if (row.starts != Station::None) entry["station"] = stationName(row.starts), entry["arg"] = row.arg;
    GameLog::log("scene", entry);

    switch (row.stops) {
        case Station::Cut:
            menuCut->destroy();
            break;
        case Station::Batter:
            menuBatter->destroy();
            break;
        case Station::MixMeat:
            menuMixMeat->destroy();
            break;
        case Station::Range:
            menuRange->destroy();
            break;
        case Station::Bowl:
            menuBowl->destroy();
            break;
        case Station::Deco:
            menuDeco->destroy();
            break;
        case Station::None:
            break;
    }
    if (n == 0) {
        yoppa->setVisible(false);
        bgT->setVisible(true);
        table->setVisible(true);
    } else {
        yoppa->setVisible(true);
        yoppa->ani("d");
    }
    if (row.board != LEAVE) board->setVisible(row.board == SHOW);

    switch (row.extra) {
        case Extra::Choice:
            choice->init();
            juggler().delayedCall(0.5, [this] { showGuide(0); });
            break;
        case Extra::PlateMeat:
            meat->init();
            break;
        case Extra::PlateCMeat:
            cMeat->init();
            break;
        case Extra::PlateFMeat:
            fMeat->init();
            break;
        case Extra::Ending:
            gotoEnding();
            _sound->playCSound(SoundMgr::C_RANK);
            break;
        case Extra::None:
            break;
    }
    switch (row.starts) {
        case Station::Cut:
            menuCut->init(row.arg);
            break;
        case Station::Batter:
            menuBatter->init(row.arg);
            break;
        case Station::MixMeat:
            menuMixMeat->init(row.arg);
            break;
        case Station::Range:
            menuRange->init(row.arg);
            break;
        case Station::Bowl:
            menuBowl->init(row.arg);
            break;
        case Station::Deco:
            menuDeco->init(row.arg);
            break;
        case Station::None:
            break;
    }
}

void InGame::showTouchArrow(float x, float y, int angle, float fade) {
    juggler().removeTweens(touchArrow);
    touchArrow->setRotation(static_cast<float>(angle));
    touchArrow->setPosition(x, y);
    touchArrow->init();
    if (fade <= 0) {
        touchArrow->setAlpha(1);
        return;
    }
    touchArrow->setAlpha(0);
    juggler().tween(touchArrow, fade).fadeTo(1);
}

void InGame::hideTouchArrow(float fade) {
    juggler().removeTweens(touchArrow);
    juggler().tween(touchArrow, fade).fadeTo(0);
    // The removal is not cancelled by a later showTouchArrow: an arrow shown before it falls due ends with
    // it.
    juggler().delayedCall(fade, [this] { touchArrow->destroy(); });
}

void InGame::showDecoMenu() {
    // A pour that ends after the plate was served brings nothing back.
    if (_sceneDone) return;
    nextBtn->setVisible(true);
    nextBtn->setTouchable(true);
    if (!_nextBtnListening) {
        _nextBtnListening = true;
        nextBtn->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) {
            auto& touch = static_cast<eng::TouchEvent&>(e);
            if (touch.getTouch(nextBtn, eng::TouchPhase::Began)) nextBtnHandler();
        });
    }
    menuDeco->show();
}

void InGame::hideDecoMenu() {
    nextBtn->setVisible(false);
    nextBtn->clearHandler(eng::TouchEvent::TOUCH);
    _nextBtnListening = false;
    menuDeco->hide();
}

void InGame::nextBtnHandler() {
    hideDecoMenu();
    clearScene();
}

void InGame::showDisplayPop(int type) {
    // A finger that came down on an icon before the plate was served opens nothing when it lifts.
    if (_sceneDone) return;
    displayPop->init(type);
}

void InGame::decoPopupClosed() {
    if (_sceneDone) return;
    PlatedMeatObj* plates[] = {meat, cMeat, fMeat};
    if (_kind >= 0 && _kind <= 2) plates[_kind]->expectDecoratingSoon();
}

void InGame::decoMenuMoved() {
    // Under an open popup the popup's own choices stand; the plate writes its set when the popup closes.
    if (displayPop->visible()) return;
    PlatedMeatObj* plates[] = {meat, cMeat, fMeat};
    if (_kind >= 0 && _kind <= 2) plates[_kind]->expectDecorating();
}

void InGame::setDeco(const std::string& name, int index) {
    if (_sceneDone) return;
    switch (_kind) {
        case 0:
            meat->setDeco(name, index);
            break;
        case 1:
            cMeat->setDeco(name, index);
            break;
        case 2:
            fMeat->setDeco(name, index);
            break;
        default:
            break;
    }
}

void InGame::eatYoppa() {
    yoppa->eat();
    ending->plateBitten();
}

void InGame::gotoEnding() {
    ending->init(_kind);
    switch (_kind) {
        case 0:
            meat->destroy(), meat->setMoveEvent();
            break;
        case 1:
            cMeat->destroy(), cMeat->setMoveEvent();
            break;
        case 2:
            fMeat->destroy(), fMeat->setMoveEvent();
            break;
        default:
            break;
    }
}

void InGame::setBg(const eng::Texture* texture) {
    unsetBg();
    if (!texture) return;
    bg = addChildAt(std::make_unique<eng::Image>(texture), 0);
    bg->setName("bg");
    bg->setPivot(std::floor(texture->width() / 2), std::floor(texture->height() / 2));
    bg->setPosition(240, 400);
    // A landscape photo stands upright.
    if (texture->width() == 800) bg->setRotation(90);
    bgT->setVisible(false);
    table->setVisible(false);
}

void InGame::unsetBg() {
    if (!bg) return;
    removeChild(bg);
    bg = nullptr;
}

void InGame::showGuide(int n) {
    guide->show(n);
}

void InGame::hideGuide() {
    guide->hide();
}
