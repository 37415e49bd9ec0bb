// GPU textures with their pixels kept for re-upload.
#include "engine/render/TextureSource.h"

#include <SDL.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Whether every pixel of the rectangle [x0, x1) x [y0, y1) is transparent (stops at the first that is not).
bool transparent(const Bitmap& pixels, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<size_t>(y) * pixels.pitch();
        for (int x = x0; x < x1; ++x)
            if (row[x * 4 + 3]) return false;
    }
    return true;
}

// The smallest rectangle holding every pixel that is not fully transparent (empty when there is none).
// Each row is looked at only outside the columns already known to hold something, so a dense picture
// costs little more than its edges.
Rect paintedBounds(const Bitmap& pixels) {
    const int w = pixels.width(), h = pixels.height();
    auto alpha = [&](int x, int y) {
        return pixels.data()[static_cast<size_t>(y) * pixels.pitch() + x * 4 + 3];
    };
    int top = 0;
    while (top < h && transparent(pixels, 0, top, w, top + 1)) ++top;
    if (top == h) return Rect{};
    int bottom = h - 1;
    while (transparent(pixels, 0, bottom, w, bottom + 1)) --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x)
            if (alpha(x, y)) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (alpha(x, y)) {
                right = x;
                break;
            }
    }
    return Rect{float(left), float(top), float(right + 1 - left), float(bottom + 1 - top)};
}

std::uint32_t nextOpacityStamp() {
    static std::uint32_t stamp = 1;
    if (++stamp == 0) stamp = 1;
    return stamp;
}

}  // namespace

TextureSource::TextureSource(Bitmap pixels, bool mipmaps, SDL_Renderer* renderer)
    : _width(pixels.width()),
      _height(pixels.height()),
      _mipmaps(mipmaps),
      _pixels(std::move(pixels)),
      _renderer(renderer) {
    _full = std::make_unique<Texture>(this, Rect{0, 0, float(_width), float(_height)});
    _content = paintedBounds(_pixels);
    _blank = _content.isEmpty();
    findOpaque(0, 0, _width, _height);
    upload();
    Graphics::registerSource(this);
}

TextureSource::TextureSource(Bitmap pixels, bool mipmaps, SDL_Renderer* renderer, Decoder decodeAgain)
    : TextureSource(std::move(pixels), mipmaps, renderer) {
    _decodeAgain = std::move(decodeAgain);
    if (_texture && _decodeAgain) _pixels = Bitmap();  // the GPU holds it; a reset decodes it again
}

TextureSource::TextureSource(int width, int height, bool mipmaps, SDL_Renderer* renderer, Decoder decode)
    : _width(width > 0 ? width : 1),
      _height(height > 0 ? height : 1),
      _mipmaps(mipmaps),
      _blank(false),  // not known before it is decoded: drawn, all of it
      _content{0, 0, float(_width), float(_height)},
      _decodeAgain(std::move(decode)),
      _renderer(renderer) {
    _full = std::make_unique<Texture>(this, Rect{0, 0, float(_width), float(_height)});
    Graphics::registerSource(this);
}

TextureSource::TextureSource(int width, int height, SDL_Renderer* renderer)
    : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1), _target(true), _renderer(renderer) {
    _full = std::make_unique<Texture>(this, Rect{0, 0, float(_width), float(_height)});
    upload();
    Graphics::registerSource(this);
}

TextureSource::~TextureSource() {
    Graphics::unregisterSource(this);
    destroyTexture();
}

void TextureSource::destroyTexture() {
    if (!_texture) return;
    SDL_DestroyTexture(_texture);
    _texture = nullptr;
    if (Graphics* g = Graphics::current()) g->noteLetGo(size_t(_width) * size_t(_height) * 4);
}

void TextureSource::upload() {
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    if (!_renderer || _width <= 0 || _height <= 0) return;
    _texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                          _target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_texture) {
        SDL_Log("texture %dx%d not created: %s", _width, _height, SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    if (_target && !_pixels.empty()) {
        SDL_UpdateTexture(_texture, nullptr, _pixels.data(), _pixels.pitch());  // the preserved content
    } else if (_target) {
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, _texture);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetRenderTarget(_renderer, previous);
    } else if (!_pixels.empty()) {
        SDL_UpdateTexture(_texture, nullptr, _pixels.data(), _pixels.pitch());
    }
}

