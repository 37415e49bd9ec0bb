// Cold start to the first drawn frame of the title screen, and the memory the eight atlases take once
// loaded. Prints its measurements; asserts nothing.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/EventLog.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/GameApp.h"

namespace {

bool titleShown() {
    for (const auto& e : eng::EventLog::shared().entries("screen"))
        if (e.value("name", "") == "intro") return true;
    return false;
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    const int runs = 5;
    double best = 1e9, total = 0;
    for (int i = 0; i < runs; ++i) {
        GameApp::resetSingletons();
        GameOptions o;
        o.app.headless = true;
        o.storage = "/tmp/crumbelo-startup-bench";
        auto start = Clock::now();
        GameApp game(o);
        // The simulated clock runs as fast as the machine allows: this is the work of start-up, logo and
        // fade included, up to the frame that draws the title.
        while (!titleShown()) game.app().step();
        game.app().step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        best = std::min(best, ms);
        total += ms;
    }
    std::printf("cold start to the first title frame: best %.1f ms, mean %.1f ms over %d runs\n", best,
                total / runs, runs);

    GameApp::resetSingletons();
    GameOptions o;
    o.app.headless = true;
    o.storage = "/tmp/crumbelo-startup-bench";
    GameApp game(o);
    eng::TextureAtlas* atlases[] = {&Assets::getCommons(), &Assets::getAtlas(),     &Assets::getAtlas2(),
                                    &Assets::getAtlas3(),  &Assets::getAtlasIcon(), &Assets::getAtlasDeco(),
                                    &Assets::getBg(),      &Assets::getAdfree()};
    const char* names[] = {"Commons", "Game1", "Game2", "Game3", "GameIcon", "GameDeco", "Bg", "Adfree"};
    double totalMiB = 0;
    for (int i = 0; i < 8; ++i) {
        const eng::TextureSource* s = atlases[i]->source();
        double mib = s->width() * s->height() * 4.0 / (1024 * 1024);
        totalMiB += mib;
        std::printf(
            "  atlas %-9s %4d x %4d  %5zu frames  %6.2f MiB (decoded, kept for device loss) + the same on "
            "the GPU\n",
            names[i], s->width(), s->height(), atlases[i]->size(), mib);
    }
    std::printf("all atlases: %.2f MiB of pixels in memory, %.2f MiB with the GPU copies\n", totalMiB,
                totalMiB * 2);
    return 0;
}
