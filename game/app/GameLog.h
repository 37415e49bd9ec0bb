// Writes one entry of the --events log stamped with the game's clock.
#pragma once
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/EventLog.h"
#include "engine/display/Geometry.h"

class GameLog {
public:
    // The fields point at the caller's values for the length of the call; nothing is built (and nothing
    // allocated) when nobody reads the log, and a line written to the --events file is built in storage
    // kept from line to line.
    static void log(std::string_view ev, std::initializer_list<eng::LogField> fields = {});
    static void log(std::string_view ev, std::span<const eng::LogField> fields);
    // A line whose fields the caller made as a JSON object (rare lines: requests and their answers).
    static void log(std::string_view ev, const nlohmann::json& fields);
    // Somebody reads the log (a file, entries kept by a test, or a listener): a caller with a costly line
    // (a path worked out for an expect line) may ask first.
    static bool wanted();
    // Seconds of game time since start (0 before the application exists).
    static double now();

    // What a station waits for, so a script or a driver can play it from the log alone: the gesture's name
    // and the stage points one finger follows (pressed at the first, moved through the rest a frame apart,
    // lifted at the last). `hold` > 0: seconds to keep the finger down at the end; `repeat` > 0: the path
    // is a loop to follow that many times. `target`: where a screen offers several choices at once, it
    // writes one line per choice, each naming the object it is for (the usual next step first).
    static void expect(std::string_view what, std::span<const eng::Point> path, double hold = 0,
                       int repeat = 0, std::string_view target = {});
    static void expect(std::string_view what, std::initializer_list<eng::Point> path, double hold = 0,
                       int repeat = 0, std::string_view target = {}) {
        expect(what, std::span<const eng::Point>(path.begin(), path.size()), hold, repeat, target);
    }
    // The station waits for nothing now.
    static void expectNone();

    // A line written once and not kept, for a control of the screen that waits beside what the screen
    // asks for (the kitchen's ad-free button: the station's lines that follow are its latest set).
    // Nothing is written while a cover is up: no finger reaches the control then.
    static void expectOnce(std::string_view what, std::initializer_list<eng::Point> path,
                           std::string_view target);

    // What lies over the screen and takes every touch meant for what is below it, bottom to top as they
    // are drawn: the reward offer (over the kitchen), then on the classic layer the message popup, the exit
    // popup, an interstitial, the parental gate and the game's own alert dialog. Each keeps its latest set
    // of lines; only the topmost one up is written, and the lines of everything below it (the screen's
    // too) wait unwritten as their latest sets. coverExpect writes a line of a cover (raising it),
    // coverExpectNone says it waits for nothing yet (a button still on its way), and uncover() lifts it:
    // when it was the topmost, the latest lines of what now lies on top (the next cover down, or the
    // screen) are written again, so a player of the log carries on where it was.
    enum class Cover { OFFER, MESSAGE, EXIT, AD, GATE, ALERT };
    static void coverExpect(Cover cover, std::string_view what, std::span<const eng::Point> path,
                            std::string_view target);
    static void coverExpect(Cover cover, std::string_view what, std::initializer_list<eng::Point> path,
                            std::string_view target) {
        coverExpect(cover, what, std::span<const eng::Point>(path.begin(), path.size()), target);
    }
    static void coverExpectNone(Cover cover);
    static void uncover(Cover cover);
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
