// Draws whole display trees to the window each frame and reads the frame back (capture).
#pragma once
#include <array>
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class DisplayObject;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Clears the back buffer (opaque colour 0xRRGGBB) and resets the per-frame counters.
    void beginFrame(std::uint32_t clearColor = 0x000000);
    // Draws `root` with `base` (its space -> device pixels), e.g. the stage stretch over the window.
    void render(DisplayObject& root, const Matrix& base);
    // The same, drawing nothing outside `clip` (device pixels): a letterboxed stage stays off its bars.
    void render(DisplayObject& root, const Matrix& base, const Rect& clip);
    // RGBA of what has been drawn this frame (call before present); empty without a renderer.
    Bitmap capture() const;
    void present();

    int drawCallsThisFrame() const { return _drawCalls; }
    int lastFrameDrawCalls() const { return _lastDrawCalls; }
    // Distinct textures (atlases, standalone pictures; untextured geometry counts as one) the last
    // presented frame drew from: a well-batched frame makes about one call per texture.
    int lastFrameTextures() const { return _lastTextures; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    void draw(DisplayObject& root, const Matrix& base, const Rect* clip);

    SDL_Renderer* _renderer;
    int _drawCalls = 0, _lastDrawCalls = 0;
    std::array<SDL_Texture*, 64> _textures{};
    int _textureCount = 0, _lastTextures = 0;
};

}  // namespace eng
