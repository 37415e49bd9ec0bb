// The decoration popup: a dimmed kitchen with one group of decoration icons and a back button.
#include "game/objects/DisplayObj.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/screens/InGame.h"

namespace {
constexpr float ICON_FROM = 0.3f;  // scale and opacity an icon pops up from and shrinks back to
}

// The remainder picks the column and the integer division picks the row. Index 7 of 24 icons falls
// in column 2, row 1, at (242, 148); index 7 of 20 falls in column 3, row 1, at (408, 179).
// Exactly 20 icons still use the four-column layout.
DisplayObj::IconPlace DisplayObj::iconPlace(int count, int index) {
    if (count > 20) return {43, 43, 50.f + (index % 5) * 96.f, 60.f + (index / 5) * 88.f};
    return {49, 49, 78.f + (index % 4) * 110.f, 72.f + (index / 4) * 107.f};
}

DisplayObj::DisplayObj(InGame* inGame) : _inGame(inGame) {
    setName("DisplayObj");
    setVisible(false);
}

DisplayObj::~DisplayObj() {
    // The delayed call captures this, so it must not outlive the popup. An id of 0 means no close
    // is under way.
    if (_hideCall) eng::Juggler::main().cancel(_hideCall);
}

void DisplayObj::onAddedToStage() {
    build();
}

void DisplayObj::build() {
    // Both stage entry and init come through here; a second pass would add every child again.
    if (_built) return;
    _built = true;
    auto dim = std::make_unique<eng::Quad>(480.f, 800.f, 0x000000);
    dim->setName("dim");
    dim->setAlpha(0.5f);
    // Touches stay off until init calls setInteractive, here as for the icons and the button.
    dim->setTouchable(false);
    dim->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) {
        if (static_cast<eng::TouchEvent&>(e).getTouch(_dim, eng::TouchPhase::Began)) closeWithoutPick();
    });
    _dim = addChild(std::move(dim));

    eng::TextureAtlas& icons = Assets::getAtlasIcon();
    for (int g = 0; g < GROUPS; ++g) {
        auto group = std::make_unique<eng::Container>();
        group->setName("group" + std::to_string(g));
        auto textures = icons.textures("icon" + std::to_string(g));
        if (textures.empty())
            throw std::runtime_error("DisplayObj: the icon atlas has no \"icon" + std::to_string(g) +
                                     "\" frames");
        // The total must be known before any icon is placed, because it decides between the two
        // grids.
        const int n = static_cast<int>(textures.size());
        for (int i = 0; i < n; ++i) {
            auto icon = std::make_unique<eng::Image>(textures[i]);
            icon->setName(std::to_string(i));
            const IconPlace p = iconPlace(n, i);
            icon->setPivot(p.pivotX, p.pivotY);
            icon->setPosition(p.x, p.y);
            icon->setVisible(false);
            icon->setTouchable(false);
            // The index is captured by value and equals the icon's child position, which
            // onIconTouch relies on to find the icon again.
            icon->setHandler(eng::TouchEvent::TOUCH, [this, i](eng::Event& e) { onIconTouch(i, e); });
            group->addChild(std::move(icon));
        }
        _groups[g] = addChild(std::move(group));
    }

    eng::TextureAtlas& commons = Assets::getCommons();
    auto back =
        std::make_unique<eng::Button>(commons.texture("backBtnS0000"), commons.texture("backBtnS0001"));
    back->setName("backBtn");
    back->setPosition(171, 620);
    back->setTouchable(false);
    back->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { closeWithoutPick(); });
    _backBtn = addChild(std::move(back));
}

// Needs build to have run, since the dim and the button are used unchecked. Only the icons of the
// current group are switched; with _group still -1 just the dim and the button are.
void DisplayObj::setInteractive(bool on) {
    _dim->setTouchable(on);
    _backBtn->setTouchable(on);
    if (_group < 0) return;
    eng::Container* g = _groups[_group];
    for (size_t i = 0; i < g->numChildren(); ++i) g->childAt(i)->setTouchable(on);
}

