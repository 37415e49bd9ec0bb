// What a frame of the game costs on this machine, against the floor of one full-screen textured quad
// drawn by the same renderer in the same run; and how fast headless runs go (game seconds per wall
// second, drawing only on demand). Reports; never asserts.
//   FrameBench                       the title, scenes 0 and 1 and the ending, 240 frames each
//   FrameBench --stations [--size WxH] [--every N]
//                                    every station played by the autoplay: its busiest frame
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureSource.h"
#include "game/app/Game.h"
#include "game/app/GameApp.h"
#include "game/app/Main.h"
#include "game/screens/InGame.h"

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

// Milliseconds of one full-screen opaque picture drawn by the app's renderer (the floor).
double floorMillis(eng::Application& app) {
    auto picture = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x806040FF));
    eng::Image quad(picture->fullTexture());
    eng::Renderer& r = app.renderer();
    return millisPerFrame(app, [&] {
        r.beginFrame();
        r.render(quad, app.view().stageMatrix());
        r.present();
    });
}

// One station played by the autoplay from its scene's first frame until the kitchen moves on (at most
// `seconds` of game time); at every `every`-th frame the scene as it is is drawn (five times, waited for
// on the GPU, the median taken). The busiest frame is the moment whose drawing took longest.
struct StationRow {
    const char* name;
    int scene;
};

int stations(int width, int height, int every) {
    const StationRow rows[] = {
        {"cutting (scene 1)", 1},   {"batter (scene 2)", 2},      {"mixing (scene 3)", 3},
        {"frying (scene 5)", 5},    {"salad bowl (scene 7)", 7},  {"potato fry (scene 9)", 9},
        {"peeling (scene 17)", 17}, {"curry pot (scene 18)", 18}, {"salad bowl (scene 27)", 27},
        {"plating (scene 10)", 10}, {"ending (scene 11)", 11},
    };
    constexpr double SECONDS = 20;
    const bool trace = std::getenv("FRAMEBENCH_TRACE") != nullptr;  // every sample, to see where the cost is
    std::printf(
        "FrameBench --stations: %dx%d window, the scene drawn at every %d. frame, up to %.0f s of "
        "each station\n",
        width, height, every, SECONDS);
    std::printf("  %-22s %8s %9s %8s %8s %11s %11s %7s\n", "station", "floor ms", "mean ms", "worst ms",
                "x floor", "calls/tex", "max over", "frames");
    const char* only = std::getenv("FRAMEBENCH_SCENE");  // one station by its scene number
    for (const StationRow& row : rows) {
        if (only && std::atoi(only) != row.scene) continue;
        GameApp::resetSingletons();
        GameOptions o;
        o.app.headless = true;
        o.app.width = width;
        o.app.height = height;
        o.storage = "/tmp/crumbelo-frame-bench";
        o.seed = 1;
        o.scene = row.scene;
        o.autoplay = true;
        auto game = std::make_unique<GameApp>(o);
        eng::Application& app = game->app();
        const double floor = floorMillis(app);
        auto scene = [&] {
            Game* g = game->main().root();
            return g && g->inGame() ? g->inGame()->cScene() : -1;
        };
        // What the frame of this moment costs to draw: the same state drawn five times, the median (a
        // busy machine's hiccups fall outside it).
        auto drawNow = [&] {
            eng::Renderer& r = app.renderer();
            const eng::StageView& view = app.view();
            const eng::Rect& area = view.area();
            r.beginFrame(app.stage().backgroundColor());
            if (view.letterboxed()) {
                r.render(app.backdrop(), eng::Matrix());
                r.render(app.stage(), view.stageMatrix(), area);
            } else {
                r.render(app.stage(), view.stageMatrix());
            }
            r.render(app.classicStage(), eng::Matrix(1, 0, 0, 1, area.x, area.y));
            r.present();
        };
        double total = 0, worst = 0;
        int drawn = 0, worstCalls = 0, worstTextures = 0, maxOver = -99;
        const auto frames = static_cast<long>(SECONDS * 60);
        for (long i = 0; i < frames; ++i) {
            if (i > 30 && scene() != row.scene) break;  // the kitchen moved on
            app.step();
            if (i % every != 0) continue;
            app.graphics().finish();
            double ms[5];
            for (double& m : ms) {
                auto start = Clock::now();
                drawNow();
                app.graphics().finish();
                m = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            std::sort(ms, ms + 5);
            const int calls = app.renderer().lastFrameDrawCalls(),
                      textures = app.renderer().lastFrameTextures();
            total += ms[2], ++drawn;
            if (trace)
                std::printf("    frame %ld: %.2f ms, %d calls, %d textures\n", i, ms[2], calls, textures);
            maxOver = std::max(maxOver, calls - textures);
            if (ms[2] > worst) worst = ms[2], worstCalls = calls, worstTextures = textures;
        }
        std::printf("  %-22s %8.2f %9.2f %8.2f %8.2f %6d / %-3d %11d %7d\n", row.name, floor,
                    drawn ? total / drawn : 0.0, worst, worst / floor, worstCalls, worstTextures, maxOver,
                    drawn);
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    int width = 480, height = 800, every = 6;
    bool byStation = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stations") == 0) byStation = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (i + 1 < argc && std::strcmp(argv[i], "--every") == 0) every = std::max(1, std::atoi(argv[i + 1]));
    }
    if (byStation) return stations(width, height, every);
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
