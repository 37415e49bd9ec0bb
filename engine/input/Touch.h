// Touches as display objects receive them: one finger (the mouse is touch 0) with its phase and its
// position in the layer's units, and the TouchEvent that carries the touches of one dispatch.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Event.h"
#include "engine/display/Geometry.h"

namespace eng {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;                  // layer units (stage units or device pixels)
    float previousGlobalX = 0, previousGlobalY = 0;  // position at the previous event of this touch
    DisplayObject* target = nullptr;                 // the object hit when the touch began
    // Ended because the app left the foreground, not because the finger lifted: nothing the finger
    // was over may act as released (a tap, a button).
    bool cancelled = false;

    // Position / movement since the previous event in `space`'s coordinates (nullptr: global).
    Point location(const DisplayObject* space) const;
    Point previousLocation(const DisplayObject* space) const;
    Point movement(const DisplayObject* space) const;
};

class TouchEvent : public Event {
public:
    static inline const std::string TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return _touches; }
    // A touch whose target is `target` or one of its descendants, optionally only in that phase. Asked
    // for Ended, a cancelled touch is left out (so release actions never run for it); ask without a
    // phase to see it.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const;

private:
    std::vector<Touch> _touches;
};

}  // namespace eng
