// Playing the range scenes the way a driver does: wait for the station's next expect line and make that
// gesture with one finger, a move every frame.
#pragma once
#include <functional>
#include <string>

#include "tests/game/objects/KitchenTestUtil.h"

namespace range_test {

constexpr const char* RANGE = "Game/InGame/MenuObjRange";
constexpr const char* POT = "Game/InGame/MenuObjRange/PotObj";

using kitchen_test::atScene;

// Runs until the station's latest expect line, written at index `from` or later, asks for a gesture;
// answers its index (-1 when none came within `limit` seconds).
inline int nextExpect(GameHarness& h, size_t from, const std::function<bool()>& stop = {},
                      double limit = 10) {
    int found = -1;
    h.advanceUntil(
        [&] {
            if (stop && stop()) return true;
            auto all = h.events("expect");
            if (all.size() <= from || all.back().value("what", "") == "none") return false;
            found = static_cast<int>(all.size()) - 1;
            return true;
        },
        limit);
    return found;
}

// Makes the gesture of one expect line.
inline void perform(GameHarness& h, const nlohmann::json& e) {
    const auto& path = e.at("path");
    auto at = [&](size_t i) { return eng::Point{path[i][0].get<float>(), path[i][1].get<float>()}; };
    const int repeat = std::max(1, e.value("repeat", 1));
    h.touch(0, eng::TouchPhase::Began, at(0).x, at(0).y);
    for (int r = 0; r < repeat; ++r)
        for (size_t i = (r == 0 ? 1 : 0); i < path.size(); ++i)
            h.touch(0, eng::TouchPhase::Moved, at(i).x, at(i).y);
    const int holdFrames = static_cast<int>(e.value("hold", 0.0) * 60);
    if (holdFrames > 0) h.frames(holdFrames);
    const eng::Point last = at(path.size() - 1);
    h.touch(0, eng::TouchPhase::Ended, last.x, last.y);
}

// Plays expect lines until `done` holds or `gestures` have been made; answers whether `done` held.
template <class Done>
bool playUntil(GameHarness& h, Done done, int gestures = 40) {
    size_t from = 0;
    {
        // The line that is waiting now counts too.
        auto all = h.events("expect");
        if (!all.empty() && all.back().value("what", "") != "none")
            from = all.size() - 1;
        else
            from = all.size();
    }
    for (int i = 0; i < gestures && !done(); ++i) {
        const int at = nextExpect(h, from, done);
        if (done()) return true;
        if (at < 0) return false;
        perform(h, h.events("expect")[static_cast<size_t>(at)]);
        from = static_cast<size_t>(at) + 1;
    }
    return done();
}

// Loop sounds of the pot now on, by the event log's on/off lines.
inline int loopsOn(GameHarness& h) {
    int on = 0;
    for (const auto& e : h.events("loop")) on += e.value("on", false) ? 1 : -1;
    return on;
}

}  // namespace range_test
