// Writes one entry of the --events log stamped with the game's clock.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Geometry.h"

class GameLog {
public:
    static void log(const std::string& ev, nlohmann::json fields = nlohmann::json::object());
    // Seconds of game time since start (0 before the application exists).
    static double now();

    // What a station waits for, so a script or a driver can play it from the log alone: the gesture's name
    // and the stage points one finger follows (pressed at the first, moved through the rest a frame apart,
    // lifted at the last). `hold` > 0: seconds to keep the finger down at the end; `repeat` > 0: the path
    // is a loop to follow that many times. `target`: where a screen offers several choices at once, it
    // writes one line per choice, each naming the object it is for (the usual next step first).
    static void expect(const std::string& what, const std::vector<eng::Point>& path, double hold = 0,
                       int repeat = 0, const std::string& target = "");
    // The station waits for nothing now.
    static void expectNone();

    // Something laid over the screen (an ad, the exit popup, a reward offer, the parental gate) waits for a
    // gesture of its own; the screen's own lines are kept aside. When it goes, expectAgain() writes the
    // screen's latest set of lines again, so a player of the log carries on where it was.
    static void overlayExpect(const std::string& what, const std::vector<eng::Point>& path,
                              const std::string& target);
    static void expectAgain();

    // Something that blocks the whole game until it is answered (the message popup): while it is up no
    // finger reaches the screen behind, so the screen's own lines are kept aside unwritten (they stay its
    // latest set), and expectAgain() writes the cover's latest lines instead. coverExpect writes a line
    // of the cover, coverExpectNone says the cover waits for nothing yet (a button still on its way), and
    // uncover() lifts it and writes the screen's latest set again.
    static void coverExpect(const std::string& what, const std::vector<eng::Point>& path,
                            const std::string& target);
    static void coverExpectNone();
    static void uncover();
    static void resetForTests();

    // While something covers the whole stage and takes every touch (the scene wipe), no finger can make
    // a gesture: expect lines wait, and when the cover goes the latest frame's lines are written (a
    // station that has meanwhile said it waits for nothing writes that).
    // `write` false: the cover goes with the game, and what waited is dropped.
    static void holdExpects();
    static void releaseExpects(bool write = true);

    // Someone who follows the game (the autoplay): hears every entry, its ev and fields, as it is logged.
    // Empty: nobody.
    static void setListener(std::function<void(const std::string& ev, const nlohmann::json& fields)> fn);
};
