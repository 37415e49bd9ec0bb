// The ending's drawing canvas.
#include "game/objects/common/DrawTest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"

namespace {

std::string numbered(const char* prefix, int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%04d", prefix, index);
    return buf;
}

const char* toolName(int type) {
    switch (type) {
        case DrawTest::STICKER:
            return "sticker";
        case DrawTest::ERASER:
            return "eraser";
        default:
            return "pen";
    }
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

DrawTest::DrawTest(std::function<void()> onStrokeEnd) : _onStrokeEnd(std::move(onStrokeEnd)) {
    setName("DrawTest");
    setVisible(false);
}

DrawTest::~DrawTest() {
    // The holder lives on the classic stage, which outlives the GPU stage: take it down with the canvas
    // it shows.
    if (eng::DisplayObject* holder = _holder.get())
        if (eng::Container* parent = holder->parent()) parent->removeChild(holder);
}

void DrawTest::onAddedToStage() {
    build();
}

void DrawTest::build() {
    if (_built) return;
    _built = true;
    eng::Application* app = eng::Application::instance();
    if (app) {
        // Empty until the ending starts (makeCanvas): the canvas is made then.
        auto holder = std::make_unique<eng::Image>();
        holder->setName("DrawCanvas");
        holder->setTouchable(false);  // touches pass through to the touch zone on the GPU stage
        holder->setSmoothing(true);
        holder->setVisible(false);
        // Lowest on the classic layer: the popups and toasts stay above the drawing.
        _holder = app->classicStage().addChildAt(std::move(holder), 0);
    }
    // The zone lies on the stage, so it is measured in stage units: the whole 480 x 800 stage at any
    // window size (a window's pixel count would leave part of a small window's stage uncovered).
    auto zone = std::make_unique<eng::Quad>(480.f, 800.f, 0xFFFFFF);
    zone->setName("touchZone");
    zone->setAlpha(0);
    zone->setTouchable(false);
    zone->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onTouch(e); });
    _zone = addChild(std::move(zone));
    readSheet();
}

void DrawTest::makeCanvas() {
    if (_canvas) return;
    // At the device's resolution, as large as the stage's rectangle in the window: made when the ending
    // starts and let go when it is over (destory), so the kitchen's other screens never hold it.
    eng::Application* app = eng::Application::instance();
    const int w = app ? app->viewWidth() : 480, h = app ? app->viewHeight() : 800;
    _canvas =
        std::make_unique<eng::TextureSource>(eng::Bitmap(w, h), false, eng::Graphics::currentRenderer());
    if (auto* holder = static_cast<eng::Image*>(_holder.get())) {
        holder->setTexture(_canvas->fullTexture());
        holder->readjustSize();
    }
}

void DrawTest::releaseCanvas() {
    if (auto* holder = static_cast<eng::Image*>(_holder.get())) {
        holder->setTexture(nullptr);
        holder->readjustSize();
    }
    _canvas.reset();
    _stageCopy = eng::Bitmap();
    _dirty = {};
}

void DrawTest::readSheet() {
    // The sheet's description at the scale its picture was drawn at.
    _sheetScale = Assets::bitmapScale("StickerSheetImage");
    // The sheet itself is decoded beside the frames from now on, for the first pen (the decorate button).
    Assets::decodeBitmapAhead("StickerSheetImage");
    auto xml = Assets::getXml("StickerSheetXml" + Assets::scaleSuffix(_sheetScale));
    for (const pugi::xml_node& sub : xml->document_element().children("SubTexture")) {
        // Numbers are read as decimals and taken to whole sheet pixels.
        eng::PixelRect r{static_cast<int>(sub.attribute("x").as_double()),
                         static_cast<int>(sub.attribute("y").as_double()),
                         static_cast<int>(sub.attribute("width").as_double()),
                         static_cast<int>(sub.attribute("height").as_double())};
        _sheet[sub.attribute("name").as_string()] = r;
    }
    for (const char* prefix : {"penObj", "stickerObj"})
        for (int i = 0; i < SHAPES; ++i)
            if (!_sheet.count(numbered(prefix, i)))
                throw std::runtime_error("StickerSheetXml has no entry \"" + numbered(prefix, i) + "\"");
}

