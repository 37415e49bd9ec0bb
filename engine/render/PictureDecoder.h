// Pictures from outside the game (a photo the player picks): only PNG and JPEG, told apart by their
// content, and sized from their headers before a single pixel is decoded, so a small file that claims a
// huge picture costs nothing. A large JPEG is decoded scaled down (1/2, 1/4 or 1/8) to the smallest size
// that still covers what it will be shown at.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace eng {

class PictureDecoder {
public:
    enum class Format { None, Png, Jpeg };

    // What is decoded at most, in pixels: a PNG is decoded whole, so its own size counts; a JPEG may be
    // larger, since it is decoded scaled.
    static constexpr int MAX_SIDE = 8192;                  // of the decoded picture
    static constexpr long long MAX_PIXELS = 4096 * 4096;   // of the decoded picture (64 MB as RGBA)
    static constexpr long long MAX_JPEG_PIXELS = 1 << 28;  // of a JPEG before scaling (268 megapixels)

    struct Header {
        Format format = Format::None;
        int width = 0, height = 0;  // as the header claims
    };
    struct Result {
        std::optional<Bitmap> bitmap;  // nullopt when refused or broken
        Header header;                 // what the file claimed (format None when it is no PNG/JPEG)
        std::string why;               // the reason when there is no bitmap
    };

    // The format by the file's first bytes and the size its header claims (the PNG IHDR chunk, the JPEG
    // frame header); format None when it is neither, or the header is cut short.
    static Header readHeader(const std::vector<std::uint8_t>& bytes);
    // Decodes within the bounds above. `coverWidth` × `coverHeight`: the size the picture will be drawn
    // to cover (in either orientation), which a JPEG's scaled decode keeps to; 0 × 0 decodes it whole.
    static Result decode(const std::vector<std::uint8_t>& bytes, int coverWidth = 0, int coverHeight = 0);
    // Whether every chunk of a PNG lies within the bytes, up to its IEND chunk. SDL_image's PNG reader does
    // not tell libpng when it reads past the end, so a chunk that runs over the end would be read again
    // and again for ever: such a file is refused before decoding.
    static bool pngFramed(const std::vector<std::uint8_t>& bytes);
    // The JPEG scale (1, 2, 4 or 8) whose picture still covers the given size, as decode() picks it.
    static int jpegScale(int width, int height, int coverWidth, int coverHeight);
};

}  // namespace eng
