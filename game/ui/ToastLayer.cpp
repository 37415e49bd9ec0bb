// Toast overlay: rebuilt only when the list of active toasts changes.
#include "game/ui/ToastLayer.h"

#include <algorithm>

#include "engine/display/SlicedImage.h"
#include "engine/render/TextureSource.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/ui/ClassicLayer.h"
#include "platform/PlatformServices.h"

ToastLayer::ToastLayer(plat::PlatformServices& services) : _services(services) {
    setName("ToastLayer");
    setTouchable(false);
    setHandler(eng::Event::ENTER_FRAME, [this](eng::Event&) { refresh(); });
}

ToastLayer::~ToastLayer() {
    removeChildren();  // before the picture they show
}

void ToastLayer::refresh() {
    if (!_services.toasts) return;
    std::vector<std::string> active = _services.toasts->active(GameLog::now());
    if (active == _shown) return;
    _shown = active;
    removeChildren();
    const float W = ClassicLayer::width(), H = ClassicLayer::height();
    const float scale = W / 480.f;
    const float stripW = std::min(W - 40 * scale, 420 * scale), minStripH = 56 * scale;
    const float pad = 10 * scale, gap = 8 * scale;
    // Each strip holds its text whole: the font shrinks until its longest word fits the line (the path of
    // a saved picture is one long word, which a line must never break inside), and the strip grows to the
    // lines the words wrap into. The strips stack upwards from where a single toast lies.
    std::vector<eng::TextField*> labels;
    std::vector<float> heights;
    for (const std::string& text : active) {
        auto* label = addChild(std::make_unique<eng::TextField>(stripW - 2 * pad, minStripH, text, "GodoB",
                                                                FONT_SIZE * scale, 0xFFFFFF, true));
        label->setTouchable(false);
        const float widest = widestWord(*label, text);
        if (widest > label->boxWidth())
            label->setFontSize(
                std::max(MIN_FONT_SIZE * scale, label->fontSize() * label->boxWidth() / widest));
        label->setBoxSize(stripW - 2 * pad, H);
        const float h = std::max(minStripH, label->textHeight() + 2 * pad);
        label->setBoxSize(stripW - 2 * pad, h);
        labels.push_back(label);
        heights.push_back(h);
    }
    float total = 0;
    for (float h : heights) total += h;
    if (!heights.empty()) total += gap * static_cast<float>(heights.size() - 1);
    float y = H - 120 * scale + minStripH - total;
    if (!labels.empty() && !_stripPicture) _stripPicture = Assets::makeTexture("ToastStrip");
    for (size_t i = 0; i < labels.size(); ++i) {
        // Laid out in the stage's units and scaled to the layer's pixels: the corners keep their shape.
        auto* strip =
            addChildAt(std::make_unique<eng::SlicedImage>(_stripPicture->fullTexture(), STRIP_INSET), 2 * i);
        strip->setSize(stripW / scale, heights[i] / scale);
        strip->setScale(scale);
        strip->setName("strip" + std::to_string(i));
        strip->setAlpha(0.85f);
        strip->setPosition((W - stripW) / 2, y);
        labels[i]->setPosition((W - stripW) / 2 + pad, y);
        y += heights[i] + gap;
    }
}

float ToastLayer::widestWord(eng::TextField& label, const std::string& text) {
    // Laid out one word at a time on one line, unwrapped: a box of no width. (A wide box is no way to
    // measure: the text's picture is made as wide as the box, a hundred thousand pixels for each word.)
    const float boxW = label.boxWidth(), boxH = label.boxHeight();
    label.setBoxSize(0, boxH);
    float widest = 0;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", from), text.size());
        if (end > from) {
            label.setText(text.substr(from, end - from));
            widest = std::max(widest, label.textWidth());
        }
        from = end + 1;
    }
    label.setText(text);
    label.setBoxSize(boxW, boxH);
    return widest;
}
