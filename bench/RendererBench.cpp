// Frame cost of the batched renderer against one SDL_RenderCopyEx per picture, on the same scene of 300
// images from one atlas, measured in the same run on the offscreen GL renderer. Reports; never asserts.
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

namespace {
constexpr int IMAGES = 300, FRAMES = 300, CELL = 64, COLUMNS = 8;

// An atlas picture of 8 x 8 coloured cells with soft edges (so blending does real work).
eng::Bitmap atlasPicture() {
    eng::Bitmap b(CELL * COLUMNS, CELL * COLUMNS);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            int cx = x % CELL - CELL / 2, cy = y % CELL - CELL / 2;
            float d = std::sqrt(float(cx * cx + cy * cy)) / (CELL / 2);
            auto a = static_cast<std::uint32_t>(d < 1 ? (1 - d) * 255 : 0);
            std::uint32_t r = (x / CELL) * 32, g = (y / CELL) * 32;
            b.setPixel(x, y, (r << 24) | (g << 16) | (0x80u << 8) | a);
        }
    return b;
}

// Waits until the GPU has finished the frame, so both paths are timed to completion.
void finish(SDL_Renderer* r) {
    std::uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

template <class F>
double millisPerFrame(SDL_Renderer* r, F&& frame) {
    for (int i = 0; i < 20; ++i) frame();  // warm-up
    finish(r);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; ++i) {
        frame();
        finish(r);
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / FRAMES;
}
}  // namespace

int main() {
    eng::AppOptions options;
    options.headless = true;
    std::unique_ptr<eng::Application> app;
    try {
        app = std::make_unique<eng::Application>(options);
    } catch (const std::exception& e) {
        std::printf("RendererBench: no renderer (%s)\n", e.what());
        return 0;
    }
    SDL_Renderer* sdl = app->renderer().sdlRenderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);

    auto source = eng::Graphics::createTexture(atlasPicture());
    std::vector<eng::Texture> frames;
    for (int i = 0; i < COLUMNS * COLUMNS; ++i)
        frames.emplace_back(source.get(),
                            eng::Rect{float(i % COLUMNS * CELL), float(i / COLUMNS * CELL), CELL, CELL});
    std::vector<eng::Image*> images;
    for (int i = 0; i < IMAGES; ++i) {
        auto* img = app->stage().addChild(std::make_unique<eng::Image>(&frames[size_t(i) % frames.size()]));
        img->setPivot(CELL / 2, CELL / 2);
        img->setPosition(float((i * 37) % 480), float((i * 53) % 800));
        img->setRotation(float(i * 7 % 360));
        img->setScale(0.6f + float(i % 5) * 0.2f);
        img->setAlpha(0.5f + float(i % 6) * 0.1f);
        images.push_back(img);
    }

    eng::Renderer& renderer = app->renderer();
    eng::Matrix stretch(app->scaleX(), 0, 0, app->scaleY(), 0, 0);
    SDL_Texture* tex = source->sdlTexture();
    std::printf("RendererBench: %d images of one atlas, %d frames each, renderer '%s'\n", IMAGES, FRAMES,
                info.name);

    // Two scenes: pictures at game size (the software rasteriser's fill cost weighs in) and tiny ones
    // (what is left is the cost of submitting the draws).
    for (float sizeFactor : {1.f, 0.1f}) {
        for (size_t i = 0; i < images.size(); ++i)
            images[i]->setScale((0.6f + float(i % 5) * 0.2f) * sizeFactor);
        int batchedCalls = 0;
        double batched = millisPerFrame(sdl, [&] {
            renderer.beginFrame();
            renderer.render(app->stage(), stretch);
            batchedCalls = renderer.drawCallsThisFrame();
            renderer.present();
        });
        // flushEach: every copy leaves as its own GL draw (SDL's queue would otherwise merge them itself).
        auto perImage = [&](bool flushEach) {
            return millisPerFrame(sdl, [&] {
                SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
                SDL_RenderClear(sdl);
                for (eng::Image* img : images) {
                    const eng::Rect& reg = img->texture()->region();
                    SDL_Rect src{int(reg.x), int(reg.y), int(reg.width), int(reg.height)};
                    float w = CELL * img->scaleX() * app->scaleX(), h = CELL * img->scaleY() * app->scaleY();
                    SDL_FRect dst{img->x() * app->scaleX() - w / 2, img->y() * app->scaleY() - h / 2, w, h};
                    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(img->alpha() * 255));
                    SDL_RenderCopyExF(sdl, tex, &src, &dst, img->rotation(), nullptr, SDL_FLIP_NONE);
                    if (flushEach) SDL_RenderFlush(sdl);
                }
                SDL_SetTextureAlphaMod(tex, 255);
                SDL_RenderPresent(sdl);
            });
        };
        double perSprite = perImage(false), perDraw = perImage(true);
        std::printf(" scene with pictures at %.0f%% of game size:\n", sizeFactor * 100);
        std::printf("  batched (SDL_RenderGeometry):     %8.3f ms/frame, %d draw call(s) per frame\n",
                    batched, batchedCalls);
        std::printf("  one SDL_RenderCopyEx per image:   %8.3f ms/frame, %d draw calls per frame\n",
                    perSprite, IMAGES);
        std::printf("  the same, each flushed to its own GL draw: %8.3f ms/frame\n", perDraw);
        std::printf(
            "  ratio per-image / batched:        %8.2fx (SDL queue merging), %.2fx (one GL draw each)\n",
            perSprite / batched, perDraw / batched);
    }
    return 0;
}
