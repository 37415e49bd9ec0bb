// Small helpers shared by the kitchen object tests: a kitchen started at a scene, when the scene began,
// which sounds played when.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tests/harness/GameHarness.h"

namespace kitchen_test {

// Options that start the kitchen at once at this scene.
inline GameHarness::Options atScene(int scene) {
    GameHarness::Options o;
    o.scene = scene;
    return o;
}

// Game time of the last entry into scene n, or -1.
inline double sceneTime(GameHarness& h, int n) {
    double t = -1;
    for (const auto& e : h.events("scene"))
        if (e.value("n", -100) == n) t = e.value("t", -1.0);
    return t;
}

// Times at which the named sound was played.
inline std::vector<double> soundTimes(GameHarness& h, const std::string& name) {
    std::vector<double> out;
    for (const auto& e : h.events("sound"))
        if (e.value("name", "") == name) out.push_back(e.value("t", -1.0));
    return out;
}

// How many times the named sound was played from game time t0 on.
inline size_t soundsSince(GameHarness& h, const std::string& name, double t0) {
    size_t n = 0;
    for (double t : soundTimes(h, name))
        if (t >= t0) ++n;
    return n;
}

// Runs frames until `seconds` of game time have passed since `t0`.
inline void advanceTo(GameHarness& h, double t0, double seconds) {
    double left = t0 + seconds - h.now();
    if (left > 0) h.advance(left + 1e-9);
}

constexpr double FRAME = 1.0 / 60.0;

}  // namespace kitchen_test