void DisplayObj::init(int group) {
    build();
    // An unknown group leaves the popup as it was, open or hidden.
    if (group < 0 || group >= GROUPS) return;
    // Reopening within 0.2 seconds of a close would otherwise let the old call hide the new popup.
    // The zero matters too: touches and closing are ignored while an id is set.
    if (_hideCall) eng::Juggler::main().cancel(_hideCall);
    _hideCall = 0;
    setVisible(true);
    eng::Juggler& j = eng::Juggler::main();
    for (eng::Container* g : _groups)
        for (size_t i = 0; i < g->numChildren(); ++i) {
            eng::DisplayObject* icon = g->childAt(i);
            // Shrinking tweens left from a close would fight the opening ones over scale and
            // opacity.
            j.removeTweens(icon);
            icon->setVisible(false);
            icon->setTouchable(false);
        }
    // Must be set before setInteractive, which reads it to find the icons to enable.
    _group = group;
    setInteractive(true);
    eng::Container* g = _groups[group];
    std::vector<eng::Point> centres;  // of the icons at their full size, where the finger goes
    for (size_t i = 0; i < g->numChildren(); ++i) {
        eng::DisplayObject* icon = g->childAt(i);
        icon->setVisible(true);
        // The centre is measured at full size, before the icon is shrunk to its starting scale.
        icon->setScale(1);
        centres.push_back(icon->bounds(nullptr).centre());
        icon->setScale(ICON_FROM);
        icon->setAlpha(ICON_FROM);
        j.tween(icon, OPEN_TIME).scaleTo(1).fadeTo(1);
    }
    // A pick from the icons, a different one first each time the popup opens; or back without one.
    for (size_t k = 0; k < centres.size(); ++k) {
        // With four icons and _opened at 5, the order is 1, 2, 3, 0.
        const size_t i = (_opened + k) % centres.size();
        GameLog::expect("tap", {centres[i]}, 0, 0, "icon" + std::to_string(i));
    }
    GameLog::expect("tap", {_backBtn->bounds(nullptr).centre()}, 0, 0, "backBtn");
    ++_opened;
}

void DisplayObj::onIconTouch(int index, eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    // A pending hide means the popup is already closing, so a second pick during the shrink is
    // ignored.
    if (_group < 0 || _hideCall) return;
    eng::DisplayObject* icon = _groups[_group]->childAt(static_cast<size_t>(index));
    if (!icon || !te.getTouch(icon, eng::TouchPhase::Began)) return;
    const std::string name = "deco" + std::to_string(_group);
    // Logged for replays: which decoration the child picked.
    GameLog::log("deco", {{"name", name}, {"index", index}});
    if (_inGame) _inGame->setDeco(name, index);
    // Goes straight to close, so a pick reports through setDeco and never through decoPopupClosed.
    close();
}

void DisplayObj::closeWithoutPick() {
    // Repeats the check in close, which returns nothing; without it decoPopupClosed would be
    // reported again for a popup already closing.
    if (!visible() || _hideCall) return;
    close();
    if (_inGame) _inGame->decoPopupClosed();
}

void DisplayObj::close() {
    if (!visible() || _hideCall) return;
    setInteractive(false);
    GameLog::expectNone();
    eng::Juggler& j = eng::Juggler::main();
    if (_group >= 0) {
        eng::Container* g = _groups[_group];
        for (size_t i = 0; i < g->numChildren(); ++i) {
            eng::DisplayObject* icon = g->childAt(i);
            // A quick pick can arrive while the 0.15 second opening tween is still running. The
            // scale then jumps to full before shrinking, while the opacity fades from wherever it
            // had got to.
            j.removeTweens(icon);
            icon->setScale(1);
            j.tween(icon, CLOSE_TIME).scaleTo(ICON_FROM).fadeTo(0);
        }
    }
    // The 0.2 second delay outlasts the 0.15 second shrink, so the icons are hidden only after
    // their tweens end. Keep it the longer of the two.
    _hideCall = j.delayedCall(CLOSE_HIDE_DELAY, [this] {
        // Cleared first because this call has already fired, leaving destroy nothing to cancel.
        _hideCall = 0;
        destroy();
    });
}

void DisplayObj::destroy() {
    if (_hideCall) eng::Juggler::main().cancel(_hideCall);
    _hideCall = 0;
    setVisible(false);
    // Before build there is no dim or button for setInteractive to use. _group is kept, so group()
    // still tells which group was shown last.
    if (!_built) return;
    setInteractive(false);
    for (eng::Container* g : _groups)
        for (size_t i = 0; i < g->numChildren(); ++i) g->childAt(i)->setVisible(false);
}
