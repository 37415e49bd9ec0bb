// A GPU target texture (pixels of its own size) to draw display objects into, erase with them, clear
// and read back. Without a GPU context every call is accepted and readPixels answers transparent pixels.
#pragma once
#include <memory>
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace eng {

class DisplayObject;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();

    int width() const { return _source->width(); }
    int height() const { return _source->height(); }
    const Texture* texture() const { return _source->fullTexture(); }
    const TextureSource* source() const { return _source.get(); }

    // Draws `object` with `matrix` (object space -> texture pixels; default: its own transformation
    // matrix, as if the texture were its parent). alpha multiplies the object's own.
    void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1.f);
    // Same, but every pixel drawn removes destination alpha (colour kept, dst alpha x (1 - src alpha)).
    // Skipped on the software renderer.
    void erase(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1.f);
    // Fills with 0xRRGGBBAA (default transparent).
    void clear(std::uint32_t rgba = 0);
    Bitmap readPixels() const;
    // Puts pixels into the texture (same size), e.g. to restore a picture.
    void writePixels(const Bitmap& pixels);

    int drawCalls() const { return _drawCalls; }

private:
    void drawWith(DisplayObject& object, std::optional<Matrix> matrix, float alpha, bool erase);

    std::unique_ptr<TextureSource> _source;
    int _drawCalls = 0;
};

}  // namespace eng
