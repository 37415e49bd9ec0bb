// Text pictures: laid out and rasterised by SDL_ttf into a texture, redrawn only when something changed.
#include "engine/text/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/app/AssetPath.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
// Open fonts by (file, pixel size, bold); they live for the process.
TTF_Font* openFont(const std::string& name, int pixels, bool bold) {
    // Size and style belong to the font object itself, so each combination needs its own. Failures
    // are stored as null too, which means a missing font is searched for and logged once per
    // combination, not on every redraw.
    static std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    auto key = std::make_tuple(name, pixels, bold);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return fonts[key] = nullptr;
    TTF_Font* font = nullptr;
    if (auto path = AssetPath::find(name, {"ttf", "otf"})) font = TTF_OpenFont(path->c_str(), pixels);
    if (!font) SDL_Log("font '%s' not found under %s", name.c_str(), AssetPath::root().c_str());
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return fonts[key] = font;
}
}  // namespace

TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color, bool bold)
    : _w(width),
      _h(height),
      _text(std::move(text)),
      _fontName(std::move(fontName)),
      _fontSize(fontSize),
      _fontColor(color & 0xFFFFFF),
      _bold(bold) {}

// Defined here, where Texture and TextureSource are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
TextField::~TextField() = default;

void TextField::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}
void TextField::setFontName(std::string name) {
    if (name != _fontName) _fontName = std::move(name), _dirty = true;
}
void TextField::setFontSize(float size) {
    if (size != _fontSize) _fontSize = size, _dirty = true;
}
void TextField::setFontColor(std::uint32_t rgb) {
    if ((rgb & 0xFFFFFF) != _fontColor) _fontColor = rgb & 0xFFFFFF, _dirty = true;
}
void TextField::setBold(bool b) {
    if (b != _bold) _bold = b, _dirty = true;
}
// Lines are aligned to each other inside the picture, so a change needs a new one. The vertical
// setting only moves the finished picture in render, so its setter leaves the dirty flag alone.
void TextField::setHAlign(HAlign a) {
    if (a != _hAlign) _hAlign = a, _dirty = true;
}
void TextField::setVAlign(VAlign a) {
    _vAlign = a;
}
// Only the width affects wrapping; the height is used solely to place the picture.
void TextField::setBoxSize(float w, float h) {
    if (w != _w) _dirty = true;
    _w = w, _h = h;
}
// A positive value pins the resolution; zero or less hands it back to render, which follows the
// matrix scale again from its next call.
void TextField::setResolution(float pixelsPerUnit) {
    _fixedResolution = pixelsPerUnit > 0;
    if (pixelsPerUnit > 0 && pixelsPerUnit != _resolution) _resolution = pixelsPerUnit, _dirty = true;
}

float TextField::textWidth() {
    if (_dirty) redraw();
    return _textW;
}

float TextField::textHeight() {
    if (_dirty) redraw();
    return _textH;
}

bool TextField::fontFound() {
    if (_dirty) redraw();
    return _fontOk;
}

// Clears the flag and the sizes first, so text that yields no picture measures 0 and is not tried
// again until a setter or a new scale marks the field dirty.
void TextField::redraw() {
    _dirty = false;
    _textW = _textH = 0;
    // The font is opened at its final pixel size: 12 units at resolution 1.5 gives 18 pixels, and
    // never less than 1.
    int pixels = std::max(1, static_cast<int>(std::lround(_fontSize * _resolution)));
    TTF_Font* font = openFont(_fontName, pixels, _bold);
    _fontOk = font != nullptr;
    if (!font || _text.empty()) {
        _texture.reset();
        return;
    }
    TTF_SetFontWrappedAlign(font, _hAlign == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : _hAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color c{Uint8(_fontColor >> 16), Uint8((_fontColor >> 8) & 0xFF), Uint8(_fontColor & 0xFF), 255};
    // The wrap width is in pixels, like the font size; with 0, SDL_ttf breaks lines only at
    // newlines.
    Uint32 wrap = _w > 0 ? static_cast<Uint32>(_w * _resolution) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), c, wrap);
    if (!s) {
        _texture.reset();
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return;
    // SDL_ttf answers the whole wrap width; keep only the columns with ink so the block can be aligned
    // in the box (the lines are already aligned to each other inside it).
    SDL_LockSurface(rgba);
    auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    // Starts as an inverted range, so a picture without any ink, such as one of spaces, leaves
    // maxX below minX and is caught after the loop. The byte tested is alpha, the fourth of each
    // RGBA32 pixel.
    int minX = rgba->w, maxX = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[size_t(y) * size_t(rgba->pitch) + size_t(x) * 4 + 3])
                minX = std::min(minX, x), maxX = std::max(maxX, x);
    if (maxX < minX) {
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        _texture.reset();
        return;
    }
    // Crops columns only; the full height stays, so vertical alignment does not depend on which
    // glyphs appear. Ink from column 10 to 49 gives a bitmap 40 wide, each row copied from byte 40
    // of the source row.
    Bitmap bmp(maxX - minX + 1, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bmp.data() + size_t(y) * size_t(bmp.pitch()),
                    px + size_t(y) * size_t(rgba->pitch) + size_t(minX) * 4, size_t(bmp.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Back from pixels to units: 40 pixels at resolution 2 measure 20 units.
    _textW = float(bmp.width()) / _resolution;
    _textH = float(bmp.height()) / _resolution;
    // A source without an SDL texture while a renderer exists is dropped, so the branch below
    // creates a new one instead of updating it.
    if (_source && _source->sdlTexture() == nullptr && Graphics::currentRenderer()) _source.reset();
    if (_source)
        _source->update(std::move(bmp));
    else
        _source = Graphics::createTexture(bmp);
    // Rebuilt on every redraw because the source may be new or have another size. It points into
    // the source without owning it, so the source must outlive it.
    _texture = std::make_unique<Texture>(_source.get(),
                                         Rect{0, 0, float(_source->width()), float(_source->height())});
}

void TextField::render(RenderSupport& support, float parentAlpha) {
    if (!_fixedResolution) {
        // Rasterise at the device pixels one unit covers here, so text on the stretched stage stays sharp.
        const Matrix& m = support.matrix();
        // Lengths of the matrix's two axes, which rotation does not change; the larger one wins,
        // so a stretch of 2 by 1 rasterises at 2.
        float scale = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
        if (scale > 0 && std::fabs(scale - _resolution) > 0.05f * _resolution) {
            _resolution = std::min(scale, 4.f);
            _dirty = true;
        }
    }
    // Must follow the choice of resolution and precede the offsets, which use the measured size.
    if (_dirty) redraw();
    if (!_texture) return;
    // With a box 100 wide and text 40 wide the offset is 0, 30 or 60 for left, centre or right.
    // Text larger than the box gives a negative offset and sticks out, evenly on both sides when
    // centred.
    float ox = _hAlign == HAlign::Left ? 0 : _hAlign == HAlign::Right ? _w - _textW : (_w - _textW) / 2;
    float oy = _vAlign == VAlign::Top ? 0 : _vAlign == VAlign::Bottom ? _h - _textH : (_h - _textH) / 2;
    support.pushState(Matrix(1, 0, 0, 1, ox, oy), 0xFFFFFF, BlendMode::Auto);
    // Drawn at its size in units, so the resolution changes sharpness but not the size on stage.
    support.drawImage(_texture.get(), _textW, _textH, parentAlpha);
    support.popState();
}

std::string TextField::describe() const {
    return DisplayObject::describe() + " text=\"" + _text + "\"";
}

}  // namespace eng
