// Frame drawing of whole trees and read-back of the frame.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include "engine/display/DisplayObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// Draws a frame in a fixed order: beginFrame zeroes the counters and clears the window, each
// render call sends one tree through draw, which adds to those counters, and present shows the
// result and copies the totals to the values the last-frame getters return. As beginFrame drops
// the tree given to setDrawnLast, that tree has to be named again in each frame that has one.
// Without an SDL renderer the counters are still reset and copied, and capture returns an empty
// bitmap.
void Renderer::beginFrame(std::uint32_t clearColor) {
    _lastDrawCalls = _drawCalls;
    _drawCalls = 0;
    _textureCount = 0;
    _fill[0] = _fill[1] = 0;
    _hidden = _cut = 0;
    _last = nullptr;
    RenderTexture::finishPending();  // stamps of this frame go in before the frame shows them
    if (!_renderer) return;
    // Clearing acts on the current target, so the window has to be selected before it.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, (clearColor >> 16) & 0xFF, (clearColor >> 8) & 0xFF, clearColor & 0xFF,
                           255);
    SDL_RenderClear(_renderer);
}

void Renderer::render(DisplayObject& root, const Matrix& base) {
    draw(root, base, nullptr);
}

void Renderer::render(DisplayObject& root, const Matrix& base, const Rect& clip) {
    draw(root, base, &clip);
}

void Renderer::draw(DisplayObject& root, const Matrix& base, const Rect* clip) {
    Graphics* g = Graphics::current();
    RenderSupport support(_renderer, base, g ? g->supportsErase() : false);
    int w = 0, h = 0;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) {
        // A tree must not count as lying over itself: when the last tree is the one being drawn,
        // the culler gets none.
        DisplayObject* last = _last != &root ? _last : nullptr;
        support.setCullPass(_culler.cull(root, base, clip, w, h, last, _lastBase), &_culler.cuts());
        _fill[0] += _culler.fillBefore(), _fill[1] += _culler.fillAfter();
        _hidden += _culler.hiddenCount();
        _cut += _culler.cutCount();
    }
    if (clip) support.pushClip(*clip);
    root.renderWithState(support, 1.f);
    if (clip) support.popClip();
    // The counts below are read after the flush, so that a draw call it makes is included.
    support.flush();
    _drawCalls += support.drawCalls();
    for (int i = 0; i < support.texturesSeen(); ++i) {
        // Trees of one frame may share textures, so each is looked up before it is added; once the
        // 64 places are taken, further ones are not counted.
        bool seen = false;
        for (int k = 0; k < _textureCount && !seen; ++k)
            seen = _textures[size_t(k)] == support.textureSeen(i);
        if (!seen && _textureCount < int(_textures.size()))
            _textures[size_t(_textureCount++)] = support.textureSeen(i);
    }
}

Bitmap Renderer::capture() const {
    RenderTexture::finishPending();
    if (!_renderer) return {};
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    Bitmap out(w, h);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0)
        return {};
    // The window is opaque whatever alpha the back buffer holds.
    for (size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
    return out;
}

void Renderer::present() {
    if (_renderer) SDL_RenderPresent(_renderer);
    _lastDrawCalls = _drawCalls;
    _lastTextures = _textureCount;
    _lastFill[0] = _fill[0], _lastFill[1] = _fill[1];
    _lastHidden = _hidden;
    _lastCut = _cut;
}

}  // namespace eng
