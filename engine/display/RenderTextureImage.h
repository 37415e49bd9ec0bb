// Shows a RenderTexture (not owned) at its pixel size.
#pragma once
#include "engine/display/Image.h"

namespace eng {

class RenderTexture;

class RenderTextureImage : public Image {
public:
    explicit RenderTextureImage(RenderTexture* renderTexture);
    RenderTexture* renderTexture() const { return _renderTexture; }

private:
    RenderTexture* _renderTexture;
};

}  // namespace eng
