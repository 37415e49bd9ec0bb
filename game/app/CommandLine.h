// The program's command line: parsed into the options of one run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"

struct GameOptions {
    eng::AppOptions app;
    std::string eventsPath;
    std::optional<std::string> lang;               // "ko" or "en"
    std::optional<std::filesystem::path> storage;  // private storage folder
    std::string service = "embedded";              // "embedded" or the service's address
    std::optional<std::uint64_t> seed;             // none: a fresh seed from the system for each run
    std::optional<int> scene;                      // start the kitchen at once at this scene (0-29)
    bool autoplay = false;                         // the game plays itself from its expect lines
    std::optional<double> autoplayReaction;        // its finger's delay after a line (default: a child's)
    std::optional<std::filesystem::path> photo;    // the photo library's picture (--photo FILE)
};

struct CommandLineResult {
    GameOptions options;
    bool showHelp = false;
    std::string error;  // non-empty when the command line is wrong
};

class CommandLine {
public:
    static CommandLineResult parse(const std::vector<std::string>& args);
    static std::string help();
};
