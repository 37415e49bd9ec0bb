// The GPU context: capabilities and the re-upload of every texture after a lost device.
#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/RenderTexture.h"
#include "engine/render/TextureSource.h"

namespace eng {

namespace {
Graphics* currentGraphics = nullptr;
}

Graphics::Graphics(SDL_Renderer* renderer)
    : _renderer(renderer),
      _loader(
          std::make_unique<TextureLoader>(TextureLoader::workersFor(std::thread::hardware_concurrency()))) {
    currentGraphics = this;
    _missing.reserve(32);
    _loading.reserve(32);
    if (!renderer) return;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        _software =
            (info.flags & SDL_RENDERER_SOFTWARE) || (info.name && std::strcmp(info.name, "software") == 0);
    if (!_software && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
        _glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        // Mesa's software rasterisers keep what their past passes sampled (releaseDriverHolds).
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned GL_RENDERER_NAME = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
            _passesHoldTextures = name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
        }
    }
    // Erase needs a custom blend mode; ask a throw-away texture whether the backend takes it.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe) {
        SDL_BlendMode erase = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        _supportsErase = SDL_SetTextureBlendMode(probe, erase) == 0;
        SDL_DestroyTexture(probe);
    }
    _warmUpPending = !_software;
}

int Graphics::warmUp() {
    SDL_Renderer* r = _renderer;
    if (!r) return 0;
    std::vector<SDL_BlendMode> modes = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};
    if (_supportsErase)
        modes.push_back(SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    // A power-of-two side and another, as sources (pictures and render textures) and as targets.
    constexpr int SIZES[2][2] = {{64, 64}, {60, 36}};
    std::vector<SDL_Texture*> targets, sources;
    std::vector<std::uint32_t> white(64 * 64, 0xFFFFFFFFu);
    for (const auto& size : SIZES) {
        if (SDL_Texture* t =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size[0], size[1]))
            targets.push_back(t);
        if (SDL_Texture* t =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size[0], size[1])) {
            SDL_UpdateTexture(t, nullptr, white.data(), size[0] * 4);
            sources.push_back(t);
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    std::vector<SDL_Texture*> drawnInto = {nullptr};
    drawnInto.insert(drawnInto.end(), targets.begin(), targets.end());
    std::vector<SDL_Texture*> drawnFrom = sources;
    drawnFrom.insert(drawnFrom.end(), targets.begin(), targets.end());
    const float xy[8] = {0, 0, 16, 0, 0, 16, 16, 16};
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    const SDL_Color rgba[4] = {
        {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    auto draw = [&](SDL_Texture* t) {
        SDL_RenderGeometryRaw(r, t, xy, 2 * sizeof(float), rgba, sizeof(SDL_Color), t ? uv : nullptr,
                              2 * sizeof(float), 4, idx, 6, sizeof(int));
    };
    int draws = 0;
    const SDL_Rect clip{2, 2, 12, 12};
    for (SDL_Texture* into : drawnInto) {
        if (SDL_SetRenderTarget(r, into) != 0) continue;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        for (int clipped = 0; clipped < 2; ++clipped) {
            SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
            for (SDL_BlendMode mode : modes) {
                if (SDL_SetRenderDrawBlendMode(r, mode) == 0) draw(nullptr), ++draws;
                for (SDL_Texture* from : drawnFrom) {
                    if (from == into || SDL_SetTextureBlendMode(from, mode) != 0) continue;
                    for (SDL_ScaleMode scale : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) {
                        SDL_SetTextureScaleMode(from, scale);
                        draw(from), ++draws;
                        SDL_RenderFlush(r);  // the sampling applies at once: each its own draw
                    }
                }
            }
        }
        SDL_RenderSetClipRect(r, nullptr);
    }
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
    for (SDL_Texture* t : sources) SDL_DestroyTexture(t);
    for (SDL_Texture* t : targets) SDL_DestroyTexture(t);
    // The burst of releaseDriverHolds once, here: its targets made and its passes' programs built now,
    // not in a frame of play (a steady frame allocates nothing).
    if (_passesHoldTextures) {
        _letGoPending = true;
        draws += releaseDriverHolds();
    }
    finish();
    return draws;
}

int Graphics::releaseDriverHolds() {
    if (!_letGoPending) return 0;
    _letGoPending = false;
    if (!_renderer || !_passesHoldTextures) return 0;
    RenderTexture::finishPending();
    for (SDL_Texture*& t : _releaseTargets)
        if (!t) t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 8, 8);
    for (SDL_Texture* t : _releaseTargets)
        if (!t) return 0;
    // No waiting for the GPU first: the passes are queued behind the frame's own drawing (a whole
    // window's, milliseconds of the rasteriser's work), so each finds the slots before it still busy and
    // takes the next one, which lets go of what it held; a driver done with everything would hand the
    // same slot out again and again.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    int passes = 0;
    for (int i = 0; i < RELEASE_PASSES; ++i) {
        // A target switch ends the pass before: each clear is a pass of its own.
        if (SDL_SetRenderTarget(_renderer, _releaseTargets[i % 2]) != 0) break;
        SDL_RenderClear(_renderer);
        SDL_RenderFlush(_renderer);
        ++passes;
    }
    SDL_SetRenderTarget(_renderer, previous);
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    return passes;
}

Graphics::~Graphics() {
    RenderTexture::finishPending();  // an open pass points the renderer at a texture that goes now
    for (SDL_Texture* t : _releaseTargets)
        if (t) SDL_DestroyTexture(t);
    // The renderer (destroyed right after) frees the GPU textures; sources that outlive it keep pixels.
    for (TextureSource* s : _sources) s->dropGpu();
    if (currentGraphics == this) currentGraphics = nullptr;
}

Graphics* Graphics::current() {
    return currentGraphics;
}

SDL_Renderer* Graphics::currentRenderer() {
    return currentGraphics ? currentGraphics->_renderer : nullptr;
}

std::unique_ptr<TextureSource> Graphics::createTexture(const Bitmap& pixels, bool mipmaps) {
    return std::make_unique<TextureSource>(pixels, mipmaps, currentRenderer());
}

bool Graphics::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_RENDER_DEVICE_RESET && event.type != SDL_RENDER_TARGETS_RESET) return false;
    reuploadAll();
    return true;
}

