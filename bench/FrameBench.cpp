// What a frame of the game costs on this machine, against the floor of one full-screen textured quad
// drawn by the same renderer in the same run; and how fast headless runs go (game seconds per wall
// second, drawing only on demand). Reports; never asserts.
//   FrameBench                       the title, scenes 0 and 1 and the ending, 240 frames each
//   FrameBench --stations [--size WxH] [--every N] [--runs N] [--compare]
//                                    every station played by the autoplay: its busiest frame and its fill,
//                                    the median of N runs; --compare also draws each moment whole
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Graphics.h"
#include "engine/render/OcclusionCuller.h"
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
// on the GPU, the median taken), with what opaque pictures hide left out and, with --compare, also
// drawn whole, the two interleaved so that both see the same load. The play is the same in every run
// (seed 1, the autoplay), so sample k of every run is the same moment: the busiest frame is the moment
// whose median over the runs took longest, which a stall of the machine in one run does not make.
struct StationRow {
    const char* name;
    int scene;
};

namespace {
double loadAverage() {
    double one = -1;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1) one = -1;
        std::fclose(f);
    }
    return one;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
}  // namespace

int stations(int width, int height, int every, int runs, bool compare) {
    const StationRow rows[] = {
        {"cutting (scene 1)", 1},   {"batter (scene 2)", 2},      {"mixing (scene 3)", 3},
        {"frying (scene 5)", 5},    {"salad bowl (scene 7)", 7},  {"potato fry (scene 9)", 9},
        {"peeling (scene 17)", 17}, {"curry pot (scene 18)", 18}, {"salad bowl (scene 27)", 27},
        {"plating (scene 10)", 10}, {"ending (scene 11)", 11},
    };
    constexpr double SECONDS = 20;
    const bool trace = std::getenv("FRAMEBENCH_TRACE") != nullptr;  // every sample, to see where the cost is
    eng::OcclusionCuller::setMeasureFill(true);
    const double screen = double(width) * double(height);
    std::printf(
        "FrameBench --stations: %dx%d window, the scene drawn at every %d. frame, up to %.0f s of each "
        "station, %d run(s)%s; load average %.1f\n",
        width, height, every, SECONDS, runs, compare ? ", whole (off) and culled (on) interleaved" : "",
        loadAverage());
    std::printf("  %-22s %8s %15s %13s %13s %15s %11s %9s %7s %11s %5s\n", "station", "floor ms",
                "busiest ms", "x floor", "mean x floor", "fill (screens)", "fill max", "calls/tex", "hidden",
                "worst 1 run", "load");
    const char* only = std::getenv("FRAMEBENCH_SCENE");  // one station by its scene number
    for (const StationRow& row : rows) {
        if (only && std::atoi(only) != row.scene) continue;
        const int modes = compare ? 2 : 1;
        // ms[mode][sample][run]
        std::vector<std::vector<std::vector<double>>> ms(static_cast<size_t>(modes));
        std::vector<double> floors;
        std::vector<double> fill[2];  // per sample, without / with culling
        std::vector<int> calls, textures, hidden;
        double worstSingle = 0;
        const double loadBefore = loadAverage();
        for (int run = 0; run < runs; ++run) {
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
            floors.push_back(floorMillis(app));
            auto scene = [&] {
                Game* g = game->main().root();
                return g && g->inGame() ? g->inGame()->cScene() : -1;
            };
            auto drawNow = [&] {
                eng::Renderer& r = app.renderer();
                const eng::StageView& view = app.view();
                const eng::Rect& area = view.area();
                r.beginFrame(app.stage().backgroundColor());
                r.setDrawnLast(&app.classicStage(), eng::Matrix(1, 0, 0, 1, area.x, area.y));
                if (view.letterboxed()) {
                    r.render(app.backdrop(), eng::Matrix());
                    r.render(app.stage(), view.stageMatrix(), area);
                } else {
                    r.render(app.stage(), view.stageMatrix());
                }
                r.render(app.classicStage(), eng::Matrix(1, 0, 0, 1, area.x, area.y));
                r.present();
            };
            const auto frames = static_cast<long>(SECONDS * 60);
            size_t k = 0;
            for (long i = 0; i < frames; ++i) {
                if (i > 30 && scene() != row.scene) break;  // the kitchen moved on
                app.step();
                if (i % every != 0) continue;
                app.graphics().finish();
                for (int mode = modes - 1; mode >= 0; --mode) {
                    // mode 0: as the game draws (culled); mode 1: drawn whole
                    eng::OcclusionCuller::setEnabled(mode == 0);
                    double t[5];
                    for (double& m : t) {
                        auto start = Clock::now();
                        drawNow();
                        app.graphics().finish();
                        m = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    }
                    std::sort(t, t + 5);
                    auto& samples = ms[size_t(mode)];
                    if (samples.size() <= k) samples.resize(k + 1);
                    samples[k].push_back(t[2]);
                    worstSingle = std::max(worstSingle, t[2]);
                    if (run == 0 && mode == 0) {
                        const eng::Renderer& r = app.renderer();
                        fill[0].push_back(r.lastFrameFillBefore() / screen);
                        fill[1].push_back(r.lastFrameFillAfter() / screen);
                        calls.push_back(r.lastFrameDrawCalls());
                        textures.push_back(r.lastFrameTextures());
                        hidden.push_back(r.lastFrameHidden());
                    }
                }
                eng::OcclusionCuller::setEnabled(true);
                if (trace && run == 0)
                    std::printf(
                        "    frame %ld: %.2f ms, fill %.2f -> %.2f screens, %d hidden, %d calls, %d "
                        "textures\n",
                        i, ms[0][k].back(), fill[0][k], fill[1][k], hidden[k], calls[k], textures[k]);
                ++k;
            }
        }
        const double floor = median(floors);
        // Per mode: the busiest moment (by its median over the runs) and the mean of the medians.
        double busiest[2] = {0, 0}, mean[2] = {0, 0};
        size_t at = 0;
        for (int mode = 0; mode < modes; ++mode) {
            const auto& samples = ms[size_t(mode)];
            for (size_t k = 0; k < samples.size(); ++k) {
                const double m = median(samples[k]);
                mean[mode] += m / double(samples.size());
                if (m > busiest[mode]) {
                    busiest[mode] = m;
                    if (mode == 0) at = k;
                }
            }
        }
        double fillMax[2] = {0, 0};
        for (int f = 0; f < 2; ++f)
            for (double v : fill[f]) fillMax[f] = std::max(fillMax[f], v);
        int hiddenMax = 0;
        for (int h : hidden) hiddenMax = std::max(hiddenMax, h);
        char b[32], x[32], mx[32], fl[32], fm[32];
        if (compare) {
            std::snprintf(b, sizeof b, "%.2f -> %.2f", busiest[1], busiest[0]);
            std::snprintf(x, sizeof x, "%.2f -> %.2f", busiest[1] / floor, busiest[0] / floor);
            std::snprintf(mx, sizeof mx, "%.2f -> %.2f", mean[1] / floor, mean[0] / floor);
        } else {
            std::snprintf(b, sizeof b, "%.2f", busiest[0]);
            std::snprintf(x, sizeof x, "%.2f", busiest[0] / floor);
            std::snprintf(mx, sizeof mx, "%.2f", mean[0] / floor);
        }
        const bool any = !fill[0].empty();
        std::snprintf(fl, sizeof fl, "%.2f -> %.2f", any ? fill[0][at] : 0.0, any ? fill[1][at] : 0.0);
        std::snprintf(fm, sizeof fm, "%.2f -> %.2f", fillMax[0], fillMax[1]);
        std::printf("  %-22s %8.2f %15s %13s %13s %15s %11s %5d / %-3d %7d %11.2f %5.1f\n", row.name, floor,
                    b, x, mx, fl, fm, any ? calls[at] : 0, any ? textures[at] : 0, hiddenMax, worstSingle,
                    (loadBefore + loadAverage()) / 2);
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    int width = 480, height = 800, every = 6, runs = 1;
    bool byStation = false, compare = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stations") == 0) byStation = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (i + 1 < argc && std::strcmp(argv[i], "--every") == 0) every = std::max(1, std::atoi(argv[i + 1]));
        if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--compare") == 0) compare = true;
    }
    if (byStation) return stations(width, height, every, runs, compare);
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
