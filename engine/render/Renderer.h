// Draws whole display trees to the window each frame and reads the frame back (capture).
#pragma once
#include <array>
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/OcclusionCuller.h"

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
    // A tree the frame draws after every other (the classic layer over the stage), given after
    // beginFrame: what of it is opaque hides what the trees drawn before it lay under it.
    void setDrawnLast(DisplayObject* root, const Matrix& base) { _last = root, _lastBase = base; }
    // RGBA of what has been drawn this frame (call before present); empty without a renderer.
    Bitmap capture() const;
    void present();

    int drawCallsThisFrame() const { return _drawCalls; }
    int lastFrameDrawCalls() const { return _lastDrawCalls; }
    // Distinct textures (atlases, standalone pictures; untextured geometry counts as one) the last
    // presented frame drew from: a well-batched frame makes about one call per texture.
    int lastFrameTextures() const { return _lastTextures; }
    // Device pixels the last presented frame's objects cover without and with what opaque ones hide left
    // out (OcclusionCuller; counted only while it measures fill), and the objects it left out.
    double lastFrameFillBefore() const { return _lastFill[0]; }
    double lastFrameFillAfter() const { return _lastFill[1]; }
    int lastFrameHidden() const { return _lastHidden; }
    int lastFrameCut() const { return _lastCut; }  // of those drawn, how many only in part
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    void draw(DisplayObject& root, const Matrix& base, const Rect* clip);

    SDL_Renderer* _renderer;
    int _drawCalls = 0, _lastDrawCalls = 0;
    std::array<SDL_Texture*, 64> _textures{};
    int _textureCount = 0, _lastTextures = 0;
    OcclusionCuller _culler;
    DisplayObject* _last = nullptr;
    Matrix _lastBase;
    double _fill[2] = {0, 0}, _lastFill[2] = {0, 0};
    int _hidden = 0, _lastHidden = 0, _cut = 0, _lastCut = 0;
};

}  // namespace eng
