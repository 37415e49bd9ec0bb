// A picture: one texture drawn at its frame size (or the size it was given), tinted by color().
#pragma once
#include "engine/display/DisplayObject.h"

namespace eng {

class Texture;

class Image : public DisplayObject {
public:
    explicit Image(const Texture* texture = nullptr);

    const Texture* texture() const { return _texture; }
    // Keeps the current size (like a picture frame); call readjustSize to take the new texture's size.
    void setTexture(const Texture* texture);
    void readjustSize();
    // Untransformed size in local units.
    float textureWidth() const { return _w; }
    float textureHeight() const { return _h; }
    void setSize(float w, float h) { _w = w, _h = h; }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }

    Rect localBounds() const override { return {0, 0, _w, _h}; }
    void render(RenderSupport& support, float parentAlpha) override;
    Drawing drawing() const override { return Drawing::Picture; }

protected:
    const Texture* _texture = nullptr;
    float _w = 0, _h = 0;
    bool _smoothing = true;
};

}  // namespace eng
