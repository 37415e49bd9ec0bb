// Cold start to the first drawn frame of the title screen, and what the atlas sheets take then. Every run
// is a process of its own (a cold start), so without arguments the benchmark starts itself once per run and
// prints each run and their median. Prints its measurements; asserts nothing.
//   StartupBench            7 runs at 480 x 800
//   StartupBench --size WxH --runs N
//   StartupBench --once     one run in this process (what the others start)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EventLog.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/GameApp.h"

namespace {

using Clock = std::chrono::steady_clock;

bool titleShown() {
    for (const auto& e : eng::EventLog::shared().entries("screen"))
        if (e.value("name", "") == "intro") return true;
    return false;
}

int once(int width, int height) {
    eng::EventLog::shared().keepInMemory(1000);
    const auto start = Clock::now();
    GameOptions o;
    o.app.headless = true;
    o.app.width = width;
    o.app.height = height;
    o.storage = "/tmp/crumbelo-startup-bench";
    o.seed = 1;
    GameApp game(o);
    // The simulated clock runs as fast as the machine allows: this is the work of start-up, logo and
    // fade included, up to the frame that draws the title (its sheets decoded and uploaded).
    while (!titleShown()) game.app().step();
    game.app().requestDraw();
    game.app().step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    size_t sheets = 0, resident = 0;
    double total = 0;
    for (eng::TextureAtlas* a :
         {&Assets::getCommons(), &Assets::getAtlas(), &Assets::getAtlas2(), &Assets::getAtlas3(),
          &Assets::getAtlasIcon(), &Assets::getAtlasDeco(), &Assets::getBg(), &Assets::getAdfree()})
        for (const eng::TextureSource* page : a->pages()) {
            ++sheets;
            resident += page->resident() ? 1 : 0;
            total += page->width() * double(page->height()) * 4 / (1024 * 1024);
        }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%.1f ms to the title; %zu of %zu atlas sheets in (%.1f of %.1f MiB), peak RSS %.0f MB\n", ms,
                resident, sheets, double(game.app().graphics().residentEvictableBytes()) / (1024 * 1024),
                total, double(u.ru_maxrss) / 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 480, height = 800, runs = 7;
    bool single = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--once") == 0) single = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (single) return once(width, height);
    std::printf("StartupBench: cold start to the first drawn title frame at %dx%d, one process per run\n",
                width, height);
    std::fflush(stdout);
    std::vector<double> times, inGame;
    for (int i = 0; i < runs; ++i) {
        const std::string cmd = std::string("\"") + argv[0] + "\" --once --size " + std::to_string(width) +
                                "x" + std::to_string(height);
        // From before the process is started (its loading and linking included) to its title line.
        const auto start = Clock::now();
        std::FILE* p = popen(cmd.c_str(), "r");
        if (!p) return 1;
        char line[512] = {};
        const bool got = std::fgets(line, sizeof line, p) != nullptr;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (pclose(p) != 0 || !got) return 1;
        std::printf("  run %d: %.1f ms from the process start; in the game: %s", i + 1, ms, line);
        times.push_back(ms);
        inGame.push_back(std::atof(line));
    }
    std::sort(times.begin(), times.end());
    std::sort(inGame.begin(), inGame.end());
    std::printf(
        "median %.1f ms from the process start (best %.1f), %.1f ms from the game's start, over %d runs\n",
        times[times.size() / 2], times.front(), inGame[inGame.size() / 2], runs);
    return 0;
}
