// What a frame of the game costs on this machine, against the floor of one full-screen textured quad
// drawn by the same renderer in the same run; and how fast headless runs go (game seconds per wall
// second, drawing only on demand). Reports; never asserts.
//   FrameBench                       the title, scenes 0 and 1 and the ending, 240 frames each
//   FrameBench --stations [--size WxH] [--every N] [--runs N] [--compare] [--no-service] [--pixels]
//                                    every station played by the autoplay, the web service embedded as the
//                                    program runs it: its busiest frame and its fill, the median of N runs;
//                                    --compare also plays each run as the benchmark did before (no web
//                                    service, every picture blended); --pixels counts the pixels that
//                                    drawing opaque pictures unblended changes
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
#include "engine/render/RenderSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureSource.h"
#include "game/app/Game.h"
#include "game/app/GameApp.h"
#include "game/app/Main.h"
#include "game/screens/InGame.h"
#include "service/ServiceServer.h"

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

// One station played by the autoplay from its scene's first frame until the kitchen moves on (at most
// `seconds` of game time); at every `every`-th frame the scene as it is is drawn (five times, waited for
// on the GPU, the median taken), as the game draws it, each draw followed by one of the floor (one
// opaque full-screen picture), so that the moment's cost is taken against the floor of that moment (the
// machine's load moves within a station). With --compare every run plays the station twice
// in turn, as before and as now, so that both see about the same load. The play is the same in every run
// (seed 1, the autoplay), so sample k of every run is the same moment: the busiest frame is the moment
// whose lowest time over the runs stands highest against the lowest floor of that moment, which a stall
// in one run does not make.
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

// The game's web service embedded on loopback, as the program starts it: without it the game meets a
// phone without a network and shows its message over every station.
std::unique_ptr<svc::ServiceServer> startService() {
    std::string error;
    auto server = svc::ServiceServer::startEmbedded("/tmp/crumbelo-frame-bench/service", &error);
    if (!server) std::fprintf(stderr, "FrameBench: the web service did not start: %s\n", error.c_str());
    return server;
}

// How a station is played and drawn: as the game runs now (the web service embedded, opaque pictures
// drawn without blending), or as the benchmark ran before (no service: the network's message over the
// station; every picture blended), for --compare.
struct Way {
    bool service;
    bool unblended;
};

// Pixels of two frames that differ, and by how many levels at most.
struct Difference {
    long pixels = 0;
    int levels = 0;
};

Difference difference(const eng::Bitmap& a, const eng::Bitmap& b) {
    Difference d;
    const auto &pa = a.pixels(), &pb = b.pixels();
    if (pa.size() != pb.size()) return {long(pa.size() / 4), 255};
    for (size_t i = 0; i + 3 < pa.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(pa[i + c]) - int(pb[i + c])));
        if (most > 0) ++d.pixels, d.levels = std::max(d.levels, most);
    }
    return d;
}

