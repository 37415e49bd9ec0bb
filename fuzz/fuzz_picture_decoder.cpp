// The photo decoder's size check: whatever the bytes claim, a picture comes out only within the decoder's
// bounds, with the size its header gave (or that size scaled for a JPEG), and never for bytes whose
// header is refused; broken files give a reason instead. The ads' pictures (Bitmap::decode, any format
// SDL_image reads) stay within the same bounds.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/PictureDecoder.h"

using eng::PictureDecoder;

// SDL keeps its error text in a buffer made on the first error of a thread and kept for the whole run:
// made here, before the first input, so that no input is taken for leaking it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("%s", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the size the picture is to cover: whole, the stage, or a phone screen.
    static const int COVER[4][2] = {{0, 0}, {480, 800}, {1080, 1920}, {64, 64}};
    const int* cover = COVER[data[0] & 3];
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    const PictureDecoder::Header h = PictureDecoder::readHeader(bytes);
    if (const auto ad = eng::Bitmap::decode(bytes);
        ad && (ad->width() > PictureDecoder::MAX_SIDE || ad->height() > PictureDecoder::MAX_SIDE))
        std::abort();
    const PictureDecoder::Result r = PictureDecoder::decode(bytes, cover[0], cover[1]);
    if (r.header.format != h.format || r.header.width != h.width || r.header.height != h.height) std::abort();
    if (!r.bitmap) {
        if (r.why.empty()) std::abort();
        return 0;
    }
    const int w = r.bitmap->width(), ht = r.bitmap->height();
    if (h.format == PictureDecoder::Format::None) std::abort();
    if (w <= 0 || ht <= 0 || w > PictureDecoder::MAX_SIDE || ht > PictureDecoder::MAX_SIDE) std::abort();
    if (static_cast<long long>(w) * ht > PictureDecoder::MAX_PIXELS) std::abort();
    if (h.format == PictureDecoder::Format::Png && (w != h.width || ht != h.height)) std::abort();
    if (h.format == PictureDecoder::Format::Jpeg) {
        const int s = PictureDecoder::jpegScale(h.width, h.height, cover[0], cover[1]);
        if (w != (h.width + s - 1) / s || ht != (h.height + s - 1) / s) std::abort();
    }
    return 0;
}
