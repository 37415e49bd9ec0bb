// The recipe choice of scene 0: three cards that slide in; a tap on one starts that recipe.
#include "game/objects/ChoiceObj.h"

#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/InGame.h"

namespace {

// Per card (recipe kind 0..2): where its name picture sits inside it and where it slides from and to.
struct CardPlace {
    float nameX, nameY;
    float startX, endX, y;
};
constexpr CardPlace CARDS[3] = {
    {225, 25, -400, 240, 123},
    {25, 25, 880, 240, 306},
    {235, 25, -400, 240, 490},
};
constexpr float CARD_SCALE = 0.9f;
constexpr float PRESS_SCALE = 0.95f;
constexpr double SLIDE_TIME = 0.5;
constexpr double SLIDE_STAGGER = 0.1;  // seconds between the cards' slides

}  // namespace

ChoiceObj::ChoiceObj(InGame* inGame) : _inGame(inGame) {
    setName("ChoiceObj");
    setVisible(false);
}

ChoiceObj::~ChoiceObj() {
    if (_enableCall) eng::Juggler::main().cancel(_enableCall);
}

void ChoiceObj::onAddedToStage() {
    build();
}

void ChoiceObj::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& bg = Assets::getBg();
    for (int k = 0; k < 3; ++k) {
        auto card = std::make_unique<eng::Container>();
        card->setName("menu" + std::to_string(k));
        const std::string id = std::to_string(k);
        card->addChild(std::make_unique<eng::Image>(bg.texture("mPic" + id + "0000")))->setName("pic");
        // The Korean and the English name share size and place; only the frame differs.
        auto* txt = card->addChild(std::make_unique<eng::Image>(bg.texture("mTxt" + id + "000" + "0")));
        txt->setName("txt");
        txt->setPosition(CARDS[k].nameX, CARDS[k].nameY);
        const eng::Rect b = card->localBounds();
        card->setPivot(b.width / 2, b.height / 2);
        card->setTouchable(false);
        card->setHandler(eng::TouchEvent::TOUCH, [this, k](eng::Event& e) { onCardTouch(k, e); });
        _cards[k] = addChild(std::move(card));
    }
}

void ChoiceObj::init() {
    build();
    setVisible(true);
    _picked = false;
    eng::Juggler& j = eng::Juggler::main();
    const std::string lang = Main::LANG == "ko" ? "0" : "1";
    for (int k = 0; k < 3; ++k) {
        eng::Container* card = _cards[k];
        auto* txt = static_cast<eng::Image*>(card->childByName("txt"));
        txt->setTexture(Assets::getBg().texture("mTxt" + std::to_string(k) + "000" + lang));
        txt->readjustSize();
        j.removeTweens(card);
        card->setTouchable(false);
        card->setPosition(CARDS[k].startX, CARDS[k].y);
        card->setScale(CARD_SCALE);
        j.tween(card, SLIDE_TIME, eng::Ease::OutBack).toX(CARDS[k].endX).delay(k * SLIDE_STAGGER);
    }
    if (_enableCall) j.cancel(_enableCall);
    _enableCall = j.delayedCall(TOUCH_DELAY, [this] {
        _enableCall = 0;
        setCardsTouchable(true);
        // One tap on any card; the card after the recipe cooked last comes first, so a player who follows
        // the first line cooks every recipe in turn.
        for (int i = 0; i < 3; ++i) {
            const int k = (_suggested + i) % 3;
            GameLog::expect("tap", {{CARDS[k].endX, CARDS[k].y}}, 0, 0, "menu" + std::to_string(k));
        }
    });
}

void ChoiceObj::destroy() {
    setVisible(false);
    setCardsTouchable(false);
    if (_enableCall) eng::Juggler::main().cancel(_enableCall);
    _enableCall = 0;
}

void ChoiceObj::setCardsTouchable(bool touchable) {
    for (eng::Container* card : _cards)
        if (card) card->setTouchable(touchable);
}

void ChoiceObj::onCardTouch(int kind, eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    eng::Container* card = _cards[kind];
    if (_picked || !te.getTouch(card, eng::TouchPhase::Began)) return;
    // Only the first tap counts: two fingers landing in one frame must not pick two recipes.
    _picked = true;
    _suggested = (kind + 1) % 3;
    setCardsTouchable(false);
    GameLog::expectNone();
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(card);
    card->setX(CARDS[kind].endX);
    card->setScale(PRESS_SCALE);
    j.tween(card, 0.5, eng::Ease::OutElastic).scaleTo(CARD_SCALE);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    InGame* inGame = _inGame;
    j.delayedCall(SELECT_DELAY, [inGame, kind] {
        if (inGame) inGame->select(kind);
    });
}
