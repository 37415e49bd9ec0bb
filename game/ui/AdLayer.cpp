// Simulated ad views, rebuilt only when the network's views change or a close button comes up.
#include "game/ui/AdLayer.h"

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/ui/ClassicLayer.h"

// Each frame drives the ad network, then compares its view generation with the one last drawn. A
// difference, or an interstitial reaching its closing time, discards the children and their
// pictures and lays everything out again from the network's list. A close button only passes its
// view's id to the network; the layer redraws when a later frame sees another generation. Without
// a network nothing is ever drawn.
AdLayer::AdLayer(plat::AdNetwork* ads) : _ads(ads) {
    setName("AdLayer");
    setHandler(eng::Event::ENTER_FRAME, [this](eng::Event&) { frame(); });
}

AdLayer::~AdLayer() {
    // Members are destroyed before the Container base, so children left to the base would outlive
    // the textures in _pictures.
    removeChildren();  // before the pictures they show
}

// The source stays in _pictures, which keeps the returned raw pointer valid until rebuild() clears
// the list. The list holds pointers, so its growth does not move the sources themselves.
const eng::Texture* AdLayer::picture(const std::string& name) {
    _pictures.push_back(Assets::makeTexture(name));
    return _pictures.back()->fullTexture();
}

void AdLayer::frame() {
    if (!_ads) return;
    const double now = GameLog::now();
    // The network is updated before its views are read, so a change it makes here is drawn in this
    // same frame.
    _ads->update(now);
    // Reaching closableAt is a matter of time, so it is checked apart from the generation.
    // _closeShown keeps this from forcing a rebuild every frame once the button is up.
    bool closeDue = false;
    for (const plat::AdView& v : _ads->views())
        if (v.kind == plat::AdView::Kind::INTERSTITIAL && !_closeShown && now >= v.closableAt)
            closeDue = true;
    if (_ads->viewsGeneration() != _generation || closeDue) rebuild();
}

void AdLayer::addLabel(float x, float y, float w, float h, const std::string& text, float size,
                       std::uint32_t colour) {
    auto* label = addChild(std::make_unique<eng::TextField>(w, h, text, "GodoB", size, colour, true));
    label->setPosition(x, y);
    label->setHAlign(eng::HAlign::Center);
    label->setVAlign(eng::VAlign::Center);
    label->setTouchable(false);
}

void AdLayer::rebuild() {
    _generation = _ads->viewsGeneration();
    // The images go before the pictures they point to; the other order would leave them with
    // dangling textures.
    removeChildren();
    _pictures.clear();
    _closeShown = false;
    _interstitialShown = false;
    // The views are laid out in the classic layer's pixels (the stage's rectangle of the window).
    const float scale = ClassicLayer::width() / 480.f;
    const double now = GameLog::now();
    for (const plat::AdView& v : _ads->views()) {
        using Kind = plat::AdView::Kind;
        const char* pictureName = v.kind == Kind::BANNER   ? "SimAdBanner"
                                  : v.kind == Kind::MEDIUM ? "SimAdBox"
                                                           : "SimAdFull";
        auto* view = addChild(std::make_unique<eng::Image>(picture(pictureName)));
        view->setName(v.kind == Kind::INTERSTITIAL ? "interstitial" : v.name.empty() ? "banner" : v.name);
        view->setPosition(v.x, v.y);
        view->setSize(v.width, v.height);
        // The pictures hold no words: the label says what this is in the player's language.
        const std::string network = v.network + (Main::LANG == "ko" ? " 테스트 광고" : " test ad");
        if (v.kind == Kind::BANNER) {
            // The label keeps 1.2 banner heights free at both ends: a 480 x 50 strip at x = 0 gets
            // a label 360 wide starting at x = 60.
            addLabel(v.x + v.height * 1.2f, v.y, v.width - v.height * 2.4f, v.height, network, 18 * scale,
                     0x5A3A22);
            continue;
        }
        if (v.kind == Kind::MEDIUM) {
            addLabel(v.x, v.y + v.height * 0.62f, v.width, v.height * 0.25f, network, 18 * scale, 0x5A3A22);
            continue;
        }
        _interstitialShown = true;
        addLabel(v.x, v.y + v.height * 0.72f, v.width, v.height * 0.08f, network, 26 * scale, 0xFFFFFF);
        // Until closableAt the ad stands without a button; frame() then asks for one more rebuild,
        // which gets past this line.
        if (now < v.closableAt) continue;
        _closeShown = true;
        const eng::Texture* x = Assets::getAdfree().texture("xBtnA0000");
        auto* close = addChild(std::make_unique<eng::Button>(x));
        close->setName("adClose");
        close->setScale(scale * 1.2f);
        // Placed after scaling, because the button's width is needed to keep its right edge 12
        // scaled units inside the view.
        close->setPosition(v.x + v.width - close->width() - 12 * scale, v.y + 12 * scale);
        // The id is copied because v refers to an entry of the network's list, which may have
        // changed by the time of the tap.
        const int id = v.id;
        close->setHandler(eng::Event::TRIGGERED, [this, id](eng::Event&) { _ads->closeView(id); });
        GameLog::coverExpect(GameLog::Cover::AD, "tap", {ClassicLayer::centreOf(*close)}, "adClose");
    }
}
