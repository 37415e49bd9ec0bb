// Drawing into, erasing from, clearing and reading back a target texture.
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/display/DisplayObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSupport.h"

namespace eng {

namespace {
// Points the renderer at a texture for the scope and restores the previous target after.
class TargetScope {
public:
    TargetScope(SDL_Renderer* r, SDL_Texture* t) : _r(r), _previous(r ? SDL_GetRenderTarget(r) : nullptr) {
        if (_r) _ok = SDL_SetRenderTarget(_r, t) == 0;
    }
    ~TargetScope() {
        if (_r) SDL_SetRenderTarget(_r, _previous);
    }
    bool ok() const { return _ok; }

private:
    SDL_Renderer* _r;
    SDL_Texture* _previous;
    bool _ok = false;
};
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : _source(std::make_unique<TextureSource>(width, height, Graphics::currentRenderer())) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix, float alpha) {
    drawWith(object, matrix, alpha, false);
}

void RenderTexture::erase(DisplayObject& object, std::optional<Matrix> matrix, float alpha) {
    drawWith(object, matrix, alpha, true);
}

void RenderTexture::drawWith(DisplayObject& object, std::optional<Matrix> matrix, float alpha, bool erase) {
    SDL_Renderer* r = Graphics::currentRenderer();
    Graphics* g = Graphics::current();
    if (!r || !_source->sdlTexture()) return;
    if (erase && !(g && g->supportsErase())) return;
    TargetScope scope(r, _source->sdlTexture());
    if (!scope.ok()) return;
    SDL_RenderSetClipRect(r, nullptr);
    if (g) g->noteWork();
    {
        // The object is drawn whether or not it is visible or on a stage (brushes are never displayed).
        RenderSupport support(r, Matrix(), g && g->supportsErase());
        if (erase) support.setBlendOverride(BlendMode::Erase);
        support.pushState(matrix ? *matrix : object.transformationMatrix(), object.color(),
                          object.blendMode());
        object.render(support, alpha * object.alpha());
        support.popState();
        support.flush();
        _drawCalls += support.drawCalls();
    }
}

void RenderTexture::clear(std::uint32_t rgba) {
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_source->sdlTexture()) return;
    TargetScope scope(r, _source->sdlTexture());
    if (!scope.ok()) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    SDL_RenderClear(r);
    if (Graphics* g = Graphics::current()) g->noteWork();
}

Bitmap RenderTexture::readPixels() const {
    Bitmap out(width(), height());
    SDL_Renderer* r = Graphics::currentRenderer();
    if (!r || !_source->sdlTexture()) return out;
    TargetScope scope(r, _source->sdlTexture());
    if (scope.ok()) SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
    return out;
}

void RenderTexture::writePixels(const Bitmap& pixels) {
    if (!_source->sdlTexture() || pixels.width() != width() || pixels.height() != height()) return;
    SDL_UpdateTexture(_source->sdlTexture(), nullptr, pixels.data(), pixels.pitch());
}

}  // namespace eng
