// One run of the game: the application (window, renderer, clock), the platform services (the desktop's,
// or the fakes a test hands in), the sound mixer, the event log and the entry object `Main`.
#pragma once
#include <memory>

#include "game/app/CommandLine.h"

namespace eng {
class Application;
class Mixer;
}  // namespace eng
namespace plat {
struct PlatformServices;
class DesktopServices;
class WebServices;
}  // namespace plat
class Main;
class AutoPlay;

class GameApp {
public:
    // services: nullptr builds the desktop services from the options. Throws std::runtime_error naming
    // what failed (window, storage, a missing asset).
    explicit GameApp(const GameOptions& options, plat::PlatformServices* services = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int run();

    eng::Application& app() { return *_app; }
    Main& main() { return *_main; }
    plat::PlatformServices& services() { return *_services; }

    // Puts every process-wide manager back to its first state (tests boot many games in one process).
    static void resetSingletons();

private:
    std::unique_ptr<eng::Application> _app;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<plat::WebServices> _desktop;  // the browser's services, in the web build
#else
    std::unique_ptr<plat::DesktopServices> _desktop;
#endif
    plat::PlatformServices* _services = nullptr;
    std::unique_ptr<eng::Mixer> _mixer;
    Main* _main = nullptr;                // owned by the classic stage
    std::unique_ptr<AutoPlay> _autoPlay;  // --autoplay: goes before the application it drives
};
