// The ending's two heavy taps, timed frame by frame: saving the picture (the photo button) and opening
// the palette (the draw button, after the decorate button), each in a fresh game at the given window
// size, drawn every frame and waited for on the GPU. A frame's time is its whole step (the game's work,
// the drawing, the software rasteriser's finish). Per run: a plain frame of the ending (the median of
// 30), the frame of the photo tap, the next one (where the picture drawn for it is read back), the
// worst of the others up to the save's toast and the toast's own frame (headless, it waits for the
// saver's thread), the decorate button's frame, the palette's opening frame and the worst of the few
// after it; and the fill of a plain frame and of an open palette's (device pixels covered, in screens).
// The medians over the runs are printed. Reports; never asserts.
//   EndingFrameBench [--size WxH] [--runs N]      (default 1080 x 1920, 5 runs)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/EventLog.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Graphics.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/Renderer.h"
#include "game/app/GameApp.h"
#include "service/ServiceServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The game driven from its own expect lines (kept in memory), one frame at a time, every frame timed.
class Driver {
public:
    explicit Driver(GameApp& game) : _game(game) {}

    double frame() {
        eng::Application& app = _game.app();
        const auto start = Clock::now();
        app.step();
        app.graphics().finish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        eng::EventLog& log = eng::EventLog::shared();
        for (const json& e : log.entries()) {
            const std::string ev = e.value("ev", "");
            if (ev == "toast") _toasts.push_back(e.value("text", ""));
            if (std::getenv("ENDINGBENCH_TRACE") && ev != "frame")
                std::fprintf(stderr, "    %s\n", e.dump().c_str());
            if (ev != "expect") continue;
            const double t = e.value("t", -1.0);
            if (t != _setT) _set.clear();
            _setT = t;
            _set.push_back(e);
        }
        log.clearEntries();
        const eng::Renderer& r = app.renderer();
        _fill = r.lastFrameFillAfter() / (double(app.viewWidth()) * double(app.viewHeight()));
        return ms;
    }
    // Device pixels the last frame covered, in screens (what opaque pictures hide left out).
    double fill() const { return _fill; }
    // Plays the offered lines (the first with a path each time, as a driver of the log does) until one
    // offers a tap on `target` (at most `limit` frames); its point or nothing.
    const json* waitFor(const std::string& target, int limit) {
        for (int i = 0; i < limit; ++i) {
            const json* next = nullptr;
            for (const json& line : _set) {
                if (!line.contains("path") || !line["path"].is_array() || line["path"].empty()) continue;
                if (line.value("target", "") == target) {
                    _point = line["path"][0];
                    return &_point;
                }
                // Not the connection popup's OK: without a service in reach it quits the game.
                if (!next && line.value("target", "") != "msgOk") next = &line;
            }
            if (std::getenv("ENDINGBENCH_TRACE") && next)
                std::fprintf(stderr, "  playing %s\n", next->dump().c_str());
            if (next) {
                const json line = *next;
                _set.clear();
                play(line);
            } else {
                frame();
            }
        }
        return nullptr;
    }
    // A line's gesture, a frame a point: pressed, moved through its path (repeated), held, lifted.
    void play(const json& line) {
        const json& path = line["path"];
        eng::Application& app = _game.app();
        auto touch = [&](eng::TouchPhase phase, const json& p) {
            app.inject(eng::InputEvent::touch(1, phase, p[0].get<float>(), p[1].get<float>()));
            frame();
        };
        for (int i = 0; i < 12; ++i) frame();
        touch(eng::TouchPhase::Began, path[0]);
        const int repeat = std::max(1, line.value("repeat", 1));
        for (int r = 0; r < repeat; ++r)
            for (size_t i = (r == 0 ? 1 : 0); i < path.size(); ++i) touch(eng::TouchPhase::Moved, path[i]);
        const int hold = static_cast<int>(line.value("hold", 0.0) * 60 + 0.5);
        for (int i = 0; i < hold; ++i) frame();
        touch(eng::TouchPhase::Ended, path[path.size() - 1]);
    }
    // A child's tap on `target`: pressed in one frame, lifted in the next; answers every frame's time
    // from the press on, `after` frames after the lift.
    std::vector<double> tap(const std::string& target, int after) {
        const json* at = waitFor(target, 60 * 60);
        if (!at) return {};
        const float x = (*at)[0].get<float>(), y = (*at)[1].get<float>();
        for (int i = 0; i < 20; ++i) frame();  // a beat before the finger comes
        std::vector<double> ms;
        eng::Application& app = _game.app();
        app.inject(eng::InputEvent::touch(1, eng::TouchPhase::Began, x, y));
        ms.push_back(frame());
        app.inject(eng::InputEvent::touch(1, eng::TouchPhase::Ended, x, y));
        for (int i = 0; i <= after; ++i) ms.push_back(frame());
        return ms;
    }
    const std::vector<std::string>& toasts() const { return _toasts; }

private:
    GameApp& _game;
    std::vector<json> _set;
    double _setT = -1;
    json _point;
    std::vector<std::string> _toasts;
    double _fill = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1080, height = 1920, runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    std::printf("EndingFrameBench: %dx%d headless, drawn every frame and waited for, %d runs\n", width,
                height, runs);
    eng::OcclusionCuller::setMeasureFill(true);
    std::printf("  %-4s %8s %8s %8s %8s %8s %8s %8s %8s %10s %10s  %s\n", "run", "plain", "save tap", "next",
                "others", "toast's", "deco tap", "palette", "after", "plain fill", "pal. fill", "toast");
    // The maker's service on loopback, as the program starts it (without it the game shows its
    // connection message instead of the ending's choices).
    svc::ServiceOptions so;
    so.dataDir = std::filesystem::temp_directory_path() / "crumbelo-ending-frame-bench-service";
    so.logFile = so.dataDir / "service.log";
    so.threads = 4;
    std::filesystem::create_directories(so.dataDir);
    svc::ServiceServer service(so);
    std::string error;
    if (!service.start(&error)) {
        std::fprintf(stderr, "EndingFrameBench: the service did not start: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> plain, saveTap, saveNext, saveOthers, toastFrame, decoTap, paletteTap, paletteWorst,
        plainFill, paletteFill;
    for (int run = 0; run < runs; ++run) {
        GameApp::resetSingletons();
        eng::EventLog::shared().keepInMemory(100000);
        eng::EventLog::shared().clearEntries();
        GameOptions o;
        o.app.headless = true;
        o.app.width = width;
        o.app.height = height;
        o.storage = "/tmp/crumbelo-ending-frame-bench";
        o.seed = 1;
        o.scene = 11;
        o.service = service.baseUrl();
        auto game = std::make_unique<GameApp>(o);
        game->app().setDrawEveryFrame(true);
        Driver d(*game);
        // Saving: from the press to the toast (0.1 s of game time after the tap on a headless run).
        const std::vector<double> save = d.tap("photoBtn", 12);
        if (save.empty()) {
            std::fprintf(stderr, "EndingFrameBench: the photo button was never offered\n");
            return 1;
        }
        // A plain frame of the ending in between, for comparison: the median of 30.
        std::vector<double> idle, idleFill;
        for (int i = 0; i < 30; ++i) idle.push_back(d.frame()), idleFill.push_back(d.fill());
        // Decorating, then the palette: the frames from its press to a few after it is open.
        const std::vector<double> deco = d.tap("decoBtn", 12);
        if (deco.empty()) {
            std::fprintf(stderr, "EndingFrameBench: the decorate button was never offered\n");
            return 1;
        }
        const std::vector<double> palette = d.tap("drawBtn", 6);
        const double openFill = d.fill();
        if (palette.empty()) {
            std::fprintf(stderr, "EndingFrameBench: the draw button was never offered\n");
            return 1;
        }
        if (std::getenv("ENDINGBENCH_TRACE")) {
            for (const auto* g : {&save, &deco, &palette}) {
                std::fprintf(stderr, "  %s frames:",
                             g == &save   ? "save"
                             : g == &deco ? "decorate"
                                          : "palette");
                for (double ms : *g) std::fprintf(stderr, " %.1f", ms);
                std::fprintf(stderr, "\n");
            }
        }
        // The tap fires when the finger lifts: the frame after the press. The toast comes in the frame
        // 0.1 s of game time after the tap (PictureSaver::SIMULATED_SECONDS): save[1 + 6].
        const size_t toastAt = 1 + 6;
        plain.push_back(median(idle)), plainFill.push_back(median(idleFill));
        saveTap.push_back(save[1]), saveNext.push_back(save[2]);
        std::vector<double> others(save.begin() + 3, save.end());
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(toastAt - 3));
        saveOthers.push_back(worst(others)), toastFrame.push_back(save[toastAt]);
        decoTap.push_back(deco[1]);
        paletteTap.push_back(palette[1]);
        paletteWorst.push_back(worst(std::vector<double>(palette.begin() + 2, palette.end())));
        paletteFill.push_back(openFill);
        const std::string toast = d.toasts().empty() ? "none" : d.toasts().back();
        std::printf("  %-4d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %10.2f %10.2f  %s\n", run + 1,
                    plain.back(), saveTap.back(), saveNext.back(), saveOthers.back(), toastFrame.back(),
                    decoTap.back(), paletteTap.back(), paletteWorst.back(), plainFill.back(),
                    paletteFill.back(), toast.c_str());
        std::fflush(stdout);
    }
    std::printf("  %-4s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %10.2f %10.2f\n", "med",
                median(plain), median(saveTap), median(saveNext), median(saveOthers), median(toastFrame),
                median(decoTap), median(paletteTap), median(paletteWorst), median(plainFill),
                median(paletteFill));
    return 0;
}
