// Drawing into, erasing from, clearing and reading back a target texture, in passes.
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/TextureSource.h"

namespace eng {

namespace {
// Room of passes that ended: a pass (a brush drawn into a texture, every frame of a gesture) takes one
// again instead of allocating.
std::vector<void*>& spareRooms() {
    static std::vector<void*> rooms = [] {
        std::vector<void*> v;
        v.reserve(8);
        return v;
    }();
    return rooms;
}
}  // namespace

// The renderer pointed at one target for a pass, with the batcher of that pass; the previous target
// comes back at the end.
struct RenderTexture::Pass {
    SDL_Renderer* renderer;
    SDL_Texture* previous;
    SDL_Texture* target;
    std::optional<RenderSupport> support;

    Pass(SDL_Renderer* r, SDL_Texture* t, bool supportsErase)
        : renderer(r), previous(SDL_GetRenderTarget(r)), target(t) {
        if (SDL_SetRenderTarget(r, t) != 0) return;
        SDL_RenderSetClipRect(r, nullptr);
        support.emplace(r, Matrix(), supportsErase);
    }
    ~Pass() {
        support.reset();  // flushes into the target
        SDL_SetRenderTarget(renderer, previous);
    }
    bool ok() const { return support.has_value(); }

    static void* operator new(std::size_t n) {
        std::vector<void*>& rooms = spareRooms();
        if (rooms.empty()) return ::operator new(n);
        void* p = rooms.back();
        rooms.pop_back();
        return p;
    }
    static void operator delete(void* p) {
        std::vector<void*>& rooms = spareRooms();
        if (rooms.size() < rooms.capacity())
            rooms.push_back(p);
        else
            ::operator delete(p);
    }
};

namespace {
RenderTexture* openTexture = nullptr;  // the one texture whose pass (or erase mask) is still open

bool canEraseOnGpu() {
    Graphics* g = Graphics::current();
    return g && g->supportsErase();
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : _source(std::make_unique<TextureSource>(width, height, Graphics::currentRenderer())) {}

RenderTexture::~RenderTexture() {
    endPass();
}

void RenderTexture::finishPending() {
    if (openTexture) openTexture->endPass();
}

void RenderTexture::open() {
    if (openTexture && openTexture != this) openTexture->endPass();
    openTexture = this;
}

int RenderTexture::width() const {
    return _source->width();
}

int RenderTexture::height() const {
    return _source->height();
}

const Texture* RenderTexture::texture() const {
    return _source->fullTexture();
}

bool RenderTexture::beginPass() {
    if (_pass) return true;
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_source->sdlTexture()) return false;
    open();
    _pass = std::make_unique<Pass>(r, _source->sdlTexture(), canEraseOnGpu());
    ++_targetSwitches;
    if (!_pass->ok()) {
        _pass.reset();
        return false;
    }
    return true;
}

void RenderTexture::endPass() {
    if (openTexture == this) openTexture = nullptr;
    if (!_pass && !_maskPending) return;
    if (_pass) {
        _pass->support->flush();
        _drawCalls += _pass->support->drawCalls();
        _pass.reset();
    }
    applyMask();
    _source->markChanged();
    if (Graphics* g = Graphics::current()) g->noteWork();
}

void RenderTexture::drawBundled(const std::function<void()>& drawing) {
    ++_bundleDepth;
    struct Leave {
        RenderTexture* rt;
        ~Leave() {
            if (--rt->_bundleDepth == 0) rt->endPass();
        }
    } leave{this};
    if (drawing) drawing();
}

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix, float alpha) {
    drawWith(object, matrix, alpha, false);
}

void RenderTexture::erase(DisplayObject& object, std::optional<Matrix> matrix, float alpha) {
    drawWith(object, matrix, alpha, true);
}

void RenderTexture::drawWith(DisplayObject& object, std::optional<Matrix> matrix, float alpha, bool erase) {
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_source->sdlTexture()) return;
    const Matrix m = matrix ? *matrix : object.transformationMatrix();
    // An object whose own blend mode is Erase erases when drawn, as erase() would.
    if (object.blendMode() == BlendMode::Erase) erase = true;
    if (erase && !canEraseOnGpu()) {
        // The brush's coverage goes into the mask (normal blending accumulates 1 - prod(1 - a)), which is
        // taken out of the texture's alpha when the run of erases ends.
        if (!_mask) _mask = std::make_unique<TextureSource>(width(), height(), r);
        if (!_mask->sdlTexture()) return;
        if (_pass) {  // what was drawn so far must be in the texture before the mask is applied
            _pass->support->flush();
            _drawCalls += _pass->support->drawCalls();
            _pass.reset();
        }
        if (!_maskPass) {
            open();
            _maskPass = std::make_unique<Pass>(r, _mask->sdlTexture(), false);
            ++_targetSwitches;
            if (!_maskPass->ok()) {
                _maskPass.reset();
                return;
            }
            if (!_maskPending) {
                SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
                SDL_RenderClear(r);
                _maskPending = true;
            }
        }
        RenderSupport& support = *_maskPass->support;
        support.setBlendOverride(BlendMode::Normal);
        support.pushState(m, object.color(), BlendMode::Normal);
        object.render(support, alpha * object.alpha());
        support.popState();
        support.setBlendOverride(BlendMode::Auto);
        return;
    }
    if (_maskPending) {  // erases before this draw land first
        applyMask();
        _source->markChanged();
    }
    if (!beginPass()) return;
    if (!erase) _source->setBlank(false);
    // The object is drawn whether or not it is visible or on a stage (brushes are never displayed).
    RenderSupport& support = *_pass->support;
    support.setBlendOverride(erase ? BlendMode::Erase : BlendMode::Auto);
    support.pushState(m, object.color(), object.blendMode());
    object.render(support, alpha * object.alpha());
    support.popState();
    support.setBlendOverride(BlendMode::Auto);
    // Erasing adds nothing; what a draw covers is in the texture's content from now on.
    const Rect drawn = support.takeDrawnArea();
    if (!erase) _source->addContent(drawn);
}

