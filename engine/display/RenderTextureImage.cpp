// A picture of a render texture.
#include "engine/display/RenderTextureImage.h"

#include "engine/render/RenderTexture.h"

namespace eng {

RenderTextureImage::RenderTextureImage(RenderTexture* renderTexture)
    : Image(renderTexture ? renderTexture->texture() : nullptr), _renderTexture(renderTexture) {}

}  // namespace eng