void Graphics::reuploadAll() {
    RenderTexture::finishPending();
    ++_resets;
    for (TextureSource* s : _sources) s->reupload(_renderer);
}

int Graphics::preserveTargets() {
    RenderTexture::finishPending();
    int n = 0;
    for (TextureSource* s : _sources)
        if (s->isRenderTarget() && !s->transient() && s->changedSincePreserved() && s->preserve()) ++n;
    return n;
}

size_t Graphics::uploadedBytes() const {
    size_t bytes = 0;
    for (const TextureSource* s : _sources)
        if (s->sdlTexture()) bytes += size_t(s->width()) * size_t(s->height()) * 4;
    return bytes;
}

size_t Graphics::keptPixelBytes() const {
    size_t bytes = 0;
    for (const TextureSource* s : _sources) bytes += s->pixels().pixels().size();
    return bytes;
}

void Graphics::finish() {
    _unfinishedWork = 0;
    if (!_renderer) return;
    SDL_RenderFlush(_renderer);
    if (_glFinish) _glFinish();
}

void Graphics::registerSource(TextureSource* source) {
    if (currentGraphics) currentGraphics->_sources.insert(source);
}

void Graphics::unregisterSource(TextureSource* source) {
    if (!currentGraphics) return;
    Graphics& g = *currentGraphics;
    g._sources.erase(source);
    if (source->restorable()) {
        g._loader->forget(source);
        std::erase(g._missing, source);
        std::erase(g._prepared, source);
    }
}

void Graphics::beginFrame() {
    ++_frame;
}

void Graphics::bringIn(TextureSource* source) {
    if (_deferMissing && SDL_GetRenderTarget(_renderer) == nullptr) {
        if (std::find(_missing.begin(), _missing.end(), source) == _missing.end()) _missing.push_back(source);
        return;
    }
    ++_lateLoads;
    _loader->loadNow({source});
}

void Graphics::bringInMissing() {
    if (_missing.empty()) return;
    _lateLoads += int(_missing.size());
    _loading.assign(_missing.begin(), _missing.end());  // both keep their capacity: no allocation
    _missing.clear();
    _loader->loadNow(_loading);
}

void Graphics::prepare(const std::vector<TextureSource*>& sources) {
    for (TextureSource* s : sources) {
        if (!s || !s->restorable()) continue;
        if (std::find(_prepared.begin(), _prepared.end(), s) == _prepared.end()) _prepared.push_back(s);
        _loader->request(s);
    }
}

void Graphics::setResidency(bool managed) {
    _managed = managed;
    if (managed) return;
    std::vector<TextureSource*> all;
    for (TextureSource* s : _sources)
        if (s->evictable()) all.push_back(s);
    _loader->loadNow(all);
}

int Graphics::trimUnused() {
    _trimRequested = false;
    int n = 0;
    if (!_managed) return 0;
    for (TextureSource* s : _sources) {
        if (!s->evictable() || !s->resident() || s->lastDrawn() == _frame) continue;
        if (std::find(_prepared.begin(), _prepared.end(), s) != _prepared.end()) continue;
        s->evict();
        ++n;
    }
    _prepared.clear();
    // Out of the driver's passes too before the new screen's pictures come in (the frame drawn so far
    // is drawn again).
    releaseDriverHolds();
#if defined(__GLIBC__)
    // What the screen before left free in the heap (its pictures' smaller blocks) goes back too.
    if (n > 0) malloc_trim(0);
#endif
    return n;
}

int Graphics::trimUnseen(std::uint64_t frames) {
    int n = 0;
    if (!_managed) return 0;
    for (TextureSource* s : _sources) {
        if (!s->letGoUnseen() || !s->evictable() || !s->resident() || s->lastDrawn() + frames >= _frame)
            continue;
        if (std::find(_prepared.begin(), _prepared.end(), s) != _prepared.end()) continue;
        s->evict();
        ++n;
    }
    return n;
}

size_t Graphics::residentEvictableBytes() const {
    size_t bytes = 0;
    for (const TextureSource* s : _sources)
        if (s->evictable() && s->resident()) bytes += size_t(s->width()) * size_t(s->height()) * 4;
    return bytes;
}

}  // namespace eng
