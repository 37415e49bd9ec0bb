// Draws whole display trees to the window each frame and reads the frame back (capture).
#pragma once
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"

struct SDL_Renderer;

namespace eng {

class DisplayObject;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Clears the back buffer (opaque colour 0xRRGGBB) and resets the per-frame counters.
    void beginFrame(std::uint32_t clearColor = 0x000000);
    // Draws `root` with `base` (its space -> device pixels), e.g. the stage stretch over the window.
    void render(DisplayObject& root, const Matrix& base);
    // RGBA of what has been drawn this frame (call before present); empty without a renderer.
    Bitmap capture() const;
    void present();

    int drawCallsThisFrame() const { return _drawCalls; }
    int lastFrameDrawCalls() const { return _lastDrawCalls; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    SDL_Renderer* _renderer;
    int _drawCalls = 0, _lastDrawCalls = 0;
};

}  // namespace eng
