// The batcher: accumulates triangles with the same texture, blend mode, sampling and scissor and sends
// them in one SDL_RenderGeometryRaw call; clips cut geometry on the CPU where that keeps its pixels.
#include "engine/render/RenderSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace eng {

namespace {
SDL_BlendMode sdlBlend(BlendMode m) {
    switch (m) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Erase:
            // Colour kept; destination alpha times one minus source alpha.
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

std::uint32_t multiply(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * cb + 127) / 255) << shift;
    }
    return out;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

// Buffers of passes that ended; a pass inside a pass (a render texture drawn while the frame draws)
// simply takes a second set.
std::vector<std::unique_ptr<RenderSupport::Buffers>>& RenderSupport::freeBuffers() {
    static std::vector<std::unique_ptr<Buffers>> free;
    return free;
}

std::unique_ptr<RenderSupport::Buffers> RenderSupport::takeBuffers() {
    auto& free = freeBuffers();
    if (free.empty()) {
        // Room from the start for a busy screen's batches (a palette of items, a plate of stickers), so
        // a screen's first frames grow no list either.
        constexpr size_t VERTICES = 1024, DEPTH = 64;
        auto b = std::make_unique<Buffers>();
        b->states.reserve(DEPTH), b->clips.reserve(16), b->scissors.reserve(16), b->cut.reserve(VERTICES);
        for (Open& o : b->open) {
            o.xy.reserve(2 * VERTICES), o.uv.reserve(2 * VERTICES), o.rgba.reserve(4 * VERTICES);
            o.indices.reserve(3 * VERTICES / 2);
        }
        return b;
    }
    auto b = std::move(free.back());
    free.pop_back();
    return b;
}

void RenderSupport::giveBack(std::unique_ptr<Buffers> buffers) {
    buffers->states.clear(), buffers->clips.clear(), buffers->scissors.clear(), buffers->cut.clear();
    for (Open& b : buffers->open) b.xy.clear(), b.rgba.clear(), b.uv.clear(), b.indices.clear();
    auto& free = freeBuffers();
    if (free.size() < 4) free.push_back(std::move(buffers));
}

RenderSupport::RenderSupport(SDL_Renderer* renderer, const Matrix& base, bool supportsErase)
    : _renderer(renderer),
      _supportsErase(supportsErase),
      _buffers(takeBuffers()),
      _states(_buffers->states),
      _clips(_buffers->clips) {
    _states.push_back({base, 0xFFFFFF, BlendMode::Normal});
}

RenderSupport::~RenderSupport() {
    flush();
    applyScissor(-1);
    giveBack(std::move(_buffers));
}

void RenderSupport::pushState(const Matrix& local, std::uint32_t color, BlendMode blend) {
    const State& top = _states.back();
    Matrix m = local;
    m.concat(top.matrix);
    _states.push_back({m, multiply(top.color, color), blend == BlendMode::Auto ? top.blend : blend});
}

void RenderSupport::popState() {
    if (_states.size() > 1) _states.pop_back();
}

// Clips change no renderer state: each piece of geometry is cut to the clip of its moment.
void RenderSupport::pushClip(const Rect& r, bool exact) {
    Rect clip = _clips.empty() ? r : _clips.back().intersected(r);
    if (exact && _clips.size() < 64) _exactClips |= std::uint64_t{1} << _clips.size();
    _clips.push_back(clip);
}

void RenderSupport::pushClipLocal(const Rect& localRect) {
    pushClip(matrix().transformRect(localRect));
}

void RenderSupport::popClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    if (_clips.size() < 64) _exactClips &= ~(std::uint64_t{1} << _clips.size());
}

RenderSupport::PixelClip RenderSupport::currentClip() const {
    const Rect& c = _clips.back();
    PixelClip p{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                static_cast<int>(std::ceil(c.right())), static_cast<int>(std::ceil(c.bottom()))};
    if (p.r < p.l) p.r = p.l;
    if (p.b < p.t) p.b = p.t;
    return p;
}