int stations(int width, int height, int every, int runs, bool compare, bool service, bool pixels) {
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
    // ways[0] is the one reported alone; with --compare ways[1] is played before it in every run.
    const Way ways[2] = {{service, true}, {false, false}};
    const int modes = compare ? 2 : 1;
    std::unique_ptr<svc::ServiceServer> server = service ? startService() : nullptr;
    if (service && !server) return 1;
    std::printf(
        "FrameBench --stations: %dx%d window, the scene drawn at every %d. frame, up to %.0f s of each "
        "station, %d run(s), %s%s; load average %.1f\n",
        width, height, every, SECONDS, runs, service ? "web service embedded" : "no web service",
        compare ? "; before (no web service, every picture blended) -> now, played in turn" : "",
        loadAverage());
    std::printf("  %-22s %15s %15s %13s %13s %15s %13s %9s %7s %11s %5s\n", "station", "floor ms",
                "busiest ms", "x floor", "mean x floor", "fill (screens)", "fill max", "calls/tex", "hidden",
                "worst 1 run", "load");
    const char* only = std::getenv("FRAMEBENCH_SCENE");  // one station by its scene number
    for (const StationRow& row : rows) {
        if (only && std::atoi(only) != row.scene) continue;
        struct Figures {
            std::vector<std::vector<double>> ms, floor;  // [sample][run]: the moment's ms and its floor's
            std::vector<double> floors, fill;            // fill: per sample of the first run, screens
            std::vector<int> calls, textures, hidden;
            double worst = 0;
        } fig[2];
        const double loadBefore = loadAverage();
        struct {
            long pixels = 0;
            int levels = 0, frames = 0, of = 0;
        } changed;
        for (int run = 0; run < runs; ++run) {
            for (int mode = modes - 1; mode >= 0; --mode) {
                const Way& way = ways[mode];
                Figures& f = fig[mode];
                eng::RenderSupport::setOpaqueUnblended(way.unblended);
                GameApp::resetSingletons();
                GameOptions o;
                o.app.headless = true;
                o.app.width = width;
                o.app.height = height;
                o.storage = "/tmp/crumbelo-frame-bench";
                o.seed = 1;
                o.scene = row.scene;
                o.autoplay = true;
                if (way.service && server) o.service = server->baseUrl();
                auto game = std::make_unique<GameApp>(o);
                eng::Application& app = game->app();
                // The floor, drawn at every moment right after the scene, so both see the same load.
                auto picture = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x806040FF));
                eng::Image quad(picture->fullTexture());
                auto scene = [&] {
                    Game* g = game->main().root();
                    return g && g->inGame() ? g->inGame()->cScene() : -1;
                };
                auto drawNow = [&](eng::Bitmap* shot = nullptr) {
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
                    if (shot) *shot = r.capture();
                    r.present();
                };
                const auto frames = static_cast<long>(SECONDS * 60);
                size_t k = 0;
                for (long i = 0; i < frames; ++i) {
                    if (i > 30 && scene() != row.scene) break;  // the kitchen moved on
                    app.step();
                    if (i % every != 0) continue;
                    app.graphics().finish();
                    if (pixels && mode == 0 && run == 0) {
                        // The moment drawn with every picture blended and as now: which pixels differ.
                        eng::Bitmap blended, now;
                        eng::RenderSupport::setOpaqueUnblended(false);
                        drawNow(&blended);
                        eng::RenderSupport::setOpaqueUnblended(way.unblended);
                        drawNow(&now);
                        const Difference d = difference(blended, now);
                        changed.pixels += d.pixels, changed.levels = std::max(changed.levels, d.levels);
                        if (d.pixels > 0) ++changed.frames;
                        ++changed.of;
                    }
                    double t[5], q[5];
                    double fill = 0;
                    int calls = 0, textures = 0, hidden = 0;
                    for (int j = 0; j < 5; ++j) {
                        auto start = Clock::now();
                        drawNow();
                        app.graphics().finish();
                        auto mid = Clock::now();
                        eng::Renderer& r = app.renderer();
                        fill = r.lastFrameFillAfter() / screen, calls = r.lastFrameDrawCalls();
                        textures = r.lastFrameTextures(), hidden = r.lastFrameHidden();
                        r.beginFrame();
                        r.render(quad, app.view().stageMatrix());
                        r.present();
                        app.graphics().finish();
                        t[j] = std::chrono::duration<double, std::milli>(mid - start).count();
                        q[j] = std::chrono::duration<double, std::milli>(Clock::now() - mid).count();
                    }
                    std::sort(t, t + 5), std::sort(q, q + 5);
                    if (f.ms.size() <= k) f.ms.resize(k + 1), f.floor.resize(k + 1);
                    f.ms[k].push_back(t[2]);
                    f.floor[k].push_back(q[2]);
                    f.floors.push_back(q[2]);
                    f.worst = std::max(f.worst, t[2]);
                    if (run == 0) {
                        f.fill.push_back(fill);
                        f.calls.push_back(calls);
                        f.textures.push_back(textures);
                        f.hidden.push_back(hidden);
                        if (trace)
                            std::printf(
                                "    %s frame %ld: %.2f ms, fill %.2f screens, %d hidden, %d calls, "
                                "%d textures\n",
                                mode ? "before" : "now", i, t[2], f.fill.back(), f.hidden.back(),
                                f.calls.back(), f.textures.back());
                    }
                    ++k;
                }
            }
        }
        eng::RenderSupport::setOpaqueUnblended(true);
        // Per way: the busiest moment (by its cost against the floor of the moment), the mean of those, and
        // that moment's time, fill, calls and textures.
        struct Row {
            double floor = 0, busiest = 0, times = 0, mean = 0, fill = 0, fillMax = 0;
            int calls = 0, textures = 0, hidden = 0;
        } out[2];
        for (int mode = 0; mode < modes; ++mode) {
            const Figures& f = fig[mode];
            Row& o = out[mode];
            o.floor = median(f.floors);
            size_t at = 0;
            double most = 0;
            // A moment's cost: the lowest of the runs, the frame's and the floor's apart (the machine's
            // stalls only ever add to a time).
            for (size_t k = 0; k < f.ms.size(); ++k) {
                const double ms = *std::min_element(f.ms[k].begin(), f.ms[k].end());
                const double x = ms / *std::min_element(f.floor[k].begin(), f.floor[k].end());
                o.mean += x / double(f.ms.size());
                if (x > most) most = x, at = k, o.busiest = ms;
            }
            o.times = most;
            for (double v : f.fill) o.fillMax = std::max(o.fillMax, v);
            for (int h : f.hidden) o.hidden = std::max(o.hidden, h);
            if (at < f.fill.size()) o.fill = f.fill[at], o.calls = f.calls[at], o.textures = f.textures[at];
        }
        char fl[32], b[32], x[32], mx[32], fi[32], fm[32];
        auto pair = [&](char* s, size_t n, double now, double before) {
            if (compare)
                std::snprintf(s, n, "%.2f -> %.2f", before, now);
            else
                std::snprintf(s, n, "%.2f", now);
        };
        pair(fl, sizeof fl, out[0].floor, out[1].floor);
        pair(b, sizeof b, out[0].busiest, out[1].busiest);
        pair(x, sizeof x, out[0].times, out[1].times);
        pair(mx, sizeof mx, out[0].mean, out[1].mean);
        pair(fi, sizeof fi, out[0].fill, out[1].fill);
        pair(fm, sizeof fm, out[0].fillMax, out[1].fillMax);
        std::printf("  %-22s %15s %15s %13s %13s %15s %13s %5d / %-3d %7d %11.2f %5.1f\n", row.name, fl, b, x,
                    mx, fi, fm, out[0].calls, out[0].textures, out[0].hidden,
                    std::max(fig[0].worst, fig[1].worst), (loadBefore + loadAverage()) / 2);
        if (pixels)
            std::printf("  %-22s blended -> as now: %ld pixels differ in %d of %d frames, by at most %d\n",
                        "", changed.pixels, changed.frames, changed.of, changed.levels);
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    int width = 480, height = 800, every = 6, runs = 1;
    bool byStation = false, compare = false, service = true, pixels = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stations") == 0) byStation = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (i + 1 < argc && std::strcmp(argv[i], "--every") == 0) every = std::max(1, std::atoi(argv[i + 1]));
        if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--compare") == 0) compare = true;
        if (std::strcmp(argv[i], "--no-service") == 0) service = false;
        if (std::strcmp(argv[i], "--pixels") == 0) pixels = true;
    }
    if (byStation) return stations(width, height, every, runs, compare, service, pixels);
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
