// What a frame of the game costs on this machine, against the floor of one full-screen textured quad
// drawn by the same renderer in the same run; and how fast headless runs go (game seconds per wall
// second, drawing only on demand). Reports; never asserts.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureSource.h"
#include "game/app/GameApp.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int FRAMES = 240;

// Recipe 0's last scene eaten up in five bites: the ending in its main mode (the plate, the buttons, the
// drawing layer and the canvas with nothing on them yet).
constexpr const char* ENDING_BITES =
    "1.000 touch 0 began 150 420\n1.050 touch 0 ended 150 420\n1.300 touch 0 began 200 445\n"
    "1.350 touch 0 ended 200 445\n1.600 touch 0 began 250 430\n1.650 touch 0 ended 250 430\n"
    "1.900 touch 0 began 300 415\n1.950 touch 0 ended 300 415\n2.200 touch 0 began 190 470\n"
    "2.250 touch 0 ended 190 470\n";

std::unique_ptr<GameApp> boot(std::optional<int> scene, bool ending) {
    GameApp::resetSingletons();
    GameOptions o;
    o.app.headless = true;
    o.storage = "/tmp/crumbelo-frame-bench";
    o.seed = 1;
    o.scene = scene;
    auto game = std::make_unique<GameApp>(o);
    if (ending) {
        game->app().setScript(eng::TouchScript::parse(ENDING_BITES));
        game->app().runFor(4.0);
    } else {
        game->app().runFor(scene ? 2.0 : 3.0);  // past the logo (title) or the scene's entrance
    }
    return game;
}

// Milliseconds per frame of `frame`, each waited for on the GPU.
template <class F>
double millisPerFrame(eng::Application& app, F&& frame) {
    for (int i = 0; i < 20; ++i) frame();
    app.graphics().finish();
    auto start = Clock::now();
    for (int i = 0; i < FRAMES; ++i) {
        frame();
        app.graphics().finish();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / FRAMES;
}
}  // namespace

int main() {
    struct Scene {
        const char* name;
        std::optional<int> scene;
        bool ending = false;
    };
    const Scene scenes[] = {{"title", std::nullopt}, {"scene 0", 0}, {"scene 1", 1}, {"ending", 11, true}};
    std::printf("FrameBench: %d frames each, drawn every frame and waited for (480 x 800 window)\n", FRAMES);
    for (const Scene& s : scenes) {
        auto game = boot(s.scene, s.ending);
        eng::Application& app = game->app();
        // The floor: one opaque full-screen picture, same renderer, same frame loop around it.
        auto picture = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x806040FF));
        eng::Image quad(picture->fullTexture());
        eng::Renderer& r = app.renderer();
        const double floor = millisPerFrame(app, [&] {
            r.beginFrame();
            r.render(quad, eng::Matrix(app.scaleX(), 0, 0, app.scaleY(), 0, 0));
            r.present();
        });
        app.setDrawEveryFrame(true);
        const double frame = millisPerFrame(app, [&] { app.step(); });
        std::printf(
            "  %-8s %7.3f ms/frame (%d draw calls, %d textures)  floor %6.3f ms  = %5.2f x the floor\n",
            s.name, frame, r.lastFrameDrawCalls(), r.lastFrameTextures(), floor, frame / floor);
        // Headless as the program runs it: drawn only when read.
        app.setDrawEveryFrame(false);
        const int frames = 60 * 60;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) app.step();
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("  %-8s headless: %7.0f game seconds per wall second (%d frames in %.3f s)\n", s.name,
                    frames / 60.0 / wall, frames, wall);
    }
    return 0;
}
