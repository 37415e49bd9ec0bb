// Toast overlay: rebuilt only when the list of active toasts changes.
#include "game/ui/ToastLayer.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "game/app/GameLog.h"
#include "game/ui/ClassicLayer.h"
#include "platform/PlatformServices.h"

ToastLayer::ToastLayer(plat::PlatformServices& services) : _services(services) {
    setName("ToastLayer");
    setTouchable(false);
    setHandler(eng::Event::ENTER_FRAME, [this](eng::Event&) { refresh(); });
}

void ToastLayer::refresh() {
    if (!_services.toasts) return;
    std::vector<std::string> active = _services.toasts->active(GameLog::now());
    if (active == _shown) return;
    _shown = active;
    removeChildren();
    const float W = ClassicLayer::width(), H = ClassicLayer::height();
    const float scale = W / 480.f;
    const float stripW = std::min(W - 40 * scale, 420 * scale), stripH = 56 * scale;
    float y = H - 120 * scale - stripH * static_cast<float>(active.size() - (active.empty() ? 0 : 1));
    for (const std::string& text : active) {
        auto* strip = addChild(std::make_unique<eng::Quad>(stripW, stripH, 0x333333));
        strip->setAlpha(0.85f);
        strip->setPosition((W - stripW) / 2, y);
        auto* label = addChild(std::make_unique<eng::TextField>(stripW - 20 * scale, stripH, text, "GodoB",
                                                                18 * scale, 0xFFFFFF, true));
        label->setPosition((W - stripW) / 2 + 10 * scale, y);
        y += stripH + 8 * scale;
    }
}
