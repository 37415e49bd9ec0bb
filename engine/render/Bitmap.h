// RGBA8 pixels in memory (row-major, 4 bytes per pixel, R first): decoded pictures, read-backs, captures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t rgba = 0);  // filled with 0xRRGGBBAA

    // PNG/JPEG bytes through SDL_image, within PictureDecoder's bounds; nullopt when the bytes are not
    // such a picture.
    static std::optional<Bitmap> decode(const std::vector<std::uint8_t>& bytes);
    static std::optional<Bitmap> load(const std::string& path);
    bool savePng(const std::string& path) const;
    std::optional<std::vector<std::uint8_t>> encodePng() const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    // 0xRRGGBBAA; outside the picture get answers 0 and set does nothing.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgba);
    std::uint8_t* data() { return _pixels.data(); }
    const std::uint8_t* data() const { return _pixels.data(); }
    std::vector<std::uint8_t>& pixels() { return _pixels; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    int pitch() const { return _width * 4; }

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace eng
