// crumbelo-service: the maker's web service on its own.
// Usage: crumbelo-service --port N [--data DIR] [--db URL] [--host H] [--web DIR] [--log FILE]
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "service/ServiceServer.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "crumbelo-service: %s\nusage: crumbelo-service --port N [--data DIR] [--db URL] [--host H] "
                 "[--web DIR] [--log FILE] [--public-url URL] [--threads N]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    svc::ServiceOptions options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + a).c_str());
        std::string v = argv[++i];
        if (a == "--port") {
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || p < 0 || p > 65535) return usage("--port takes a number from 0 to 65535");
            options.port = static_cast<int>(p);
            havePort = true;
        } else if (a == "--data") {
            options.dataDir = v;
        } else if (a == "--db") {
            options.db = v;
        } else if (a == "--host") {
            options.host = v;
        } else if (a == "--web") {
            options.webDir = v;
        } else if (a == "--log") {
            options.logFile = v;
        } else if (a == "--public-url") {
            options.publicUrl = v;
        } else if (a == "--threads") {
            options.threads = std::atoi(v.c_str());
            if (options.threads < 1 || options.threads > 1024) return usage("--threads takes 1 to 1024");
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (!havePort) return usage("--port is required (0 picks a free one)");
    if (options.dataDir.empty() && options.webDir.empty()) return usage("--data is required");
    if (options.dataDir.empty()) {
        // Serving the browser build without --data: the store goes to the user's data folder, so --port
        // and --web are a whole deployment.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            options.dataDir = std::filesystem::path(xdg) / "crumbelo-service";
        else if (home && *home)
            options.dataDir = std::filesystem::path(home) / ".local" / "share" / "crumbelo-service";
        else
            return usage("--data is required (no HOME to put the data under)");
        std::printf("crumbelo-service: data in %s\n", options.dataDir.c_str());
    }

    // The database address may hold a password: it goes nowhere but to the database library.
    // SIGINT and SIGTERM are blocked before the server starts its threads, so they all inherit the mask and
    // the signal is taken here by sigwait (a handler could run on any thread and leave this one asleep).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    svc::ServiceServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "crumbelo-service: %s\n", error.c_str());
        return 1;
    }
    std::printf("crumbelo-service: listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
