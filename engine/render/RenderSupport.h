// Per-pass drawing state and the batcher: display objects submit textured quads or triangles in their
// local space; the support applies the current matrix, tint, alpha and blend mode and sends batches to
// SDL_RenderGeometry. Geometry joins the open batch of its texture, blend mode and sampling, or an
// earlier open batch of them when it overlaps nothing drawn since (moving it there cannot change a
// pixel), so a picture of another atlas between two pictures of one does not split that atlas unless
// it lies between them on screen. Clip rectangles do not end batches: geometry is cut to the clip on the
// CPU (whole pixels, as the GPU's scissor would cut it), so clipped and unclipped pictures of one atlas
// share a call; only geometry whose colour varies across a cut triangle keeps the scissor, in a batch of
// its own, and so does everything under an exact clip (one batch a texture for all of it). The end of the
// pass sends every open batch.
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
    // exact: the geometry drawn under this clip keeps the GPU's scissor (in batches of their own) instead
    // of being cut on the CPU, whose new corners may sample a texel a hair differently: for a cut that
    // must leave every kept pixel exactly as it was.
    void pushClip(const Rect& devicePixels, bool exact = false);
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
    // The device-pixel bounds of the geometry submitted since the last call (empty when none), which
    // then starts again from nothing: what a draw into a render texture may have covered.
    Rect takeDrawnArea() {
        Rect r = _drawn;
        _drawn = Rect{};
        return r;
    }

    // Whether geometry may join an earlier open batch (on by default; off sends batches strictly in
    // submission order, for comparisons in tests and benchmarks).
    static void setMergeAcrossBatches(bool on) { _mergeAcross = on; }
    static bool mergeAcrossBatches() { return _mergeAcross; }
    // Whether clips cut geometry on the CPU (on by default; off keeps the GPU's scissor for every clipped
    // draw), and whether a texture is drawn only over its painted part (TextureSource::contentArea; on by
    // default): off, for comparisons in tests and benchmarks.
    static void setCutClips(bool on) { _cutClips = on; }
    static void setCropToContent(bool on) { _cropToContent = on; }
    // Whether a picture opaque in every pixel it samples, drawn with the normal blend at full opacity, is
    // drawn without blending: a software rasteriser then fills it without reading what lies under it.
    // The same pixels, but that its path for unblended geometry may round a scaled picture's sampling
    // its own way (a rare pixel a level off). It is a batch of its own. On by default; off, for comparisons
    // in benchmarks.
    static void setOpaqueUnblended(bool on) { _opaqueUnblended = on; }

    // Number of SDL_RenderGeometry calls made by this support so far.
    int drawCalls() const { return _drawCalls; }
    // The distinct textures those calls drew from (nullptr for untextured geometry), up to MAX_SEEN.
    static constexpr int MAX_SEEN = 32;
    int texturesSeen() const { return _seenCount; }
    SDL_Texture* textureSeen(int i) const { return _seen[size_t(i)]; }
    SDL_Renderer* renderer() const { return _renderer; }
    // The pass whose hidden objects this support leaves out (OcclusionCuller::cull; 0: none), and the
    // clips (device pixels) its partly hidden objects are drawn in.
    void setCullPass(std::uint32_t pass, const std::vector<Rect>* cuts) {
        _cullPass = pass, _cullCuts = cuts;
    }
    std::uint32_t cullPass() const { return _cullPass; }
    const Rect* cullCut(int i) const {
        return _cullCuts && i >= 0 && size_t(i) < _cullCuts->size() ? &(*_cullCuts)[size_t(i)] : nullptr;
    }
    // Extra brightness for the objects drawn now (the brightness pass), 0..1.
    void setBrightnessPass(bool on) { _brightnessPass = on; }
    bool brightnessPass() const { return _brightnessPass; }

    // A vertex ready for the GPU: device pixels, texture coordinates, colour bytes.
    struct DeviceVertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };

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
        int scissor = -1;  // index into the pass's scissor rectangles, -1: none
        bool operator==(const Batch& o) const {
            return texture == o.texture && blend == o.blend && smoothing == o.smoothing &&
                   scissor == o.scissor;
        }
    };
    // A clip in whole device pixels (what the scissor would keep), empty when nothing is kept.
    struct PixelClip {
        int l = 0, t = 0, r = 0, b = 0;
        bool operator==(const PixelClip& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
    };
    // An open batch: its key, the device-pixel bounds of its geometry (each submission's own, the last
    // of MAX_AREAS growing to hold the rest, so geometry passes a batch it does not touch) and the geometry.
    static constexpr size_t MAX_AREAS = 32;
    struct Open {
        Batch key;
        Rect bounds;
        std::array<Rect, MAX_AREAS> areas;
        size_t areaCount = 0;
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
        std::vector<PixelClip> scissors;  // clips that batches of this pass were sent with
        std::vector<DeviceVertex> cut;    // a submission's device vertices (cut to a clip: three a triangle)
        std::array<Open, MAX_OPEN> open;
    };
    static std::vector<std::unique_ptr<Buffers>>& freeBuffers();
    static std::unique_ptr<Buffers> takeBuffers();
    static void giveBack(std::unique_ptr<Buffers> buffers);
    // The open batch that geometry of `key` within `bounds` goes to (a new one if none may take it).
    Open& batchFor(const Batch& key, const Rect& bounds);
    // Whether geometry within `bounds` may cover a pixel of the batch's geometry.
    static bool touches(const Open& batch, const Rect& bounds);
    void send(Open& batch);
    PixelClip currentClip() const;
    void applyScissor(int scissor);
    // Appends `count` vertices to `batch` and `indexCount` indices into them (nullptr: every three
    // vertices one triangle). Every submission, cut or not, reaches the batch's lists here.
    static void append(Open& batch, const DeviceVertex* vertices, size_t count, const int* indices,
                       size_t indexCount);

    SDL_Renderer* _renderer;
    bool _supportsErase;
    std::unique_ptr<Buffers> _buffers;
    std::vector<State>& _states;
    std::vector<Rect>& _clips;
    BlendMode _override = BlendMode::Auto;
    bool _brightnessPass = false;
    std::uint32_t _cullPass = 0;
    const std::vector<Rect>* _cullCuts = nullptr;
    static inline bool _mergeAcross = true;
    static inline bool _cutClips = true;
    static inline bool _cropToContent = true;
    static inline bool _opaqueUnblended = true;
    bool _unblended = false;        // the geometry being submitted is opaque in every pixel (drawImage)
    std::uint64_t _exactClips = 0;  // bit n: the clip at depth n is exact (pushClip)
    int _openCount = 0;             // open batches, oldest first, in _buffers->open
    int _appliedScissor = -1;
    Rect _drawn;  // the scissor the renderer has now (-1: none)
    int _drawCalls = 0;
    std::array<SDL_Texture*, MAX_SEEN> _seen{};
    int _seenCount = 0;
};

}  // namespace eng
