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
    if (cl.error.empty()) cl.error = CommandLine::checkFiles(cl.options);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "crumbelo: %s\n%s", cl.error.c_str(), CommandLine::help().c_str());
        return 2;
    }
    try {
        GameApp game(cl.options);
        return game.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crumbelo: cannot start: %s\n", e.what());
        return 1;
    }
}
