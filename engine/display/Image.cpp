// Pictures: size bookkeeping and drawing through the batcher.
#include "engine/display/Image.h"

#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"

namespace eng {

// Draws a texture at a stored size, which construction and readjustSize take from the texture, or
// as zero without one. render passes that size to the support and draws nothing when the texture
// is null.
Image::Image(const Texture* texture) : _texture(texture) {
    readjustSize();
}

void Image::setTexture(const Texture* texture) {
    _texture = texture;
}

void Image::readjustSize() {
    _w = _texture ? _texture->width() : 0;
    _h = _texture ? _texture->height() : 0;
}

void Image::render(RenderSupport& support, float parentAlpha) {
    if (_texture) support.drawImage(_texture, _w, _h, parentAlpha, _smoothing);
}

}  // namespace eng
