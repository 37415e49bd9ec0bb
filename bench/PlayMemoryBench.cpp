// Peak memory while a recipe is played in a window: the game plays itself (the autoplay) from the first
// scene of a recipe through its plating and its ending until the kitchen leaves it (and the entrance of
// the screen it goes to), in a window of the
// given size (SDL_VIDEODRIVER=offscreen: Mesa's software rasteriser, which keeps textures in the
// process), every frame drawn. The window runs on the simulated clock, so a slow window plays every
// gesture frame by frame as a fast one would, only longer. Per screen it reports the largest resident set
// sampled after each frame (in its first second, the entrance, where its pictures are decoded, and after
// it), the live textures and the atlas sheets among them; at the end the process's peak (getrusage).
// Reports; never asserts.
//   PlayMemoryBench [--size WxH] [--scale 1|2] [--recipe 0|1|2] [--from SCENE] [--seconds S]
// (default 1080x1920, scale 2, recipe 0 from its first scene, at most 900 s of play)
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Graphics.h"
#include "game/app/Assets.h"
#include "game/app/GameApp.h"
#include "service/ServiceServer.h"

namespace {

// The game's web service, embedded as the program starts it: without one the game meets a phone without
// a network and, after its message, ends.
std::unique_ptr<svc::ServiceServer> startService(const std::filesystem::path& dir) {
    std::string error;
    auto server = svc::ServiceServer::startEmbedded(dir, &error);
    if (!server) throw std::runtime_error("PlayMemoryBench: the web service did not start: " + error);
    return server;
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident set by kind of mapping, from /proc/self/smaps: the heap, anonymous maps, each library.
void printSmaps(std::FILE* out) {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> kb;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 20 &&
            line.find(':') > 20) {
            // "start-end perms offset dev inode   name"
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields, name);
            name.erase(0, name.find_first_not_of(' '));
            if (name.empty()) name = "[anon]";
            const auto slash = name.rfind('/');
            if (slash != std::string::npos) name = name.substr(slash + 1);
        } else if (line.rfind("Rss:", 0) == 0) {
            kb[name] += std::atol(line.c_str() + 4);
        }
    }
    std::vector<std::pair<long, std::string>> rows;
    for (const auto& [n, k] : kb)
        if (k >= 1024) rows.emplace_back(k, n);
    std::sort(rows.rbegin(), rows.rend());
    for (const auto& [k, n] : rows) std::fprintf(out, "      %7.1f MB %s\n", double(k) / 1024.0, n.c_str());
}

// The resident set and the part of it backed by files (libraries), in MB.
std::pair<double, double> residentAndShared() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0, shared = 0;
    statm >> pages >> resident >> shared;
    const double page = double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    return {double(resident) * page, double(shared) * page};
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Screen {
    double rss = 0, entering = 0, textures = 0, sheets = 0, from = 0;
    long frames = 0;
};
// The frames of a screen's entrance: its pictures decoded and uploaded (and the wipe over them).
constexpr long ENTRANCE_FRAMES = 60;

}  // namespace

