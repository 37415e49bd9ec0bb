// Writes one entry of the --events log stamped with the game's clock.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

class GameLog {
public:
    static void log(const std::string& ev, nlohmann::json fields = nlohmann::json::object());
    // Seconds of game time since start (0 before the application exists).
    static double now();
};
