// A solid rectangle of w x h local units in color() (0xRRGGBB).
#pragma once
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace eng {

class Quad : public DisplayObject {
public:
    Quad(float w, float h, std::uint32_t color = 0xFFFFFF);

    void setSize(float w, float h) { _w = w, _h = h; }
    Rect localBounds() const override { return {0, 0, _w, _h}; }
    void render(RenderSupport& support, float parentAlpha) override;
    Drawing drawing() const override { return Drawing::Solid; }

private:
    float _w, _h;
};

}  // namespace eng
