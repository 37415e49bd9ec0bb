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
    if (!_software && info.name && std::strncmp(info.name, "opengl", 6) == 0)
        _glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // Erase needs a custom blend mode; ask a throw-away texture whether the backend takes it.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe) {
        SDL_BlendMode erase = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        _supportsErase = SDL_SetTextureBlendMode(probe, erase) == 0;
        SDL_DestroyTexture(probe);
    }
}

Graphics::~Graphics() {
    RenderTexture::finishPending();  // an open pass points the renderer at a texture that goes now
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
    for (TextureSource* s : _sources) s->reupload(_renderer);
}

int Graphics::preserveTargets() {
    RenderTexture::finishPending();
    int n = 0;
    for (TextureSource* s : _sources)
        if (s->isRenderTarget() && s->changedSincePreserved() && s->preserve()) ++n;
    return n;
}

size_t Graphics::uploadedBytes() const {
    size_t bytes = 0;
    for (const TextureSource* s : _sources)
        if (s->sdlTexture()) bytes += size_t(s->width()) * size_t(s->height()) * 4;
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
