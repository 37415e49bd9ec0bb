// Draw calls and frame cost of the breading station's two emitters (the flour pouring from the bag and
// the crumbs puffing up at a tap), each on its own and together, against one full-screen textured quad
// drawn in the same run. Every emitter should cost one draw call however many particles live.
// Reports; never asserts.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/app/Assets.h"

namespace {
constexpr int FRAMES = 200;

void finish(SDL_Renderer* r) {
    std::uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

struct Result {
    double ms = 0;
    int drawCalls = 0;
};

// Renders the stage FRAMES times (the particles move a frame each time) and answers the mean cost and
// the draw calls of the last frame.
Result measure(eng::Application& app, SDL_Renderer* sdl) {
    eng::Renderer& renderer = app.renderer();
    eng::Matrix stretch(app.scaleX(), 0, 0, app.scaleY(), 0, 0);
    Result r;
    auto frame = [&] {
        eng::Juggler::main().advance(1.0 / 60);
        renderer.beginFrame();
        renderer.render(app.stage(), stretch);
        r.drawCalls = renderer.drawCallsThisFrame();
        renderer.present();
        finish(sdl);
    };
    for (int i = 0; i < 10; ++i) frame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; ++i) frame();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    r.ms = spent.count() / FRAMES;
    return r;
}

eng::ParticleSystem* emitter(eng::Application& app, const std::string& config, const std::string& picture,
                             float x, float y) {
    auto ps = std::make_unique<eng::ParticleSystem>(eng::ParticleConfig::fromAsset(config),
                                                    Assets::getTexture(picture));
    ps->setEmitterPosition(x, y);
    auto* raw = app.stage().addChild(std::move(ps));
    eng::Juggler::main().add(raw);
    return raw;
}
}  // namespace

int main() {
    eng::AppOptions options;
    options.headless = true;
    std::unique_ptr<eng::Application> app;
    try {
        app = std::make_unique<eng::Application>(options);
    } catch (const std::exception& e) {
        std::printf("ParticleBench: no renderer (%s)\n", e.what());
        return 0;
    }
    SDL_Renderer* sdl = app->renderer().sdlRenderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    std::printf("ParticleBench: %d frames per case, renderer '%s'\n", FRAMES, info.name);

    Result empty = measure(*app, sdl);
    // The fill-rate floor: one picture stretched over the whole stage.
    auto* floor = app->stage().addChild(std::make_unique<eng::Image>(Assets::getTexture("ParticleImg0")));
    floor->setSize(480, 800);
    Result quad = measure(*app, sdl);
    app->stage().removeChild(floor);

    eng::ParticleSystem* flour = emitter(*app, "ParticleConfig0", "ParticleImg0", 254, 220);
    flour->start();  // emits without end here, so the count stays at its busiest
    Result flourOnly = measure(*app, sdl);
    const int flourParticles = flour->numParticles();
    flour->setVisible(false);

    eng::ParticleSystem* crumbs = emitter(*app, "ParticleConfig1", "ParticleImg1", 240, 450);
    crumbs->start();
    Result crumbsOnly = measure(*app, sdl);
    const int crumbParticles = crumbs->numParticles();

    flour->setVisible(true);
    Result both = measure(*app, sdl);

    std::printf("  empty stage:                 %7.3f ms/frame, %d draw call(s)\n", empty.ms,
                empty.drawCalls);
    std::printf("  one full-screen quad:        %7.3f ms/frame, %d draw call(s)\n", quad.ms, quad.drawCalls);
    std::printf("  flour  (%3d particles):      %7.3f ms/frame, %d draw call(s) for the emitter\n",
                flourParticles, flourOnly.ms, flourOnly.drawCalls - empty.drawCalls);
    std::printf("  crumbs (%3d particles):      %7.3f ms/frame, %d draw call(s) for the emitter\n",
                crumbParticles, crumbsOnly.ms, crumbsOnly.drawCalls - empty.drawCalls);
    std::printf("  both emitters:               %7.3f ms/frame, %d draw call(s) for the two\n", both.ms,
                both.drawCalls - empty.drawCalls);
    std::printf("  both / full-screen quad:     %7.2fx\n", both.ms / quad.ms);
    return 0;
}