void TextureSource::setBlank(bool blank) {
    _blank = blank;
    // A render target's content grows as it is drawn into (addContent).
    if (blank)
        _content = Rect{};
    else if (!_target)
        _content = Rect{0, 0, float(_width), float(_height)};
}

void TextureSource::addContent(const Rect& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    if (_content.width <= 0 || _content.height <= 0) {
        _content = pixels;
    } else {
        const float l = std::min(_content.x, pixels.x), t = std::min(_content.y, pixels.y);
        const float r = std::max(_content.right(), pixels.right()),
                    b = std::max(_content.bottom(), pixels.bottom());
        _content = Rect{l, t, r - l, b - t};
    }
    _content = _content.intersected(Rect{0, 0, float(_width), float(_height)});
}

void TextureSource::setScale(float scale) {
    _scale = scale > 0 ? scale : 1;
    *_full = Texture(this, Rect{0, 0, unitWidth(), unitHeight()});
}

void TextureSource::update(Bitmap pixels) {
    bool resized = pixels.width() != _width || pixels.height() != _height;
    _pixels = std::move(pixels);
    _width = _pixels.width();
    _height = _pixels.height();
    _content = paintedBounds(_pixels);
    _blank = _content.isEmpty();
    forgetOpaque();
    findOpaque(0, 0, _width, _height);
    *_full = Texture(this, Rect{0, 0, unitWidth(), unitHeight()});
    if (resized || !_texture)
        upload();
    else
        SDL_UpdateTexture(_texture, nullptr, _pixels.data(), _pixels.pitch());
}

bool TextureSource::preserve() {
    if (!_target || !_renderer || !_texture) return false;
    Bitmap copy(_width, _height);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    bool ok =
        SDL_SetRenderTarget(_renderer, _texture) == 0 &&
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, copy.data(), copy.pitch()) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    if (!ok) return false;
    _pixels = std::move(copy);
    _changed = false;
    return true;
}