void RenderSupport::applyScissor(int scissor) {
    if (!_renderer || scissor == _appliedScissor) return;
    _appliedScissor = scissor;
    if (scissor < 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const PixelClip& c = _buffers->scissors[size_t(scissor)];
    // An empty clip must still clip everything: SDL treats a 0-size rect as "no clipping".
    SDL_Rect rect{c.l, c.t, c.r - c.l, c.b - c.t};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

namespace {
bool overlaps(const Rect& a, const Rect& b) {
    // A pixel of margin: edges that only touch may share a pixel under linear sampling.
    return a.x < b.right() + 1 && b.x < a.right() + 1 && a.y < b.bottom() + 1 && b.y < a.bottom() + 1;
}

Rect united(const Rect& a, const Rect& b) {
    float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}
}  // namespace

bool RenderSupport::touches(const Open& batch, const Rect& bounds) {
    if (!overlaps(batch.bounds, bounds)) return false;
    for (size_t i = 0; i < batch.areaCount; ++i)
        if (overlaps(batch.areas[i], bounds)) return true;
    return false;
}

RenderSupport::Open& RenderSupport::batchFor(const Batch& key, const Rect& bounds) {
    _drawn = _drawn.isEmpty() ? bounds : united(_drawn, bounds);
    auto& open = _buffers->open;
    for (int i = _openCount - 1; i >= 0; --i) {
        Open& b = open[size_t(i)];
        if (b.key == key) {
            b.bounds = united(b.bounds, bounds);
            if (b.areaCount < MAX_AREAS)
                b.areas[b.areaCount++] = bounds;
            else
                b.areas[MAX_AREAS - 1] = united(b.areas[MAX_AREAS - 1], bounds);
            return b;
        }
        if (!_mergeAcross || touches(b, bounds)) break;  // over a later batch: it must follow it
    }
    if (_openCount == MAX_OPEN) {
        send(open[0]);
        std::rotate(open.begin(), open.begin() + 1, open.end());  // moves the lists, keeps their capacity
        --_openCount;
    }
    Open& b = open[size_t(_openCount++)];
    b.key = key;
    b.bounds = bounds;
    b.areas[0] = bounds;
    b.areaCount = 1;
    return b;
}

void RenderSupport::flush() {
    for (int i = 0; i < _openCount; ++i) send(_buffers->open[size_t(i)]);
    _openCount = 0;
}

void RenderSupport::send(Open& batch) {
    if (_renderer && !batch.indices.empty()) {
        auto mode = static_cast<SDL_BlendMode>(batch.key.blend);
        SDL_Texture* texture = batch.key.texture;
        bool ok = true;
        if (texture) {
            ok = SDL_SetTextureBlendMode(texture, mode) == 0;
            SDL_ScaleMode want = batch.key.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, have;
            if (ok && SDL_GetTextureScaleMode(texture, &have) == 0 && have != want) {
                // GL applies the sampling at once; earlier queued draws of this texture must go out first.
                SDL_RenderFlush(_renderer);
                SDL_SetTextureScaleMode(texture, want);
            }
        } else {
            ok = SDL_SetRenderDrawBlendMode(_renderer, mode) == 0;
        }
        if (ok) {
            applyScissor(batch.key.scissor);
            int n = static_cast<int>(batch.xy.size() / 2);
            SDL_RenderGeometryRaw(_renderer, texture, batch.xy.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(batch.rgba.data()), 4,
                                  texture ? batch.uv.data() : nullptr, 2 * sizeof(float), n,
                                  batch.indices.data(), static_cast<int>(batch.indices.size()), sizeof(int));
            ++_drawCalls;
            bool seen = false;
            for (int i = 0; i < _seenCount && !seen; ++i) seen = _seen[size_t(i)] == texture;
            if (!seen && _seenCount < MAX_SEEN) _seen[size_t(_seenCount++)] = texture;
        }
    }
    batch.xy.clear(), batch.rgba.clear(), batch.uv.clear(), batch.indices.clear();
}

namespace {
using DeviceVertex = RenderSupport::DeviceVertex;

// Where the segment a -> b crosses the line `coordinate` = edge (0: x, 1: y), every attribute
// interpolated; the colour is that of `a` (cut geometry has one colour a triangle).
DeviceVertex crossing(const DeviceVertex& a, const DeviceVertex& b, int coordinate, float edge) {
    const double pa = coordinate == 0 ? a.x : a.y, pb = coordinate == 0 ? b.x : b.y;
    const double f = (edge - pa) / (pb - pa);
    DeviceVertex out = a;
    out.x = coordinate == 0 ? edge : static_cast<float>(a.x + (double(b.x) - a.x) * f);
    out.y = coordinate == 1 ? edge : static_cast<float>(a.y + (double(b.y) - a.y) * f);
    out.u = static_cast<float>(a.u + (double(b.u) - a.u) * f);
    out.v = static_cast<float>(a.v + (double(b.v) - a.v) * f);
    return out;
}

// The part of a convex polygon on the kept side of one edge (Sutherland-Hodgman); answers its size.
size_t keepSide(const DeviceVertex* in, size_t n, DeviceVertex* out, int coordinate, float edge, bool below) {
    size_t m = 0;
    auto inside = [&](const DeviceVertex& p) {
        const float c = coordinate == 0 ? p.x : p.y;
        return below ? c <= edge : c >= edge;
    };
    for (size_t i = 0; i < n; ++i) {
        const DeviceVertex& a = in[i];
        const DeviceVertex& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = crossing(a, b, coordinate, edge);
    }
    return m;
}

bool sameColour(const DeviceVertex& a, const DeviceVertex& b) {
    return std::memcmp(a.rgba, b.rgba, 4) == 0;
}
}  // namespace

void RenderSupport::append(Open& batch, const DeviceVertex* vertices, size_t count, const int* indices,
                           size_t indexCount) {
    const size_t first = batch.xy.size() / 2;
    batch.xy.resize(batch.xy.size() + 2 * count);
    batch.uv.resize(batch.uv.size() + 2 * count);
    batch.rgba.resize(batch.rgba.size() + 4 * count);
    float* xy = batch.xy.data() + 2 * first;
    float* uv = batch.uv.data() + 2 * first;
    std::uint8_t* rgba = batch.rgba.data() + 4 * first;
    for (size_t i = 0; i < count; ++i) {
        *xy++ = vertices[i].x, *xy++ = vertices[i].y;
        *uv++ = vertices[i].u, *uv++ = vertices[i].v;
        std::memcpy(rgba, vertices[i].rgba, 4), rgba += 4;
    }
    if (!indices) indexCount = count;
    const size_t at = batch.indices.size();
    batch.indices.resize(at + indexCount);
    int* out = batch.indices.data() + at;
    for (size_t i = 0; i < indexCount; ++i)
        out[i] = static_cast<int>(first) + (indices ? indices[i] : int(i));
}

void RenderSupport::drawTriangles(const TextureSource* source, const RenderVertex* vertices,
                                  size_t vertexCount, const int* indices, size_t indexCount, float alpha,
                                  bool smoothing) {
    if (!_renderer || vertexCount == 0 || indexCount == 0 || alpha <= 0) return;
    BlendMode blend = _override != BlendMode::Auto ? _override : blendMode();
    if (blend == BlendMode::Erase && !_supportsErase) return;  // software renderer: erase is skipped
    SDL_Texture* tex = nullptr;
    if (source) {
        tex = source->textureForDraw();  // a picture let go is brought in (or put off to the frame's end)
        if (!tex) return;
    }
    const Matrix& m = matrix();
    // Device-pixel positions and their bounds first: the bounds decide which open batch may take the
    // geometry. Small meshes (pictures are 4 vertices) are transformed once, on the stack.
    constexpr size_t ON_STACK = 64;
    Point stack[ON_STACK];
    const bool once = vertexCount <= ON_STACK;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < vertexCount; ++i) {
        Point p = m.transformPoint({vertices[i].x, vertices[i].y});
        if (once) stack[i] = p;
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    Rect bounds{minX, minY, maxX - minX, maxY - minY};
    const bool unblended = _unblended && blend == BlendMode::Normal && alpha >= 1;
    Batch key{tex, static_cast<int>(unblended ? SDL_BLENDMODE_NONE : sdlBlend(blend)),
              tex ? smoothing : true};
    std::uint32_t tint = color();
    float tr = float((tint >> 16) & 0xFF) / 255.f, tg = float((tint >> 8) & 0xFF) / 255.f,
          tb = float(tint & 0xFF) / 255.f;
    auto deviceVertex = [&](size_t i) {
        const RenderVertex& v = vertices[i];
        Point p = once ? stack[i] : m.transformPoint({v.x, v.y});
        return DeviceVertex{p.x,
                            p.y,
                            std::clamp(v.u, 0.f, 1.f),
                            std::clamp(v.v, 0.f, 1.f),
                            {toByte(v.r * tr), toByte(v.g * tg), toByte(v.b * tb), toByte(v.a * alpha)}};
    };
    if (!_clips.empty()) {
        const PixelClip c = currentClip();
        const float l = float(c.l), t = float(c.t), r = float(c.r), b = float(c.b);
        // Wholly outside: the scissor would keep nothing of it.
        if (c.r <= c.l || c.b <= c.t || maxX <= l || minX >= r || maxY <= t || minY >= b) return;
        // The geometry keeps the GPU's scissor: a batch of that scissor.
        auto useScissor = [&] {
            auto& scissors = _buffers->scissors;
            auto found = std::find(scissors.begin(), scissors.end(), c);
            if (found == scissors.end()) found = scissors.insert(scissors.end(), c);
            key.scissor = static_cast<int>(found - scissors.begin());
            bounds = bounds.intersected(Rect{l, t, r - l, b - t});
        };
        if (_exactClips != 0) {
            // An exact clip: everything under it takes the scissor, inside or across the edge, so the
            // pictures of one texture under it stay in one batch.
            useScissor();
        } else if (minX < l || maxX > r || minY < t || maxY > b) {
            // Cut on the CPU, triangle by triangle, so the geometry joins the batches around it. Where a
            // triangle's colour varies it would have to be interpolated at the cut: the scissor keeps it.
            auto& cut = _buffers->cut;
            cut.clear();
            bool scissor = !_cutClips;
            for (size_t k = 0; k + 2 < indexCount && !scissor; k += 3) {
                DeviceVertex poly[8], next[8];
                for (int j = 0; j < 3; ++j) poly[j] = deviceVertex(size_t(indices[k + size_t(j)]));
                if (!sameColour(poly[0], poly[1]) || !sameColour(poly[0], poly[2])) {
                    scissor = true;
                    break;
                }
                size_t n = keepSide(poly, 3, next, 0, l, false);
                n = keepSide(next, n, poly, 0, r, true);
                n = keepSide(poly, n, next, 1, t, false);
                n = keepSide(next, n, poly, 1, b, true);
                for (size_t j = 1; j + 1 < n; ++j)
                    cut.push_back(poly[0]), cut.push_back(poly[j]), cut.push_back(poly[j + 1]);
            }
            if (!scissor) {
                if (cut.empty()) return;
                const Rect kept = bounds.intersected(Rect{l, t, r - l, b - t});
                append(batchFor(key, kept), cut.data(), cut.size(), nullptr, 0);
                return;
            }
            useScissor();
        }
    }
    // The device vertices in the pass's scratch list (its capacity kept from frame to frame).
    auto& device = _buffers->cut;
    device.clear();
    for (size_t i = 0; i < vertexCount; ++i) device.push_back(deviceVertex(i));
    append(batchFor(key, bounds), device.data(), vertexCount, indices, indexCount);
}

void RenderSupport::drawImage(const Texture* texture, float w, float h, float alpha, bool smoothing) {
    // A texture with nothing on it (an empty render texture, a blank canvas) costs no draw and no fill.
    if (!texture || !texture->source() || texture->source()->blank()) return;
    const TextureSource* src = texture->source();
    Rect r = texture->region();
    float fw = texture->width(), fh = texture->height();
    float sx = fw > 0 ? w / fw : 1, sy = fh > 0 ? h / fh : 1;
    Point off = texture->regionOffset();
    const Rect& content = src->contentArea();
    if (_cropToContent && (content.x > 0 || content.y > 0 || content.right() < float(src->width()) ||
                           content.bottom() < float(src->height()))) {
        // Only the part with something on it (a render texture drawn on in one corner), in whole pixels
        // with two to spare: every pixel left out would have sampled only fully transparent texels, which
        // blend to nothing, so the frame is the same for less fill.
        const float k = src->scale();
        const float l = (std::floor(content.x) - 2) / k, t = (std::floor(content.y) - 2) / k;
        const Rect keep{l, t, (std::ceil(content.right()) + 2) / k - l,
                        (std::ceil(content.bottom()) + 2) / k - t};
        const Rect cropped = r.intersected(keep);
        if (cropped.isEmpty()) return;
        // A small saving is not worth other corners (the texture coordinates between them come out a
        // hair different from those of the whole picture).
        if (cropped.width * cropped.height < 0.75f * r.width * r.height) {
            off.x += cropped.x - r.x, off.y += cropped.y - r.y;
            r = cropped;
        }
    }
    float x0 = off.x * sx, y0 = off.y * sy, x1 = (off.x + r.width) * sx, y1 = (off.y + r.height) * sy;
    // Regions are in the source's units (pixels / scale).
    float sw = src->width() > 0 ? src->unitWidth() : 1.f, sh = src->height() > 0 ? src->unitHeight() : 1.f;
    float u0 = r.x / sw, v0 = r.y / sh, u1 = r.right() / sw, v1 = r.bottom() / sh;
    RenderVertex v[4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}};
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    if (_opaqueUnblended && alpha >= 1 && _override == BlendMode::Auto) {
        // Opaque in every pixel and every texel its sampling reads: blended at an alpha of 1 or not, the
        // same colour.
        const float k = src->scale();
        const Rect& o = texture->opaquePixels();
        _unblended = !o.isEmpty() && o.x <= r.x * k && o.y <= r.y * k && o.right() >= r.right() * k &&
                     o.bottom() >= r.bottom() * k;
    }
    drawTriangles(src, v, 4, idx, 6, alpha, smoothing);
    _unblended = false;
}

void RenderSupport::drawRect(const Rect& r, float alpha) {
    RenderVertex v[4] = {
        {r.x, r.y, 0, 0}, {r.right(), r.y, 0, 0}, {r.x, r.bottom(), 0, 0}, {r.right(), r.bottom(), 0, 0}};
    static const int idx[6] = {0, 1, 2, 1, 3, 2};
    drawTriangles(nullptr, v, 4, idx, 6, alpha);
}

}  // namespace eng
