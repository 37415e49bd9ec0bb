// The decoration menu of the plating scenes: a scrolling strip of decoration categories.
#include "game/objects/MenuObjDeco.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/InGame.h"
#include "game/util/ScrollSprite.h"

MenuObjDeco::MenuObjDeco(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjDeco");
    setVisible(false);
}

MenuObjDeco::~MenuObjDeco() = default;

void MenuObjDeco::onAddedToStage() {
    build();
}

void MenuObjDeco::build() {
    if (_built) return;
    _built = true;
    _scroll = addChild(std::make_unique<ScrollSprite>());
    _scroll->setPosition(10, 10);
    // Other icons are in view once the strip rests: the plate offers what is on the screen now.
    _scroll->setOnSettle([this] {
        if (_inGame && visible()) _inGame->decoMenuMoved();
    });
    eng::TextureAtlas& icons = Assets::getAtlasIcon();
    for (int i = 0; i < CATEGORIES; ++i) {
        const int category = decoArr0[static_cast<size_t>(i)];
        auto icon = std::make_unique<eng::Image>(icons.texture("deco0_" + std::to_string(category) + "0000"));
        icon->setName("icon" + std::to_string(category));
        icon->setTouchable(false);
        icon->setHandler(eng::TouchEvent::TOUCH,
                         [this, category](eng::Event& e) { onIconTouch(category, e); });
        _icons[static_cast<size_t>(i)] = _scroll->content()->addChild(std::move(icon));
    }
}

void MenuObjDeco::init(int /*scene*/) {
    build();
    std::vector<eng::DisplayObject*> items(_icons.begin(), _icons.end());
    _scroll->initData(items, {0, 0, VIEW_W, VIEW_H}, ScrollSprite::ROW, ICON_GAP, false);
    _scroll->init();
    for (eng::DisplayObject* icon : _icons) icon->setTouchable(true);
    _touchCategory = -1;
    _touchX = 0;
    eng::Juggler::main().removeTweens(this);
    setVisible(false);
}

void MenuObjDeco::show() {
    build();
    eng::Juggler& j = eng::Juggler::main();
    j.removeTweens(this);
    setVisible(true);
    setAlpha(0);
    j.tween(this, SHOW_FADE).fadeTo(1);
}

void MenuObjDeco::hide() {
    eng::Juggler::main().removeTweens(this);
    setVisible(false);
    // A finger still on an icon when the menu goes (a second finger tapped next) opens nothing on lifting.
    _touchCategory = -1;
}

void MenuObjDeco::destroy() {
    hide();
    if (!_built) return;
    for (eng::DisplayObject* icon : _icons) icon->setTouchable(false);
    _scroll->destroy();
    _touchCategory = -1;
}

void MenuObjDeco::onIconTouch(int category, eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    eng::DisplayObject* icon = _icons[static_cast<size_t>(category)];
    if (const eng::Touch* t = te.getTouch(icon, eng::TouchPhase::Began)) {
        _touchX = t->globalX;
        _touchCategory = category;
        return;
    }
    const eng::Touch* t = te.getTouch(icon, eng::TouchPhase::Ended);
    if (!t || _touchCategory != category) return;
    _touchCategory = -1;
    // Only sideways movement counts: a finger that slid the strip is not a tap.
    if (std::fabs(t->globalX - _touchX) < TAP_SLOP) {
        if (_inGame) _inGame->showDisplayPop(category);
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    } else {
        _touchX = 0;
    }
}