void TextureSource::uploadRegion(int x, int y, int w, int h) {
    if (_target || _pixels.width() != _width || _pixels.height() != _height) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
    if (x1 <= x0 || y1 <= y0) return;
    // A change of part of a painted picture may have emptied it, but that is not looked for: it stays
    // drawn. A change of the whole of it (clearing) is looked at again.
    const bool whole = x0 == 0 && y0 == 0 && x1 == _width && y1 == _height;
    const Rect region{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    if (whole) {
        // The whole picture changed (cleared, or replaced by a copy): its painted part is looked for again.
        _content = paintedBounds(_pixels);
        _blank = _content.isEmpty();
    } else {
        // What is painted lies in the changes uploaded since the picture was last blank.
        const bool wasBlank = _blank;
        if (_blank) _blank = transparent(_pixels, x0, y0, x1, y1);
        if (_blank)
            _content = Rect{};
        else if (wasBlank)
            _content = region;
        else
            addContent(region);
    }
    findOpaque(x0, y0, x1, y1);
    if (!_texture) return;
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateTexture(_texture, &rect, _pixels.data() + (static_cast<size_t>(y0) * _pixels.pitch() + x0 * 4),
                      _pixels.pitch());
}

void TextureSource::evict() {
    if (!restorable() || !_texture) return;
    destroyTexture();
    _pixels = Bitmap();
    forgetOpaque();
}

TextureSource::Scan TextureSource::scan(const Bitmap& pixels) {
    Scan s;
    s.width = pixels.width(), s.height = pixels.height();
    s.content = paintedBounds(pixels);
    if (s.width <= 0 || s.height <= 0) return s;
    const int words = (s.width + 63) / 64;
    s.opaque.assign(size_t(words) * size_t(s.height), 0);
    opaqueBits(pixels, s.opaque, words, 0, 0, s.width, s.height);
    return s;
}

bool TextureSource::restore(Bitmap pixels, Scan scanned) {
    if (pixels.width() != _width || pixels.height() != _height) return false;
    if (scanned.width != _width || scanned.height != _height || _target) return restore(std::move(pixels));
    _pixels = std::move(pixels);
    _content = scanned.content;
    _blank = _content.isEmpty();
    _opaque = std::move(scanned.opaque);
    _opaqueWords = (_width + 63) / 64;
    _opacityStamp = nextOpacityStamp();
    if (!restorable()) {
        upload();
        return true;
    }
    uploadGivingBack();
    if (_texture) _pixels = Bitmap();
    return true;
}

void TextureSource::uploadGivingBack() {
    // The texture made empty, then filled a band of about a megabyte at a time; each band's whole pages
    // are handed back to the system once uploaded (the pixels are let go right after), so the picture is
    // not in memory twice, decoded and uploaded, for the time of its upload.
    Bitmap pixels = std::move(_pixels);
    upload();
    _pixels = std::move(pixels);
    if (!_texture) {
        upload();  // no texture to fill: as before, with the pixels kept
        return;
    }
    const size_t pitch = size_t(_pixels.pitch());
    const int rows = std::max(1, int((size_t(1) << 20) / std::max<size_t>(pitch, 1)));
#if defined(__linux__)
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
#endif
    for (int y = 0; y < _height; y += rows) {
        const int h = std::min(rows, _height - y);
        std::uint8_t* band = _pixels.data() + size_t(y) * pitch;
        const SDL_Rect rect{0, y, _width, h};
        SDL_UpdateTexture(_texture, &rect, band, int(pitch));
#if defined(__linux__)
        const uintptr_t from = (uintptr_t(band) + page - 1) / page * page,
                        to = (uintptr_t(band) + size_t(h) * pitch) / page * page;
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#endif
    }
}

bool TextureSource::restore(Bitmap pixels) {
    if (pixels.width() != _width || pixels.height() != _height) return false;
    _pixels = std::move(pixels);
    _content = paintedBounds(_pixels);
    _blank = _content.isEmpty();
    findOpaque(0, 0, _width, _height);
    upload();
    if (_texture && restorable()) _pixels = Bitmap();
    return true;
}

void TextureSource::forgetOpaque() {
    if (_opaque.empty()) return;
    _opaque = {};
    _opaqueWords = 0;
    _opacityStamp = nextOpacityStamp();
}

void TextureSource::findOpaque(int x0, int y0, int x1, int y1) {
    if (_target || _pixels.width() != _width || _pixels.height() != _height || _width <= 0 || _height <= 0)
        return;
    if (_opaque.empty()) {
        _opaqueWords = (_width + 63) / 64;
        _opaque.assign(size_t(_opaqueWords) * size_t(_height), 0);
    }
    opaqueBits(_pixels, _opaque, _opaqueWords, x0, y0, x1, y1);
    _opacityStamp = nextOpacityStamp();
}

void TextureSource::opaqueBits(const Bitmap& pixels, std::vector<std::uint64_t>& opaque, int words, int x0,
                               int y0, int x1, int y1) {
    // Whole words of the rows: the bits of 64 pixels from a pixel 64 * k.
    const int width = pixels.width();
    const int w0 = std::max(x0, 0) / 64, w1 = std::min((x1 + 63) / 64, words);
    const int ya = std::max(y0, 0), yb = std::min(y1, pixels.height());
    const size_t pitch = size_t(pixels.pitch());
    for (int y = ya; y < yb; ++y) {
        const std::uint8_t* row = pixels.data() + size_t(y) * pitch;
        std::uint64_t* bits = opaque.data() + size_t(y) * size_t(words);
        for (int w = w0; w < w1; ++w) {
            const int px0 = w * 64, n = std::min(64, width - px0);
            const std::uint8_t* a = row + size_t(px0) * 4 + 3;
            std::uint64_t word = 0;
            for (int i = 0; i < n; ++i) word |= std::uint64_t(a[size_t(i) * 4] == 0xFF) << i;
            bits[w] = word;
        }
    }
}

bool TextureSource::opaqueRun(int y, int x0, int x1) const {
    const std::uint64_t* bits = _opaque.data() + size_t(y) * size_t(_opaqueWords);
    for (int x = x0; x < x1;) {
        const int w = x / 64, from = x % 64, to = std::min(64, from + (x1 - x));
        const std::uint64_t want = (to == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << to) - 1)) &
                                   ~((std::uint64_t(1) << from) - 1);
        if ((bits[w] & want) != want) return false;
        x += to - from;
    }
    return true;
}