int main(int argc, char** argv) {
    int width = 1080, height = 1920, scale = 2, recipe = 0, from = -1;
    double seconds = 900;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--recipe") == 0) recipe = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--from") == 0) from = std::atoi(argv[i + 1]);
    }
    // --trace: a line per frame whose resident set moved by a megabyte or more (stderr), and the
    // resident set by mapping at each new high.
    bool trace = false;
    for (int i = 1; i < argc; ++i) trace = trace || std::strcmp(argv[i], "--trace") == 0;
    double traced = 0, high = 0, peak = 0;
    const int firsts[] = {1, 12, 21}, lasts[] = {11, 20, 29};
    if (recipe < 0 || recipe > 2 || (scale != 1 && scale != 2)) {
        std::fprintf(stderr,
                     "usage: PlayMemoryBench [--size WxH] [--scale 1|2] [--recipe 0|1|2] [--from SCENE] "
                     "[--seconds S]\n");
        return 2;
    }
    const int first = from >= firsts[recipe] && from <= lasts[recipe] ? from : firsts[recipe];
    const int last = lasts[recipe];
    GameOptions o;
    o.app.headless = false;
    o.app.simulatedClock = true;
    o.app.width = width;
    o.app.height = height;
    o.app.contentScale = scale;
    o.storage = "/tmp/crumbelo-play-memory-bench";
    o.seed = 1;
    const auto service = startService("/tmp/crumbelo-play-memory-bench/service");
    o.service = service->baseUrl();
    o.scene = first;
    o.autoplay = true;
    auto game = std::make_unique<GameApp>(o);
    eng::Application& app = game->app();
    std::map<std::string, Screen> screens;
    std::vector<std::string> order;
    const auto start = std::chrono::steady_clock::now();
    std::string left;
    while (app.time() < seconds && !app.quitRequested()) {
        app.step();
        const std::string& view = Assets::currentView();
        int n = -1;
        if (std::sscanf(view.c_str(), "scene %d", &n) == 1 && (n < first || n > last)) {
            // The screen it left for is measured too, for its entrance.
            if (left.empty()) left = view;
            auto it = screens.find(view);
            if (it != screens.end() && it->second.frames >= ENTRANCE_FRAMES) break;
        }
        if (!screens.count(view)) {
            order.push_back(view);
            screens[view].from = app.time();
        }
        Screen& s = screens[view];
        ++s.frames;
        const double rss = residentMb();
        if (s.frames <= ENTRANCE_FRAMES)
            s.entering = std::max(s.entering, rss);
        else
            s.rss = std::max(s.rss, rss);
        s.textures = std::max(s.textures, double(app.graphics().uploadedBytes()) / (1024.0 * 1024.0));
        s.sheets = std::max(s.sheets, double(app.graphics().residentEvictableBytes()) / (1024.0 * 1024.0));
        if (trace && peakMb() > peak + 1.0) {
            // The process's peak grew inside this step, maybe above anything sampled between steps.
            peak = peakMb();
            std::fprintf(stderr, "%8.2f %-9s peak %6.1f (sampled after the step %6.1f)\n", app.time(),
                         view.c_str(), peak, rss);
        }
        if (trace && std::abs(rss - traced) >= 1.0) {
            traced = rss;
            const auto [resident, shared] = residentAndShared();
            const struct mallinfo2 m = mallinfo2();
            std::fprintf(
                stderr,
                "%8.2f %-9s rss %6.1f file %5.1f tex %5.1f sheets %5.1f heap used %5.1f free %5.1f "
                "mmapped %5.1f arena %5.1f loader %d kept %5.1f\n",
                app.time(), view.c_str(), resident, shared,
                double(app.graphics().uploadedBytes()) / 1048576.0,
                double(app.graphics().residentEvictableBytes()) / 1048576.0, double(m.uordblks) / 1048576.0,
                double(m.fordblks) / 1048576.0, double(m.hblkhd) / 1048576.0, double(m.arena) / 1048576.0,
                app.graphics().loader().pending(), double(app.graphics().keptPixelBytes()) / 1048576.0);
            if (rss > high + 1.0) {
                high = rss;
                printSmaps(stderr);
            }
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "PlayMemoryBench: recipe %d (scenes %d-%d), %dx art in a %dx%d window, %.0f s of play in %.0f s\n",
        recipe, first, last, scale, width, height, app.time(), wall);
    std::printf("  %-10s %8s %8s %12s %10s %12s %12s\n", "screen", "from s", "frames", "entering", "then",
                "textures", "atlas sheets");
    for (const std::string& v : order) {
        const Screen& s = screens[v];
        std::printf("  %-10s %8.1f %8ld %9.0f MB %7.0f MB %9.0f MB %9.0f MB\n", v.c_str(), s.from, s.frames,
                    s.entering, s.rss, s.textures, s.sheets);
    }
    std::printf("  %s; peak RSS of the process %.0f MB\n",
                left.empty() ? "the time ran out inside the recipe" : ("left for " + left).c_str(), peakMb());
    return left.empty() ? 1 : 0;
}
