// The in-game alert dialog: rebuilt only when the waiting alert changes.
#include "game/ui/AlertLayer.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/display/SlicedImage.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureSource.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/ui/ClassicLayer.h"
#include "platform/PlatformServices.h"

namespace {
// Each frame fetches the waiting alert and compares its title, message and buttons with those on
// screen; only a difference tears the dialog down and builds the next one. A tapped button just
// sends its index to the alert service, and the dialog goes when a later frame finds no alert, or
// a different one, waiting. Two successive alerts with equal texts count as the same, so the drawn
// dialog simply stays.
bool sameRequest(const plat::AlertRequest& a, const plat::AlertRequest& b) {
    return a.title == b.title && a.message == b.message && a.buttons == b.buttons;
}
}  // namespace

AlertLayer::AlertLayer(plat::PlatformServices& services) : _services(services) {
    setName("AlertLayer");
    setHandler(eng::Event::ENTER_FRAME, [this](eng::Event&) { refresh(); });
}

AlertLayer::~AlertLayer() {
    // The picture members die before the base class that owns the children, so the children have
    // to go first.
    removeChildren();  // before the pictures they show
}

void AlertLayer::refresh() {
    std::optional<plat::AlertRequest> waiting;
    // Without an alert service waiting stays empty, which also takes down a dialog still showing.
    if (_services.alerts) waiting = _services.alerts->waiting();
    if (!waiting && !_shown) return;
    if (waiting && _shown && sameRequest(*waiting, *_shown)) return;
    removeChildren();
    // Remembering the request is what stops the next frame from building the same dialog again; an
    // empty value marks that nothing is shown.
    _shown = waiting;
    if (waiting)
        build(*waiting);
    else
        GameLog::uncover(GameLog::Cover::ALERT);  // what lies below offers its lines again
}

// Expects an empty layer, which refresh() provides. Children are added from back to front: veil,
// panel, texts, then each button followed by its label.
void AlertLayer::build(const plat::AlertRequest& request) {
    // The classic layer's pixels: the stage's rectangle of the window.
    const float W = ClassicLayer::width(), H = ClassicLayer::height();
    const float scale = W / 480.f;
    // The veil darkens the whole window, the letterbox bars too, and catches every touch meant for the
    // game behind.
    const eng::Rect window = ClassicLayer::window();
    auto* veil = addChild(std::make_unique<eng::Quad>(window.width, window.height, 0x000000));
    // The origin is negative when bars surround the stage: with the stage 100 pixels in from the
    // left, the veil starts at x = -100.
    veil->setPosition(window.x, window.y);
    veil->setAlpha(0.5f);
    veil->setName("veil");
    // Both pictures are made together, so testing one is enough. They are kept for later dialogs.
    if (!_panelPicture) {
        _panelPicture = Assets::makeTexture("AlertPanel");
        _buttonPicture = Assets::makeTexture("AlertButton");
    }
    // The rounded pictures are laid out in the stage's units and scaled to the layer's pixels, so their
    // corners keep their shape at every size.
    auto rounded = [this, scale](const eng::TextureSource& picture, float inset, float w, float h) {
        auto* plate = addChild(std::make_unique<eng::SlicedImage>(picture.fullTexture(), inset));
        // At scale 2 a plate 840 pixels wide is sized as 420 units and then doubled, so a corner
        // inset of 40 units covers 80 pixels.
        plate->setSize(w / scale, h / scale);
        plate->setScale(scale);
        return plate;
    };
    // In a layer of 960 x 1600 pixels the scale is 2, giving a panel of 840 x 520 at (60, 540).
    const float panelW = std::min(W - 40 * scale, 420 * scale), panelH = 260 * scale;
    const float px = (W - panelW) / 2, py = (H - panelH) / 2;
    auto* panel = rounded(*_panelPicture, PANEL_INSET, panelW, panelH);
    panel->setName("panel");
    panel->setPosition(px, py);
    panel->setTouchable(false);
    auto* title = addChild(std::make_unique<eng::TextField>(panelW - 30 * scale, 50 * scale, request.title,
                                                            "GodoB", 22 * scale, 0x5A3A1A, true));
    title->setPosition(px + 15 * scale, py + 12 * scale);
    title->setHAlign(eng::HAlign::Center);
    title->setTouchable(false);
    auto* message = addChild(std::make_unique<eng::TextField>(
        panelW - 30 * scale, 100 * scale, request.message, "GodoB", 18 * scale, 0x5A3A1A, true));
    message->setPosition(px + 15 * scale, py + 64 * scale);
    message->setHAlign(eng::HAlign::Center);
    message->setVAlign(eng::VAlign::Center);
    message->setTouchable(false);

    const int n = static_cast<int>(request.buttons.size());
    const float gap = 12 * scale, btnH = BUTTON_H * scale;
    // The buttons share the panel's width less 15 units at each side and the gaps: two get (420 -
    // 30 - 12) / 2 = 189 units each, a single one 390. With no buttons the divisor is held at 1
    // and the loop below does not run.
    const float btnW = (panelW - 30 * scale - gap * float(n - 1)) / float(std::max(n, 1));
    for (int i = 0; i < n; ++i) {
        const float bx = px + 15 * scale + float(i) * (btnW + gap), by = py + panelH - btnH - 22 * scale;
        auto* button = rounded(*_buttonPicture, BUTTON_INSET, btnW, btnH);
        button->setPosition(bx, by);
        button->setName("alertBtn" + std::to_string(i));
        auto* label = addChild(std::make_unique<eng::TextField>(btnW, btnH, request.buttons[size_t(i)],
                                                                "GodoB", 20 * scale, 0xFFFFFF, true));
        label->setPosition(bx, by);
        label->setHAlign(eng::HAlign::Center);
        label->setVAlign(eng::VAlign::Center);
        // The label lies over its button as a sibling, so it must let touches through for the
        // button to receive them.
        label->setTouchable(false);
        // Answers on release, not on press. The index is captured by value and follows the order
        // of request.buttons, so the handler does not depend on the request still existing.
        button->setHandler(eng::TouchEvent::TOUCH, [this, button, i](eng::Event& e) {
            auto& touch = static_cast<eng::TouchEvent&>(e);
            if (!touch.getTouch(button, eng::TouchPhase::Ended)) return;
            if (_services.alerts) _services.alerts->answer(i);
        });
        GameLog::coverExpect(GameLog::Cover::ALERT, "tap", {ClassicLayer::centreOf(*button)},
                             "alertBtn" + std::to_string(i));
    }
}