const eng::Bitmap& DrawTest::canvas() const {
    static const eng::Bitmap none;
    return _canvas ? _canvas->pixels() : none;
}

bool DrawTest::canvasShown() const {
    eng::DisplayObject* holder = _holder.get();
    return holder && holder->visible();
}

void DrawTest::init(int type) {
    build();
    setVisible(true);
    _type = (type == STICKER || type == ERASER) ? type : PEN;
    eng::Application* app = eng::Application::instance();
    const float vw = app ? app->viewWidth() : 480.f, vh = app ? app->viewHeight() : 800.f;
    _sx = 480.f / vw;
    _sy = 800.f / vh;
    makeCanvas();
    if (_type != ERASER) makeBrush();
    stageCopy();  // made now, ahead of the first bake (the palette opening)
    showCanvas();
}

void DrawTest::setBrush(int index) {
    if (index < 0 || index >= SHAPES) return;
    _brushIndex = index;
    makeBrush();
}

void DrawTest::setColor(std::uint32_t color) {
    _color = color & 0xFFFFFF;
    makeBrush();
}

void DrawTest::setSticker(int index) {
    if (index < 0 || index >= SHAPES) return;
    _stickerIndex = index;
    makeBrush();
}

void DrawTest::makeBrush() {
    build();
    const BrushKey key{_type, _type == STICKER ? _stickerIndex : _brushIndex, _type == PEN ? _color : 0, _sx,
                       _sy};
    if (key == _brushKey && _brush.width() > 0) return;
    _brushKey = key;
    const std::string name =
        _type == STICKER ? numbered("stickerObj", _stickerIndex) : numbered("penObj", _brushIndex);
    const eng::PixelRect r = _sheet.at(name);
    const eng::Bitmap part = eng::BitmapOps::copyRegion(Assets::getBitmap("StickerSheetImage"), r);
    // Sheet pixels are stage units (halves of them in the sheet drawn at scale 2): the brush has the
    // same size on the stage on every device.
    const float kx = _sx * float(_sheetScale), ky = _sy * float(_sheetScale);
    eng::Bitmap brush(static_cast<int>(std::floor(r.w / kx)), static_cast<int>(std::floor(r.h / ky)));
    eng::BitmapOps::drawScaled(brush, part, 1.f / kx, 1.f / ky, true);
    if (_type == PEN) {
        // Pen shapes are masks: every pixel that holds anything takes the colour and keeps its own alpha.
        const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(_color >> 16),
                                     static_cast<std::uint8_t>(_color >> 8),
                                     static_cast<std::uint8_t>(_color)};
        std::uint8_t* p = brush.data();
        for (size_t i = 0, n = brush.pixels().size(); i < n; i += 4)
            if (p[i] | p[i + 1] | p[i + 2] | p[i + 3]) std::memcpy(p + i, rgb, 3);
    }
    _brush = eng::BitmapBrush(std::move(brush));
}

eng::Bitmap DrawTest::getCanvas() const {
    return stageCopy();
}

const eng::Bitmap& DrawTest::stageCopy() const {
    const eng::Bitmap& c = canvas();
    const int w = static_cast<int>(std::lround(c.width() * _sx)),
              h = static_cast<int>(std::lround(c.height() * _sy));
    if (_stageCopy.width() != w || _stageCopy.height() != h) {
        // Made whole the first time (or for a canvas of another size): decorating starts with it
        // (init), where a blank canvas needs no scaling; kept up to date by every upload from then on.
        _stageCopy = eng::Bitmap(w, h);
        if (!_canvas || !_canvas->blank()) eng::BitmapOps::drawScaled(_stageCopy, c, _sx, _sy, true);
    }
    return _stageCopy;
}

void DrawTest::updateStageCopy(const eng::PixelRect& changed) {
    if (_stageCopy.empty()) return;  // made whole when first asked for
    const eng::Bitmap& c = canvas();
    if (_stageCopy.width() != static_cast<int>(std::lround(c.width() * _sx))) return;
    if (_canvas && _canvas->blank()) {
        // Cleared (erase-all): nothing to scale.
        std::memset(_stageCopy.data(), 0, _stageCopy.pixels().size());
        return;
    }
    // Every stage pixel whose footprint on the canvas meets the change, and one more on each side.
    const int x0 = static_cast<int>(std::floor(changed.x * _sx)) - 1;
    const int y0 = static_cast<int>(std::floor(changed.y * _sy)) - 1;
    const int x1 = static_cast<int>(std::ceil((changed.x + changed.w) * _sx)) + 1;
    const int y1 = static_cast<int>(std::ceil((changed.y + changed.h) * _sy)) + 1;
    eng::BitmapOps::scaleArea(_stageCopy, c, _sx, _sy, {x0, y0, x1 - x0, y1 - y0});
}

