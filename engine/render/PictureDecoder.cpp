// Bounded PNG (SDL_image) and JPEG (libjpeg, scaled decoding) decoding of outside pictures.
#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#ifndef __EMSCRIPTEN__
// After <cstddef> and <cstdio>: jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#endif

namespace eng {

namespace {

constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
#ifndef __EMSCRIPTEN__
// What libjpeg may allocate for one picture (a progressive JPEG keeps all its coefficients): beyond it
// the read fails instead of growing.
constexpr long JPEG_MEMORY = 256L << 20;
#endif

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isPng(const std::vector<std::uint8_t>& b) {
    return b.size() >= 8 && std::memcmp(b.data(), PNG_SIGNATURE, 8) == 0;
}

bool isJpeg(const std::vector<std::uint8_t>& b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// The frame header (SOF0..SOF15 but DHT, JPG and DAC) of a JPEG: its height and width.
bool jpegSize(const std::vector<std::uint8_t>& b, int& width, int& height) {
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return false;
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or image data before any frame
        const size_t length = (size_t(b[i + 2]) << 8) | b[i + 3];
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return false;
            height = int((b[i + 5] << 8) | b[i + 6]);
            width = int((b[i + 7] << 8) | b[i + 8]);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

#ifndef __EMSCRIPTEN__
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}  // warnings (a picture cut short is filled in grey) are not told

// One JPEG read: everything libjpeg's error jump may leave behind lives here, in the caller's frame, so the
// frame that calls setjmp holds nothing that changes between the setjmp and a longjmp.
struct JpegRead {
    const std::vector<std::uint8_t>* bytes = nullptr;
    int scale = 1;
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    Bitmap out;
    bool tooLarge = false;
};

// The libjpeg calls, each of which may jump back to jpegGuarded. No automatic object of this frame has a
// destructor while libjpeg runs (the jump would skip it): the bitmap is the caller's.
[[gnu::noinline]] void jpegSteps(JpegRead& r) {
    jpeg_decompress_struct& cinfo = r.cinfo;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = JPEG_MEMORY;
    jpeg_mem_src(&cinfo, r.bytes->data(), static_cast<unsigned long>(r.bytes->size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = static_cast<unsigned>(r.scale);
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const int w = int(cinfo.output_width), h = int(cinfo.output_height);
    if (w <= 0 || h <= 0 || w > PictureDecoder::MAX_SIDE || h > PictureDecoder::MAX_SIDE ||
        (long long)w * h > PictureDecoder::MAX_PIXELS) {
        r.tooLarge = true;
        return;
    }
    r.out = Bitmap(w, h);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = r.out.data() + size_t(cinfo.output_scanline) * size_t(r.out.pitch());
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
}

// Answers false when libjpeg gave up (its message is in r.err.message). Only `r` lives in this frame, and
// it is not changed here.
[[gnu::noinline]] bool jpegGuarded(JpegRead& r) {
    if (setjmp(r.err.jump)) return false;
    jpegSteps(r);
    return true;
}

std::optional<Bitmap> decodeJpeg(const std::vector<std::uint8_t>& bytes, int scale, std::string& why) {
    JpegRead r;
    r.bytes = &bytes;
    r.scale = scale;
    r.cinfo.err = jpeg_std_error(&r.err.mgr);
    r.err.mgr.error_exit = jpegFail;
    r.err.mgr.emit_message = jpegQuiet;
    const bool read = jpegGuarded(r);
    // Safe on a structure libjpeg never finished creating: it frees only what was made.
    jpeg_destroy_decompress(&r.cinfo);
    if (!read) {
        why = std::string("a broken JPEG: ") + r.err.message;
        return std::nullopt;
    }
    if (r.tooLarge) {
        why = "the JPEG is too large even scaled down";
        return std::nullopt;
    }
    return std::move(r.out);
}

#endif

// Through SDL_image, with the loader of the one format the header named.
std::optional<Bitmap> decodeWithSdl(const std::vector<std::uint8_t>& bytes, SDL_Surface* (*load)(SDL_RWops*),
                                    const char* kind, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? load(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        why = std::string("a broken ") + kind + ": " + SDL_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("a ") + kind + " that cannot be converted: " + SDL_GetError();
        return std::nullopt;
    }
    Bitmap bmp(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bmp.data() + size_t(y) * size_t(bmp.pitch()),
                    static_cast<const std::uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(bmp.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bmp;
}

}  // namespace

PictureDecoder::Header PictureDecoder::readHeader(const std::vector<std::uint8_t>& bytes) {
    Header h;
    if (isPng(bytes)) {
        // The first chunk is IHDR: length 13, type, width, height (big-endian).
        if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return h;
        const std::uint32_t w = be32(bytes.data() + 16), hh = be32(bytes.data() + 20);
        if (w > 0x7FFFFFFF || hh > 0x7FFFFFFF) return h;  // no PNG is that large: a broken header
        h.format = Format::Png, h.width = int(w), h.height = int(hh);
    } else if (isJpeg(bytes)) {
        int w = 0, hh = 0;
        if (!jpegSize(bytes, w, hh)) return h;
        h.format = Format::Jpeg, h.width = w, h.height = hh;
    }
    return h;
}

bool PictureDecoder::pngFramed(const std::vector<std::uint8_t>& bytes) {
    if (!isPng(bytes)) return false;
    size_t i = 8;
    // Each chunk: length, type, data, CRC; the length a PNG allows is below 2^31.
    while (bytes.size() - i >= 12) {
        const std::uint32_t length = be32(bytes.data() + i);
        if (length > 0x7FFFFFFF || length > bytes.size() - i - 12) return false;
        if (std::memcmp(bytes.data() + i + 4, "IEND", 4) == 0) return true;
        i += 12 + size_t(length);
    }
    return false;
}

int PictureDecoder::jpegScale(int width, int height, int coverWidth, int coverHeight) {
    if (coverWidth <= 0 || coverHeight <= 0) return 1;
    // The picture covers the size in the orientation it has: its long side the long one.
    const int longCover = std::max(coverWidth, coverHeight), shortCover = std::min(coverWidth, coverHeight);
    const int longSide = std::max(width, height), shortSide = std::min(width, height);
    int scale = 1;
    // Scaled sizes round up (libjpeg's ceil), so a scale is safe when the floor still covers.
    while (scale < 8 && longSide / (scale * 2) >= longCover && shortSide / (scale * 2) >= shortCover)
        scale *= 2;
    return scale;
}

PictureDecoder::Result PictureDecoder::decode(const std::vector<std::uint8_t>& bytes, int coverWidth,
                                              int coverHeight) {
    Result r;
    r.header = readHeader(bytes);
    const Header& h = r.header;
    if (h.format == Format::None) {
        r.why = "not a PNG or JPEG picture";
        return r;
    }
    if (h.width <= 0 || h.height <= 0) {
        r.why = "a picture of no size";
        return r;
    }
    const long long pixels = (long long)h.width * h.height;
    const std::string claimed = std::to_string(h.width) + " x " + std::to_string(h.height);
    if (h.format == Format::Png) {
        if (h.width > MAX_SIDE || h.height > MAX_SIDE || pixels > MAX_PIXELS) {
            r.why = "a PNG of " + claimed + " pixels is larger than the game reads";
            return r;
        }
        if (!pngFramed(bytes)) {
            r.why = "a PNG cut short: a chunk runs past its end";
            return r;
        }
        r.bitmap = decodeWithSdl(bytes, IMG_LoadPNG_RW, "PNG", r.why);
    } else {
        if (pixels > MAX_JPEG_PIXELS) {
            r.why = "a JPEG of " + claimed + " pixels is larger than the game reads";
            return r;
        }
#ifdef __EMSCRIPTEN__
        // The browser build has no scaled JPEG decoding: a JPEG is bounded like a PNG.
        (void)coverWidth;
        (void)coverHeight;
        if (h.width > MAX_SIDE || h.height > MAX_SIDE || pixels > MAX_PIXELS) {
            r.why = "a JPEG of " + claimed + " pixels is larger than the game reads here";
            return r;
        }
        r.bitmap = decodeWithSdl(bytes, IMG_LoadJPG_RW, "JPEG", r.why);
#else
        r.bitmap = decodeJpeg(bytes, jpegScale(h.width, h.height, coverWidth, coverHeight), r.why);
#endif
    }
    if (r.bitmap && r.bitmap->empty()) {
        r.bitmap.reset();
        r.why = "a picture of no size";
    }
    return r;
}

}  // namespace eng
