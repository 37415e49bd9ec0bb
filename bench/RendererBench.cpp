// CPU cost of submitting one sprite: our batcher (RenderSupport, one SDL_RenderGeometry per batch)
// against SDL_RenderCopyEx per sprite, with SDL's own batching on and with it off. Tiny sprites, so the
// fill rate weighs nothing; the GPU is waited for outside the timed part. Reports; never asserts.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"

namespace {
using Clock = std::chrono::steady_clock;
// An 8 x 8 grid of 64 px cells makes the atlas 512 px square and gives 64 different frames.
constexpr int SPRITES = 10000, FRAMES = 60, CELL = 64, COLUMNS = 8;

// Gives each cell a flat colour of its own: the top byte grows by 32 per column and the next by 32
// per row, so both end at 7 * 32 = 224 and stay within their byte. The low byte is 255 throughout.
eng::Bitmap atlasPicture() {
    eng::Bitmap b(CELL * COLUMNS, CELL * COLUMNS);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y,
                       (std::uint32_t(x / CELL * 32) << 24) | (std::uint32_t(y / CELL * 32) << 16) | 0x80FF);
    return b;
}

struct Sprite {
    float x, y, rotation, alpha;
    int frame;
};

// The list follows from the index alone, so all three measurements submit the same sprites in the
// same order. Sprite 100, for instance, lands at (340, 500) with rotation 340, alpha 0.9 and frame
// 36. Neighbours differ in frame and alpha but draw from one texture.
std::vector<Sprite> sprites() {
    std::vector<Sprite> out;
    for (int i = 0; i < SPRITES; ++i)
        out.push_back({float((i * 37) % 480), float((i * 53) % 800), float(i * 7 % 360),
                       0.5f + float(i % 6) * 0.1f, i % (COLUMNS * COLUMNS)});
    return out;
}

// Reading a pixel back forces SDL to run what it has queued and blocks until the result exists.
// The pixel itself is thrown away.
void waitForGpu(SDL_Renderer* r) {
    std::uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Nanoseconds per sprite of `submit` (which also makes SDL hand its queue to the driver).
template <class F>
double nanosPerSprite(SDL_Renderer* r, F&& submit) {
    double total = 0;
    // The five rounds below zero are a warm-up: they do the full work, but their time is not
    // added.
    for (int f = -5; f < FRAMES; ++f) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // Drains the clear and the previous frame first, so neither is charged to the submission.
        waitForGpu(r);
        auto start = Clock::now();
        submit();
        // SDL may only queue the draws, so the flush belongs in the timed part; otherwise the
        // hand-over to the driver would happen in the untimed wait below.
        SDL_RenderFlush(r);
        auto end = Clock::now();
        if (f >= 0) total += std::chrono::duration<double, std::nano>(end - start).count();
        waitForGpu(r);
        SDL_RenderPresent(r);
    }
    return total / FRAMES / SPRITES;
}

// One SDL_RenderCopyEx per sprite, tiny (4 x 4 device pixels).
double copyEx(SDL_Renderer* r, SDL_Texture* tex, const std::vector<Sprite>& list) {
    return nanosPerSprite(r, [&] {
        for (const Sprite& s : list) {
            // Frame 19 is column 3, row 2, so its cell starts at (192, 128).
            SDL_Rect src{s.frame % COLUMNS * CELL, s.frame / COLUMNS * CELL, CELL, CELL};
            SDL_FRect dst{s.x, s.y, 4, 4};
            // The alpha belongs to the texture, not to the copy, so it has to be set before each
            // sprite. The cast truncates: 0.5 becomes 127.
            SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(s.alpha * 255));
            SDL_RenderCopyExF(r, tex, &src, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
        }
    });
}
}  // namespace

int main() {
    const std::vector<Sprite> list = sprites();
    double ours = 0, sdlBatched = 0, sdlUnbatched = 0;
    int calls = 0;
    std::string driver;
    {
        eng::AppOptions options;
        options.headless = true;
        std::unique_ptr<eng::Application> app;
        try {
            app = std::make_unique<eng::Application>(options);  // asks SDL for its batching
        } catch (const std::exception& e) {
            std::printf("RendererBench: no renderer (%s)\n", e.what());
            return 0;
        }
        SDL_Renderer* sdl = app->renderer().sdlRenderer();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        // Copied into a string that outlives this block, because the second renderer is asked for
        // the same driver.
        driver = info.name;
        auto source = eng::Graphics::createTexture(atlasPicture());
        std::vector<eng::Texture> frames;
        // The vector is filled before the images take addresses of its elements, as later growth
        // would move them. It is also declared before the tree and so outlives it.
        for (int i = 0; i < COLUMNS * COLUMNS; ++i)
            frames.emplace_back(source.get(),
                                eng::Rect{float(i % COLUMNS * CELL), float(i / COLUMNS * CELL), CELL, CELL});
        eng::Container tree;
        for (const Sprite& s : list) {
            auto* img = tree.addChild(std::make_unique<eng::Image>(&frames[size_t(s.frame)]));
            img->setPosition(s.x, s.y);
            img->setRotation(s.rotation);
            // 4 / 64 shrinks a cell to the same 4 px that copyEx draws.
            img->setScale(4.f / CELL);
            img->setAlpha(s.alpha);
        }
        eng::Renderer& renderer = app->renderer();
        ours = nanosPerSprite(sdl, [&] {
            // The difference counts this render's calls alone, whatever the counter held before;
            // the last round's value is the one printed.
            int before = renderer.drawCallsThisFrame();
            renderer.render(tree, eng::Matrix());
            calls = renderer.drawCallsThisFrame() - before;
        });
        sdlBatched = copyEx(sdl, source->sdlTexture(), list);
    }
    {
        // A renderer of our own with SDL's batching left off (its default when a driver is chosen).
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // SDL reads both hints when a renderer is created, so they must be set before
        // SDL_CreateRenderer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
        SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 480, 800, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        // Without a window or a renderer the measurement is skipped and sdlUnbatched keeps its 0.
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (r) {
            eng::Bitmap pixels = atlasPicture();
            SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 pixels.width(), pixels.height());
            SDL_UpdateTexture(tex, nullptr, pixels.data(), pixels.pitch());
            // The per-sprite alpha only shows with blending on.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            sdlUnbatched = copyEx(r, tex, list);
            // The texture goes first, since destroying a renderer also frees the textures made
            // with it.
            SDL_DestroyTexture(tex);
            SDL_DestroyRenderer(r);
        }
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::printf("RendererBench: CPU cost of submitting one of %d tiny sprites, renderer '%s'\n", SPRITES,
                driver.c_str());
    std::printf("  our batcher (RenderSupport):          %7.1f ns/sprite (%d draw call(s) per frame)\n", ours,
                calls);
    // A ratio above 1 means that SDL's path costs more per sprite than the batcher.
    std::printf("  SDL_RenderCopyEx, SDL batching on:    %7.1f ns/sprite (%.2f x ours)\n", sdlBatched,
                sdlBatched / ours);
    std::printf("  SDL_RenderCopyEx, SDL batching off:   %7.1f ns/sprite (%.2f x ours)\n", sdlUnbatched,
                sdlUnbatched / ours);
    return 0;
}
