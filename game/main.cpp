// The program: parses the command line, starts the maker's web service embedded on loopback unless
// --service names one, builds the game and runs it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Termination.h"
#include "game/app/CommandLine.h"
#include "game/app/GameApp.h"
#ifndef __EMSCRIPTEN__
#include "platform/desktop/DesktopStorage.h"
#include "service/ServiceServer.h"
#endif

#ifndef __EMSCRIPTEN__
namespace {

// The embedded service keeps its data and its own log under the game's caches (a temporary folder when
// they cannot be made); its log is never the game's event log.
std::unique_ptr<svc::ServiceServer> startEmbeddedService(const GameOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir;
    try {
        dir =
            plat::DesktopStorage::defaultFolders(options.storage, "Plindo", "Crumbelo").cachesDir / "service";
    } catch (const std::exception&) {
    }
    if (dir.empty() || (fs::create_directories(dir, ec), !fs::is_directory(dir, ec)))
        dir = fs::temp_directory_path(ec) / "crumbelo-service";
    return svc::ServiceServer::startEmbedded(dir, &error);
}

}  // namespace
#endif

int main(int argc, char** argv) {
    // Before anything starts, so SIGTERM and SIGINT end the run also while it starts or waits.
    eng::Termination::install();
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult cl = CommandLine::parse(args);
    if (cl.showHelp) {
        std::fputs(CommandLine::help().c_str(), stdout);
        return 0;
    }
    if (cl.error.empty()) cl.error = CommandLine::checkFiles(cl.options);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "crumbelo: %s\n%s", cl.error.c_str(), CommandLine::help().c_str());
        return 2;
    }
#ifndef __EMSCRIPTEN__
    // (The browser build has no embedded service: its page names the service it was loaded from.)
    std::unique_ptr<svc::ServiceServer> service;
    if (cl.options.service == "embedded") {
        std::string error;
        service = startEmbeddedService(cl.options, error);
        if (service)
            cl.options.service = service->baseUrl();
        else  // the game goes on and finds no service, as on a phone without a network
            std::fprintf(stderr, "crumbelo: the embedded web service did not start: %s\n", error.c_str());
    }
#endif
    try {
#ifdef __EMSCRIPTEN__
        // The browser runs the frames after main has gone: the game lives on the heap for the page's life.
        auto* game = new GameApp(cl.options);
        return game->run();
#else
        GameApp game(cl.options);
        try {
            return game.run();
        } catch (const std::exception& e) {
            // A picture brought in later than the start (its file gone or broken since): the same reason.
            std::fprintf(stderr, "crumbelo: stopped: %s\n", e.what());
            return 1;
        }
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crumbelo: cannot start: %s\n", e.what());
        return 1;
    }
}