Rect TextureSource::opaqueWithin(const Rect& pixels) const {
    if (_opaque.empty() || !_texture) return Rect{};
    const int x0 = std::max(0, int(std::floor(pixels.x))), y0 = std::max(0, int(std::floor(pixels.y)));
    const int x1 = std::min(_width, int(std::ceil(pixels.right()))),
              y1 = std::min(_height, int(std::ceil(pixels.bottom())));
    if (x1 <= x0 || y1 <= y0) return Rect{};
    // Cells from the part's corner, and from a pixel in (a part asked with a pixel to spare, whose edge
    // row and column are not opaque): the larger.
    const Rect a = opaqueCells(x0, y0, x1, y1), b = opaqueCells(x0 + 1, y0 + 1, x1, y1);
    return a.width * a.height >= b.width * b.height ? a : b;
}

Rect TextureSource::opaqueCells(int x0, int y0, int x1, int y1) const {
    if (x1 <= x0 || y1 <= y0) return Rect{};
    constexpr int C = OPAQUE_CELL;
    const int n = (x1 - x0 + C - 1) / C, rows = (y1 - y0 + C - 1) / C;
    // Per row of cells, each column's run of opaque cells ending there, and the widest-by-tallest span
    // over those heights (a stack of rising heights): the largest rectangle of opaque cells.
    static thread_local std::vector<int> heights, stack;
    if (heights.capacity() < 1024) heights.reserve(1024), stack.reserve(1024);  // the widest sheet's cells
    heights.assign(size_t(n) + 1, 0);
    stack.clear();
    stack.reserve(size_t(n) + 1);
    long best = 0;
    int bl = 0, bt = 0, br = 0, bb = 0;
    for (int cy = 0; cy < rows; ++cy) {
        const int py0 = y0 + cy * C, py1 = std::min(py0 + C, y1);
        for (int i = 0; i < n; ++i) {
            const int px0 = x0 + i * C, px1 = std::min(px0 + C, x1);
            bool all = true;
            for (int y = py0; y < py1 && all; ++y) all = opaqueRun(y, px0, px1);
            heights[size_t(i)] = all ? heights[size_t(i)] + 1 : 0;
        }
        heights[size_t(n)] = 0;
        stack.clear();
        for (int i = 0; i <= n; ++i) {
            while (!stack.empty() && heights[size_t(stack.back())] >= heights[size_t(i)]) {
                const int h = heights[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long a = long(h) * long(i - left);
                if (a > best) best = a, bl = left, br = i, bt = cy - h + 1, bb = cy + 1;
            }
            stack.push_back(i);
        }
    }
    if (best == 0) return Rect{};
    int l = x0 + bl * C, t = y0 + bt * C, r = std::min(x1, x0 + br * C), b = std::min(y1, y0 + bb * C);
    // Out to the pixel: an edge that lies inside a cell (a part whose corner is not opaque).
    auto column = [&](int x) {
        for (int y = t; y < b; ++y)
            if (!opaqueRun(y, x, x + 1)) return false;
        return true;
    };
    for (int i = 0; i < C && l > x0 && column(l - 1); ++i) --l;
    for (int i = 0; i < C && r < x1 && column(r); ++i) ++r;
    for (int i = 0; i < C && t > y0 && opaqueRun(t - 1, l, r); ++i) --t;
    for (int i = 0; i < C && b < y1 && opaqueRun(b, l, r); ++i) ++b;
    return Rect{float(l), float(t), float(r - l), float(b - t)};
}

SDL_Texture* TextureSource::textureForDraw() const {
    Graphics* g = Graphics::current();
    if (g) _lastDrawn = g->frameNumber();
    if (!_texture && g && _renderer && restorable()) g->bringIn(const_cast<TextureSource*>(this));
    return _texture;
}

void TextureSource::reupload(SDL_Renderer* renderer) {
    _renderer = renderer;
    // A picture let go (or never brought in) stays so: its next need decodes it.
    if (restorable() && !_texture && _pixels.empty()) return;
    if (_decodeAgain && _pixels.empty()) {
        std::optional<Bitmap> again;
        try {
            again = _decodeAgain();
        } catch (const std::exception& e) {
            SDL_Log("%s", e.what());
        }
        if (again && again->width() == _width && again->height() == _height) _pixels = std::move(*again);
        if (_pixels.empty()) SDL_Log("texture %dx%d could not be decoded again", _width, _height);
    }
    upload();
    if (_decodeAgain && _texture) _pixels = Bitmap();
}

}  // namespace eng
