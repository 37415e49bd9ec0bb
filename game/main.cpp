// The program: parses the command line, builds the game and runs it.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game/app/CommandLine.h"
#include "game/app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult cl = CommandLine::parse(args);
    if (cl.showHelp) {
        std::fputs(CommandLine::help().c_str(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "crumbelo: %s\n%s", cl.error.c_str(), CommandLine::help().c_str());
        return 2;
    }
    try {
#ifdef __EMSCRIPTEN__
        // The browser runs the frames after main has gone: the game lives on the heap for the page's life.
        auto* game = new GameApp(cl.options);
        return game->run();
#else
        GameApp game(cl.options);
        return game.run();
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crumbelo: cannot start: %s\n", e.what());
        return 1;
    }
}