void DrawTest::showCanvas() {
    if (eng::DisplayObject* holder = _holder.get()) holder->setVisible(true);
    if (_zone) _zone->setTouchable(true);
}

void DrawTest::hideCanvas() {
    if (eng::DisplayObject* holder = _holder.get()) holder->setVisible(false);
    if (_zone) _zone->setTouchable(false);
}

void DrawTest::clear() {
    if (!_canvas) return;
    eng::Bitmap& c = _canvas->editablePixels();
    std::memset(c.data(), 0, c.pixels().size());
    _dirty = {0, 0, c.width(), c.height()};
    upload();
}

void DrawTest::destory() {
    hideCanvas();
    setVisible(false);
    clear();
    releaseCanvas();
}

void DrawTest::onTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    bool ended = false;
    for (const eng::Touch* t : te.getTouches(_zone)) {
        if (t->phase == eng::TouchPhase::Ended) {
            ended = true;
            GameLog::log("stroke", {{"phase", "end"},
                                    {"tool", toolName(_type)},
                                    {"id", t->id},
                                    {"x", t->globalX},
                                    {"y", t->globalY}});
            continue;
        }
        if (t->phase == eng::TouchPhase::Hover) continue;
        const bool began = t->phase == eng::TouchPhase::Began;
        if (_type == STICKER && !began) continue;
        const int x1 = static_cast<int>(t->globalX / _sx), y1 = static_cast<int>(t->globalY / _sy);
        const int x0 = began ? x1 : static_cast<int>(t->previousGlobalX / _sx);
        const int y0 = began ? y1 : static_cast<int>(t->previousGlobalY / _sy);
        if (began)
            GameLog::log("stroke", {{"phase", "start"},
                                    {"tool", toolName(_type)},
                                    {"id", t->id},
                                    {"x", t->globalX},
                                    {"y", t->globalY}});
        if (_type == STICKER) {
            // One sticker per touch event: a second finger coming down in the same event stamps nothing.
            stampAt(x0, y0);
            break;
        }
        stampLine(x0, y0, x1, y1);
    }
    upload();
    if (ended && _onStrokeEnd) _onStrokeEnd();
}

void DrawTest::stampLine(int x0, int y0, int x1, int y1) {
    // Every canvas pixel of the travel gets a stamp: n + 2 stamps, the first point twice, the last on
    // (x1, y1).
    const int dx = x1 - x0, dy = y1 - y0;
    const int stepX = sign(dx), stepY = sign(dy);
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int n = std::max(ax, ay);
    int x = x0, y = y0, ex = 0, ey = 0;
    for (int i = 0; i < n + 2; ++i) {
        stampAt(x, y);
        ex += ax;
        ey += ay;
        if (ex > n) ex -= n, x += stepX;
        if (ey > n) ey -= n, y += stepY;
    }
}

void DrawTest::stampAt(int x, int y) {
    if (!_canvas) return;
    eng::Bitmap& c = _canvas->editablePixels();
    eng::PixelRect touched;
    if (_type == ERASER) {
        const int half = ERASER_SIZE / 2;
        touched = eng::BitmapOps::clearRect(c, {x - half, y - half, ERASER_SIZE, ERASER_SIZE});
    } else {
        const int left = static_cast<int>(std::floor(x - _brush.width() * 0.5));
        const int top = static_cast<int>(std::floor(y - _brush.height() * 0.5));
        touched = _brush.stamp(c, left, top);
    }
    _dirty = _dirty.united(touched);
}

void DrawTest::upload() {
    if (_dirty.empty() || !_canvas) return;
    _canvas->uploadRegion(_dirty.x, _dirty.y, _dirty.w, _dirty.h);
    // The stage-size copy follows stroke by stroke, so baking it (the palette opening) costs a copy.
    updateStageCopy(_dirty);
    _dirty = {};
}
