// Touches as display objects receive them: one finger (the mouse is touch 0) with its phase and its
// position in the layer's units, and the TouchEvent that carries the touches of one dispatch.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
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

// The touches of one object's look-up (getTouches): at most MAX, in the order of the event's touches.
class TouchList {
public:
    static constexpr size_t MAX = 20;  // more fingers than two hands have
    void push(const Touch* t) {
        if (_n < MAX) _items[_n++] = t;
    }
    const Touch* const* begin() const { return _items; }
    const Touch* const* end() const { return _items + _n; }
    size_t size() const { return _n; }
    bool empty() const { return _n == 0; }
    const Touch* operator[](size_t i) const { return _items[i]; }

private:
    const Touch* _items[MAX] = {};
    size_t _n = 0;
};

// Carries a view of the touches its dispatcher holds for the length of the dispatch (a copy of the event
// shares them), so dispatching one allocates nothing.
class TouchEvent : public Event {
public:
    static inline const std::string TOUCH = "touch";

    explicit TouchEvent(std::span<const Touch> touches) : Event(TOUCH, true), _touches(touches) {}

    std::span<const Touch> touches() const { return _touches; }
    // A touch whose target is `target` or one of its descendants, optionally only in that phase. Asked
    // for Ended, a cancelled touch is left out (so release actions never run for it); ask without a
    // phase to see it.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    TouchList getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const;

private:
    std::span<const Touch> _touches;
};

}  // namespace eng
