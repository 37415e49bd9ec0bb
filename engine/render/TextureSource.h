// One GPU texture and the decoded pixels it came from (kept so it can be uploaded again after the
// graphics device is lost), or, for a picture that can be decoded again from its packed file, only the
// way to decode it. Such a picture may also start without a texture and be brought in when it is needed
// (Graphics' TextureLoader), and be let go again when no screen shows it (evict). Without a renderer
// (logic tests) it holds only the size and pixels.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/render/Bitmap.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture;

class TextureSource {
public:
    // Uploads `pixels` to `renderer` (nullptr: no GPU texture). Mipmaps are a request the SDL renderer
    // cannot honour; the flag is kept for a backend that can.
    TextureSource(Bitmap pixels, bool mipmaps, SDL_Renderer* renderer);
    // A picture that is decoded again from its packed data when the device comes back: once uploaded
    // it keeps no CPU copy (pixels() is then empty). Without a renderer the pixels stay.
    using Decoder = std::function<std::optional<Bitmap>()>;
    TextureSource(Bitmap pixels, bool mipmaps, SDL_Renderer* renderer, Decoder decodeAgain);
    // A picture of the given size not decoded yet: no texture and no pixels until restore() (or the
    // first draw) brings it in. A decoder may throw std::runtime_error: a picture that cannot be read
    // when it is needed stops the game with that message.
    TextureSource(int width, int height, bool mipmaps, SDL_Renderer* renderer, Decoder decode);
    // A render target of the given size (used by RenderTexture); its content is kept across a reset by
    // the copy preserve() takes.
    TextureSource(int width, int height, SDL_Renderer* renderer);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    int width() const { return _width; }  // pixels
    int height() const { return _height; }
    // Pixels per unit of the space its pictures are placed in (2 for a picture drawn at twice the
    // stage's resolution); its Textures measure in those units.
    float scale() const { return _scale; }
    void setScale(float scale);
    float unitWidth() const { return float(_width) / _scale; }
    float unitHeight() const { return float(_height) / _scale; }
    // Whether a CPU copy of the pixels is held (false for a decoded-again picture once uploaded).
    bool keepsPixels() const { return !_pixels.empty(); }
    bool isRenderTarget() const { return _target; }
    bool mipmaps() const { return _mipmaps; }
    SDL_Texture* sdlTexture() const { return _texture; }
    const Bitmap& pixels() const { return _pixels; }
    // A Texture covering the whole source.
    const Texture* fullTexture() const { return _full.get(); }

    // Replaces the pixels (same or new size) and uploads them.
    void update(Bitmap pixels);
    // The kept pixels for changing in place (a painting canvas); uploadRegion then sends the changed part.
    // Not for render targets, whose pixels live on the GPU.
    Bitmap& editablePixels() { return _pixels; }
    void uploadRegion(int x, int y, int w, int h);
    // Recreates the GPU texture from the kept pixels (after SDL_RENDER_DEVICE_RESET / TARGETS_RESET).
    void reupload(SDL_Renderer* renderer);
    // Forgets the GPU texture without freeing it (its renderer is going away and frees it).
    void dropGpu() { _texture = nullptr, _renderer = nullptr; }

    // Residency of a picture that can be decoded again. `evictable`: the loader may let its texture go
    // when no screen in view drew it (atlas sheets); other pictures stay once brought in.
    bool restorable() const { return bool(_decodeAgain) && !_target; }
    void setEvictable(bool evictable) { _evictable = evictable; }
    bool evictable() const { return _evictable && restorable(); }
    // An evictable picture shown now and then over any screen (a popup's, an ad's): let go as well once
    // it has not been drawn for a while (Graphics::trimUnseen), not only when the screen in view changes.
    void setLetGoUnseen(bool on) { _letGoUnseen = on; }
    bool letGoUnseen() const { return _letGoUnseen; }
    bool resident() const { return _texture != nullptr; }
    // Frees the GPU texture of a restorable picture (no-op for any other); the next need decodes it again.
    void evict();
    // What restore() learns from a picture's pixels (its painted part, its opaque pixels), found
    // beforehand where the picture was decoded (a loader's worker) instead of on the thread that uploads.
    struct Scan {
        int width = 0, height = 0;  // of the pixels scanned
        Rect content;
        std::vector<std::uint64_t> opaque;  // one bit a pixel, rows of (width + 63) / 64 words
    };
    static Scan scan(const Bitmap& pixels);
    // Uploads decoded pixels (of this size) and keeps no copy of them: false when they do not fit. With
    // a scan of these pixels, they are not looked at again.
    bool restore(Bitmap pixels);
    bool restore(Bitmap pixels, Scan scanned);
    const Decoder& decoder() const { return _decodeAgain; }
    // What the renderer draws with: the texture, brought in first when it was let go (through
    // Graphics, which may put it off to the end of the frame); marks the source as drawn this frame.
    SDL_Texture* textureForDraw() const;
    // Graphics' frame number of the last draw (0: never drawn).
    std::uint64_t lastDrawn() const { return _lastDrawn; }
    // For messages and figures ("AtlasTextureBg@2x_1").
    void setName(std::string name) { _name = std::move(name); }
    const std::string& name() const { return _name; }