void RenderTexture::applyMask() {
    if (_maskPass) {
        _maskPass->support->flush();
        _drawCalls += _maskPass->support->drawCalls();
        _maskPass.reset();
    }
    if (!_maskPending) return;
    _maskPending = false;
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_mask || !_mask->sdlTexture() || !_source->sdlTexture()) return;
    Bitmap brush(width(), height()), pixels(width(), height());
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    bool ok = SDL_SetRenderTarget(r, _mask->sdlTexture()) == 0 &&
              SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, brush.data(), brush.pitch()) == 0 &&
              SDL_SetRenderTarget(r, _source->sdlTexture()) == 0 &&
              SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pixels.pitch()) == 0;
    SDL_SetRenderTarget(r, previous);
    _targetSwitches += 2;
    if (!ok) return;
    std::uint8_t* dst = pixels.data();
    const std::uint8_t* src = brush.data();
    const size_t n = pixels.pixels().size();
    for (size_t i = 3; i < n; i += 4)
        dst[i] = static_cast<std::uint8_t>((dst[i] * (255 - src[i]) + 127) / 255);
    SDL_UpdateTexture(_source->sdlTexture(), nullptr, pixels.data(), pixels.pitch());
}

void RenderTexture::clear(std::uint32_t rgba) {
    _maskPass.reset();
    _maskPending = false;  // cleared anyway
    _source->setBlank((rgba & 0xFF) == 0);
    if ((rgba & 0xFF) != 0) _source->addContent(Rect{0, 0, float(width()), float(height())});
    if (!beginPass()) return;
    _pass->support->flush();
    SDL_SetRenderDrawColor(_pass->renderer, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    SDL_RenderClear(_pass->renderer);
}

Bitmap RenderTexture::readPixels() const {
    const_cast<RenderTexture*>(this)->endPass();  // reading sees everything drawn so far
    Bitmap out(width(), height());
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_source->sdlTexture()) return out;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, _source->sdlTexture()) == 0)
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
    SDL_SetRenderTarget(r, previous);
    return out;
}

bool RenderTexture::readRows(int y, int rows, Bitmap& into) const {
    const_cast<RenderTexture*>(this)->endPass();  // reading sees everything drawn so far
    if (into.width() != width() || into.height() != height() || y < 0 || rows <= 0 || y + rows > height())
        return false;
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_source->sdlTexture()) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    const SDL_Rect part{0, y, width(), rows};
    const bool ok =
        SDL_SetRenderTarget(r, _source->sdlTexture()) == 0 &&
        SDL_RenderReadPixels(r, &part, SDL_PIXELFORMAT_RGBA32,
                             into.data() + static_cast<size_t>(y) * into.pitch(), into.pitch()) == 0;
    SDL_SetRenderTarget(r, previous);
    return ok;
}

void RenderTexture::setTransient(bool transient) {
    _source->setTransient(transient);
}

void RenderTexture::writePixels(const Bitmap& pixels) {
    endPass();
    if (!_source->sdlTexture() || pixels.width() != width() || pixels.height() != height()) return;
    SDL_UpdateTexture(_source->sdlTexture(), nullptr, pixels.data(), pixels.pitch());
    _source->markChanged();
    _source->setBlank(false);
    _source->addContent(Rect{0, 0, float(width()), float(height())});
}

}  // namespace eng
