// A GPU target texture (pixels of its own size) to draw display objects into, erase with them, clear
// and read back. Without a GPU context every call is accepted and readPixels answers transparent pixels.
// Stamps go in passes: the renderer stays pointed at the texture from the first draw until something
// else needs it (another render texture, the frame's drawing, a read-back; finishPending()), so many
// stamps in a frame cost one target switch, and consecutive stamps of one texture and blend share one
// draw call. drawBundled makes a pass explicit. Erasing works on every renderer: where the backend has no
// custom blend mode (SDL's software renderer) the brushes are drawn into a mask that is applied on the CPU.
// The contents survive a lost device: a CPU copy is kept (Graphics::preserveTargets) and uploaded again.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace eng {

class DisplayObject;
class RenderSupport;
class TextureSource;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const;
    int height() const;
    const Texture* texture() const;
    const TextureSource* source() const { return _source.get(); }

    // Draws `object` with `matrix` (object space -> texture pixels; default: its own transformation
    // matrix, as if the texture were its parent). alpha multiplies the object's own.
    void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1.f);
    // Same, but every pixel drawn removes destination alpha (colour kept, dst alpha x (1 - src alpha)).
    // draw() of an object whose blend mode is Erase does the same.
    void erase(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1.f);
    // Runs `drawing`; every draw, erase and clear on this texture inside it is one pass, ended when it
    // returns. Nested calls join the outer pass. Reading pixels inside a pass ends the pass first.
    void drawBundled(const std::function<void()>& drawing);
    bool isBundling() const { return _bundleDepth > 0; }
    // Ends the open pass of whichever render texture has one (the renderer and Application call this
    // before drawing a frame or reading it back, and at the end of every frame).
    static void finishPending();
    // Fills with 0xRRGGBBAA (default transparent).
    void clear(std::uint32_t rgba = 0);
    Bitmap readPixels() const;
    // Reads the rows [y, y + rows) back into the same rows of `into` (a bitmap of the texture's size);
    // false when they could not be read. A read-back in parts, a few rows a frame, keeps each frame short.
    bool readRows(int y, int rows, Bitmap& into) const;
    // Content read back soon after it is drawn and worth nothing after a lost device: never copied to the
    // CPU by Graphics::preserveTargets (TextureSource::setTransient).
    void setTransient(bool transient);
    // Puts pixels into the texture (same size), e.g. to restore a picture.
    void writePixels(const Bitmap& pixels);

    // SDL draw calls made into this texture so far, and how often the renderer was pointed at it.
    int drawCalls() const { return _drawCalls; }
    int targetSwitches() const { return _targetSwitches; }

private:
    struct Pass;
    void drawWith(DisplayObject& object, std::optional<Matrix> matrix, float alpha, bool erase);
    bool beginPass();
    void open();  // this texture's pass is the open one now
    void endPass();
    void applyMask();  // software erasing: takes the collected brushes' alpha out of the texture

    std::unique_ptr<TextureSource> _source;
    std::unique_ptr<TextureSource> _mask;  // software erasing only: the brushes of the current run
    bool _maskPending = false;
    std::unique_ptr<Pass> _pass;
    std::unique_ptr<Pass> _maskPass;  // software erasing: the brushes going into the mask
    int _bundleDepth = 0;
    int _drawCalls = 0, _targetSwitches = 0;
};

}  // namespace eng
