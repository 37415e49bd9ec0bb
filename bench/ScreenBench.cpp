// The pictures drawn at twice the stage's resolution against the scale-1 set on a large screen: what a
// frame costs and the peak memory of the process. Every configuration runs in a process of its own (the
// peak is the process's), so without arguments the benchmark starts itself once per configuration.
// Reports; never asserts.
//   ScreenBench                       both scales at 1080 x 1920, headless
//   ScreenBench --window              the same in a window (real clock; SDL_VIDEODRIVER=offscreen)
//   ScreenBench --scale N --size WxH [--window]  one configuration
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/app/GameApp.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int FRAMES = 120;

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The texture memory this process's software rasteriser holds for the game's pictures (on a phone or a
// desktop GPU it lives on the graphics card instead), from the kept sources' sizes.
double pictureMegabytes(eng::Application& app) {
    return double(app.graphics().uploadedBytes()) / (1024.0 * 1024.0);
}

int runOne(int scale, int width, int height, bool window) {
    struct Scene {
        const char* name;
        std::optional<int> scene;
    };
    const Scene scenes[] = {{"title", std::nullopt}, {"scene 1", 1}, {"scene 12", 12}, {"scene 29", 29}};
    std::printf("  %dx art at %dx%d%s:", scale, width, height, window ? " in a window" : "");
    double mb = 0, sheets = 0;
    for (const Scene& s : scenes) {
        GameApp::resetSingletons();
        GameOptions o;
        o.app.headless = !window;
        o.app.width = width;
        o.app.height = height;
        o.app.contentScale = scale;
        o.storage = "/tmp/crumbelo-screen-bench";
        o.seed = 1;
        o.scene = s.scene;
        auto game = std::make_unique<GameApp>(o);
        eng::Application& app = game->app();
        app.runFor(s.scene ? 2.0 : 3.0);
        app.setDrawEveryFrame(true);
        for (int i = 0; i < 20; ++i) app.step();
        app.graphics().finish();
        auto start = Clock::now();
        for (int i = 0; i < FRAMES; ++i) {
            app.step();
            app.graphics().finish();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / FRAMES;
        if (pictureMegabytes(app) > mb) mb = pictureMegabytes(app);
        sheets = std::max(sheets, double(app.graphics().residentEvictableBytes()) / (1024.0 * 1024.0));
        std::printf("  %s %.2f ms (%d calls)", s.name, ms, app.renderer().lastFrameDrawCalls());
        std::fflush(stdout);
    }
    std::printf(
        "\n    peak RSS %.0f MB, of it textures in the software rasteriser at most %.0f MB (atlas sheets "
        "%.0f MB)\n",
        double(peakRssKb()) / 1024.0, mb, sheets);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    int scale = 0, width = 1080, height = 1920;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) window = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
        if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    }
    if (scale == 1 || scale == 2) return runOne(scale, width, height, window);
    std::printf("ScreenBench: %d frames each, drawn every frame and waited for; one process per line\n",
                FRAMES);
    std::fflush(stdout);  // before the runs write theirs
    for (int s : {1, 2}) {
        const std::string cmd = std::string("\"") + argv[0] + "\" --scale " + std::to_string(s) + " --size " +
                                std::to_string(width) + "x" + std::to_string(height) +
                                (window ? " --window" : "");
        if (std::system(cmd.c_str()) != 0) return 1;
    }
    return 0;
}