    // Whether the texture shows nothing at all (every pixel transparent), so that drawing it can be left
    // out: known from the pixels of a picture and of each uploaded change while it is blank (a changed
    // region covering the whole texture, as after clearing a canvas, is looked at again); render targets
    // start blank, stop being blank when drawn into and are blank again when cleared to transparent.
    bool blank() const { return _blank; }
    void setBlank(bool blank);
    // The part of the texture, in pixels, outside which every pixel is fully transparent: the painted
    // bounds of a picture (found when its pixels are given); for a render target the union of what was drawn
    // into it since it was last cleared to transparent, for a painted picture the union of the changes
    // uploaded since it was last blank. Drawing the texture needs only this part (RenderSupport::drawImage),
    // which saves filling the rest.
    const Rect& contentArea() const { return _content; }
    // Render targets: `pixels` of the texture were drawn on.
    void addContent(const Rect& pixels);

    // Which pixels are fully opaque, one bit each, known from the pixels of a picture (and of each uploaded
    // change), so that what an opaque picture hides need not be drawn (OcclusionCuller). Unknown, so never
    // opaque, for render targets and for pictures not brought in.
    // A large rectangle within `pixels` (a part of the texture; whole pixels, rounded outward) every pixel of
    // which is fully opaque: the largest of whole cells of OPAQUE_CELL pixels counted from the part's
    // corner (so a part opaque to its edges is found to them). Empty when none is known.
    static constexpr int OPAQUE_CELL = 8;
    Rect opaqueWithin(const Rect& pixels) const;
    // Bumped whenever what is known to be opaque changes (never 0): lets a Texture keep its answer.
    std::uint32_t opacityStamp() const { return _opacityStamp; }

    // Render targets: the GPU content changed since the last preserve().
    void markChanged() { _changed = true; }
    bool changedSincePreserved() const { return _changed; }
    // Render targets whose content is read back by their owner soon after it is drawn and is worth
    // nothing after a lost device (the owner finds out from Graphics::resets): never copied to the CPU.
    void setTransient(bool transient) { _transient = transient; }
    bool transient() const { return _transient; }
    // Render targets: reads the GPU content into the kept pixels, which reupload() puts back.
    bool preserve();

private:
    void upload();
    // upload() of a picture that can be decoded again, its pixels' pages given back as they go up.
    void uploadGivingBack();
    // Frees the GPU texture and tells Graphics how large it was (noteLetGo).
    void destroyTexture();
    // Looks at the cells over the pixel rectangle [x0, x1) x [y0, y1) again (all of them: the whole texture).
    void findOpaque(int x0, int y0, int x1, int y1);
    // The opaque bits of pixels over [x0, x1) x [y0, y1) into `bits` (rows of `words` words).
    static void opaqueBits(const Bitmap& pixels, std::vector<std::uint64_t>& bits, int words, int x0, int y0,
                           int x1, int y1);
    void forgetOpaque();
    // The largest rectangle of opaque cells counted from (x0, y0) within [x0, x1) x [y0, y1), out to the
    // pixel.
    Rect opaqueCells(int x0, int y0, int x1, int y1) const;
    // Whether every pixel of row y from x0 to x1 (excluded) is opaque.
    bool opaqueRun(int y, int x0, int x1) const;

    int _width = 0, _height = 0;
    bool _mipmaps = false, _target = false, _changed = false, _blank = true, _evictable = false;
    bool _transient = false;
    bool _letGoUnseen = false;
    mutable std::uint64_t _lastDrawn = 0;
    std::string _name;
    float _scale = 1;
    Rect _content;  // empty while blank
    // One bit a pixel, rows of _opaqueWords words; empty when nothing is known to be opaque.
    std::vector<std::uint64_t> _opaque;
    int _opaqueWords = 0;
    std::uint32_t _opacityStamp = 1;
    Decoder _decodeAgain;
    Bitmap _pixels;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    std::unique_ptr<Texture> _full;
};

}  // namespace eng
