// Root of the GPU picture: screens, house-ad layer and ad mask, and the switch between the screens.
#include "game/app/Game.h"

#include "engine/display/Image.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/native/ContactMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/screens/InGame.h"
#include "game/screens/Intro.h"

Game::Game() {
    setName("Game");
    // Otherwise the height stays 0, which later means that no mask is built.
    if (Main::PLATFORM == Main::ANDROID && Main::adFlag)
        _maskHeight = maskHeightFor(ContactMgr::getInstance()->getDp());
}

int Game::maskHeightFor(int dp) {
    return dp > 0 && dp <= 400 ? 44 : 64;
}

void Game::onAddedToStage() {
    // Being put on the stage again must not build a second set of screens.
    if (_built) return;
    _built = true;
    setHandler(NavigationEvent::CHANGE_SCREEN, [this](eng::Event& e) { onChangeScreen(e); });
    // Every skeleton of the screens is built from this factory, so it must exist before them.
    AniMgr::getInstance().init();
    // The container owns the children; the members are plain pointers into it, valid only while
    // the children stay there. Later children are drawn over earlier ones, so the title covers the
    // kitchen.
    _inGame = addChild(std::make_unique<InGame>(this));
    _intro = addChild(std::make_unique<Intro>(this));
    _houseAd = addChild(std::make_unique<HouseAdMgr>());
    if (_maskHeight > 0) {
        _mask = addChild(std::make_unique<eng::Image>(Assets::getTexture("Bgmask_H")));
        _mask->setName("Bgmask_H");
        // Rests the mask on the bottom edge of the 800-unit stage: a height of 44 puts its top at
        // 756.
        _mask->setPosition(0, 800.f - _maskHeight);
    }
}

// Call this once the Game is on the stage: before that the screens do not exist, and
// onAddedToStage does not hand main on to them.
void Game::setMain(Main* main) {
    _main = main;
    if (_intro) _intro->setMain(main);
    if (_inGame) _inGame->setMain(main);
    ConnectMgr::getInstance().setGame(this, main);
}

void Game::init() {
    // A scene from the command line skips the title; -1 means none was given. The screens must
    // already be built, since neither branch checks for null.
    if (Main::START_SCENE >= 0) {
        GameLog::log("screen", {{"name", "ingame"}});
        _inGame->initialize(Main::START_SCENE);
        return;
    }
    GameLog::log("screen", {{"name", "intro"}});
    // Entered before the title is set up, so that the sheets it draws are remembered under this
    // name.
    Assets::enterView("title");
    _intro->initialize();
}

void Game::onChangeScreen(eng::Event& event) {
    auto* nav = dynamic_cast<NavigationEvent*>(&event);
    if (!nav) return;
    // Any other id, or none, leaves the present screen as it is.
    auto it = nav->params.find("id");
    if (it == nav->params.end() || it->second != "introToGame") return;
    _intro->disposeTemporarily();
    GameLog::log("screen", {{"name", "ingame"}});
    _inGame->initialize();
}

void Game::pauseGame() {
    // The kitchen is asked first, so the title's sound is paused only while the kitchen is hidden.
    // With neither visible nothing happens.
    if (_inGame && _inGame->visible())
        _inGame->pauseGame();
    else if (_intro && _intro->visible())
        SoundMgr::getInstance().pauseSound();
}

// Makes the same tests as pauseGame, but on what is visible at the moment of resuming.
void Game::continueGame() {
    if (_inGame && _inGame->visible())
        _inGame->continueGame();
    else if (_intro && _intro->visible())
        SoundMgr::getInstance().continueSound();
}
