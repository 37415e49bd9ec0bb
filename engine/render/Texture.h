// A region of a TextureSource (in the source's units: pixels divided by its scale) with an optional trim
// frame: the part of the picture that was cut away when packing. width()/height() are the untrimmed
// frame's size.
#pragma once
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextureSource.h"

namespace eng {

class Texture {
public:
    Texture() = default;
    // frame: x, y are the region's offset inside the frame, negated (atlas frameX/frameY convention).
    Texture(const TextureSource* source, Rect region, std::optional<Rect> frame = std::nullopt)
        : _source(source), _region(region), _frame(frame) {}

    const TextureSource* source() const { return _source; }
    const Rect& region() const { return _region; }
    const std::optional<Rect>& frame() const { return _frame; }
    float width() const { return _frame ? _frame->width : _region.width; }
    float height() const { return _frame ? _frame->height : _region.height; }
    // Where the region's pixels sit inside the frame (0,0 without trimming).
    Point regionOffset() const { return _frame ? Point{-_frame->x, -_frame->y} : Point{}; }

private:
    const TextureSource* _source = nullptr;
    Rect _region;
    std::optional<Rect> _frame;
};

}  // namespace eng

#include "engine/render/TextureAtlas.h"  // one include gives the whole texture family
