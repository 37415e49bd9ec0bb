// Nine parts of one texture laid out for the size asked.
#include "engine/display/SlicedImage.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace eng {

SlicedImage::SlicedImage(const Texture* texture, float inset) : _inset(inset) {
    const Rect r = texture->region();
    const float xs[4] = {r.x, r.x + inset, r.right() - inset, r.right()};
    const float ys[4] = {r.y, r.y + inset, r.bottom() - inset, r.bottom()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int i = row * 3 + col;
            _parts[size_t(i)] = std::make_unique<Texture>(
                texture->source(), Rect{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]});
            _images[size_t(i)] = addChild(std::make_unique<Image>(_parts[size_t(i)].get()));
        }
    setSize(r.width, r.height);
}

SlicedImage::~SlicedImage() {
    removeChildren();  // before the parts they show
}

void SlicedImage::setSize(float w, float h) {
    _w = std::max(w, 0.f);
    _h = std::max(h, 0.f);
    layout();
}

void SlicedImage::layout() {
    // Corners shrink evenly when the size leaves no room for two of them.
    const float cx = std::min(_inset, _w / 2), cy = std::min(_inset, _h / 2);
    const float xs[4] = {0, cx, _w - cx, _w}, ys[4] = {0, cy, _h - cy, _h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Image* image = _images[size_t(row * 3 + col)];
            image->setPosition(xs[col], ys[row]);
            image->setSize(xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            image->setVisible(xs[col + 1] > xs[col] && ys[row + 1] > ys[row]);
        }
}

}  // namespace eng
