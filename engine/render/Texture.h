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
    // The part of the region, in the source's pixels, whose every pixel is fully opaque and samples only
    // opaque texels (smooth sampling reads a texel beyond a pixel's own: one more is asked of the opaque
    // part on each side, the atlas's extruded edge, but none beyond the texture's edge, which repeats its
    // last texel); empty when none is known.
    const Rect& opaquePixels() const {
        if (_source && _opaqueStamp != _source->opacityStamp()) {
            _opaqueStamp = _source->opacityStamp();
            const float k = _source->scale();
            const Rect px{_region.x * k, _region.y * k, _region.width * k, _region.height * k};
            const Rect o = _source->opaqueWithin(Rect{px.x - 1, px.y - 1, px.width + 2, px.height + 2});
            const float w = float(_source->width()), h = float(_source->height());
            const float l = o.x > 0 ? o.x + 1 : o.x, t = o.y > 0 ? o.y + 1 : o.y;
            const float r = o.right() < w ? o.right() - 1 : o.right(),
                        b = o.bottom() < h ? o.bottom() - 1 : o.bottom();
            _opaque = o.isEmpty() || r <= l || b <= t ? Rect{} : Rect{l, t, r - l, b - t}.intersected(px);
        }
        return _opaque;
    }

private:
    const TextureSource* _source = nullptr;
    Rect _region;
    std::optional<Rect> _frame;
    mutable Rect _opaque;
    mutable std::uint32_t _opaqueStamp = 0;
};

}  // namespace eng

#include "engine/render/TextureAtlas.h"  // one include gives the whole texture family
