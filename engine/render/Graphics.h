// The GPU context as the engine sees it: the SDL renderer (not owned: the Application owns it), the
// registry of live texture sources so they can be uploaded again after a lost device, and capabilities.
#pragma once
#include <memory>
#include <unordered_set>

#include "engine/render/Bitmap.h"

struct SDL_Renderer;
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

    // Feed every SDL event; SDL_RENDER_DEVICE_RESET / SDL_RENDER_TARGETS_RESET re-upload all sources.
    // Answers true when it handled a reset.
    bool handleEvent(const SDL_Event& event);
    void reuploadAll();
    // Takes a CPU copy of every render target changed since its last copy, so a lost device does not
    // blank it (Application calls this when the app leaves the foreground and about once a second).
    // Answers the number of targets copied.
    int preserveTargets();
    size_t liveSources() const { return _sources.size(); }
    // Bytes of the live sources' GPU textures (4 per pixel), for memory figures.
    size_t uploadedBytes() const;

    // Bounding the GPU queue: drawing that nothing reads back (headless frames, render-texture work)
    // only queues commands, and a threaded rasteriser keeps every queued frame until it is waited for.
    // Drawing code calls noteWork(); finish() submits everything and waits for the GPU to be done.
    void noteWork() { ++_unfinishedWork; }
    int unfinishedWork() const { return _unfinishedWork; }
    void finish();

    // Called by TextureSource itself.
    static void registerSource(TextureSource* source);
    static void unregisterSource(TextureSource* source);

private:
    SDL_Renderer* _renderer;
    bool _supportsErase = false, _software = false;
    std::unordered_set<TextureSource*> _sources;
    int _unfinishedWork = 0;
    void (*_glFinish)() = nullptr;  // on the OpenGL backends; the software renderer draws synchronously
};

}  // namespace eng
