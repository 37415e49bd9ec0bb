// Solid rectangles.
#include "engine/display/Quad.h"

#include "engine/render/RenderSupport.h"

namespace eng {

// Draws a solid rectangle from its local origin; its colour is set through setColor, not passed to
// drawRect.
Quad::Quad(float w, float h, std::uint32_t color) : _w(w), _h(h) {
    setColor(color);
}

void Quad::render(RenderSupport& support, float parentAlpha) {
    support.drawRect({0, 0, _w, _h}, parentAlpha);
}

}  // namespace eng
