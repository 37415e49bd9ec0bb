// The one input type that crosses into the engine: SDL events, the touch script and tests all produce it.
#pragma once
#include "engine/input/Touch.h"

namespace eng {

struct InputEvent {
    enum class Kind { Touch, KeyBack, AppBackground, AppForeground, Alert, Quit };
    Kind kind = Kind::Touch;
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;   // stage units (480 x 800)
    int alertButton = 0;  // Alert: the button pressed

    static InputEvent touch(int id, TouchPhase phase, float x, float y) {
        InputEvent e;
        e.kind = Kind::Touch, e.touchId = id, e.phase = phase, e.x = x, e.y = y;
        return e;
    }
    static InputEvent of(Kind kind, int alertButton = 0) {
        InputEvent e;
        e.kind = kind, e.alertButton = alertButton;
        return e;
    }
};

}  // namespace eng
