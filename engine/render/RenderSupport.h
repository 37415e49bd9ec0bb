// Per-pass drawing state and the batcher: display objects submit textured quads or triangles in their
// local space; the support applies the current matrix, tint, alpha and blend mode and sends batches to
// SDL_RenderGeometry. Geometry joins the open batch of its texture, blend mode and sampling, or an
// earlier open batch of them when it overlaps nothing drawn since (moving it there cannot change a
// pixel), so a picture of another atlas between two pictures of one does not split that atlas unless
// it lies between them on screen. A clip change or the end of the pass sends every open batch.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;
class TextureSource;

// A vertex in the submitting object's local space; u, v in [0, 1] of the source texture;
// r, g, b, a in [0, 1] multiplied with the current tint and alpha.
struct RenderVertex {
    float x, y;
    float u, v;
    float r = 1, g = 1, b = 1, a = 1;
};

class RenderSupport {
public:
    // base: the pass's space -> device pixels of the current target (e.g. the stage stretch).
    // renderer may be nullptr: everything is accepted and nothing drawn (logic tests).
    RenderSupport(SDL_Renderer* renderer, const Matrix& base, bool supportsErase = true);
    ~RenderSupport();  // flushes
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;

    // --- state stack (DisplayObject::renderWithState uses these)
    void pushState(const Matrix& local, std::uint32_t color, BlendMode blend);
    void popState();
    const Matrix& matrix() const { return _states.back().matrix; }  // local -> device pixels
    std::uint32_t color() const { return _states.back().color; }    // accumulated tint 0xRRGGBB
    BlendMode blendMode() const { return _states.back().blend; }    // resolved, never Auto
    // Forces every draw to one blend mode (RenderTexture::erase), or back to none with Auto.
    void setBlendOverride(BlendMode mode) { _override = mode; }

    // --- clipping, rectangles in device pixels of the current target; nested clips intersect
    void pushClip(const Rect& devicePixels);
    void popClip();
    // Pushes the clip of `localRect` under the current matrix (its axis-aligned device bounds).
    void pushClipLocal(const Rect& localRect);

    // --- drawing
    // The texture's frame at local (0,0)..(w,h) scaled to w x h; nullptr texture draws a solid rect.
    void drawImage(const Texture* texture, float w, float h, float alpha, bool smoothing = true);
    void drawRect(const Rect& local, float alpha);
    // Triangles from one source (nullptr: untextured). indices index into vertices.
    void drawTriangles(const TextureSource* source, const RenderVertex* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, float alpha, bool smoothing = true);
    void flush();

    // Whether geometry may join an earlier open batch (on by default; off sends batches strictly in
    // submission order, for comparisons in tests and benchmarks).
    static void setMergeAcrossBatches(bool on) { _mergeAcross = on; }
    static bool mergeAcrossBatches() { return _mergeAcross; }

    // Number of SDL_RenderGeometry calls made by this support so far.
    int drawCalls() const { return _drawCalls; }
    // The distinct textures those calls drew from (nullptr for untextured geometry), up to MAX_SEEN.
    static constexpr int MAX_SEEN = 32;
    int texturesSeen() const { return _seenCount; }
    SDL_Texture* textureSeen(int i) const { return _seen[size_t(i)]; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Extra brightness for the objects drawn now (the brightness pass), 0..1.
    void setBrightnessPass(bool on) { _brightnessPass = on; }
    bool brightnessPass() const { return _brightnessPass; }

private:
    struct State {
        Matrix matrix;
        std::uint32_t color;
        BlendMode blend;
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        int blend = 0;
        bool smoothing = true;
        bool operator==(const Batch& o) const {
            return texture == o.texture && blend == o.blend && smoothing == o.smoothing;
        }
    };
    // An open batch: its key, the device-pixel bounds of its geometry and the geometry.
    struct Open {
        Batch key;
        Rect bounds;
        std::vector<float> xy;           // x, y pairs
        std::vector<std::uint8_t> rgba;  // one SDL_Color per vertex
        std::vector<float> uv;
        std::vector<int> indices;
    };
    static constexpr int MAX_OPEN = 8;  // the oldest is sent when more are needed
    // The growing lists of a pass. Passes take them from a pool and give them back emptied with their
    // capacity, so steady frames allocate nothing.
    struct Buffers {
        std::vector<State> states;
        std::vector<Rect> clips;
        std::array<Open, MAX_OPEN> open;
    };
    static std::vector<std::unique_ptr<Buffers>>& freeBuffers();
    static std::unique_ptr<Buffers> takeBuffers();
    static void giveBack(std::unique_ptr<Buffers> buffers);
    // The open batch that geometry of `key` within `bounds` goes to (a new one if none may take it).
    Open& batchFor(const Batch& key, const Rect& bounds);
    void send(Open& batch);
    void applyClip();

    SDL_Renderer* _renderer;
    bool _supportsErase;
    std::unique_ptr<Buffers> _buffers;
    std::vector<State>& _states;
    std::vector<Rect>& _clips;
    BlendMode _override = BlendMode::Auto;
    bool _brightnessPass = false;
    static inline bool _mergeAcross = true;
    int _openCount = 0;  // open batches, oldest first, in _buffers->open
    int _drawCalls = 0;
    std::array<SDL_Texture*, MAX_SEEN> _seen{};
    int _seenCount = 0;
};

}  // namespace eng
