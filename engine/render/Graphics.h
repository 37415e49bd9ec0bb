// The GPU context as the engine sees it: the SDL renderer (not owned: the Application owns it), the
// registry of live texture sources so they can be uploaded again after a lost device, capabilities, and
// the residency of pictures that can be decoded again (brought in when drawn or asked for ahead, let go
// when the screen in view changed and no longer draws them).
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/TextureLoader.h"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace eng {

class TextureSource;

class Graphics {
public:
    // Becomes Graphics::current() until destroyed.
    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The live context, or nullptr (logic tests: textures are then created without GPU pixels).
    static Graphics* current();
    // The renderer of the current context, or nullptr.
    static SDL_Renderer* currentRenderer();

    SDL_Renderer* renderer() const { return _renderer; }
    // Creates a source from pixels; works without a context (no GPU texture then).
    static std::unique_ptr<TextureSource> createTexture(const Bitmap& pixels, bool mipmaps = false);

    // False on the software renderer, which has no custom blend modes: erase drawing is skipped there.
    bool supportsErase() const { return _supportsErase; }
    bool isSoftware() const { return _software; }

    // Draws each kind of draw the engine makes once, into small throw-away targets and the back buffer
    // (every blend mode, untextured and textured, a power-of-two and another size, both samplings, with
    // and without a clip, into a texture and onto the screen), so a driver that builds its programs on
    // first use (Mesa's software rasteriser compiles one per kind) does that work here, at start, and
    // not in the first frame of a gesture. Leaves the renderer's target, clip and back buffer as they
    // were (cleared). Answers the draws made.
    int warmUp();
    // The warm-up once, right after the first frame is shown: it costs some 40 ms of the driver's
    // compiling, which would otherwise delay the first picture of the game.
    void warmUpAfterFirstFrame() {
        if (!_warmUpPending) return;
        _warmUpPending = false;
        warmUp();
    }

    // Feed every SDL event; SDL_RENDER_DEVICE_RESET / SDL_RENDER_TARGETS_RESET re-upload all sources.
    // Answers true when it handled a reset.
    bool handleEvent(const SDL_Event& event);
    void reuploadAll();
    // How many times every texture was uploaded again (lost devices): what was drawn into a render
    // target before a change of it and not copied then is gone.
    std::uint64_t resets() const { return _resets; }
    // Takes a CPU copy of every render target changed since its last copy (transient ones aside, see
    // TextureSource::setTransient), so a lost device does not
    // blank it (Application calls this when the app leaves the foreground and about once a second).
    // Answers the number of targets copied.
    int preserveTargets();
    size_t liveSources() const { return _sources.size(); }
    // Bytes of the live sources' GPU textures (4 per pixel), for memory figures.
    size_t uploadedBytes() const;
    // Bytes of the pixels the live sources keep on the CPU (render targets' copies, painted pictures).
    size_t keptPixelBytes() const;

    // Bounding the GPU queue: drawing that nothing reads back (headless frames, render-texture work)
    // only queues commands, and a threaded rasteriser keeps every queued frame until it is waited for.
    // Drawing code calls noteWork(); finish() submits everything and waits for the GPU to be done.
    void noteWork() { ++_unfinishedWork; }
    int unfinishedWork() const { return _unfinishedWork; }
    void finish();

    // Called by TextureSource itself.
    static void registerSource(TextureSource* source);
    static void unregisterSource(TextureSource* source);

    // Mesa's software rasteriser keeps every texture a past drawing pass sampled until that pass's slot is
    // used again, and it takes the lowest free slot each time, so the slots of a busy moment (a frame
    // with several render-texture passes) hold the sheets they drew long after those were let go: tens
    // of megabytes over a recipe. A texture of a megabyte or more let go is noted here; once a frame is
    // presented (and when a new screen's first frame let pictures go), releaseDriverHolds() runs a
    // burst of empty passes into two tiny targets of its own behind the frame's drawing, so each slot is
    // taken again and lets go of what it held. Nothing drawn changes. Answers the passes run (0 when
    // nothing large was let go, or on another driver than Mesa's software ones).
    void noteLetGo(size_t bytes) {
        if (bytes >= LET_GO_WORTH) _letGoPending = true;
    }
    int releaseDriverHolds();
    static constexpr size_t LET_GO_WORTH = size_t(1) << 20;
    static constexpr int RELEASE_PASSES = 32;

    // Residency. The frame number counts drawn frames (TextureSource::lastDrawn); beginFrame() starts
    // one. The application polls the loader every frame, drawn or not.
    std::uint64_t frameNumber() const { return _frame; }
    void beginFrame();
    TextureLoader& loader() { return *_loader; }
    // While on, a draw to the window that lacks its texture puts it on the frame's missing list instead
    // of decoding it there and then; bringInMissing() decodes the list side by side, and the frame is
    // drawn again. Render-target drawing never waits: it decodes what it lacks at once.
    void setDeferMissing(bool on) { _deferMissing = on; }
    bool hasMissing() const { return !_missing.empty(); }
    void bringInMissing();
    // A draw lacks the source's texture (TextureSource::textureForDraw).
    void bringIn(TextureSource* source);
    // Decodes these ahead, on the workers, for a screen that comes next; they are kept through the next
    // trim even when that frame does not draw them.
    void prepare(const std::vector<TextureSource*>& sources);
    // The screen in view changed: after the next drawn frame, every evictable picture that frame did not
    // draw (nor prepare() asked for) is let go.
    void trimAfterNextFrame() { _trimRequested = true; }
    bool trimRequested() const { return _trimRequested; }
    // Lets go of the evictable pictures not drawn in this frame; answers how many.
    int trimUnused();
    // Lets go of the pictures marked TextureSource::setLetGoUnseen that no frame drew in the last
    // `frames` drawn frames (a popup closed, an ad gone); answers how many. The application calls it
    // about once a second.
    int trimUnseen(std::uint64_t frames = UNSEEN_FRAMES);
    static constexpr std::uint64_t UNSEEN_FRAMES = 120;
    // Off: every evictable picture is brought in now (decoded side by side) and none is let go until it
    // is on again (a machine with memory to spare; a frame drawn both ways shows the same).
    void setResidency(bool managed);
    bool residency() const { return _managed; }
    // Pictures a frame found without their texture since the start, and decoded for it.
    int lateLoads() const { return _lateLoads; }
    // Bytes of the evictable pictures' textures now.
    size_t residentEvictableBytes() const;

private:
    SDL_Renderer* _renderer;
    bool _supportsErase = false, _software = false;
    bool _warmUpPending = false;
    std::unordered_set<TextureSource*> _sources;
    int _unfinishedWork = 0;
    std::uint64_t _resets = 0;
    std::unique_ptr<TextureLoader> _loader;
    std::uint64_t _frame = 1;
    bool _deferMissing = false, _trimRequested = false, _managed = true;
    std::vector<TextureSource*> _missing, _loading, _prepared;
    int _lateLoads = 0;
    bool _letGoPending = false;
    bool _passesHoldTextures = false;                      // the GL renderer is Mesa's llvmpipe or softpipe
    SDL_Texture* _releaseTargets[2] = {nullptr, nullptr};  // for releaseDriverHolds, made on first use
    void (*_glFinish)() = nullptr;  // on the OpenGL backends; the software renderer draws synchronously
};

}  // namespace eng
