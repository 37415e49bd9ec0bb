// RGBA pixel buffers: decoding (libpng for PNGs on the desktop, SDL_image otherwise) and PNG encoding.
#include "engine/render/Bitmap.h"

#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

Bitmap::Bitmap(int width, int height, std::uint32_t rgba)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0) {
    // resize fills with zeros already: the transparent bitmap (most of them, decoded pictures among them)
    // needs no second pass.
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    if (rgba == 0) return;
    const std::uint8_t colour[4] = {static_cast<std::uint8_t>(rgba >> 24),
                                    static_cast<std::uint8_t>(rgba >> 16),
                                    static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    std::uint8_t* p = _pixels.data();
    for (std::uint8_t* end = p + _pixels.size(); p != end; p += 4) std::memcpy(p, colour, 4);
}

namespace {
std::optional<Bitmap> fromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Bitmap bmp(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bmp.data() + static_cast<size_t>(y) * static_cast<size_t>(bmp.pitch()),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(bmp.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bmp;
}
}  // namespace

#ifndef __EMSCRIPTEN__
namespace {
// A PNG straight into the bitmap's own rows as RGBA (libpng's simplified reader): no surface, no
// conversion, no copy. nullopt when libpng refuses it.
std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    // Within what the game reads of any picture (PictureDecoder's bounds): 64 MB at most.
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192 ||
        std::uint64_t(image.width) * image.height > 4096u * 4096u) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap bmp(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, bmp.data(), bmp.pitch(), nullptr)) {
        png_image_free(&image);
        SDL_SetError("%s", image.message);
        return std::nullopt;
    }
    return bmp;
}
}  // namespace
#endif

std::optional<Bitmap> Bitmap::decode(const std::vector<std::uint8_t>& bytes) {
    // Pictures from outside (the ads' downloads) come through here: only PNG and JPEG, told apart by their
    // content, within the bounds photos have; a PNG whose chunks run past its end is refused (SDL_image
    // would read it for ever). Other formats SDL_image would guess at (its SVG reader leaks on a broken
    // file) are not read at all.
    using D = PictureDecoder;
    const D::Header h = D::readHeader(bytes);
    if (h.format == D::Format::None) return std::nullopt;
    if (h.width > D::MAX_SIDE || h.height > D::MAX_SIDE || (long long)h.width * h.height > D::MAX_PIXELS)
        return std::nullopt;
    if (h.format == D::Format::Png && !D::pngFramed(bytes)) return std::nullopt;
#ifndef __EMSCRIPTEN__
    if (h.format == D::Format::Png) return decodePng(bytes);  // libpng straight into the bitmap
#endif
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = h.format == D::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    return fromSurface(loaded);
}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    return fromSurface(IMG_Load(path.c_str()));
}

namespace {
SDL_Surface* wrap(const Bitmap& b) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(b.data()), b.width(), b.height(), 32,
                                              b.pitch(), SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

bool Bitmap::savePng(const std::string& path) const {
    // Encoded in memory, then written with every write and the close checked: a full disk is a failure.
    auto png = encodePng();
    if (!png) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        SDL_SetError("cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(png->data(), 1, png->size(), f) == png->size();
    ok = std::fflush(f) == 0 && ok;
    if (!ok) SDL_SetError("cannot write %s: %s", path.c_str(), std::strerror(errno));
    if (std::fclose(f) != 0 && ok) {
        SDL_SetError("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ok = false;
    }
    return ok;
}

std::optional<std::vector<std::uint8_t>> Bitmap::encodePng() const {
    if (empty()) return std::nullopt;
    SDL_Surface* s = wrap(*this);
    if (!s) return std::nullopt;
    std::vector<std::uint8_t> out;
    // A growing memory stream: SDL has none, so encode into a generous fixed buffer first.
    std::vector<std::uint8_t> buf(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 5 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    int rc = rw ? IMG_SavePNG_RW(s, rw, 0) : -1;
    if (rc == 0) {
        Sint64 size = SDL_RWtell(rw);
        out.assign(buf.begin(), buf.begin() + size);
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0) return std::nullopt;
    return out;
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const std::uint8_t* p =
        _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Bitmap::setPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p =
        _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

}  // namespace eng
