// A picture stretched to any size whose corners keep their shape: the texture is cut into nine parts by
// an inset on each side, the corners drawn at their own size, the edges stretched along, the middle both
// ways (a rounded panel or strip from one small picture). All nine parts share the texture, so they batch.
#pragma once
#include <array>
#include <memory>

#include "engine/display/Container.h"

namespace eng {

class Image;
class Texture;

class SlicedImage : public Container {
public:
    // `inset`: the corner size in the texture's units, the same on every side; an untrimmed texture.
    SlicedImage(const Texture* texture, float inset);
    ~SlicedImage() override;

    // The whole picture's size in local units; each side at least two insets (smaller squeezes the corners
    // evenly).
    void setSize(float w, float h);

private:
    void layout();

    float _inset;
    float _w = 0, _h = 0;
    std::array<std::unique_ptr<Texture>, 9> _parts;
    std::array<Image*, 9> _images{};
};

}  // namespace eng
