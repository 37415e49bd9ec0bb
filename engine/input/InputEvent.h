// The one input type that crosses into the engine: SDL events, the touch script and tests all produce it.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace eng {

struct InputEvent {
    enum class Kind { Touch, KeyBack, AppBackground, AppForeground, Alert, Quit };
    Kind kind = Kind::Touch;
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;   // stage units (480 x 800)
    int alertButton = 0;  // Alert: the button pressed

    // Every touch enters through here: its position is made a sane stage point at once (see below).
    static InputEvent touch(int id, TouchPhase phase, double x, double y) {
        InputEvent e;
        e.kind = Kind::Touch, e.touchId = id, e.phase = phase;
        e.x = stageCoordinate(x, STAGE_W), e.y = stageCoordinate(y, STAGE_H);
        return e;
    }
    // A coordinate kept within two stage sizes beyond each edge (a finger far off the screen is still off
    // it, and a long pull stays a long pull), and finite: a NaN lies off the screen's low edge. So no
    // station ever sees a position that overflows a pixel index or turns its arithmetic into infinity.
    static constexpr double STAGE_W = 480, STAGE_H = 800;
    static float stageCoordinate(double v, double size) {
        if (std::isnan(v)) return static_cast<float>(-2 * size);
        return static_cast<float>(std::clamp(v, -2 * size, 3 * size));
    }
    static InputEvent of(Kind kind, int alertButton = 0) {
        InputEvent e;
        e.kind = kind, e.alertButton = alertButton;
        return e;
    }
};

}  // namespace eng
